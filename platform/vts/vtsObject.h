// The objects of the configuration store: COM-style reference-counted
// objects with a GUID, a class id and typed properties.  Every reference
// handed out counts; tests check that the counts come back.
#pragma once

#include <cstring>
#include <utility>

#include "platform/base/qvbase.h"
#include "platform/huxou/tGUID.h"
#include "platform/win32/winTypes.h"

namespace nQVVTS000 {

// Results of the store (HRESULTs).  A missing property is 0x80040309; the
// others are this stand-in's own.
inline constexpr nQVWIN000::HRESULT kVtsPropertyNotFound = static_cast<nQVWIN000::HRESULT>(0x80040309u);
inline constexpr nQVWIN000::HRESULT kVtsObjectNotFound = static_cast<nQVWIN000::HRESULT>(0x80040302u);
inline constexpr nQVWIN000::HRESULT kVtsWrongType = static_cast<nQVWIN000::HRESULT>(0x80040304u);
inline constexpr nQVWIN000::HRESULT kVtsBufferTooSmall = static_cast<nQVWIN000::HRESULT>(0x80040305u);
// A lookup that succeeded but found nothing (COM's S_FALSE).
inline constexpr nQVWIN000::HRESULT kVtsNothingFound = 1;

class IvtsConfiguration;

// A byte stream read from a stream-valued property: each reference handed
// out reads from its own position, starting at the first byte.
class IvtsStream {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  // Reads up to count bytes; read receives how many arrived (fewer at the
  // end of the stream, which is not an error).
  virtual nQVWIN000::HRESULT Read(void* buffer, uint32_t count, uint32_t* read) = 0;

 protected:
  ~IvtsStream() = default;
};

class IvtsObject {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;
  virtual void GetGUID(nQVHUXO100::tGUID* out) const = 0;
  virtual uint32_t GetClassID() const = 0;
  virtual nQVWIN000::HRESULT GetPropertyU32(uint32_t id, uint32_t* out) const = 0;
  virtual nQVWIN000::HRESULT GetPropertyU64(uint32_t id, uint64_t* out) const = 0;
  // Copies the text and its terminator; length receives the units without
  // the terminator (also when the buffer is too small).
  virtual nQVWIN000::HRESULT GetPropertyString(uint32_t id, char16_t* buffer, uint32_t capacity,
                                               uint32_t* length) const = 0;
  virtual nQVWIN000::HRESULT SetPropertyU64(uint32_t id, uint64_t value) = 0;
  // The 32-bit setter, for the properties of that width.  An object that
  // keeps no such values answers E_FAIL.
  virtual nQVWIN000::HRESULT SetPropertyU32(uint32_t /*id*/, uint32_t /*value*/) { return nQVWIN000::E_FAIL; }

  // The object's GUID, with the store's result.
  virtual nQVWIN000::HRESULT QueryGUID(nQVHUXO100::tGUID* out) const = 0;
  // The configuration the object belongs to, as an added reference.
  virtual nQVWIN000::HRESULT QueryStorage(IvtsConfiguration** out) = 0;
  // The object an object-valued property names, as an added reference; out
  // is null when the named object no longer exists.
  virtual nQVWIN000::HRESULT GetPropertyObject(uint32_t id, IvtsObject** out) = 0;
  // An object-list property: count receives the length of the list; up to
  // capacity entries of objects receive added references (null for an
  // entry whose object no longer exists).  objects may be null to ask for
  // the count only.
  virtual nQVWIN000::HRESULT GetPropertyObjectList(uint32_t id, IvtsObject** objects, uint32_t capacity,
                                                   uint32_t* count) = 0;
  // A byte-stream property, as an added reference to a new stream.
  virtual nQVWIN000::HRESULT GetPropertyStream(uint32_t id, IvtsStream** out) = 0;
  // The capability object of a class: an added reference, or
  // kVtsNothingFound with null when the object has none.
  virtual nQVWIN000::HRESULT GetCapability(const nQVHUXO100::tGUID& classID, IvtsObject** out) = 0;
  // The class test: answer is 1 when the object is of that class (or
  // derives from it), else 0.  mode 1 asks for the class or any base.
  virtual nQVWIN000::HRESULT IsKindOf(uint32_t mode, const nQVHUXO100::tGUID& classID, uint32_t* answer) = 0;
  // Replaces the whole value of a byte-stream property (a change that the
  // configuration's commit keeps and its revert undoes).  Writing a
  // property the object does not have gives 0x80040309.
  virtual nQVWIN000::HRESULT SetPropertyBytes(uint32_t id, const void* data, uint32_t size) = 0;

 protected:
  ~IvtsObject() = default;
};

// A counted reference to a store object: copying adds a reference,
// destruction releases it.  Passed by value, the callee holds its own.
class IvtsObjectEZPtr {
 public:
  IvtsObjectEZPtr() noexcept = default;
  // Takes over a reference the caller already holds.
  static IvtsObjectEZPtr adopt(IvtsObject* object) noexcept {
    IvtsObjectEZPtr p;
    p.mObject = object;
    return p;
  }
  // Adds a reference of its own.
  explicit IvtsObjectEZPtr(IvtsObject* object) noexcept : mObject(object) {
    if (mObject != nullptr) mObject->AddRef();
  }
  IvtsObjectEZPtr(const IvtsObjectEZPtr& other) noexcept : IvtsObjectEZPtr(other.mObject) {}
  IvtsObjectEZPtr(IvtsObjectEZPtr&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
  IvtsObjectEZPtr& operator=(IvtsObjectEZPtr other) noexcept {
    std::swap(mObject, other.mObject);
    return *this;
  }
  ~IvtsObjectEZPtr() { reset(); }

  void reset() noexcept {
    if (mObject != nullptr) std::exchange(mObject, nullptr)->Release();
  }
  IvtsObject* get() const noexcept { return mObject; }
  IvtsObject* operator->() const noexcept { return mObject; }
  explicit operator bool() const noexcept { return mObject != nullptr; }

 private:
  IvtsObject* mObject = nullptr;
};

}  // namespace nQVVTS000
