// Resource identifiers of runtime primitives: a GUID, a narrow name, a
// number, and the general identifier that holds all three.
//
// Serialized forms (frozen here): a GUID identifier is its GUID's own
// writeExternal; a string identifier one writeString; a number identifier
// one writeI32; a general identifier the three in that order (GUID, name,
// number).  Defaults: the null GUID, an empty name (created with an 8-byte
// buffer; a failed allocation only sets the name's flag) and the number -1.
#pragma once

#include "platform/huxou/tGUID.h"
#include "platform/kevau/memory.h"
#include "platform/stl/tString.h"

namespace nQVTRAX100 {
class tStatus2;
}
namespace nQVHUXO100 {
class iObjectWriter;
class iObjectReader;
}  // namespace nQVHUXO100

namespace nQVOBLA100 {

class QV_PLATFORM_API iResourceIdentifier : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iResourceIdentifier();
  virtual void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const = 0;
  virtual void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) = 0;

 protected:
  iResourceIdentifier() noexcept = default;
  iResourceIdentifier(const iResourceIdentifier&) noexcept = default;
  iResourceIdentifier& operator=(const iResourceIdentifier&) noexcept = default;
};

class QV_PLATFORM_API tGUIDIdentifier : public iResourceIdentifier {
 public:
  tGUIDIdentifier() noexcept = default;
  explicit tGUIDIdentifier(const nQVHUXO100::tGUID& guid) noexcept : mGUID(guid) {}
  tGUIDIdentifier(const tGUIDIdentifier& other) noexcept : iResourceIdentifier(), mGUID(other.mGUID) {}
  tGUIDIdentifier& operator=(const tGUIDIdentifier& other) noexcept {
    mGUID = other.mGUID;
    return *this;
  }
  ~tGUIDIdentifier() override;

  const nQVHUXO100::tGUID& getGUID() const noexcept { return mGUID; }
  void setGUID(const nQVHUXO100::tGUID& guid) noexcept { mGUID = guid; }

  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

 private:
  nQVHUXO100::tGUID mGUID;
};

class QV_PLATFORM_API tStringIdentifier : public iResourceIdentifier {
 public:
  tStringIdentifier();
  tStringIdentifier(const tStringIdentifier& other);
  tStringIdentifier(tStringIdentifier&& other) noexcept;
  tStringIdentifier& operator=(const tStringIdentifier& other);
  tStringIdentifier& operator=(tStringIdentifier&& other) noexcept;
  ~tStringIdentifier() override;

  const nQVSTL100::tString& getName() const noexcept { return mName; }
  // Copies the name; false (and the flag set) when it cannot be allocated.
  bool setName(const nQVSTL100::tString& name);
  // Whether the name failed to allocate, here or in the identifier it was
  // copied from (a copy of an incomplete name is incomplete too).
  bool allocationFailed() const noexcept { return mName.allocationFailed() || mCopiedFailure; }

  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

 private:
  nQVSTL100::tString mName;
  bool mCopiedFailure = false;
};

class QV_PLATFORM_API tNumberIdentifier : public iResourceIdentifier {
 public:
  tNumberIdentifier() noexcept = default;
  explicit tNumberIdentifier(int32_t number) noexcept : mNumber(number) {}
  tNumberIdentifier(const tNumberIdentifier& other) noexcept : iResourceIdentifier(), mNumber(other.mNumber) {}
  tNumberIdentifier& operator=(const tNumberIdentifier& other) noexcept {
    mNumber = other.mNumber;
    return *this;
  }
  ~tNumberIdentifier() override;

  int32_t getNumber() const noexcept { return mNumber; }
  void setNumber(int32_t number) noexcept { mNumber = number; }

  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

 private:
  int32_t mNumber = -1;
};

class QV_PLATFORM_API tGeneralIdentifier : public iResourceIdentifier {
 public:
  tGeneralIdentifier() = default;
  // -50352 when the name cannot be copied (the identifier then carries the
  // allocation failure).
  tGeneralIdentifier(const nQVHUXO100::tGUID& guid, const nQVSTL100::tString& name, int32_t number,
                     nQVTRAX100::tStatus2& status);
  // Builds the three parts with their defaults, then assigns.
  tGeneralIdentifier(const tGeneralIdentifier& other);
  tGeneralIdentifier(tGeneralIdentifier&& other) noexcept = default;
  tGeneralIdentifier& operator=(const tGeneralIdentifier& other);
  tGeneralIdentifier& operator=(tGeneralIdentifier&& other) noexcept = default;
  ~tGeneralIdentifier() override;

  const nQVHUXO100::tGUID& getGUID() const noexcept { return mGUIDPart.getGUID(); }
  const nQVSTL100::tString& getName() const noexcept { return mStringPart.getName(); }
  int32_t getNumber() const noexcept { return mNumberPart.getNumber(); }
  void setGUID(const nQVHUXO100::tGUID& guid) noexcept { mGUIDPart.setGUID(guid); }
  bool setName(const nQVSTL100::tString& name) { return mStringPart.setName(name); }
  void setNumber(int32_t number) noexcept { mNumberPart.setNumber(number); }
  bool allocationFailed() const noexcept { return mStringPart.allocationFailed(); }

  void writeExternal(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) const override;
  void readExternal(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) override;

  friend bool operator==(const tGeneralIdentifier& a, const tGeneralIdentifier& b) noexcept {
    return a.getGUID() == b.getGUID() && a.getName() == b.getName() && a.getNumber() == b.getNumber();
  }

 private:
  tGUIDIdentifier mGUIDPart;
  tStringIdentifier mStringPart;
  tNumberIdentifier mNumberPart;
};

}  // namespace nQVOBLA100
