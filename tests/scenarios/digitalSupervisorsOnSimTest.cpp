// The digital supervisors on the simulated devices, with the settings the
// module's immediate digital settings builder deploys: a static write and
// read of port 0 through the user-mode immediate supervisor (the DO register
// read back through the loop-back), and a hardware-timed single-point input
// of port 0 through the user-mode single-point supervisor, which reads the
// line states the sim drives, one per sample clock.  The lines are the ones
// the sim presents in the hardware configuration for its PCI Express board
// and for the simulated device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/dio/tKORACDIOImmedDigSettingsBuilder.h"
#include "module/expertbase/settings/tInputHWTSPControllerSettings.h"
#include "module/expertbase/settings/tKORACDIOImmedDigSettings.h"
#include "sim/devices/simDigitalLines.h"
#include "sim/runtimes/tSupervisorDriver.h"
#include "sim/store/simDigitalHardware.h"
#include "sim/store/simStore.h"
#include "testsupport/digitalTaskParts.h"
#include "testsupport/statusMatchers.h"

namespace {

using nQVTEST000::IsClean;
using nQVTRAX100::tStatus2;
using tOp = nQVTEST000::tFakeTaskFacade::tOp;

constexpr char kUserImmedDigSupervisor[] = "nQVTARNR100::tKORACDIOUserImmedDigSupervisor";
constexpr char kUserHWTSPSupervisor[] =
    "nQVTARNR100::tInputUserHWTSPControllerSupervisor<nQVTARNP100::tKORADI_HWTSPErrorResolver>";

// A task on "port0" of the product's sim model (channel type 0 input, 1
// output) in user-mode mapping, its immediate settings compiled.
struct tPort0Task {
  tPort0Task(uint32_t product, uint32_t channelType) : parts(product) {
    seeded = nQVSIM000::seedDigitalHardware(parts.hardware.guid(), product);
    parts.initialize();
    nQVTARNX100::tCDIOChannelExpert* channel = parts.addChannel(u"port0", u"port0", channelType);
    if (channel == nullptr) return;
    auto* memMap = nQVTARNR100::tokenCast<nQVQATA200::tAttribute<uint32_t>>(
        channel->getAttributePtr(channelType == 0 ? 0x296A : 0x296B, parts.status));
    if (memMap != nullptr) memMap->setValue(nQVQATA200::kValueStateApplication, 1u, parts.status);
    parts.initializeGroup();
    builder.initialize(&parts.task, nullptr, &parts.caps, &parts.tree, &parts.group, "ImmedDigPrim", parts.status);
    builder.compile(parts.status);
  }
  const nQVTARNR100::tKORACDIOImmedDigSettings* port0Settings() {
    for (const auto& e : builder.getSubdeviceSettings()) {
      if (e.subdevice == 0) return nQVTARNR100::tokenCast<nQVTARNR100::tKORACDIOImmedDigSettings>(e.settings);
    }
    return nullptr;
  }
  bool deployedFor(const char* supervisor) const {
    for (const auto& c : parts.task.callsOf(tOp::add)) {
      if (c.supervisorClassName == supervisor) return true;
    }
    return false;
  }

  nQVTEST000::tDigitalTaskParts parts;
  nQVTARNX100::tKORACDIOImmedDigSettingsBuilder builder;
  bool seeded = false;
};

class DigitalSupervisorsOnSim : public ::testing::TestWithParam<uint32_t> {};

TEST_P(DigitalSupervisorsOnSim, StaticWriteReachesTheDORegisterAndReadsBackThroughTheLoopBack) {
  tPort0Task task(GetParam(), 1);
  ASSERT_TRUE(task.seeded);
  ASSERT_THAT(task.parts.status, IsClean());
  ASSERT_TRUE(task.deployedFor(kUserImmedDigSupervisor));
  const nQVTARNR100::tKORACDIOImmedDigSettings* settings = task.port0Settings();
  ASSERT_NE(settings, nullptr);

  nQVSIM000::tSimDeviceConfig config;
  config.digitalLoopBack = true;
  nQVSIM000::tSimDevice device(config);
  nQVSIM000::tSupervisorDriver driver(device);
  driver.provider.mappedIO[task.builder.streamCircuitMappedIO().getRuntimePrimitiveID()] = nQVSIM000::kDIResource;
  driver.provider.mappedIO[task.builder.digitalOutputMappedIO().getRuntimePrimitiveID()] = nQVSIM000::kDOResource;
  driver.setStopEvents({});
  tStatus2 status;
  ASSERT_TRUE(driver.create(kUserImmedDigSupervisor, status));
  driver.start(*settings, status, {});
  nQVWIPA100::iImmedDigPrim* primitive = driver.digitalPrimitive(status);
  ASSERT_NE(primitive, nullptr) << status.getCode();
  driver.event(1, status);
  EXPECT_TRUE(primitive->write(0xFF, 0x5A, status));
  EXPECT_EQ(device.lines(), 0x5Au);
  uint32_t value = 0;
  EXPECT_EQ(primitive->read(0xFF, &value, status), 1u);
  EXPECT_EQ(value, 0x5Au);
  driver.stop(status);
  EXPECT_THAT(status, IsClean());
}

TEST_P(DigitalSupervisorsOnSim, SinglePointInputReadsTheDrivenLineStatesOnePerClock) {
  tPort0Task task(GetParam(), 0);
  ASSERT_TRUE(task.seeded);
  ASSERT_THAT(task.parts.status, IsClean());
  // The single-point controller's settings as the device expert fills them
  // for port 0: the port's stream width, one value per sample, the stream
  // circuit through the immediate builder's mapped I/O and the kernel-mode
  // controller's primitive.
  nQVTARNR100::tInputHWTSPControllerSettings settings;
  const uint32_t width = task.parts.caps.getPortList()[0].widthBytes;
  settings.record.ringWordSize = width;
  settings.record.valueWidth = width;
  settings.record.valuesPerSample = 1;
  settings.trailing1 = task.builder.streamCircuitMappedIO().getRuntimePrimitiveID();
  settings.trailing2 = task.parts.task.reserveRuntimePrimitiveID(task.parts.status);
  ASSERT_TRUE(task.builder.streamCircuitMappedIO().isDeployed());

  nQVSIM000::tSimDevice device;
  device.setDigitalClockRunning(true);
  nQVSIM000::tSupervisorDriver driver(device);
  driver.provider.mappedIO[settings.trailing1] = nQVSIM000::kStreamCircuitResource;
  driver.provider.mappedIO[settings.trailing2] = nQVSIM000::kControlResource;
  tStatus2 status;
  ASSERT_TRUE(driver.create(kUserHWTSPSupervisor, status));
  driver.start(settings, status);
  nQVPLOV100::iInputStream* stream = driver.inputStream(status);
  ASSERT_NE(stream, nullptr) << status.getCode();
  std::vector<uint32_t> read;
  std::vector<uint32_t> driven;
  for (uint64_t clock = 1; clock <= 100; ++clock) {
    device.tick(1);
    uint32_t value = 0;
    ASSERT_EQ(stream->read(1, 1000, &value, 0, nullptr, status), 1u) << status.getCode();
    read.push_back(value);
    driven.push_back(nQVSIM000::drivenLineState(clock));
  }
  EXPECT_EQ(read, driven);
  driver.stop(status);
  EXPECT_THAT(status, IsClean());
}

INSTANTIATE_TEST_SUITE_P(Models, DigitalSupervisorsOnSim,
                         ::testing::Values(nQVSIM000::kSimulatedPCIeBoardProduct, nQVSIM000::kSimulatedDeviceProduct),
                         [](const ::testing::TestParamInfo<uint32_t>& model) {
                           return model.param == nQVSIM000::kSimulatedDeviceProduct ? std::string("SimulatedDevice")
                                                                                    : std::string("PCIeBoard");
                         });

}  // namespace
