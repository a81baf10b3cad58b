/*
 * Identifies the storage interface by the address of its own token; another token gives null.
 */
#include "platform/vtxfu/vern/iCalibrationStorage.h"

namespace nQVVERN110 {

const void* const iCalibrationStorage::___classID = &iCalibrationStorage::___classID;

void* iCalibrationStorage::___CPPKRLCast(iCalibrationStorage* object, const void* token) {
  return token == &___classID ? object : nullptr;
}

}  // namespace nQVVERN110
