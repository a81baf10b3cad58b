// Every settings class filled with values that fill every byte of every
// field: an i32 whose high 16 bits are not the sign of its low 16, a u64
// whose high half differs from its low half, four different words in a
// 64.64 value, a u16 with both bytes set, strings of sixteen different
// characters.  The recording writer must show each value whole, in field
// order, and a read of the written bytes must give the same object back.
// A sample period of 1/3 s travels as the words 0, 0, 0x55555555 and
// 0x55555400 and comes back equal.
#include <gtest/gtest.h>

#include "module/expertbase/device/fixedPoint64x64.h"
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
#include "tests/expertbase/settingsTestSupport.h"
#include "tests/expertbase/testPrelude.h"

namespace {

using namespace nQVTESTSET;
using namespace nQVTARNR100;
using nQVOBLA100::tPrimitiveSettings;

constexpr uint32_t kStamp = 0xD1E2F3A4;  // the runtime primitive of every filled object

// Fills every field with a value of its own that sets every byte, and keeps
// the records the fields must write, in field order.
class tFullWidthFill {
 public:
  tSeq expected;

  void i32(int32_t& v) {
    v = nextI32();
    expected.push_back(I32(v));
  }
  void u32(uint32_t& v) {
    v = 0xA1B2C3D4u + 0x01010101u * next();
    expected.push_back(U32(v));
  }
  void u16(uint16_t& v) {
    v = static_cast<uint16_t>(0xC1D2u + 0x0101u * next());
    expected.push_back(U16(v));
  }
  void u64(uint64_t& v) {
    v = 0x8192A3B4C5D6E7F8ull + 0x0101010101010101ull * next();
    expected.push_back(U64(v));
  }
  void fixed128(tInt128& v) {
    const uint32_t w[4] = {word(), word(), word(), word()};  // highest first
    v.high = (uint64_t{w[0]} << 32) | w[1];
    v.low = (uint64_t{w[2]} << 32) | w[3];
    for (uint32_t x : w) expected.push_back(U32(x));
  }
  void physicalValue(nQVTARNRLP100::tPhysicalValue& v) {
    v.mantissa = nextI32();
    v.exponent = static_cast<int16_t>(0x8A9B + next());
    v.unitCode = static_cast<uint16_t>(0xE1F2 + next());
    const tSeq written = Phys(v.mantissa, v.exponent, static_cast<int16_t>(v.unitCode));
    expected.insert(expected.end(), written.begin(), written.end());
  }
  void interval(nQVTARNRLP100::tInterval& v) {
    physicalValue(v.low);
    physicalValue(v.high);
  }
  void identifier(nQVOBLA100::tGeneralIdentifier& v) {
    const std::vector<uint8_t> bytes = guidBytes();
    v.setGUID(nQVHUXO100::tGUID::fromBytes(bytes.data()));
    const std::string name = text();
    v.setName(nQVSTL100::tString(name.c_str()));
    v.setNumber(nextI32());
    expected.push_back(Bytes(bytes));
    expected.push_back(Str(name));
    expected.push_back(I32(v.getNumber()));
  }
  void guid(nQVHUXO100::tGUID& v) {
    const std::vector<uint8_t> bytes = guidBytes();
    v = nQVHUXO100::tGUID::fromBytes(bytes.data());
    expected.push_back(Bytes(bytes));
  }
  void checkedString(nQVSTL100::tString& v) {
    const std::string s = text();
    v = nQVSTL100::tString(s.c_str());
    expected.push_back(Str(s));
  }
  void wideString(nQVSTL100::tWString& v) {
    std::u16string s;
    for (char16_t c = 0; c < 16; ++c) s.push_back(static_cast<char16_t>(0x4E00 + 0x111 * next() + c));
    v = nQVSTL100::tWString(s.c_str(), s.size());
    expected.push_back(WStr(s));
  }
  void u32Vector(nQVSTL100::tVector<uint32_t>& v) {
    v.clear();
    expected.push_back(U32(2));
    for (int i = 0; i < 2; ++i) {
      v.push_back(word());
      expected.push_back(U32(v.back()));
    }
  }
  template <class R>
  void records(nQVSTL100::tVector<R>& v) {
    v.clear();
    expected.push_back(U32(2));
    for (int i = 0; i < 2; ++i) {
      R r;
      R::visit(r, *this);
      v.push_back(std::move(r));
    }
  }

 private:
  uint32_t next() { return ++mCounter; }
  // Alternately positive and negative; the high 16 bits never repeat the
  // sign of the low 16.
  int32_t nextI32() {
    const uint32_t n = next();
    return static_cast<int32_t>((n % 2 == 0 ? 0x5A6B7C8Du : 0xA5B6C7D8u) + 0x01010101u * n);
  }
  uint32_t word() { return 0x11223344u * next() ^ 0x80808080u; }
  std::vector<uint8_t> guidBytes() {
    std::vector<uint8_t> b;
    const uint32_t n = next();
    for (uint32_t i = 0; i < 16; ++i) b.push_back(static_cast<uint8_t>(0x80 + 16 * (n % 8) + i));
    return b;
  }
  std::string text() {
    std::string s;
    const uint32_t n = next();
    for (uint32_t i = 0; i < 16; ++i) s.push_back(static_cast<char>('A' + (n + i) % 26));
    return s;
  }
  uint32_t mCounter = 0;
};

template <class T>
T& as(tPrimitiveSettings& object) {
  return *static_cast<T*>(object.___CPPKRLDynamicCast(&T::___classID));
}

template <class T>
void fillFields(tPrimitiveSettings& object, tFullWidthFill& fill) {
  T::visit(as<T>(object), fill);
}

// The family's six words, then the immediate digital part of the platform.
void fillImmedDig(tPrimitiveSettings& object, tFullWidthFill& fill) {
  fillFields<tKORACDIOImmedDigSettings>(object, fill);
  auto& s = as<tKORACDIOImmedDigSettings>(object);
  fill.identifier(s.resourceID);
  for (uint32_t* w : {&s.lineMask, &s.field2, &s.field3, &s.field4, &s.field5, &s.directionMode}) fill.u32(*w);
}

// The entries go in through addEntry, which keeps the list's state.
void fillDACs(tPrimitiveSettings& object, tFullWidthFill& fill) {
  auto& s = as<tAORefactorDACSettings>(object);
  fill.expected.push_back(U32(2));
  tStatus2 status;
  for (int i = 0; i < 2; ++i) {
    tDACSettingsEntry e;
    tDACSettingsEntry::visit(e, fill);
    s.addEntry(e, status);
  }
  for (uint32_t* w : {&s.trailing1, &s.trailing2, &s.trailing3}) fill.u32(*w);
  EXPECT_EQ(status.getCode(), 0);
}

struct tClassCase {
  const char* name;
  void (*fill)(tPrimitiveSettings&, tFullWidthFill&);
};

void PrintTo(const tClassCase& c, std::ostream* os) { *os << c.name; }

const tClassCase kClasses[] = {
    {"nQVTARNR100::tCalPWMSettings", &fillFields<tCalPWMSettings>},
    {"nQVTARNR100::tTemperatureSensorSettings", &fillFields<tTemperatureSensorSettings>},
    {"nQVTARNR100::tEEPROMSettings", &fillFields<tEEPROMSettings>},
    {"nQVTARNR100::tRemotingCalibrationManagerSettings", &fillFields<tRemotingCalibrationManagerSettings>},
    {"nQVTARNR100::tAnalogTriggerSettings", &fillFields<tAnalogTriggerSettings>},
    {"nQVTARNR100::tInputDMATransferSettings", &fillFields<tInputDMATransferSettings>},
    {"nQVTARNR100::tInputImmediateTransferSettings", &fillFields<tInputImmediateTransferSettings>},
    {"nQVTARNR100::tInputHWTSPControllerSettings", &fillFields<tInputHWTSPControllerSettings>},
    {"nQVTARNR100::tInputTimingControllerSettings", &fillFields<tInputTimingControllerSettings>},
    {"nQVTARNR100::tAIScanningFrontEndSettings", &fillFields<tAIScanningFrontEndSettings>},
    {"nQVTARNR100::tOutputDMATransferSettings", &fillFields<tOutputDMATransferSettings>},
    {"nQVTARNR100::tOutputFIFOTransferSettings", &fillFields<tOutputFIFOTransferSettings>},
    {"nQVTARNR100::tOutputHWTSPControllerSettings", &fillFields<tOutputHWTSPControllerSettings>},
    {"nQVTARNR100::tOutputTimingControllerSettings", &fillFields<tOutputTimingControllerSettings>},
    {"nQVTARNR100::tAOBankSettings", &fillFields<tAOBankSettings>},
    {"nQVTARNR100::tAORefactorDACSettings", &fillDACs},
    {"nQVTARNR100::tAOImmedTransferSettings", &fillFields<tAOImmedTransferSettings>},
    {"nQVTARNR100::tAORefactorMemoryMappedSettings", &fillFields<tAORefactorMemoryMappedSettings>},
    {"nQVTARNR100::tKORACDIOImmedDigSettings", &fillImmedDig},
    {"nQVTARNR100::tKORAChangeDetectionSettings", &fillFields<tKORAChangeDetectionSettings>},
    {"nQVTARNR100::tDMMSettings", &fillFields<tDMMSettings>},
};

// Whether `part` appears in `whole` in its order, each record whole.
bool appearsInOrder(const tSeq& part, const tSeq& whole, std::string& missing) {
  size_t at = 0;
  for (const tRecord& r : whole) {
    if (at < part.size() && r == part[at]) ++at;
  }
  if (at < part.size()) missing = render({part[at]}).front() + " (record " + std::to_string(at) + " of the fields)";
  return at == part.size();
}

class SettingsFullWidth : public ::testing::TestWithParam<tClassCase> {};

TEST_P(SettingsFullWidth, EveryByteOfEveryFieldIsWrittenAndReadBack) {
  const tClassCase& c = GetParam();
  tPrimitiveSettings* original = createByName(c.name);
  ASSERT_NE(original, nullptr);
  tFullWidthFill fill;
  c.fill(*original, fill);
  tStatus2 status;
  original->setRuntimePrimitiveID(kStamp, status);

  int32_t code = -1;
  const tSeq written = recordOf(*original, &code);
  EXPECT_EQ(code, 0);
  std::string missing;
  EXPECT_TRUE(appearsInOrder(fill.expected, written, missing)) << "not written whole: " << missing;
  EXPECT_TRUE(appearsInOrder({U32(kStamp)}, written, missing)) << "the runtime primitive";

  tPrimitiveSettings* read = createByName(c.name);
  ASSERT_NE(read, nullptr);
  const std::vector<uint8_t> bytes = bytesOf(*original);
  nQVHUXO100::tBinaryObjectReader reader(bytes.data(), bytes.size());
  read->readExternal(reader, status);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_EQ(reader.bytesLeft(), 0u);
  EXPECT_EQ(render(recordOf(*read)), render(written));
  destroy(read);
  destroy(original);
}

INSTANTIATE_TEST_SUITE_P(EveryClass, SettingsFullWidth, ::testing::ValuesIn(kClasses),
                         [](const ::testing::TestParamInfo<tClassCase>& param) {
                           std::string name = param.param.name;
                           return name.substr(name.rfind(':') + 1);
                         });

// The period of a 3 Hz stream in each record that carries one.
TEST(SettingsSamplePeriod, AThirdOfASecondTravelsAsItsFourWordsAndComesBackEqual) {
  tInt128 third;
  nQVTARNX100::toFixedPoint64x64(1.0 / 3.0, third);
  struct tCase {
    const char* name;
    tInt128& (*period)(tPrimitiveSettings&);
  };
  const tCase cases[] = {
      {"nQVTARNR100::tInputHWTSPControllerSettings",
       [](tPrimitiveSettings& s) -> tInt128& { return as<tInputHWTSPControllerSettings>(s).record.samplePeriod; }},
      {"nQVTARNR100::tInputImmediateTransferSettings",
       [](tPrimitiveSettings& s) -> tInt128& { return as<tInputImmediateTransferSettings>(s).record.samplePeriod; }},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.name);
    tPrimitiveSettings* original = createByName(c.name);
    tPrimitiveSettings* read = createByName(c.name);
    ASSERT_NE(original, nullptr);
    ASSERT_NE(read, nullptr);
    c.period(*original) = third;
    std::string missing;
    EXPECT_TRUE(appearsInOrder(Fixed128(0, 0, 0x55555555, 0x55555400), recordOf(*original), missing)) << missing;
    const std::vector<uint8_t> bytes = bytesOf(*original);
    nQVHUXO100::tBinaryObjectReader reader(bytes.data(), bytes.size());
    tStatus2 status;
    read->readExternal(reader, status);
    EXPECT_EQ(status.getCode(), 0);
    EXPECT_EQ(c.period(*read), third);
    destroy(read);
    destroy(original);
  }
}

}  // namespace
