// What the host's task scenarios share: creating a device expert by class
// name with its task, writing application values as an application does,
// and printing attributes, statuses, deployed settings and control
// operations.
#pragma once

#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/applicationValues.h"
#include "platform/vtxfu/qata/channelInterfaces.h"
#include "platform/vtxfu/qata/expertInterfaces.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "sim/task/tHostTask.h"

namespace nQVSIM000::nTaskScenario {

using nQVTRAX100::tStatus2;

// createChannels compares against this code to report a channel the product data lacks in other
// words than a plain refusal.
constexpr int32_t kStatusPhysicalChannelNotFound = -200170;

// A create and a destroy function that do nothing. The code passed in is left as it was, so a
// caller gets a null object without an error being set.
inline nQVHUXO100::tObject* noInstance(int32_t&) { return nullptr; }
inline void noDestroy(nQVHUXO100::tObject*, int32_t&) {}

// Asks the object for its T view by T's class token. A null object gives null, so a lookup's
// result can be passed straight in; callers test only the pointer returned here.
template <class T>
T* castTo(nQVHUXO100::tObject* object) {
  return object != nullptr ? static_cast<T*>(object->___CPPKRLDynamicCast(&T::___classID)) : nullptr;
}

// Writes the shortest text that reads back as the same double, then adds ".0" when it would look
// like an integer: 10 becomes "10.0", while 0.5, 1e+20 and inf stay as they are.
inline std::string number(double value) {
  char text[64];
  // to_chars writes no terminating zero, so the string is built from the range up to end. The
  // shortest form of a double needs at most 24 characters, so the buffer cannot run out.
  auto [end, error] = std::to_chars(text, text + sizeof(text), value);
  std::string out(text, end);
  if (out.find_first_of(".e") == std::string::npos && out.find("inf") == std::string::npos) out += ".0";
  return out;
}
inline std::string number(uint64_t value) { return std::to_string(value); }
inline std::string number(uint32_t value) { return std::to_string(value); }
inline std::string number(int32_t value) { return std::to_string(value); }

// "0x230A 33554432 in [0, 33554432]" or "0x2232 12524 in {12523, 12524}".
template <class T>
bool describeTyped(uint32_t id, nQVHUXO100::tObject* object, bool effective, std::string& line) {
  // The cast doubles as the type test. On a mismatch line is left untouched, so the caller can try
  // the next type with the same string.
  auto* attribute = castTo<nQVQATA200::tAttribute<T>>(object);
  if (attribute == nullptr) return false;
  char head[16];
  std::snprintf(head, sizeof(head), "0x%04X ", id);
  line = head + number(effective ? attribute->getEffectiveValue() : attribute->getDefaultValue());
  // An effective value is shown alone; the range is only printed beside a default.
  if (effective) return true;
  const nQVQATA200::iRange<T>* range = attribute->getRange();
  if (range == nullptr) return true;
  if (range->kind() == nQVQATA200::tRangeKind::discrete) {
    line += " in {";
    // Converting to T selects the overload of number for the attribute's type, so the members of a
    // double range keep their ".0" like the value before them.
    for (uint64_t i = 0; i < range->count(); ++i) line += (i != 0 ? ", " : "") + number(T(range->valueAt(i)));
    line += "}";
  } else {
    // A range of any kind but discrete is printed by its two bounds.
    line += " in [" + number(T(range->minimum())) + ", " + number(T(range->maximum())) + "]";
  }
  return true;
}

inline std::string quoted(const nQVSTL100::tWString& text) {
  std::string out = "\"";
  for (char16_t c : text) out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
  return out + "\"";
}

// "0x1920 \"\"" or "0x1926 \"Volts\" in {\"Volts\", \"From Custom Scale\"}" for a
// wide-string attribute; "0x1930 (2 values)" for a list.
inline bool describeText(uint32_t id, nQVHUXO100::tObject* object, bool effective, std::string& line) {
  char head[16];
  std::snprintf(head, sizeof(head), "0x%04X ", id);
  using tText = nQVVTXS100::tCaseInsensitiveBasicString;
  if (auto* text = castTo<nQVQATA200::tAttribute<tText>>(object)) {
    line = head + quoted(effective ? text->getEffectiveValue().plain() : text->getDefaultValue().plain());
    const nQVQATA200::iRange<tText>* range = text->getRange();
    // Only a discrete range adds anything to a text; with another kind or no range the quoted
    // value stands alone.
    if (effective || range == nullptr || range->kind() != nQVQATA200::tRangeKind::discrete) return true;
    line += " in {";
    for (uint64_t i = 0; i < range->count(); ++i) {
      const char16_t* value = range->valueAt(i);
      // A null entry is printed as "" instead of being handed to the string's constructor.
      line += (i != 0 ? ", " : "") + quoted(nQVSTL100::tWString(value != nullptr ? value : u""));
    }
    line += "}";
    return true;
  }
  // For lists only the number of elements is shown, never their contents, and no range.
  size_t count = 0;
  if (auto* list = castTo<nQVQATA200::tAttribute<nQVQATA200::tWideStringList>>(object)) {
    count = (effective ? list->getEffectiveValue() : list->getDefaultValue()).size();
  } else if (auto* values = castTo<nQVQATA200::tAttribute<nQVQATA200::tDoubleVector>>(object)) {
    count = (effective ? values->getEffectiveValue() : values->getDefaultValue()).size();
  } else {
    return false;
  }
  line = head + std::string("(") + std::to_string(count) + (count == 1 ? " value)" : " values)");
  return true;
}

// The default and range of an attribute, or its effective value.
inline std::string describeAttribute(uint32_t id, nQVHUXO100::tObject* object, bool effective = false) {
  std::string line;
  // A lookup that found nothing still gives a line, so the printed list keeps one line per
  // identifier.
  if (object == nullptr) {
    char text[40];
    std::snprintf(text, sizeof(text), "0x%04X (none)", id);
    return text;
  }
  // The types are tried in turn and the first that matches fills line; the || stops there. An
  // attribute of a further type needs its own call here, or it is printed as "(another type)".
  if (describeTyped<uint64_t>(id, object, effective, line) || describeTyped<int32_t>(id, object, effective, line) ||
      describeTyped<double>(id, object, effective, line) || describeTyped<uint32_t>(id, object, effective, line) ||
      describeText(id, object, effective, line)) {
    return line;
  }
  char text[40];
  std::snprintf(text, sizeof(text), "0x%04X (another type)", id);
  return text;
}

// Collects the identifiers an expert enumerates.
class tIDList final : public nQVQATA200::tAttributeIDAdder {
 public:
  // An identifier that arrives with a fatal status is dropped; a warning does not keep it out.
  void add(const nQVVTXA100::tAttributeID& id, tStatus2& status) override {
    if (status.isNotFatal()) ids.push_back(id);
  }
  std::vector<nQVVTXA100::tAttributeID> ids;
};

// Every attribute an expert enumerates, with its default and range, as the
// expert answers it by identifier.
template <class tLookup>
void printAttributes(const char* title, const tIDList& list, tLookup lookup) {
  std::printf("%s (%zu):\n", title, list.ids.size());
  for (nQVVTXA100::tAttributeID id : list.ids) {
    // A fresh status for each identifier keeps one failed lookup from spoiling those after it.
    tStatus2 status;
    std::printf("  %s\n", describeAttribute(id, lookup(id, status)).c_str());
  }
}

// "control 1 to primitive 7 refused": the control operation a status came
// from, for the step's line.
inline std::string refusedControl(const nQVOBLA100::tControlOperation& operation) {
  return "control " + std::to_string(operation.code) + " to primitive " + std::to_string(operation.runtimePrimitiveID) +
         " refused";
}

// Sends the control operations to the task in order, up to the first one
// refused; refused, when given, then names it.
inline void sendControls(tHostTaskFacade& facade, const std::vector<nQVOBLA100::tControlOperation>& operations,
                         tStatus2& status, std::string* refused = nullptr) {
  for (const nQVOBLA100::tControlOperation& operation : operations) {
    // Tested before each send, so a status already fatal on entry sends nothing and leaves refused
    // unchanged. Warnings do not stop the sequence.
    if (status.isFatal()) return;
    facade.control(operation, nullptr, nullptr, status);
    // The status was not fatal before this call, so a fatal one now belongs to this operation, and
    // refused names the right one.
    if (status.isFatal() && refused != nullptr) *refused = refusedControl(operation);
  }
}

inline std::string describeStatus(const tStatus2& status) {
  return std::to_string(status.getCode()) + " at \"" + status.getFile() + "\" line " + std::to_string(status.getLine());
}

// T is deduced from the value and must be the attribute's exact type: a plain int finds an int32_t
// attribute but not a uint32_t or uint64_t one. An attribute of another type is reported like a
// missing one, and nothing is written.
template <class T>
bool writeTiming(nQVQATA200::iTimingExpert& timing, uint32_t id, T value) {
  tStatus2 status;
  auto* attribute = castTo<nQVQATA200::tAttribute<T>>(timing.getAttribute(id, status));
  if (attribute == nullptr) {
    std::fprintf(stderr, "qvhost: the timing attribute 0x%04X is not there\n", id);
    return false;
  }
  nQVQATA200::writeApplicationValue(*attribute, value);
  std::printf("  set 0x%04X = %s\n", id, number(value).c_str());
  return true;
}

// The expert, its interfaces and the task it belongs to, destroyed through
// the expert's class.
struct tScenarioTask {
  // Declared first and so destroyed last: the destructor's body deletes the expert while the host
  // and the configurations still exist.
  tHostTask host;
  nQVHUXO100::tObject* object = nullptr;
  nQVQATA200::iDeviceExpert* expert = nullptr;
  std::vector<nQVQATA200::tPhysicalChannelConfiguration> configurations;

  explicit tScenarioTask(const char* deviceExpertClass) {
    // createChannel is given pointers into this vector. Room for four keeps those addresses fixed
    // through the fourth channel; a scenario with more channels needs a larger reserve, since
    // growth moves the elements.
    configurations.reserve(4);
    int32_t code = 0;
    const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(deviceExpertClass, code);
    // When the class is not found or makes no instance, object and expert stay null. The
    // constructor reports nothing, so test expert before calling channel or createChannels, which
    // use it unchecked.
    if (code >= 0) object = cls.newInstance(code);
    expert = castTo<nQVQATA200::iDeviceExpert>(object);
  }
  ~tScenarioTask() {
    if (object != nullptr) {
      int32_t code = 0;
      // The instance came from its class and goes back through it, not through delete. The code is
      // dropped, as a destructor has no caller to report to.
      object->getClass(code).deleteInstance(object, code);
    }
  }
  nQVQATA200::iChannelExpert* channel(const char16_t* name, tStatus2& status) {
    nQVQATA200::tPhysicalChannelConfiguration configuration;
    nQVSTL100::tVector<nQVSTL100::tWString> names;
    names.push_back(nQVSTL100::tWString(name));
    configuration.setPhysicalChannelNames(names, status);
    configuration.setEndpointDeviceIdentifier(nQVSTL100::tWString(u"Dev1"), status);
    // The local configuration ends with this call, so the copy in the vector is stored first and
    // the iterator points to that copy.
    configurations.push_back(configuration);
    return expert->createChannel(nQVSTL100::tWString(name),
                                 nQVQATA200::tPhysicalChannelConfigurationItr(&configurations.back()), status);
  }
  // Creates the channels in order, printing each; false (with the cause on
  // standard error) at the first one refused.
  bool createChannels(std::initializer_list<const char16_t*> names, tStatus2& status) {
    for (const char16_t* name : names) {
      // A null expert marks the refusal, not the status. Channels created before it stay in the
      // task, and the names after it are not tried.
      nQVQATA200::iChannelExpert* created = channel(name, status);
      std::string narrow;
      // Narrowed for printing only, by cutting each unit to a char, so the names should be ASCII;
      // the expert gets the wide name.
      for (const char16_t* c = name; *c != 0; ++c) narrow.push_back(static_cast<char>(*c));
      if (created == nullptr) {
        if (status.getCode() == kStatusPhysicalChannelNotFound) {
          std::fprintf(stderr, "qvhost: the product data does not give the channel %s: %s\n", narrow.c_str(),
                       describeStatus(status).c_str());
        } else {
          std::fprintf(stderr, "qvhost: the channel %s was refused: %s\n", narrow.c_str(),
                       describeStatus(status).c_str());
        }
        return false;
      }
      std::printf("  channel %s created\n", narrow.c_str());
    }
    return true;
  }
};

// The four operation lists are gathered from the provider only to be printed; sendControls is what
// passes operations to the task. The settings come from the task's host instead, and show what is
// deployed once the lists were gathered.
inline void printLists(tScenarioTask& task, nQVQATA200::iControlProviderExpert* provider) {
  tStatus2 status;
  tControlOperationList commit, start, stop, uncommit;
  provider->addCommitControlOperations(commit, status);
  provider->addStartControlOperations(start, status);
  provider->addStopControlOperations(stop, status);
  provider->addUncommitControlOperations(uncommit, status);
  std::printf("deployed settings:\n");
  for (const std::string& line : task.host.describeDeployedSettings()) std::printf("  %s\n", line.c_str());
  std::printf("control operations:\n");
  std::printf("  commit   %s\n", describeControlOperations(commit.items).c_str());
  std::printf("  start    %s\n", describeControlOperations(start.items).c_str());
  std::printf("  stop     %s\n", describeControlOperations(stop.items).c_str());
  std::printf("  uncommit %s\n", describeControlOperations(uncommit.items).c_str());
}

}  // namespace nQVSIM000::nTaskScenario
