// The committed value of one field of settings deployed through the host
// task facade.  The serialized form gives no field names, so the field is
// found by its place: a marker written into that field of fresh settings of
// the same class is looked for in their snapshot, and the deployed
// snapshot's value at that place is the committed one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "sim/task/tHostTaskFacade.h"

namespace nQVTEST000 {

using tSettingsSnapshot = nQVSIM000::tHostTaskFacade::tSnapshot;

inline constexpr uint32_t kFieldMarker = 0x5EC0DE17u;
// The marker of a 16-bit field.
inline constexpr uint32_t kShortFieldMarker = 0xC0DEu;

// mark writes its second argument into the field; nullopt when the field
// is not found (no field holding the marker, or another class deployed).
// Fields that are serialized in a list (entries, channel numbers) are found
// when the fresh settings hold as many elements as the deployed ones.
template <class S>
std::optional<uint64_t> committedField(const tSettingsSnapshot& deployed, const std::function<void(S&, uint32_t)>& mark,
                                       uint32_t marker = kFieldMarker) {
  S probe;
  mark(probe, marker);
  const tSettingsSnapshot snapshot = nQVSIM000::tHostTaskFacade::snapshotOf(probe);
  std::optional<size_t> at;
  for (size_t i = 0; i < snapshot.records.size(); ++i) {
    if ((snapshot.records[i].bits & 0xFFFFFFFFu) == marker) at = i;
  }
  if (!at || *at >= deployed.records.size() || deployed.className != snapshot.className) return std::nullopt;
  return deployed.records[*at].bits;
}

// The same as a reader of a deployed snapshot.
template <class S>
std::function<std::optional<uint64_t>(const tSettingsSnapshot&)> committedAt(std::function<void(S&, uint32_t)> mark,
                                                                             uint32_t marker = kFieldMarker) {
  return [mark, marker](const tSettingsSnapshot& deployed) { return committedField<S>(deployed, mark, marker); };
}

// The committed text of a narrow-string field (a class name, an
// identifier's name): mark writes the marker text into it.
template <class S>
std::optional<std::string> committedText(const tSettingsSnapshot& deployed,
                                         const std::function<void(S&, const char*)>& mark) {
  constexpr char kMarker[] = "marker:5EC0DE17";
  S probe;
  mark(probe, kMarker);
  const tSettingsSnapshot snapshot = nQVSIM000::tHostTaskFacade::snapshotOf(probe);
  std::optional<size_t> at;
  for (size_t i = 0; i < snapshot.records.size(); ++i) {
    if (snapshot.records[i].text == kMarker) at = i;
  }
  if (!at || *at >= deployed.records.size() || deployed.className != snapshot.className) return std::nullopt;
  return deployed.records[*at].text;
}

template <class S>
std::function<std::optional<std::string>(const tSettingsSnapshot&)> committedTextAt(
    std::function<void(S&, const char*)> mark) {
  return [mark](const tSettingsSnapshot& deployed) { return committedText<S>(deployed, mark); };
}

}  // namespace nQVTEST000
