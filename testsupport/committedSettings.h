// The committed value of one field of settings deployed through the host
// task facade.  The serialized form gives no field names, so the field is
// found by its place: a marker written into that field of fresh settings of
// the same class is looked for in their snapshot, and the deployed
// snapshot's value at that place is the committed one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "sim/task/tHostTaskFacade.h"

namespace nQVTEST000 {

using tSettingsSnapshot = nQVSIM000::tHostTaskFacade::tSnapshot;

// mark writes its second argument into the field; nullopt when the field
// is not found (no 32-bit field, or another class deployed).
template <class S>
std::optional<uint64_t> committedField(const tSettingsSnapshot& deployed, const std::function<void(S&, uint32_t)>& mark) {
  constexpr uint32_t kMarker = 0x5EC0DE17u;
  S probe;
  mark(probe, kMarker);
  const tSettingsSnapshot snapshot = nQVSIM000::tHostTaskFacade::snapshotOf(probe);
  std::optional<size_t> at;
  for (size_t i = 0; i < snapshot.records.size(); ++i) {
    if ((snapshot.records[i].bits & 0xFFFFFFFFu) == kMarker) at = i;
  }
  if (!at || *at >= deployed.records.size() || deployed.className != snapshot.className) return std::nullopt;
  return deployed.records[*at].bits;
}

// The same as a reader of a deployed snapshot.
template <class S>
std::function<std::optional<uint64_t>(const tSettingsSnapshot&)> committedAt(std::function<void(S&, uint32_t)> mark) {
  return [mark](const tSettingsSnapshot& deployed) { return committedField<S>(deployed, mark); };
}

}  // namespace nQVTEST000
