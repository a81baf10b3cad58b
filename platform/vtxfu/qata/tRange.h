// Range objects and the range factory.
//
// The factory turns a static range description (rangeDescriptions.h) into
// a range object.  There is one range object per description address: the
// first request creates it, later requests get the same object.  Range
// objects live until the process ends and are never freed by their users.
// The cache is guarded by a mutex, so initializers may run on any thread.
// A range object keeps its own copy of the description's contents; should
// a description at a known address read differently later (a module
// unloaded and another loaded at the same place), a fresh object is made.
//
// A failed request returns null with an error recorded: -50352 when the
// object cannot be allocated, -50150 for a description that cannot be used
// (a discrete list without values, an interval with step 0 or without its
// trailing words 0, 2, 0).  A request with an error already in the status
// returns null and does nothing.
//
// Coercion (`coerce`, the range object's slot 1).  A value that is refused
// leaves the value as it was and records -200077 with a description:
// 43 attribute identifier, 36 offending value, then 19 allowed values
// (discrete) or 115 maximum and 116 minimum (continuous, interval).
//  (a) Discrete, coercion words (0, 0): a value equal to a list element is
//      replaced by that element; wide strings match ASCII case-insensitively
//      and take the list's spelling.  Anything else is refused.  Any pair of
//      words other than those of (b) and (c) behaves as (0, 0), and so does
//      every pair on a list that is not of doubles.
//  (b) Discrete doubles, (2, 1): the value is raised to the smallest element
//      at or above it; a value above every element is refused.
//  (c) Discrete doubles, (1, 2): the value is lowered to the largest element
//      at or below it; a value below every element is refused.
//  (d) Continuous: the value must lie in [minimum, maximum], bounds
//      included; it is left unchanged.  NaN is refused.
//  (e) Interval: the value must lie in [minimum, maximum]; it is raised to
//      the next minimum + k * step, or, when that would pass the maximum,
//      lowered to the largest such value at or below the maximum.
// NaN never equals, passes or lies within anything, so every rule refuses it.
//
// The description argument of `coerce` is the attribute's description
// pointer; the range object coerces by its own copy, which is the same.
#pragma once

#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/rangeDescriptions.h"
#include "platform/vtxfu/vtxa/tAttributeID.h"

namespace nQVQATA200 {

inline constexpr int32_t kStatusValueOutOfRange = -200077;
inline constexpr int32_t kStatusBadRangeDescription = -50150;

enum class tRangeKind : uint8_t { discrete, continuous, interval };

template <class T>
class QV_PLATFORM_API iRange {
 public:
  using tElement = tRangeElementT<T>;

  virtual ~iRange() = default;

  // Coerces value in place, or refuses it (see the rules above).  Does
  // nothing when the status already holds an error.
  virtual void coerce(T& value, nQVVTXA100::tAttributeID id, const void* description,
                      nQVTRAX100::tStatus2& status) const = 0;

  // ---- read-only queries ----
  virtual tRangeKind kind() const noexcept = 0;
  // Whether the value is one of the range's own values: a list element
  // (strings ASCII case-insensitively), inside [minimum, maximum], or on
  // the interval's steps.  Such a value is coerced to itself (strings: to
  // the list's spelling).
  virtual bool contains(const T& value) const noexcept = 0;
  // Discrete lists: the number of elements and each element, in list order.
  virtual uint64_t count() const noexcept = 0;
  virtual tElement valueAt(uint64_t index) const noexcept = 0;
  // Continuous and interval ranges: the bounds, and the step of an
  // interval.  Other ranges answer value-initialized elements.
  virtual tElement minimum() const noexcept = 0;
  virtual tElement maximum() const noexcept = 0;
  virtual tElement step() const noexcept = 0;
  virtual uint32_t coercionA() const noexcept = 0;
  virtual uint32_t coercionB() const noexcept = 0;
};

class QV_PLATFORM_API tRangeFactory {
 public:
  static iRange<uint32_t>* getRangeInstancePtr(const tIntervalRangeFlyweight<uint32_t>& description,
                                               nQVTRAX100::tStatus2& status);
  static iRange<nQVVTXS100::tCaseInsensitiveBasicString>* getRangeInstancePtr(
      const tDiscreteRangeFlyweight<nQVVTXS100::tCaseInsensitiveBasicString>& description,
      nQVTRAX100::tStatus2& status);
  static iRange<double>* getRangeInstancePtr(const tDiscreteRangeFlyweight<double>& description,
                                             nQVTRAX100::tStatus2& status);
  static iRange<uint64_t>* getRangeInstancePtr(const tDiscreteRangeFlyweight<uint64_t>& description,
                                               nQVTRAX100::tStatus2& status);
  static iRange<int32_t>* getRangeInstancePtr(const tDiscreteRangeFlyweight<int32_t>& description,
                                              nQVTRAX100::tStatus2& status);
  static iRange<uint32_t>* getRangeInstancePtr(const tDiscreteRangeFlyweight<uint32_t>& description,
                                               nQVTRAX100::tStatus2& status);
  static iRange<double>* getRangeInstancePtr(const tContinuousRangeFlyweight<double>& description,
                                             nQVTRAX100::tStatus2& status);
  static iRange<uint64_t>* getRangeInstancePtr(const tContinuousRangeFlyweight<uint64_t>& description,
                                               nQVTRAX100::tStatus2& status);
  static iRange<uint32_t>* getRangeInstancePtr(const tContinuousRangeFlyweight<uint32_t>& description,
                                               nQVTRAX100::tStatus2& status);

  // Range objects made so far, process-wide (tests).
  static size_t rangeObjectCount();
};

}  // namespace nQVQATA200
