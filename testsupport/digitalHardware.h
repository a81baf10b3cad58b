// A digital device in the hardware configuration, presenting the ports and
// lines a test names: a store object with the product identifier and the
// device's name, and the digital records the counter and digital expert
// library reads.  The product data give no line lists for most products,
// so tests say which lines the device has.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "module/expertbase/caps/tProductDescriptorRecord.h"
#include "platform/huxou/tGUID.h"
#include "platform/kelpu/tMHWConfiguration.h"
#include "platform/vts/vtsStore.h"
#include "platform/wixou/tDigDeviceCapabilities.h"

namespace nQVTEST000 {

inline constexpr uint32_t kStudentDeviceID = 0x755B;
inline constexpr uint32_t kSimulatedDeviceID = 0x7870;

// The first real product of the table on that bus (4 USB, 7 PCI Express,
// 8 PXI Express), the student device aside; the simulated device's digital
// values are the sim's own, not the bus's.
inline const nQVTARNRLP100::tProductDescriptorRecord* firstProductOnBus(uint32_t busType) {
  for (const nQVTARNRLP100::tProductDescriptorRecord* r : nQVTARNRLP100::kProductTable) {
    if (r != nullptr && r->productID != kStudentDeviceID && r->productID != kSimulatedDeviceID &&
        r->busDescriptor != nullptr && r->busDescriptor->busType == busType && r->digitalCaps != nullptr &&
        r->digitalCaps->ports.isGiven()) {
      return r;
    }
  }
  return nullptr;
}

class tDigitalHardware {
 public:
  // A device of that product named "Dev1" with port 0 (32 lines wide) and
  // the function-line group as subdevice 1 (16 lines); the lines the device
  // has are the ones the test adds.
  explicit tDigitalHardware(uint32_t productID, const char16_t* name = u"Dev1",
                            nQVHUXO100::tGUID device = defaultDevice())
      : mDevice(device) {
    store().addObject(mDevice, 1);
    store().setProperty(mDevice, 0x58C00010, productID);
    store().setProperty(mDevice, 0x58C00025, 0);
    store().setStringProperty(mDevice, nQVKELP100::kDeviceIdentifierProperty, name);
    mDescription.deviceWord = 0x5A;
    mDescription.ports = {{0, 0, 32, 4}, {1, 0, 16, 2}};
    publish();
  }
  ~tDigitalHardware() {
    nQVWIXO100::forgetDigitalHardware(mDevice);
    store().removeAll();
  }
  tDigitalHardware(const tDigitalHardware&) = delete;
  tDigitalHardware& operator=(const tDigitalHardware&) = delete;

  static nQVHUXO100::tGUID defaultDevice() {
    return nQVHUXO100::tGUID(0x00D10D10, 0x0005, 0x0007, {9, 8, 7, 6, 5, 4, 3, 2});
  }

  tDigitalHardware& ports(std::vector<nQVWIXO100::tDigPortDescription> list) {
    mDescription.ports = std::move(list);
    publish();
    return *this;
  }
  // "portS/lineL" for each line of port S (subdevice 0) or "PFIL" of the
  // function-line group (subdevice 1).
  tDigitalHardware& portLines(uint32_t subdevice, std::initializer_list<uint32_t> lines) {
    for (const uint32_t line : lines) {
      std::u16string name;
      if (subdevice == 0) {
        name = u"port0/line" + number(line);
      } else {
        name = u"PFI" + number(line);
      }
      mDescription.lines.push_back({name, subdevice, line, false});
    }
    publish();
    return *this;
  }
  tDigitalHardware& port(const std::u16string& name, uint32_t subdevice) {
    mDescription.lines.push_back({name, subdevice, 0, true});
    publish();
    return *this;
  }

  const nQVHUXO100::tGUID& guid() const noexcept { return mDevice; }
  nQVVTS000::IvtsObjectEZPtr object() const {
    nQVVTS000::IvtsObject* o = nullptr;
    store().findObject(mDevice, &o);
    return nQVVTS000::IvtsObjectEZPtr::adopt(o);
  }

  static std::u16string number(uint32_t n) {
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
  }

 private:
  static nQVVTS000::tVtsObjectStore& store() { return nQVVTS000::vtsStoreForHost(nullptr); }
  void publish() { nQVWIXO100::describeDigitalHardware(mDevice, mDescription); }

  nQVHUXO100::tGUID mDevice;
  nQVWIXO100::tDigHardwareDescription mDescription;
};

}  // namespace nQVTEST000
