// What the ZCal calibration-data retrievers share: the start-up reads of the
// device object and the read of the calibration blob, the little-endian
// 32-bit words that the calibration subsystem writes into the device's
// calibration capability.
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/runtime/constants/frameworkValues.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vts/vtsObject.h"

namespace nQVTARNX100 {

// The state both ZCal retrievers keep from their initialize.
struct tZCalDeviceState {
  nQVVTS000::IvtsObjectEZPtr device;
  const nQVTARNRLP100::tProductDescriptorRecord* productRecord = nullptr;
  uint32_t simulated = 0;
};

// Keeps the product record and a reference to the device, then reads the
// device's usability (-200324 when its low 32 bits are 0), its stored status
// code (reported as the code itself) and its simulation flag.  A second call
// reports -50256.  Reports carry the given path.
void initializeZCalDevice(tZCalDeviceState& state, const nQVVTS000::IvtsObjectEZPtr& device,
                          const nQVTARNRLP100::tProductDescriptorRecord* productRecord, const char* path,
                          nQVTRAX100::tStatus2& status);

// A buffer of blob words from the allocator.
class tBlobWords {
 public:
  tBlobWords() noexcept = default;
  ~tBlobWords();
  tBlobWords(const tBlobWords&) = delete;
  tBlobWords& operator=(const tBlobWords&) = delete;
  const uint32_t* words() const noexcept { return mWords; }
  float wordAsFloat(uint64_t index) const noexcept;

 private:
  friend bool readCalibrationBlob(const nQVVTS000::IvtsObjectEZPtr&, uint64_t, tBlobWords&, const char*,
                                  nQVTRAX100::tStatus2&);
  uint32_t* mWords = nullptr;
};

// Reads the first wordCount words of the device's calibration blob.  The
// capability lookup failing or a missing blob stream is -50303, a missing
// capability -50004, the store's "no such property" -50401, a blob shorter
// than wordCount words -200157, a buffer that cannot be had -50352.  True
// when every word arrived.
bool readCalibrationBlob(const nQVVTS000::IvtsObjectEZPtr& device, uint64_t wordCount, tBlobWords& out,
                         const char* path, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
