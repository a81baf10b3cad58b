// The reused-against-fresh comparison with sequences it draws itself.
//
// A family (tGeneratedFamily) names what a step may set (its knobs: an
// attribute and the values drawn for it), the actions a step may end in
// (verify, commit, or a family's own), how a fresh object is made and how
// one step runs on an object, capturing each phase as a tHandedOn
// (freshReuseComparison.h).  A sequence starts from the family's start
// settings; each step changes one to three knobs of the step before it (a
// new value, or the application's value taken back) and names one action;
// drawGuidedSequence draws it while a reused object runs it, so that a step
// can mend what the one before was refused for and build on states earlier
// sequences reached.  findReuseDifference runs the steps in order on one reused object and each
// step's settings on a fresh object, and answers the first difference no
// row of kAllowedReuseDifferences allows; shrink drops steps, settings and
// actions while the difference stays, so that a failure shows the shortest
// sequence found; runGeneratedReuse is the fixed-seed driver of a test.
//
// The choices come from a seed or from a fuzzer's bytes (tChoices), so the
// same seed or the same bytes give the same sequence.
//
// A slower build covers a prefix of a seed's sequences, in the same order:
// it runs QV_REUSE_SHARE percent of the count a test gives (the release
// and Windows builds all of them, the sanitizer builds fewer: the build
// sets it, cmake/QvBuild.cmake), and in every build a run draws no further
// sequence once it has taken QV_REUSE_BUDGET_SECONDS (a difference found
// is still shrunk and printed).  The sequences a run skipped are named in
// its closing line.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/freshReuseComparison.h"

namespace nQVTEST000 {

// ---- choices ------------------------------------------------------------------------------------

// A source of choices: a seeded generator, or a fuzzer's bytes read in
// order (a choice among more than 256 takes as many bytes as it needs; once
// the bytes are used up every choice is 0 and exhausted() answers true).
class tChoices {
 public:
  explicit tChoices(uint64_t seed) : mState(seed), mSeeded(true) {}
  tChoices(const uint8_t* data, size_t size) : mData(data), mSize(size) {}

  // A choice in [0, n); 0 when n is 0 or 1.
  size_t below(size_t n) {
    if (n <= 1) return 0;
    if (mSeeded) return static_cast<size_t>(next() % n);
    uint64_t value = 0;
    for (uint64_t span = 1; span < n && mAt < mSize; span <<= 8) value = (value << 8) | mData[mAt++];
    return static_cast<size_t>(value % n);
  }
  // True one time in `in` (on average).
  bool oneIn(size_t in) { return below(in) == 0; }
  bool exhausted() const { return !mSeeded && mAt >= mSize; }

 private:
  uint64_t next() {
    uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t mState = 0;
  bool mSeeded = false;
  const uint8_t* mData = nullptr;
  size_t mSize = 0;
  size_t mAt = 0;
};

// ---- knobs --------------------------------------------------------------------------------------

// What a step may set: one attribute and the values drawn for it.  The
// weight says how often the knob is drawn against the others.
struct tKnob {
  uint32_t id = 0;
  std::vector<tSettingValue> values;
  uint32_t weight = 1;
};

inline std::string describeValue(const tSettingValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        char text[64];
        if constexpr (std::is_same_v<V, double>) {
          std::snprintf(text, sizeof text, "%.17g", v);
          return text;
        } else if constexpr (std::is_same_v<V, int32_t>) {
          return std::to_string(v) + " (i32)";
        } else if constexpr (std::is_same_v<V, uint32_t>) {
          return std::to_string(v) + " (u32)";
        } else if constexpr (std::is_same_v<V, uint64_t>) {
          return std::to_string(v) + " (u64)";
        } else if constexpr (std::is_same_v<V, std::u16string>) {
          return "\"" + narrow(v.c_str()) + "\"";
        } else {
          std::string list = "{";
          for (const std::u16string& s : v) list += " \"" + narrow(s.c_str()) + "\"";
          return list + " }";
        }
      },
      value);
}

inline std::string describeSetting(const tSetting& s) {
  return attributeName("", s.id) + " = " + describeValue(s.value);
}

// The knob of that identifier, or null.
inline tKnob* findKnob(std::vector<tKnob>& knobs, uint32_t id) {
  for (tKnob& k : knobs) {
    if (k.id == id) return &k;
  }
  return nullptr;
}

// Adds values to a knob (making it when there is none), each once.
inline void addKnobValues(std::vector<tKnob>& knobs, uint32_t id, const std::vector<tSettingValue>& values) {
  tKnob* k = findKnob(knobs, id);
  if (k == nullptr) {
    knobs.push_back(tKnob{id, {}, 1});
    k = &knobs.back();
  }
  for (const tSettingValue& v : values) {
    if (std::find(k->values.begin(), k->values.end(), v) == k->values.end()) k->values.push_back(v);
  }
}

inline void removeKnobs(std::vector<tKnob>& knobs, const std::vector<uint32_t>& ids) {
  std::erase_if(knobs, [&ids](const tKnob& k) { return std::find(ids.begin(), ids.end(), k.id) != ids.end(); });
}

namespace nKnobValues {

// At most this many values of one range, so that a wide list does not
// crowd the others out.
inline constexpr size_t kMostFromARange = 24;

template <class T>
void addOnce(std::vector<tSettingValue>& out, T v) {
  const tSettingValue value{v};
  if (std::find(out.begin(), out.end(), value) == out.end()) out.push_back(value);
}

// The values of a number attribute: the default; a list's values; a
// bounded range's ends, the values beside them inside and outside, and the
// powers of ten between them; for no range, or one of every finite value,
// values around the type's limits and around 0.
template <class T>
std::vector<tSettingValue> numberValues(const nQVQATA200::tAttribute<T>& a) {
  std::vector<tSettingValue> out;
  const T d = a.getDefaultValue();
  addOnce(out, d);
  const nQVQATA200::iRange<T>* range = a.getRange();
  using tLimits = std::numeric_limits<T>;
  constexpr bool kReal = std::is_floating_point_v<T>;
  const T lowest = tLimits::lowest();
  const T largest = tLimits::max();
  const auto aroundLimits = [&out, lowest, largest] {
    addOnce(out, T(0));
    addOnce(out, T(1));
    addOnce(out, largest);
    if constexpr (kReal) {
      addOnce(out, T(-1));
      addOnce(out, lowest);
    } else if constexpr (std::is_signed_v<T>) {
      addOnce(out, T(-1));
      addOnce(out, lowest);
    } else {
      addOnce(out, T(largest - 1));
    }
  };
  if (range == nullptr) {
    aroundLimits();
    return out;
  }
  if (range->kind() == nQVQATA200::tRangeKind::discrete) {
    const uint64_t n = range->count();
    for (uint64_t i = 0; i < n; ++i) {
      if (n > kMostFromARange && i >= kMostFromARange / 2 && i < n - kMostFromARange / 2) continue;
      addOnce(out, static_cast<T>(range->valueAt(i)));
    }
    return out;
  }
  const T lo = static_cast<T>(range->minimum());
  const T hi = static_cast<T>(range->maximum());
  if (lo == lowest && hi == largest) {
    aroundLimits();
    return out;
  }
  addOnce(out, lo);
  addOnce(out, hi);
  if constexpr (kReal) {
    addOnce(out, std::nextafter(hi, largest));
    addOnce(out, std::nextafter(lo, lowest));
    if (lo > 0) addOnce(out, T(0));
    for (int e = -3; e <= 9; ++e) {
      const T p = static_cast<T>(std::pow(10.0, e));
      if (p > lo && p < hi) addOnce(out, p);
    }
  } else {
    const T step = range->kind() == nQVQATA200::tRangeKind::interval && range->step() > 0 ? T(range->step()) : T(1);
    if (hi - lo > step) {
      addOnce(out, T(lo + step));
      addOnce(out, T(hi - step));
    }
    if (lo > lowest) addOnce(out, T(lo - 1));
    if (hi < largest) addOnce(out, T(hi + 1));
    for (double p = 10; p < static_cast<double>(hi); p *= 10) {
      if (p > static_cast<double>(lo)) addOnce(out, static_cast<T>(p));
    }
  }
  return out;
}

template <class T>
nQVQATA200::tAttribute<T>* typed(nQVQATA200::tAttributeBase& a) {
  return static_cast<nQVQATA200::tAttribute<T>*>(a.___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID));
}

inline std::u16string textOf(const nQVVTXS100::tCaseInsensitiveBasicString& s) { return {s.data(), s.size()}; }

}  // namespace nKnobValues

// The knob of one attribute as a freshly initialized object holds it:
// values of its range (numberValues); a string's list, or, for a string
// without one, its default and the names given (the terminals, timebases
// and reference clocks a row offers and one it lacks); a list of strings
// empty, as its default, and of one name each of the first names given.
// No knob (no values) for a vector of doubles.
inline tKnob knobOf(uint32_t id, nQVQATA200::tAttributeBase& a, const std::vector<std::u16string>& names) {
  using namespace nKnobValues;
  using tKind = nQVQATA200::tAttributeValueKind;
  tKnob k;
  k.id = id;
  switch (a.valueKind()) {
    case tKind::i32:
      if (auto* t = typed<int32_t>(a)) k.values = numberValues(*t);
      break;
    case tKind::u32:
      if (auto* t = typed<uint32_t>(a)) k.values = numberValues(*t);
      break;
    case tKind::u64:
      if (auto* t = typed<uint64_t>(a)) k.values = numberValues(*t);
      break;
    case tKind::f64:
      if (auto* t = typed<double>(a)) k.values = numberValues(*t);
      break;
    case tKind::wideString:
      if (auto* t = typed<nQVVTXS100::tCaseInsensitiveBasicString>(a)) {
        addOnce(k.values, textOf(t->getDefaultValue()));
        if (t->getRange() != nullptr && t->getRange()->kind() == nQVQATA200::tRangeKind::discrete) {
          for (uint64_t i = 0; i < t->getRange()->count(); ++i)
            addOnce(k.values, std::u16string(t->getRange()->valueAt(i)));
        } else {
          for (const std::u16string& n : names) addOnce(k.values, n);
        }
      }
      break;
    case tKind::wideStringList:
      if (auto* t = typed<nQVQATA200::tWideStringList>(a)) {
        std::vector<std::u16string> held;
        for (const auto& s : t->getDefaultValue()) held.push_back(textOf(s));
        addOnce(k.values, held);
        addOnce(k.values, std::vector<std::u16string>{});
        for (size_t i = 0; i < names.size() && i < 3; ++i) addOnce(k.values, std::vector<std::u16string>{names[i]});
      }
      break;
    case tKind::doubleVector:
      break;
  }
  return k;
}

// The knobs of the attributes given, as the provider holds them.
inline std::vector<tKnob> knobsOf(nQVQATA200::iAttributeProvider& provider, const std::vector<uint32_t>& ids,
                                  const std::vector<std::u16string>& names) {
  std::vector<tKnob> knobs;
  for (uint32_t id : ids) {
    nQVTRAX100::tStatus2 s;
    nQVQATA200::tAttributeBase* a = provider.getAttribute(id, s);
    if (a == nullptr) continue;
    tKnob k = knobOf(id, *a, names);
    if (!k.values.empty()) knobs.push_back(std::move(k));
  }
  return knobs;
}

// The knobs of every attribute registered in a map.
inline std::vector<tKnob> knobsOf(const nQVTARNX100::tMFXAttributeMap& map, const std::vector<std::u16string>& names) {
  tRecordingCollector<nQVVTXA100::tAttributeID> ids;
  nQVTRAX100::tStatus2 s;
  map.enumerateRegisteredIDs(ids, s);
  return knobsOf(const_cast<nQVTARNX100::tMFXAttributeMap&>(map),
                 std::vector<uint32_t>(ids.items.begin(), ids.items.end()), names);
}

// ---- steps and families -------------------------------------------------------------------------

// One generated step: the settings the application wants now (ascending by
// identifier), the action that ends it (an index into the family's
// actions) and its description.
struct tGeneratedStep {
  std::vector<tSetting> settings;
  size_t action = 0;
  std::string what;
};

template <class tObject>
struct tGeneratedFamily {
  std::string name;
  std::vector<tKnob> knobs;
  // What a step may end in: "verify", "commit", or a family's own.  A
  // refused verification ends its step whatever the action.
  std::vector<std::string> actions = {"verify", "commit"};
  // The settings every sequence starts from (a family's base).
  std::vector<tSetting> start;
  std::function<std::unique_ptr<tObject>()> makeFresh;
  // Makes the object hold the step's settings alone, runs its action and
  // answers each phase's capture.
  std::function<std::vector<tHandedOn>(tObject&, const tGeneratedStep&)> run;
};

template <class tObject>
std::string describeStep(const tGeneratedFamily<tObject>& family, const tGeneratedStep& step) {
  std::string text = step.action < family.actions.size() ? family.actions[step.action] : "?";
  text += ":";
  if (step.settings.empty()) text += " nothing set";
  for (size_t i = 0; i < step.settings.size(); ++i) text += (i ? ", " : " ") + describeSetting(step.settings[i]);
  return text;
}

inline void sortSettings(std::vector<tSetting>& settings) {
  std::stable_sort(settings.begin(), settings.end(), [](const tSetting& a, const tSetting& b) { return a.id < b.id; });
}

// Weighs the knobs by what they do to a fresh object: a knob one of whose
// values, set alone on the start settings, is verified and changes what a
// fresh object hands on beyond its status is drawn `weight` times as often
// as one whose values change nothing alone (a trigger's level while no
// trigger is chosen) or are only refused.  The step ends in the family's
// last action.
template <class tObject>
void weighByEffect(tGeneratedFamily<tObject>& family, uint32_t weight = 4) {
  if (family.actions.empty()) return;
  const auto runFresh = [&family](const std::vector<tSetting>& settings) {
    tGeneratedStep step;
    step.settings = settings;
    sortSettings(step.settings);
    step.action = family.actions.size() - 1;
    step.what = describeStep(family, step);
    std::unique_ptr<tObject> object = family.makeFresh();
    return family.run(*object, step);
  };
  const std::vector<tHandedOn> base = runFresh(family.start);
  const auto verified = [](const std::vector<tHandedOn>& h) { return !h.empty() && h.back().code >= 0; };
  if (!verified(base)) return;
  for (tKnob& k : family.knobs) {
    k.weight = 1;
    for (const tSettingValue& v : k.values) {
      std::vector<tSetting> settings = family.start;
      std::erase_if(settings, [&k](const tSetting& s) { return s.id == k.id; });
      settings.push_back(tSetting{k.id, v});
      const std::vector<tHandedOn> h = runFresh(settings);
      bool changes = false;
      if (verified(h) && h.size() == base.size()) {
        for (size_t p = 0; p < h.size() && !changes; ++p) {
          for (const tReuseDifference& d : reuseDifferences(h[p], base[p])) {
            changes = changes || (d.kind != tReuseDifference::tKind::status && allowedReuseDifference(d) == nullptr);
          }
        }
      }
      if (changes) {
        k.weight = weight;
        break;
      }
    }
  }
}

// The attributes a status's report names (as an identifier or an
// enumeration's value: the attributes in conflict, the one refused).
inline std::vector<uint32_t> namedAttributes(const tHandedOn& h) {
  std::vector<uint32_t> ids;
  for (const tItem& item : h.items) {
    for (const char* form : {"id(0x", "enum0x"}) {
      if (item.value.rfind(form, 0) != 0) continue;
      const uint32_t id = static_cast<uint32_t>(std::strtoul(item.value.c_str() + std::strlen(form), nullptr, 16));
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
  }
  return ids;
}

// The step after `previous`: one to three knobs changed, each to another of
// its values or, when the application holds it, taken back (one time in
// three).  A knob is drawn by weight; one time in four among the knobs the
// application holds; and, after a refusal whose report names attributes
// (`named`), two times in three among those, as an application mends what
// a refusal names.  Then the action.
template <class tObject>
tGeneratedStep drawStep(const tGeneratedFamily<tObject>& family, const std::vector<tSetting>& previous,
                        tChoices& choices, const std::vector<uint32_t>& named = {}) {
  tGeneratedStep step;
  step.settings = previous;
  uint64_t total = 0;
  for (const tKnob& k : family.knobs) total += k.weight;
  std::vector<const tKnob*> namedKnobs;
  for (uint32_t id : named) {
    for (const tKnob& k : family.knobs) {
      if (k.id == id && !k.values.empty()) namedKnobs.push_back(&k);
    }
  }
  const size_t changes = 1 + choices.below(3);
  for (size_t c = 0; c < changes && total > 0; ++c) {
    const tKnob* knob = nullptr;
    if (!namedKnobs.empty() && choices.below(3) < 2) {
      knob = namedKnobs[choices.below(namedKnobs.size())];
    } else if (!step.settings.empty() && choices.oneIn(4)) {
      const uint32_t id = step.settings[choices.below(step.settings.size())].id;
      for (const tKnob& k : family.knobs) {
        if (k.id == id) knob = &k;
      }
    } else {
      uint64_t at = choices.below(static_cast<size_t>(total));
      for (const tKnob& k : family.knobs) {
        if (at < k.weight) {
          knob = &k;
          break;
        }
        at -= k.weight;
      }
    }
    if (knob == nullptr || knob->values.empty()) continue;
    auto held = std::find_if(step.settings.begin(), step.settings.end(),
                             [knob](const tSetting& s) { return s.id == knob->id; });
    if (held != step.settings.end() && choices.oneIn(3)) {
      step.settings.erase(held);
      continue;
    }
    size_t v = choices.below(knob->values.size());
    if (held != step.settings.end() && held->value == knob->values[v]) v = (v + 1) % knob->values.size();
    if (held != step.settings.end()) {
      held->value = knob->values[v];
    } else {
      step.settings.push_back(tSetting{knob->id, knob->values[v]});
    }
  }
  sortSettings(step.settings);
  step.action = choices.below(family.actions.size());
  step.what = describeStep(family, step);
  return step;
}

// Up to `length` steps from the family's start settings (fewer when the
// choices are exhausted: a fuzzer's bytes give at least one step), drawn
// without running them.
template <class tObject>
std::vector<tGeneratedStep> drawSequence(const tGeneratedFamily<tObject>& family, tChoices& choices, size_t length) {
  std::vector<tGeneratedStep> steps;
  std::vector<tSetting> previous = family.start;
  sortSettings(previous);
  while (steps.size() < length && (steps.empty() || !choices.exhausted())) {
    steps.push_back(drawStep(family, previous, choices));
    previous = steps.back().settings;
  }
  return steps;
}

// A sequence drawn while one reused object runs it, so that each step can
// follow what the one before it was refused for; with the reused object's
// captures of every step.
struct tDrawnSequence {
  std::vector<tGeneratedStep> steps;
  std::vector<std::vector<tHandedOn>> reused;
};

// The settings of steps that reached something new: a verified step whose
// capture held an effective value (by name and text) no earlier step's
// held.  A sequence may start from one of them, and a step may splice one
// into the settings it holds, so that a run builds on the states it has
// reached as a fuzzer builds on its corpus.
class tReachedStates {
 public:
  void learn(const tDrawnSequence& drawn) {
    for (size_t i = 0; i < drawn.steps.size() && i < drawn.reused.size(); ++i) {
      bool novel = false;
      for (const tHandedOn& h : drawn.reused[i]) {
        if (h.code < 0) continue;
        for (const auto& [name, value] : h.values) novel = mSeen.insert(name + "=" + value).second || novel;
      }
      if (!novel) continue;
      if (mStates.size() < kMost) {
        mStates.push_back(drawn.steps[i].settings);
      } else {
        mStates[mNext++ % kMost] = drawn.steps[i].settings;
      }
    }
  }
  // A reached state, or null while none is reached.
  const std::vector<tSetting>* pick(tChoices& choices) const {
    if (mStates.empty()) return nullptr;
    return &mStates[choices.below(mStates.size())];
  }
  size_t size() const { return mStates.size(); }

 private:
  static constexpr size_t kMost = 1024;
  std::set<std::string> mSeen;
  std::vector<std::vector<tSetting>> mStates;
  size_t mNext = 0;
};

// Up to `length` steps (fewer when a fuzzer's bytes are used up) drawn
// while one reused object runs them, each after a refusal following the
// attributes its report names (drawStep).  With reached states given, the
// first step starts from one of them one time in two (else from the family's start settings), and a later step,
// one time in eight, splices one into the settings it holds (its values
// replace those of the same attributes).
template <class tObject>
tDrawnSequence drawGuidedSequence(const tGeneratedFamily<tObject>& family, tChoices& choices, size_t length,
                                  const tReachedStates* reached = nullptr) {
  tDrawnSequence drawn;
  const std::vector<tSetting>* from = reached != nullptr && choices.oneIn(2) ? reached->pick(choices) : nullptr;
  std::vector<tSetting> previous = from != nullptr ? *from : family.start;
  sortSettings(previous);
  std::vector<uint32_t> named;
  std::unique_ptr<tObject> object = family.makeFresh();
  while (drawn.steps.size() < length && (drawn.steps.empty() || !choices.exhausted())) {
    const std::vector<tSetting>* splice =
        reached != nullptr && !drawn.steps.empty() && choices.oneIn(8) ? reached->pick(choices) : nullptr;
    if (splice != nullptr) {
      tGeneratedStep step;
      step.settings = previous;
      for (const tSetting& x : *splice) {
        std::erase_if(step.settings, [&x](const tSetting& h) { return h.id == x.id; });
        step.settings.push_back(x);
      }
      sortSettings(step.settings);
      step.action = choices.below(family.actions.size());
      step.what = describeStep(family, step);
      drawn.steps.push_back(std::move(step));
    } else {
      drawn.steps.push_back(drawStep(family, previous, choices, named));
    }
    drawn.reused.push_back(family.run(*object, drawn.steps.back()));
    previous = drawn.steps.back().settings;
    named.clear();
    if (!drawn.reused.back().empty() && drawn.reused.back().back().code < 0) {
      named = namedAttributes(drawn.reused.back().back());
    }
  }
  return drawn;
}

// ---- comparing ----------------------------------------------------------------------------------

// The first step and phase at which the reused object handed on what no
// allowed row explains, with every such difference of that phase (their
// settings pointers cleared: the captures are gone) and the keys that name
// them (differenceKey).
struct tFoundDifference {
  size_t step = 0;
  size_t phase = 0;
  std::vector<tReuseDifference> differences;
  std::vector<std::string> keys;
};

// What fresh objects handed on, by the step's description, so that a run
// does not make a fresh object again for settings it has compared before.
class tFreshCaptures {
 public:
  const std::vector<tHandedOn>* find(const std::string& what) const {
    auto i = mCaptures.find(what);
    return i != mCaptures.end() ? &i->second : nullptr;
  }
  const std::vector<tHandedOn>& keep(const std::string& what, std::vector<tHandedOn> captures) {
    if (mCaptures.size() >= kMost) mCaptures.clear();
    return mCaptures[what] = std::move(captures);
  }

 private:
  static constexpr size_t kMost = 2048;
  std::map<std::string, std::vector<tHandedOn>> mCaptures;
};

// The keys of differences a run has already shown, left out of later
// searches so that a frequent difference does not hide the others.
using tKnownPlaces = std::set<std::string>;

// What names a difference for a run: when the status codes differ, the two
// places that reported them (every other difference of the phase follows
// from it); a difference of the report items or of where the status was
// reported, with the place of the reused one's; any other, its place.
inline std::string differenceKey(const tReuseDifference& d, const tHandedOn& reused, const tHandedOn& fresh) {
  if (reused.code != fresh.code) {
    return "status code " + std::to_string(reused.code) + " at " + reused.where + ", fresh " +
           std::to_string(fresh.code) + " at " + fresh.where;
  }
  if (d.kind == tReuseDifference::tKind::status) return d.place + " at " + reused.where;
  return d.place;
}

// The differences of one phase that no allowed row explains and whose key
// is not known, with their keys.
inline std::vector<tReuseDifference> unexplainedDifferences(const tHandedOn& reused, const tHandedOn& fresh,
                                                            const tKnownPlaces* known = nullptr,
                                                            std::vector<std::string>* keys = nullptr) {
  std::vector<tReuseDifference> out;
  for (tReuseDifference& d : reuseDifferences(reused, fresh)) {
    if (allowedReuseDifference(d) != nullptr) continue;
    std::string key = differenceKey(d, reused, fresh);
    if (known != nullptr && known->count(key) != 0) continue;
    d.reusedSettings = nullptr;
    d.freshSettings = nullptr;
    out.push_back(std::move(d));
    if (keys != nullptr && std::find(keys->begin(), keys->end(), key) == keys->end()) keys->push_back(std::move(key));
  }
  return out;
}

// Runs the steps in order on one reused object (destroyed before the first
// fresh one is made, as expectReuseActsAsFresh does), then each step on a
// fresh object, and answers the first difference no allowed row explains
// (and not of a known key).  The reused object's captures may be given (a
// guided drawing took them).  No test assertion: a fuzzer calls it too.
template <class tObject>
std::optional<tFoundDifference> findReuseDifference(
    const tGeneratedFamily<tObject>& family, const std::vector<tGeneratedStep>& steps, tFreshCaptures* cache = nullptr,
    const tKnownPlaces* known = nullptr, const std::vector<std::vector<tHandedOn>>* reusedCaptures = nullptr) {
  std::vector<std::vector<tHandedOn>> reused;
  if (reusedCaptures != nullptr) {
    reused = *reusedCaptures;
  } else {
    std::unique_ptr<tObject> object = family.makeFresh();
    for (const tGeneratedStep& step : steps) reused.push_back(family.run(*object, step));
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    const std::string what = describeStep(family, steps[i]);
    std::vector<tHandedOn> made;
    const std::vector<tHandedOn>* fresh = cache != nullptr ? cache->find(what) : nullptr;
    if (fresh == nullptr) {
      {
        std::unique_ptr<tObject> object = family.makeFresh();
        made = family.run(*object, steps[i]);
      }
      fresh = cache != nullptr ? &cache->keep(what, std::move(made)) : &made;
    }
    const std::vector<tHandedOn>& r = reused[i];
    for (size_t p = 0; p < r.size() && p < fresh->size(); ++p) {
      std::vector<std::string> keys;
      std::vector<tReuseDifference> d = unexplainedDifferences(r[p], (*fresh)[p], known, &keys);
      if (!d.empty()) return tFoundDifference{i, p, std::move(d), std::move(keys)};
    }
    if (r.size() != fresh->size() && (known == nullptr || known->count("phase count") == 0)) {
      tReuseDifference d;
      d.place = "phase count";
      d.reused = std::to_string(r.size());
      d.fresh = std::to_string(fresh->size());
      return tFoundDifference{i, std::min(r.size(), fresh->size()), {d}, {"phase count"}};
    }
  }
  return std::nullopt;
}

// True when the two share a difference's key.
inline bool sameDifference(const tFoundDifference& a, const tFoundDifference& b) {
  for (const std::string& x : a.keys) {
    if (std::find(b.keys.begin(), b.keys.end(), x) != b.keys.end()) return true;
  }
  return false;
}

// Delta debugging: the steps after the difference's step go, then ever
// smaller runs of steps, each setting of a step, each setting of every step
// at once, and each step's action for an earlier one, as long as a
// difference of a key of the one found stays.  Answers the shortest
// sequence found and its difference.
template <class tObject>
std::pair<std::vector<tGeneratedStep>, tFoundDifference> shrink(const tGeneratedFamily<tObject>& family,
                                                                std::vector<tGeneratedStep> steps,
                                                                tFoundDifference found, tFreshCaptures* cache = nullptr,
                                                                const tKnownPlaces* known = nullptr) {
  const tFoundDifference original = found;
  const auto keeps = [&](std::vector<tGeneratedStep>& candidate) {
    for (tGeneratedStep& s : candidate) s.what = describeStep(family, s);
    std::optional<tFoundDifference> d = findReuseDifference(family, candidate, cache, known);
    if (!d || !sameDifference(*d, original)) return false;
    candidate.resize(d->step + 1);
    steps = candidate;
    found = std::move(*d);
    return true;
  };
  steps.resize(found.step + 1);
  for (int round = 0; round < 4; ++round) {
    bool changed = false;
    for (size_t chunk = std::max<size_t>(steps.size() / 2, 1);; chunk /= 2) {
      for (size_t at = 0; at < steps.size() && steps.size() > 1;) {
        std::vector<tGeneratedStep> candidate = steps;
        candidate.erase(candidate.begin() + at, candidate.begin() + std::min(at + chunk, candidate.size()));
        if (!candidate.empty() && keeps(candidate)) {
          changed = true;
        } else {
          at += chunk;
        }
      }
      if (chunk == 1) break;
    }
    std::set<uint32_t> ids;
    for (const tGeneratedStep& s : steps) {
      for (const tSetting& x : s.settings) ids.insert(x.id);
    }
    for (uint32_t id : ids) {
      std::vector<tGeneratedStep> candidate = steps;
      for (tGeneratedStep& s : candidate) std::erase_if(s.settings, [id](const tSetting& x) { return x.id == id; });
      changed = keeps(candidate) || changed;
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      for (size_t k = 0; k < steps[i].settings.size();) {
        std::vector<tGeneratedStep> candidate = steps;
        candidate[i].settings.erase(candidate[i].settings.begin() + k);
        if (keeps(candidate)) {
          changed = true;
        } else {
          ++k;
        }
        if (i >= steps.size()) break;
      }
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      for (size_t a = 0; a < steps[i].action; ++a) {
        std::vector<tGeneratedStep> candidate = steps;
        candidate[i].action = a;
        if (keeps(candidate)) {
          changed = true;
          break;
        }
      }
    }
    if (!changed) break;
  }
  for (tGeneratedStep& s : steps) s.what = describeStep(family, s);
  return {steps, found};
}

// The text a failure prints: the steps, each with its settings, and the
// differences.
template <class tObject>
std::string describeFound(const tGeneratedFamily<tObject>& family, const std::vector<tGeneratedStep>& steps,
                          const tFoundDifference& found) {
  std::string text = family.name + ": the reused object differs from a fresh one at step " +
                     std::to_string(found.step) + ", phase " + std::to_string(found.phase) + " of this sequence (" +
                     std::to_string(steps.size()) + " steps):\n";
  for (size_t i = 0; i < steps.size(); ++i) text += "  step " + std::to_string(i) + " " + steps[i].what + "\n";
  text += "differences:\n";
  for (const tReuseDifference& d : found.differences) {
    text += "  " + d.place + ": reused " + d.reused + ", fresh " + d.fresh + "\n";
  }
  return text;
}

struct tGeneratedRun {
  size_t sequences = 0;
  size_t steps = 0;
  // Each difference of its own places found, shrunk, as printed.
  std::vector<std::string> found;
};

// The fixed-seed driver of a test: `sequences` sequences of `length` steps
// drawn from the seed, each guided by the reused object's refusals
// (drawGuidedSequence) and building on the states earlier ones reached
// (tReachedStates); each difference is shrunk, printed and fails the
// test; the run goes on for differences of other keys (the keys shown are
// left out of later searches), up to `most`.
// The build runs the first kReuseSharePercent percent of that count (at
// least one sequence) and draws none after kReuseBudgetSeconds.
// QV_REUSE_SEQUENCES, QV_REUSE_SEED, QV_REUSE_MOST and QV_REUSE_BUDGET
// (seconds, 0 for none), when set, give the count (whole, whatever the
// build), the seed, the most differences and the budget of a longer or
// another run.
#ifndef QV_REUSE_SHARE
#define QV_REUSE_SHARE 100
#endif
#ifndef QV_REUSE_BUDGET_SECONDS
#define QV_REUSE_BUDGET_SECONDS 45
#endif
inline constexpr size_t kReuseSharePercent = QV_REUSE_SHARE;
inline constexpr double kReuseBudgetSeconds = QV_REUSE_BUDGET_SECONDS;

template <class tObject>
tGeneratedRun runGeneratedReuse(const tGeneratedFamily<tObject>& family, uint64_t seed, size_t sequences, size_t length,
                                size_t most = 4) {
  sequences = std::max<size_t>(sequences * kReuseSharePercent / 100, 1);
  double budget = kReuseBudgetSeconds;
  if (const char* n = std::getenv("QV_REUSE_SEQUENCES")) sequences = std::strtoull(n, nullptr, 10);
  if (const char* s = std::getenv("QV_REUSE_SEED")) seed = std::strtoull(s, nullptr, 10);
  if (const char* m = std::getenv("QV_REUSE_MOST")) most = std::strtoull(m, nullptr, 10);
  if (const char* b = std::getenv("QV_REUSE_BUDGET")) budget = std::strtod(b, nullptr);
  const auto started = std::chrono::steady_clock::now();
  const auto spent = [started] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  };
  tGeneratedRun run;
  tFreshCaptures cache;
  tKnownPlaces known;
  tChoices choices(seed);
  tReachedStates reached;
  for (size_t q = 0; q < sequences && run.found.size() < most; ++q) {
    if (budget > 0 && spent() >= budget) break;
    const tDrawnSequence drawn = drawGuidedSequence(family, choices, length, &reached);
    reached.learn(drawn);
    const std::vector<tGeneratedStep>& steps = drawn.steps;
    ++run.sequences;
    run.steps += steps.size();
    std::optional<tFoundDifference> d = findReuseDifference(family, steps, &cache, &known, &drawn.reused);
    if (!d) continue;
    auto [shortest, difference] = shrink(family, steps, *d, &cache, &known);
    known.insert(d->keys.begin(), d->keys.end());
    known.insert(difference.keys.begin(), difference.keys.end());
    const std::string text = "seed " + std::to_string(seed) + ", sequence " + std::to_string(q) + ": " +
                             describeFound(family, shortest, difference);
    run.found.push_back(text);
    ADD_FAILURE() << text;
  }
  std::printf("%s: %zu sequences of %zu, %zu steps, %zu differences, %.1f s\n", family.name.c_str(), run.sequences,
              sequences, run.steps, run.found.size(), spent());
  return run;
}

}  // namespace nQVTEST000
