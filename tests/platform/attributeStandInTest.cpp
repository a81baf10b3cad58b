/*
 * Exercises the attribute templates on their own, without a task around them: run-time casts, the
 * state after construction, raw writes of initial values, export and error descriptions. An
 * attribute starts in value state 3, a raw write of the right width brings it to 0, and only a
 * value in the application state is exported. The 32-bit and 64-bit raw hooks carry bit patterns,
 * so the tests convert doubles and negative numbers with bit_cast. The number given to a
 * constructor is the attribute's ID, which reappears in exported records and in status
 * descriptions.
 */
#include <gtest/gtest.h>

#include <bit>
#include <set>

#include "platform/traxu/objectStreams.h"
#include "platform/vtxfu/qata/tAttribute.h"
#include "tests/platform/testPrelude.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVQATA200::tAttribute;
using nQVQATA200::tAttributeBase;
using nQVQATA200::tAttributeEnum;
using nQVQATA200::tAttributeObservable;

// Asks the object for the base identified by the address of T's ___classID, and gives null when
// the object has no such base. The tests compare the result with an ordinary upcast, which also
// checks the pointer value.
template <class T>
T* castTo(tAttributeBase& attribute) {
  return static_cast<T*>(attribute.___CPPKRLDynamicCast(&T::___classID));
}

TEST(AttributeStandIn, EveryInstantiationHasItsOwnTokenAndCastsAlongItsBases) {
  const std::set<const void*> tokens = {&tAttribute<int32_t>::___classID,
                                        &tAttribute<uint32_t>::___classID,
                                        &tAttribute<uint64_t>::___classID,
                                        &tAttribute<double>::___classID,
                                        &tAttribute<nQVVTXS100::tCaseInsensitiveBasicString>::___classID,
                                        &tAttribute<nQVQATA200::tWideStringList>::___classID,
                                        &tAttribute<nQVQATA200::tDoubleVector>::___classID,
                                        &tAttributeEnum<nQVVTXA100::tEdge>::___classID,
                                        &tAttributeEnum<nQVVTXA100::tSlope>::___classID,
                                        &tAttributeObservable<int32_t>::___classID,
                                        &tAttributeObservable<double>::___classID,
                                        &tAttributeBase::___classID};
  // A set keeps equal addresses once, so two types sharing a token would leave fewer than 12 and
  // make casts between them succeed wrongly.
  EXPECT_EQ(tokens.size(), 12u);

  tAttributeEnum<nQVVTXA100::tEdge> edge(0x1404);
  EXPECT_EQ(castTo<tAttributeEnum<nQVVTXA100::tEdge>>(edge), &edge);
  EXPECT_EQ(castTo<tAttribute<int32_t>>(edge), static_cast<tAttribute<int32_t>*>(&edge));
  EXPECT_EQ(castTo<tAttributeBase>(edge), static_cast<tAttributeBase*>(&edge));
  // Both enum attributes store an int32_t, but a shared value type is not enough: tSlope is a
  // sibling of tEdge, not a base. The uint32_t cast below fails for the same reason, although the
  // width is equal.
  EXPECT_EQ(castTo<tAttributeEnum<nQVVTXA100::tSlope>>(edge), nullptr);
  EXPECT_EQ(castTo<tAttribute<uint32_t>>(edge), nullptr);
  EXPECT_NE(edge.___CPPKRLDynamicCast(&nQVHUXO100::tObject::___classID), nullptr);

  tAttributeObservable<int32_t> type(0x1393);
  EXPECT_EQ(castTo<tAttribute<int32_t>>(type), static_cast<tAttribute<int32_t>*>(&type));
  EXPECT_EQ(castTo<tAttributeObservable<double>>(type), nullptr);
  EXPECT_EQ(type.valueKind(), nQVQATA200::tAttributeValueKind::i32);
}

TEST(AttributeStandIn, ConstructionLeavesStateThreeAndNoStrategies) {
  tAttribute<double> rate(4932);
  tStatus2 status;
  EXPECT_EQ(rate.getID(status), 4932u);
  EXPECT_EQ(rate.getValueState(), 3u);
  EXPECT_EQ(rate.getVerificationWord(), 0u);
  EXPECT_EQ(rate.getCommittalStrategy(), nullptr);
  EXPECT_EQ(rate.getRetrievalStrategy(), nullptr);
  EXPECT_EQ(rate.getTaskFacade(), nullptr);
  EXPECT_EQ(rate.getRange(), nullptr);
  EXPECT_EQ(rate.getRangeDescription(), nullptr);
  // With no committal strategy set, invoking it is allowed and returns 0.
  EXPECT_EQ(rate._invokeCommittalStrategy(status), 0u);
}

TEST(AttributeStandIn, RawWriteHooksRefuseAWidthMismatchAndTouchNothing) {
  tAttribute<uint32_t> divisor(6379);
  tAttribute<double> rate(4932);
  tAttribute<uint64_t> samples(4880);
  tAttributeEnum<nQVVTXA100::tEdge> edge(4865);

  // The width must match the stored type: a 64-bit write to a uint32_t and a 32-bit write to a
  // double both return false, and the state stays 3, so a refused attribute still counts as
  // uninitialized.
  EXPECT_FALSE(divisor._initializeRaw64(5));
  EXPECT_FALSE(rate._initializeRaw32(5));
  EXPECT_EQ(divisor.getValueState(), 3u);
  EXPECT_EQ(rate.getValueState(), 3u);

  EXPECT_TRUE(divisor._initializeRaw32(4294967295u));
  // The bits of -1 are 0xFFFFFFFF, the same pattern written to divisor above. The signed attribute
  // reads it back as -1 and the unsigned one as 4294967295.
  EXPECT_TRUE(edge._initializeRaw32(std::bit_cast<uint32_t>(int32_t{-1})));
  EXPECT_TRUE(rate._initializeRaw64(std::bit_cast<uint64_t>(1000.5)));
  EXPECT_TRUE(samples._initializeRaw64(1000));
  EXPECT_EQ(divisor.getEffectiveValue(), 4294967295u);
  EXPECT_EQ(edge.getRequestedValue(), -1);
  EXPECT_EQ(rate.getDefaultValue(), 1000.5);
  EXPECT_EQ(samples.getEffectiveValue(), 1000u);
  for (const tAttributeBase* a : std::initializer_list<const tAttributeBase*>{&divisor, &edge, &rate, &samples}) {
    // An accepted raw write moves the state from 3 to 0 for all four attributes.
    EXPECT_EQ(a->getValueState(), 0u);
    EXPECT_EQ(a->getVerificationWord(), 0u);
  }
}

TEST(AttributeStandIn, ExportsOnlyWhatAnApplicationSet) {
  tAttribute<double> rate(4932);
  // Gives the attribute a value without marking it as set by an application, so the first export
  // must write nothing.
  rate._initializeRaw64(std::bit_cast<uint64_t>(1000.0));
  nQVHUXO100::tRecordingObjectWriter writer;
  tStatus2 status;
  rate.exportUserDesiredValue(writer, status);
  EXPECT_TRUE(writer.records().empty());

  // Both steps are needed: the state makes the value eligible for export, and the reference from
  // _requestedCopy supplies the 2500.0 that is written.
  rate.setValueState(nQVQATA200::kValueStateApplication);
  rate._requestedCopy() = 2500.0;
  rate.exportUserDesiredValue(writer, status);
  ASSERT_EQ(writer.records().size(), 2u);
  // The ID comes first as a 32-bit record, then the value as the bits of the double. A reader of
  // the stream depends on that order.
  EXPECT_EQ(writer.records()[0].op, nQVHUXO100::tRecordingObjectWriter::tOp::u32);
  EXPECT_EQ(writer.records()[0].bits, 4932u);
  EXPECT_EQ(writer.records()[1].bits, std::bit_cast<uint64_t>(2500.0));
}

TEST(AttributeStandIn, SetStatusAndDescriptionNamesTheAttributeAndKeepsAnEarlierError) {
  tAttribute<uint32_t> divisor(6379);
  tStatus2 status;
  EXPECT_TRUE(divisor.setStatusAndDescription(status, -200557, "qvtarnru", "qvqata\\tAttribute", 1));
  EXPECT_EQ(status.getCode(), -200557);
  // The description holds one item, key 43 with the attribute's own ID, which the attribute adds
  // without the caller passing it.
  EXPECT_EQ(describeItems(*status.getDescription()), (std::vector<tItem>{{43, Id(6379)}}));
  // The status already holds an error, so the call returns false and the first code, -200557,
  // survives.
  EXPECT_FALSE(divisor.setStatusAndDescription(status, -50150, "qvtarnru", "x", 2));
  EXPECT_EQ(status.getCode(), -200557);
}

}  // namespace
