#include "platform/traxu/tStatus2.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2Description.h"

namespace nQVTRAX100 {
namespace {

std::atomic<uint64_t> gOverwrites{0};

void copyBounded(char* to, size_t capacity, const char* from) {
  size_t n = from != nullptr ? std::strlen(from) : 0;
  if (n >= capacity) n = capacity - 1;
  if (n > 0) std::memcpy(to, from, n);
  to[n] = 0;
}

}  // namespace

uint64_t errorOverwriteCount() { return gOverwrites.load(); }
void resetErrorOverwriteCount() { gOverwrites.store(0); }

tStatus2::tStatus2(const tStatus2& other) { _assign(other); }

tStatus2& tStatus2::operator=(const tStatus2& other) {
  if (this != &other) _assign(other);
  return *this;
}

tStatus2::~tStatus2() { _releaseImplementation(); }

void tStatus2::_releaseImplementation() {
  if (mImpl == nullptr) return;
  if (mImpl->mDescription != nullptr) {
    nQVHUXO100::tObject* d = mImpl->mDescription;
    delete d;
  }
  nQVKEVA100::_memDelete(mImpl);
  mImpl = nullptr;
}

int32_t tStatus2::_allocateImplementationObject(int32_t code, const char* component, const char* file, uint32_t line,
                                                const tStatus2Description* description) {
  if (mCode < 0) gOverwrites.fetch_add(1);
  _releaseImplementation();
  mCode = code;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tStatus2Implementation), 0, nullptr);
  if (p == nullptr) return 0;  // the code stays, the location is dropped
  mImpl = static_cast<tStatus2Implementation*>(p);
  copyBounded(mImpl->mComponent, sizeof mImpl->mComponent, component);
  copyBounded(mImpl->mFile, sizeof mImpl->mFile, file);
  mImpl->mLine = line;
  mImpl->mDescription = nullptr;
  if (description != nullptr) setDescription(description);
  return 1;
}

void tStatus2::_setBareCode(int32_t code) {
  if (mCode < 0) gOverwrites.fetch_add(1);
  _releaseImplementation();
  mCode = code;
}

void tStatus2::setDescription(const tStatus2Description* description) {
  if (mImpl == nullptr) return;
  if (mImpl->mDescription != nullptr) {
    nQVHUXO100::tObject* old = mImpl->mDescription;
    delete old;
    mImpl->mDescription = nullptr;
  }
  if (description == nullptr) return;
  // The copy's own failures stay in a scratch status: the recorded code
  // must not change because its description could not be copied.
  tStatus2 scratch;
  mImpl->mDescription = description->cloneDescription(scratch);
}

void tStatus2::_assign(const tStatus2& other) {
  if (this == &other) return;
  _releaseImplementation();
  mCode = other.mCode;
  if (other.mImpl == nullptr) return;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tStatus2Implementation), 0, nullptr);
  if (p == nullptr) return;
  mImpl = static_cast<tStatus2Implementation*>(p);
  std::memcpy(mImpl->mComponent, other.mImpl->mComponent, sizeof mImpl->mComponent);
  std::memcpy(mImpl->mFile, other.mImpl->mFile, sizeof mImpl->mFile);
  mImpl->mLine = other.mImpl->mLine;
  mImpl->mDescription = nullptr;
  if (other.mImpl->mDescription != nullptr) setDescription(other.mImpl->mDescription);
}

int32_t tStatus2::toString(char* buffer, size_t size) const {
  if (buffer == nullptr || size == 0) return 0;
  int n;
  if (mImpl != nullptr) {
    n = std::snprintf(buffer, size, "status %d at %s:%s:%u", mCode, mImpl->mComponent, mImpl->mFile, mImpl->mLine);
  } else {
    n = std::snprintf(buffer, size, "status %d", mCode);
  }
  if (n < 0) {
    buffer[0] = 0;
    return 0;
  }
  return static_cast<size_t>(n) < size ? n : static_cast<int32_t>(size - 1);
}

void tStatus2::clear() {
  _releaseImplementation();
  mCode = 0;
}

bool recordPlatformStatus(tStatus2& status, int32_t code, const char* component, const char* file, uint32_t line) {
  if (code == 0) return false;
  if (code < 0 ? status.isFatal() : !status.isSuccess()) return false;
  return status._allocateImplementationObject(code, component, file, line, nullptr) != 0;
}

}  // namespace nQVTRAX100
