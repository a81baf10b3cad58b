// The outside supervisors of the simulated devices' analog outputs.  A code
// written into a proxy's stream travels proxy -> dispatcher (found by the
// name both were given) -> the primitive the dispatcher feeds (the
// immediate-transfer primitive) -> its DAC primitive, which puts it on the
// device's analog model while it is enabled.  A task's software-timed
// write goes into the immediate-transfer primitive's own stream (its
// framework object): one code per channel of its DAC primitive, in the
// order of the DAC settings' entries.  Each primitive reads what it needs
// from its settings' wire form, so the sim needs no settings class of the
// module.
#include "sim/runtimes/calibration/simAOSupervisors.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/huxou/tGUID.h"
#include "platform/joltu/driverProxy.h"
#include "platform/joltu/runtimes.h"
#include "platform/joltu/streams.h"
#include "platform/traxu/objectStreams.h"
#include "sim/devices/simHostileFaults.h"
#include "sim/devices/tSimAnalogModel.h"
#include "sim/driver/simDriverDevice.h"

namespace nQVSIM000 {
namespace {

constexpr char kComponent[] = "qvsim";
constexpr char kPath[] = "tSimAOSupervisors";
// What an update the DAC never acknowledges and the late and missed bits
// of its status report, as the device's output supervisors report them.
constexpr int32_t kStatusUpdateTimedOut = -200474;
constexpr int32_t kStatusOutputLateOrMissed = -200748;

void fail(nQVTRAX100::tStatus2& status, int32_t code, uint32_t line) {
  nQVTRAX100::recordPlatformStatus(status, code, kComponent, kPath, line);
}

class tSampleSink;

struct tState {
  std::mutex mutex;
  std::map<std::pair<const void*, uint32_t>, tSampleSink*> primitives;  // (runtime, id)
  std::map<std::string, tSampleSink*> dispatchers;                      // by shared name
  std::vector<uint32_t> copyModes;
  std::vector<std::string> proxyNames;
  std::vector<tSimDACWrite> writes;
  int64_t alive = 0;
};
tState& state() {
  static auto* s = new tState();  // process lifetime, as the supervisor registry
  return *s;
}

// Counts the supervisors alive.
class tCounted : public nQVOBLA110::iOutsideSupervisor {
 public:
  tCounted() {
    std::lock_guard<std::mutex> g(state().mutex);
    ++state().alive;
  }
  ~tCounted() override {
    std::lock_guard<std::mutex> g(state().mutex);
    --state().alive;
  }
};

// A primitive that takes one code at a time, or one per channel.
class tSampleSink : public tCounted {
 public:
  ~tSampleSink() override {
    std::lock_guard<std::mutex> g(state().mutex);
    auto& p = state().primitives;
    if (const auto it = p.find(mKey); it != p.end() && it->second == this) p.erase(it);
    auto& d = state().dispatchers;
    if (const auto it = d.find(mName); it != d.end() && it->second == this) d.erase(it);
  }
  virtual void take(uint16_t code, nQVTRAX100::tStatus2& status) = 0;
  // One code per channel; the default takes them one by one.
  virtual void takeSample(const uint16_t* codes, uint32_t count, nQVTRAX100::tStatus2& status) {
    for (uint32_t i = 0; i < count && status.isNotFatal(); ++i) take(codes[i], status);
  }
  void control(uint32_t, const uint8_t*, size_t, uint8_t*, size_t, nQVTRAX100::tStatus2& status) override {
    fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
  }

 protected:
  // Known to the other primitives of its runtime by its id.
  void enlist(const nQVOBLA110::tDeployment& where) {
    std::lock_guard<std::mutex> g(state().mutex);
    mKey = {where.runtime, where.runtimePrimitiveID};
    state().primitives[mKey] = this;
  }
  // Known to the proxies by a name.
  void enlistByName(std::string name) {
    std::lock_guard<std::mutex> g(state().mutex);
    mName = std::move(name);
    state().dispatchers[mName] = this;
  }
  static void forward(const void* runtime, uint32_t id, uint16_t code, nQVTRAX100::tStatus2& status) {
    tSampleSink* next = nullptr;
    {
      std::lock_guard<std::mutex> g(state().mutex);
      const auto it = state().primitives.find({runtime, id});
      if (it != state().primitives.end()) next = it->second;
    }
    if (next == nullptr) return fail(status, nQVOBLA110::kStatusUnknownPrimitive, __LINE__);
    next->take(code, status);
  }
  static void forwardSample(const void* runtime, uint32_t id, const uint16_t* codes, uint32_t count,
                            nQVTRAX100::tStatus2& status) {
    tSampleSink* next = nullptr;
    {
      std::lock_guard<std::mutex> g(state().mutex);
      const auto it = state().primitives.find({runtime, id});
      if (it != state().primitives.end()) next = it->second;
    }
    if (next == nullptr) return fail(status, nQVOBLA110::kStatusUnknownPrimitive, __LINE__);
    next->takeSample(codes, count, status);
  }

 private:
  std::pair<const void*, uint32_t> mKey{nullptr, 0xFFFFFFFF};
  std::string mName;
};

// Serves the AO channels of its settings' entries (count, then per entry
// the channel, five words and the identifier {GUID, name, number}); all
// entries are on the device of the first.  A single code goes to the first
// entry's channel.
class tDACSupervisor final : public tSampleSink {
 public:
  static constexpr uint32_t kMaxChannels = 64;

  void deploy(nQVOBLA100::iPrimitiveSettings&, const std::vector<uint8_t>& wire, const nQVOBLA110::tDeployment& where,
              nQVTRAX100::tStatus2& status) override {
    nQVHUXO100::tBinaryObjectReader reader(wire.data(), wire.size());
    const uint32_t count = reader.readU32(status);
    if (status.isNotFatal() && (count == 0 || count > kMaxChannels)) {
      return fail(status, nQVOBLA110::kStatusSettingsNotRecreated, __LINE__);
    }
    tSimDriverDevice* device = nullptr;
    for (uint32_t i = 0; i < count && status.isNotFatal(); ++i) {
      const uint32_t channel = reader.readU32(status);
      int32_t words[5] = {};
      for (int32_t& word : words) word = reader.readI32(status);
      nQVHUXO100::tGUID guid;
      guid.readExternal(reader, status);
      (void)reader.readString(status);
      (void)reader.readI32(status);
      if (status.isFatal()) return;
      if (i == 0) {
        device = findSimDriverDevice(where.host, guid);
        if (device == nullptr) return fail(status, nQVOBLA120::kStatusUnknownDriverDevice, __LINE__);
      }
      // The fourth caller word is the AO range code: 1 the +/-5 V range.
      mChannels[i] = {channel, words[3] == 1 ? 5.0 : 10.0};
    }
    if (status.isFatal()) return;
    mDevice = device;
    mCount = count;
    enlist(where);
  }
  // 1 enables the channels' DACs, 4 disables them; neither has blocks.
  void control(uint32_t code, const uint8_t*, size_t inSize, uint8_t*, size_t outSize,
               nQVTRAX100::tStatus2& status) override {
    if (hostileFault() == tHostileFault::controlError) return fail(status, kSimHostileControlError, __LINE__);
    if ((code != 1 && code != 4) || inSize != 0 || outSize != 0) {
      return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
    }
    mEnabled = code == 1;
  }
  void take(uint16_t code, nQVTRAX100::tStatus2& status) override { takeSample(&code, 1, status); }
  void takeSample(const uint16_t* codes, uint32_t count, nQVTRAX100::tStatus2& status) override {
    if (!mEnabled) return fail(status, nQVOBLA110::kStatusWrongRuntimeState, __LINE__);
    if (count == 0 || count > mCount) return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
    switch (hostileFault()) {
      case tHostileFault::missedClock:  // the update is never made, so never acknowledged
      case tHostileFault::noAck:
        return fail(status, kStatusUpdateTimedOut, __LINE__);
      case tHostileFault::errorBits:
        return fail(status, kStatusOutputLateOrMissed, __LINE__);
      default:
        break;
    }
    for (uint32_t i = 0; i < count; ++i) {
      {
        std::lock_guard<std::mutex> g(state().mutex);
        state().writes.push_back({mChannels[i].channel, codes[i]});
      }
      if (mDevice->analog != nullptr) {
        mDevice->analog->writeAO(mChannels[i].channel, static_cast<int16_t>(codes[i]), mChannels[i].fullScale);
      }
    }
  }

 private:
  struct tChannel {
    uint32_t channel = 0;
    double fullScale = 10.0;
  };
  tSimDriverDevice* mDevice = nullptr;
  tChannel mChannels[kMaxChannels];
  uint32_t mCount = 0;
  bool mEnabled = false;
};

// The dispatcher of either proxy kind: the fed primitive's id first; the
// network form then has the host and the connection word before the name.
class tDispatcherSupervisor final : public tSampleSink {
 public:
  explicit tDispatcherSupervisor(bool network) : mNetwork(network) {}
  void deploy(nQVOBLA100::iPrimitiveSettings&, const std::vector<uint8_t>& wire, const nQVOBLA110::tDeployment& where,
              nQVTRAX100::tStatus2& status) override {
    nQVHUXO100::tBinaryObjectReader reader(wire.data(), wire.size());
    const uint32_t fed = reader.readU32(status);
    if (mNetwork) {
      (void)reader.readString(status);
      (void)reader.readU32(status);
    }
    const nQVSTL100::tString name = reader.readString(status);
    if (status.isFatal()) return;
    mRuntime = where.runtime;
    mFed = fed;
    enlistByName(std::string(name.data(), name.size()));
  }
  void take(uint16_t code, nQVTRAX100::tStatus2& status) override { forward(mRuntime, mFed, code, status); }

 private:
  bool mNetwork;
  const void* mRuntime = nullptr;
  uint32_t mFed = 0xFFFFFFFF;
};

// The stream a writer gets from a proxy, and the framework object the
// runtime hands out for the proxy.
class tProxyStream final : public nQVPLOV100::iOutputStream, public nQVPLOV100::iCrossEnvCopyBuffer {
 public:
  uint32_t write(uint32_t samples, uint32_t, const void* data, uint32_t, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return 0;
    tSampleSink* dispatcher = nullptr;
    {
      std::lock_guard<std::mutex> g(state().mutex);
      const auto it = state().dispatchers.find(name);
      if (it != state().dispatchers.end()) dispatcher = it->second;
    }
    if (dispatcher == nullptr) {
      fail(status, nQVOBLA110::kStatusUnknownPrimitive, __LINE__);
      return 0;
    }
    const auto* codes = static_cast<const uint16_t*>(data);
    uint32_t written = 0;
    while (written < samples) {
      dispatcher->take(codes[written], status);
      if (status.isFatal()) break;
      ++written;
    }
    return written;
  }
  void unsupportedOperation1(nQVTRAX100::tStatus2& status) override {
    fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
  }
  void setCopyMode(uint32_t mode, nQVTRAX100::tStatus2& status) override {
    if (status.isFatal()) return;
    std::lock_guard<std::mutex> g(state().mutex);
    state().copyModes.push_back(mode);
  }
  const void* ___CPPKRLDynamicCast(const void* token) const override {
    return const_cast<tProxyStream*>(this)->___CPPKRLDynamicCast(token);
  }
  void* ___CPPKRLDynamicCast(const void* token) override {
    if (token == &nQVPLOV100::iOutputStream::___classID) return static_cast<nQVPLOV100::iOutputStream*>(this);
    if (token == &nQVPLOV100::iCrossEnvCopyBuffer::___classID) {
      return static_cast<nQVPLOV100::iCrossEnvCopyBuffer*>(this);
    }
    return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
  }
  std::string name;
};

// The framework object the runtime hands out for a primitive with an output
// stream.
template <class tStreamType>
class tStreamObject final : public nQVPLOV100::iOutputStreamPrimitiveSupervisor {
 public:
  void initialize(nQVOBLA100::iPrimitiveSettings*, nQVOBLA100::iRunContext*, nQVTRAX100::tStatus2&) override {}
  void setSettings(nQVOBLA100::iPrimitiveSettings*, nQVTRAX100::tStatus2&) override {}
  void bindResource(nQVOBLA100::iResourceProvider*, nQVTRAX100::tStatus2&) override {}
  void prepare(nQVTRAX100::tStatus2&) override {}
  void reserve(nQVTRAX100::tStatus2&) override {}
  void unreserve(nQVTRAX100::tStatus2&) override {}
  void unprepare(nQVTRAX100::tStatus2&) override {}
  void unbindResource(nQVTRAX100::tStatus2&) override {}
  void handleEvent(uint32_t, nQVOBLA100::tFixedSizeControlParameterBlock*, nQVOBLA100::tFixedSizeControlParameterBlock*,
                   nQVTRAX100::tStatus2&) override {}
  void abort(nQVTRAX100::tStatus2&) override {}
  void finalize(nQVTRAX100::tStatus2&) override {}
  nQVPLOV100::iOutputStream* getStream(nQVTRAX100::tStatus2& status) override {
    return status.isFatal() ? nullptr : &stream;
  }
  const void* ___CPPKRLDynamicCast(const void* token) const override {
    return const_cast<tStreamObject*>(this)->___CPPKRLDynamicCast(token);
  }
  void* ___CPPKRLDynamicCast(const void* token) override {
    void* found = nQVPLOV100::iOutputStreamPrimitiveSupervisor::___CPPKRLCast(this, token);
    return found != nullptr ? found
                            : nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
  }
  tStreamType stream;
};

// Hands each code to the DAC primitive its reference names (the four
// leading words, then the reference's first word).  Its stream takes a
// task's software-timed writes: the codes of one write are one update, a
// code per channel of the DAC primitive.  Commit (1) and uncommit (4) have
// nothing to do here; after stop (3) writes are refused.
class tImmedTransferSupervisor final : public tSampleSink {
 public:
  tImmedTransferSupervisor() { mObject.stream.owner = this; }
  void deploy(nQVOBLA100::iPrimitiveSettings&, const std::vector<uint8_t>& wire, const nQVOBLA110::tDeployment& where,
              nQVTRAX100::tStatus2& status) override {
    nQVHUXO100::tBinaryObjectReader reader(wire.data(), wire.size());
    for (int i = 0; i < 3; ++i) (void)reader.readU32(status);
    (void)reader.readU16(status);
    const uint32_t dac = reader.readU32(status);
    if (status.isFatal()) return;
    mRuntime = where.runtime;
    mDAC = dac;
    enlist(where);
  }
  void start(nQVTRAX100::tStatus2& status) override {
    if (status.isNotFatal()) mStopped = false;
  }
  void control(uint32_t code, const uint8_t*, size_t inSize, uint8_t*, size_t outSize,
               nQVTRAX100::tStatus2& status) override {
    if ((code != 1 && code != 3 && code != 4) || inSize != 0 || outSize != 0) {
      return fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
    }
    if (code == 3) mStopped = true;
  }
  void take(uint16_t code, nQVTRAX100::tStatus2& status) override { forward(mRuntime, mDAC, code, status); }
  nQVHUXO100::tObject* frameworkObject() override { return static_cast<nQVHUXO100::tObject*>(&mObject); }

  // A write of up to kMaxCodes codes: one update of the channels.
  uint32_t writeUpdate(uint32_t count, const void* data, nQVTRAX100::tStatus2& status) {
    if (status.isFatal()) return 0;
    if (mStopped) {
      fail(status, nQVOBLA110::kStatusWrongRuntimeState, __LINE__);
      return 0;
    }
    if (data == nullptr || count == 0 || count > kMaxCodes) {
      fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
      return 0;
    }
    forwardSample(mRuntime, mDAC, static_cast<const uint16_t*>(data), count, status);
    return status.isFatal() ? 0 : count;
  }

 private:
  static constexpr uint32_t kMaxCodes = 64;
  class tStream final : public nQVPLOV100::iOutputStream {
   public:
    uint32_t write(uint32_t samples, uint32_t, const void* data, uint32_t, nQVTRAX100::tStatus2& status) override {
      return owner->writeUpdate(samples, data, status);
    }
    void unsupportedOperation1(nQVTRAX100::tStatus2& status) override {
      fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
    }
    const void* ___CPPKRLDynamicCast(const void* token) const override {
      return const_cast<tStream*>(this)->___CPPKRLDynamicCast(token);
    }
    void* ___CPPKRLDynamicCast(const void* token) override {
      if (token == &nQVPLOV100::iOutputStream::___classID) return static_cast<nQVPLOV100::iOutputStream*>(this);
      return nQVHUXO100::tObject::___CPPKRLCast(static_cast<nQVHUXO100::tObject*>(this), token);
    }
    tImmedTransferSupervisor* owner = nullptr;
  };
  tStreamObject<tStream> mObject;
  const void* mRuntime = nullptr;
  uint32_t mDAC = 0xFFFFFFFF;
  bool mStopped = false;
};

// The proxy of either kind: only its name matters here (after the fed id,
// and in the network form the host and the connection word).
class tProxySupervisor final : public tCounted {
 public:
  explicit tProxySupervisor(bool network) : mNetwork(network) {}
  void deploy(nQVOBLA100::iPrimitiveSettings&, const std::vector<uint8_t>& wire, const nQVOBLA110::tDeployment&,
              nQVTRAX100::tStatus2& status) override {
    nQVHUXO100::tBinaryObjectReader reader(wire.data(), wire.size());
    (void)reader.readU32(status);
    if (mNetwork) {
      (void)reader.readString(status);
      (void)reader.readU32(status);
    }
    const nQVSTL100::tString name = reader.readString(status);
    if (status.isFatal()) return;
    mObject.stream.name.assign(name.data(), name.size());
    std::lock_guard<std::mutex> g(state().mutex);
    state().proxyNames.push_back(mObject.stream.name);
  }
  void control(uint32_t, const uint8_t*, size_t, uint8_t*, size_t, nQVTRAX100::tStatus2& status) override {
    fail(status, nQVOBLA120::kStatusUnknownDriverControl, __LINE__);
  }
  nQVHUXO100::tObject* frameworkObject() override { return static_cast<nQVHUXO100::tObject*>(&mObject); }

 private:
  bool mNetwork;
  tStreamObject<tProxyStream> mObject;
};

template <class T>
nQVOBLA110::iOutsideSupervisor* make() {
  return new T();
}
template <class T, bool network>
nQVOBLA110::iOutsideSupervisor* makeKind() {
  return new T(network);
}

const bool gRegistered = [] {
  nQVOBLA110::registerOutsideSupervisor("nQVTARNR100::tAO_DACSupervisor", &make<tDACSupervisor>);
  nQVOBLA110::registerOutsideSupervisor("nQVTARNR100::tLumo_AO_DACSupervisor", &make<tDACSupervisor>);
  nQVOBLA110::registerOutsideSupervisor("nQVTARNR100::tAOImmedTransferSupervisor", &make<tImmedTransferSupervisor>);
  nQVOBLA110::registerOutsideSupervisor("nQVFENNRL100::tOutputStreamDispatcherPrimitiveSupervisor",
                                        &makeKind<tDispatcherSupervisor, false>);
  nQVOBLA110::registerOutsideSupervisor("nQVFENNRL100::tOutputStreamProxyPrimitiveSupervisor",
                                        &makeKind<tProxySupervisor, false>);
  nQVOBLA110::registerOutsideSupervisor("nQVPLOV100::tOutputStreamNetworkDispatcherPrimitiveSupervisor",
                                        &makeKind<tDispatcherSupervisor, true>);
  nQVOBLA110::registerOutsideSupervisor("nQVPLOV100::tOutputStreamNetworkProxyPrimitiveSupervisor",
                                        &makeKind<tProxySupervisor, true>);
  return true;
}();

}  // namespace

std::vector<uint32_t> simAOProxyCopyModes() {
  std::lock_guard<std::mutex> g(state().mutex);
  return state().copyModes;
}

std::vector<std::string> simAOProxyNames() {
  std::lock_guard<std::mutex> g(state().mutex);
  return state().proxyNames;
}

std::vector<tSimDACWrite> simDACWrites() {
  std::lock_guard<std::mutex> g(state().mutex);
  return state().writes;
}

int64_t simAOSupervisorsAlive() {
  std::lock_guard<std::mutex> g(state().mutex);
  return state().alive;
}

void resetSimAOSupervisors() {
  std::lock_guard<std::mutex> g(state().mutex);
  state().copyModes.clear();
  state().proxyNames.clear();
  state().writes.clear();
}

}  // namespace nQVSIM000
