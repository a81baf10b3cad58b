#include "sim/store/simDigitalHardware.h"

#include <string>

#include "platform/wixou/tDigDeviceCapabilities.h"

namespace nQVSIM000 {
namespace {

constexpr tSimDigitalPortModel kBoardPorts[] = {{0, 32, 4, u"port0/line", u"port0"}, {1, 16, 2, u"PFI", nullptr}};
// The simulated device's port 0 keeps the family's 32-bit width in the data
// stream; only its first eight lines exist.
constexpr tSimDigitalPortModel kSimulatedPorts[] = {{0, 8, 4, u"port0/line", u"port0"}};

constexpr tSimDigitalModel kModels[] = {
    {kSimulatedPCIeBoardProduct, 0, kBoardPorts, 2},
    {0x7870, 0, kSimulatedPorts, 1},
};

}  // namespace

const tSimDigitalModel* digitalModelOf(uint32_t productNumber) {
  for (const tSimDigitalModel& model : kModels) {
    if (model.productNumber == productNumber) return &model;
  }
  return nullptr;
}

bool seedDigitalHardware(const nQVHUXO100::tGUID& device, uint32_t productNumber) {
  const tSimDigitalModel* model = digitalModelOf(productNumber);
  if (model == nullptr) return false;
  nQVWIXO100::tDigHardwareDescription description;
  description.deviceWord = model->deviceWord;
  for (uint32_t p = 0; p < model->portCount; ++p) {
    const tSimDigitalPortModel& port = model->ports[p];
    description.ports.push_back({port.number, 0, port.lineCount, port.widthBytes});
    if (port.portName != nullptr) description.lines.push_back({port.portName, port.number, 0, true});
    for (uint32_t line = 0; line < port.lineCount; ++line) {
      const std::string digits = std::to_string(line);
      description.lines.push_back(
          {std::u16string(port.linePrefix) + std::u16string(digits.begin(), digits.end()), port.number, line, false});
    }
  }
  nQVWIXO100::describeDigitalHardware(device, description);
  return true;
}

void removeDigitalHardware(const nQVHUXO100::tGUID& device) { nQVWIXO100::forgetDigitalHardware(device); }

}  // namespace nQVSIM000
