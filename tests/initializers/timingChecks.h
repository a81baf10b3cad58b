// Checks shared by the timing family tests: attributes of a timing expert's
// map read by the timing attribute list's kind of their identifier, their
// ranges, and what a run leaves in them.  The map is any fixture with
// find(id) and as<T>(id) (testsupport/aiTimingExpertMap.h,
// testsupport/aoTimingExpertMap.h).
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <vector>

#include "generated/initializers/aitiming/timingAttributeList.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/qata/tRange.h"

namespace nQVTESTTIMING {

using nQVTARNX100::nTimingList::tTimingAttribute;
using nQVTARNX100::nTimingList::tTimingKind;
using tCIString = nQVVTXS100::tCaseInsensitiveBasicString;

// The list's kind of the identifier.
inline tTimingKind kindOf(uint32_t id) {
  const tTimingAttribute* a = nQVTARNX100::nTimingList::timingAttribute(id);
  if (a == nullptr) {
    ADD_FAILURE() << "identifier " << id << " is not in the timing attribute list";
    std::abort();
  }
  return a->kind;
}

inline bool isRanged(tTimingKind kind) {
  return kind != tTimingKind::string && kind != tTimingKind::stringList && kind != tTimingKind::u32 &&
         kind != tTimingKind::u64 && kind != tTimingKind::u32OrDiscrete;
}

// The map's attribute of that value type, which the test expects there.
template <class T, class tMap>
nQVQATA200::tAttribute<T>& at(tMap& map, uint32_t id) {
  nQVQATA200::tAttribute<T>* a = map.template as<T>(id);
  if (a == nullptr) {
    ADD_FAILURE() << "identifier " << id << " holds no attribute of the expected type";
    std::abort();
  }
  return *a;
}
template <class tMap>
nQVQATA200::tAttributeBase& found(tMap& map, uint32_t id) {
  nQVQATA200::tAttributeBase* a = map.find(id);
  if (a == nullptr) {
    ADD_FAILURE() << "identifier " << id << " holds no attribute";
    std::abort();
  }
  return *a;
}
template <class T>
nQVQATA200::iRange<T>& rangeOf(const nQVQATA200::tAttribute<T>& a) {
  if (a.getRange() == nullptr) {
    ADD_FAILURE() << "no range object";
    std::abort();
  }
  return *a.getRange();
}
template <class T>
std::vector<T> rangeValues(const nQVQATA200::tAttribute<T>& a) {
  std::vector<T> out;
  if (a.getRange() == nullptr) return out;
  for (uint64_t i = 0; i < rangeOf(a).count(); ++i) out.push_back(rangeOf(a).valueAt(i));
  return out;
}

// The default copy pushed through the attribute's own range: whether the
// range takes it unchanged.
template <class T>
bool coercesToItself(nQVQATA200::tAttribute<T>& a) {
  T value = a.getDefaultValue();
  nQVTRAX100::tStatus2 status;
  rangeOf(a).coerce(value, a.getID(status), a.getRangeDescription(), status);
  return status.getCode() == 0 && value == a.getDefaultValue();
}

// Whether the attribute of a ranged kind holds its description, its range
// object and a default the range takes unchanged.
template <class tMap>
bool hasRangeHoldingItsDefault(tMap& map, uint32_t id) {
  const auto check = [](auto& a) {
    return a.getRangeDescription() != nullptr && a.getRange() != nullptr && coercesToItself(a);
  };
  switch (kindOf(id)) {
    case tTimingKind::u32Discrete:
    case tTimingKind::u32Continuous:
    case tTimingKind::u32OrDiscrete:
      return check(at<uint32_t>(map, id));
    case tTimingKind::f64Continuous:
    case tTimingKind::f64Discrete:
      return check(at<double>(map, id));
    default:
      return check(at<int32_t>(map, id));
  }
}

// What a run leaves in an attribute: its effective copy as bits (strings by
// content, lists by their elements) and its range's contents.
template <class tMap>
std::vector<uint64_t> footprint(tMap& map, uint32_t id) {
  std::vector<uint64_t> out;
  const auto bounds = [&out](const auto& a) {
    if (a.getRange() != nullptr && rangeOf(a).count() == 0) {
      out.push_back(std::bit_cast<uint64_t>(static_cast<double>(rangeOf(a).minimum())));
      out.push_back(std::bit_cast<uint64_t>(static_cast<double>(rangeOf(a).maximum())));
    }
  };
  switch (kindOf(id)) {
    case tTimingKind::string: {
      const tCIString& s = at<tCIString>(map, id).getEffectiveValue();
      for (size_t i = 0; i < s.size(); ++i) out.push_back(s.data()[i]);
      return out;
    }
    case tTimingKind::stringList: {
      const auto& list = at<nQVQATA200::tWideStringList>(map, id).getEffectiveValue();
      out.push_back(list.size());
      for (size_t i = 0; i < list.size(); ++i) out.push_back(list[i].size());
      return out;
    }
    case tTimingKind::f64Continuous:
    case tTimingKind::f64Discrete: {
      auto& a = at<double>(map, id);
      out.push_back(std::bit_cast<uint64_t>(a.getEffectiveValue()));
      for (double v : rangeValues(a)) out.push_back(std::bit_cast<uint64_t>(v));
      bounds(a);
      return out;
    }
    case tTimingKind::u64:
      out.push_back(at<uint64_t>(map, id).getEffectiveValue());
      return out;
    case tTimingKind::i32Discrete: {
      auto& a = at<int32_t>(map, id);
      out.push_back(static_cast<uint32_t>(a.getEffectiveValue()));
      for (int32_t v : rangeValues(a)) out.push_back(static_cast<uint32_t>(v));
      return out;
    }
    default: {
      nQVQATA200::tAttribute<int32_t>* s = map.template as<int32_t>(id);  // signed members
      if (s != nullptr) {
        out.push_back(static_cast<uint32_t>(s->getEffectiveValue()));
        return out;
      }
      auto& a = at<uint32_t>(map, id);
      out.push_back(a.getEffectiveValue());
      out.push_back(a.getRange() != nullptr ? 1 : 0);
      for (uint32_t v : rangeValues(a)) out.push_back(v);
      bounds(a);
      return out;
    }
  }
}

// The identifiers whose footprints differ between two maps after runs that
// asked for the same identifiers.
template <class tMap>
std::vector<uint32_t> differingIDs(tMap& a, tMap& b, const std::vector<uint32_t>& ids) {
  std::vector<uint32_t> out;
  for (uint32_t id : ids) {
    if (footprint(a, id) != footprint(b, id)) out.push_back(id);
  }
  return out;
}

}  // namespace nQVTESTTIMING
