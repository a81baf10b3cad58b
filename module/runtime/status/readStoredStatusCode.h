// The status code a configuration-database object stores for its device.
#pragma once

#include "platform/vts/vtsObject.h"

namespace nQVTARNR100::nQVKOALA_1_0 {

// Reads property 0x5AC00024 through the object's 32-bit property read.  A
// null object records -50004; a failed read records -50401 for a missing
// property (0x80040309) and the read's own result otherwise, replacing a
// warning.  Returns 0 unless the read succeeded, and reads nothing when the
// status already holds an error.  The object is passed by value: the callee
// holds its own reference while it reads.
uint32_t readStoredStatusCode(nQVVTS000::IvtsObjectEZPtr object, int32_t& status);

}  // namespace nQVTARNR100::nQVKOALA_1_0
