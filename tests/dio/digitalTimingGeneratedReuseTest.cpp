// The clocked digital input and output timing experts against fresh ones
// over sequences the comparison draws itself, on the completed PCI Express
// board and USB product.
#include <gtest/gtest.h>

#include "module/dio/tKORACDIOInputTimingExpert.h"
#include "module/dio/tKORACDIOOutputTimingExpert.h"
#include "testsupport/reuse/families/digitalTimingFamily.h"

namespace {

using nQVTARNX100::tKORACDIOInputTimingExpert;
using nQVTARNX100::tKORACDIOOutputTimingExpert;
using nQVTEST000::nReuseFamilies::digitalTimingFamily;

// Runs the generated reuse comparison for the input and the output timing expert on two products.
// Each product is built on first use in a function-local static and then shared by both tests.
const nQVTEST000::tClockedDigitalProduct& pcie() {
  static const nQVTEST000::tClockedDigitalProduct kPCIe(7, 1e7);
  return kPCIe;
}
const nQVTEST000::tClockedDigitalProduct& usb() {
  static const nQVTEST000::tClockedDigitalProduct kUSB(4, 1e6);
  return kUSB;
}

TEST(DigitalTimingGeneratedReuse, TheInputTimingExpert) {
  // The list holds pointers because a braced list of products would copy them.
  for (const nQVTEST000::tClockedDigitalProduct* p : {&pcie(), &usb()}) {
    nQVTEST000::runGeneratedReuse(digitalTimingFamily<tKORACDIOInputTimingExpert>(
                                      "DI timing", p->record, "nQVTARNX100::tKORACDIOInputTimingExpert"),
                                  81, 1000, 10);
  }
}
TEST(DigitalTimingGeneratedReuse, TheOutputTimingExpert) {
  for (const nQVTEST000::tClockedDigitalProduct* p : {&pcie(), &usb()}) {
    // The string repeats the class named in the template argument, so the two have to change
    // together.
    nQVTEST000::runGeneratedReuse(digitalTimingFamily<tKORACDIOOutputTimingExpert>(
                                      "DO timing", p->record, "nQVTARNX100::tKORACDIOOutputTimingExpert"),
                                  81, 1000, 10);
  }
}

}  // namespace
