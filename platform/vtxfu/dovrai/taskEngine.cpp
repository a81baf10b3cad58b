#include "platform/vtxfu/dovrai/taskEngine.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace nQVPLOV100 {

void tInterleavedInputScalingStrategy::scale(uint32_t channel, uint64_t firstSample, const int32_t* codes,
                                             uint64_t count) const noexcept {
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t at = (firstSample + i) * mChannelCount + channel;
    if (mFormat == kFormat16) {
      static_cast<int16_t*>(mBuffer)[at] = static_cast<int16_t>(codes[i]);
    } else {
      static_cast<int32_t*>(mBuffer)[at] = codes[i];
    }
  }
}

}  // namespace nQVPLOV100

namespace nQVDOVRAI100 {
namespace {

constexpr char kComponent[] = "qvvtxfu";
constexpr char kTaskPath[] = "qvdovrai\\tTask";
constexpr int32_t kNoSuchPhysicalChannel = -200220;
constexpr int32_t kNoChannels = -200478;

std::u16string lower(std::u16string s) {
  for (char16_t& c : s) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return s;
}

std::string narrow(const std::u16string& s) {
  std::string r;
  for (char16_t c : s) r.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return r;
}

std::u16string toStd(const nQVSTL100::tWString& s) { return std::u16string(s.data(), s.size()); }

struct tEngine {
  std::mutex mutex;
  std::map<std::u16string, iAnalogSignalSource*> sources;
  std::vector<std::string> log;
  int64_t live = 0;
  uint32_t unnamed = 0;
  bool readScripted = false;
  uint64_t readLimit = 0;
  int32_t readCode = 0;
  std::map<std::string, int32_t> failures;
  bool noReader = false;
  std::vector<const tTask*> readerless;
};

tEngine& engine() {
  static tEngine* e = new tEngine;  // alive until the process ends
  return *e;
}

void logLine(std::string line) {
  std::lock_guard<std::mutex> g(engine().mutex);
  engine().log.push_back(std::move(line));
}

// A scripted failure of the step, consumed.
int32_t takeFailure(const std::string& step) {
  std::lock_guard<std::mutex> g(engine().mutex);
  auto it = engine().failures.find(step);
  if (it == engine().failures.end()) return 0;
  const int32_t code = it->second;
  engine().failures.erase(it);
  return code;
}

iAnalogSignalSource* sourceOf(const std::u16string& device) {
  std::lock_guard<std::mutex> g(engine().mutex);
  auto it = engine().sources.find(lower(device));
  return it == engine().sources.end() ? nullptr : it->second;
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

}  // namespace

void registerAnalogSource(const std::u16string& deviceName, iAnalogSignalSource* source) {
  std::lock_guard<std::mutex> g(engine().mutex);
  if (source == nullptr) {
    engine().sources.erase(lower(deviceName));
  } else {
    engine().sources[lower(deviceName)] = source;
  }
}

const nQVSTL100::tWString tConstCache::emptyStrW;

tTask::~tTask() = default;

bool tTask::step(const char* name, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  logLine(name);
  const int32_t code = takeFailure(name);
  if (code != 0) {
    nQVTRAX100::recordPlatformStatus(status, code, kComponent, kTaskPath, __LINE__);
    return false;
  }
  return true;
}

void tTask::verify(nQVTRAX100::tStatus2& status) { step("verify", status); }
void tTask::commit(nQVTRAX100::tStatus2& status) { step("commit", status); }
void tTask::start(nQVTRAX100::tStatus2& status) { step("start", status); }
void tTask::stop(nQVTRAX100::tStatus2& status) { step("stop", status); }
void tTask::uncommit(nQVTRAX100::tStatus2& status) { step("uncommit", status); }

tReader* tTask::reader() noexcept {
  std::lock_guard<std::mutex> g(engine().mutex);
  const auto& none = engine().readerless;
  return std::find(none.begin(), none.end(), this) != none.end() ? nullptr : &mReader;
}

namespace {

template <class F>
bool setOnChannels(tTask& task, std::vector<tTask::tChannel>& channels, const std::string& line, F&& apply,
                   nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  logLine(line);
  if (channels.empty()) {
    nQVTRAX100::recordPlatformStatus(status, kNoChannels, kComponent, kTaskPath, __LINE__);
    return false;
  }
  bool changed = false;
  for (tTask::tChannel& c : channels) changed = apply(c) || changed;
  if (changed) task.setAttributeStateNotVerified();
  return changed;
}

}  // namespace

bool tTask::setChannelAttributeF64(uint32_t id, double value, nQVTRAX100::tStatus2& status) {
  return setOnChannels(
      *this, mChannels, "channel " + std::to_string(id) + " f64 " + number(value),
      [&](tChannel& c) {
        double* field = id == 6165 || id == 6190 ? &c.high : id == 6166 || id == 6189 ? &c.low : nullptr;
        if (field == nullptr || *field == value) return false;
        *field = value;
        return true;
      },
      status);
}

bool tTask::setChannelAttributeI32(uint32_t id, int32_t value, nQVTRAX100::tStatus2& status) {
  return setOnChannels(
      *this, mChannels, "channel " + std::to_string(id) + " i32 " + std::to_string(value),
      [](tChannel&) { return true; }, status);
}

bool tTask::setChannelAttributeWString(uint32_t id, const nQVSTL100::tWString& value, nQVTRAX100::tStatus2& status) {
  const std::u16string text = toStd(value);
  return setOnChannels(
      *this, mChannels, "channel " + std::to_string(id) + " wstr " + narrow(text),
      [&](tChannel& c) {
        if (id != 8600 || c.internalChannel == text) return false;
        c.internalChannel = text;
        return true;
      },
      status);
}

namespace {
bool setTiming(const std::string& line, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return false;
  logLine(line);
  return true;
}
}  // namespace

bool tTask::setTimingAttributeI32(uint32_t id, int32_t value, nQVTRAX100::tStatus2& status) {
  return setTiming("timing " + std::to_string(id) + " i32 " + std::to_string(value), status);
}
bool tTask::setTimingAttributeF64(uint32_t id, double value, nQVTRAX100::tStatus2& status) {
  return setTiming("timing " + std::to_string(id) + " f64 " + number(value), status);
}
bool tTask::setTimingAttributeU32(uint32_t id, uint32_t value, nQVTRAX100::tStatus2& status) {
  return setTiming("timing " + std::to_string(id) + " u32 " + std::to_string(value), status);
}
bool tTask::setTimingAttributeU64(uint32_t id, uint64_t value, nQVTRAX100::tStatus2& status) {
  return setTiming("timing " + std::to_string(id) + " u64 " + std::to_string(value), status);
}

void tTask::setAttributeStateNotVerified() { logLine("notVerified"); }

tWriter* tTask::writer() noexcept {
  for (const tChannel& c : mChannels) {
    if (c.output) return &mWriter;
  }
  return nullptr;
}

double* tWriter::findAttributeF64(uint32_t id) noexcept { return id == 5217 ? &mAttribute5217 : nullptr; }

void tWriter::write(uint32_t samples, const uint16_t* codes, uint32_t& written, nQVTRAX100::tStatus2& status) {
  written = 0;
  if (status.isFatal()) return;
  logLine("write " + std::to_string(samples) + " " + std::to_string(samples > 0 ? static_cast<int16_t>(codes[0]) : 0));
  const int32_t failure = takeFailure("write");
  if (failure != 0) {
    nQVTRAX100::recordPlatformStatus(status, failure, kComponent, kTaskPath, __LINE__);
    return;
  }
  for (uint32_t i = 0; i < samples; ++i) {
    for (const tTask::tChannel& c : mTask.mChannels) {
      iAnalogSignalSource* source = sourceOf(c.device);
      int32_t code = 0;
      if (source != nullptr) source->writeCode(c.channel, static_cast<int16_t>(codes[i]), code);
      if (source == nullptr || code < 0) {
        nQVTRAX100::recordPlatformStatus(status, source == nullptr ? kNoSuchPhysicalChannel : code, kComponent,
                                         kTaskPath, __LINE__);
        return;
      }
    }
    ++written;
  }
}

double* tReader::findAttributeF64(uint32_t id) noexcept { return id == 4644 ? &mAttribute4644 : nullptr; }

void tReader::read(uint32_t, uint64_t count, const nQVPLOV100::tInterleavedInputScalingStrategy& strategy,
                   uint64_t& read, uint32_t, nQVTRAX100::tStatus2& status) {
  logLine("read " + std::to_string(count));
  read = 0;
  if (status.isFatal()) return;
  const int32_t failure = takeFailure("read");
  if (failure != 0) {
    nQVTRAX100::recordPlatformStatus(status, failure, kComponent, kTaskPath, __LINE__);
    return;
  }
  uint64_t deliver = count;
  int32_t scriptedCode = 0;
  {
    std::lock_guard<std::mutex> g(engine().mutex);
    if (engine().readScripted) {
      deliver = std::min(count, engine().readLimit);
      scriptedCode = engine().readCode;
      engine().readScripted = false;
    }
  }
  std::vector<int32_t> codes(deliver);
  for (uint32_t k = 0; k < mTask.mChannels.size() && k < strategy.channelCount(); ++k) {
    const tTask::tChannel& c = mTask.mChannels[k];
    iAnalogSignalSource* source = sourceOf(c.device);
    const std::u16string& signal = c.internalChannel.empty() ? c.channel : c.internalChannel;
    int32_t code = 0;
    for (uint64_t i = 0; i < deliver && source != nullptr; ++i) {
      codes[i] = source->readCode(signal, c.low, c.high, static_cast<uint32_t>(i), code);
    }
    if (source == nullptr) code = kNoSuchPhysicalChannel;
    if (code < 0) {
      nQVTRAX100::recordPlatformStatus(status, code, kComponent, kTaskPath, __LINE__);
      return;
    }
    strategy.scale(k, 0, codes.data(), deliver);
  }
  read = deliver;
  if (scriptedCode != 0) nQVTRAX100::recordPlatformStatus(status, scriptedCode, kComponent, kTaskPath, __LINE__);
}

void ZEPTCreateTask(tTask*& task, nQVSTL100::tWString& name, const nQVSTL100::tWString&, const nQVSTL100::tWString&,
                    void*, const nQVSTL100::tWString& host, nQVTRAX100::tStatus2& status) {
  task = nullptr;
  logLine("createTask " + narrow(toStd(host)));
  if (status.isFatal()) return;
  const int32_t failure = takeFailure("createTask");
  if (failure != 0) {
    nQVTRAX100::recordPlatformStatus(status, failure, kComponent, kTaskPath, __LINE__);
    return;
  }
  if (name.size() == 0) {
    uint32_t n = 0;
    {
      std::lock_guard<std::mutex> g(engine().mutex);
      n = engine().unnamed++;
    }
    const std::string text = "_unnamedTask<" + std::to_string(n) + ">";
    for (char c : text) name.push_back(static_cast<char16_t>(c));
  }
  task = new tTask(toStd(host));
  std::lock_guard<std::mutex> g(engine().mutex);
  ++engine().live;
  if (engine().noReader) {
    engine().readerless.push_back(task);
    engine().noReader = false;
  }
}

void ZEPTCreateChannel(tTask* task, const nQVSTL100::tWString&, const nQVSTL100::tWString& physicalName, int32_t,
                       int32_t channelType, int32_t, const nQVSTL100::tWString&,
                       const nQVSTL100::tVector<nQVSTL100::tWString>&, nQVTRAX100::tStatus2& status) {
  const std::u16string name = toStd(physicalName);
  logLine("createChannel " + narrow(name));
  if (status.isFatal() || task == nullptr) return;
  const int32_t failure = takeFailure("createChannel");
  if (failure != 0) {
    nQVTRAX100::recordPlatformStatus(status, failure, kComponent, kTaskPath, __LINE__);
    return;
  }
  const size_t slash = name.find(u'/', name.size() > 0 && name[0] == u'/' ? 1 : 0);
  const size_t start = name.size() > 0 && name[0] == u'/' ? 1 : 0;
  if (slash == std::u16string::npos || sourceOf(name.substr(start, slash - start)) == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, kNoSuchPhysicalChannel, kComponent, kTaskPath, __LINE__);
    return;
  }
  tTask::tChannel channel;
  channel.physicalName = name;
  channel.device = name.substr(start, slash - start);
  channel.channel = name.substr(slash + 1);
  channel.output = channelType == 10102;
  task->addChannel(std::move(channel));
}

void ZEPTDestroyTask(tTask* task, void*, nQVTRAX100::tStatus2&) {
  if (task == nullptr) return;
  logLine("destroyTask");
  {
    std::lock_guard<std::mutex> g(engine().mutex);
    --engine().live;
    auto& none = engine().readerless;
    none.erase(std::remove(none.begin(), none.end(), task), none.end());
  }
  delete task;
}

void parseColonSyntaxStringToVectorW(const nQVSTL100::tWString& names,
                                     nQVSTL100::tVector<nQVVTXS100::tCaseInsensitiveBasicString>& out,
                                     nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  const std::u16string text = toStd(names);
  const size_t colon = text.rfind(u':');
  size_t digits = colon;
  while (colon != std::u16string::npos && digits > 0 && text[digits - 1] >= u'0' && text[digits - 1] <= u'9') {
    --digits;
  }
  bool expanded = false;
  if (colon != std::u16string::npos && digits < colon && colon + 1 < text.size()) {
    const std::u16string prefix = text.substr(0, digits);
    uint32_t first = 0;
    uint32_t last = 0;
    for (size_t i = digits; i < colon; ++i) first = first * 10 + static_cast<uint32_t>(text[i] - u'0');
    bool numeric = true;
    for (size_t i = colon + 1; i < text.size(); ++i) {
      if (text[i] < u'0' || text[i] > u'9') numeric = false;
      last = last * 10 + static_cast<uint32_t>(text[i] - u'0');
    }
    if (numeric && last - first < 1024 && first <= last) {
      for (uint32_t n = first; n <= last; ++n) {
        std::u16string one = prefix;
        for (char c : std::to_string(n)) one.push_back(static_cast<char16_t>(c));
        nQVVTXS100::tCaseInsensitiveBasicString entry(one.data(), one.size());
        if (entry.allocationFailed() || !out.push_back(std::move(entry))) {
          nQVTRAX100::recordPlatformStatus(status, -50352, kComponent, "qvdovrai\\nameParsing", __LINE__);
          return;
        }
      }
      expanded = true;
    }
  }
  if (!expanded) {
    nQVVTXS100::tCaseInsensitiveBasicString entry(text.data(), text.size());
    if (entry.allocationFailed() || !out.push_back(std::move(entry))) {
      nQVTRAX100::recordPlatformStatus(status, -50352, kComponent, "qvdovrai\\nameParsing", __LINE__);
    }
  }
}

void get223B(const nQVSTL100::tWString& deviceName, double& value, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  iAnalogSignalSource* source = sourceOf(toStd(deviceName));
  if (source == nullptr) {
    nQVTRAX100::recordPlatformStatus(status, kNoSuchPhysicalChannel, kComponent, kTaskPath, __LINE__);
    return;
  }
  value = source->deviceTemperature();
}

std::vector<std::string> taskEngineLog() {
  std::lock_guard<std::mutex> g(engine().mutex);
  return engine().log;
}

void clearTaskEngineLog() {
  std::lock_guard<std::mutex> g(engine().mutex);
  engine().log.clear();
}

int64_t liveTasks() {
  std::lock_guard<std::mutex> g(engine().mutex);
  return engine().live;
}

void scriptNextRead(uint64_t count, int32_t code) {
  std::lock_guard<std::mutex> g(engine().mutex);
  engine().readScripted = true;
  engine().readLimit = count;
  engine().readCode = code;
}

void failNextTaskStep(const std::string& step, int32_t code) {
  std::lock_guard<std::mutex> g(engine().mutex);
  engine().failures[step] = code;
}

void removeReaderOfNextTask() {
  std::lock_guard<std::mutex> g(engine().mutex);
  engine().noReader = true;
}

void resetTaskEngine() {
  std::lock_guard<std::mutex> g(engine().mutex);
  engine().log.clear();
  engine().readScripted = false;
  engine().failures.clear();
  engine().noReader = false;
}

}  // namespace nQVDOVRAI100
