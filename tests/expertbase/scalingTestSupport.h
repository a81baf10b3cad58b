// What the scaling tests share: a channel whose own link is a linear scale,
// an attribute table standing for a channel's attribute provider, and a task
// facade whose channel side hands that provider out.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "module/expertbase/channels/tScalingChannelExpert.h"
#include "module/runtime/status/setStatus.h"
#include "platform/vtxfu/qata/iTaskFacade.h"
#include "platform/vtxfu/quib/scaleExpressions.h"
#include "testsupport/tNeutralTaskFacade.h"

namespace nQVTEST000 {

// A channel whose link scales by slope * x + offset and back.  It records
// each use of its link into a trace, when given one, and can fail once.
class tLinearChannel : public nQVTARNX100::tScalingChannelExpert {
 public:
  tLinearChannel(const char16_t* name, double slope, double offset, nQVQATA200::iChannelExpert* parent,
                 nQVQATA200::iTaskFacade* task, nQVTRAX100::tStatus2& status, std::vector<std::string>* trace = nullptr)
      : tScalingChannelExpert(nQVSTL100::tWString(name), task, parent, status),
        mLabel(1, static_cast<char>(name[0])),
        mTrace(trace) {
    setScale(slope, offset);
  }
  void setScale(double slope, double offset) {
    mForward.setScalingValues(slope, offset);
    if (slope != 0.0) mReverse.setScalingValues(1.0 / slope, -offset / slope);
  }

  double scaleValue(double value, uint32_t, uint32_t, uint32_t*, nQVTRAX100::tStatus2& status) override {
    if (mTrace != nullptr) mTrace->push_back(mLabel + "+");
    if (failNext && status.isNotFatal()) {
      failNext = false;
      nQVTARNR100::nQVKOALA_1_0::setStatus(status, -200077, "test", 1);
    }
    return mForward.evaluate(value, status);
  }
  double unscaleValue(double value, uint32_t, uint32_t, uint32_t*, nQVTRAX100::tStatus2& status) override {
    if (mTrace != nullptr) mTrace->push_back(mLabel + "-");
    return mReverse.evaluate(value, status);
  }
  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID, const nQVSTL100::tWString&,
                                              nQVTRAX100::tStatus2&) override {
    return nullptr;
  }
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID, nQVTRAX100::tStatus2&) override { return nullptr; }
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter&, nQVTRAX100::tStatus2&) override {}

  bool failNext = false;

 private:
  std::string mLabel;
  std::vector<std::string>* mTrace;
  nQVQUIB200::tInputLinearScaleExpression mForward;
  nQVQUIB200::tOutputLinearScaleExpression mReverse;
};

// Attributes by identifier (not owned).
class tAttributeTable final : public nQVQATA200::iAttributeProvider {
 public:
  void add(nQVQATA200::tAttributeBase& attribute) { mAttributes[attribute.id()] = &attribute; }
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, const char16_t*,
                                           nQVTRAX100::tStatus2& status) override {
    return getAttribute(id, status);
  }
  nQVQATA200::tAttributeBase* getAttribute(nQVVTXA100::tAttributeID id, nQVTRAX100::tStatus2&) override {
    auto it = mAttributes.find(id);
    return it != mAttributes.end() ? it->second : nullptr;
  }

 private:
  std::map<uint32_t, nQVQATA200::tAttributeBase*> mAttributes;
};

// A task whose channel side answers one provider for every channel (or
// none) and records the names it was asked for.
class tChannelTask final : public tNeutralTaskFacade, public nQVQATA200::iChannelTaskFacade {
 public:
  nQVQATA200::iAttributeProvider* provider = nullptr;
  int32_t failWith = 0;
  std::vector<std::u16string> askedFor;

  nQVQATA200::iAttributeProvider* getChannelAttributeProvider(const nQVSTL100::tWString& channelName,
                                                              nQVTRAX100::tStatus2& status) override {
    askedFor.emplace_back(channelName.data(), channelName.size());
    if (failWith != 0) {
      nQVTARNR100::nQVKOALA_1_0::setStatus(status, failWith, "test", 9);
      return nullptr;
    }
    return provider;
  }

  // The settings side is not used by these tests.
  bool check(nQVTRAX100::tStatus2&) override { return false; }

  using tNeutralTaskFacade::___CPPKRLDynamicCast;
  void* ___CPPKRLDynamicCast(const void* token) override {
    if (token == &nQVQATA200::iChannelTaskFacade::___classID) {
      return static_cast<nQVQATA200::iChannelTaskFacade*>(this);
    }
    return castAsTask(token);
  }
};

}  // namespace nQVTEST000
