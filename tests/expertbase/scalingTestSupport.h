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

namespace nQVTEST000 {

// A channel whose link scales by slope * x + offset and back.  It records
// each use of its link into a trace, when given one, and can fail once.
class tLinearChannel : public nQVTARNX100::tScalingChannelExpert {
 public:
  tLinearChannel(const char16_t* name, double slope, double offset, nQVQATA200::iChannelExpert* parent,
                 nQVQATA200::iTaskFacade* task, nQVTRAX100::tStatus2& status,
                 std::vector<std::string>* trace = nullptr)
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
class tChannelTask final : public nQVQATA200::iTaskFacade, public nQVQATA200::iChannelTaskFacade {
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

  const void* ___CPPKRLDynamicCast(const void* token) const override {
    return const_cast<tChannelTask*>(this)->___CPPKRLDynamicCast(token);
  }
  void* ___CPPKRLDynamicCast(const void* token) override {
    if (token == &nQVQATA200::iChannelTaskFacade::___classID) {
      return static_cast<nQVQATA200::iChannelTaskFacade*>(this);
    }
    return nQVQATA200::iTaskFacade::___CPPKRLCast(this, token);
  }

  // The settings side is not used by these tests.
  uint32_t reserveRuntimePrimitiveID(nQVTRAX100::tStatus2&) override { return 0; }
  void releaseRuntimePrimitiveID(uint32_t, nQVTRAX100::tStatus2&) override {}
  void addSettings(const nQVOBLA100::iPrimitiveSettings&, const nQVSTL100::tString&,
                   const nQVOBLA100::tEnvironmentID&, nQVTRAX100::tStatus2&) override {}
  void removeSettings(const uint32_t&, const nQVOBLA100::tEnvironmentID&, nQVTRAX100::tStatus2&) override {}
  void updateSettings(const nQVOBLA100::iPrimitiveSettings&, const nQVOBLA100::tEnvironmentID&, uint32_t,
                      nQVTRAX100::tStatus2&) override {}
  void control(const nQVOBLA100::tControlOperation&, nQVOBLA100::tFixedSizeControlParameterBlock*,
               nQVOBLA100::tFixedSizeControlParameterBlock*, nQVTRAX100::tStatus2&) override {}
  bool check(nQVTRAX100::tStatus2&) override { return false; }
  nQVSTL100::tWString getStorageLocation(nQVTRAX100::tStatus2&) override { return {}; }
  bool areAttributesLocked(nQVTRAX100::tStatus2&) override { return false; }
  bool isReady(nQVTRAX100::tStatus2&) override { return true; }
  uint32_t getState(nQVTRAX100::tStatus2&) override { return 0; }
  bool isKernelMode(nQVTRAX100::tStatus2&) override { return false; }
};

}  // namespace nQVTEST000
