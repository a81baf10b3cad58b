// What the AO channel tests share: a parent expert that answers chosen
// attributes, attribute access by identifier, and a verification of a
// fixture channel with values written as an application writes them.
#pragma once

#include <map>
#include <memory>

#include "module/ao/tAORefactorChannelExpert.h"
#include "testPrelude.h"
#include "testsupport/aoChannelFixtures.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using nQVTARNX100::tAORefactorChannelExpert;
using nQVTEST000::setByApplication;

constexpr char kChannelPath[] = "source/qvmfxx/aoRefactor/tAORefactorChannelExpert";

// A parent channel expert that answers the attributes it holds.
class tParentExpert final : public nQVTARNX100::tChannelExpert {
 public:
  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID, const nQVSTL100::tWString&,
                                              tStatus2&) override {
    return nullptr;
  }
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID id, tStatus2&) override {
    auto it = held.find(id);
    return it != held.end() ? static_cast<nQVHUXO100::tObject*>(&it->second) : nullptr;
  }
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter&, tStatus2&) override {}
  nQVHUXO100::tObject* queryOwnInterface(const nQVHUXO100::tClass&, tStatus2&) override { return nullptr; }
  nQVQATA200::tAttributeBase* hold(nQVVTXA100::tAttributeID id) { return &held.try_emplace(id, id).first->second; }
  std::map<uint32_t, nQVQATA200::tAttribute<uint32_t>> held;
};

inline nQVQATA200::tAttributeBase* attributeOf(tAORefactorChannelExpert& channel, uint32_t id) {
  tStatus2 s;
  return channel.map().getAttribute(id, s);
}

template <class T>
nQVQATA200::tAttribute<T>& typed(tAORefactorChannelExpert& channel, uint32_t id) {
  nQVQATA200::tAttributeBase* a = attributeOf(channel, id);
  return *static_cast<nQVQATA200::tAttribute<T>*>(a->___CPPKRLDynamicCast(&nQVQATA200::tAttribute<T>::___classID));
}
inline double effective(tAORefactorChannelExpert& channel, uint32_t id) {
  return typed<double>(channel, id).getEffectiveValue();
}

// One fixture product, a task on it and its first channel "ao0".
struct tAOBench {
  explicit tAOBench(const nQVTEST000::tAOFixtureOptions& options = {},
                    const nQVTARNRLP100::tProductDescriptorRecord* row = nQVTEST000::findAORow(4))
      : fixture(nQVTEST000::makeAOFixture(*row, options)), task(&facade) {
    facade.offersChannelSide = true;
  }
  tAORefactorChannelExpert& channel(const char16_t* physical = u"ao0") {
    tStatus2 s;
    tAORefactorChannelExpert* c = task.add(fixture->product, physical, s);
    EXPECT_THAT(s, IsClean());
    return *c;
  }
  std::unique_ptr<nQVTEST000::tAOFixtureProduct> fixture;
  nQVTEST000::tFakeTaskFacade facade;
  nQVTEST000::tAOChannelTask task;
};

}  // namespace
