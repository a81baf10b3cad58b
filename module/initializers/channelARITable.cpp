// The AI-channel range-initializer table: which range initializer serves a
// channel record, by its index lists, sensor and channel class.
#include "generated/initializers/table/aiChannelARIColumn.h"
#include "generated/products/aiChannelIndexLists.h"
#include "module/expertbase/initializers/initializerFor.h"

namespace nQVTARNX100 {

namespace nLists = nChannelIndexLists;
using nInitializerColumns::kChannelARIFunctions;

constinit const std::array<tChannelARIEntry, 10> kChannelARIs = {{
    {nLists::kTerminalConfigurations_0, nLists::kUsages_0_2_3_4_5_6_7_8_10, 0, u"", 1, "", kChannelARIFunctions[0]},
    {nLists::kTerminalConfigurations_0, nLists::kUsages_8_4, 0, u"", 1, "", kChannelARIFunctions[1]},
    {nLists::kTerminalConfigurations_0, nLists::kUsages_0_1_2_8_9, 0, u"", 3, "", kChannelARIFunctions[2]},
    {nLists::kTerminalConfigurations_0, nLists::kUsages_0_2_7_8, 0, u"", 1, "", kChannelARIFunctions[3]},
    {nLists::kTerminalConfigurations_3_2, nLists::kUsages_0_2_3_4_5_6_7_8_10, 0, u"", 1, "", kChannelARIFunctions[4]},
    {nLists::kTerminalConfigurations_0_3_2, nLists::kUsages_0_2_3_4_5_6_7_8_10, 0, u"", 1, "", kChannelARIFunctions[5]},
    {nLists::kTerminalConfigurations_2, nLists::kUsages_8_4, 3, u"", 1, "nQVTARNX100::nICTempSensor::tSensorChannelARI",
     kChannelARIFunctions[6]},
    {nLists::kTerminalConfigurations_2, nLists::kUsages_8_4, 0, u"", 1, "", kChannelARIFunctions[7]},
    {nLists::kTerminalConfigurations_2, nLists::kUsages_8, 0, u"", 2, "", kChannelARIFunctions[8]},
    {nLists::kTerminalConfigurations_2, nLists::kUsages_8, 0, u"", 1, "", kChannelARIFunctions[9]},
}};

}  // namespace nQVTARNX100
