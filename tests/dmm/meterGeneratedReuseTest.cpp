// The multimeter's device and channel experts against fresh ones over
// sequences the comparison draws itself, committed at every step.
#include "testPrelude.h"
#include "testsupport/reuse/families/multimeterFamily.h"

namespace {

TEST(MeterGeneratedReuse, TheStudentDevicesMultimeter) {
  nQVTEST000::runGeneratedReuse(nQVTEST000::nReuseFamilies::meterFamily(), 81, 2000, 10);
}

}  // namespace
