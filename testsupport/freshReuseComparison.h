// A reused object against a fresh one: an object driven through a sequence
// of settings must hand on, after each verification or commit, what a fresh
// object of the same kind given the same settings hands on.
//
// A family's test supplies how a fresh object is made, how a step's
// settings are applied to an object and verified or committed (each phase
// captured as one tHandedOn), and the step list; applyAsApplication writes a
// step's attribute settings as an application would, and the take...
// functions capture.  expectReuseActsAsFresh runs the steps in order on one
// object, then each step on a fresh object, and compares the captures phase
// by phase: the status (code, where it was reported, its report items),
// every effective value the capture took, every settings object the capture
// took (class, supervisor, environment and serialized form, word by word),
// which of them are there, the changed flag each one's last update carried,
// and the control lists.
//
// The only differences allowed are the rows of kAllowedReuseDifferences,
// each with its reason; any other difference fails the step and is named
// with both values.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "module/expertbase/attributemap/tMFXAttributeMap.h"
#include "module/expertbase/settings/tAIScanningFrontEndSettings.h"
#include "platform/joltu/tControlOperation.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/rova2u/routingRecords.h"
#include "platform/traxu/tStatus2.h"
#include "platform/traxu/tStatus2Description.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "sim/task/tHostTaskFacade.h"
#include "testsupport/printers.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tRecordingCollector.h"

namespace nQVTEST000 {

using tHandedOnSnapshot = nQVSIM000::tHostTaskFacade::tSnapshot;

// What an object hands on after one verification or commit.
struct tHandedOn {
  // The status the phase left.
  int32_t code = 0;
  std::string where;
  std::vector<tItem> items;
  // Effective values by a name of the capture's choosing ("0x1848").
  std::map<std::string, std::string> values;
  // Settings by a name of the capture's choosing: the task facade's deployed
  // settings are named "deployed <identifier>", settings a caller reads
  // back (a record an expert fills) by the caller's name.
  std::map<std::string, tHandedOnSnapshot> settings;
  // The changed flag of the last update of each deployed settings object
  // that was updated; settings only added have no entry.
  std::map<std::string, uint32_t> changed;
  // Control lists by name: "commit", "start", "stop", "uncommit".
  std::map<std::string, std::vector<nQVOBLA100::tControlOperation>> controls;
};

// ---- capturing ----------------------------------------------------------------------------------

inline void takeStatus(tHandedOn& out, const nQVTRAX100::tStatus2& status) {
  out.code = status.getCode();
  out.where = std::string(status.getComponent()) + ":" + status.getFile() + ":" + std::to_string(status.getLine());
  out.items.clear();
  if (status.getDescription() != nullptr) out.items = describeItems(*status.getDescription());
}

// The text of an attribute's effective value: integers in decimal, doubles
// by their bits as well (so 1000 and 1000.0000000001 differ), strings as
// their characters.
inline std::string effectiveText(nQVQATA200::tAttributeBase& attribute) {
  using nQVQATA200::tAttribute;
  using tKind = nQVQATA200::tAttributeValueKind;
  const auto typed = [&attribute](auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    return static_cast<tAttribute<T>*>(attribute.___CPPKRLDynamicCast(&tAttribute<T>::___classID));
  };
  const auto real = [](double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (0x%016llX)", v,
                  static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)));
    return std::string(text);
  };
  std::string text;
  switch (attribute.valueKind()) {
    case tKind::i32:
      if (auto* a = typed(static_cast<int32_t*>(nullptr))) text = std::to_string(a->getEffectiveValue());
      break;
    case tKind::u32:
      if (auto* a = typed(static_cast<uint32_t*>(nullptr))) text = std::to_string(a->getEffectiveValue());
      break;
    case tKind::u64:
      if (auto* a = typed(static_cast<uint64_t*>(nullptr))) text = std::to_string(a->getEffectiveValue());
      break;
    case tKind::f64:
      if (auto* a = typed(static_cast<double*>(nullptr))) text = real(a->getEffectiveValue());
      break;
    case tKind::wideString:
      if (auto* a = typed(static_cast<nQVVTXS100::tCaseInsensitiveBasicString*>(nullptr))) {
        text = "\"" + narrow(a->getEffectiveValue()) + "\"";
      }
      break;
    case tKind::wideStringList:
      if (auto* a = typed(static_cast<nQVQATA200::tWideStringList*>(nullptr))) {
        for (const auto& s : a->getEffectiveValue()) text += "\"" + narrow(s) + "\" ";
      }
      break;
    case tKind::doubleVector:
      if (auto* a = typed(static_cast<nQVQATA200::tDoubleVector*>(nullptr))) {
        for (double v : a->getEffectiveValue()) text += real(v) + " ";
      }
      break;
  }
  return text;
}

inline std::string attributeName(const char* prefix, uint32_t id) {
  char text[48];
  std::snprintf(text, sizeof text, "%s0x%X", prefix, id);
  return text;
}

// The effective value of the attributes given (an absent one counts as a
// value of its own), named prefix + identifier.
inline void takeValues(tHandedOn& out, nQVQATA200::iAttributeProvider& provider, const std::vector<uint32_t>& ids,
                       const char* prefix = "") {
  for (uint32_t id : ids) {
    nQVTRAX100::tStatus2 s;
    nQVQATA200::tAttributeBase* a = provider.getAttribute(id, s);
    out.values[attributeName(prefix, id)] = a != nullptr ? effectiveText(*a) : "(absent)";
  }
}

// The effective value of every attribute registered in an expert's map.
inline void takeValues(tHandedOn& out, const nQVTARNX100::tMFXAttributeMap& map, const char* prefix = "") {
  tRecordingCollector<nQVVTXA100::tAttributeID> ids;
  nQVTRAX100::tStatus2 s;
  map.enumerateRegisteredIDs(ids, s);
  std::vector<uint32_t> list(ids.items.begin(), ids.items.end());
  takeValues(out, const_cast<nQVTARNX100::tMFXAttributeMap&>(map), list, prefix);
}

// The effective value of every attribute an expert enumerates through the
// framework's interfaces (a device, timing or channel expert):
// enumerate(adder, status) adds the identifiers, get(id, status) answers the
// attribute as a broker object.
template <class tEnumerate, class tGet>
void takeEnumeratedValues(tHandedOn& out, const char* prefix, tEnumerate enumerate, tGet get) {
  tRecordingCollector<nQVVTXA100::tAttributeID> ids;
  nQVTRAX100::tStatus2 s;
  enumerate(ids, s);
  for (uint32_t id : ids.items) {
    nQVTRAX100::tStatus2 found;
    nQVHUXO100::tObject* object = get(id, found);
    auto* a = object != nullptr ? static_cast<nQVQATA200::tAttributeBase*>(
                                      object->___CPPKRLDynamicCast(&nQVQATA200::tAttributeBase::___classID))
                                : nullptr;
    out.values[attributeName(prefix, id)] = a != nullptr ? effectiveText(*a) : "(absent)";
  }
  if (s.getCode() != 0) out.values[std::string("status of the enumeration ") + prefix] = std::to_string(s.getCode());
}

// The settings the task facade holds deployed, and the changed flag of each
// one's last update.
inline void takeDeployed(tHandedOn& out, const nQVSIM000::tHostTaskFacade& facade) {
  for (const auto& [id, snapshot] : facade.deployed()) out.settings["deployed " + std::to_string(id)] = snapshot;
  for (const auto& call : facade.calls()) {
    const std::string name = "deployed " + std::to_string(call.id);
    if (call.op == nQVSIM000::tHostTaskFacade::tOp::update && facade.deployed().count(call.id) != 0) {
      out.changed[name] = call.changed;
    } else if (call.op == nQVSIM000::tHostTaskFacade::tOp::add || call.op == nQVSIM000::tHostTaskFacade::tOp::remove) {
      out.changed.erase(name);
    }
  }
}

// A settings object a caller reads back (a record an expert filled).
inline void takeSettings(tHandedOn& out, const std::string& name, const nQVOBLA100::iPrimitiveSettings& settings) {
  out.settings[name] = nQVSIM000::tHostTaskFacade::snapshotOf(settings);
}

// The operations an object adds to a collector, in order.
template <class tObject, class tAdd>
void takeControls(tHandedOn& out, const std::string& name, tObject& object, tAdd add) {
  tRecordingCollector<nQVOBLA100::tControlOperation> collector;
  nQVTRAX100::tStatus2 s;
  (object.*add)(collector, s);
  out.controls[name] = collector.items;
  if (s.getCode() != 0) out.values["status of the " + name + " list"] = std::to_string(s.getCode());
}

// The routes the routing stand-in compiled since the count `since`
// (routeRequests().size() before the phase), each as a value "route k":
// specifier, source, destinations, modifiers and group.
inline void takeRouteRequests(tHandedOn& out, size_t since) {
  const std::vector<nQVROVA220::tRouteRequest> routes = nQVROVA220::routeRequests();
  for (size_t i = since; i < routes.size(); ++i) {
    const nQVROVA220::tRouteRequest& r = routes[i];
    std::string text = "specifier " + std::to_string(r.specifier) + " " + narrow(r.source.c_str()) + " ->";
    for (const auto& d : r.destinations) text += " " + narrow(d.c_str());
    text += " modifiers " + std::to_string(r.modifiers) + " group " + r.passthroughGroup;
    out.values["route " + std::to_string(i - since)] = text;
  }
}

// ---- settings as an application writes them -----------------------------------------------------

// One attribute value an application sets; a wide string is a terminal or
// a name, an i32 also an enumeration's value, a list of wide strings a
// terminal list.
using tSettingValue = std::variant<double, int32_t, uint32_t, uint64_t, std::u16string, std::vector<std::u16string>>;

// The attribute value type that holds a setting's value type.
template <class V>
struct tSettingAttributeType {
  using type = V;
};
template <>
struct tSettingAttributeType<std::u16string> {
  using type = nQVVTXS100::tCaseInsensitiveBasicString;
};
template <>
struct tSettingAttributeType<std::vector<std::u16string>> {
  using type = nQVQATA200::tWideStringList;
};
struct tSetting {
  uint32_t id;
  tSettingValue value;
};

// Writes the value as an application's set does: requested and effective
// copies, value state 1, no longer verified.  False when the provider has
// no such attribute of the value's type.
inline bool setAsApplication(nQVQATA200::iAttributeProvider& provider, const tSetting& setting) {
  nQVTRAX100::tStatus2 s;
  nQVQATA200::tAttributeBase* base = provider.getAttribute(setting.id, s);
  if (base == nullptr) return false;
  return std::visit(
      [base](const auto& value) {
        using V = std::decay_t<decltype(value)>;
        using T = typename tSettingAttributeType<V>::type;
        auto* a =
            static_cast<nQVQATA200::tAttribute<T>*>(base->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID));
        if (a == nullptr) return false;
        if constexpr (std::is_same_v<V, std::u16string>) {
          a->setApplicationValue(T(value.c_str()));
        } else if constexpr (std::is_same_v<V, std::vector<std::u16string>>) {
          T list;
          for (const std::u16string& name : value)
            list.push_back(nQVVTXS100::tCaseInsensitiveBasicString(name.c_str()));
          a->setApplicationValue(list);
        } else {
          a->setApplicationValue(value);
        }
        return true;
      },
      setting.value);
}

// Takes an application's value back: both copies hold the default again,
// the value counts as not set and no longer verified.
inline bool resetAsApplication(nQVQATA200::iAttributeProvider& provider, const tSetting& setting) {
  nQVTRAX100::tStatus2 s;
  nQVQATA200::tAttributeBase* base = provider.getAttribute(setting.id, s);
  if (base == nullptr) return false;
  return std::visit(
      [base](const auto& value) {
        using V = std::decay_t<decltype(value)>;
        using T = typename tSettingAttributeType<V>::type;
        auto* a =
            static_cast<nQVQATA200::tAttribute<T>*>(base->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID));
        if (a == nullptr) return false;
        a->_requestedCopy() = a->getDefaultValue();
        a->_effectiveCopy() = a->getDefaultValue();
        a->setValueState(nQVQATA200::kValueStateInitialized);
        a->setVerificationWord(0);
        return true;
      },
      setting.value);
}

// Makes an object that holds the settings `held` hold `wanted` alone, as an
// application would: what it held and is no longer wanted is taken back,
// what differs is set, and what it holds as wanted is left alone (an
// application writes an attribute once, so a fault that keeps a value from
// an earlier verification is not hidden by writing it again).  A later
// setting of `wanted` replaces an earlier one of the same identifier.
// Answers false when an attribute was not found; `held` becomes `wanted`.
inline bool applyAsApplication(nQVQATA200::iAttributeProvider& provider, std::vector<tSetting>& held,
                               const std::vector<tSetting>& wanted) {
  std::vector<tSetting> next;
  for (const tSetting& w : wanted) {
    std::erase_if(next, [&w](const tSetting& n) { return n.id == w.id; });
    next.push_back(w);
  }
  const auto find = [](const std::vector<tSetting>& list, uint32_t id) -> const tSetting* {
    for (const tSetting& s : list) {
      if (s.id == id) return &s;
    }
    return nullptr;
  };
  bool found = true;
  for (const tSetting& h : held) {
    if (find(next, h.id) == nullptr) found = resetAsApplication(provider, h) && found;
  }
  for (const tSetting& n : next) {
    const tSetting* h = find(held, n.id);
    if (h == nullptr || h->value != n.value) found = setAsApplication(provider, n) && found;
  }
  held = std::move(next);
  return found;
}

// The kinds in an order in which every ordered pair of two different kinds
// follows once (a walk through every edge of the complete directed graph on
// them), starting and ending with the first: n kinds give n * (n - 1) + 1
// steps.
template <class tKind>
std::vector<tKind> everyOrderedPair(const std::vector<tKind>& kinds) {
  const size_t n = kinds.size();
  std::vector<std::vector<size_t>> next(n);
  for (size_t a = 0; a < n; ++a) {
    for (size_t b = n; b-- > 0;) {
      if (a != b) next[a].push_back(b);
    }
  }
  std::vector<size_t> stack = {0};
  std::vector<size_t> walk;
  while (!stack.empty()) {
    const size_t at = stack.back();
    if (next[at].empty()) {
      walk.push_back(at);
      stack.pop_back();
    } else {
      stack.push_back(next[at].back());
      next[at].pop_back();
    }
  }
  std::vector<tKind> out;
  for (auto i = walk.rbegin(); i != walk.rend(); ++i) out.push_back(kinds[*i]);
  return out;
}

// ---- what may differ ------------------------------------------------------------------------

// One difference between a reused object's capture and a fresh one's.
struct tReuseDifference {
  enum class tKind { status, value, settingsPresence, settingsHeader, settingsWord, changedFlag, controls };
  tKind kind = tKind::status;
  std::string place;  // what differs, for the message
  std::string reused;
  std::string fresh;
  // For a settings word: both snapshots and the word's place in them.
  const tHandedOnSnapshot* reusedSettings = nullptr;
  const tHandedOnSnapshot* freshSettings = nullptr;
  size_t word = 0;
};

// The places of the excitation kind in front-end settings of as many
// channel records as the snapshot holds.
inline std::vector<size_t> frontEndExcitationKindWords(const tHandedOnSnapshot& snapshot) {
  using tSettings = nQVTARNR100::tAIScanningFrontEndSettings;
  constexpr uint32_t kMarker = 0x5EC0DE17u;
  tSettings empty;
  if (snapshot.className != nQVSIM000::tHostTaskFacade::snapshotOf(empty).className) return {};
  for (size_t count = 1; count <= 256; ++count) {
    tSettings probe;
    for (size_t k = 0; k < count; ++k) probe.channels.push_back(nQVTARNR100::tAIScanningFrontEndChannelRecord{});
    if (nQVSIM000::tHostTaskFacade::snapshotOf(probe).records.size() != snapshot.records.size()) continue;
    std::vector<size_t> words;
    for (size_t k = 0; k < count; ++k) {
      probe.channels[k].excitationKind = static_cast<int32_t>(kMarker);
      const tHandedOnSnapshot marked = nQVSIM000::tHostTaskFacade::snapshotOf(probe);
      probe.channels[k].excitationKind = 0;
      for (size_t i = 0; i < marked.records.size(); ++i) {
        if ((marked.records[i].bits & 0xFFFFFFFFu) == kMarker) words.push_back(i);
      }
    }
    return words;
  }
  return {};
}

inline bool isChangedFlag(const tReuseDifference& d) { return d.kind == tReuseDifference::tKind::changedFlag; }

inline bool isFirstCompileExcitationKind(const tReuseDifference& d) {
  if (d.kind != tReuseDifference::tKind::settingsWord || d.reusedSettings == nullptr || d.freshSettings == nullptr) {
    return false;
  }
  if (d.word >= d.reusedSettings->records.size() || d.word >= d.freshSettings->records.size()) return false;
  const uint64_t fresh = d.freshSettings->records[d.word].bits & 0xFFFFFFFFu;
  const uint64_t reused = d.reusedSettings->records[d.word].bits & 0xFFFFFFFFu;
  if (fresh != 0 || reused != 3) return false;
  for (size_t w : frontEndExcitationKindWords(*d.freshSettings)) {
    if (w == d.word) return true;
  }
  return false;
}

// A refusal of a firmware action that wrote nothing to the device, not yet
// reported, that the reused manager reports once through getStatus where a
// fresh manager has none to report.
inline bool isUnreportedFirmwareRefusal(const tReuseDifference& d) {
  return d.kind == tReuseDifference::tKind::value && d.place == "value first getStatus last error" &&
         d.fresh == "0 at :0" && d.reused.rfind("-", 0) == 0;
}

struct tAllowedReuseDifference {
  const char* what;
  const char* reason;
  bool (*allows)(const tReuseDifference&);
};

// The differences a reused object may show against a fresh one, and why.
inline const tAllowedReuseDifference kAllowedReuseDifferences[] = {
    {"the changed flag of an update",
     "it tells the supervisor whether the settings differ from the last commit, so it follows the object's history; a "
     "fresh object adds its settings and updates none",
     isChangedFlag},
    {"the AI front end's excitation kind, 0 on a first compile and 3 on every later one",
     "the channel verification's step order gives the first compile of an AI task no excitation option yet; kept as "
     "the step order gives it",
     isFirstCompileExcitationKind},
    {"a firmware manager's refusal not yet reported, reported once by the reused manager alone",
     "a manager whose own upload wrote and failed keeps its mark, so that its destruction sends control 63 and, with "
     "the update in progress, control 75 (destruction is outside every capture); an action refused before it wrote "
     "anything returns the manager to its earlier state with the refusal kept for getStatus, which reports it once: "
     "a fresh manager has none to report",
     isUnreportedFirmwareRefusal},
};

inline const tAllowedReuseDifference* allowedReuseDifference(const tReuseDifference& d) {
  for (const tAllowedReuseDifference& a : kAllowedReuseDifferences) {
    if (a.allows(d)) return &a;
  }
  return nullptr;
}

// ---- comparing ---------------------------------------------------------------------------------

inline std::string describeOperations(const std::vector<nQVOBLA100::tControlOperation>& ops) {
  std::string text = "{";
  for (const auto& op : ops) text += " {" + std::to_string(op.runtimePrimitiveID) + "," + std::to_string(op.code) + "}";
  return text + " }";
}

inline std::string describeWord(const nQVHUXO100::tRecordingObjectWriter::tRecord& r) {
  std::string text = "op " + std::to_string(static_cast<int>(r.op)) + " ";
  if (!r.text.empty()) return text + "\"" + r.text + "\"";
  if (!r.wideText.empty()) return text + "\"" + narrow(r.wideText.c_str()) + "\"";
  if (!r.data.empty()) return text + std::to_string(r.data.size()) + " bytes";
  return text + std::to_string(r.bits);
}

inline std::string describeItemList(const std::vector<tItem>& items) {
  std::string text;
  for (const tItem& i : items) text += "{" + std::to_string(i.key) + ", " + i.value + "} ";
  return text;
}

template <class K, class V, class F>
void compareMaps(const std::map<K, V>& reused, const std::map<K, V>& fresh, F&& each) {
  for (const auto& [key, value] : reused) {
    auto other = fresh.find(key);
    each(key, &value, other != fresh.end() ? &other->second : nullptr);
  }
  for (const auto& [key, value] : fresh) {
    if (reused.count(key) == 0) each(key, nullptr, &value);
  }
}

// Every difference between two captures.
inline std::vector<tReuseDifference> reuseDifferences(const tHandedOn& reused, const tHandedOn& fresh) {
  using tKind = tReuseDifference::tKind;
  std::vector<tReuseDifference> out;
  const auto add = [&out](tKind kind, std::string place, std::string r, std::string f) {
    tReuseDifference d;
    d.kind = kind;
    d.place = std::move(place);
    d.reused = std::move(r);
    d.fresh = std::move(f);
    out.push_back(std::move(d));
  };
  if (reused.code != fresh.code)
    add(tKind::status, "status code", std::to_string(reused.code), std::to_string(fresh.code));
  if (reused.where != fresh.where) add(tKind::status, "status location", reused.where, fresh.where);
  if (reused.items != fresh.items) {
    add(tKind::status, "status report items", describeItemList(reused.items), describeItemList(fresh.items));
  }
  compareMaps(reused.values, fresh.values, [&](const std::string& name, const std::string* r, const std::string* f) {
    if (r == nullptr || f == nullptr || *r != *f)
      add(tKind::value, "value " + name, r ? *r : "(none)", f ? *f : "(none)");
  });
  compareMaps(reused.settings, fresh.settings,
              [&](const std::string& name, const tHandedOnSnapshot* r, const tHandedOnSnapshot* f) {
                if (r == nullptr || f == nullptr) {
                  add(tKind::settingsPresence, name, r ? r->className : "(none)", f ? f->className : "(none)");
                  return;
                }
                const auto header = [&](const char* what, const std::string& a, const std::string& b) {
                  if (a != b) add(tKind::settingsHeader, name + " " + what, a, b);
                };
                header("class", r->className, f->className);
                header("supervisor", r->supervisorClassName, f->supervisorClassName);
                header("environment", std::to_string(r->environment.getKind()),
                       std::to_string(f->environment.getKind()));
                header("size", std::to_string(r->bytes), std::to_string(f->bytes));
                header("write status", std::to_string(r->writeCode), std::to_string(f->writeCode));
                header("word count", std::to_string(r->records.size()), std::to_string(f->records.size()));
                const size_t n = std::min(r->records.size(), f->records.size());
                for (size_t i = 0; i < n; ++i) {
                  if (r->records[i] == f->records[i]) continue;
                  tReuseDifference d;
                  d.kind = tKind::settingsWord;
                  d.place = name + " (" + f->className + ") word " + std::to_string(i);
                  d.reused = describeWord(r->records[i]);
                  d.fresh = describeWord(f->records[i]);
                  d.reusedSettings = r;
                  d.freshSettings = f;
                  d.word = i;
                  out.push_back(std::move(d));
                }
              });
  compareMaps(reused.changed, fresh.changed, [&](const std::string& name, const uint32_t* r, const uint32_t* f) {
    if (r == nullptr || f == nullptr || *r != *f) {
      add(tKind::changedFlag, name + " changed flag", r ? std::to_string(*r) : "(added)",
          f ? std::to_string(*f) : "(added)");
    }
  });
  compareMaps(reused.controls, fresh.controls,
              [&](const std::string& name, const std::vector<nQVOBLA100::tControlOperation>* r,
                  const std::vector<nQVOBLA100::tControlOperation>* f) {
                if (r == nullptr || f == nullptr || *r != *f) {
                  add(tKind::controls, name + " list", r ? describeOperations(*r) : "(none)",
                      f ? describeOperations(*f) : "(none)");
                }
              });
  return out;
}

// Success when every difference is an allowed one; otherwise the failure
// names each other difference with the reused and the fresh value.
inline ::testing::AssertionResult handsOnAsFresh(const tHandedOn& reused, const tHandedOn& fresh) {
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  bool same = true;
  for (const tReuseDifference& d : reuseDifferences(reused, fresh)) {
    if (allowedReuseDifference(d) != nullptr) continue;
    if (same) result = ::testing::AssertionFailure() << "the reused object differs from a fresh one:";
    same = false;
    result << "\n  " << d.place << ": reused " << d.reused << ", fresh " << d.fresh;
  }
  return result;
}

// ---- the sequence -------------------------------------------------------------------------------

// What one family supplies.  tObject is what the family drives (an expert with
// its fixture); tStep is the family's step, with a `what` member naming it.
// run applies the step's settings to the object (the object may hold an
// earlier step's; run makes it hold this step's alone), verifies or commits
// and captures each phase in order.
template <class tObject, class tStep>
struct tReuseFamily {
  std::function<std::unique_ptr<tObject>()> makeFresh;
  std::function<std::vector<tHandedOn>(tObject&, const tStep&)> run;
};

// Runs the steps in order on one object, then each step on a fresh object;
// every phase of every step must hand on what the fresh object's does.  The
// reused object is destroyed before the first fresh one is made, so fixtures
// that set up and tear down process-wide stand-ins (the routing records, the
// configuration store) never overlap.  Answers the reused object's captures,
// step by step, for tests that also check what the steps gave.
template <class tObject, class tStep>
std::vector<std::vector<tHandedOn>> expectReuseActsAsFresh(const tReuseFamily<tObject, tStep>& family,
                                                           const std::vector<tStep>& steps) {
  std::vector<std::vector<tHandedOn>> reusedCaptures;
  {
    std::unique_ptr<tObject> reused = family.makeFresh();
    for (const tStep& step : steps) reusedCaptures.push_back(family.run(*reused, step));
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    std::vector<tHandedOn> f;
    {
      std::unique_ptr<tObject> fresh = family.makeFresh();
      f = family.run(*fresh, steps[i]);
    }
    const std::vector<tHandedOn>& r = reusedCaptures[i];
    EXPECT_EQ(r.size(), f.size()) << "step " << i << " (" << steps[i].what << ")";
    for (size_t p = 0; p < r.size() && p < f.size(); ++p) {
      EXPECT_TRUE(handsOnAsFresh(r[p], f[p])) << "step " << i << " (" << steps[i].what << "), phase " << p;
    }
  }
  return reusedCaptures;
}

}  // namespace nQVTEST000
