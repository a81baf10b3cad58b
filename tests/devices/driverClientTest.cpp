// The driver clients on the sim: what attach reads, the requests they
// forward, the interfaces and calibration managers they hand out, and the
// firmware attributes of the firmware-carrying families.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "module/devices/bringup/driverClients.h"
#include "module/devices/firmware/tDeviceFirmwareManager.h"
#include "module/runtime/registration/brokerClass.h"
#include "platform/vtxfu/peva/tListValue.h"
#include "sim/runtimes/calibration/simRemoteCalibration.h"
#include "tests/devices/firmwareTestSupport.h"
#include "testsupport/allocFaults.h"
#include "testsupport/statusMatchers.h"

namespace nQVTEST000 {
namespace {

using nQVHUXO100::tClass;

nQVHUXO100::tGUID clientGUID() {
  const uint8_t bytes[16] = {0xC1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  return nQVHUXO100::tGUID::fromBytes(bytes);
}

struct tClientDeleter {
  void operator()(nQVOBLA120::iDriverClient* client) const {
    int32_t code = 0;
    nQVTARNR100::destroyThroughClass(client->___HUXOGetTObject(), code);
  }
};
using tClientPtr = std::unique_ptr<nQVOBLA120::iDriverClient, tClientDeleter>;

class tDriverClientTest : public tFirmwareBoardTest {
 protected:
  // A device of the product on the host, and a client of the class attached
  // to it as the framework does.
  tClientPtr attach(const char* className, uint32_t product, uint32_t simulated, const std::string& host,
                    nQVTRAX100::tStatus2& status) {
    nQVSIM000::tSimDriverDeviceModel device;
    device.guid = clientGUID();
    device.host = host;
    device.productNumber = product;
    device.simulated = simulated;
    nQVSIM000::addSimDriverDevice(device);
    int32_t code = 0;
    const tClass cls = tClass::forName(className, code);
    tClientPtr client(nQVTARNR100::createInstanceAs<nQVOBLA120::iDriverClient>(cls, code));
    EXPECT_NE(client, nullptr) << className;
    if (client == nullptr) return client;
    nQVOBLA120::tDriverProxy proxy(device.guid, host);
    client->attach(proxy, status);
    nQVOBLA120::clearDriverCalls();
    return client;
  }

  static std::vector<uint32_t> sentCodes() {
    std::vector<uint32_t> codes;
    for (const nQVOBLA120::tDriverCall& call : nQVOBLA120::driverCalls()) codes.push_back(call.code);
    return codes;
  }

  static std::string classNameOf(nQVHUXO100::tObject* object) {
    int32_t code = 0;
    return object != nullptr ? object->getClass(code).getName() : "";
  }
};

const nQVTARNRLP100::tProductDescriptorRecord* recordWhere(
    bool (*fits)(const nQVTARNRLP100::tProductDescriptorRecord&)) {
  for (const auto* r : nQVTARNRLP100::kProductTable) {
    if (fits(*r)) return r;
  }
  return nullptr;
}

TEST_F(tDriverClientTest, ASimulatedDeviceSendsNothingOnSlotOneAndGetsTheSimulatedManager) {
  nQVTRAX100::tStatus2 status;
  tClientPtr client = attach("nQVTARNR100::tKeswinDriverClient", 0x7870, 1, "", status);
  ASSERT_EQ(status.getCode(), 0);
  client->notify1(status);
  EXPECT_TRUE(sentCodes().empty());
  client->notify2(status);
  auto* adapter = nQVTARNR100::tokenCast<nQVOBLA100::iDriverClientCompatibilityAdapter>(
      client->getInterface(nQVOBLA100::iDriverClientCompatibilityAdapter::staticGetClass(), status));
  ASSERT_NE(adapter, nullptr);
  adapter->compatibilityRequest0(status);
  adapter->compatibilityRequest1(status);
  EXPECT_EQ(sentCodes(), (std::vector<uint32_t>{1, 2, 3}));

  auto* broker = nQVTARNR100::tokenCast<nQVVERN100::iCalibrationManagerBroker>(
      client->getInterface(nQVVERN100::iCalibrationManagerBroker::staticGetClass(), status));
  ASSERT_NE(broker, nullptr);
  nQVVERN100::iCalibrationManager* manager = broker->getCalibrationManager(status);
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(classNameOf(manager->___HUXOGetTObject()), "nQVTARNR100::tSimulatedCalibrationManager");
  EXPECT_EQ(broker->getCalibrationManager(status), manager);
  broker->releaseCalibrationManager(status);
  nQVVERN100::iCalibrationManager* again = broker->getCalibrationManager(status);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(classNameOf(again->___HUXOGetTObject()), "nQVTARNR100::tSimulatedCalibrationManager");
  EXPECT_EQ(status.getCode(), 0);
}

TEST_F(tDriverClientTest, ADeviceOnAnotherHostGetsTheRemotingManagerSimulatedOrNot) {
  for (uint32_t simulated : {0u, 1u}) {
    nQVTRAX100::tStatus2 status;
    tClientPtr client = attach("nQVTARNR100::tBrenDriverClient", 0x7870, simulated, "benchpc", status);
    ASSERT_EQ(status.getCode(), 0);
    auto* broker = nQVTARNR100::tokenCast<nQVVERN100::iCalibrationManagerBroker>(
        client->getInterface(nQVVERN100::iCalibrationManagerBroker::staticGetClass(), status));
    ASSERT_NE(broker, nullptr);
    nQVVERN100::iCalibrationManager* manager = broker->getCalibrationManager(status);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(classNameOf(manager->___HUXOGetTObject()), "nQVTARNR100::tRemotingCalibrationManager") << simulated;
    // The remote side creates the class the client named.
    nQVSIM000::resetSimRemoteCalibration();
    EXPECT_EQ(manager->queryConstantCode(status), nQVSIM000::simRemoteCalibration().constantCode);
    EXPECT_EQ(nQVSIM000::simRemoteCalibration().managerClassName, "nQVTARNR100::tZCalCalibrationManager");
    EXPECT_EQ(status.getCode(), 0);
  }
}

TEST_F(tDriverClientTest, TheBoardTemperatureIsMadeOnceAndTheOtherInterfacesAnswer) {
  nQVTRAX100::tStatus2 status;
  tClientPtr client = attach("nQVTARNR100::tKeswinDriverClient", 0x7870, 1, "", status);
  nQVHUXO100::tObject* first = client->getInterface(nQVVERN100::iCalibrationTemperature::staticGetClass(), status);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(client->getInterface(nQVVERN100::iCalibrationTemperature::staticGetClass(), status), first);
  EXPECT_EQ(classNameOf(first), "nQVTARNR100::tTSD814CalibrationTemperature");
  EXPECT_NE(client->getInterface(nQVVTRPCServer100::iNetworkVersion::staticGetClass(), status), nullptr);
  EXPECT_NE(client->getInterface(nQVHOBB100::iDeviceAttributes::staticGetClass(), status), nullptr);
  EXPECT_EQ(client->getInterface(nQVHOBB100::iDeviceFirmwareVersionProvider::staticGetClass(), status), nullptr);
  EXPECT_EQ(status.getCode(), 0);
}

TEST_F(tDriverClientTest, AProductNotInTheTableFailsAttachAndLeavesTheLookupsEmpty) {
  nQVTRAX100::tStatus2 status;
  tClientPtr client = attach("nQVTARNR100::tMarlotDriverClient", 0x1234, 0, "", status);
  EXPECT_EQ(status.getCode(), -223747);
  nQVTRAX100::tStatus2 later;
  EXPECT_EQ(client->getInterface(nQVVERN100::iCalibrationTemperature::staticGetClass(), later), nullptr);
  EXPECT_EQ(client->getInterface(nQVQATA200::iDigitalPowerupStatesAccessor::staticGetClass(), later), nullptr);
  EXPECT_EQ(later.getCode(), 0);
}

// Every family's client hands out the power-up accessor on its own products
// (power-up states kind 2) and none on the student device (kind 0).
TEST_F(tDriverClientTest, ThePowerupAccessorFollowsTheKindsEachFamilyAccepts) {
  const auto ofFamily = [](const char(&board)[5]) -> const nQVTARNRLP100::tProductDescriptorRecord* {
    for (const nQVTARNRLP100::tProductDescriptorRecord* p : nQVTARNRLP100::kProductTable) {
      if (p->boardTag.equals(board) && p->productID != 0x755B && p->productID != 0x7870) return p;
    }
    return nullptr;
  };
  const auto* student =
      recordWhere([](const nQVTARNRLP100::tProductDescriptorRecord& p) { return p.productID == 0x755B; });
  const auto* kindOne = recordWhere([](const nQVTARNRLP100::tProductDescriptorRecord& p) {
    return p.digitalCaps != nullptr && p.digitalCaps->powerupStatesKind.given &&
           p.digitalCaps->powerupStatesKind.value == 1;
  });
  struct tCase {
    const nQVTARNRLP100::tProductDescriptorRecord* record;
    const char* className;
    bool handedOut;
  };
  const tCase cases[] = {
      {ofFamily("kswn"), "nQVTARNR100::tKeswinDriverClient", true},
      {ofFamily("mrlt"), "nQVTARNR100::tMarlotDriverClient", true},
      {ofFamily("bren"), "nQVTARNR100::tBrenDriverClient", true},
      {ofFamily("dnmr"), "nQVTARNR100::tDunmarDriverClient", true},
      {ofFamily("tovn"), "nQVTARNR100::tTovanDriverClient", true},
      {student, "nQVTARNR100::tBrenDriverClient", false},
      {student, "nQVTARNR100::tKeswinDriverClient", false},
      {student, "nQVTARNR100::tDunmarDriverClient", false},
      // No product holds kind 1 (the table chooses 2); the Dunmar client
      // alone would accept it.
      {kindOne, "nQVTARNR100::tDunmarDriverClient", true},
      {kindOne, "nQVTARNR100::tTovanDriverClient", false},
  };
  for (const tCase& c : cases) {
    if (c.record == kindOne && kindOne == nullptr) continue;
    ASSERT_NE(c.record, nullptr) << c.className;
    SCOPED_TRACE(std::string(c.className) + " on " + c.record->modelName);
    nQVSIM000::removeSimDriverDevices();
    nQVTRAX100::tStatus2 status;
    tClientPtr client = attach(c.className, c.record->productID, 0, "", status);
    ASSERT_EQ(status.getCode(), 0);
    auto* accessor = nQVTARNR100::tokenCast<nQVQATA200::iDigitalPowerupStatesAccessor>(
        client->getInterface(nQVQATA200::iDigitalPowerupStatesAccessor::staticGetClass(), status));
    EXPECT_EQ(accessor != nullptr, c.handedOut);
    nQVSTL100::tString name("unchanged");
    auto* self = nQVTARNR100::tokenCast<nQVQATA200::iDigitalPowerupStatesAccessor>(client->___HUXOGetTObject());
    ASSERT_NE(self, nullptr);
    self->getPowerupStatesExpertClassName(name, status);
    EXPECT_EQ(std::string(name.c_str()), c.handedOut ? "nQVNEXU000::tProgPowerupDeviceExpert" : "unchanged");
    EXPECT_EQ(status.getCode(), 0);
  }
}

TEST_F(tDriverClientTest, FirmwareAttributesOfADeviceWithoutUpdatableFirmware) {
  const auto* r = recordWhere([](const nQVTARNRLP100::tProductDescriptorRecord& p) {
    return p.imageDescriptor == nullptr || p.imageDescriptor->firmwareUpdatable != 1;
  });
  ASSERT_NE(r, nullptr);
  nQVTRAX100::tStatus2 status;
  tClientPtr client = attach("nQVTARNR100::tDunmarDriverClient", r->productID, 0, "", status);
  ASSERT_EQ(status.getCode(), 0);
  auto* writeable = nQVTARNR100::tokenCast<nQVHOBB100::iWriteableDeviceAttributes>(
      client->getInterface(nQVHOBB100::iWriteableDeviceAttributes::staticGetClass(), status));
  auto* readable = nQVTARNR100::tokenCast<nQVHOBB100::iReadableDeviceAttributes>(
      client->getInterface(nQVHOBB100::iReadableDeviceAttributes::staticGetClass(), status));
  ASSERT_NE(writeable, nullptr);
  ASSERT_NE(readable, nullptr);
  const nQVVTXS100::tCaseInsensitiveBasicString none;
  nQVPEVA100::tValue<uint32_t> on(1);
  writeable->writeDeviceAttribute(12225, none, on, status);
  EXPECT_EQ(status.getCode(), 0);
  auto* firmwareClient = nQVTARNR100::tokenCast<nQVTARNR100::tDunmarDriverClient>(client->___HUXOGetTObject());
  ASSERT_NE(firmwareClient, nullptr);
  EXPECT_EQ(firmwareClient->firmwareManager(), nullptr);

  nQVTRAX100::tStatus2 read;
  nQVPEVA100::tNameListValue version;
  readable->readDeviceAttribute(12224, none, version, read);
  EXPECT_EQ(read.getCode(), -200197);
  ASSERT_NE(read.getDescription(), nullptr);
  const std::vector<tItem> items = describeItems(*read.getDescription());
  ASSERT_EQ(items.size(), 2u);
  const uint8_t guidBytes[16] = {0xC1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  EXPECT_EQ(items[0], (tItem{1, Guid(guidBytes)}));
  EXPECT_EQ(items[1], (tItem{43, U32({12224})}));

  for (uint32_t id : {12224u, 12427u, 1u}) {
    nQVTRAX100::tStatus2 written;
    writeable->writeDeviceAttribute(id, none, on, written);
    EXPECT_EQ(written.getCode(), -200197) << id;
    nQVTRAX100::tStatus2 reset;
    writeable->resetDeviceAttribute(id, none, reset);
    EXPECT_EQ(reset.getCode(), -200197) << id;
  }
}

TEST_F(tDriverClientTest, TheFirmwareManagerIsMadeOnceForBothFirmwareInterfaces) {
  addBoard();
  installImages();
  int32_t code = 0;
  tClientPtr client(nQVTARNR100::createInstanceAs<nQVOBLA120::iDriverClient>(
      tClass::forName("nQVTARNR100::tTovanDriverClient", code), code));
  ASSERT_NE(client, nullptr);
  nQVTRAX100::tStatus2 status;
  nQVOBLA120::tDriverProxy proxy(model.guid);
  client->attach(proxy, status);
  ASSERT_EQ(status.getCode(), 0);
  nQVHUXO100::tObject* provider =
      client->getInterface(nQVHOBB100::iDeviceFirmwareVersionProvider::staticGetClass(), status);
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(client->getInterface(nQVHOBB100::iDeviceFirmwareVersionProvider::staticGetClass(), status), provider);
  EXPECT_EQ(client->getInterface(nQVHOBB100::iDeviceFirmwareManager2::staticGetClass(), status), provider);
  EXPECT_EQ(status.getCode(), 0);
}

// The Dunmar client's manager, whose action updated the device, leaves an
// update that another party prepared afterwards to that party when the
// client goes: the driver is told of no abandoned update.
TEST_F(tDriverClientTest, TheClientsManagerLeavesAnotherPartysUpdateAlone) {
  addBoard(0);
  installImages();
  int32_t code = 0;
  tClientPtr client(nQVTARNR100::createInstanceAs<nQVOBLA120::iDriverClient>(
      tClass::forName("nQVTARNR100::tDunmarDriverClient", code), code));
  ASSERT_NE(client, nullptr);
  nQVTRAX100::tStatus2 status;
  nQVOBLA120::tDriverProxy proxy(model.guid);
  client->attach(proxy, status);
  auto* manager = nQVTARNR100::tokenCast<nQVHOBB100::iDeviceFirmwareManager2>(
      client->getInterface(nQVHOBB100::iDeviceFirmwareManager2::staticGetClass(), status));
  ASSERT_NE(manager, nullptr);
  nQVHOBB100::iFirmwareAction* action = manager->createFirmwareAction(nullptr, status);
  ASSERT_NE(action, nullptr);
  action->start(1, nQVSTL100::tWString(u"22.8.0m209"), status);
  ASSERT_EQ(status.getCode(), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  uint32_t state = 0;
  uint32_t progress = 0;
  do {
    std::this_thread::yield();
    nQVTRAX100::tStatus2 last;
    manager->getStatus(state, progress, last, status);
  } while ((static_cast<int32_t>(state) != nQVTARNR100::kFirmwareStateReady || board().resets == 0) &&
           std::chrono::steady_clock::now() < deadline);
  ASSERT_EQ(static_cast<int32_t>(state), nQVTARNR100::kFirmwareStateReady);
  ASSERT_EQ(board().resets, 1u);
  nQVOBLA120::tDriverProxy(model.guid).control(nQVTARNR100::kPrepareUpdateControl, nullptr, nullptr, status);
  ASSERT_EQ(status.getCode(), 0);
  client.reset();
  EXPECT_EQ(board().failedUpdateCodes, std::vector<int32_t>{});
}

// The firmware manager a client of the class holds.
template <class tClient>
nQVTARNR100::tDeviceFirmwareManager* managerOf(nQVHUXO100::tObject* object) {
  auto* client = nQVTARNR100::tokenCast<tClient>(object);
  return client != nullptr ? client->firmwareManager() : nullptr;
}

// Through each firmware client, on a board of its family: an action whose
// image the upload refuses (-50209, nothing written), then the automatic
// update enabled before any getStatus, whose thread flashes the target and
// succeeds.  getStatus reports the refusal once, then the ready manager.
TEST_F(tDriverClientTest, ARefusalOutlivesTheUpdateThreadsSuccessThroughEveryFirmwareClient) {
  const struct {
    const char* className;
    uint32_t product;
    const char* key;
    uint32_t hardware;
    uint32_t oldest;
    nQVTARNR100::tDeviceFirmwareManager* (*manager)(nQVHUXO100::tObject*);
  } cases[] = {
      {"nQVTARNR100::tDunmarDriverClient", 0x77CBC4C4, "PXIe-K127", kImageHardware, kImageOldest,
       managerOf<nQVTARNR100::tDunmarDriverClient>},
      {"nQVTARNR100::tTovanDriverClient", 0x799EC4C4, "PXIe-K124", 0x1A000000, 0x19000000,
       managerOf<nQVTARNR100::tTovanDriverClient>},
      {"nQVTARNR100::tTovanDriverClient", 0x799FC4C4, "PXIe-K125", 0x1A000000, 0x19000000,
       managerOf<nQVTARNR100::tTovanDriverClient>},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.className) + " on " + c.key);
    nQVSIM000::removeSimDriverDevices();
    record = nQVTARNRLP100::findCapsByProductID(c.product, nQVBRISK000::tStatusRef::forCode(ignoredCode));
    ASSERT_NE(record, nullptr);
    useFirmwareBoardModel();
    model.productNumber = c.product;
    nQVSIM000::tSimDriverDevice& device = nQVSIM000::addSimDriverDevice(model);
    device.loadFlash(nQVSIM000::firmwareImage(c.hardware, c.oldest, model.flashSize));
    device.writeUserSection(0, kOlderVersion);
    nQVSIM000::tSimDeviceRecord stored;
    stored.guid = model.guid;
    stored.productNumber = c.product;
    nQVSIM000::seedDevice(stored);
    const auto image = [&](const char* name, uint32_t version, uint32_t size) {
      return nQVSIM000::seedFirmwareImage(c.key, name, version, c.hardware, c.oldest,
                                          nQVSIM000::firmwareImage(c.hardware, c.oldest, size));
    };
    image("target", kTargetVersion, model.flashSize);
    image("second", kSecondVersion, model.flashSize - 1);

    int32_t code = 0;
    tClientPtr client(
        nQVTARNR100::createInstanceAs<nQVOBLA120::iDriverClient>(tClass::forName(c.className, code), code));
    ASSERT_NE(client, nullptr);
    nQVTRAX100::tStatus2 status;
    nQVOBLA120::tDriverProxy proxy(model.guid);
    client->attach(proxy, status);
    ASSERT_EQ(status.getCode(), 0);
    auto* manager = nQVTARNR100::tokenCast<nQVHOBB100::iDeviceFirmwareManager2>(
        client->getInterface(nQVHOBB100::iDeviceFirmwareManager2::staticGetClass(), status));
    auto* writeable = nQVTARNR100::tokenCast<nQVHOBB100::iWriteableDeviceAttributes>(
        client->getInterface(nQVHOBB100::iWriteableDeviceAttributes::staticGetClass(), status));
    auto* readable = nQVTARNR100::tokenCast<nQVHOBB100::iReadableDeviceAttributes>(
        client->getInterface(nQVHOBB100::iReadableDeviceAttributes::staticGetClass(), status));
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(writeable, nullptr);
    ASSERT_NE(readable, nullptr);
    nQVHOBB100::iFirmwareAction* action = manager->createFirmwareAction(nullptr, status);
    ASSERT_NE(action, nullptr);
    action->start(1, nQVSTL100::tWString(u"22.8.0m207"), status);
    ASSERT_EQ(status.getCode(), 0);
    nQVTARNR100::tDeviceFirmwareManager* own = c.manager(client->___HUXOGetTObject());
    ASSERT_NE(own, nullptr);
    // The action's end, seen without getStatus.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (own->state() == nQVTARNR100::kFirmwareStateBusy && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::yield();
    }
    const nQVVTXS100::tCaseInsensitiveBasicString none;
    writeable->writeDeviceAttribute(12225, none, nQVPEVA100::tValue<uint32_t>(1), status);
    ASSERT_EQ(status.getCode(), 0);
    for (;;) {
      {
        const std::lock_guard<std::mutex> lock(board().mutex);
        if (board().resets > 0) break;
      }
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::yield();
    }
    // The pass holds the manager's operation lock until its upload has ended.
    nQVPEVA100::tValue<uint32_t> enabled(0);
    readable->readDeviceAttribute(12225, none, enabled, status);
    ASSERT_EQ(status.getCode(), 0);
    // The installed versions reach the application as a name list.
    nQVPEVA100::tNameListValue versions;
    readable->readDeviceAttribute(12427, none, versions, status);
    ASSERT_EQ(status.getCode(), 0);
    std::vector<std::u16string> listed;
    for (const auto& v : versions.items()) listed.emplace_back(v.c_str());
    EXPECT_EQ(listed, (std::vector<std::u16string>{u"22.8.0m209", u"22.8.0m207"}));
    ASSERT_EQ(board().resets, 1u);
    EXPECT_EQ(board().storedFirmwareVersion(), kTargetVersion);
    std::vector<std::string> reported;
    for (int i = 0; i < 2; ++i) {
      uint32_t state = 0;
      uint32_t progress = 0;
      nQVTRAX100::tStatus2 last;
      manager->getStatus(state, progress, last, status);
      reported.push_back(std::to_string(state) + " " + std::to_string(last.getCode()) + " " + std::to_string(progress));
    }
    EXPECT_EQ(reported, (std::vector<std::string>{"2 -50209 100", "2 0 100"}));
    EXPECT_EQ(status.getCode(), 0);
  }
}

// Every client of a family with a temperature data scaler makes one at attach
// on a product with a calibration descriptor; the Tovan client has none. The
// scaler is seen by what attach allocates: its own memory and the host name
// it is given.
TEST_F(tDriverClientTest, AttachMakesTheTemperatureDataScalerInEveryFamilyButTovan) {
  const auto* product =
      recordWhere([](const nQVTARNRLP100::tProductDescriptorRecord& p) { return p.productID == 0x7870; });
  ASSERT_NE(product, nullptr);
  ASSERT_NE(product->calibrationDescriptor, nullptr);
  const auto attachAllocations = [&](const char* className) -> uint64_t {
    nQVSIM000::tSimDriverDeviceModel device;
    device.guid = clientGUID();
    device.productNumber = product->productID;
    device.simulated = 1;
    nQVSIM000::addSimDriverDevice(device);
    int32_t code = 0;
    tClientPtr client(nQVTARNR100::createInstanceAs<nQVOBLA120::iDriverClient>(tClass::forName(className, code), code));
    EXPECT_NE(client, nullptr) << className;
    if (client == nullptr) return 0;
    nQVOBLA120::tDriverProxy proxy(device.guid, "");
    nQVTRAX100::tStatus2 status;
    const tAllocationCounter counter;
    client->attach(proxy, status);
    const uint64_t attempts = counter.attempts();
    EXPECT_EQ(status.getCode(), 0) << className;
    return attempts;
  };
  const uint64_t withoutScaler = attachAllocations("nQVTARNR100::tTovanDriverClient");
  const uint64_t withScaler = attachAllocations("nQVTARNR100::tBrenDriverClient");
  EXPECT_GT(withScaler, withoutScaler);
  for (const char* className :
       {"nQVTARNR100::tKeswinDriverClient", "nQVTARNR100::tMarlotDriverClient", "nQVTARNR100::tDunmarDriverClient"}) {
    EXPECT_EQ(attachAllocations(className), withScaler) << className;
  }
}

}  // namespace
}  // namespace nQVTEST000
