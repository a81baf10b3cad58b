#include "platform/fennu/dmaExperts.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/base/oneShotFailures.h"
#include "platform/fennu/outputDMAExpert.h"

namespace nQVFENNDR100 {

tDMAConfigParamBlock::~tDMAConfigParamBlock() = default;

void tDMAConfigParamBlock::set(uint32_t key, uint32_t value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  for (auto& entry : mEntries) {
    if (entry.first == key) {
      entry.second = value;
      return;
    }
  }
  mEntries.emplace_back(key, value);
}

uint32_t tDMAConfigParamBlock::get(uint32_t key) const noexcept {
  for (const auto& entry : mEntries) {
    if (entry.first == key) return entry.second;
  }
  return 0;
}

}  // namespace nQVFENNDR100

namespace nQVFENNDX100 {

namespace {

constexpr char kComponent[] = "qvfennu";
constexpr char kPath[] = "qvfenndx\\tInputDMADataTransferExpert";
constexpr int32_t kBadValue = -50003;
std::atomic<int64_t> gLive{0};

// Failures planned by tests, per operation name (process lifetime).
nQVBASE000::tOneShotFailures& failures() {
  static auto* f = new nQVBASE000::tOneShotFailures();
  return *f;
}
int32_t takeFailure(const std::string& operation) { return failures().take(operation); }

class tInputDMAExpert final : public iInputDMADataTransferExpert {
 public:
  tInputDMAExpert() { ++gLive; }
  ~tInputDMAExpert() override { --gLive; }

  void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVTRAX100::tStatus2& status) override {
    if (!begin("initialize", 0, 0.0, status)) return;
    if (taskFacade == nullptr) {
      nQVTRAX100::recordPlatformStatus(status, -50004, kComponent, kPath, __LINE__);
      return;
    }
    mRuntimeID = taskFacade->reserveRuntimePrimitiveID(status);
    mTerminals.primitiveID = mRuntimeID;
  }
  void setDeviceIdentity(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& status) override {
    uint32_t first = 0;
    std::memcpy(&first, device.bytes(), 4);
    if (begin("setDeviceIdentity", first, 0.0, status)) mDevice = device;
  }
  void setBytesPerScan(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setBytesPerScan", v, 0.0, s); }
  void setContinuousOrCounted(uint32_t v, nQVTRAX100::tStatus2& s) override {
    if (begin("setContinuousOrCounted", v, 0.0, s)) mContinuous = v;
  }
  void setRate(double rate, nQVTRAX100::tStatus2& s) override {
    if (begin("setRate", 0, rate, s)) mRate = rate;
  }
  void setPretriggerSamples(uint64_t v, nQVTRAX100::tStatus2& s) override { begin("setPretriggerSamples", v, 0.0, s); }
  void setSamplesPerChannel(uint64_t v, nQVTRAX100::tStatus2& s) override {
    if (begin("setSamplesPerChannel", v, 0.0, s)) mSamples = v;
  }
  void setReferenceTriggerMode(uint32_t v, nQVTRAX100::tStatus2& s) override {
    begin("setReferenceTriggerMode", v, 0.0, s);
  }
  void setTransferRequestCondition(uint32_t v, nQVTRAX100::tStatus2& s) override {
    begin("setTransferRequestCondition", v, 0.0, s);
  }
  void setReferenceTriggerKind(uint32_t v, nQVTRAX100::tStatus2& s) override {
    begin("setReferenceTriggerKind", v, 0.0, s);
  }
  void setUSBPacketSize(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setUSBPacketSize", v, 0.0, s); }
  void setPretriggerFlag(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setPretriggerFlag", v, 0.0, s); }
  void setConditionFlag(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setConditionFlag", v, 0.0, s); }
  void setTransferCount(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setTransferCount", v, 0.0, s); }
  void setTransferCountFlag(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setTransferCountFlag", v, 0.0, s); }
  void setBufferSize(uint64_t v, nQVTRAX100::tStatus2& s) override {
    if (begin("setBufferSize", v, 0.0, s)) {
      mBufferSize = v;
      mBufferSizeSet = true;
      mRequestedBufferSize = 0;
    }
  }
  // A configuration either sets the size or asks the expert to choose one
  // of at least v: a request takes back a size an earlier one set.
  void requestBufferSize(uint64_t v, nQVTRAX100::tStatus2& s) override {
    if (!begin("requestBufferSize", v, 0.0, s)) return;
    mRequestedBufferSize = v;
    mBufferSize = 0;
    mBufferSizeSet = false;
  }
  void setOverwriteFlag(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setOverwriteFlag", v, 0.0, s); }
  void setTransferMode(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setTransferMode", v, 0.0, s); }
  void setBusTransferMode(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setBusTransferMode", v, 0.0, s); }
  void setEndpointMask(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setEndpointMask", v, 0.0, s); }
  void setBytesPerSample(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setBytesPerSample", v, 0.0, s); }
  void setUSBMode(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setUSBMode", v, 0.0, s); }
  void setConfigParamBlock(const nQVFENNDR100::tDMAConfigParamBlock& block, nQVTRAX100::tStatus2& s) override {
    if (begin("setConfigParamBlock", block.entries().size(), 0.0, s)) mBlock = block;
  }
  void setUSBTransferFlag(uint8_t v, nQVTRAX100::tStatus2& s) override { begin("setUSBTransferFlag", v, 0.0, s); }
  void setWaitStrategy(uint32_t v, nQVTRAX100::tStatus2& s) override {
    if (!begin("setWaitStrategy", v, 0.0, s)) return;
    if (v < 2 || v > 4) nQVTRAX100::recordPlatformStatus(s, kBadValue, kComponent, kPath, __LINE__);
  }
  void setWaitTimeout(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setWaitTimeout", v, 0.0, s); }

  void bind(nQVQATA200::iTaskFacade* taskFacade, nQVTRAX100::tStatus2& status) override {
    if (!begin("bind", 0, 0.0, status)) return;
    if (taskFacade == nullptr) {
      nQVTRAX100::recordPlatformStatus(status, -50004, kComponent, kPath, __LINE__);
      return;
    }
    mRuntimeID = taskFacade->reserveRuntimePrimitiveID(status);
    mTerminals.primitiveID = mRuntimeID;
  }
  uint32_t getStreamID(nQVTRAX100::tStatus2& s) override {
    return begin("getStreamID", mRuntimeID, 0.0, s) ? mRuntimeID : 0xFFFFFFFF;
  }
  void setDeviceGUID(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& s) override {
    uint32_t first = 0;
    std::memcpy(&first, device.bytes(), 4);
    if (begin("setDeviceGUID", first, 0.0, s)) mDevice = device;
  }
  void setConfigurationBlock(const nQVFENNDR100::tDMAConfigParamBlock& block, nQVTRAX100::tStatus2& s) override {
    if (begin("setConfigurationBlock", block.entries().size(), 0.0, s)) mBlock = block;
  }
  void setRawDataWidth(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setRawDataWidth", v, 0.0, s); }
  void setAcquisitionFlag(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setAcquisitionFlag", v, 0.0, s); }
  void setSampleClockRate(double rate, nQVTRAX100::tStatus2& s) override {
    if (begin("setSampleClockRate", 0, rate, s)) mRate = rate;
  }
  void setTransferSize(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setTransferSize", v, 0.0, s); }
  void setTransferSizeFlag(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setTransferSizeFlag", v, 0.0, s); }
  uint32_t getReportedValue(nQVTRAX100::tStatus2& s) override {
    const uint32_t value = getTransferID();
    return begin("getReportedValue", value, 0.0, s) ? value : 0xFFFFFFFF;
  }
  void apply(nQVTRAX100::tStatus2& s) override { begin("apply", 0, 0.0, s); }
  void setWaitModeCode(uint32_t v, nQVTRAX100::tStatus2& s) override {
    if (!begin("setWaitModeCode", v, 0.0, s)) return;
    if (v < 2 || v > 4) nQVTRAX100::recordPlatformStatus(s, kBadValue, kComponent, kPath, __LINE__);
  }
  void setWaitTime(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setWaitTime", v, 0.0, s); }
  void setBulkParameter1(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setBulkParameter1", v, 0.0, s); }
  void setBulkParameter2(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setBulkParameter2", v, 0.0, s); }
  void setBulkParameter3(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setBulkParameter3", v, 0.0, s); }
  void setBulkParameter4(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setBulkParameter4", v, 0.0, s); }
  void setBulkParameter5(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setBulkParameter5", v, 0.0, s); }
  void setRawDataWidth2(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setRawDataWidth2", v, 0.0, s); }

  void configure(nQVTRAX100::tStatus2& s) override {
    if (!begin("configure", 0, 0.0, s)) return;
    if (mBufferSizeSet) {
      mChosen = mBufferSize;
    } else if (mContinuous == 0) {
      mChosen = mSamples;
    } else {
      mChosen = nQVQUIB200::getDefaultContinuousBufferSize(mRate, s);
    }
    if (!mBufferSizeSet && mChosen < mRequestedBufferSize) mChosen = mRequestedBufferSize;
  }
  // A released transfer holds no buffer: a later compile chooses again.
  void release(nQVTRAX100::tStatus2& s) override {
    if (begin("release", 0, 0.0, s)) mChosen = 0;
  }

  uint32_t getTransferID() const noexcept override {
    return mRuntimeID == 0xFFFFFFFF ? 0xFFFFFFFF : kTransferIDBase + mRuntimeID;
  }
  uint32_t getRuntimePrimitiveID() const noexcept override { return mRuntimeID; }
  uint64_t getChosenBufferSize() const noexcept override { return mChosen; }
  nQVQUIB200::iTerminalProviderExpert* getTerminalProvider() noexcept override { return &mTerminals; }

  void addCommitControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& a,
                                  nQVTRAX100::tStatus2& s) override {
    addOperation("addCommitControlOperations", 1, a, s);
  }
  void addStartControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& a,
                                 nQVTRAX100::tStatus2& s) override {
    addOperation("addStartControlOperations", 2, a, s);
  }
  void addStopControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& a,
                                nQVTRAX100::tStatus2& s) override {
    addOperation("addStopControlOperations", 3, a, s);
  }
  void addUncommitControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& a,
                                    nQVTRAX100::tStatus2& s) override {
    addOperation("addUncommitControlOperations", 4, a, s);
  }

  const std::vector<tDMACall>& calls() const noexcept override { return mCalls; }
  const nQVFENNDR100::tDMAConfigParamBlock& configParamBlock() const noexcept override { return mBlock; }

 private:
  // Records the call; false when the status already holds an error or an
  // injected failure was recorded.
  bool begin(const char* operation, uint64_t value, double real, nQVTRAX100::tStatus2& status) {
    mCalls.push_back({operation, value, real});
    if (status.isFatal()) return false;
    const int32_t code = takeFailure(operation);
    if (code != 0) {
      nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, __LINE__);
      return false;
    }
    return true;
  }
  void addOperation(const char* operation, uint32_t code, nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& adder,
                    nQVTRAX100::tStatus2& status) {
    if (begin(operation, code, 0.0, status)) adder.add(nQVOBLA100::tControlOperation{mRuntimeID, code}, status);
  }

  std::vector<tDMACall> mCalls;
  nQVHUXO100::tGUID mDevice;
  nQVFENNDR100::tDMAConfigParamBlock mBlock;
  nQVQUIB200::tStreamTerminalProvider mTerminals;
  uint32_t mRuntimeID = 0xFFFFFFFF;
  uint32_t mContinuous = 1;
  double mRate = 0.0;
  uint64_t mSamples = 0;
  uint64_t mBufferSize = 0;
  bool mBufferSizeSet = false;
  uint64_t mRequestedBufferSize = 0;
  uint64_t mChosen = 0;
};

constexpr char kOutputPath[] = "qvfenndx\\tOutputDMADataTransferExpert";
constexpr uint32_t kWaitModeCodeSlot = 56;

// Failures planned by tests for the output expert, per slot.
nQVBASE000::tOneShotFailures& slotFailures() {
  static auto* f = new nQVBASE000::tOneShotFailures();
  return *f;
}
std::string slotName(uint32_t slot) { return "slot " + std::to_string(slot); }

class tOutputDMAExpert final : public iOutputDMADataTransferExpert {
 public:
  tOutputDMAExpert() { ++gLive; }
  ~tOutputDMAExpert() override { --gLive; }

  void addCommitControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& a,
                                  nQVTRAX100::tStatus2& s) override {
    addOperation(0, 1, a, s);
  }
  void addStartControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& a,
                                 nQVTRAX100::tStatus2& s) override {
    addOperation(1, 2, a, s);
  }
  void addStopControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& a,
                                nQVTRAX100::tStatus2& s) override {
    addOperation(2, 3, a, s);
  }
  void addUncommitControlOperations(nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& a, nQVTRAX100::tStatus2& s,
                                    const void* /*productRecord*/) override {
    addOperation(3, 4, a, s);
  }
  uint32_t getRuntimePrimitiveID(nQVTRAX100::tStatus2& s) override {
    return begin(4, mRuntimeID, 0.0, s) ? mRuntimeID : 0xFFFFFFFF;
  }
  void setDeviceIdentity(const nQVHUXO100::tGUID& device, nQVTRAX100::tStatus2& s) override {
    uint32_t first = 0;
    std::memcpy(&first, device.bytes(), 4);
    begin(6, first, 0.0, s);
  }
  void setConfigParamBlock(const nQVFENNDR100::tDMAConfigParamBlock& block, nQVTRAX100::tStatus2& s) override {
    if (begin(8, block.entries().size(), 0.0, s)) mBlock = block;
  }
  void setRate(double rate, nQVTRAX100::tStatus2& s) override { begin(16, 0, rate, s); }
  void setValue(uint32_t slot, uint64_t value, nQVTRAX100::tStatus2& s) override {
    if (!begin(slot, value, 0.0, s)) return;
    // The wait-mode code is one of the three waits.
    if (slot == kWaitModeCodeSlot && (value < 2 || value > 4)) {
      nQVTRAX100::recordPlatformStatus(s, kBadValue, kComponent, kOutputPath, __LINE__);
      return;
    }
    for (uint32_t accepted : kOutputValueSlots) {
      if (accepted == slot) {
        mValues[slot] = value;
        return;
      }
    }
    nQVTRAX100::recordPlatformStatus(s, kBadValue, kComponent, kOutputPath, __LINE__);
  }
  uint32_t getDMAWord(nQVTRAX100::tStatus2& s) override {
    const uint32_t word = mRuntimeID == 0xFFFFFFFF ? 0xFFFFFFFF : kTransferIDBase + mRuntimeID;
    return begin(42, word, 0.0, s) ? word : 0;
  }
  void initialize(nQVQATA200::iTaskFacade* taskFacade, nQVTRAX100::tStatus2& s) override {
    if (!begin(44, 0, 0.0, s)) return;
    if (taskFacade == nullptr) {
      nQVTRAX100::recordPlatformStatus(s, -50004, kComponent, kOutputPath, __LINE__);
      return;
    }
    mRuntimeID = taskFacade->reserveRuntimePrimitiveID(s);
    mTerminals.primitiveID = mRuntimeID;
  }
  void configure(nQVTRAX100::tStatus2& s) override { begin(45, 0, 0.0, s); }
  void release(nQVTRAX100::tStatus2& s) override { begin(46, 0, 0.0, s); }

  nQVQUIB200::iTerminalProviderExpert* getTerminalProvider() noexcept override { return &mTerminals; }
  const std::vector<tDMASlotCall>& calls() const noexcept override { return mCalls; }
  uint64_t valueAt(uint32_t slot) const noexcept override { return slot < 70 ? mValues[slot] : 0; }
  const nQVFENNDR100::tDMAConfigParamBlock& configParamBlock() const noexcept override { return mBlock; }

 private:
  bool begin(uint32_t slot, uint64_t value, double real, nQVTRAX100::tStatus2& status) {
    mCalls.push_back({slot, value, real});
    if (status.isFatal()) return false;
    const int32_t code = slotFailures().take(slotName(slot));
    if (code != 0) {
      nQVTRAX100::recordPlatformStatus(status, code, kComponent, kOutputPath, __LINE__);
      return false;
    }
    return true;
  }
  void addOperation(uint32_t slot, uint32_t code, nQVQATA200::iItemAdder<nQVOBLA100::tControlOperation>& adder,
                    nQVTRAX100::tStatus2& status) {
    if (begin(slot, code, 0.0, status)) adder.add(nQVOBLA100::tControlOperation{mRuntimeID, code}, status);
  }

  std::vector<tDMASlotCall> mCalls;
  uint64_t mValues[70] = {};
  nQVFENNDR100::tDMAConfigParamBlock mBlock;
  nQVQUIB200::tStreamTerminalProvider mTerminals;
  uint32_t mRuntimeID = 0xFFFFFFFF;
};

}  // namespace

iInputDMADataTransferExpert::~iInputDMADataTransferExpert() = default;
iOutputDMADataTransferExpert::~iOutputDMADataTransferExpert() = default;

iOutputDMADataTransferExpert* tDMAExpertFactory::createOutputExpert(nQVTRAX100::tStatus2& status,
                                                                    uint32_t /*allocationFlags*/) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  tOutputDMAExpert* expert = nQVKEVA100::newObject<tOutputDMAExpert>(&code);
  if (expert == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, code != 0 ? code : -50352, kComponent, "qvfenndx\\tDMAExpertFactory",
                                     __LINE__);
  }
  return expert;
}

void tDMAExpertFactory::destroyOutputExpert(iOutputDMADataTransferExpert* expert, nQVTRAX100::tStatus2& /*status*/) {
  nQVKEVA100::deleteObject(expert);
}

void failNextOutputDMASlot(uint32_t slot, int32_t code) { slotFailures().plan(slotName(slot), code); }

iInputDMADataTransferExpert* tDMAExpertFactory::createInputExpert(nQVTRAX100::tStatus2& status,
                                                                  uint32_t /*allocationFlags*/) {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  tInputDMAExpert* expert = nQVKEVA100::newObject<tInputDMAExpert>(&code);
  if (expert == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, code != 0 ? code : -50352, kComponent, "qvfenndx\\tDMAExpertFactory",
                                     __LINE__);
  }
  return expert;
}

void tDMAExpertFactory::destroyInputExpert(iInputDMADataTransferExpert* expert, nQVTRAX100::tStatus2& /*status*/) {
  nQVKEVA100::deleteObject(expert);
}

int64_t tDMAExpertFactory::liveExperts() noexcept { return gLive.load(); }

void failNextDMAOperation(const char* operation, int32_t code) { failures().plan(operation, code); }

}  // namespace nQVFENNDX100
