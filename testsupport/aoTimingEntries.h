// The AO timing entries of every product as data: the reference list of
// 94 entries (the PXI Express analog-trigger set), the value sets as the
// entries they change, and the value set of every product with analog
// outputs, by product identifier.
#pragma once

#include <cstdint>
#include <vector>

#include "testsupport/initializerEntries.h"

namespace nQVTEST000::nAOTimingEntries {

using namespace nEntries;

// In the order the initializers run them.
inline const std::vector<tEntry>& referenceList() {
  // clang-format off
  static const std::vector<tEntry> kList = {
      Text(4886, u"None"),
      F64D(4885, 1e7, {1e7, 2e7, 1e8}),
      List(8814),
      U32C(6379, 100000, 2, 4294967295),
      F64C(4867, 100000000.0, kSmallestNormal, 100000000.0),
      Text(4872, u"100MHzTimebase"),
      I32D(6380, 10280, {10280, 10171}),
      I32D(4865, 10280, {10280, 10171}),
      U32D(8734, 0, {0, 1}),
      U32D(8738, 0, {0, 1}),
      F64C(8735, 0.0, -kLargest, kLargest),
      Text(8736, u""),
      F64C(8737, 0.0, -kLargest, kLargest),
      U32(8941, 100),
      U32(8942, 0),
      I32D(8943, 12523, {12523, 12524, 12525}),
      F64C(4932, 1000.0, kSmallestNormal, 50000000.0),
      I32D(5011, 10230, {10099, 10103, 10150, 10230}),
      F64C(6230, 4.0, -kLargest, kLargest),
      I32D(6344, 10304, {10286, 10364, 10304}),
      U32D(6415, 0, {0, 1}),
      Text(5127, u"PFI6"),
      I32D(5124, 10280, {10280, 10171}),
      List(1412),
      U32D(8739, 0, {0, 1}),
      U32D(8743, 0, {0, 1}),
      F64C(8740, 0.0, -kLargest, kLargest),
      Text(8741, u""),
      F64C(8742, 0.0, -kLargest, kLargest),
      Text(5016, u"APFI0"),
      I32D(5015, 10280, {10280, 10171}),
      F64C(5014, 0.0, -kLargest, kLargest),
      F64C(5013, 0.0, -kLargest, kLargest),
      I32D(8755, 10050, {10050}),
      U32D(12001, 0, {0, 1}),
      U32D(12005, 0, {0, 1}),
      F64C(12002, 0.0, -kLargest, kLargest),
      Text(12003, u""),
      F64C(12004, 0.0, -kLargest, kLargest),
      Text(5120, u"APFI0"),
      I32D(5121, 10163, {10163, 10208}),
      F64C(5123, 0.0, -kLargest, kLargest),
      F64C(5122, 0.0, -kLargest, kLargest),
      I32D(8756, 10050, {10050}),
      U32D(12031, 0, {0, 1}),
      U32D(12035, 0, {0, 1}),
      F64C(12032, 0.0, -kLargest, kLargest),
      Text(12033, u""),
      F64C(12034, 0.0, -kLargest, kLargest),
      I32D(4966, 10230, {10101, 10103, 10152, 10230}),
      Text(4985, u"PFI1"),
      I32D(4992, 10192, {10192, 10214}),
      List(5653),
      U32D(8744, 0, {0, 1}),
      U32D(8748, 0, {0, 1}),
      F64C(8745, 0.0, -kLargest, kLargest),
      Text(8746, u""),
      F64C(8747, 0.0, -kLargest, kLargest),
      Text(4976, u"APFI0"),
      I32D(4977, 10093, {10093, 10107}),
      F64C(4969, 0.0, -kLargest, kLargest),
      F64C(4968, 0.0, -kLargest, kLargest),
      I32D(8758, 10050, {10050}),
      U32D(12016, 0, {0, 1}),
      U32D(12020, 0, {0, 1}),
      F64C(12017, 0.0, -kLargest, kLargest),
      Text(12018, u""),
      F64C(12019, 0.0, -kLargest, kLargest),
      Text(4979, u"APFI0"),
      I32D(4980, 10199, {10199, 10251}),
      F64C(4982, 0.0, -kLargest, kLargest),
      F64C(4981, 0.0, -kLargest, kLargest),
      I32D(8759, 10050, {10050}),
      U32D(12021, 0, {0, 1}),
      U32D(12025, 0, {0, 1}),
      F64C(12022, 0.0, -kLargest, kLargest),
      Text(12023, u""),
      F64C(12024, 0.0, -kLargest, kLargest),
      I32D(12160, 10230, {15888, 15889, 10230}),
      I32D(4864, 10123, {10178, 10123, 12522}),
      U64(4880, 1000),
      I32D(4935, 10390, {10388, 10390}),
      Text(6226, u"ao/SampleClockTimebase"),
      List(5731),
      U32(8608, 0),
      U64(8981, 0),
      U32(9554, 0),
      U32(9555, 0),
      I32D(10593, 14615, {14615, 14616}),
      I32D(12028, 15862, {15862, 15863}),
      U32(12399, 0),
      U32(8784, 4294967295),
      I32D(8783, 12487, {12487}),
      U32(12540, 0),
  };
  // clang-format on
  return kList;
}

// A value set: the entries it changes, and the identifiers it has no entry for.
struct tValueSet {
  const char* name;
  std::vector<tEntry> changes;
  std::vector<uint32_t> leftOut;
};

inline const tEntry kLowReferenceRates = F64D(4885, 1e7, {1e7, 2e7});
inline const tEntry kDigitalStartTriggers = I32D(5011, 10230, {10150, 10230});
inline const tEntry kDigitalPauseTriggers = I32D(4966, 10230, {10152, 10230});
inline const tEntry kBufferedSampleModes = I32D(4864, 10123, {10178, 10123});
inline const tEntry kAutoUpdateOn = U32D(8608, 1, {1});

inline const tValueSet kPXIeAnalogSet{"PXI Express analog-trigger set (variant 1)", {}, {}};
inline const tValueSet kPXIeDigitalSet{
    "PXI Express digital-trigger set", {kDigitalStartTriggers, kDigitalPauseTriggers}, {}};
inline const tValueSet kPCIeAnalogSet{"PCI Express analog-trigger set", {kLowReferenceRates}, {}};
inline const tValueSet kPCIeDigitalSet{
    "PCI Express digital-trigger set", {kLowReferenceRates, kDigitalStartTriggers, kDigitalPauseTriggers}, {}};
inline const tValueSet kPCIeAOOnlySet{
    "PCI Express AO-only set", {kDigitalStartTriggers, kDigitalPauseTriggers, kAutoUpdateOn}, {}};
inline const tValueSet kVariant5{"variant 5", {kDigitalStartTriggers, kDigitalPauseTriggers, kAutoUpdateOn}, {}};
inline const tValueSet kVariant7{"variant 7", {F64D(4885, 1e8, {1e8})}, {}};
inline const tValueSet kVariant0{"variant 0", {kLowReferenceRates, kBufferedSampleModes}, {}};
inline const tValueSet kVariant3{
    "variant 3", {kLowReferenceRates, kBufferedSampleModes, kDigitalStartTriggers, kDigitalPauseTriggers}, {}};
inline const tValueSet kStudentSet{
    "student-device set",
    {I32D(5011, 10230, {10230}), U32D(6415, 0, {0}), I32D(4966, 10230, {10230}), kBufferedSampleModes},
    {4886, 4885, 8814}};

// The entries a product of the set ends with.
inline std::vector<tEntry> entriesOf(const tValueSet& set) {
  return without(withChanges(referenceList(), set.changes), set.leftOut);
}

struct tProductSet {
  uint32_t productID;
  const tValueSet* set;
};

inline const std::vector<tProductSet>& productSets() {
  // clang-format off
  static const std::vector<tProductSet> kProducts = {
      {0x755B, &kStudentSet},  // the Lumo student device
      {0x7427C4C4, &kPCIeDigitalSet},  // PCIe-K102
      {0x7429C4C4, &kPCIeDigitalSet},  // PCIe-K103
      {0x742BC4C4, &kPCIeDigitalSet},  // PCIe-K104
      {0x742DC4C4, &kPCIeDigitalSet},  // PCIe-K105
      {0x79A7C4C4, &kPCIeAnalogSet},  // PCIe-K107
      {0x79A8C4C4, &kPCIeAnalogSet},  // PCIe-K109
      {0x742FC4C4, &kPCIeAnalogSet},  // PCIe-K110
      {0x7431C4C4, &kPCIeAnalogSet},  // PCIe-K111
      {0x7433C4C4, &kPCIeAnalogSet},  // PCIe-K115
      {0x7435C4C4, &kPCIeAnalogSet},  // PCIe-K116
      {0x799AC4C4, &kPCIeAnalogSet},  // PCIe-K120
      {0x7999C4C4, &kPCIeAnalogSet},  // PCIe-K122
      {0x7988C4C4, &kPCIeAOOnlySet},  // PCIe-K126
      {0x7428C4C4, &kPXIeDigitalSet},  // PXIe-K103
      {0x742AC4C4, &kPXIeDigitalSet},  // PXIe-K104
      {0x742CC4C4, &kPXIeDigitalSet},  // PXIe-K105
      {0x77A5C4C4, &kPXIeAnalogSet},  // PXIe-K106
      {0x7623C4C4, &kPXIeAnalogSet},  // PXIe-K108
      {0x763DC4C4, &kPXIeAnalogSet},  // PXIe-K109
      {0x77A6C4C4, &kPXIeAnalogSet},  // PXIe-K112
      {0x7436C4C4, &kPXIeAnalogSet},  // PXIe-K113
      {0x7437C4C4, &kPXIeAnalogSet},  // PXIe-K114
      {0x7432C4C4, &kPXIeAnalogSet},  // PXIe-K115
      {0x7434C4C4, &kPXIeAnalogSet},  // PXIe-K116
      {0x77A7C4C4, &kPXIeAnalogSet},  // PXIe-K117
      {0x7438C4C4, &kPXIeAnalogSet},  // PXIe-K118
      {0x7439C4C4, &kPXIeAnalogSet},  // PXIe-K119
      {0x77A8C4C4, &kPXIeAnalogSet},  // PXIe-K121
      {0x7882C4C4, &kPXIeAnalogSet},  // PXIe-K122
      {0x7883C4C4, &kPXIeAnalogSet},  // PXIe-K123
      {0x799EC4C4, &kVariant7},  // PXIe-K124
      {0x799FC4C4, &kVariant7},  // PXIe-K125
      {0x77CAC4C4, &kVariant5},  // PXIe-K126
      {0x77CBC4C4, &kVariant5},  // PXIe-K127
      {0x7870, &kVariant0},  // the simulated device
      {0x75DA, &kVariant3},  // USB-K104 (BNC)
      {0x7599, &kVariant3},  // USB-K104 (OEM)
      {0x74F8, &kVariant3},  // USB-K104
      {0x75DB, &kVariant3},  // USB-K105 (BNC)
      {0x759A, &kVariant3},  // USB-K105 (OEM)
      {0x74F7, &kVariant3},  // USB-K105
      {0x75E0, &kVariant3},  // USB-K105 (KBUS) (OEM)
      {0x74F9, &kVariant3},  // USB-K105 (KBUS)
      {0x7A08, &kVariant0},  // USB-K107 (BNC)
      {0x7625, &kVariant0},  // USB-K107
      {0x79F7, &kVariant0},  // USB-K109
      {0x74FA, &kVariant0},  // USB-K110
      {0x74FB, &kVariant0},  // USB-K111
      {0x74FC, &kVariant0},  // USB-K111 (KBUS)
      {0x7565, &kVariant0},  // USB-K113 (128 MS)
      {0x7566, &kVariant0},  // USB-K113 (128 MS) (KBUS)
      {0x75DE, &kVariant0},  // USB-K113 (32 MS) (BNC)
      {0x759F, &kVariant0},  // USB-K113 (32 MS) (OEM)
      {0x7561, &kVariant0},  // USB-K113 (32 MS)
      {0x75E1, &kVariant0},  // USB-K113 (32 MS) (KBUS) (OEM)
      {0x7562, &kVariant0},  // USB-K113 (32 MS) (KBUS)
      {0x7563, &kVariant0},  // USB-K113 (64 MS)
      {0x7564, &kVariant0},  // USB-K113 (64 MS) (KBUS)
      {0x75DC, &kVariant0},  // USB-K115 (BNC)
      {0x759D, &kVariant0},  // USB-K115 (Mass Termination)
      {0x759B, &kVariant0},  // USB-K115 (OEM)
      {0x74FD, &kVariant0},  // USB-K115
      {0x75DD, &kVariant0},  // USB-K116 (BNC)
      {0x759E, &kVariant0},  // USB-K116 (Mass Termination)
      {0x759C, &kVariant0},  // USB-K116 (OEM)
      {0x74FE, &kVariant0},  // USB-K116
      {0x75E2, &kVariant0},  // USB-K116 (KBUS) (MT)
      {0x74FF, &kVariant0},  // USB-K116 (KBUS)
      {0x756B, &kVariant0},  // USB-K118 (128 MS)
      {0x756C, &kVariant0},  // USB-K118 (128 MS) (KBUS)
      {0x7567, &kVariant0},  // USB-K118 (32 MS)
      {0x7568, &kVariant0},  // USB-K118 (32 MS) (KBUS)
      {0x75DF, &kVariant0},  // USB-K118 (64 MS) (BNC)
      {0x75A1, &kVariant0},  // USB-K118 (64 MS) (Mass Termination)
      {0x75A0, &kVariant0},  // USB-K118 (64 MS) (OEM)
      {0x7569, &kVariant0},  // USB-K118 (64 MS)
      {0x75E3, &kVariant0},  // USB-K118 (64 MS) (KBUS) (MT)
      {0x756A, &kVariant0},  // USB-K118 (64 MS) (KBUS)
  };
  // clang-format on
  return kProducts;
}

}  // namespace nQVTEST000::nAOTimingEntries
