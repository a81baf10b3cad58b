// Small fakes around attributes: a provider over a map, an observer and a
// committal strategy that record what they are asked and answer as told.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "module/runtime/status/setStatus.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTESTATTR {

// Test doubles that log each call before deciding its outcome, so a test can also count calls that
// end in an error. The provider looks attributes up by identifier, while the observer and the
// committal strategy put a test-chosen code into the caller's status. Zero, the default code,
// leaves that status untouched.
class tFakeProvider : public nQVQATA200::iAttributeProvider {
 public:
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, const char16_t*,
                                           nQVTRAX100::tStatus2& status) override {
    return getAttribute(id, status);
  }
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2& status) override {
    // Logged ahead of the status check, so a lookup under a fatal status still counts although it
    // yields nullptr.
    lookups.push_back(id);
    if (status.isFatal()) return nullptr;
    auto it = attributes.find(id);
    return it != attributes.end() ? it->second : nullptr;
  }
  void add(nQVQATA200::tAttributeBase& attribute) {
    nQVTRAX100::tStatus2 status;
    // Stores only the address, so the attribute must outlive its use here; a second attribute with
    // the same identifier replaces the first.
    attributes[attribute.getID(status)] = &attribute;
  }

  std::map<uint32_t, nQVQATA200::tAttributeBase*> attributes;
  std::vector<uint32_t> lookups;
};

class tFakeObserver : public nQVQATA200::iAttributeObserver {
 public:
  void notify(const nQVQATA200::iAttribute& previous, nQVQATA200::iAttribute& attribute,
              nQVTRAX100::tStatus2& status) override {
    auto* before = static_cast<const nQVQATA200::tAttribute<int32_t>*>(
        previous.___CPPKRLDynamicCast(&nQVQATA200::tAttribute<int32_t>::___classID));
    auto* after = static_cast<nQVQATA200::tAttribute<int32_t>*>(
        attribute.___CPPKRLDynamicCast(&nQVQATA200::tAttribute<int32_t>::___classID));
    // An attribute that is not int32_t is logged as -1, which looks the same as a real value of
    // -1. The three vectors grow together, so one index describes one notification.
    previousValues.push_back(before != nullptr ? before->getEffectiveValue() : -1);
    previousStates.push_back(previous.getValueState());
    newValues.push_back(after != nullptr ? after->getEffectiveValue() : -1);
    if (refuseWith != 0) nQVTARNR100::nQVKOALA_1_0::setStatus(status, refuseWith, "observer", 1);
  }
  int32_t refuseWith = 0;
  std::vector<int32_t> previousValues;
  std::vector<uint32_t> previousStates;
  std::vector<int32_t> newValues;
};

class tFakeCommittal : public nQVQATA200::iAttributeCommittalStrategy {
 public:
  uint32_t commit(nQVQATA200::iAttribute&, nQVTRAX100::tStatus2& status) override {
    ++calls;
    if (failWith != 0) nQVTARNR100::nQVKOALA_1_0::setStatus(status, failWith, "committal", 1);
    // Returned even when failWith has just set an error.
    return result;
  }
  int32_t failWith = 0;
  uint32_t result = 0;
  int calls = 0;
};

}  // namespace nQVTESTATTR
