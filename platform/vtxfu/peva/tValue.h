// Variant values of the calibration framework: a value interface and typed
// values that hold one number.
#pragma once

#include "platform/base/qvbase.h"
#include "platform/kevau/memory.h"
#include "platform/traxu/tStatus2.h"

namespace nQVPEVA100 {

enum class tValueKind : uint8_t { i32, u32, f64, i32List, f64List, nameList };

// Recorded when a value is assigned from a value of a kind it cannot take
// (a list into a number or the other way round, or lists of different
// element kinds).  The code is this stand-in's own.
inline constexpr int32_t kStatusValueKindMismatch = -50175;

class QV_PLATFORM_API iValue : public nQVKEVA100::tHeapObject {
 public:
  virtual ~iValue();
  virtual tValueKind kind() const noexcept = 0;
  // The value as a 64-bit signed number and as a double.
  virtual int64_t asInteger() const noexcept = 0;
  virtual double asDouble() const noexcept = 0;
  // A copy; null with -50352 when it cannot be allocated.
  virtual iValue* clone(nQVTRAX100::tStatus2& status) const = 0;
  // Takes the other value: numbers convert as the constructor from another
  // value does, lists copy their elements (-50352 when the copy cannot be
  // allocated, the value then unchanged).  Nothing happens when the status
  // holds an error.
  virtual void assign(const iValue& other, nQVTRAX100::tStatus2& status) = 0;
};

// A value of a 32-bit integer or a double.  Built from another value it
// converts: integers are truncated to 32 bits, doubles convert towards zero
// and saturate (NaN gives 0).  Does nothing when the status holds an error.
template <class T>
class QV_PLATFORM_API tValue final : public iValue {
 public:
  explicit tValue(T value) noexcept : mValue(value) {}
  tValue(const iValue& other, nQVTRAX100::tStatus2& status) noexcept;
  tValueKind kind() const noexcept override;
  int64_t asInteger() const noexcept override;
  double asDouble() const noexcept override;
  iValue* clone(nQVTRAX100::tStatus2& status) const override;
  void assign(const iValue& other, nQVTRAX100::tStatus2& status) override;
  T get() const noexcept { return mValue; }

 private:
  T mValue{};
};

extern template class tValue<int32_t>;
extern template class tValue<uint32_t>;
extern template class tValue<double>;

}  // namespace nQVPEVA100
