// The platform status object: a 32-bit code (0 success, negative error,
// positive warning) and, when a location was recorded, an implementation
// object with the component, source path, line and a copy of a description.
//
// `_allocateImplementationObject` is the raw recording primitive: it records
// unconditionally.  The precedence rules (an error is never replaced, a
// warning gives way to an error) belong to the callers.  In test builds a
// recording over an existing error, without a clear in between, is counted
// so fixtures can catch code that bypasses those rules.
//
// Text rendering (frozen here): "status <code>" and, with a location,
// " at <component>:<file>:<line>".
#pragma once

#include "platform/base/qvbase.h"

namespace nQVTRAX100 {

class tStatus2Description;

class QV_PLATFORM_API tStatus2Implementation {
 public:
  const char* getComponent() const noexcept { return mComponent; }
  const char* getFile() const noexcept { return mFile; }
  uint32_t getLine() const noexcept { return mLine; }
  const tStatus2Description* getDescription() const noexcept { return mDescription; }

  static constexpr size_t kComponentCapacity = 64;
  static constexpr size_t kFileCapacity = 512;

 private:
  friend class tStatus2;
  char mComponent[kComponentCapacity];
  char mFile[kFileCapacity];
  uint32_t mLine;
  tStatus2Description* mDescription;
};

class QV_PLATFORM_API tStatus2 {
 public:
  tStatus2() noexcept = default;
  tStatus2(const tStatus2& other);
  tStatus2& operator=(const tStatus2& other);
  ~tStatus2();

  int32_t getCode() const noexcept { return mCode; }
  bool isFatal() const noexcept { return mCode < 0; }
  bool isNotFatal() const noexcept { return mCode >= 0; }
  bool isWarning() const noexcept { return mCode > 0; }
  bool isNotWarning() const noexcept { return mCode <= 0; }
  bool isSuccess() const noexcept { return mCode == 0; }

  // Records code and location (and a copy of the description, when given).
  // If the implementation object cannot be allocated the code is still set
  // and the location dropped.  Returns non-zero when done.
  int32_t _allocateImplementationObject(int32_t code, const char* component, const char* file, uint32_t line,
                                        const tStatus2Description* description);
  // Records a code with no location ("bare code").
  void _setBareCode(int32_t code);
  // Replaces the description kept with the recorded location.
  void setDescription(const tStatus2Description* description);
  // Copies another status, its location and description included.
  void _assign(const tStatus2& other);
  // Renders as narrow text; returns the length written (truncated to fit).
  int32_t toString(char* buffer, size_t size) const;
  // Releases the implementation object and sets the code to success.
  void clear();

  const tStatus2Implementation* getImplementation() const noexcept { return mImpl; }
  const char* getComponent() const noexcept { return mImpl != nullptr ? mImpl->getComponent() : ""; }
  const char* getFile() const noexcept { return mImpl != nullptr ? mImpl->getFile() : ""; }
  uint32_t getLine() const noexcept { return mImpl != nullptr ? mImpl->getLine() : 0; }
  const tStatus2Description* getDescription() const noexcept {
    return mImpl != nullptr ? mImpl->getDescription() : nullptr;
  }

 private:
  void _releaseImplementation();

  // Layout: implementation pointer, then the code.
  tStatus2Implementation* mImpl = nullptr;
  int32_t mCode = 0;
};

// ---- overwrite detector (tests) -----------------------------------------
QV_PLATFORM_API uint64_t errorOverwriteCount();
QV_PLATFORM_API void resetErrorOverwriteCount();

// The one routine through which the stand-ins record their own errors: the
// same precedence the module follows (an error only over no error, a
// warning only over success, code 0 records nothing).
QV_PLATFORM_API bool recordPlatformStatus(tStatus2& status, int32_t code, const char* component, const char* file,
                                          uint32_t line);
inline bool recordPlatformCode(int32_t& status, int32_t code) {
  if (code == 0) return false;
  if (code < 0 ? status < 0 : status != 0) return false;
  status = code;
  return true;
}

}  // namespace nQVTRAX100
