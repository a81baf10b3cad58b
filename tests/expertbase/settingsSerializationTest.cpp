// The serialized form of every settings class: what a default object writes,
// round trips, copies, and what a cut-short or corrupt stream leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>

#include "module/expertbase/settings/tAIScanningFrontEndSettings.h"
#include "module/expertbase/settings/tAOBankSettings.h"
#include "module/expertbase/settings/tAOImmedTransferSettings.h"
#include "module/expertbase/settings/tAORefactorDACSettings.h"
#include "module/expertbase/settings/tAORefactorMemoryMappedSettings.h"
#include "module/expertbase/settings/tAnalogTriggerSettings.h"
#include "module/expertbase/settings/tCalPWMSettings.h"
#include "module/expertbase/settings/tDMMSettings.h"
#include "module/expertbase/settings/tEEPROMSettings.h"
#include "module/expertbase/settings/tInputDMATransferSettings.h"
#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tInputImmediateTransferSettings.h"
#include "module/expertbase/settings/tInputTimingControllerSettings.h"
#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"
#include "module/expertbase/settings/tKORAChangeDetectionSettings.h"
#include "module/expertbase/settings/tOutputDMATransferSettings.h"
#include "module/expertbase/settings/tOutputFIFOTransferSettings.h"
#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tOutputTimingControllerSettings.h"
#include "module/expertbase/settings/tRemotingCalibrationManagerSettings.h"
#include "module/expertbase/settings/tTemperatureSensorSettings.h"
#include "tests/expertbase/settingsGoldenBytes.h"
#include "tests/expertbase/settingsTestSupport.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/failureSweep.h"

namespace {

using namespace nQVTESTSET;
using namespace nQVTARNR100;
using nQVOBLA100::tPrimitiveSettings;

// ---- what a default object writes, one table per class ---------------------

const tSeq kCalPWMDefault = seq({DefaultId(), Base()});
// Each table is one joined sequence in stream order: a value's position is part of the format,
// while the inner braces only group values for reading. Swapping two entries here means a
// different serialized form, even when both are zero-sized changes to the eye.
const tSeq kTemperatureSensorDefault = seq({DefaultId(), Base()});
const tSeq kEEPROMDefault = seq({DefaultId(), {I32(0), WStr(u"")}, Base()});
const tSeq kRemotingDefault = seq({{U32(0), Bytes(std::vector<uint8_t>(16, 0)), Str("")}, Base()});
const tSeq kAnalogTriggerDefault = seq({
    {I32(0), I32(0), U32(0), U32(0)},
    {I32(0), U32(0)},  // the AC-coupled flag before the channel value
    times(4, U32(kNone)),
    DefaultId(),
    Base(),
});
const tSeq kInputDMADefault = seq({{I32(2), U32(0), U32(kNone), U32(kNone)}, DefaultId(), {U32(kNone)}, Base()});
const tSeq kInputImmediateDefault = seq({
    {I32(1), U32(0), U32(0), U32(0), U64(0), U32(0)},
    Fixed128(0, 0, 0, 0),
    {U32(1), U32(0), U32(0)},
    DefaultId(),
    {U32(kNone), Str(""), U32(kNone), U32(0), U32(kNone)},
    Base(),
});
const tSeq kInputHWTSPDefault = seq({
    {U32(4), U32(2), U32(1), U32(100), U32(0), U32(0), I32(1), I32(1)},
    Fixed128(0, 0, 0, 0),
    {U32(0)},
    DefaultId(),
    {U32(kNone), U32(kNone), U32(0)},
    Base(),
});
const tSeq kInputTimingDefault = seq({
    {I32(0), I32(0), U32(0), U32(0), U32(0), U32(1), I32(0), U32(0), I32(0)},
    {U32(0), U32(0), U32(0), U32(0), U32(1), I32(0), U32(0), U32(0), U32(0)},
    {I32(0), U32(4), U32(0), U32(0), U32(0), U32(0), U32(0), U64(0), U32(0)},  // the clock record
    {U32(0), U32(kNone), U32(0), U32(0)},
    DefaultId(),
    {U32(0), U32(0), U32(0), U32(0), U32(kNone)},
    Base(),
});
// With an empty channel list, the count is all that the list adds to the stream. Once records are
// present they follow the count directly and the rest stays as it is here, as the expected
// sequence with U32(2) in FrontEndChannelRecordsKeepTheirDefaultsAndFieldOrder shows.
const tSeq kAIScanningFrontEndDefault = seq({
    {U32(0)},  // no channel records
    {I32(0), U32(0), U32(0), U32(0)},
    DefaultId(),
    {U32(0), U32(1), U32(kNone)},
    Base(),
});
const tSeq kOutputDMADefault = seq({
    {I32(0), U32(0), I32(1), U32(0), U32(0), U32(kNone), U32(kNone), U32(kNone)},
    DefaultId(),
    {U32(kNone)},
    Base(),
});
// This class has no identifier of its own, so its values run straight into the base part; adding
// DefaultId() here would shift the base value.
const tSeq kOutputFIFODefault = seq({{U32(0), U32(0), U32(0), U64(0), U32(kNone), U32(kNone)}, Base()});
const tSeq kOutputHWTSPDefault = seq({
    {U32(4), U32(100), U32(0), I32(1), I32(1), U32(0)},
    DefaultId(),
    {U32(kNone), U32(kNone), U32(kNone), U32(0)},
    Base(),
});
const tSeq kOutputTimingDefault = seq({
    {U32(0), U32(0), U32(0), U32(0), I32(0), I32(1), I32(1), I32(0), I32(1), I32(0)},
    {U32(2), I32(0), I32(0), I32(0), U32(1), U32(0), I32(0), U32(0)},
    {U32(0)},  // no channel numbers
    {U32(1), U32(0), U32(0), U32(0), U64(0), U32(0), I32(0), U32(0), U32(0), U32(0), U32(0), U32(kNone)},
    DefaultId(),
    {U32(0), U32(0), U32(0), U32(kNone)},
    Base(),
});
const tSeq kAOBankDefault = seq({{U32(0)}, Base()});
const tSeq kAORefactorDACDefault = seq({{U32(0), U32(kNone), U32(kNone), U32(kNone)}, Base()});
const tSeq kAOImmedTransferDefault = seq({
    {U32(0), U32(0), U32(0), U16(0)},
    {U32(kNone), U32(kNone), Str(""), U32(0), U32(kNone), U32(kNone)},
    Base(),
});
const tSeq kAORefactorMemoryMappedDefault = seq({{U32(kNone), U32(kNone), U16(0), U32(0), U32(0), U32(0)}, Base()});
// The six zeros after the identifier are the words that fillImmedDig sets one by one; the six
// values before it come from the class's own part.
const tSeq kKORACDIOImmedDigDefault = seq({
    {U32(0), U32(0), U32(0), U32(kNone), U32(kNone), U32(0)},
    DefaultId(),  // the immediate digital part
    times(6, U32(0)),
    Base(),
});
const tSeq kKORAChangeDetectionDefault = seq({
    {U32(0), I32(0), U32(0), U32(0), U32(0), U16(0), U16(0), U32(0), U32(0), U64(0)},
    DefaultId(),
    times(4, U32(kNone)),
    Base(),
});
const tSeq kDMMDefault = seq({{U32(0), U32(0)}, DefaultId(), times(3, U32(kNone)), Base()});

// ---- filling and copying objects by their class ------------------------------

template <class T>
T& as(tPrimitiveSettings& object) {
  // The cast result is dereferenced without a test, so the object must really be a T. For the
  // parameterized tests this rests on the name and the template argument agreeing in each kClasses
  // row.
  return *static_cast<T*>(object.___CPPKRLDynamicCast(&T::___classID));
}

// Gives the base part a value other than the Base() that ends every default table. Without it, a
// read, clone or assignment that dropped the base part would still compare equal.
void stamp(tPrimitiveSettings& object) {
  tStatus2 s;
  object.setRuntimePrimitiveID(77, s);
}

// Fills a class through the same visit function that describes its fields, so a field added to
// visit is filled, and then checked by the round trip, with no change here. The base part is
// outside that list and is set by stamp.
template <class T>
void fillByFieldList(tPrimitiveSettings& object) {
  tFillVisitor fill;
  T::visit(as<T>(object), fill);
  stamp(object);
}

// The identifier and six words of the immediate digital part are filled by hand, after the fields
// that the class's visit reaches. A word added to that part has to be added to this list too, or
// it keeps its default and its loss goes unseen.
void fillImmedDig(tPrimitiveSettings& object) {
  fillByFieldList<tKORACDIOImmedDigSettings>(object);
  auto& s = as<tKORACDIOImmedDigSettings>(object);
  tFillVisitor fill;
  fill.identifier(s.resourceID);
  for (uint32_t* w : {&s.lineMask, &s.laneIndex, &s.userModeMappingFlag, &s.streamCircuitMappedIOPrimitiveID,
                      &s.digitalOutputMappedIOPrimitiveID, &s.directionMode})
    fill.u32(*w);
}

// The bank list starts empty, so the entries are made here and each is filled through its own
// visit. One visitor serves both entries and so carries its state from the first to the second.
void fillBanks(tPrimitiveSettings& object) {
  auto& s = as<tAOBankSettings>(object);
  tFillVisitor fill;
  for (int i = 0; i < 2; ++i) {
    tAOBankEntry e;
    tAOBankEntry::visit(e, fill);
    s.banks.push_back(e);
  }
  s.modified = 1;
  stamp(object);
}

void fillDACs(tPrimitiveSettings& object) {
  auto& s = as<tAORefactorDACSettings>(object);
  tFillVisitor fill;
  tStatus2 status;
  for (int i = 0; i < 2; ++i) {
    tDACSettingsEntry e;
    tDACSettingsEntry::visit(e, fill);
    // Entries go in through addEntry, which reports through the status instead of a return value.
    // The status is shared by both calls and looked at once, after the loop.
    s.addEntry(e, status);
  }
  for (uint32_t* w : {&s.trailing1, &s.trailing2, &s.trailing3, &s.trailing4}) fill.u32(*w);
  // A non-fatal check, since this helper runs inside many tests: a refused entry marks the test as
  // failed but the filling still goes on to the stamp.
  EXPECT_EQ(status.getCode(), 0);
  stamp(object);
}

// Both sides are cast to the concrete class so that T's own assignment operator runs. Assigning
// through tPrimitiveSettings references would choose the base operator and leave out the fields of
// T.
template <class T>
void assignAs(tPrimitiveSettings& to, tPrimitiveSettings& from) {
  as<T>(to) = as<T>(from);
}

// One row of the parameterized tests. The function pointers erase the class, so the test bodies
// work on tPrimitiveSettings and need no template argument.
struct tClassCase {
  const char* name;
  const tSeq* defaults;
  void (*fill)(tPrimitiveSettings&);
  void (*assign)(tPrimitiveSettings&, tPrimitiveSettings&);
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter of a failed
// test; otherwise it would dump the raw bytes of the struct, pointers included.
void PrintTo(const tClassCase& c, std::ostream* os) { *os << c.name; }

// Keeps the address of the defaults, not a copy, so they must outlive the row; the tables at
// namespace scope do, a temporary would not. Nothing ties name to T at compile time, so both must
// be written to mean the same class.
template <class T>
tClassCase classCase(const char* name, const tSeq& defaults, void (*fill)(tPrimitiveSettings&) = &fillByFieldList<T>) {
  return {name, &defaults, fill, &assignAs<T>};
}

// The name does three jobs: it creates the object, it finds the row in the golden table, and
// without its namespace prefix it becomes the test's name. Classes whose fields are not all
// reached by their visit pass their own fill function.
const tClassCase kClasses[] = {
    classCase<tCalPWMSettings>("nQVTARNR100::tCalPWMSettings", kCalPWMDefault),
    classCase<tTemperatureSensorSettings>("nQVTARNR100::tTemperatureSensorSettings", kTemperatureSensorDefault),
    classCase<tEEPROMSettings>("nQVTARNR100::tEEPROMSettings", kEEPROMDefault),
    classCase<tRemotingCalibrationManagerSettings>("nQVTARNR100::tRemotingCalibrationManagerSettings",
                                                   kRemotingDefault),
    classCase<tAnalogTriggerSettings>("nQVTARNR100::tAnalogTriggerSettings", kAnalogTriggerDefault),
    classCase<tInputDMATransferSettings>("nQVTARNR100::tInputDMATransferSettings", kInputDMADefault),
    classCase<tInputImmediateTransferSettings>("nQVTARNR100::tInputImmediateTransferSettings", kInputImmediateDefault),
    classCase<tInputHWTSPControllerSettings>("nQVTARNR100::tInputHWTSPControllerSettings", kInputHWTSPDefault),
    classCase<tInputTimingControllerSettings>("nQVTARNR100::tInputTimingControllerSettings", kInputTimingDefault),
    classCase<tAIScanningFrontEndSettings>("nQVTARNR100::tAIScanningFrontEndSettings", kAIScanningFrontEndDefault),
    classCase<tOutputDMATransferSettings>("nQVTARNR100::tOutputDMATransferSettings", kOutputDMADefault),
    classCase<tOutputFIFOTransferSettings>("nQVTARNR100::tOutputFIFOTransferSettings", kOutputFIFODefault),
    classCase<tOutputHWTSPControllerSettings>("nQVTARNR100::tOutputHWTSPControllerSettings", kOutputHWTSPDefault),
    classCase<tOutputTimingControllerSettings>("nQVTARNR100::tOutputTimingControllerSettings", kOutputTimingDefault),
    classCase<tAOBankSettings>("nQVTARNR100::tAOBankSettings", kAOBankDefault, &fillBanks),
    classCase<tAORefactorDACSettings>("nQVTARNR100::tAORefactorDACSettings", kAORefactorDACDefault, &fillDACs),
    classCase<tAOImmedTransferSettings>("nQVTARNR100::tAOImmedTransferSettings", kAOImmedTransferDefault),
    classCase<tAORefactorMemoryMappedSettings>("nQVTARNR100::tAORefactorMemoryMappedSettings",
                                               kAORefactorMemoryMappedDefault),
    classCase<tKORACDIOImmedDigSettings>("nQVTARNR100::tKORACDIOImmedDigSettings", kKORACDIOImmedDigDefault,
                                         &fillImmedDig),
    classCase<tKORAChangeDetectionSettings>("nQVTARNR100::tKORAChangeDetectionSettings", kKORAChangeDetectionDefault),
    classCase<tDMMSettings>("nQVTARNR100::tDMMSettings", kDMMDefault),
};

// An object created by name, destroyed through its class.
class tByName {
 public:
  // Creation can give null, which is kept instead of reported here. Tests that want a clear
  // failure check get() first, because the operators dereference without a test.
  explicit tByName(const char* name) : mObject(createByName(name)) {}
  ~tByName() {
    if (mObject != nullptr) destroy(mObject);
  }
  // The wrapper owns its object, and a copy would destroy it a second time. Declaring these also
  // leaves the class without a move, so tests that replace an object build it in place with
  // emplace or make_unique.
  tByName(const tByName&) = delete;
  tByName& operator=(const tByName&) = delete;
  // Constness stops at the wrapper: a const tByName still hands out a modifiable object, which is
  // how a test can declare its original const and then fill it.
  tPrimitiveSettings* get() const { return mObject; }
  tPrimitiveSettings& operator*() const { return *mObject; }
  tPrimitiveSettings* operator->() const { return mObject; }

 private:
  tPrimitiveSettings* mObject;
};

// Reads with a fresh status and returns its code. The size is separate from the vector so that a
// test can offer only the first bytes of a stream without copying it; left, when given, receives
// what the reader did not consume, also after a failed read.
int32_t readInto(tPrimitiveSettings& object, const std::vector<uint8_t>& bytes, size_t size, uint64_t* left = nullptr) {
  tStatus2 status;
  nQVHUXO100::tBinaryObjectReader reader(bytes.data(), size);
  object.readExternal(reader, status);
  if (left != nullptr) *left = reader.bytesLeft();
  return status.getCode();
}

class SettingsClass : public ::testing::TestWithParam<tClassCase> {};

TEST_P(SettingsClass, DefaultObjectWritesItsSequence) {
  tByName object(GetParam().name);
  ASSERT_NE(object.get(), nullptr);
  // Starts as a failure so that the check for 0 below passes only if recordOf really stores the
  // status of the write.
  int32_t code = -1;
  EXPECT_EQ(render(recordOf(*object, &code)), render(*GetParam().defaults));
  EXPECT_EQ(code, 0);
}

TEST_P(SettingsClass, RoundTripCloneAndAssignmentKeepEveryField) {
  const tClassCase& c = GetParam();
  tByName original(c.name);
  c.fill(*original);
  const tSeq filled = recordOf(*original);
  // Guards the rest of the test: if filling changed nothing, a copy that lost every field would
  // still match the original.
  ASSERT_NE(render(filled), render(*c.defaults));

  tByName read(c.name);
  const std::vector<uint8_t> bytes = bytesOf(*original);
  // Starts at a value that the check refuses. Leftover bytes after a successful read would mean
  // that the reader and the writer disagree on the length of the form.
  uint64_t left = 1;
  EXPECT_EQ(readInto(*read, bytes, bytes.size(), &left), 0);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(render(recordOf(*read)), render(filled));

  tStatus2 status;
  nQVHUXO100::iCloneable* clone = original->clone(status);
  ASSERT_NE(clone, nullptr);
  // The clone comes back as an iCloneable, so the settings base has to be reached through the
  // class system's own cast before the fields can be recorded.
  auto* cloned = static_cast<tPrimitiveSettings*>(clone->___CPPKRLDynamicCast(&tPrimitiveSettings::___classID));
  ASSERT_NE(cloned, nullptr);
  int32_t code1 = 0, code2 = 0;
  // Equal fields do not prove an equal class. Comparing the class records makes sure that the
  // clone has the original's concrete class.
  EXPECT_EQ(cloned->getClass(code1).record, original->getClass(code2).record);
  EXPECT_EQ(render(recordOf(*cloned)), render(filled));
  // The caller owns the clone and ends it through its object interface. cloned points into the
  // same object, so it must not be used after this.
  destroy(clone->___HUXOGetTObject());

  tByName assigned(c.name);
  c.assign(*assigned, *original);
  EXPECT_EQ(render(recordOf(*assigned)), render(filled));
  EXPECT_EQ(status.getCode(), 0);
}

TEST_P(SettingsClass, ReadingWithAFailedStatusChangesNothing) {
  const tClassCase& c = GetParam();
  tByName object(c.name);
  c.fill(*object);
  const tSeq before = recordOf(*object);
  // The stream holds default values while the object holds filled ones, so even one field read in
  // spite of the failed status would show as a difference.
  const std::vector<uint8_t> stream = encode(*c.defaults);
  tStatus2 status;
  status._setBareCode(-1);
  nQVHUXO100::tBinaryObjectReader reader(stream.data(), stream.size());
  object->readExternal(reader, status);
  // The reader must be untouched as well: a read that skipped storing but still consumed bytes
  // would leave the stream at the wrong place for whoever reads next.
  EXPECT_EQ(reader.bytesLeft(), stream.size());
  EXPECT_EQ(render(recordOf(*object)), render(before));
  status.clear();
}

// Every prefix of a valid stream is refused with -50150 and leaves a
// default object, whatever the object held before.
TEST_P(SettingsClass, ACutShortStreamGivesAnErrorAndADefaultObject) {
  const tClassCase& c = GetParam();
  std::vector<uint8_t> bytes;
  {
    tByName filled(c.name);
    c.fill(*filled);
    bytes = bytesOf(*filled);
  }
  // Starts with the empty stream and stops one byte short of the full one, which would be read
  // successfully. For a 28-byte form the sizes run from 0 to 27.
  for (size_t size = 0; size < bytes.size(); ++size) {
    tByName object(c.name);
    // The object is filled again for every prefix, since only then does a default result prove
    // that the failed read reset the fields instead of never having touched them.
    c.fill(*object);
    ASSERT_EQ(readInto(*object, bytes, size), -50150) << "prefix of " << size << " bytes";
    ASSERT_EQ(render(recordOf(*object)), render(*c.defaults)) << "prefix of " << size << " bytes";
  }
}

// A count or length corrupted anywhere in the stream never makes a read
// allocate a large block; the read either succeeds or is refused with
// -50150 and a default object.
TEST_P(SettingsClass, CorruptCountsAreRefusedWithoutLargeAllocations) {
  const tClassCase& c = GetParam();
  std::vector<uint8_t> bytes;
  {
    tByName filled(c.name);
    c.fill(*filled);
    bytes = bytesOf(*filled);
  }
  // The largest unsigned and signed 32-bit values, a count of 1,048,576 that would need 4 MiB for
  // 4-byte elements, and a modest 64 that passes as a size but can still exceed the bytes that
  // remain.
  for (uint32_t corrupt : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x00100000u, 0x00000040u}) {
    // Every byte offset is tried, not just multiples of four, because strings and 16-bit values
    // can move later counts off that grid. Writing the bound as at + 4 avoids the unsigned wrap
    // that size() - 4 would give for a stream under four bytes. A 28-byte stream gives offsets 0
    // to 24.
    for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
      std::vector<uint8_t> bad = bytes;
      std::memcpy(bad.data() + at, &corrupt, 4);
      tByName object(c.name);
      int32_t code;
      {
        // The threshold is 1 MiB. The guard lives only in this inner block, so the recording and
        // rendering done by the assertions below are not subject to it.
        nQVTEST000::tFailNthAllocation noLargeBlock(1, size_t{1} << 20);
        code = readInto(*object, bad, bad.size());
      }
      // Success is a valid outcome, since the overwritten bytes may belong to plain numbers, where
      // any value is acceptable and just reads back differently.
      ASSERT_TRUE(code == 0 || code == -50150) << "code " << code << " with " << corrupt << " at " << at;
      if (code != 0) {
        ASSERT_EQ(render(recordOf(*object)), render(*c.defaults)) << corrupt << " at " << at;
      }
    }
  }
}

TEST_P(SettingsClass, ReadWriteAndCloneReportEveryFailedAllocationOrGiveTheCleanResult) {
  using tFields = nQVTEST000::tSweepOutcome<std::vector<std::string>>;
  const tClassCase& c = GetParam();
  // Lives outside the lambdas because the setup step builds the object and the measured step uses
  // it. It is rebuilt before each run, so nothing a failed run left behind reaches the next.
  std::optional<tByName> object;
  const auto fresh = [&] {
    object.reset();
    object.emplace(c.name);
  };
  const auto filled = [&] {
    fresh();
    c.fill(**object);
  };
  std::vector<uint8_t> bytes;
  {
    filled();
    bytes = bytesOf(**object);
  }

  // Reading: a field that could not be held is an error, never a default.
  nQVTEST000::sweepAllocationFailures(fresh, [&] {
    const int32_t code = readInto(**object, bytes, bytes.size());
    // Has to come before the result is rendered. The planned failure would otherwise be able to
    // strike an allocation of the check itself and be blamed on the read.
    nQVTEST000::endPlannedFailure();
    return tFields{code, render(recordOf(**object))};
  });

  // Writing: the bytes of the clean run or an error.
  nQVTEST000::sweepAllocationFailures(filled, [&] {
    tStatus2 status;
    nQVHUXO100::tBinaryObjectWriter writer;
    (*object)->writeExternal(writer, status);
    nQVTEST000::endPlannedFailure();
    return nQVTEST000::tSweepOutcome<std::vector<uint8_t>>{status.getCode(), writer.bytes()};
  });

  // Cloning: a copy that lost a field is never handed out.
  nQVTEST000::sweepAllocationFailures(filled, [&] {
    tStatus2 status;
    nQVHUXO100::iCloneable* clone = (*object)->clone(status);
    nQVTEST000::endPlannedFailure();
    tFields outcome{status.getCode(), {}};
    if (clone != nullptr) {
      auto* cloned = static_cast<tPrimitiveSettings*>(clone->___CPPKRLDynamicCast(&tPrimitiveSettings::___classID));
      outcome.result = render(recordOf(*cloned));
      destroy(clone->___HUXOGetTObject());
    } else if (outcome.code == 0) {
      // A null clone with a good status gets a result of its own, which cannot equal the fields of
      // the clean run, so a failure that was not reported is caught by the comparison.
      outcome.result = {"no clone"};
    }
    return outcome;
  });
  object.reset();
}

// An assignment with each allocation failed in turn, then a write and a
// clone of what it made: a name the assignment lost (an identifier's name,
// a wide string, the base part's identifier) is -50352 from both, never an
// empty name written or handed out; whatever is written or cloned is
// exactly the original.
TEST_P(SettingsClass, AssignThenWriteAndCloneReportEveryFailedAllocationOrGiveTheOriginal) {
  const tClassCase& c = GetParam();
  const tByName original(c.name);
  std::unique_ptr<tByName> target;
  c.fill(*original);
  const std::vector<uint8_t> originalBytes = bytesOf(*original);
  const std::vector<std::string> originalFields = render(recordOf(*original));
  const auto setup = [&] {
    target.reset();
    target = std::make_unique<tByName>(c.name);
  };
  const auto summary = nQVTEST000::sweepAllocationFailures(setup, [&] {
    tStatus2 writeStatus;
    tStatus2 cloneStatus;
    // Assignment has no status to report through, so a lost name must be remembered by the target
    // and come out in the write and the clone that follow. Both run while the failure is still
    // planned, so it may hit the assignment, the write or the clone.
    c.assign(**target, *original);
    nQVHUXO100::tBinaryObjectWriter writer;
    (*target)->writeExternal(writer, writeStatus);
    nQVHUXO100::iCloneable* clone = (*target)->clone(cloneStatus);
    nQVTEST000::endPlannedFailure();
    if (writeStatus.getCode() == 0) {
      // A good status is held to the full bytes of the original, so a shortened or emptied name
      // cannot pass as a success.
      EXPECT_EQ(writer.bytes(), originalBytes) << "a write after a lossy assignment";
    } else {
      EXPECT_EQ(writeStatus.getCode(), -50352);
    }
    std::vector<std::string> cloned;
    if (clone != nullptr) {
      auto* settings = static_cast<tPrimitiveSettings*>(clone->___CPPKRLDynamicCast(&tPrimitiveSettings::___classID));
      cloned = render(recordOf(*settings));
      EXPECT_EQ(cloned, originalFields) << "a clone after a lossy assignment";
      destroy(clone->___HUXOGetTObject());
    } else {
      EXPECT_EQ(cloneStatus.getCode(), -50352);
    }
    // The sweep takes one code per run, so the write's error comes first and the clone's counts
    // only when the write succeeded. A write with 0 and a clone with -50352 gives -50352.
    const int32_t code = writeStatus.getCode() != 0 ? writeStatus.getCode() : cloneStatus.getCode();
    return nQVTEST000::tSweepOutcome<std::vector<std::string>>{code, cloned};
  });
  EXPECT_EQ(summary.cleanCode, 0);
  // Without at least one allocation the sweep would have had nothing to fail and would pass
  // without testing anything.
  EXPECT_GT(summary.allocations, 0u);
  target.reset();
}

// GoogleTest applies this to every TEST_P of the suite, including those defined further down. Test
// names may not contain colons, so the 13 characters of the namespace prefix are cut off; a class
// from another namespace would need a different cut.
INSTANTIATE_TEST_SUITE_P(EveryClass, SettingsClass, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<tClassCase>& param) {
                           return std::string(param.param.name + std::strlen("nQVTARNR100::"));
                         });

// Bytes from a hex text; spaces only separate groups.
std::vector<uint8_t> hexBytes(const char* text) {
  std::vector<uint8_t> out;
  for (const char* c = text; *c != 0; ++c) {
    if (*c == ' ') continue;
    // Takes two digits at a time: the step at the end of the body skips the first and the loop's
    // own step the second. Digits must therefore come in pairs within each group, as in "f6ff 00",
    // which gives f6, ff and 00.
    unsigned value = 0;
    std::sscanf(c, "%2x", &value);
    out.push_back(static_cast<uint8_t>(value));
    ++c;
  }
  return out;
}

// A front end with a default channel record and one whose input range and
// physical value are not default (exponent and unit code apart), checked
// against its operations and its bytes, written and read.
TEST(SettingsRecords, FrontEndChannelRecordsKeepTheirDefaultsAndFieldOrder) {
  tByName object("nQVTARNR100::tAIScanningFrontEndSettings");
  ASSERT_NE(object.get(), nullptr);
  auto& frontEnd = as<tAIScanningFrontEndSettings>(*object);
  tAIScanningFrontEndChannelRecord custom;
  // A range is two physical values, each a number, an exponent and a unit code: -5000 with
  // exponent -3 stands for -5. The exponent and unit differ from the defaults 0 and 1, so swapping
  // them in the stream would show.
  custom.inputRange = {{-5000, -3, 7}, {5000, -3, 7}};
  custom.excitationValue = {25, -9, 4};
  custom.reserved20.push_back(3);
  custom.reserved20.push_back(4);
  frontEnd.channels.push_back(tAIScanningFrontEndChannelRecord{});
  frontEnd.channels.push_back(custom);

  // Builds the expected operations of one record; only the range, the value and the array vary.
  // The last argument must include the array's count, so an empty array is U32(0) and the elements
  // 3 and 4 are U32(2), U32(3), U32(4).
  auto record = [](const tSeq& inputRange, const tSeq& value, const tSeq& numbers) {
    return seq({{U32(0), U32(0), U32(0)},
                inputRange,
                {I32(0), I32(257), I32(0)},
                times(4, U32(0)),
                {I32(4)},
                times(3, U32(0)),
                {I32(0)},
                value,
                {I32(41), I32(0)},
                numbers});
  };
  const tSeq expected = seq({
      {U32(2)},
      record(seq({Phys(-10, 0, 1), Phys(10, 0, 1)}), Phys(0, 0, 1), {U32(0)}),
      record(seq({Phys(-5000, -3, 7), Phys(5000, -3, 7)}), Phys(25, -9, 4), {U32(2), U32(3), U32(4)}),
      {I32(0), U32(0), U32(0), U32(0)},
      DefaultId(),
      {U32(0), U32(1), U32(kNone)},
      Base(),
  });
  EXPECT_EQ(render(recordOf(*object)), render(expected));

  // Written out by hand so that the form is pinned without the help of the encoder. Numbers are
  // little-endian: -5000 is 0xFFFFEC78 and appears as 78ecffff, and exponent -3 takes two bytes,
  // fdff. The sizes add up to 260 bytes: 4 for the count, 96 and 104 for the records, 16 for the
  // list-wide values, 24 for the identifier, 12 for the values after it and 4 for the base.
  const std::vector<uint8_t> golden = hexBytes(
      "02000000"
      // the default record: +-10 V (exponent 0, unit code 1)
      "00000000 00000000 00000000 f6ffffff 0000 0100 0a000000 0000 0100 00000000 01010000 00000000"
      " 00000000 00000000 00000000 00000000 04000000 00000000 00000000 00000000 00000000"
      " 00000000 0000 0100 29000000 00000000 00000000"
      // the custom record: +-5000e-3 in unit 7, 25e-9 in unit 4, two numbers
      " 00000000 00000000 00000000 78ecffff fdff 0700 88130000 fdff 0700 00000000 01010000 00000000"
      " 00000000 00000000 00000000 00000000 04000000 00000000 00000000 00000000 00000000"
      " 19000000 f7ff 0400 29000000 00000000 02000000 03000000 04000000"
      // list-wide values, the identifier and the base
      " 00000000 00000000 00000000 00000000"
      " 00000000000000000000000000000000 00000000 ffffffff"
      " 00000000 01000000 ffffffff ffffffff");
  EXPECT_EQ(bytesOf(*object), golden);

  tByName read("nQVTARNR100::tAIScanningFrontEndSettings");
  uint64_t left = 1;
  // Reads the literal bytes and not the writer's output, so a mistake made alike in writing and
  // reading cannot cancel itself out.
  EXPECT_EQ(readInto(*read, golden, golden.size(), &left), 0);
  EXPECT_EQ(left, 0u);
  EXPECT_EQ(render(recordOf(*read)), render(expected));
}

// Reading into a front end that already holds channel records (more or
// fewer than the stream's, arrays longer or shorter, an array whose growth
// failed) gives exactly what a new object reads; so does every run of an
// allocation-failure sweep over such a read, or it reports the failure.
TEST(SettingsRecords, AFrontEndReadOverHeldRecordsReadsAsANewOne) {
  // Derives every value from n, so a record left over or put in the wrong place can be recognized.
  // For n = 2 and three numbers the array is 20, 21, 22.
  const auto channel = [](uint32_t n, uint32_t numbers) {
    tAIScanningFrontEndChannelRecord r;
    r.lastEntryFlag = n;
    r.positiveInput = static_cast<int32_t>(n) * 3;
    r.inputRange = {{-static_cast<int32_t>(n), -3, 7}, {static_cast<int32_t>(n), -3, 7}};
    r.excitationValue = {static_cast<int32_t>(n), -9, 4};
    for (uint32_t k = 0; k < numbers; ++k) r.reserved20.push_back(n * 10 + k);
    return r;
  };
  tByName source("nQVTARNR100::tAIScanningFrontEndSettings");
  auto& written = as<tAIScanningFrontEndSettings>(*source);
  for (uint32_t n : {1u, 2u, 3u}) written.channels.push_back(channel(n, n + 1));
  // Leaves arrays of 2, 0 and 4 numbers in the stream. The empty one in the middle must also empty
  // whatever array the target already holds at that position.
  written.channels[1].reserved20.clear();
  const std::vector<uint8_t> bytes = bytesOf(*source);
  tByName fresh("nQVTARNR100::tAIScanningFrontEndSettings");
  ASSERT_EQ(readInto(*fresh, bytes, bytes.size()), 0);
  const std::vector<std::string> expected = render(recordOf(*fresh));
  ASSERT_EQ(expected, render(recordOf(*source)));

  // What the target holds before the read: how many records, how long their arrays are, and
  // whether the first array has a failed growth behind it. The stream itself has three records.
  struct tHeld {
    const char* what;
    uint32_t records;
    uint32_t numbers;
    bool flagged;
  };
  const tHeld cases[] = {{"more records, longer arrays", 6, 9, false},
                         {"fewer records, shorter arrays", 1, 1, false},
                         {"as many records, a failed array", 3, 2, true},
                         {"records with empty arrays", 4, 0, false}};
  for (const tHeld& c : cases) {
    std::optional<tByName> target;
    const auto held = [&] {
      target.reset();
      target.emplace("nQVTARNR100::tAIScanningFrontEndSettings");
      auto& frontEnd = as<tAIScanningFrontEndSettings>(**target);
      // Held records are numbered from 100, away from the 1 to 3 in the stream, so old contents
      // that survive the read cannot look like new ones.
      for (uint32_t n = 0; n < c.records; ++n) frontEnd.channels.push_back(channel(100 + n, c.numbers));
      if (c.flagged) {
        nQVTEST000::tFailAllAllocations fail;
        // The array holds two numbers, so room for 64 needs a new block, which is refused. This
        // leaves the array marked as failed, a mark that the later read has to clear.
        frontEnd.channels[0].reserved20.reserve(64);
      }
    };
    held();
    ASSERT_EQ(readInto(**target, bytes, bytes.size()), 0) << c.what;
    EXPECT_EQ(render(recordOf(**target)), expected) << c.what;
    for (const auto& r : as<tAIScanningFrontEndSettings>(**target).channels) {
      // A mark left from before the read would make a later write or clone report a loss although
      // every value is present.
      EXPECT_FALSE(r.reserved20.allocationFailed()) << c.what;
    }
    // The same read again with its allocations failing in turn. The setup rebuilds the held state
    // each time, since a run changes the target.
    nQVTEST000::sweepAllocationFailures(held, [&] {
      const int32_t code = readInto(**target, bytes, bytes.size());
      nQVTEST000::endPlannedFailure();
      return nQVTEST000::tSweepOutcome<std::vector<std::string>>{code, render(recordOf(**target))};
    });
  }
}

TEST(SettingsRecords, StreamOperationBoundsMatchWhatARecordWrites) {
  // Takes the record by value so that decltype names the plain class, whose static visit can then
  // be called. The record is a default one with empty arrays, so an array adds its count but no
  // elements.
  auto operationsOf = [](auto record) {
    tStatus2 status;
    nQVHUXO100::tRecordingObjectWriter w;
    tSettingsWriteVisitor v(w, status);
    decltype(record)::visit(record, v);
    return w.records().size();
  };
  EXPECT_EQ(operationsOf(tAIScanningFrontEndChannelRecord{}), tAIScanningFrontEndChannelRecord::kStreamOperations);
  EXPECT_EQ(operationsOf(tAOBankEntry{}), tAOBankEntry::kStreamOperations);
  EXPECT_EQ(operationsOf(tDACSettingsEntry{}), tDACSettingsEntry::kStreamOperations);
}

// A record with a value after its array: its array may fill the run the
// record was staged in, and the values after it still go into the run.
struct tTailedRecord {
  // One operation each for head, the array's count and tail; the elements are not included, in
  // line with how the bound is checked for the real records.
  static constexpr uint32_t kStreamOperations = 3;
  template <class tSelf, class tVisitor>
  static void visit(tSelf& r, tVisitor& v) {
    v.u32(r.head);
    v.u32Vector(r.numbers);
    v.u32(r.tail);
  }
  uint32_t head = 0;
  nQVSTL100::tVector<uint32_t> numbers;
  uint32_t tail = 0;
};
// The lead value puts the records one value further into the stream, so the run does not begin at
// a record.
struct tTailedRecords {
  template <class tSelf, class tVisitor>
  static void visit(tSelf& s, tVisitor& v) {
    v.u32(s.lead);
    v.records(s.records);
  }
  uint32_t lead = 0;
  nQVSTL100::tVector<tTailedRecord> records;
};

TEST(SettingsRecords, AValueAfterARecordsArrayGoesIntoTheRunAsTheValuesBeforeIt) {
  // Arrays that end the run exactly, just before and just after its end,
  // and one that takes more than a run.
  for (uint32_t numbers : {123u, 124u, 125u, 126u, 300u}) {
    tTailedRecords settings;
    settings.lead = 0x1EAD;
    for (uint32_t r = 0; r < 3; ++r) {
      tTailedRecord record;
      record.head = 0x4EAD0000 + r;
      // Arrays are at most 300 long, so steps of 1000 keep the values of the three records apart,
      // and a block written twice or out of order changes the bytes.
      for (uint32_t k = 0; k < numbers; ++k) record.numbers.push_back(r * 1000 + k);
      record.tail = 0x7A110000 + r;
      settings.records.push_back(std::move(record));
    }
    tStatus2 byRuns;
    nQVHUXO100::tBinaryObjectWriter runs;
    // The same settings are written twice: here through the function that stages values in runs,
    // below through a plain visitor writing value by value. The second is the reference for the
    // first.
    writeSettingsFields(settings, runs, byRuns);
    tStatus2 oneByOne;
    nQVHUXO100::tBinaryObjectWriter values;
    tSettingsWriteVisitor visitor(values, oneByOne);
    tTailedRecords::visit(settings, visitor);
    EXPECT_EQ(byRuns.getCode(), 0) << numbers;
    EXPECT_EQ(oneByOne.getCode(), 0) << numbers;
    EXPECT_EQ(runs.bytes(), values.bytes()) << numbers;
    // Checks the reference itself, which equality alone would not do. The values are the lead, the
    // record count and, for each of three records, head, array count, tail and the numbers: for
    // 123 numbers that is 4 * (2 + 3 * 126) = 1520 bytes.
    EXPECT_EQ(values.bytes().size(), size_t{4} * (1 + 1 + 3 * (numbers + 3))) << numbers;
  }
}

// ---- the bytes every class writes -------------------------------------------
//
// The binary form of every settings class, default and filled (and a front
// end with enough records that its values cross many runs), compared byte
// for byte with the bytes kept in settingsGoldenBytes.h.  A mismatch prints
// the bytes written as a line of that table.

std::string hexOf(const std::vector<uint8_t>& bytes) {
  std::string out;
  char buf[4];
  for (uint8_t b : bytes) {
    // The text is compared directly with the table, so the table must use the same form: two
    // lowercase digits per byte, with the leading zero and without spaces.
    std::snprintf(buf, sizeof buf, "%02x", b);
    out += buf;
  }
  return out;
}

const nQVTESTSET::tGoldenBytes* goldenOf(const char* name) {
  // Iterates by reference because the address of the entry is returned; the address of a loop copy
  // would be dangling. A name with no entry gives null, which the caller must check.
  for (const auto& g : nQVTESTSET::kSettingsGoldenBytes) {
    if (std::strcmp(g.name, name) == 0) return &g;
  }
  return nullptr;
}

TEST_P(SettingsClass, DefaultAndFilledObjectsWriteTheKeptBytes) {
  const tClassCase& c = GetParam();
  tByName fresh(c.name);
  tByName filled(c.name);
  c.fill(*filled);
  const std::string defaults = hexOf(bytesOf(*fresh));
  const std::string values = hexOf(bytesOf(*filled));
  const nQVTESTSET::tGoldenBytes* golden = goldenOf(c.name);
  // Built before the table entry is checked, so a class that has no entry yet also gets its
  // complete line printed.
  const std::string line = std::string("    {\"") + c.name + "\", \"" + defaults + "\", \"" + values + "\"},";
  ASSERT_NE(golden, nullptr) << line;
  EXPECT_EQ(defaults, golden->defaults) << line;
  EXPECT_EQ(values, golden->filled) << line;
}

// Front ends of 1 to 300 filled records (each with an array of as many
// elements as its index modulo 5), written, and read back to the same bytes.
TEST(SettingsRecords, LargeFrontEndsWriteTheKeptBytesAndReadBack) {
  for (const auto& kept : nQVTESTSET::kLargeFrontEndBytes) {
    tAIScanningFrontEndSettings s;
    // One visitor runs through all records and then the identifier, so the order of these calls
    // determines the values and with them the kept hashes.
    tFillVisitor fill;
    for (uint32_t i = 0; i < kept.records; ++i) {
      tAIScanningFrontEndChannelRecord r;
      tAIScanningFrontEndChannelRecord::visit(r, fill);
      // Drops what the visitor put into the array, to make its length depend on the index alone.
      // Record 7 gets two elements, 56 and 57; with at most four elements and steps of 8, no
      // element occurs in two records.
      r.reserved20.clear();
      for (uint32_t k = 0; k < i % 5; ++k) r.reserved20.push_back(i * 8 + k);
      s.channels.push_back(std::move(r));
    }
    fill.identifier(s.resourceID);
    stamp(s);
    const std::vector<uint8_t> bytes = bytesOf(s);
    EXPECT_EQ(bytes.size(), kept.size) << kept.records << " records";
    // These streams are too long to keep in full, so the table has only a size and a hash. The
    // message prints a complete replacement entry, with the hash in hexadecimal.
    EXPECT_EQ(nQVTESTSET::fnv1a(bytes), kept.hash)
        << kept.records << " records: {" << kept.records << ", " << bytes.size() << ", 0x" << std::hex
        << nQVTESTSET::fnv1a(bytes) << "u},";
    tAIScanningFrontEndSettings back;
    EXPECT_EQ(readInto(back, bytes, bytes.size()), 0);
    // Writing the object again and comparing all the bytes covers every field that is in the
    // stream, where the hash alone could only say that something differs.
    EXPECT_EQ(bytesOf(back), bytes) << kept.records << " records";
  }
}

}  // namespace
