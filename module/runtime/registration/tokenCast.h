// The one way module code casts a broker object: by the identity token of
// the class or interface it wants, through the object's own cast.  No other
// module file calls ___CPPKRLDynamicCast with a token.
//
//   tokenCast<T>(object)          T* or null (null object, or not a T)
//   tokenCast<T>(object, code)    as above; nothing once the code is
//                                 negative, and -89000 written into the code
//                                 for a null object or one of another type
//   tokenCast<T>(object, status)  as above over a platform status; -89000 as
//                                 a bare code (the earlier error wins)
//   tokenCast<T>(object, status, path, line)
//                                 as above, -89000 reported at the caller's
//                                 path and line
//
// T is any class with a ___classID token: a module broker class, a platform
// interface or a platform template instance such as tAttribute<double>.
#pragma once

#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {

template <class T, class O>
T* tokenCast(O* object) noexcept {
  if (object == nullptr) return nullptr;
  return static_cast<T*>(object->___CPPKRLDynamicCast(&T::___classID));
}

template <class T, class O>
T* tokenCast(O* object, int32_t& code) noexcept {
  if (code < 0) return nullptr;
  T* cast = tokenCast<T>(object);
  if (cast == nullptr) code = kStatusWrongInterface;
  return cast;
}

template <class T, class O>
T* tokenCast(O* object, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  T* cast = tokenCast<T>(object);
  if (cast == nullptr) nQVKOALA_1_0::setBareCode(status, kStatusWrongInterface);
  return cast;
}

template <class T, class O>
T* tokenCast(O* object, nQVTRAX100::tStatus2& status, const char* path, uint32_t line) {
  if (status.isFatal()) return nullptr;
  T* cast = tokenCast<T>(object);
  if (cast == nullptr) nQVKOALA_1_0::setStatus(status, kStatusWrongInterface, path, line);
  return cast;
}

}  // namespace nQVTARNR100
