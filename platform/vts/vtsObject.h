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
