#include "platform/korau/dataTransferSubExperts.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "platform/base/oneShotFailures.h"
#include "platform/huxou/objectStream.h"
#include "platform/korau/outputDataTransferSubExpert.h"

namespace nQVKORAX100 {

namespace {

constexpr char kComponent[] = "qvkorau";
constexpr char kPath[] = "qvkorax\\tInputDataTransferSubExpert";
constexpr char kSettingsPath[] = "qvkorax\\tMappedIOSettingsManager";
std::atomic<int64_t> gLive{0};
std::atomic<uint32_t> gOnboardCapacity{4095};
std::atomic<uint32_t> gTransferCapacity{65536};

// Failures planned by tests, per operation name (process lifetime).
nQVBASE000::tOneShotFailures& failures() {
  static auto* f = new nQVBASE000::tOneShotFailures();
  return *f;
}
int32_t takeFailure(const std::string& operation) { return failures().take(operation); }

class tInputSubExpert final : public iInputDataTransferSubExpert {
 public:
  explicit tInputSubExpert(uint32_t busType) : mBusType(busType) { ++gLive; }
  ~tInputSubExpert() override { --gLive; }

  void initialize(nQVQATA200::iTaskFacade* taskFacade, const nQVHUXO100::tGUID& device, uint32_t simulated,
                  uint32_t reserved, uint32_t timingSettingsID, nQVTRAX100::tStatus2& status) override {
    uint32_t first = 0;
    std::memcpy(&first, device.bytes(), 4);
    mCalls.push_back({"initialize.device", first, 0.0});
    mCalls.push_back({"initialize.simulated", simulated, 0.0});
    mCalls.push_back({"initialize.reserved", reserved, 0.0});
    if (!begin("initialize", timingSettingsID, 0.0, status)) return;
    if (taskFacade == nullptr) {
      nQVTRAX100::recordPlatformStatus(status, -50004, kComponent, kPath, __LINE__);
      return;
    }
    mRuntimeID = taskFacade->reserveRuntimePrimitiveID(status);
    mTerminals.primitiveID = mRuntimeID;
  }
  uint32_t getOnboardBufferCapacity(nQVTRAX100::tStatus2& s) override {
    return begin("getOnboardBufferCapacity", 0, 0.0, s) ? gOnboardCapacity.load() : 0;
  }
  uint32_t getTransferCapacity(nQVTRAX100::tStatus2& s) override {
    return begin("getTransferCapacity", 0, 0.0, s) ? gTransferCapacity.load() : 0;
  }
  void setBytesPerScan(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setBytesPerScan", v, 0.0, s); }
  void setSampleMode(int32_t v, nQVTRAX100::tStatus2& s) override { begin("setSampleMode", u(v), 0.0, s); }
  void setSamplesPerChannel(uint64_t v, nQVTRAX100::tStatus2& s) override { begin("setSamplesPerChannel", v, 0.0, s); }
  void setStartCount(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setStartCount", v, 0.0, s); }
  void setBufferSize(uint64_t v, nQVTRAX100::tStatus2& s) override { begin("setBufferSize", v, 0.0, s); }
  void setWaitMode(int32_t v, nQVTRAX100::tStatus2& s) override { begin("setWaitMode", u(v), 0.0, s); }
  void setTransferRequestCondition(uint32_t v, nQVTRAX100::tStatus2& s) override {
    begin("setTransferRequestCondition", v, 0.0, s);
  }
  void setTransferCount(uint64_t v, nQVTRAX100::tStatus2& s) override { begin("setTransferCount", v, 0.0, s); }
  void setOverwriteMode(int32_t v, nQVTRAX100::tStatus2& s) override { begin("setOverwriteMode", u(v), 0.0, s); }
  void setReferenceTriggerType(int32_t v, nQVTRAX100::tStatus2& s) override {
    begin("setReferenceTriggerType", u(v), 0.0, s);
  }
  void setPretriggerSamples(uint64_t v, nQVTRAX100::tStatus2& s) override { begin("setPretriggerSamples", v, 0.0, s); }
  void setRate(double v, nQVTRAX100::tStatus2& s) override { begin("setRate", 0, v, s); }
  void setReferenceTriggerMode(uint32_t v, nQVTRAX100::tStatus2& s) override {
    begin("setReferenceTriggerMode", v, 0.0, s);
  }
  void setTransferAlignment(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setTransferAlignment", v, 0.0, s); }
  void setUserMode(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setUserMode", v, 0.0, s); }
  void setFIFOThreshold(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setFIFOThreshold", v, 0.0, s); }
  void setTransferBlockSize(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setTransferBlockSize", v, 0.0, s); }

  void apply(nQVTRAX100::tStatus2& s) override { begin("apply", 0, 0.0, s); }
  void withdraw(nQVTRAX100::tStatus2& s) override { begin("withdraw", 0, 0.0, s); }
  void setSampleWidth(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setSampleWidth", v, 0.0, s); }
  void setAcquisitionType(int32_t v, nQVTRAX100::tStatus2& s) override { begin("setAcquisitionType", u(v), 0.0, s); }
  void setAttribute190FValue(uint32_t v, nQVTRAX100::tStatus2& s) override {
    begin("setAttribute190FValue", v, 0.0, s);
  }
  void setWaitTime(double seconds, nQVTRAX100::tStatus2& s) override { begin("setWaitTime", 0, seconds, s); }
  void setUserModeMapping(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setUserModeMapping", v, 0.0, s); }
  void setBusValue1(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setBusValue1", v, 0.0, s); }
  void setBusValue2(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setBusValue2", v, 0.0, s); }
  void setTransferSize(uint64_t v, nQVTRAX100::tStatus2& s) override { begin("setTransferSize", v, 0.0, s); }
  uint32_t getStreamID(nQVTRAX100::tStatus2& s) override {
    return begin("getStreamID", mRuntimeID, 0.0, s) ? mRuntimeID : 0xFFFFFFFF;
  }
  uint32_t getValueFor2553(nQVTRAX100::tStatus2& s) override {
    const uint32_t value = gTransferCapacity.load();
    return begin("getValueFor2553", value, 0.0, s) ? value : 0;
  }
  uint32_t getValueFor2552(nQVTRAX100::tStatus2& s) override {
    const uint32_t value = gOnboardCapacity.load();
    return begin("getValueFor2552", value, 0.0, s) ? value : 0;
  }
  void setSampleClockRate(double v, nQVTRAX100::tStatus2& s) override { begin("setSampleClockRate", 0, v, s); }
  void setTransferCondition(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setTransferCondition", v, 0.0, s); }
  void setInputParameter(uint32_t v, nQVTRAX100::tStatus2& s) override { begin("setInputParameter", v, 0.0, s); }
  void configure(nQVTRAX100::tStatus2& s) override { begin("configure", 0, 0.0, s); }
  void release(nQVTRAX100::tStatus2& s) override { begin("release", 0, 0.0, s); }
  uint32_t getRuntimePrimitiveID() const noexcept override { return mRuntimeID; }
  nQVQUIB200::iTerminalProviderExpert* getTerminalProvider() noexcept override { return &mTerminals; }
  void addCommitControlOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override {
    addOperation("addCommitControlOperations", 1, a, s);
  }
  void addStartControlOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override {
    addOperation("addStartControlOperations", 2, a, s);
  }
  void addStopControlOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override {
    addOperation("addStopControlOperations", 3, a, s);
  }
  void addUncommitControlOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override {
    addOperation("addUncommitControlOperations", 4, a, s);
  }
  uint32_t busType() const noexcept override { return mBusType; }
  const std::vector<tSubExpertCall>& calls() const noexcept override { return mCalls; }

 private:
  static uint64_t u(int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v)); }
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
  void addOperation(const char* operation, uint32_t code, tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) {
    if (begin(operation, code, 0.0, status)) adder.add(nQVOBLA100::tControlOperation{mRuntimeID, code}, status);
  }

  uint32_t mBusType;
  uint32_t mRuntimeID = 0xFFFFFFFF;
  nQVQUIB200::tStreamTerminalProvider mTerminals;
  std::vector<tSubExpertCall> mCalls;
};

constexpr char kOutputPath[] = "qvkorax\\tOutputDataTransferSubExpert";

nQVBASE000::tOneShotFailures& slotFailures() {
  static auto* f = new nQVBASE000::tOneShotFailures();
  return *f;
}
std::string slotName(uint32_t slot) { return "slot " + std::to_string(slot); }

class tOutputSubExpert final : public iOutputDataTransferSubExpert {
 public:
  explicit tOutputSubExpert(uint32_t busType) : mBusType(busType) { ++gLive; }
  ~tOutputSubExpert() override { --gLive; }

  void addCommitControlOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override {
    addOperation(0, 1, a, s);
  }
  void addStartControlOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override {
    addOperation(1, 2, a, s);
  }
  void addStopControlOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s) override {
    addOperation(2, 3, a, s);
  }
  void addUncommitControlOperations(tControlOperationAdder& a, nQVTRAX100::tStatus2& s,
                                    const void* /*productRecord*/) override {
    addOperation(3, 4, a, s);
  }
  void initialize(nQVQATA200::iTaskFacade* taskFacade, const nQVHUXO100::tGUID& /*device*/, uint32_t simulated,
                  uint32_t reserved, uint32_t timingSettingsID, nQVTRAX100::tStatus2& status) override {
    mValues[1] = simulated;
    mValues[2] = reserved;
    if (!begin(4, timingSettingsID, 0.0, status)) return;
    if (taskFacade == nullptr) {
      nQVTRAX100::recordPlatformStatus(status, -50004, kComponent, kOutputPath, __LINE__);
      return;
    }
    mRuntimeID = taskFacade->reserveRuntimePrimitiveID(status);
    mTerminals.primitiveID = mRuntimeID;
  }
  void configure(nQVTRAX100::tStatus2& s) override { begin(5, 0, 0.0, s); }
  void release(nQVTRAX100::tStatus2& s) override { begin(6, 0, 0.0, s); }
  void setValue(uint32_t slot, uint64_t value, nQVTRAX100::tStatus2& s) override {
    if (!begin(slot, value, 0.0, s)) return;
    for (uint32_t accepted : kSubExpertValueSlots) {
      if (accepted == slot) {
        mValues[slot] = value;
        return;
      }
    }
    nQVTRAX100::recordPlatformStatus(s, kUnknownBusType, kComponent, kOutputPath, __LINE__);
  }
  void setReal(double value, nQVTRAX100::tStatus2& s) override { begin(13, 0, value, s); }
  uint32_t getRuntimePrimitiveID(nQVTRAX100::tStatus2& s) override {
    return begin(21, mRuntimeID, 0.0, s) ? mRuntimeID : 0xFFFFFFFF;
  }
  uint32_t queryCapacity(uint32_t slot, nQVTRAX100::tStatus2& s) override {
    const uint32_t answer = slot == 24 ? gOnboardCapacity.load() : slot == 25 ? gTransferCapacity.load() : 0;
    if (!begin(slot, answer, 0.0, s)) return 0;
    if (slot != 24 && slot != 25)
      nQVTRAX100::recordPlatformStatus(s, kUnknownBusType, kComponent, kOutputPath, __LINE__);
    return answer;
  }
  nQVQUIB200::iTerminalProviderExpert* getTerminalProvider() noexcept override { return &mTerminals; }
  uint32_t busType() const noexcept override { return mBusType; }
  const std::vector<tSubExpertSlotCall>& calls() const noexcept override { return mCalls; }
  uint64_t valueAt(uint32_t slot) const noexcept override { return slot < 40 ? mValues[slot] : 0; }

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
  void addOperation(uint32_t slot, uint32_t code, tControlOperationAdder& adder, nQVTRAX100::tStatus2& status) {
    if (begin(slot, code, 0.0, status)) adder.add(nQVOBLA100::tControlOperation{mRuntimeID, code}, status);
  }

  uint32_t mBusType;
  uint32_t mRuntimeID = 0xFFFFFFFF;
  uint64_t mValues[40] = {};
  nQVQUIB200::tStreamTerminalProvider mTerminals;
  std::vector<tSubExpertSlotCall> mCalls;
};

void destroyMappedIOSettings(nQVHUXO100::tObject* object, int32_t& status) {
  if (status < 0 || object == nullptr) return;
  delete object;
}

}  // namespace

iInputDataTransferSubExpert::~iInputDataTransferSubExpert() = default;
iOutputDataTransferSubExpert::~iOutputDataTransferSubExpert() = default;

iOutputDataTransferSubExpert* tDataTransferSubExpertFactory::createOutputDataTransferSubExpert(
    uint32_t busType, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // As for the input sub-expert: the code of the product's timing-ASIC
  // capabilities, 1 PCI Express or 2 PXI Express.
  if (busType != 1 && busType != 2) {
    nQVTRAX100::recordPlatformStatus(status, kUnknownBusType, kComponent, "qvkorax\\tDataTransferSubExpertFactory",
                                     __LINE__);
    return nullptr;
  }
  int32_t code = 0;
  tOutputSubExpert* subExpert = nQVKEVA100::newObject<tOutputSubExpert>(&code, busType);
  if (subExpert == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, code != 0 ? code : -50352, kComponent,
                                     "qvkorax\\tDataTransferSubExpertFactory", __LINE__);
  }
  return subExpert;
}

void tDataTransferSubExpertCustomDeleter::operator()(iOutputDataTransferSubExpert* subExpert) const noexcept {
  nQVKEVA100::deleteObject(subExpert);
}

void failNextOutputSubExpertSlot(uint32_t slot, int32_t code) { slotFailures().plan(slotName(slot), code); }

iInputDataTransferSubExpert* tDataTransferSubExpertFactory::createInputDataTransferSubExpert(
    uint32_t busType, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The code of the product's timing-ASIC capabilities: 1 PCI Express, 2 PXI
  // Express (USB devices, 0, have no sub-expert).
  if (busType != 1 && busType != 2) {
    nQVTRAX100::recordPlatformStatus(status, kUnknownBusType, kComponent, "qvkorax\\tDataTransferSubExpertFactory",
                                     __LINE__);
    return nullptr;
  }
  int32_t code = 0;
  tInputSubExpert* subExpert = nQVKEVA100::newObject<tInputSubExpert>(&code, busType);
  if (subExpert == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, code != 0 ? code : -50352, kComponent,
                                     "qvkorax\\tDataTransferSubExpertFactory", __LINE__);
  }
  return subExpert;
}

int64_t tDataTransferSubExpertFactory::liveSubExperts() noexcept { return gLive.load(); }

void tDataTransferSubExpertCustomDeleter::operator()(iInputDataTransferSubExpert* subExpert) const noexcept {
  nQVKEVA100::deleteObject(subExpert);
}

void failNextSubExpertOperation(const char* operation, int32_t code) { failures().plan(operation, code); }

void setDataTransferCapacities(uint32_t onboard, uint32_t transfer) {
  gOnboardCapacity = onboard;
  gTransferCapacity = transfer;
}

// ---- tMappedIOSettings ------------------------------------------------------

const void* const tMappedIOSettings::___classID = &tMappedIOSettings::___classID;
nQVHUXO100::tClassImplementation tMappedIOSettings::___myClassImplementation("nQVKORAX100::tMappedIOSettings",
                                                                             &tMappedIOSettings::createInstance,
                                                                             &destroyMappedIOSettings,
                                                                             &tMappedIOSettings::___classID);

nQVHUXO100::tObject* tMappedIOSettings::createInstance(int32_t& status) {
  if (status < 0) return nullptr;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tMappedIOSettings), 0, &status);
  if (p == nullptr) return nullptr;
  return static_cast<nQVHUXO100::tObject*>(::new (p) tMappedIOSettings());
}

void* tMappedIOSettings::___CPPKRLCast(tMappedIOSettings* object, const void* token) {
  if (object == nullptr) return nullptr;
  if (token == &tMappedIOSettings::___classID) return object;
  return nQVOBLA100::tPrimitiveSettings::___CPPKRLCast(object, token);
}

tMappedIOSettings::tMappedIOSettings() = default;
tMappedIOSettings::tMappedIOSettings(const tMappedIOSettings& other)
    : nQVHUXO100::tObject(), tPrimitiveSettings(other), resourceID(other.resourceID), simulated(other.simulated) {}

tMappedIOSettings& tMappedIOSettings::operator=(const tMappedIOSettings& other) {
  if (this == &other) return *this;
  resourceID = other.resourceID;
  simulated = other.simulated;
  tPrimitiveSettings::operator=(other);
  return *this;
}

tMappedIOSettings::~tMappedIOSettings() = default;

const void* tMappedIOSettings::___CPPKRLDynamicCast(const void* token) const {
  return const_cast<tMappedIOSettings*>(this)->___CPPKRLDynamicCast(token);
}

void* tMappedIOSettings::___CPPKRLDynamicCast(const void* token) {
  void* found = ___CPPKRLCast(this, token);
  return found != nullptr ? found : nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
}

nQVHUXO100::tClass tMappedIOSettings::getClass(int32_t& status) {
  nQVHUXO100::tClass& slot = getTObjectClass(status);
  if (slot.record == nullptr && status >= 0) slot.record = &___myClassImplementation;
  return slot;
}

nQVHUXO100::iCloneable* tMappedIOSettings::clone(nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  int32_t code = 0;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tMappedIOSettings), 0, &code);
  if (p == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, code, kComponent, kSettingsPath, __LINE__);
    return nullptr;
  }
  auto* copy = ::new (p) tMappedIOSettings(*this);
  if (copy->resourceID.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kSettingsPath, __LINE__);
  }
  return static_cast<nQVHUXO100::iCloneable*>(copy);
}

void tMappedIOSettings::writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const {
  if (status.isFatal()) return;
  resourceID.writeExternal(writer, status);
  writer.writeU32(simulated, status);
  tPrimitiveSettings::writeExternal(writer, status);
}

void tMappedIOSettings::readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  resourceID.readExternal(reader, status);
  simulated = reader.readU32(status);
  tPrimitiveSettings::readExternal(reader, status);
}

// ---- tMappedIOSettingsManager -------------------------------------------------

tMappedIOSettingsManager::~tMappedIOSettingsManager() {
  if (mFacade != nullptr && mID != 0xFFFFFFFF) {
    nQVTRAX100::tStatus2 scratch;
    mFacade->releaseRuntimePrimitiveID(mID, scratch);
  }
}

void tMappedIOSettingsManager::initialize(nQVQATA200::iTaskFacade* taskFacade,
                                          const nQVOBLA100::tEnvironmentID& environmentA,
                                          const nQVOBLA100::tEnvironmentID& environmentB,
                                          const nQVOBLA100::tGeneralIdentifier& resource, uint32_t simulated,
                                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  if (taskFacade == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, -50004, kComponent, kSettingsPath, __LINE__);
    return;
  }
  mFacade = taskFacade;
  mEnvironment = environmentA;
  mSecondEnvironment = environmentB;
  mSettings.resourceID = resource;
  mSettings.simulated = simulated;
  if (mEnvironment.allocationFailed() || mSecondEnvironment.allocationFailed() ||
      mSettings.resourceID.allocationFailed()) {
    nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kSettingsPath, __LINE__);
    return;
  }
  nQVTRAX100::tStatus2 reservation;
  const uint32_t id = taskFacade->reserveRuntimePrimitiveID(reservation);
  if (reservation.isFatal()) {
    if (mReservationFailureCode != 0) {
      nQVTRAX100::recordPlatformStatus(status, mReservationFailureCode, kComponent, kSettingsPath, __LINE__);
    } else {
      nQVTRAX100::recordPlatformStatus(status, reservation.getCode(), kComponent, kSettingsPath, __LINE__);
    }
    return;
  }
  mID = id;
  mSettings.setRuntimePrimitiveID(id, status);
}

void tMappedIOSettingsManager::initialize(nQVQATA200::iTaskFacade* taskFacade,
                                          const nQVOBLA100::tGeneralIdentifier& resource, uint32_t deviceWord,
                                          nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const nQVOBLA100::tEnvironmentID kernel(nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  initialize(taskFacade, kernel, kernel, resource, deviceWord, status);
}

void tMappedIOSettingsManager::deploy(nQVTRAX100::tStatus2& status, uint32_t changed) {
  if (status.isFatal()) return;
  if (mFacade == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, -50004, kComponent, kSettingsPath, __LINE__);
    return;
  }
  if (!mDeployed) {
    // A supervisor name that could not be copied is reported, never added
    // as an empty name.
    const nQVSTL100::tString supervisor(kMappedIOSupervisor);
    if (supervisor.allocationFailed()) {
      nQVTRAX100::recordPlatformStatus(status, nQVKEVA100::kStatusMemoryFull, kComponent, kSettingsPath, __LINE__);
      return;
    }
    mFacade->addSettings(mSettings, supervisor, mEnvironment, status);
    mDeployed = !status.isFatal();
  } else {
    mFacade->updateSettings(mSettings, mEnvironment, changed, status);
  }
}

void tMappedIOSettingsManager::remove(nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || !mDeployed || mFacade == nullptr) return;
  mFacade->removeSettings(mID, mEnvironment, status);
  mDeployed = false;
}

}  // namespace nQVKORAX100
