#include "module/runtime/registration/brokerClass.h"

#include <cstring>

#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/tStatus.h"

namespace nQVTARNR100 {

void destroyBrokerObject(nQVHUXO100::tObject* object, int32_t& status) {
  if (status < 0 || object == nullptr) return;
  delete object;  // the deleting destructor frees through the platform allocator
}

nQVHUXO100::tObject* abstractClassFactory(int32_t& status) {
  if (status >= 0) status = kStatusAbstractClass;
  return nullptr;
}

void abstractClassDestroy(nQVHUXO100::tObject* /*object*/, int32_t& status) {
  if (status >= 0) status = kStatusAbstractClass;
}

void destroyThroughClass(nQVHUXO100::tObject* object, int32_t& status) {
  if (object == nullptr) return;
  int32_t fresh = 0;
  const nQVHUXO100::tClass cls = object->getClass(fresh);
  cls.deleteInstance(object, fresh);
  nQVBRISK000::mergePlainCode(status, fresh);
}

void destroyThroughClass(nQVHUXO100::tObject* object, nQVTRAX100::tStatus2& status) {
  int32_t code = 0;
  destroyThroughClass(object, code);
  nQVKOALA_1_0::setBareCode(status, code);
}

tRegistrationName::tRegistrationName(const char* name) noexcept {
  if (name == nullptr) return;
  const size_t n = std::strlen(name);
  mText = static_cast<char*>(nQVKEVA100::_memNewUsingCRT(n + 1, 0, nullptr));
  if (mText != nullptr) std::memcpy(mText, name, n + 1);
}

tRegistrationName::~tRegistrationName() { nQVKEVA100::_memDelete(mText); }

}  // namespace nQVTARNR100
