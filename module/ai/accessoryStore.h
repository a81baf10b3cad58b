// Reads of configuration-store objects shared by the accessory experts:
// an object by GUID, 64-bit and object-valued properties, and object lists
// bounded by what the store returned.  The store's "no such property"
// (0x80040309) becomes -50401, a missing store or object -50004; other
// failing results are passed on as they are.
#pragma once

#include <cstdint>

#include "platform/huxou/tGUID.h"
#include "platform/stl/tString.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsConfiguration.h"
#include "platform/vts/vtsObject.h"

namespace nQVTARNX100 {

nQVVTS000::IvtsObjectEZPtr getStoreObject(nQVVTS000::IvtsConfiguration* store, const nQVHUXO100::tGUID& guid,
                                          const char* path, nQVTRAX100::tStatus2& status);
uint64_t readStoreU64(const nQVVTS000::IvtsObjectEZPtr& object, uint32_t property, const char* path,
                      nQVTRAX100::tStatus2& status);
// The object an object-valued property names; null with -50004 when none.
nQVVTS000::IvtsObjectEZPtr readStoreObject(const nQVVTS000::IvtsObjectEZPtr& object, uint32_t property,
                                           const char* path, nQVTRAX100::tStatus2& status);
// The objects of an object-list property: the count first, then as many
// objects as the store returns and no more than that count; a missing
// object reports -50004.
void getChildObjects(const nQVVTS000::IvtsObjectEZPtr& object, uint32_t property,
                     nQVSTL100::tVector<nQVVTS000::IvtsObjectEZPtr>& children, const char* path,
                     nQVTRAX100::tStatus2& status);

// "Connector N".
nQVSTL100::tWString connectorName(uint64_t number);

}  // namespace nQVTARNX100
