// The two forms of class handle a device expert is asked for an interface
// by: a class record of the interface's name (the registered one when the
// interface has one, else one of the fixture's own) and the interface's
// identity token alone.
#pragma once

#include <optional>

#include "platform/huxou/tObject.h"

namespace nQVTEST000 {

class tInterfaceHandles {
 public:
  tInterfaceHandles(const char* name, const void* token) : mToken(token) {
    int32_t code = 0;
    mRegistered = nQVHUXO100::tClass::forName(name, code);
    if (code < 0) {
      mOwn.emplace(
          name, [](int32_t&) -> nQVHUXO100::tObject* { return nullptr; }, [](nQVHUXO100::tObject*, int32_t&) {}, token,
          nQVHUXO100::tClassKind::abstractClass);
      mRegistered = nQVHUXO100::tClass{&*mOwn, 0};
    }
  }
  tInterfaceHandles(const tInterfaceHandles&) = delete;
  tInterfaceHandles& operator=(const tInterfaceHandles&) = delete;

  nQVHUXO100::tClass byRecord() const noexcept { return mRegistered; }
  nQVHUXO100::tClass byToken() const noexcept { return nQVHUXO100::tClass::forInterface(mToken); }

 private:
  const void* mToken;
  nQVHUXO100::tClass mRegistered;
  std::optional<nQVHUXO100::tClassImplementation> mOwn;
};

}  // namespace nQVTEST000
