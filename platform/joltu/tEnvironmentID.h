// The identity of the environment a runtime lives in: the environment kind
// ({1, 0} user mode, {2, 0} kernel mode), a second word, and the narrow host
// name held as a byte vector (empty for the local host).
#pragma once

#include <string_view>

#include "platform/base/qvbase.h"
#include "platform/stl/tVector.h"

namespace nQVTRAX100 {
class tStatus2;
}

namespace nQVOBLA100 {

class QV_PLATFORM_API tEnvironmentID {
 public:
  static constexpr uint32_t kUserMode = 1;
  static constexpr uint32_t kKernelMode = 2;

  tEnvironmentID() noexcept = default;
  tEnvironmentID(uint32_t kind, uint32_t secondWord) noexcept : mKind(kind), mSecondWord(secondWord) {}
  // With a host name; -50352 when it cannot be stored (the identity then
  // carries the host's allocation failure).
  tEnvironmentID(uint32_t kind, uint32_t secondWord, std::string_view hostName, nQVTRAX100::tStatus2& status);
  // A failed copy of the host name only sets the copy's flag.
  tEnvironmentID(const tEnvironmentID& other);
  tEnvironmentID& operator=(const tEnvironmentID& other);
  // A move takes the host name's storage; it allocates nothing.
  tEnvironmentID(tEnvironmentID&& other) noexcept = default;
  tEnvironmentID& operator=(tEnvironmentID&& other) noexcept = default;
  ~tEnvironmentID();

  uint32_t getKind() const noexcept { return mKind; }
  uint32_t getSecondWord() const noexcept { return mSecondWord; }
  std::string_view getHostName() const noexcept { return {reinterpret_cast<const char*>(mHost.data()), mHost.size()}; }
  bool allocationFailed() const noexcept { return mHost.allocationFailed(); }

  friend bool operator==(const tEnvironmentID& a, const tEnvironmentID& b) noexcept {
    return a.mKind == b.mKind && a.mSecondWord == b.mSecondWord && a.getHostName() == b.getHostName();
  }

 private:
  uint32_t mKind = 0;
  uint32_t mSecondWord = 0;
  nQVSTL100::tVector<uint8_t> mHost;
};

}  // namespace nQVOBLA100
