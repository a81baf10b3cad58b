/*
 * Checks how a scaling channel combines its own scaler with those of its parent and peer, and how
 * channels look up interfaces and add their name to errors. The fixture links three linear
 * channels, and each link writes to a shared trace when it runs, so a test sees the order of the
 * steps as well as the result. A direction number passed to scale selects which links run and in
 * what order. The peer is set separately and bound by the first scale call, so it has to be set
 * before that call. Later tests cover interface queries, the broker's class handles and failed
 * name copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/expertbase/channels/tScalingChannelExpert.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusDescriptions.h"
#include "platform/vtxfu/qata/timingInterfaces.h"
#include "platform/vtxfu/quib/providerInterfaces.h"
#include "tests/expertbase/scalingTestSupport.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/interfaceAnswers.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTARNX100;
using nQVTEST000::U32;
using nQVTEST000::WStr;

// Shared by the linear channels of a test. An entry is the first letter of the channel's name with
// + for scaling forward or - for scaling back.
std::vector<std::string> gTrace;

// Fixes the trace and the null argument of the support class, so that the tests give only name,
// slope, offset and parent.
class tLinearChannel : public nQVTEST000::tLinearChannel {
 public:
  tLinearChannel(const char16_t* name, double slope, double offset, nQVQATA200::iChannelExpert* parent,
                 tStatus2& status)
      : nQVTEST000::tLinearChannel(name, slope, offset, parent, nullptr, status, &gTrace) {}
};

// A channel without a scaler of its own.
class tPlainChannel : public tChannelExpert {
 public:
  // Answering null here forces queryInterface to look beyond the channel itself, which the parent
  // and peer tests rely on.
  nQVHUXO100::tObject* queryOwnInterface(const nQVHUXO100::tClass&, tStatus2&) override { return nullptr; }
  nQVHUXO100::tObject* getAttributeForChannel(nQVVTXA100::tAttributeID, const nQVSTL100::tWString&,
                                              tStatus2&) override {
    return nullptr;
  }
  nQVHUXO100::tObject* getAttribute(nQVVTXA100::tAttributeID, tStatus2&) override { return nullptr; }
  void exportUserDesiredValues(nQVHUXO100::iObjectWriter&, tStatus2&) override {}
};

// Members are initialised in the order they are declared: mStatus comes first because the
// channels' constructors take it, and mParent comes before the channel that points to it. The peer
// is declared last and linked in SetUp.
class ChannelScaler : public ::testing::Test {
 protected:
  void SetUp() override {
    gTrace.clear();
    mChannel.setPeer(&mPeer);
  }
  tStatus2 mStatus;
  tLinearChannel mParent{u"Parent", 2.0, 0.0, nullptr, mStatus};      // 2x
  tLinearChannel mChannel{u"Channel", 10.0, 1.0, &mParent, mStatus};  // 10x + 1
  // Spelled with a Q so that its trace letter differs from the P of the parent.
  tLinearChannel mPeer{u"Qeer", 1.0, 100.0, nullptr, mStatus};        // x + 100
};

TEST_F(ChannelScaler, EachDirectionRunsTheLinksInItsOrder) {
  EXPECT_EQ(mChannel.getParentScaler(), static_cast<nQVQATA200::iChannelExpertScaler*>(&mParent));
  struct tCase {
    uint32_t direction;
    double in;
    double out;
    std::vector<std::string> trace;
  };
  // Direction 0 gives 10 * 1 + 1 = 11, then 11 + 100 = 111. Direction 1 undoes the channel and
  // then the parent: (21 - 1) / 10 = 2, then 2 / 2 = 1. Direction 2 gives 2 * 1 = 2, then 10 * 2 +
  // 1 = 21. Direction 3 undoes the peer first: 111 - 100 = 11, then (11 - 1) / 10 = 1. Direction 4
  // runs no link and returns its input.
  const tCase cases[] = {
      {0, 1.0, 111.0, {"C+", "Q+"}},  // self, then the peer
      {1, 21.0, 1.0, {"C-", "P-"}},   // self, then the parent
      {2, 1.0, 21.0, {"P+", "C+"}},   // the parent, then self
      {3, 111.0, 1.0, {"Q-", "C-"}},  // the peer, then self
      {4, 5.0, 5.0, {}},
  };
  for (const tCase& c : cases) {
    gTrace.clear();
    EXPECT_DOUBLE_EQ(mChannel.scale(c.in, 0, c.direction, 0, nullptr, mStatus), c.out) << c.direction;
    EXPECT_EQ(gTrace, c.trace) << c.direction;
  }
  EXPECT_EQ(mStatus.getCode(), 0);
}

TEST_F(ChannelScaler, TheFirstScaleBindsThePeerOnceEvenForAnUnknownDirection) {
  EXPECT_EQ(mChannel.isPeerBound(), 0u);
  // Direction 7 leaves the value at 3, yet the call still binds the peer; binding does not depend
  // on a link being run.
  EXPECT_DOUBLE_EQ(mChannel.scale(3.0, 0, 7, 0, nullptr, mStatus), 3.0);
  EXPECT_EQ(mChannel.isPeerBound(), 1u);
  EXPECT_EQ(mChannel.getPeerScaler(), static_cast<nQVQATA200::iChannelExpertScaler*>(&mPeer));
  tLinearChannel later(u"Later", 3.0, 0.0, nullptr, mStatus);
  // Had the new peer been bound, the next scale would give 11 * 3 = 33 instead of 11 + 100 = 111.
  mChannel.setPeer(&later);  // not bound again
  EXPECT_DOUBLE_EQ(mChannel.scale(1.0, 0, 0, 0, nullptr, mStatus), 111.0);
}

TEST_F(ChannelScaler, ALoneLinkAppliesOnlyItself) {
  // With 4x - 2, forward takes 1 to 2 and back takes 2 to (2 + 2) / 4 = 1. The missing parent or
  // peer is skipped without an error.
  tLinearChannel alone(u"Alone", 4.0, -2.0, nullptr, mStatus);
  EXPECT_DOUBLE_EQ(alone.scale(1.0, 0, 0, 0, nullptr, mStatus), 2.0);
  EXPECT_DOUBLE_EQ(alone.scale(2.0, 0, 1, 0, nullptr, mStatus), 1.0);
  EXPECT_DOUBLE_EQ(alone.scale(1.0, 0, 2, 0, nullptr, mStatus), 2.0);
  EXPECT_DOUBLE_EQ(alone.scale(2.0, 0, 3, 0, nullptr, mStatus), 1.0);
  EXPECT_EQ(alone.getParentScaler(), nullptr);
  EXPECT_EQ(alone.getPeerScaler(), nullptr);
}

TEST_F(ChannelScaler, AFailedLinkReturnsTheValueAsFarAsItGot) {
  // The channel has already made 11 of the 1 when its peer fails, and that 11 is returned. The
  // result is a partial value, so only the status tells it from a finished one.
  mPeer.failNext = true;
  EXPECT_DOUBLE_EQ(mChannel.scale(1.0, 0, 0, 0, nullptr, mStatus), 11.0);
  EXPECT_EQ(mStatus.getCode(), -200077);
  tStatus2 s;
  // In direction 2 the parent runs first, so its failure leaves the input of 1 unchanged.
  mParent.failNext = true;
  EXPECT_DOUBLE_EQ(mChannel.scale(1.0, 0, 2, 0, nullptr, s), 1.0);
  EXPECT_EQ(s.getCode(), -200077);
  EXPECT_DOUBLE_EQ(mChannel.scale(9.0, 0, 0, 0, nullptr, s), 9.0);  // an error already there
}

// A scaling channel answers for its scaler by either form of class handle
// without allocating, and for nothing else.
TEST_F(ChannelScaler, TheScalerIsAnsweredByRecordAndByTokenWithoutAllocating) {
  // The expected pointer is cast through the interface first, because a class with several bases
  // can hold each of them at a different address.
  nQVTEST000::expectInterfaceAnswers(
      [&](const nQVHUXO100::tClass& handle, tStatus2& s) { return mChannel.queryOwnInterface(handle, s); },
      {{"nQVQATA200::iChannelExpertScaler", &nQVQATA200::iChannelExpertScaler::___classID,
        static_cast<nQVHUXO100::tObject*>(static_cast<nQVQATA200::iChannelExpertScaler*>(&mChannel))},
       {"nQVQUIB200::iInputProviderExpert", &nQVQUIB200::iInputProviderExpert::___classID, nullptr},
       {"nQVQATA200::iTimingExpert", &nQVQATA200::iTimingExpert::___classID, nullptr}});
}

TEST_F(ChannelScaler, InterfaceQueriesClimbParentsOrWalkPeers) {
  const nQVHUXO100::tClass scalerClass = nQVQATA200::iChannelExpertScaler::staticClass();
  tPlainChannel plain;
  EXPECT_EQ(plain.queryInterface(scalerClass, mStatus), nullptr);
  // Supplies the parent, so the same query that has just given null now climbs to the parent's
  // scaler.
  plain.initialize(nQVSTL100::tWString(u"Dev1/ai0"), nullptr, &mParent, mStatus);
  EXPECT_EQ(scalerOf(plain.queryInterface(scalerClass, mStatus)),
            static_cast<nQVQATA200::iChannelExpertScaler*>(&mParent));
  // The peer walk does not fall back on the parent: with no peer set it gives null although the
  // parent has a scaler.
  EXPECT_EQ(plain.queryInterfaceViaPeer(scalerClass, mStatus), nullptr);
  plain.setPeer(&mPeer);
  EXPECT_EQ(scalerOf(plain.queryInterfaceViaPeer(scalerClass, mStatus)),
            static_cast<nQVQATA200::iChannelExpertScaler*>(&mPeer));
  // Another class finds nothing; an error gives null.
  EXPECT_EQ(mChannel.queryInterface(nQVTARNR100::classOf<tScalingChannelExpert>(), mStatus), nullptr);
  tStatus2 failed;
  failed._setBareCode(-50150);
  EXPECT_EQ(mChannel.queryInterface(scalerClass, failed), nullptr);
  EXPECT_EQ(mStatus.getCode(), 0);

  // The broker casts of the scaling expert.
  nQVHUXO100::tObject* object = static_cast<nQVQATA200::iChannelExpertScaler*>(&mChannel);
  // The result is a void pointer, which the compiler cannot adjust, so the cast must return the
  // exact address of the requested base.
  EXPECT_EQ(object->___CPPKRLDynamicCast(&tScalingChannelExpert::___classID), static_cast<void*>(&mChannel));
  EXPECT_EQ(object->___CPPKRLDynamicCast(&tChannelExpertScaler::___classID),
            static_cast<void*>(static_cast<tChannelExpertScaler*>(&mChannel)));
}

TEST_F(ChannelScaler, TheScalingBasesAreAbstractBrokerClasses) {
  for (const char* name : {"nQVTARNX100::tChannelExpertScaler", "nQVTARNX100::tScalingChannelExpert"}) {
    int32_t code = 0;
    const nQVHUXO100::tClass c = nQVHUXO100::tClass::forName(name, code);
    ASSERT_EQ(code, 0) << name;
    // The class is found by name, but being abstract it cannot be created: the result is null and
    // the code is set.
    EXPECT_EQ(c.newInstance(code), nullptr);
    EXPECT_EQ(code, -88306) << name;
  }
}

TEST_F(ChannelScaler, NameCopiesThatFailReportABareCode) {
  tStatus2 s;
  // Allocated before the fault begins, so the failure falls on the copy made by initialize.
  nQVSTL100::tWString name(u"Dev1/ai0");
  {
    nQVTEST000::tFailAllAllocations fail;
    tPlainChannel channel;
    channel.initialize(name, nullptr, nullptr, s);
  }
  EXPECT_EQ(s.getCode(), -50352);
  // A bare code carries no implementation record, which would itself need memory.
  EXPECT_EQ(s.getImplementation(), nullptr);
}

TEST_F(ChannelScaler, ErrorsNameTheChannelOnce) {
  tStatus2 plain;
  nQVTARNR100::nQVKOALA_1_0::setStatus(plain, -200077, "test", 2);
  mChannel.addChannelNameToStatus(plain);
  // The second call must add nothing; otherwise an error passing through several layers would list
  // the channel repeatedly.
  mChannel.addChannelNameToStatus(plain);
  ASSERT_NE(plain.getDescription(), nullptr);
  EXPECT_EQ(describeItems(*plain.getDescription()), (std::vector<tItem>{{0, WStr({u"Channel"})}}));

  nQVTARNR100::nQVKOALA_1_0::tGenericStatusDescription d;
  // With a description already there, its items stay in front and the name is added as the last of
  // three, again only once.
  d.addU32ReportItem(36, 7);
  tStatus2 described;
  nQVTARNR100::nQVKOALA_1_0::setStatus(described, -200077, "test", 3, &d);
  mChannel.addChannelNameToStatus(described);
  mChannel.addChannelNameToStatus(described);
  const auto items = describeItems(*described.getDescription());
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0], (tItem{36, U32({7})}));
  EXPECT_EQ(items[2], (tItem{0, WStr({u"Channel"})}));

  // A status without an error gets no description at all, so adding the name does not turn success
  // into something to report.
  tStatus2 clean;
  mChannel.addChannelNameToStatus(clean);
  EXPECT_EQ(clean.getDescription(), nullptr);
}

}  // namespace
