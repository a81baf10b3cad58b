#include <gtest/gtest.h>

#include "module/runtime/registration/brokerClass.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "testsupport/allocFaults.h"
#include "testsupport/failureSweep.h"
#include "testsupport/statusMatchers.h"

namespace nQVTESTREG {

// An interface of another library: cast through its own static function.
class iProbe : public virtual nQVHUXO100::tObject {
 public:
  static const void* const ___classID;
  static void* ___CPPKRLCast(iProbe* object, const void* token) { return token == &___classID ? object : nullptr; }
  virtual int probe() const = 0;
};
const void* const iProbe::___classID = &iProbe::___classID;

class tBase : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tBase);
  virtual int value() const { return 1; }
};

class tLeaf : public tBase, public iProbe {
 public:
  QV_BROKER_CLASS(tLeaf);
  static inline int live = 0;
  tLeaf() { ++live; }
  ~tLeaf() override { --live; }
  int probe() const override { return 2; }
  int value() const override { return 3; }
};

class tOther : public virtual nQVHUXO100::tObject {
 public:
  QV_BROKER_CLASS(tOther);
};

}  // namespace nQVTESTREG

QV_REGISTER_ABSTRACT_CLASS(nQVTESTREG::tBase, "nQVTESTREG::tBase", QV_MODULE_BASES(), QV_PLATFORM_BASES());
QV_REGISTER_CLASS(nQVTESTREG::tLeaf, "nQVTESTREG::tLeaf<nQVTESTREG::tArg>", QV_MODULE_BASES(nQVTESTREG::tBase),
                  QV_PLATFORM_BASES(nQVTESTREG::iProbe));
QV_REGISTER_CLASS(nQVTESTREG::tOther, "nQVTESTREG::tOther", QV_MODULE_BASES(), QV_PLATFORM_BASES());

namespace {

using namespace nQVTESTREG;
using nQVHUXO100::tClass;
using nQVTARNR100::createInstanceAs;
using nQVTARNR100::destroyThroughClass;

tClass leafClass() {
  int32_t status = 0;
  return tClass::forName("nQVTESTREG::tLeaf<nQVTESTREG::tArg>", status);
}

TEST(Registration, FindsATemplateInstanceByItsExactName) {
  EXPECT_EQ(leafClass().record, &tLeaf::___myClassImplementation);
  for (const char* other : {"nQVTESTREG::tLeaf<tArg>", "nQVTESTREG::tLeaf< nQVTESTREG::tArg>", "nQVTESTREG::tLeaf"}) {
    int32_t status = 0;
    EXPECT_EQ(tClass::forName(other, status).record, nullptr) << other;
    EXPECT_LT(status, 0);
  }
}

TEST(Registration, CastsByOwnModuleAndPlatformTokens) {
  int32_t status = 0;
  tBase* base = createInstanceAs<tBase>(leafClass(), status);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->value(), 3);
  nQVHUXO100::tObject* object = base->___HUXOGetTObject();
  EXPECT_EQ(object->___CPPKRLDynamicCast(&tLeaf::___classID), static_cast<tLeaf*>(base));
  auto* probe = static_cast<iProbe*>(object->___CPPKRLDynamicCast(&iProbe::___classID));
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->probe(), 2);
  EXPECT_EQ(object->___CPPKRLDynamicCast(&tOther::___classID), nullptr);
  EXPECT_EQ(object->___CPPKRLDynamicCast(&nQVHUXO100::tObject::___classID), object);
  const nQVHUXO100::tObject* constObject = object;
  EXPECT_EQ(constObject->___CPPKRLDynamicCast(&tBase::___classID), base);

  // The class slot is filled by the first getClass and then kept.
  EXPECT_EQ(object->getTObjectClass(status).record, nullptr);
  EXPECT_EQ(object->getClass(status), leafClass());
  EXPECT_EQ(object->getTObjectClass(status).record, &tLeaf::___myClassImplementation);

  status = 5;  // a warning survives a clean destruction
  destroyThroughClass(object, status);
  EXPECT_EQ(status, 5);
  EXPECT_EQ(tLeaf::live, 0);
}

TEST(Registration, AWrongInterfaceGives89000AndDestroysTheObject) {
  int32_t status = 7;
  EXPECT_EQ(createInstanceAs<tOther>(leafClass(), status), nullptr);
  EXPECT_EQ(status, -89000);
  EXPECT_EQ(tLeaf::live, 0);

  nQVTRAX100::tStatus2 status2;
  EXPECT_EQ(createInstanceAs<tOther>(leafClass(), status2), nullptr);
  EXPECT_THAT(status2, nQVTEST000::HasCode(-89000));
}

TEST(Registration, AbstractClassesCannotBeCreatedOrDestroyed) {
  int32_t status = 3;
  const tClass cls = nQVTARNR100::classOf<tBase>();
  EXPECT_EQ(cls.newInstance(status), nullptr);
  EXPECT_EQ(status, -88306);
  status = 0;
  EXPECT_EQ(createInstanceAs<tBase>(cls, status), nullptr);
  EXPECT_EQ(status, -88306);  // not -89000: the factory's error came first
  status = 0;
  cls.deleteInstance(nullptr, status);
  EXPECT_EQ(status, -88306);
  const auto all = nQVHUXO100::registeredClasses();
  for (const auto& c : all) {
    if (c.name == "nQVTESTREG::tBase") {
      EXPECT_TRUE(c.isAbstract);
    }
    if (c.name == "nQVTESTREG::tOther") {
      EXPECT_FALSE(c.isAbstract);
    }
  }
}

TEST(Registration, AFactoryWithAnErrorAllocatesNothingAndADestroyWithAnErrorKeepsTheObject) {
  int32_t status = -1;
  nQVTEST000::tAllocationCounter counter;
  EXPECT_EQ(tLeaf::createInstance(status), nullptr);
  EXPECT_EQ(counter.attempts(), 0u);

  status = 0;
  nQVHUXO100::tObject* object = tLeaf::createInstance(status);
  ASSERT_NE(object, nullptr);
  status = -1;
  nQVTARNR100::destroyBrokerObject(object, status);
  EXPECT_EQ(tLeaf::live, 1);
  nQVTRAX100::tStatus2 caller;
  caller._setBareCode(9);
  destroyThroughClass(object, caller);  // a fresh status, merged
  EXPECT_EQ(tLeaf::live, 0);
  EXPECT_EQ(caller.getCode(), 9);
}

TEST(Registration, EveryAllocationFailureOfACreateByNameGivesMemoryFullAndLeaksNothing) {
  const auto summary = nQVTEST000::sweepAllocationFailures([] {
    nQVTRAX100::tStatus2 status;
    int32_t code = 0;
    const tClass cls = tClass::forName("nQVTESTREG::tLeaf<nQVTESTREG::tArg>", code);
    tBase* object = createInstanceAs<tBase>(cls, status);
    const bool created = object != nullptr;
    if (created) {
      destroyThroughClass(object->___HUXOGetTObject(), status);
      EXPECT_EQ(status.getCode(), 0) << "a clean destruction reports nothing";
    }
    EXPECT_EQ(tLeaf::live, 0);
    return nQVTEST000::tSweepOutcome<bool>{status.getCode(), created};
  });
  EXPECT_EQ(summary.allocations, 1u);
  EXPECT_EQ(summary.reported, 1u);
}

TEST(Registration, ANameThatCannotBeCopiedRegistersUnderAnEmptyName) {
  nQVTEST000::tFailAllAllocations fail;
  nQVHUXO100::tClassImplementation record(nQVTARNR100::tRegistrationName("nQVTESTREG::tLost").c_str(),
                                          &tOther::createInstance, &nQVTARNR100::destroyBrokerObject,
                                          &tOther::___classID);
  EXPECT_STREQ(record.getName(), "");
  int32_t status = 0;
  EXPECT_EQ(tClass::forName("nQVTESTREG::tLost", status).record, nullptr);
}

}  // namespace
