#include "module/devices/images/tKeswinFPGABusLoader.h"

#include "module/devices/images/tFileReader.h"
#include "module/devices/sourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNR100 {
namespace {

constexpr uint32_t kLineNoImage = 24;
constexpr uint32_t kLineTooLarge = 33;
constexpr uint32_t kLineWarning = 47;

void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVKOALA_1_0::setStatus(status, code, nSourcePaths::kKeswinFPGABusLoader, line);
}

}  // namespace

void tKeswinFPGABusLoader::load(const nQVTARNRLP100::tProductDescriptorRecord* record, nQVOBLA100::tDriverProxy& proxy,
                                nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (record == nullptr || record->imageDescriptor == nullptr || !record->imageDescriptor->imageFileName.given) {
    fail(status, kStatusNullObject, kLineNoImage);
    return;
  }
  tFileReader reader;
  uint32_t length = 0;
  const uint8_t* image = reader.read(record->imageDescriptor->imageFileName.value, length, status);
  if (status.isFatal() || image == nullptr) return;  // the reader releases what it holds

  // The block's size in 64 bits: an image whose block a 32-bit size cannot
  // describe is refused before anything is sent.
  const uint64_t padding = length % 4u;
  const uint64_t blockSize = uint64_t{4} + length + padding;
  if (blockSize > 0xFFFFFFFFull) {
    fail(status, kStatusLengthUnknown, kLineTooLarge);
    return;
  }
  nQVOBLA100::tFixedSizeControlParameterBlock block(static_cast<size_t>(blockSize), status);
  if (status.isFatal()) return;
  nQVOBLA100::tDelegatingControlParameterBlock cursor(&block);
  // The length the block announces is the count that was actually read.
  cursor.writeU32(length, status);
  for (uint32_t i = 0; i < length; ++i) cursor.writeU8(image[i], status);
  for (uint64_t i = 0; i < padding; ++i) cursor.writeU8(0xFF, status);
  if (status.isWarning()) {
    fail(status, kStatusInternalError, kLineWarning);
    return;
  }
  if (!status.isSuccess()) return;
  reader.closeFile();
  reader.freeData();
  proxy.control(kFPGAImageControl, &block, nullptr, status);
}

}  // namespace nQVTARNR100
