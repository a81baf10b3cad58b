// The device firmware manager against fresh ones over histories the
// comparison draws itself: actions with each installed image and one not
// installed, automatic updates, update passes on the thread the
// automatic-update attribute starts and questions, on the board as each
// step arranges it (its automatic-update word, a failed flash write, an
// image its checks refuse).
#include <gtest/gtest.h>

#include "testsupport/reuse/families/firmwareFamily.h"

namespace nQVTEST000 {
namespace {

class FirmwareGeneratedReuse : public nReuseFamilies::tFirmwareBench {};

TEST_F(FirmwareGeneratedReuse, TheManagersHistories) {
  runGeneratedReuse(nReuseFamilies::firmwareFamily(*this), 81, 600, 6);
}

}  // namespace
}  // namespace nQVTEST000
