#include "module/devices/serviceExports.h"
#include "module/runtime/constants/frameworkValues.h"

#include <cstring>

#include "module/devices/sourcePaths.h"
#include "module/expertbase/attributes/tHWConfigurationScope.h"
#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/statusCodes.h"
#include "module/runtime/strings/nString.h"
#include "platform/joltu/controlParameterBlocks.h"
#include "platform/joltu/driverProxy.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vtxfu/dovr/storageSessions.h"

namespace nQVTARNR100 {
namespace {

using nQVTRAX100::tStatus2;
namespace koala = nQVKOALA_1_0;

void report(tStatus2& status, int32_t code, uint32_t line) {
  koala::setStatus(status, code, nSourcePaths::kServiceExports, line);
}

// The device name as a wide string; a null name is a null pointer.
bool wideName(const char* deviceName, nQVSTL100::tWString& out, tStatus2& status) {
  if (deviceName == nullptr) {
    report(status, kStatusNullObject, __LINE__);
    return false;
  }
  nQVSTL100::tString narrow;
  if (!narrow.assign(deviceName)) {
    report(status, kStatusMemoryFull, __LINE__);
    return false;
  }
  koala::nString::toWideString(narrow, out, status);
  return status.isNotFatal();
}

void forceUpdate(const char* deviceName, tStatus2& status) {
  nQVSTL100::tWString name;
  if (!wideName(deviceName, name, status)) return;

  nQVDOVR100::tStorageSession* session =
      nQVDOVR100::tStorageSessionBuilderAndBroker::getSession(nQVDOVR100::tURL(u""), status);
  nQVHUXO100::tGUID device{};
  uint32_t classID = 0;
  {
    nQVDOVR100::tStorageSessionReaderWithLock reader(session);
    reader.getObjectGUIDFromName(nQVTARNR100::nValues::kStorageClassDevice, name, device, status);
    classID = reader.getClassIDForObject(device, status);
  }
  tStatus2 dropped;
  nQVDOVR100::tStorageSessionBuilderAndBroker::releaseSession(session, dropped);
  if (status.isFatal()) return;

  const int32_t kind = nQVDOVR100::tCapabilitiesAccessor::getClassI32Attribute(
      classID, kForcedUpdateClassAttribute, nQVTARNR100::nValues::kForcedUpdateNotByDriver, status);
  if (status.isFatal()) return;
  if (kind != nQVTARNR100::nValues::kForcedUpdateByDriver) {
    report(status, kStatusForcedUpdateNotSupported, __LINE__);
    return;
  }
  nQVOBLA120::tDriverBroker::controlDriver(device, kForceFirmwareUpdateControl, nullptr, nullptr, status);
}

// The header fields of one message, written in order before its data.
struct tHeaderField {
  uint32_t value;
  uint8_t width;  // 1 or 2 bytes
};

// Sends control `code` with the header, then outLength bytes of outData, to
// the device of that name; inLength bytes of reply go to inData when it is
// given.
void sendMessage(const char* deviceName, uint32_t code, const tHeaderField* header, size_t headerFields,
                 size_t headerBytes, uint16_t outLength, uint16_t inLength, const uint8_t* outData, uint8_t* inData,
                 tStatus2& status) {
  if (outLength != 0 && outData == nullptr) {
    report(status, kStatusNullObject, __LINE__);
    return;
  }
  nQVKELP100::tMHWConfiguration configuration;
  configuration.initialize(nullptr, 0, status);
  nQVTARNX100::tHWConfigurationScope scope(&configuration, status);
  if (status.isFatal()) return;

  nQVSTL100::tWString name;
  if (!wideName(deviceName, name, status)) return;
  nQVHUXO100::tGUID device{};
  const nQVKELP100::tDeviceConfiguration& devices = configuration.getDeviceConfiguration();
  devices.getDeviceGuidByDeviceIdentifier(name, device, status);
  devices.getProductNumber(device, status);
  if (status.isFatal()) return;

  nQVOBLA100::tFixedSizeControlParameterBlock in(headerBytes + outLength, status);
  nQVOBLA100::tDelegatingControlParameterBlock writer(&in);
  for (size_t i = 0; i < headerFields; ++i) {
    if (header[i].width == 1) {
      writer.writeU8(static_cast<uint8_t>(header[i].value), status);
    } else {
      writer.writeU16(static_cast<uint16_t>(header[i].value), status);
    }
  }
  writer.writeU16(outLength, status);
  writer.writeU16(inLength, status);
  for (uint16_t i = 0; i < outLength && status.isNotFatal(); ++i) writer.writeU8(outData[i], status);

  const bool wantsReply = inData != nullptr && inLength != 0;
  nQVOBLA100::tFixedSizeControlParameterBlock out(inLength, status);
  if (status.isFatal()) return;
  nQVOBLA120::tDriverBroker::controlDriver(device, code, &in, wantsReply ? &out : nullptr, status);
  if (wantsReply && status.isNotFatal()) std::memcpy(inData, out.getBufferPtr(), inLength);
}

// Runs one export on a local status seeded with the incoming code and
// writes the outcome back.
template <class F>
void runExport(int32_t* status, uint32_t line, F&& body) {
  tStatus2 local;
  const int32_t incoming = status != nullptr ? *status : 0;
  koala::setStatus(local, incoming, nSourcePaths::kServiceExports, line);
  if (local.isNotFatal()) body(local);
  if (status != nullptr) *status = local.getCode();
}

}  // namespace
}  // namespace nQVTARNR100

using namespace nQVTARNR100;

extern "C" void forceFirmwareUpdate(const char* deviceName, int32_t* status) {
  runExport(status, __LINE__, [&](nQVTRAX100::tStatus2& local) { forceUpdate(deviceName, local); });
}

extern "C" void sendControlMessage(const char* deviceName, uint8_t requestType, uint8_t request, uint16_t value,
                                   uint16_t index, uint16_t outLength, uint16_t inLength, const uint8_t* outData,
                                   uint8_t* inData, int32_t* status) {
  const tHeaderField header[] = {{requestType, 1}, {request, 1}, {value, 2}, {index, 2}};
  runExport(status, __LINE__, [&](nQVTRAX100::tStatus2& local) {
    sendMessage(deviceName, kVendorControlTransferControl, header, 4, 10, outLength, inLength, outData, inData, local);
  });
}

extern "C" void sendMeldMessage(const char* deviceName, uint8_t header0, uint16_t header1, uint16_t header2,
                                uint16_t header3, uint16_t outLength, uint16_t inLength, const uint8_t* outData,
                                uint8_t* inData, int32_t* status) {
  const tHeaderField header[] = {{header0, 1}, {header1, 2}, {header2, 2}, {header3, 2}};
  runExport(status, __LINE__, [&](nQVTRAX100::tStatus2& local) {
    sendMessage(deviceName, kDeviceTransportMessageControl, header, 4, 11, outLength, inLength, outData, inData, local);
  });
}
