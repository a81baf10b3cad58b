// A multimeter channel "dmm" of the student device on a recording task, a
// retriever double that hands out one chosen polynomial, and attribute
// access by identifier.
#pragma once

#include <memory>
#include <vector>

#include "module/dmm/dmmChannelDefaults.h"
#include "module/dmm/tLumo_DMMChannelExpert.h"
#include "testPrelude.h"
#include "testsupport/aoChannelFixtures.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNX100::tLumo_DMMChannelExpert;
using nQVTEST000::setByApplication;

// Errors raised in the shared channel expert are expected under this path, those of the student
// device's own class under the next one.
constexpr char kChannelPath[] = "source/qvmfxx/dmm/tDMMChannelExpert";
constexpr char kLumoChannelPath[] = "source/qvmfxx/lumo/dmm/tLumo_DMMChannelExpert";

// Takes the first record of the product table that has multimeter capabilities, and gives null
// when there is none.
const nQVTARNRLP100::tProductDescriptorRecord* studentDevice() {
  for (const auto* p : nQVTARNRLP100::kProductTable) {
    if (p->dmmCaps != nullptr) return p;
  }
  return nullptr;
}

// Hands out {offset, gain} for any range and records the ranges it was asked for.
class tRetrieverDouble final : public nQVTARNX100::iAICalibrationDataRetriever {
 public:
  void initialize(nQVVTS000::IvtsObjectEZPtr, const nQVTARNRLP100::tProductDescriptorRecord*, tStatus2&) override {}
  void loadCalibrationData(tStatus2&) override {}
  // Appends offset and then gain without clearing the vector first. With the defaults, 2.0 becomes
  // -0.0012 + 1.0005 * 2.0 = 1.9998.
  void getScalingCoefficients(nQVSTL100::tVector<double>& coefficients, const nQVTARNRLP100::tInterval* range, uint32_t,
                              nQVSTL100::tWString name, tStatus2&) override {
    // The pointer itself is kept, so a test can check which table interval was asked for. The name
    // is copied, and only the last one stays.
    asked.push_back(range);
    askedName = std::u16string(name.data(), name.size());
    (void)coefficients.push_back(offset);
    (void)coefficients.push_back(gain);
  }
  double offset = -0.0012;
  double gain = 1.0005;
  std::vector<const nQVTARNRLP100::tInterval*> asked;
  std::u16string askedName;
};

struct tDMMChannel {
  // Without a retriever the channel is given null in its place. The outcome of the construction is
  // left in status for the test to check.
  explicit tDMMChannel(uint32_t dataFormat = 0, bool withRetriever = true) {
    nQVSTL100::tVector<nQVSTL100::tWString> names;
    (void)names.push_back(nQVSTL100::tWString(u"dmm"));
    configuration.setPhysicalChannelNames(names, status);
    void* memory = nQVKEVA100::_memNewUsingCRT(sizeof(tLumo_DMMChannelExpert), 0, nullptr);
    channel.reset(::new (memory) tLumo_DMMChannelExpert(&facade, nullptr, nQVSTL100::tWString(u"Dev1/dmm"),
                                                        configuration, studentDevice(),
                                                        withRetriever ? &retriever : nullptr, dataFormat, status));
  }
  nQVQATA200::tAttributeBase* attribute(uint32_t id) {
    tStatus2 s;
    return channel->map().getAttribute(id, s);
  }
  template <class T>
  nQVQATA200::tAttribute<T>& typed(uint32_t id) {
    // The cast is made by class ID and its result used directly, so the identifier must exist and
    // its attribute must hold exactly a T.
    return *static_cast<nQVQATA200::tAttribute<T>*>(
        attribute(id)->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID));
  }
  template <class T>
  void set(uint32_t id, T value) {
    setByApplication<T>(attribute(id), value);
  }
  double effective(uint32_t id) { return typed<double>(id).getEffectiveValue(); }
  uint32_t verify(tStatus2& s) {
    // The start value is no real range index, so an index that was never written differs from
    // range 0.
    uint32_t index = 0xFFFFFFFF;
    channel->verifyAndGetRangeIndex(index, s);
    return index;
  }

  tStatus2 status;
  nQVTEST000::tFakeTaskFacade facade;
  nQVQATA200::tPhysicalChannelConfiguration configuration;
  tRetrieverDouble retriever;
  // Declared last and therefore destroyed first, while the facade, configuration and retriever it
  // was given still exist.
  std::unique_ptr<tLumo_DMMChannelExpert> channel;
};

}  // namespace
