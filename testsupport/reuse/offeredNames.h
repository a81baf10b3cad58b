// The names a generated step draws for a string attribute that a row's
// initializers give only as a default: the terminals the routing offers
// every device here (PFI lines, a qualified one, the onboard clock), the
// timebases and reference clocks of the row's product data, and a terminal
// the device lacks.
#pragma once

#include <string>
#include <vector>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "module/expertbase/caps/tTimebaseCaps.h"

namespace nQVTEST000 {

// A terminal no device here has.
inline constexpr char16_t kLackingTerminal[] = u"PFI97";

inline std::vector<std::u16string> offeredNames(const nQVTARNRLP100::tProductDescriptorRecord& product) {
  std::vector<std::u16string> names = {u"PFI0", u"PFI1", u"PFI2", u"/Dev1/PFI0", u"OnboardClock"};
  const auto add = [&names](const char16_t* name) {
    if (name == nullptr) return;
    std::u16string n(name);
    for (const std::u16string& m : names) {
      if (m == n) return;
    }
    names.push_back(std::move(n));
  };
  if (const nQVTARNRLP100::tTimebaseCaps* t = product.timebaseCaps) {
    for (const char16_t* const* n = t->timebaseNames; n != nullptr && *n != nullptr; ++n) add(*n);
    if (t->referenceClockRateNames.isGiven() && t->referenceClockRateCount.isGiven()) {
      for (uint64_t i = 0; i < t->referenceClockRateCount.value; ++i) add(t->referenceClockRateNames.value[i]);
    }
  }
  add(kLackingTerminal);
  return names;
}

}  // namespace nQVTEST000
