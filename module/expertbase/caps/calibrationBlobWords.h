// The word counts of a product's calibration blob: 34 words per AI
// calibration row, then the AO part.  Where the product data gives the AI
// row count but not the AI word count, the count follows from the rows
// (every product with both given holds exactly 34 per row).
#pragma once

#include <cstdint>

#include "module/expertbase/caps/tProductDescriptorRecord.h"

namespace nQVTARNRLP100 {

inline constexpr uint32_t kAIRowBlobWords = 34;
inline constexpr uint32_t kAOChannelBlobWords = 13;

struct tCalibrationBlobWords {
  tGiven<uint32_t> aiRows;
  tGiven<uint32_t> aiWords;
  tGiven<uint32_t> aoWords;
  uint32_t aoChannels = 0;  // 0 without an AO capability record
};

constexpr tCalibrationBlobWords calibrationBlobWords(const tProductDescriptorRecord& record) noexcept {
  tCalibrationBlobWords w;
  if (record.aiCaps != nullptr) w.aiRows = record.aiCaps->calibrationRecordCount;
  if (record.aoCaps != nullptr) w.aoChannels = record.aoCaps->channelCount;
  if (const tCalibrationDescriptor* c = record.calibrationDescriptor; c != nullptr) {
    w.aiWords = c->aiWords;
    w.aoWords = c->aoWords;
    const uint64_t fromRows = static_cast<uint64_t>(w.aiRows.value) * kAIRowBlobWords;
    if (!w.aiWords.isGiven() && w.aiRows.isGiven() && fromRows <= 0xFFFFFFFFu) {
      w.aiWords = known(static_cast<uint32_t>(fromRows));
    }
  }
  return w;
}

}  // namespace nQVTARNRLP100
