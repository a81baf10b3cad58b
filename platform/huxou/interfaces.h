// The broker's own interfaces: cloning and serialization.
#pragma once

#include "platform/huxou/tObject.h"

namespace nQVTRAX100 {
class tStatus2;
}

namespace nQVHUXO100 {

class iObjectWriter;
class iObjectReader;

class QV_PLATFORM_API iCloneable : public virtual tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iCloneable* object, const void* token);
  // A new object of the same class with the same contents, or null.
  virtual iCloneable* clone(nQVTRAX100::tStatus2& status) const = 0;
};

class QV_PLATFORM_API iExternalizable : public virtual tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iExternalizable* object, const void* token);
  virtual void writeExternal(iObjectWriter& writer, nQVTRAX100::tStatus2& status) const = 0;
  virtual void readExternal(iObjectReader& reader, nQVTRAX100::tStatus2& status) = 0;
};

class QV_PLATFORM_API iCloneableExternalizable : public virtual iCloneable, public virtual iExternalizable {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iCloneableExternalizable* object, const void* token);
};

}  // namespace nQVHUXO100
