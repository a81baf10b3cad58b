// The device experts' shared functions: environment identities, the
// primitive factory name of the immediate input transfer settings and the
// enum report item.
#include "module/expertbase/device/deviceExpertUtilities.h"

#include "testsupport/testPrelude.h"

namespace {

using nQVOBLA100::tEnvironmentID;

TEST(EnvironmentIdentity, DiffersInKindSecondWordOrAnyHostByte) {
  tStatus2 status;
  // The reference for the table; each differing row changes one part of it, so a part left out of
  // the comparison makes exactly that row fail.
  const tEnvironmentID base(1, 0, "hostA", status);
  struct tCase {
    const char* what;
    tEnvironmentID other;
    bool differs;
  };
  const tCase cases[] = {
      {"equal", tEnvironmentID(1, 0, "hostA", status), false},
      {"last host byte", tEnvironmentID(1, 0, "hostB", status), true},
      {"host length", tEnvironmentID(1, 0, "hostAA", status), true},
      {"kind", tEnvironmentID(2, 0, "hostA", status), true},
      {"second word", tEnvironmentID(1, 7, "hostA", status), true},
  };
  // The identities above share this status, so a failed construction is caught before its result
  // is compared.
  ASSERT_THAT(status, IsClean());
  for (const tCase& c : cases) {
    EXPECT_EQ(base != c.other, c.differs) << c.what;
    // Compared in both directions, since the longer host name must count as different on either
    // side.
    EXPECT_EQ(c.other != base, c.differs) << c.what;
  }
  EXPECT_FALSE(tEnvironmentID(2, 3) != tEnvironmentID(2, 3));  // empty host names
}

// Returns a string whose allocation has failed. The text is too long for the string's internal
// buffer, so the assignment has to ask for memory and is refused. The string is declared before
// the fault and carries its failed mark out with it.
nQVSTL100::tString failedString() {
  nQVSTL100::tString s;
  nQVTEST000::tFailAllAllocations fail;
  s.assign("a class name long enough to need the heap");
  return s;
}

TEST(PrimitiveFactoryName, IsCopiedIntoTheReferenceRecord) {
  nQVTARNR100::tInputImmediateTransferSettings settings;
  tStatus2 status;
  const nQVSTL100::tString name("nQVTARNR100::tInputImmediateTransferPrimitiveFactory");
  nQVTARNX100::setPrimitiveFactoryName(settings.reference, name, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(std::string(settings.reference.factoryClassName.data(), settings.reference.factoryClassName.size()),
            "nQVTARNR100::tInputImmediateTransferPrimitiveFactory");

  // The record's own string as the name changes nothing.
  nQVTARNX100::setPrimitiveFactoryName(settings.reference, settings.reference.factoryClassName, status);
  EXPECT_THAT(status, IsClean());
  EXPECT_EQ(settings.reference.factoryClassName.size(), name.size());
}

TEST(PrimitiveFactoryName, AFailedStringOnEitherSideIsReportedAndNothingIsCopied) {
  {
    nQVTARNR100::tPrimitiveReference reference;
    reference.factoryClassName = failedString();
    ASSERT_TRUE(reference.factoryClassName.allocationFailed());
    // The size of a failed string is recorded rather than assumed; the test only requires that it
    // does not change.
    const size_t before = reference.factoryClassName.size();
    tStatus2 status;
    // The name is good but the target has failed already. The old failure is reported and kept,
    // not covered up by the new name.
    nQVTARNX100::setPrimitiveFactoryName(reference, nQVSTL100::tString("x"), status);
    EXPECT_THAT(status, HasCode(-50352));
    EXPECT_TRUE(reference.factoryClassName.allocationFailed());
    EXPECT_EQ(reference.factoryClassName.size(), before);
  }
  {
    nQVTARNR100::tPrimitiveReference reference;
    tStatus2 status;
    // Here the target is good and the argument has failed; the target must stay empty.
    nQVTARNX100::setPrimitiveFactoryName(reference, failedString(), status);
    EXPECT_THAT(status, HasCode(-50352));
    EXPECT_EQ(reference.factoryClassName.size(), 0u);
  }
  {
    // The copy itself fails.
    nQVTARNR100::tPrimitiveReference reference;
    // Allocated before the fault, so both strings are good on entry and the failure can only come
    // from the copy.
    const nQVSTL100::tString name("nQVTARNR100::tInputImmediateTransferPrimitiveFactory");
    tStatus2 status;
    {
      nQVTEST000::tFailAllAllocations fail;
      nQVTARNX100::setPrimitiveFactoryName(reference, name, status);
    }
    EXPECT_THAT(status, HasCode(-50352));
  }
}

TEST(PrimitiveReference, IsTheSettingsRecordWhetherOrNotItsNameFailed) {
  nQVTARNR100::tInputImmediateTransferSettings settings;
  tStatus2 status;
  // Gives the address of the record inside the settings, not a copy, so it is valid only as long
  // as the settings are.
  nQVTARNR100::tPrimitiveReference* good = nQVTARNX100::getPrimitiveReference(settings, status);
  EXPECT_EQ(good, &settings.reference);
  EXPECT_THAT(status, IsClean());

  settings.reference.factoryClassName = failedString();
  // A failed name does not make the result null. The caller has to look at the status, since the
  // pointer is the same either way.
  EXPECT_EQ(nQVTARNX100::getPrimitiveReference(settings, status), good);
  EXPECT_THAT(status, HasCode(-50352));
}

TEST(EnumReportItem, AddsTheValueUnderTheKeyWithTheDescriptionsStatus) {
  nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription description;
  nQVTARNX100::addEnumReportItem(description, 36, 0x2232, 12524);
  EXPECT_THAT(description.itemStatus, IsClean());
  EXPECT_THAT(description, ItemsAre(std::vector<tItem>{{36, Enum(0x2232, {12524})}}));

  {
    nQVTEST000::tFailAllAllocations fail;
    // The function takes no status, so a failed addition can be seen only in the description's own
    // itemStatus.
    nQVTARNX100::addEnumReportItem(description, 36, 0x2232, 12525);
  }
  EXPECT_THAT(description.itemStatus, HasCode(-50352));
}

}  // namespace
