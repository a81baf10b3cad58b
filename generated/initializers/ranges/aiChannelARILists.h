// The AI-channel range lists, one per kind of terminal (records 0 to 9 of
// the AI-channel range-initializer table): the usage types, terminal
// configurations, coupling and sensor attributes that follow from the
// terminal rather than from the product.  List 0 is the base; the others
// change the entries in which their terminal differs.
#pragma once

// The descriptions of this family alone and the lists have internal linkage:
// their addresses are then constants in every build (with the sanitizers' null
// checks too), which the pool built while compiling needs; the descriptions
// that several families use are those of sharedRanges.h.  Only the family's own translation unit
// includes this header.

#include <array>

#include "generated/initializers/aichannel/aiChannelRanges.h"
#include "generated/initializers/ranges/sharedRanges.h"
#include "module/expertbase/generator/entries.h"

namespace nQVTARNX100::nAIChannelARILists {

using namespace nRVIGen;
using namespace nAIChannelRanges;

// Usage types (1685), in list order; 10322 is the default of every list.
constexpr int32_t kAllUsages[] = {10134, 10278, 10300, 10311, 10301, 10302, 10303, 10322, 10323};
constexpr tDiscreteRangeFlyweight<int32_t> kAllUsageRange{kAllUsages, 9, 0, 0};
constexpr int32_t kVoltageAndInternalUsages[] = {10322, 10311};
constexpr tDiscreteRangeFlyweight<int32_t> kVoltageAndInternalUsageRange{kVoltageAndInternalUsages, 2, 0, 0};
constexpr int32_t kMultimeterUsages[] = {10134, 10351, 10278, 10322, 10350};
constexpr tDiscreteRangeFlyweight<int32_t> kMultimeterUsageRange{kMultimeterUsages, 5, 0, 0};
constexpr int32_t kStudentInputUsages[] = {10134, 10278, 10303, 10322};
constexpr tDiscreteRangeFlyweight<int32_t> kStudentInputUsageRange{kStudentInputUsages, 4, 0, 0};
QV_SHARED_RANGE const auto& kVoltageUsageRange = nSharedRanges::kI32_10322;

// Terminal configurations (4247).
QV_SHARED_RANGE const auto& kConfiguration10106Only = nSharedRanges::kI32_10106;
QV_SHARED_RANGE const auto& kConfiguration10083Only = nSharedRanges::kI32_10083;
constexpr int32_t kTwoConfigurations[] = {10083, 10078};
constexpr tDiscreteRangeFlyweight<int32_t> kTwoConfigurationRange{kTwoConfigurations, 2, 0, 0};
constexpr int32_t kThreeConfigurations[] = {10106, 10083, 10078};
constexpr tDiscreteRangeFlyweight<int32_t> kThreeConfigurationRange{kThreeConfigurations, 3, 0, 0};

// 6385: 10445 on the board temperature sensor, 10442 elsewhere.
QV_SHARED_RANGE const auto& kOrdinaryChannelOnly = nSharedRanges::kI32_10442;
QV_SHARED_RANGE const auto& kSensorChannelOnly = nSharedRanges::kI32_10445;

// 6436: the class name of the channel's sensor range initializer.
constexpr const char16_t kTempSensorARIClass[] = u"nQVTARNX100::nICTempSensor::tSensorChannelARI";
constexpr const char16_t* kTempSensorARIClasses[] = {kTempSensorARIClass};
constexpr tDiscreteRangeFlyweight<tCIString> kTempSensorARIOnly{kTempSensorARIClasses, 1, 0, 0};

// Coupling (100).
QV_SHARED_RANGE const auto& kCoupling10050Only = nSharedRanges::kI32_10050;
constexpr int32_t kCoupling10045[] = {10045};
constexpr tDiscreteRangeFlyweight<int32_t> kCoupling10045Only{kCoupling10045, 1, 0, 0};
constexpr int32_t kMultimeterCouplings[] = {10045, 10050};
constexpr tDiscreteRangeFlyweight<int32_t> kMultimeterCouplingRange{kMultimeterCouplings, 2, 0, 0};

// Cold-junction capability (7506).
QV_SHARED_RANGE const auto& kNoColdJunctionOnly = nSharedRanges::kI32_11456;

constexpr std::array<tEntry, 8> kAIChannelARI0 = {{
    i32Discrete(1685, 10322, kAllUsageRange),
    i32Discrete(4247, 10106, kConfiguration10106Only),
    i32Discrete(6385, 10442, kOrdinaryChannelOnly),
    stringDiscrete(6436, u"", kEmptyNameOnly),
    i32Discrete(100, 10050, kCoupling10050Only),
    i32Discrete(7506, 11456, kNoColdJunctionOnly),
    stringDiscrete(6432, u"", kEmptyNameOnly),
    f64Continuous(6168, 1.0, kAllFinite),
}};

constexpr auto kAIChannelARI1 =
    patched(kAIChannelARI0, std::array{i32Discrete(1685, 10322, kVoltageAndInternalUsageRange)});
constexpr auto kAIChannelARI2 = patched(kAIChannelARI0, std::array{i32Discrete(1685, 10322, kMultimeterUsageRange),
                                                                   i32Discrete(100, 10050, kMultimeterCouplingRange)});
constexpr auto kAIChannelARI3 = patched(kAIChannelARI0, std::array{i32Discrete(1685, 10322, kStudentInputUsageRange)});
constexpr auto kAIChannelARI4 = patched(kAIChannelARI0, std::array{i32Discrete(4247, 10083, kTwoConfigurationRange)});
constexpr auto kAIChannelARI5 = patched(kAIChannelARI0, std::array{i32Discrete(4247, 10106, kThreeConfigurationRange)});
constexpr auto kAIChannelARI7 =
    patched(kAIChannelARI0, std::array{i32Discrete(1685, 10322, kVoltageAndInternalUsageRange),
                                       i32Discrete(4247, 10083, kConfiguration10083Only)});
constexpr auto kAIChannelARI6 =
    patched(kAIChannelARI7, std::array{i32Discrete(6385, 10445, kSensorChannelOnly),
                                       stringDiscrete(6436, kTempSensorARIClass, kTempSensorARIOnly)});
constexpr auto kAIChannelARI9 = patched(kAIChannelARI7, std::array{i32Discrete(1685, 10322, kVoltageUsageRange)});
constexpr auto kAIChannelARI8 = patched(kAIChannelARI9, std::array{i32Discrete(100, 10045, kCoupling10045Only)});

// The lists as the row runner stores them: packed over one pool.
using tAIChannelARIFamily =
    nRVIGen::tPackedFamily<kAIChannelARI0, kAIChannelARI1, kAIChannelARI2, kAIChannelARI3, kAIChannelARI4,
                           kAIChannelARI5, kAIChannelARI6, kAIChannelARI7, kAIChannelARI8, kAIChannelARI9>;

}  // namespace nQVTARNX100::nAIChannelARILists
