// The firmware manager's compatibility verdict on an installed image, at
// each of its bounds: the product's compatibility version exactly at the
// image's oldest compatible version and at its hardware version, that
// hardware version exactly at the device's minimum, and one step past each.
#include <gmock/gmock.h>

#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "tests/devices/firmwareTestSupport.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVTARNR100::tDeviceFirmwareManager;
using nQVTRAX100::tStatus2;

class FirmwareVerdictBoundary : public tFirmwareBoardTest {};

TEST_F(FirmwareVerdictBoundary, EachBoundHoldsExactlyAndRefusesOneStepPast) {
  struct tCase {
    const char* what;
    uint32_t hardware, oldest, minimum;
    int32_t verdict;
  };
  constexpr uint32_t v = kBoardVersion;  // the product's compatibility version
  const tCase cases[] = {
      {"every bound met exactly", v, v, v, 0},
      {"oldest compatible one above the product", v, v + 1, 0, -201165},
      {"hardware version one below the product", v - 1, v - 1, 0, -201168},
      {"hardware version one below the device's minimum", v, v, v + 1, -201168},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    nQVSIM000::removeSimDriverDevices();
    nQVWIN000::registryDeleteKey(nQVSIM000::firmwareProductKey(kFirmwareKey).c_str());
    model.minimumHardwareVersion = c.minimum;
    addBoard();
    nQVSIM000::seedFirmwareImage(kFirmwareKey, "target", kTargetVersion, c.hardware, c.oldest,
                                 nQVSIM000::firmwareImage(c.hardware, c.oldest, model.flashSize));
    tDeviceFirmwareManager* manager = nQVKEVA100::newObject<tDeviceFirmwareManager>(nullptr);
    tStatus2 status;
    nQVOBLA120::tDriverProxy proxy(model.guid);
    manager->initialize(record, 0, proxy, status);
    tStatus2 verdict;
    manager->isVersionInstallable(nQVSTL100::tWString(u"22.8.0m209"), verdict, status);
    EXPECT_THAT(status, IsClean());
    EXPECT_EQ(verdict.getCode(), c.verdict);
    nQVKEVA100::deleteObject(manager);
  }
}

}  // namespace
}  // namespace nQVTEST000
