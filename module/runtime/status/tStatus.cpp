#include "module/runtime/status/tStatus.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "module/runtime/status/setStatus.h"
#include "platform/traxu/tStatus2.h"

namespace nQVBRISK000 {
namespace {

// Copies at most `capacity` bytes up to the terminator, pads with zeros and
// forces the last byte to 0.
void copyField(char* to, size_t capacity, const char* from) {
  size_t n = 0;
  if (from != nullptr) {
    while (n < capacity && from[n] != 0) ++n;
  }
  if (n > 0) std::memcpy(to, from, n);
  std::memset(to + n, 0, capacity - n);
  to[capacity - 1] = 0;
}

bool mayRecord(int32_t current, int32_t code) {
  if (code == 0 || current < 0) return false;
  return !(current > 0 && code >= 0);
}

// ---- tCodeStatusAdapter ----
int32_t codeGetCode(const void* o) { return *static_cast<const int32_t*>(o); }
const char* codeEmpty(const void*) { return ""; }
uint32_t codeGetLine(const void*) { return 0; }
int32_t codeToString(const void*, char*, int32_t) { return 0; }
bool codeSet(void* o, int32_t code, const char*, const char*, uint32_t) {
  return mergePlainCode(*static_cast<int32_t*>(o), code);
}
void codeClear(void* o) { *static_cast<int32_t*>(o) = 0; }

// ---- tStatusAdapter ----
const tStatus& rec(const void* o) { return *static_cast<const tStatus*>(o); }
int32_t recGetCode(const void* o) { return rec(o).code; }
const char* recGetComponent(const void* o) { return getStatusComponent(rec(o)); }
const char* recGetFile(const void* o) { return getStatusFile(rec(o)); }
uint32_t recGetLine(const void* o) { return getStatusLine(rec(o)); }
int32_t recToString(const void* o, char* buffer, int32_t size) {
  return static_cast<int32_t>(formatStatusRecord(rec(o), buffer, size));
}
bool recSet(void* o, int32_t code, const char* component, const char* file, uint32_t line) {
  return setStatusWithLocation(*static_cast<tStatus*>(o), code, component, file, line);
}
void recClear(void* o) { clearStatus(*static_cast<tStatus*>(o)); }

// ---- tStatus2Adapter ----
const nQVTRAX100::tStatus2& st2(const void* o) { return *static_cast<const nQVTRAX100::tStatus2*>(o); }
int32_t st2GetCode(const void* o) { return st2(o).getCode(); }
const char* st2GetComponent(const void* o) { return st2(o).getComponent(); }
const char* st2GetFile(const void* o) { return st2(o).getFile(); }
uint32_t st2GetLine(const void* o) { return st2(o).getLine(); }
int32_t st2ToString(const void* o, char* buffer, int32_t size) {
  if (size > 0) st2(o).toString(buffer, static_cast<size_t>(size));
  return 0;
}
bool st2Set(void* o, int32_t code, const char* component, const char* file, uint32_t line) {
  auto& s = *static_cast<nQVTRAX100::tStatus2*>(o);
  if (!mayRecord(s.getCode(), code)) return false;
  return s._allocateImplementationObject(code, component, file, line, nullptr) != 0;
}
void st2Clear(void* o) { static_cast<nQVTRAX100::tStatus2*>(o)->clear(); }

template <int32_t (*getCode)(const void*)>
bool isFatalOf(const void* o) {
  return getCode(o) < 0;
}
template <int32_t (*getCode)(const void*)>
bool isNotFatalOf(const void* o) {
  return getCode(o) >= 0;
}
template <int32_t (*getCode)(const void*)>
bool isWarningOf(const void* o) {
  return getCode(o) > 0;
}
template <int32_t (*getCode)(const void*)>
bool isNotWarningOf(const void* o) {
  return getCode(o) <= 0;
}
template <int32_t (*getCode)(const void*)>
bool isSuccessOf(const void* o) {
  return getCode(o) == 0;
}

}  // namespace

const tStatusOperations tCodeStatusAdapter::operations = {codeGetCode,
                                                          codeEmpty,
                                                          codeEmpty,
                                                          codeGetLine,
                                                          codeToString,
                                                          isFatalOf<codeGetCode>,
                                                          isNotFatalOf<codeGetCode>,
                                                          isWarningOf<codeGetCode>,
                                                          isNotWarningOf<codeGetCode>,
                                                          isSuccessOf<codeGetCode>,
                                                          codeSet,
                                                          codeClear};

const tStatusOperations tStatusAdapter::operations = {recGetCode,
                                                      recGetComponent,
                                                      recGetFile,
                                                      recGetLine,
                                                      recToString,
                                                      isFatalOf<recGetCode>,
                                                      isNotFatalOf<recGetCode>,
                                                      isWarningOf<recGetCode>,
                                                      isNotWarningOf<recGetCode>,
                                                      isSuccessOf<recGetCode>,
                                                      recSet,
                                                      recClear};

const tStatusOperations tStatus2Adapter::operations = {st2GetCode,
                                                       st2GetComponent,
                                                       st2GetFile,
                                                       st2GetLine,
                                                       st2ToString,
                                                       isFatalOf<st2GetCode>,
                                                       isNotFatalOf<st2GetCode>,
                                                       isWarningOf<st2GetCode>,
                                                       isNotWarningOf<st2GetCode>,
                                                       isSuccessOf<st2GetCode>,
                                                       st2Set,
                                                       st2Clear};

bool setStatusWithLocation(tStatus& record, int32_t code, const char* component, const char* file, uint32_t line) {
  if (!mayRecord(record.code, code)) return false;
  record.code = code;
  if (!isFullRecord(record)) return true;
  copyField(record.component, sizeof record.component, component);
  const size_t length = file != nullptr ? std::strlen(file) : 0;
  if (length > 100) {
    // Keep the head and the tail of an overlong path: 49 + ".." + 49.
    std::memcpy(record.file, file, 49);
    record.file[49] = '.';
    record.file[50] = '.';
    std::memcpy(record.file + 51, file + length - 49, 49);
    record.file[100] = 0;
  } else {
    copyField(record.file, sizeof record.file, file);
  }
  record.line = line;
  record.stack[0] = 0;
  return true;
}

bool assignStatus(tStatus& record, const tStatus& source) {
  const bool done = setStatusWithLocation(record, source.code, getStatusComponent(source), getStatusFile(source),
                                          getStatusLine(source));
  if (done && isFullRecord(record) && isFullRecord(source)) {
    for (size_t i = 0; i < 10; ++i) {
      record.stack[i] = source.stack[i];
      if (source.stack[i] == 0) break;
    }
  }
  return done;
}

void clearStatus(tStatus& record) {
  record.code = 0;
  if (!isFullRecord(record)) return;
  record.component[0] = 0;
  record.file[0] = 0;
  record.line = 0;
  record.stack[0] = 0;
}

uint32_t formatStatusRecord(const tStatus& record, char* buffer, int32_t size) {
  constexpr uint32_t kFailed = 0xFFFFFFFFu;
  if (buffer == nullptr || size <= 0) return kFailed;
  const auto capacity = static_cast<size_t>(size);
  size_t at = 0;
  // Appends at the current end; returns false when the text did not fit.
  auto appended = [&](int n) {
    if (n < 0) return false;
    at += static_cast<size_t>(n);
    return at < capacity;
  };
#define QV_APPEND(...) appended(std::snprintf(buffer + at, capacity - at, __VA_ARGS__))
  if (!QV_APPEND("\ntStatus contents:\n\tcode = %d\n", record.code)) return kFailed;
  if (record.code == 0 || !isFullRecord(record)) return static_cast<uint32_t>(at);
  if (at == 0) return kFailed;
  if (!QV_APPEND("\tcomponent name = %s\n\tfile name: %s\n\tline number = %u\n\tstack trace:\n", record.component,
                 record.file, record.line)) {
    return kFailed;
  }
  for (size_t i = 0; i < 10; ++i) {
    if (at + 1 >= capacity) return kFailed;
    if (!QV_APPEND("\t\t0x%016" PRIx64 "\n", record.stack[i])) return kFailed;
    if (record.stack[i] == 0) break;
  }
#undef QV_APPEND
  return static_cast<uint32_t>(at);
}

void seedStatusRecord(tStatus& record, const nQVTRAX100::tStatus2& status) {
  record = tStatus{};
  setStatusWithLocation(record, status.getCode(), status.getComponent(), status.getFile(), status.getLine());
}

void mergeStatusRecord(nQVTRAX100::tStatus2& status, const tStatus& record) {
  if (record.code == 0) return;
  nQVTARNR100::nQVKOALA_1_0::setStatusWithComponent(status, record.code, getStatusComponent(record),
                                                    getStatusFile(record), getStatusLine(record), nullptr);
}

}  // namespace nQVBRISK000
