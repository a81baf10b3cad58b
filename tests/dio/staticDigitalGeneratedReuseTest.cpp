// The student device's static digital device expert against fresh ones
// over sequences the comparison draws itself, for an input and an output
// task.
#include <gtest/gtest.h>

#include "testsupport/reuse/families/staticDigitalFamily.h"

namespace {

TEST(StaticDigitalGeneratedReuse, AnInputAndAnOutputTaskOnTheStudentDevice) {
  for (uint32_t channelType : {0u, 1u}) {
    nQVTEST000::runGeneratedReuse(nQVTEST000::nReuseFamilies::staticDigitalFamily(channelType), 81, 500, 8);
  }
}

}  // namespace
