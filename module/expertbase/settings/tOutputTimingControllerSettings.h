// Settings of the timing ASIC's output timing engine: update clock,
// triggers, counts and regeneration.
#pragma once

#include "module/expertbase/settings/settingsClass.h"

namespace nQVTARNR100 {

struct tOutputTimingRecord {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.divisor);
    v.u32(r.lastBlockSamples);
    v.u32(r.blockSize);
    v.u32(r.blockCount);
    v.i32(r.notFinite);
    v.i32(r.startWord1);
    v.i32(r.startWord2);
    v.i32(r.startWord3);
    v.i32(r.noStartCount);
    v.i32(r.startWord4);
    v.u32(r.startDelayWord);
    v.i32(r.reserved12);
    v.i32(r.reserved13);
    v.i32(r.underflowNotPause);
    v.u32(r.bufferedSource);
    v.u32(r.fifoSource);
    v.i32(r.transferCondition);
    v.u32(r.onboardOnly);
    v.u32Vector(r.channels);
    v.u32(r.bufferedTransfer);
    v.u32(r.reserved21);
    v.u32(r.reserved22);
    v.u32(r.reserved23);
    v.u64(r.reserved24);
    v.u32(r.reserved25);
    v.i32(r.timingEngine);
    v.u32(r.externalReference);
    v.u32(r.reserved28);
    v.u32(r.reserved29);
    v.u32(r.signalFlag);
    v.u32(r.lineValue);
  }

  // The words the device expert of the task (AO, or the clocked digital
  // output stream) writes at every commit, at their defaults; each path then
  // writes the ones it names.
  void resetTransferWords() noexcept {
    bufferedSource = 1;
    fifoSource = 0;
    transferCondition = 0;
    onboardOnly = 0;
    channels.clear();
    bufferedTransfer = 1;
    reserved21 = 0;
  }

  // One layout, one reader ("nQVTARNR100::tOutputTimingControllerSupervisor"):
  // the AO timing and device experts and the clocked digital output timing
  // expert write each word here, where the supervisor reads it.
  uint32_t divisor = 0;           // the update clock divisor 0x18EB (onboard timebase)
  uint32_t lastBlockSamples = 0;  // the sample count split into blocks
  uint32_t blockSize = 0;
  uint32_t blockCount = 0;
  int32_t notFinite = 0;  // 1 unless the acquisition type is finite
  int32_t startWord1 = 1;
  int32_t startWord2 = 1;
  int32_t startWord3 = 0;
  int32_t noStartCount = 1;  // 1 when 0x190F is 0
  int32_t startWord4 = 0;
  uint32_t startDelayWord = 2;  // from the start trigger's verification
  int32_t reserved12 = 0;
  int32_t reserved13 = 0;
  int32_t underflowNotPause = 0;  // 1 unless 0x2961 pauses until data
  // Written by the device expert of the task.
  uint32_t bufferedSource = 1;
  uint32_t fifoSource = 0;
  int32_t transferCondition = 0;          // code of the output transfer condition
  uint32_t onboardOnly = 0;               // 1: regenerate from the onboard buffer only
  nQVSTL100::tVector<uint32_t> channels;  // channel numbers
  uint32_t bufferedTransfer = 1;
  uint32_t reserved21 = 0;  // the reserved transfer word
  // Never written by an expert: they keep their defaults.
  uint32_t reserved22 = 0;
  uint32_t reserved23 = 0;
  uint64_t reserved24 = 0;
  uint32_t reserved25 = 0;
  // Written by the timing expert of the task.
  int32_t timingEngine = 0;        // 0x2F80: 0 none, 2 the second engine, 1 the first
  uint32_t externalReference = 0;  // 1 with an external reference clock
  uint32_t reserved28 = 0;
  uint32_t reserved29 = 0;
  uint32_t signalFlag = 0;          // 0x224F is line enable with a 0x2250 line
  uint32_t lineValue = 0xFFFFFFFF;  // the 0x2250 copy
};

class tOutputTimingControllerSettings final : public nQVOBLA100::tPrimitiveSettings {
 public:
  QV_BROKER_CLASS(tOutputTimingControllerSettings);
  tOutputTimingControllerSettings() = default;
  tOutputTimingControllerSettings(const tOutputTimingControllerSettings&) = delete;
  tOutputTimingControllerSettings& operator=(const tOutputTimingControllerSettings&) = default;
  QV_DECLARE_SETTINGS_OPERATIONS();

  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    tOutputTimingRecord::visit(s.record, v);
    v.identifier(s.resourceID);
    v.u32(s.trailing1);
    v.u32(s.trailing2);
    v.u32(s.trailing3);
    v.u32(s.trailing4);
  }

  tOutputTimingRecord record;
  nQVOBLA100::tGeneralIdentifier resourceID;  // "AOTiming" or "CDOTiming"
  // The trailing words as the supervisor reads them, for both families.
  uint32_t trailing1 = 0;           // not written: keeps its default
  uint32_t trailing2 = 0;           // the device property 0x58C00025
  uint32_t trailing3 = 0;           // the bufferless word (clocked without a buffer)
  uint32_t trailing4 = 0xFFFFFFFF;  // the initialization argument (AO); default otherwise
};

}  // namespace nQVTARNR100
