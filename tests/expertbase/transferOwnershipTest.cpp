// The owning pointers of the device-expert kit: a reset to a different
// object destroys the held one, a reset to the same object changes nothing.
#include "module/expertbase/device/transferOwnership.h"
#include "testPrelude.h"

namespace {

struct tCounted {
  explicit tCounted(int& destroyed) : mDestroyed(destroyed) {}
  int& mDestroyed;
};

struct tCountDestroyed {
  void operator()(tCounted* object) const noexcept {
    ++object->mDestroyed;
    delete object;
  }
};

TEST(TransferOwnership, ADifferentPointerDestroysTheHeldObjectAndAnEqualOneChangesNothing) {
  int destroyed = 0;
  {
    nQVTARNR100::tOwningPtr<tCounted, tCountDestroyed> held(new tCounted(destroyed));
    tCounted* first = held.get();
    held.reset(first);
    EXPECT_EQ(destroyed, 0);
    tCounted* fresh = new tCounted(destroyed);
    held.reset(fresh);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(held.get(), fresh);
    held.reset();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(held.get(), nullptr);
  }
  EXPECT_EQ(destroyed, 2);

  nQVTRAX100::tStatus2 status;
  nQVQUIB200::iStreamFlavor* flavor = nQVQUIB200::tStreamFlavorFactory::createInputStreamFlavor(status);
  ASSERT_THAT(status, IsClean());
  nQVTARNX100::tStreamFlavorPtr kept(flavor);
  kept.reset(flavor);
  EXPECT_EQ(kept.get(), flavor);
  kept.reset();  // destroyed; a leak would show under the sanitizer
  EXPECT_EQ(kept.get(), nullptr);
}

}  // namespace
