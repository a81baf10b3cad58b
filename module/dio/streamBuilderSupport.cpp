/*
 * Settles stream properties that depend on the product's bus and descriptor. The capabilities
 * supply the bus type and the raw data width; updateTerminal() stores a width and other values in
 * a terminal only on a difference or a pending change, while chooseMemMapType() sets the mapping
 * type on the channel group. The functions keep no state of their own, and those that take a
 * status do nothing once it holds an error.
 */
#include "module/dio/streamBuilderSupport.h"

#include "module/dio/tCDIODeviceCapabilities.h"
#include "module/dio/tCDIODeviceNode.h"
#include "module/dio/timingFunctions.h"
#include "module/runtime/constants/frameworkValues.h"
#include "module/runtime/registration/tokenCast.h"

namespace nQVTARNX100::nStreamBuilder {

// The lookup's status stays local, so its failure never reaches the caller.
bool isUSB(const tCDIODeviceCapabilities* capabilities) noexcept {
  if (capabilities == nullptr) return false;
  nQVTRAX100::tStatus2 local;
  const uint32_t bus = nCDIOTiming::busTypeOf(capabilities->getCaps(local));
  return bus == nQVTARNRLP100::kBusTypeUSB || bus == nQVTARNRLP100::kBusTypeOtherUSB;
}

uint32_t rawDataWidth(const tCDIODeviceCapabilities* capabilities, const nQVTRAX100::tStatus2& status) noexcept {
  if (status.isFatal() || capabilities == nullptr) return 0;
  const nQVTARNRLP100::tLimitsBlock* parameters = capabilities->getClockedDigitalParameters();
  return parameters != nullptr ? parameters->portWidthBytes : 0;
}

void updateTerminal(nQVQUIB200::tTerminal& terminal, uint32_t& changed, const nQVOBLA100::tEnvironmentID& environment,
                    uint32_t rawDataWidth, uint32_t primitiveID, const nQVQUIB200::iStreamFlavor* flavor,
                    nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  // A set flag forces the write even for equal values, and the flag is never cleared here.
  if (changed == 0 && terminal.getEnvironment() == environment && terminal.getRawDataWidth() == rawDataWidth &&
      terminal.getPrimitiveID() == primitiveID && terminal.getStreamFlavor() == flavor) {
    return;
  }
  changed = 1;
  terminal.setEnvironment(environment, status);
  terminal.setRawDataWidth(rawDataWidth);
  terminal.setPrimitiveID(primitiveID);
  terminal.setStreamFlavor(flavor);
}

void chooseMemMapType(nQVQATA200::iTaskFacade* task, nQVWIXO100::tChannelGroup* group,
                      const tCDIODeviceNode& deviceNode, const tCDIODeviceCapabilities& capabilities,
                      nQVTRAX100::tStatus2& status) {
  if (status.isFatal() || group == nullptr) return;
  if (deviceNode.acquisitionType == nQVTARNR100::nValues::kAcquisitionHardwareTimedSinglePoint) return;
  nQVTRAX100::tStatus2 local;
  const nQVTARNRLP100::tProductDescriptorRecord* product = capabilities.getCaps(local);
  // Exempts kBusTypeUSB alone; kBusTypeOtherUSB, which isUSB() also accepts, goes on to the choice
  // below.
  if (nCDIOTiming::busTypeOf(product) == nQVTARNRLP100::kBusTypeUSB) return;
  auto* settingsManager = nQVTARNR100::tokenCast<nQVQATA200::iPrimitiveSettingsManager>(task);
  if (settingsManager != nullptr && settingsManager->isKernelMode(status)) {
    group->coerceMemMapTypeToKernelMode();
  } else if (deviceNode.bufferSize == 0) {
    group->coerceMemMapTypeToKernelMode();
  } else if (group->checkMemMapAuthorTypeIsUser() == 0) {
    // A product without a bus descriptor counts as not mappable and gets type 1.
    const bool userMapping =
        product != nullptr && product->busDescriptor != nullptr && product->busDescriptor->memoryMappedCapable != 0;
    group->setMemMapType(userMapping ? 0 : 1);
  }
}

}  // namespace nQVTARNX100::nStreamBuilder
