/*
 * Answers whether a wire count is supported and finds the entry of a calibration or DMM range
 * table that matches a key. The searches walk tables closed by an end entry, not by a count, and
 * return the first match. A status that is already fatal makes the public functions return false
 * or null at once, so calls can follow one another on one status. A false or null result alone
 * does not tell a plain no from an error; the status does.
 */
#include "module/expertbase/caps/capabilitySearches.h"

#include "module/expertbase/caps/capsSourcePaths.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNRLP100 {
namespace {

using nQVTARNR100::nQVKOALA_1_0::kComponent;

using nQVTARNR100::kStatusBadArgument;
using nQVTARNR100::kStatusInternalError;
using nQVTARNR100::kStatusNullObject;
constexpr int32_t kNullRangeKey = -223749;

// The lines the reports of this file carry.
constexpr uint32_t kLineResistanceWireCount = 24;
constexpr uint32_t kLineRTDWireCount = 38;
constexpr uint32_t kLineResistanceConfigurationWireCount = 58;
constexpr uint32_t kLineNoCalibrationLimits = 34;
constexpr uint32_t kLineNoCalibrationLimitsByID = 59;
constexpr uint32_t kLineNullDMMRangeKey = 30;
constexpr uint32_t kLineNoDMMRangeTable = 36;
constexpr uint32_t kLineDMMRangeNotFound = 58;

void report(nQVBRISK000::tStatusRef& status, int32_t code, const char* path, uint32_t line) {
  status.setCodeWithLocation(code, kComponent, path, line);
}

// Bit n of the mask stands for n wires. A mask of 0x14 has bits 2 and 4 set, so 2 and 4 wires are
// allowed and 3 is not. An unsupported count up to 4 is a plain false, while 5 or more is reported
// as a bad argument.
bool maskAllows(uint32_t mask, uint32_t wireCount, nQVBRISK000::tStatusRef& status, uint32_t line) {
  if (status.isFatal()) return false;
  if (wireCount >= 5) {
    report(status, kStatusBadArgument, kAIResistanceCapsPath, line);
    return false;
  }
  return ((mask >> wireCount) & 1u) != 0;
}

}  // namespace

bool isResistanceWireCountSupported(const tAIResistanceCaps& caps, uint32_t wireCount, nQVBRISK000::tStatusRef status) {
  return maskAllows(caps.resistanceWireMask, wireCount, status, kLineResistanceWireCount);
}

bool isRTDWireCountSupported(const tAIResistanceCaps& caps, uint32_t wireCount, nQVBRISK000::tStatusRef status) {
  return maskAllows(caps.rtdWireMask, wireCount, status, kLineRTDWireCount);
}

bool isResistanceConfigurationSupported(const tAIResistanceCaps* caps, uint32_t wireCount, uint32_t connectorIndex,
                                        nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return false;
  // The index selects the mask, 2 for resistance and 5 for RTD. It is checked before the
  // capabilities, so a wrong index is reported as such even when caps is null.
  if (connectorIndex != 2 && connectorIndex != 5) {
    report(status, kStatusBadArgument, kAIResistanceCapsPath, kLineResistanceConfigurationWireCount);
    return false;
  }
  if (caps == nullptr) {
    // No resistance capabilities: nothing to test against.
    report(status, kStatusNullObject, kAIResistanceCapsPath, __LINE__);
    return false;
  }
  return connectorIndex == 2 ? isResistanceWireCountSupported(*caps, wireCount, status)
                             : isRTDWireCountSupported(*caps, wireCount, status);
}

const tAIRangeLimitEntry* findCalibrationRange(const tCalibrationLimits* limits, const tInterval* key,
                                               nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return nullptr;
  if (limits == nullptr) {
    report(status, kStatusNullObject, kCalRangesPath, kLineNoCalibrationLimits);
    return nullptr;
  }
  // Missing limits are an error, but a missing table or key only means that nothing matches.
  if (limits->aiRanges == nullptr || key == nullptr) return nullptr;
  for (const tAIRangeLimitEntry* e = limits->aiRanges; e->range != nullptr; ++e) {
    if (tInterval::isEqualWithStatusRef(*e->range, *key, status)) return e;
    // A comparison that fails ends the walk, so no later entry is returned under an error.
    if (status.isFatal()) return nullptr;
  }
  return nullptr;
}

const tAOCodeLimitEntry* findCalibrationRangeByID(const tCalibrationLimits* limits, int32_t code,
                                                  nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return nullptr;
  if (limits == nullptr) {
    report(status, kStatusNullObject, kCalRangesPath, kLineNoCalibrationLimitsByID);
    return nullptr;
  }
  if (limits->aoCodes == nullptr) return nullptr;
  // The code -1 closes the table, so a search for -1 returns null without a match.
  for (const tAOCodeLimitEntry* e = limits->aoCodes; e->code != -1; ++e) {
    if (e->code == code) return e;
  }
  return nullptr;
}

bool findDMMRange(const tDMMCaps* caps, const tInterval* key, bool withExcitation, tDMMRangeEntry* out,
                  nQVBRISK000::tStatusRef status) {
  if (status.isFatal()) return false;
  if (key == nullptr) {
    report(status, kNullRangeKey, kDMMCapsPath, kLineNullDMMRangeKey);
    return false;
  }
  if (caps == nullptr || caps->rangeTable == nullptr) {
    report(status, kStatusInternalError, kDMMCapsPath, kLineNoDMMRangeTable);
    return false;
  }
  const tDMMRangeEntry* e = caps->rangeTable->ranges;
  // A null table skips the loop and ends in the not-found report. Unlike the calibration searches,
  // this one treats a missing match as an error.
  for (; e != nullptr && e->range != nullptr; ++e) {
    const bool equal = tInterval::isEqualWithStatusRef(*e->range, *key, status);
    if (status.isFatal()) return false;
    // Equal limits are not enough: the entry must also have an excitation exactly when the caller
    // asks for one. Otherwise the walk goes on, so two entries with the same range can be told
    // apart.
    if (equal && (e->excitation != nullptr) == withExcitation) {
      // A null out asks only whether the range exists; out is written on a match alone.
      if (out != nullptr) *out = *e;
      return true;
    }
  }
  report(status, kStatusInternalError, kDMMCapsPath, kLineDMMRangeNotFound);
  return false;
}

}  // namespace nQVTARNRLP100
