// Small functions the channel experts share: splitting and qualifying
// terminal names, the product's channel-name lists and report items.
//
// Each function that takes a status does nothing when it already holds an
// error, unless its comment says otherwise.
#pragma once

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/routing/iRoutingFactory.h"
#include "module/expertbase/toolbox/saturatingConversions.h"
#include "module/runtime/registration/tokenCast.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/huxou/tGUID.h"
#include "platform/stl/tString.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

// Converts to the ANSI code page; conversion errors land in the status with
// their location (an earlier error stays, an earlier warning stays against a
// new one).
void toNarrowString(const nQVSTL100::tWString& text, nQVSTL100::tString& out, nQVTRAX100::tStatus2& status);

// A name split at its first "/": the text after it and, when there was one,
// the text before it.
struct tSplitName {
  nQVSTL100::tWString* terminalPart;  // never null in a record handed out
  nQVSTL100::tWString* devicePart;    // null when the name held no "/"
};

// Consumes name.  Null when the status holds an error or a part cannot be
// allocated (-50352; nothing half-built is handed out).  A character buffer
// that fails only sets that string's allocation-failed flag.
tSplitName* splitAtSlash(nQVSTL100::tWString name, nQVTRAX100::tStatus2& status);
void deleteSplitName(tSplitName* split);

// 1 when the split name has no device part, or when "/" + device + "/" +
// terminal resolves to the given device.  The status is not tested first:
// with an error the resolved device stays all zero.
uint32_t isTerminalOnDevice(const tSplitName& split, nQVHUXO100::tGUID device,
                            nQVSWERVE000::iTerminalUtilities& utilities, nQVTRAX100::tStatus2& status);
// The terminal part composed on the device, without the leading "/";
// empty when the status holds an error.
nQVSTL100::tWString makeQualifiedTerminalName(const tSplitName& split, nQVHUXO100::tGUID device,
                                              nQVSWERVE000::iTerminalUtilities& utilities,
                                              nQVTRAX100::tStatus2& status);

// Add one item, with the description's own item status for every call.
void addPropertyIDReportItem(nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription& description, int32_t key,
                             uint32_t attributeID);
void addDoubleReportItem(nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription& description, int32_t key, double value);

// The argument followed by "/"; the result keeps the argument's
// allocation-failed flag.
nQVSTL100::tWString appendSlash(const nQVSTL100::tWString& text);
bool isNonEmptyWString(const nQVSTL100::tWString& text);

// Searches the product's physical-channel lists (analog output, analog
// input, internal calibration, internal sensor, digital, counter) for the
// name, case-insensitively: 1 at the first match.
uint32_t isNameInCapsList(const nQVSTL100::tWString& name, const nQVTARNRLP100::tProductDescriptorRecord& product,
                          nQVTRAX100::tStatus2& status);

// The broker object as an attribute of value type T; null at once when the
// code is negative, and -89000 (unless negative) for a null object or one
// of another type.
template <class T>
nQVQATA200::tAttribute<T>* castToAttribute(nQVHUXO100::tObject* object, int32_t& code) {
  return nQVTARNR100::tokenCast<nQVQATA200::tAttribute<T>>(object, code);
}

}  // namespace nQVTARNX100
