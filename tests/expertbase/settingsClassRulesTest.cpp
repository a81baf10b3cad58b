// The rules particular to some settings classes: the swapped pair of the
// analog trigger settings, the record array of the front-end settings, the
// 128-bit encoding, allocation failures of checked members, and the sticky
// validation state of the analog output bank and DAC settings.
#include <gtest/gtest.h>

#include "module/expertbase/settings/settingsSourcePaths.h"
#include "module/expertbase/settings/tAIScanningFrontEndSettings.h"
#include "module/expertbase/settings/tAOBankSettings.h"
#include "module/expertbase/settings/tAOImmedTransferSettings.h"
#include "module/expertbase/settings/tAORefactorDACSettings.h"
#include "module/expertbase/settings/tAORefactorMemoryMappedSettings.h"
#include "module/expertbase/settings/tAnalogTriggerSettings.h"
#include "module/expertbase/settings/tEEPROMSettings.h"
#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tInputImmediateTransferSettings.h"
#include "module/expertbase/settings/tOutputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tOutputTimingControllerSettings.h"
#include "module/expertbase/settings/tRemotingCalibrationManagerSettings.h"
#include "tests/expertbase/settingsTestSupport.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace {

using namespace nQVTESTSET;
using namespace nQVTARNR100;
using nQVTEST000::tFailAllAllocations;
using nQVTEST000::tFailNthAllocation;

// Returns the code the status ends with, which may be a warning it held before the read. The
// unread byte count is stored even when the read fails, so a caller can tell whether a refused
// read consumed anything.
int32_t readFrom(nQVHUXO100::iExternalizable& object, const std::vector<uint8_t>& bytes, tStatus2& status,
                 uint64_t* left = nullptr) {
  nQVHUXO100::tBinaryObjectReader reader(bytes.data(), bytes.size());
  object.readExternal(reader, status);
  if (left != nullptr) *left = reader.bytesLeft();
  return status.getCode();
}

int32_t readFrom(nQVHUXO100::iExternalizable& object, const std::vector<uint8_t>& bytes) {
  tStatus2 status;
  return readFrom(object, bytes, status);
}

TEST(AnalogTriggerSettings, TheSwappedPairIsReadBackIntoItsOwnFields) {
  // The fifth and sixth items are the pair: 1 belongs to acCoupled and 7 to channelValue. As the
  // values differ, taking them in the other order would break both expectations, and the final
  // render shows that writing keeps the same order as reading.
  const tSeq stream =
      seq({{I32(1), I32(2), U32(3), U32(4), I32(1), U32(7)}, times(4, U32(kNone)), DefaultId(), Base()});
  tAnalogTriggerSettings s;
  ASSERT_EQ(readFrom(s, encode(stream)), 0);
  EXPECT_EQ(s.acCoupled, 1);
  EXPECT_EQ(s.channelValue, 7u);
  EXPECT_EQ(render(recordOf(s)), render(stream));
}

TEST(AIScanningFrontEndSettings, ReadingThreeRecordsIntoFiveLeavesExactlyTheThree) {
  tAIScanningFrontEndSettings three;
  for (uint32_t i = 0; i < 3; ++i) {
    tAIScanningFrontEndChannelRecord r;
    r.lastEntryFlag = 10 + i;
    r.reserved20.push_back(i);
    three.channels.push_back(r);
  }
  tAIScanningFrontEndSettings five;
  // The target starts with more records than the stream holds. Appending would leave eight and
  // overwriting in place would leave five, so a size of three shows that the read also drops the
  // surplus.
  five.channels.resize(5);
  ASSERT_EQ(readFrom(five, bytesOf(three)), 0);
  ASSERT_EQ(five.channels.size(), 3u);
  for (uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(five.channels[i].lastEntryFlag, 10 + i);
    EXPECT_EQ(five.channels[i].reserved20, nQVSTL100::tVector<uint32_t>{i});
  }
}

TEST(SettingsEncodings, A128BitValueIsWrittenMostSignificantWordFirst) {
  struct tCase {
    tInt128 value;
    tSeq words;
  };
  // The first initializer of tInt128 is the low half: {1, 0} is the number 1, and its 1 comes out
  // as the last of the four words. The second case gives each word its own value, so any swap of
  // halves or words shows.
  const tCase cases[] = {
      {{1, 0}, Fixed128(0, 0, 0, 1)},
      {{0x1111111122222222, 0x3333333344444444}, Fixed128(0x33333333, 0x44444444, 0x11111111, 0x22222222)},
  };
  for (const tCase& c : cases) {
    tInputHWTSPControllerSettings s;
    s.record.samplePeriod = c.value;
    const tSeq written = recordOf(s);
    // The sample period takes items 8 to 11 of the record, so a field added or removed before it
    // moves this slice.
    const tSeq words(written.begin() + 8, written.begin() + 12);
    EXPECT_EQ(render(words), render(c.words));
    tInputHWTSPControllerSettings back;
    ASSERT_EQ(readFrom(back, bytesOf(s)), 0);
    EXPECT_EQ(back.record.samplePeriod, c.value);
  }
}

TEST(SettingsEncodings, ACountBeyond32BitsIsReportedBeforeItIsWritten) {
  tStatus2 status;
  nQVHUXO100::tRecordingObjectWriter w;
  // Cut to 32 bits, this count would be 0 and read back as a valid empty list. It must therefore
  // be refused before the writer receives anything. The shift needs a 64-bit size_t.
  writeElementCount(size_t{1} << 32, w, status);
  EXPECT_THAT(status, HasCode(-50175));
  EXPECT_TRUE(w.records().empty());
  status.clear();
}

TEST(SettingsReads, ASuccessfulReadKeepsAnEarlierWarning) {
  tInputImmediateTransferSettings s;
  tStatus2 status;
  // The status starts nonzero but not fatal, so the read has to go ahead and must leave the code
  // as it found it.
  status._setBareCode(200027);
  EXPECT_EQ(readFrom(s, bytesOf(tInputImmediateTransferSettings{}), status), 200027);
  status.clear();
}

// ---- checked members whose allocation failed ---------------------------------

void failString(nQVSTL100::tString& s) {
  // The guard ends with the function, so just this assignment fails; the string stays marked as
  // failed afterwards. The text has to outgrow the initial buffer, or no allocation would be
  // attempted.
  tFailAllAllocations fail;
  s.assign("a name longer than the initial buffer");
}
// Expects a vector without spare capacity: the push must need an allocation in order to fail.
void failVector(nQVSTL100::tVector<uint32_t>& v) {
  tFailAllAllocations fail;
  v.push_back(1);
}

// A read replaces the records of an array, so an array held by a record
// that failed does not keep the object from being read.
template <class T, void (*tBreak)(T&)>
void expectRefusedEverywhere(const char* what, bool readRefused = true) {
  // Breaks one member of a default object, then tries write, clone and read on it, each with its
  // own status so that one refusal cannot pass for the next. The read comes last because, where it
  // is accepted, it replaces the broken part.
  SCOPED_TRACE(what);
  T s;
  tBreak(s);

  tStatus2 status;
  nQVHUXO100::tRecordingObjectWriter w;
  s.writeExternal(w, status);
  EXPECT_THAT(status, HasCode(-50352));
  EXPECT_TRUE(w.records().empty()) << "an object with a failed member writes nothing";

  tStatus2 cloneStatus;
  EXPECT_EQ(s.clone(cloneStatus), nullptr);
  EXPECT_THAT(cloneStatus, HasCode(-50352));

  // The stream comes from a sound object, so a refusal can only stem from the state of the target.
  // A full count of bytes left then shows that the target was checked before the first byte was
  // taken.
  const std::vector<uint8_t> stream = bytesOf(T{});
  tStatus2 readStatus;
  uint64_t left = 0;
  readFrom(s, stream, readStatus, &left);
  if (readRefused) {
    EXPECT_THAT(readStatus, HasCode(-50352));
    EXPECT_EQ(left, stream.size()) << "nothing is read";
  } else {
    EXPECT_THAT(readStatus, HasCode(0));
    EXPECT_EQ(render(recordOf(s)), render(recordOf(T{})));
  }
}

void breakFactoryName(tInputImmediateTransferSettings& s) { failString(s.reference.factoryClassName); }
void breakHostName(tRemotingCalibrationManagerSettings& s) { failString(s.target.hostName); }
void breakImmedFactoryName(tAOImmedTransferSettings& s) { failString(s.target.factoryClassName); }
void breakHWTSPChannels(tOutputHWTSPControllerSettings& s) { failVector(s.record.channels); }
void breakTimingChannels(tOutputTimingControllerSettings& s) { failVector(s.record.channels); }
void breakMappedChannels(tAORefactorMemoryMappedSettings& s) { failVector(s.record.channels); }
void breakScanList(tAIScanningFrontEndSettings& s) {
  // Here the list itself fails, not an array inside one of its records.
  tFailAllAllocations fail;
  s.channels.push_back(tAIScanningFrontEndChannelRecord{});
}
void breakScanRecordArray(tAIScanningFrontEndSettings& s) {
  // The record must exist before allocations start to fail, so that the list stays sound and just
  // the array in record 0 is broken.
  s.channels.resize(1);
  failVector(s.channels[0].reserved20);
}

TEST(SettingsAllocationFailures, AFailedMemberIsReportedByWriteCloneAndRead) {
  expectRefusedEverywhere<tInputImmediateTransferSettings, &breakFactoryName>("factory class name");
  expectRefusedEverywhere<tRemotingCalibrationManagerSettings, &breakHostName>("host name");
  expectRefusedEverywhere<tAOImmedTransferSettings, &breakImmedFactoryName>("immediate transfer factory name");
  expectRefusedEverywhere<tOutputHWTSPControllerSettings, &breakHWTSPChannels>("HWTSP channels");
  expectRefusedEverywhere<tOutputTimingControllerSettings, &breakTimingChannels>("timing channels");
  expectRefusedEverywhere<tAORefactorMemoryMappedSettings, &breakMappedChannels>("memory-mapped channels");
  expectRefusedEverywhere<tAIScanningFrontEndSettings, &breakScanList>("scan list");
  expectRefusedEverywhere<tAIScanningFrontEndSettings, &breakScanRecordArray>("a record's array", false);
}

TEST(SettingsAllocationFailures, AnEEPROMParameterThatCannotBeReadIsReported) {
  tEEPROMSettings source;
  source.parameter = nQVSTL100::tWString(u"abcdefgh");
  // The stream is built before the guard, since building it allocates as well. The target is sound
  // at the start, so the error arises during the read and not from an earlier failure.
  const std::vector<uint8_t> stream = bytesOf(source);
  tEEPROMSettings s;
  tStatus2 status;
  {
    tFailAllAllocations fail;
    readFrom(s, stream, status);
  }
  EXPECT_THAT(status, HasCode(-50352));
}

TEST(OutputHWTSPControllerRecord, AssignCopiesOnlyBetweenSoundRecords) {
  tOutputHWTSPControllerRecord source;
  source.lateCheckAfterWrites = 7;
  source.channels.push_back(3);
  tOutputHWTSPControllerRecord target;
  tStatus2 status;
  target.assign(source, status);
  EXPECT_THAT(status, HasCode(0));
  EXPECT_EQ(target.lateCheckAfterWrites, 7u);
  EXPECT_EQ(target.channels, source.channels);

  tOutputHWTSPControllerRecord broken;
  failVector(broken.channels);
  broken.lateCheckAfterWrites = 9;
  tOutputHWTSPControllerRecord untouched;
  // 100 is the default of a new record: the refused assignment did not bring over the 9, although
  // that field was sound in the source.
  untouched.assign(broken, status);
  EXPECT_THAT(status, HasCode(-50352));
  EXPECT_EQ(untouched.lateCheckAfterWrites, 100u);
}

// ---- the sticky validation state ------------------------------------------------

tDACSettingsEntry entryWithFailedIdentifier() {
  tDACSettingsEntry e;
  tStatus2 scratch;
  // In force before the temporary string is built, so the name has already failed when setName
  // receives it. The entry itself is made earlier, while allocations still work.
  tFailAllAllocations fail;
  e.resourceID.setName(nQVSTL100::tString("AO_DAC and a long enough name"));
  return e;
}

TEST(AORefactorDACSettings, AFailedEntryIsReplayedUntilAReadReplacesTheEntries) {
  tAORefactorDACSettings s;
  tStatus2 status;
  // The guard inside the helper has ended by the time addEntry runs, so the error reports the
  // failed state carried by the entry, not a new allocation failure.
  s.addEntry(entryWithFailedIdentifier(), status);
  EXPECT_THAT(status, AllOf(HasCode(-50352), At(kAORefactorDACSettingsPath, 191)));

  for (int round = 0; round < 2; ++round) {  // replayed into fresh statuses, again and again
    tStatus2 fresh;
    nQVHUXO100::tRecordingObjectWriter w;
    s.writeExternal(w, fresh);
    EXPECT_THAT(fresh, AllOf(HasCode(-50352), At(kAORefactorDACSettingsPath, 191)));
    EXPECT_TRUE(w.records().empty());
    tStatus2 cloneStatus;
    EXPECT_EQ(s.clone(cloneStatus), nullptr);
    EXPECT_THAT(cloneStatus, HasCode(-50352));
  }

  tAORefactorDACSettings good;
  tStatus2 goodStatus;
  good.addEntry(tDACSettingsEntry{}, goodStatus);
  // Reading replaces the failed entry with a sound one, so the list is validated again and the
  // stored error gives way to the new result.
  ASSERT_EQ(readFrom(s, bytesOf(good)), 0);
  int32_t code = -1;
  EXPECT_EQ(render(recordOf(s, &code)), render(recordOf(good)));
  EXPECT_EQ(code, 0) << "a passing validation ends the replay";
}

TEST(AOBankSettings, FailedArraysAndIdentifiersAreReportedAtTheirLines) {
  tAOBankSettings failedArray;
  {
    tFailAllAllocations fail;
    failedArray.banks.push_back(tAOBankEntry{});
  }
  int32_t code = 0;
  tStatus2 status;
  nQVHUXO100::tRecordingObjectWriter w;
  failedArray.writeExternal(w, status);
  EXPECT_THAT(status, AllOf(HasCode(-50352), At(kAOBankSettingsPath, 166)));

  tAOBankSettings failedEntry;
  tAOBankEntry e;
  e.resourceID = entryWithFailedIdentifier().resourceID;
  // The list is sound here and just an identifier in its entry has failed, hence a different line
  // from the failed array above.
  failedEntry.banks.push_back(e);
  tStatus2 entryStatus;
  // Validating clears modified and keeps the result in state, so later calls can replay it without
  // checking the entries again.
  failedEntry.checkState(entryStatus);
  EXPECT_THAT(entryStatus, AllOf(HasCode(-50352), At(kAOBankSettingsPath, 175)));
  EXPECT_EQ(failedEntry.modified, 0u);
  EXPECT_THAT(failedEntry.state, HasCode(-50352));

  // A copy is modified and validates itself; the state is not copied.
  tAOBankSettings copy;
  copy = failedEntry;
  EXPECT_EQ(copy.modified, 1u);
  EXPECT_THAT(copy.state, HasCode(0));
  // The copied entry still holds the failed identifier, so the copy arrives at the same error
  // through its own validation.
  recordOf(copy, &code);
  EXPECT_EQ(code, -50352);
}

// A warning the caller's status already held when a list validated itself
// (a rate the same compile coerced) is the caller's: later writes of the
// unchanged list report nothing, as writes of a list made afresh do.
TEST(AOEntryLists, ACallersWarningIsNotReplayedIntoLaterWrites) {
  tAORefactorDACSettings dacs;
  tAOBankSettings banks;
  banks.banks.push_back(tAOBankEntry{});
  tStatus2 warned;
  nQVTARNR100::nQVKOALA_1_0::setStatus(warned, 200017, "qvtarnru:source\\qvmfxx\\tTimingExpert", 293);
  // addEntry validates the list on its own, while the bank was pushed straight into its array and
  // needs the explicit checkState. Both therefore validate with the warning already in the status.
  dacs.addEntry(tDACSettingsEntry{}, warned);
  banks.checkState(warned);
  EXPECT_THAT(warned, HasCode(200017));
  int32_t code = -1;
  recordOf(dacs, &code);
  EXPECT_EQ(code, 0);
  recordOf(banks, &code);
  EXPECT_EQ(code, 0);
}

TEST(AOEntryLists, AReadThatCannotSizeItsArrayIsReportedAtItsLine) {
  tAOBankSettings banks;
  // Two entries give the stream a nonzero count, so reading it has to allocate room for them.
  banks.banks.resize(2);
  tAORefactorDACSettings dacs;
  dacs.entries.resize(2);
  struct tCase {
    nQVHUXO100::iExternalizable* object;
    std::vector<uint8_t> stream;
    const char* path;
    uint32_t line;
  } cases[] = {
      {nullptr, bytesOf(banks), kAOBankSettingsPath, 82},
      {nullptr, bytesOf(dacs), kAORefactorDACSettingsPath, 90},
  };
  tAOBankSettings bankTarget;
  tAORefactorDACSettings dacTarget;
  // The objects are filled in late because the targets are declared after the table, whose streams
  // must be complete before allocations are made to fail.
  cases[0].object = &bankTarget;
  cases[1].object = &dacTarget;
  for (tCase& c : cases) {
    tStatus2 status;
    {
      tFailNthAllocation fail(1);
      readFrom(*c.object, c.stream, status);
    }
    EXPECT_THAT(status, AllOf(HasCode(-50352), At(c.path, c.line)));
  }
}

TEST(AORefactorDACSettings, TheFourthTrailingWordIsCopiedButNotSerialized) {
  tAORefactorDACSettings s;
  s.trailing4 = 42;
  tAORefactorDACSettings assigned;
  assigned = s;
  EXPECT_EQ(assigned.trailing4, 42u);
  tStatus2 status;
  nQVHUXO100::iCloneable* clone = s.clone(status);
  ASSERT_NE(clone, nullptr);
  // The clone is known only by its interface, so the concrete pointer is obtained through the
  // class identifier; the cast from void* is valid because it names that same class.
  EXPECT_EQ(
      static_cast<tAORefactorDACSettings*>(clone->___CPPKRLDynamicCast(&tAORefactorDACSettings::___classID))->trailing4,
      42u);
  // The caller owns the clone and has to destroy it through its tObject.
  destroy(clone->___HUXOGetTObject());
  tAORefactorDACSettings read;
  ASSERT_EQ(readFrom(read, bytesOf(s)), 0);
  // The value read back is 0xFFFFFFFF and not 42, as the stream does not carry this word.
  EXPECT_EQ(read.trailing4, 0xFFFFFFFFu);
}

}  // namespace
