// The stand-ins the settings build on: control parameter blocks and their
// cursor, identifiers, environment identities, the casts of the settings
// bases and the task facade, and the fake facade's scripted controls.
#include <gtest/gtest.h>

#include <cstring>

#include "module/expertbase/settings/tDMMSettings.h"
#include "module/expertbase/settings/tEEPROMSettings.h"
#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"
#include "platform/joltu/controlParameterBlocks.h"
#include "platform/joltu/tControlOperation.h"
#include "tests/expertbase/settingsTestSupport.h"
#include "tests/expertbase/testPrelude.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"
#include "testsupport/tFakeTaskFacade.h"

namespace {

using namespace nQVTESTSET;
using nQVOBLA100::tDelegatingControlParameterBlock;
using nQVOBLA100::tFixedSizeControlParameterBlock;

// Checks small building blocks by their observable results: bytes in a control block, recorded
// writes, pointer values and status codes. Each test makes its own objects and its own status, and
// clears the status after an expected error so that the next check starts from code 0. A control
// block holds the bytes while a cursor over it holds the position, so data written through one
// cursor is read back from offset 0 through a second one. Tests of failed memory create a guard
// object first and then construct what is meant to fail while the guard is alive.
TEST(ControlParameterBlock, FillsAndReadsPackedLittleEndianInOrder) {
  tStatus2 status;
  tFixedSizeControlParameterBlock block(11, status);
  ASSERT_EQ(block.getSize(), 11u);
  tDelegatingControlParameterBlock cursor(&block);
  cursor.writeU8(0x01, status);
  cursor.writeU16(0x0302, status);
  cursor.writeU32(0x07060504, status);
  // The four writes take 1 + 2 + 4 + 4 = 11 bytes, exactly the size of the block. -2 is 0xFFFFFFFE
  // and is stored low byte first as FE FF FF FF.
  cursor.writeI32(-2, status);
  EXPECT_THAT(status, HasCode(0));
  const uint8_t expected[] = {1, 2, 3, 4, 5, 6, 7, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(block.getBufferPtr(), expected, sizeof expected), 0);

  // The reads use other widths than the writes, which works because the bytes carry no type marks.
  // After 01, the u32 takes 02 03 04 05 and the i32 takes 06 07 FE FF, which leaves the last two
  // FF bytes.
  tDelegatingControlParameterBlock reader(&block);
  EXPECT_EQ(reader.readU8(status), 1u);
  EXPECT_EQ(reader.readU32(status), 0x05040302u);
  EXPECT_EQ(reader.readI32(status), static_cast<int32_t>(0xFFFE0706));
  EXPECT_EQ(reader.getRemaining(), 2u);
  // The count is in 16-bit units, so one unit uses up the two bytes left.
  EXPECT_EQ(reader.readWideString(1, status), u"\xFFFF");
  EXPECT_THAT(status, HasCode(0));
}

TEST(ControlParameterBlock, AnOverrunIsAWarningAndNeverTouchesBytesPastTheEnd) {
  tStatus2 status;
  tFixedSizeControlParameterBlock block(6, status);
  tDelegatingControlParameterBlock cursor(&block);
  cursor.writeU32(0xAAAAAAAA, status);
  cursor.writeU32(0xBBBBBBBB, status);  // 2 bytes left: refused
  EXPECT_THAT(status, HasCode(88800));
  // A value that does not fit is not written in part: byte 4 was free and still holds its initial
  // zero.
  EXPECT_EQ(block.getBufferPtr()[4], 0u);
  // The refused write also uses up the cursor, so nothing smaller can slip into the two free bytes
  // afterwards.
  EXPECT_EQ(cursor.getRemaining(), 0u);
  status.clear();

  tDelegatingControlParameterBlock reader(&block);
  reader.readU32(status);
  // Two bytes are left after the u32, too few for eight. A refused read returns zero, so a caller
  // has to look at the status to tell it from a stored zero.
  EXPECT_EQ(reader.readU64(status), 0u);
  EXPECT_EQ(reader.readF64(status), 0.0);
  EXPECT_THAT(status, HasCode(88800));
  status.clear();
  // This new cursor starts at offset 0, where 4 units need 8 bytes and the block has 6. The result
  // is empty, not cut to the 3 units that would fit.
  EXPECT_EQ(tDelegatingControlParameterBlock(&block).readWideString(4, status).size(), 0u);
  EXPECT_THAT(status, HasCode(88800));
  status.clear();

  tDelegatingControlParameterBlock none(nullptr);  // no block: nothing fits
  none.writeU8(1, status);
  EXPECT_THAT(status, HasCode(88800));
  status.clear();
}

TEST(ControlParameterBlock, SmallBlocksNeedNoAllocationAndStartZeroed) {
  for (size_t size : {size_t{1}, size_t{4}, size_t{11}, tFixedSizeControlParameterBlock::kInlineBytes}) {
    tStatus2 status;
    // The guard has to exist before the block, so that the block's constructor runs while
    // allocations fail.
    nQVTEST000::tFailAllAllocations fail;
    tFixedSizeControlParameterBlock block(size, status);
    ASSERT_EQ(block.getSize(), size);
    EXPECT_THAT(status, HasCode(0));
    for (size_t i = 0; i < size; ++i) EXPECT_EQ(block.getBufferPtr()[i], 0u) << size;
  }
}

TEST(ControlParameterBlock, ABlockThatCannotBeAllocatedIsEmptyAndReported) {
  tStatus2 status;
  nQVTEST000::tFailAllAllocations fail;
  tFixedSizeControlParameterBlock block(16, status);
  // The size drops to 0 instead of keeping the requested 16, so code that goes by getSize() does
  // not reach for a missing buffer.
  EXPECT_EQ(block.getSize(), 0u);
  EXPECT_THAT(status, HasCode(-50352));
  status.clear();
}

TEST(Identifiers, DefaultsCopiesAndFailuresOfTheGeneralIdentifier) {
  nQVOBLA100::tGeneralIdentifier defaults;
  nQVHUXO100::tRecordingObjectWriter w;
  tStatus2 status;
  defaults.writeExternal(w, status);
  EXPECT_EQ(render(w.records()), render(DefaultId()));

  const uint8_t bytes[16] = {0x5e, 0x20, 0x16, 0xd5, 0xe4, 0x2f, 0x03, 0x38,
                             0x11, 0x5b, 0x8b, 0xef, 0x28, 0x87, 0x5d, 0x96};
  nQVOBLA100::tGeneralIdentifier id(nQVHUXO100::tGUID::fromBytes(bytes), "AOBank", 3, status);
  nQVOBLA100::tGeneralIdentifier copy(id);
  EXPECT_TRUE(copy == id);
  EXPECT_FALSE(copy == defaults);
  EXPECT_THAT(status, HasCode(0));

  // The guard comes after id and copy, which need to be complete for the comparisons above.
  nQVTEST000::tFailAllAllocations fail;
  nQVOBLA100::tGeneralIdentifier broken(nQVHUXO100::tGUID(), "a name longer than eight", 0, status);
  EXPECT_THAT(status, HasCode(-50352));
  EXPECT_TRUE(broken.allocationFailed());
  nQVOBLA100::tGeneralIdentifier brokenCopy;
  // Assignment carries the incomplete state along; otherwise a shortened or empty name could pass
  // for a real one after a copy.
  brokenCopy = broken;
  EXPECT_TRUE(brokenCopy.allocationFailed()) << "a copy of an incomplete name is incomplete";
  status.clear();
}

TEST(EnvironmentID, CopiesCompareAndNameTheHost) {
  tStatus2 status;
  const nQVOBLA100::tEnvironmentID kernel(nQVOBLA100::tEnvironmentID::kKernelMode, 0);
  const nQVOBLA100::tEnvironmentID remote(1, 0, "labhost", status);
  nQVOBLA100::tEnvironmentID copy(remote);
  EXPECT_TRUE(copy == remote);
  EXPECT_TRUE(copy != kernel);
  EXPECT_EQ(copy.getHostName(), "labhost");
  // Assigning over an identity that has a host must replace the host name too, so "labhost" gives
  // way to the empty name of the kernel identity.
  copy = kernel;
  EXPECT_EQ(copy.getKind(), 2u);
  EXPECT_EQ(copy.getHostName(), "");
  EXPECT_THAT(status, HasCode(0));
}

TEST(SettingsCasts, ASettingsObjectAnswersItsBasesAndNothingElse) {
  nQVTARNR100::tEEPROMSettings eeprom;
  nQVTARNR100::tKORACDIOImmedDigSettings dig;
  // The casts start from tObject references. The expected values come from static_cast because a
  // base or interface can lie at another address than the whole object, and the returned pointer
  // has to be adjusted to it.
  nQVHUXO100::tObject& e = eeprom;
  nQVHUXO100::tObject& d = dig;
  EXPECT_EQ(e.___CPPKRLDynamicCast(&nQVTARNR100::tEEPROMSettings::___classID), &eeprom);
  EXPECT_EQ(e.___CPPKRLDynamicCast(&nQVOBLA100::tPrimitiveSettings::___classID),
            static_cast<nQVOBLA100::tPrimitiveSettings*>(&eeprom));
  EXPECT_EQ(e.___CPPKRLDynamicCast(&nQVOBLA100::iPrimitiveSettings::___classID),
            static_cast<nQVOBLA100::iPrimitiveSettings*>(&eeprom));
  EXPECT_EQ(e.___CPPKRLDynamicCast(&nQVHUXO100::iCloneable::___classID), static_cast<nQVHUXO100::iCloneable*>(&eeprom));
  EXPECT_EQ(e.___CPPKRLDynamicCast(&nQVHUXO100::iExternalizable::___classID),
            static_cast<nQVHUXO100::iExternalizable*>(&eeprom));
  EXPECT_EQ(e.___CPPKRLDynamicCast(&nQVWIRO110::tImmedDigSettings::___classID), nullptr);
  EXPECT_EQ(e.___CPPKRLDynamicCast(&nQVTARNR100::tDMMSettings::___classID), nullptr);
  EXPECT_EQ(d.___CPPKRLDynamicCast(&nQVWIRO110::tImmedDigSettings::___classID),
            static_cast<nQVWIRO110::tImmedDigSettings*>(&dig));
  EXPECT_EQ(d.___CPPKRLDynamicCast(&nQVOBLA100::tPrimitiveSettings::___classID),
            static_cast<nQVOBLA100::tPrimitiveSettings*>(&dig));
  EXPECT_EQ(d.___CPPKRLDynamicCast(&nQVQATA200::iTaskFacade::___classID), nullptr);
}

TEST(FakeTaskFacade, AnswersAsBothInterfacesAndFromItsControlScript) {
  nQVTEST000::tFakeTaskFacade facade;
  nQVHUXO100::tObject& task = facade;
  // The static_cast does no adjusting of its own here, so it is valid only if the dynamic cast
  // returned the address of the requested interface.
  auto* manager = static_cast<nQVQATA200::iPrimitiveSettingsManager*>(
      task.___CPPKRLDynamicCast(&nQVQATA200::iPrimitiveSettingsManager::___classID));
  ASSERT_EQ(manager, static_cast<nQVQATA200::iPrimitiveSettingsManager*>(&facade));
  EXPECT_NE(task.___CPPKRLDynamicCast(&nQVQATA200::iTaskFacade::___classID), nullptr);

  facade.scriptControl(400, {200474, {0x11, 0x22, 0x33}});
  tStatus2 status;
  tFixedSizeControlParameterBlock in(4, status);
  tDelegatingControlParameterBlock(&in).writeU32(9, status);
  // The out block is one byte shorter than the three scripted bytes; 0x22 still arrives at index
  // 1, and the call is recorded with an out size of 2.
  tFixedSizeControlParameterBlock out(2, status);
  manager->control({5, 400}, &in, &out, status);
  EXPECT_THAT(status, HasCode(200474));
  EXPECT_EQ(out.getBufferPtr()[1], 0x22);
  ASSERT_EQ(facade.calls().size(), 1u);
  EXPECT_EQ(facade.calls()[0].inBlock, (std::vector<uint8_t>{9, 0, 0, 0}));
  EXPECT_EQ(facade.calls()[0].outBlockSize, 2u);
  status.clear();

  // The fields are set after the interface pointer was taken, so the answers below show that the
  // facade reads them at the time of the call.
  facade.kernelMode = true;
  facade.attributesLocked = true;
  facade.state = 3;
  facade.storageLocation = u"//host/store";
  EXPECT_TRUE(manager->isKernelMode(status));
  EXPECT_TRUE(manager->areAttributesLocked(status));
  EXPECT_EQ(manager->getState(status), 3u);
  EXPECT_EQ(manager->getStorageLocation(status), u"//host/store");
  EXPECT_TRUE(nQVOBLA100::tControlOperation{}.isNone());
}

}  // namespace
