// The module's fixed-size local status record and the type-erased status
// adapter through which one piece of code reports into a plain code, a
// record or a platform status.  Nothing here allocates.
#pragma once

#include <cstddef>

#include "platform/base/qvbase.h"

namespace nQVTRAX100 {
class tStatus2;
}

namespace nQVBRISK000 {

struct tStatus {
  uint32_t structSize = 208;  // below 208: a short record of structSize and code only
  int32_t code = 0;
  char component[10] = {};
  char file[101] = {};
  uint32_t line = 0;
  uint64_t stack[10] = {};
};
static_assert(sizeof(tStatus) == 208);
static_assert(offsetof(tStatus, code) == 4);
static_assert(offsetof(tStatus, component) == 8);
static_assert(offsetof(tStatus, file) == 18);
static_assert(offsetof(tStatus, line) == 120);
static_assert(offsetof(tStatus, stack) == 128);

inline constexpr uint32_t kFullRecordSize = 208;
inline bool isFullRecord(const tStatus& r) noexcept { return r.structSize >= kFullRecordSize; }

bool setStatusWithLocation(tStatus& record, int32_t code, const char* component, const char* file, uint32_t line);
bool assignStatus(tStatus& record, const tStatus& source);
void clearStatus(tStatus& record);
// The length written, or 0xFFFFFFFF when the buffer was too small.
uint32_t formatStatusRecord(const tStatus& record, char* buffer, int32_t size);

inline int32_t getStatusCode(const tStatus& r) noexcept { return r.code; }
inline const char* getStatusComponent(const tStatus& r) noexcept { return isFullRecord(r) ? r.component : ""; }
inline const char* getStatusFile(const tStatus& r) noexcept { return isFullRecord(r) ? r.file : ""; }
inline uint32_t getStatusLine(const tStatus& r) noexcept { return isFullRecord(r) ? r.line : 0; }

// The plain-code merge: an error stays; otherwise the new code replaces the
// old one unless the old one is a warning and the new one is not an error.
// Returns whether the code changed.
inline bool mergePlainCode(int32_t& code, int32_t newCode) noexcept {
  if (code < 0) return false;
  if (code > 0 && newCode >= 0) return false;
  if (code == newCode) return false;
  code = newCode;
  return true;
}

// ---- the adapter ----------------------------------------------------------

struct tStatusOperations {
  int32_t (*getCode)(const void* object);
  const char* (*getComponent)(const void* object);
  const char* (*getFile)(const void* object);
  uint32_t (*getLine)(const void* object);
  int32_t (*toString)(const void* object, char* buffer, int32_t size);
  bool (*isFatal)(const void* object);
  bool (*isNotFatal)(const void* object);
  bool (*isWarning)(const void* object);
  bool (*isNotWarning)(const void* object);
  bool (*isSuccess)(const void* object);
  bool (*setCodeWithLocation)(void* object, int32_t code, const char* component, const char* file, uint32_t line);
  void (*clear)(void* object);
};

// The three operation tables.
struct tCodeStatusAdapter {
  static const tStatusOperations operations;
};
struct tStatusAdapter {
  static const tStatusOperations operations;
};
struct tStatus2Adapter {
  static const tStatusOperations operations;
};

class tStatusRef {
 public:
  tStatusRef(const tStatusOperations* operations, void* object) noexcept : mOperations(operations), mObject(object) {}
  static tStatusRef forCode(int32_t& code) noexcept { return {&tCodeStatusAdapter::operations, &code}; }
  static tStatusRef forRecord(tStatus& record) noexcept { return {&tStatusAdapter::operations, &record}; }
  static tStatusRef forStatus2(nQVTRAX100::tStatus2& status) noexcept {
    return {&tStatus2Adapter::operations, &status};
  }

  int32_t getCode() const { return mOperations->getCode(mObject); }
  const char* getComponent() const { return mOperations->getComponent(mObject); }
  const char* getFile() const { return mOperations->getFile(mObject); }
  uint32_t getLine() const { return mOperations->getLine(mObject); }
  int32_t toString(char* buffer, int32_t size) const { return mOperations->toString(mObject, buffer, size); }
  bool isFatal() const { return mOperations->isFatal(mObject); }
  bool isNotFatal() const { return mOperations->isNotFatal(mObject); }
  bool isWarning() const { return mOperations->isWarning(mObject); }
  bool isNotWarning() const { return mOperations->isNotWarning(mObject); }
  bool isSuccess() const { return mOperations->isSuccess(mObject); }
  bool setCodeWithLocation(int32_t code, const char* component, const char* file, uint32_t line) {
    return mOperations->setCodeWithLocation(mObject, code, component, file, line);
  }
  void clear() { mOperations->clear(mObject); }

  const tStatusOperations* operations() const noexcept { return mOperations; }
  void* object() const noexcept { return mObject; }

 private:
  const tStatusOperations* mOperations;
  void* mObject;
};
static_assert(sizeof(tStatusRef) == 16);

// ---- bridges ----------------------------------------------------------------

// A fresh full record set from the platform status (so the callee sees an
// error or warning already present).
void seedStatusRecord(tStatus& record, const nQVTRAX100::tStatus2& status);
// Records the record's code, with its location, into the platform status by
// the module's precedence rules.
void mergeStatusRecord(nQVTRAX100::tStatus2& status, const tStatus& record);
// The line of a code handed on without a location.
inline constexpr uint32_t kLineNoLocation = 0;
// Hands a plain code to the adapter with no location.
inline bool mergeCodeIntoStatusRef(tStatusRef& ref, int32_t code) {
  return ref.setCodeWithLocation(code, "", "", kLineNoLocation);
}

// Runs f(record) between seedStatusRecord and mergeStatusRecord.
template <class tFn>
void runWithStatusRecord(nQVTRAX100::tStatus2& status, tFn&& f) {
  tStatus record;
  seedStatusRecord(record, status);
  f(record);
  mergeStatusRecord(status, record);
}

// Runs f(int32_t& code) on a local code seeded from the adapter, then hands
// the result back to the adapter.
template <class tFn>
void runWithPlainCode(tStatusRef& ref, tFn&& f) {
  int32_t code = 0;
  mergePlainCode(code, ref.getCode());
  f(code);
  mergeCodeIntoStatusRef(ref, code);
}

}  // namespace nQVBRISK000
