/*
 * Gives the calibration interfaces their runtime identity. Each class token is a pointer holding
 * its own address, which makes it unique without a registry, and each cast compares the token it
 * is given with that address. A mismatch or a null object gives null.
 */
#include "platform/vtxfu/vern/iCalibrationManager.h"

namespace nQVVERN100 {

const void* const iCalibrationManager::___classID = &iCalibrationManager::___classID;
void* iCalibrationManager::___CPPKRLCast(iCalibrationManager* object, const void* token) {
  return object != nullptr && token == &___classID ? object : nullptr;
}

const void* const iCalibrationManagerBroker::___classID = &iCalibrationManagerBroker::___classID;
void* iCalibrationManagerBroker::___CPPKRLCast(iCalibrationManagerBroker* object, const void* token) {
  return object != nullptr && token == &___classID ? object : nullptr;
}

}  // namespace nQVVERN100

namespace nQVVERN110 {

const void* const iCalibrationManager::___classID = &iCalibrationManager::___classID;
void* iCalibrationManager::___CPPKRLCast(iCalibrationManager* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &___classID) return object;
  // A token of the first version is answered through the base cast. The conversion to the virtual
  // base may change the address, so the caller must treat the returned pointer as the interface
  // whose token it passed.
  return nQVVERN100::iCalibrationManager::___CPPKRLCast(object, token);
}

const void* const iCalibrationDataCollector::___classID = &iCalibrationDataCollector::___classID;
void* iCalibrationDataCollector::___CPPKRLCast(iCalibrationDataCollector* object, const void* token) {
  return object != nullptr && token == &___classID ? object : nullptr;
}

const void* const iCalibrationDataPointStrategy::___classID = &iCalibrationDataPointStrategy::___classID;
void* iCalibrationDataPointStrategy::___CPPKRLCast(iCalibrationDataPointStrategy* object, const void* token) {
  return object != nullptr && token == &___classID ? object : nullptr;
}

}  // namespace nQVVERN110
