/*
 * Registers small test classes with the class broker and checks lookup by name, creation and
 * deletion through the class handle, and withdrawal. A registration lasts as long as its
 * tClassImplementation object, so the tests control it with scopes and smart pointers. The name
 * table and the duplicate counter are shared by the whole process, which is why counts are
 * compared with a value read beforehand. Status is an int32_t passed by reference, where a
 * negative value means failure and makes the factory do nothing. The GUID tests cover byte layout,
 * text form, a write and read round trip, and use as a broker class.
 */
#ifndef _WIN32
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/huxou/tGUID.h"
#include "platform/traxu/objectStreams.h"
#include "platform/traxu/tStatus2.h"

namespace {

using nQVHUXO100::tClass;
using nQVHUXO100::tClassImplementation;
using nQVHUXO100::tObject;

class tWidget : public virtual tObject {
 public:
  // Rises in the constructor and falls in the destructor, so a test can tell that an object was
  // really constructed or destroyed, not just that a pointer came back.
  static inline int live = 0;
  tWidget() { ++live; }
  ~tWidget() override { --live; }
};

// The factory handed to the broker. It returns null both for a status that is already negative and
// for memory that could not be had.
tObject* makeWidget(int32_t& status) {
  if (status < 0) return nullptr;
  void* p = nQVKEVA100::_memNewUsingCRT(sizeof(tWidget), 0, &status);
  // tObject is a virtual base, so its address may differ from p; the conversion has to start from
  // the constructed tWidget.
  return p != nullptr ? static_cast<tObject*>(::new (p) tWidget()) : nullptr;
}
void destroyWidget(tObject* o, int32_t& status) {
  // Deleting through the base pointer runs ~tWidget because the destructor is virtual. With a
  // negative status the object is left alive.
  if (status >= 0) delete o;
}
// Holds its own address, which gives a value unique in the process without another object to point
// to.
const void* const kWidgetToken = &kWidgetToken;

// Searches a listing of the broker's entries by name. It compares the listed name and does not
// follow a record pointer, which the unloaded-library test depends on.
bool isRegistered(const char* name) {
  const auto all = nQVHUXO100::registeredClasses();
  return std::any_of(all.begin(), all.end(), [&](const auto& c) { return c.name == name; });
}

TEST(Broker, RegistersByExactNameAndWithdrawsOnDestruction) {
  {
    tClassImplementation record("test::tWidget<nsX::tY>", &makeWidget, &destroyWidget, &kWidgetToken);
    EXPECT_TRUE(record.isRegistered());
    int32_t status = 0;
    const tClass cls = tClass::forName("test::tWidget<nsX::tY>", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(cls.record, &record);
    EXPECT_EQ(cls, (tClass{&record, 0}));

    // Near misses: a missing namespace, a different case, a trailing space and the empty name.
    // Each lookup gets its own status, so one failure cannot pass for the next.
    for (const char* other : {"test::tWidget<tY>", "test::twidget<nsX::tY>", "test::tWidget<nsX::tY> ", ""}) {
      int32_t s = 0;
      EXPECT_EQ(tClass::forName(other, s).record, nullptr) << other;
      EXPECT_LT(s, 0) << other;
    }
  }
  EXPECT_FALSE(isRegistered("test::tWidget<nsX::tY>"));
}

TEST(Broker, RefusesADuplicateName) {
  const uint64_t before = nQVHUXO100::duplicateRegistrationCount();
  tClassImplementation first("test::tDup", &makeWidget, &destroyWidget, &kWidgetToken);
  {
    tClassImplementation second("test::tDup", &makeWidget, &destroyWidget, &kWidgetToken);
    // The refused record is destroyed at the end of this block; the lookup afterwards shows that
    // its destructor did not withdraw the first record's entry.
    EXPECT_FALSE(second.isRegistered());
    EXPECT_EQ(nQVHUXO100::duplicateRegistrationCount(), before + 1);
  }
  int32_t status = 0;
  EXPECT_EQ(tClass::forName("test::tDup", status).record, &first);
}

// More classes than the name table first has room for, registered and
// withdrawn out of order, then again: every name is found exactly while its
// record is registered, and withdrawn names leave nothing behind.
TEST(Broker, FindsEveryNameAcrossGrowthAndWithdrawals) {
  constexpr int kClasses = 5000;
  const uint64_t duplicatesBefore = nQVHUXO100::duplicateRegistrationCount();
  std::vector<std::string> names;
  for (int i = 0; i < kClasses; ++i) names.push_back("test::tMany" + std::to_string(i));
  for (int round = 0; round < 2; ++round) {
    std::vector<std::unique_ptr<tClassImplementation>> records;
    for (const std::string& name : names) {
      records.push_back(
          std::make_unique<tClassImplementation>(name.c_str(), &makeWidget, &destroyWidget, &kWidgetToken));
    }
    // Withdraws the even indexes, so test::tMany0 must fail while test::tMany1 still leads to its
    // own record among the gaps.
    for (int i = 0; i < kClasses; i += 2) records[static_cast<size_t>(i)].reset();
    for (int i = 0; i < kClasses; ++i) {
      int32_t status = 0;
      const tClass found = tClass::forName(names[static_cast<size_t>(i)].c_str(), status);
      if (i % 2 == 0) {
        EXPECT_LT(status, 0) << names[static_cast<size_t>(i)];
      } else {
        EXPECT_EQ(status, 0) << names[static_cast<size_t>(i)];
        EXPECT_EQ(found.record, records[static_cast<size_t>(i)].get());
      }
    }
  }
  int32_t status = 0;
  tClass::forName("test::tMany1", status);
  EXPECT_LT(status, 0);
  // The second round registers the same 5000 names again, so a name left over from the first would
  // have raised this count.
  EXPECT_EQ(nQVHUXO100::duplicateRegistrationCount(), duplicatesBefore);
}

TEST(Broker, CreatesAndDestroysThroughTheClass) {
  tClassImplementation record("test::tWidget", &makeWidget, &destroyWidget, &kWidgetToken,
                              nQVHUXO100::tClassKind::concrete);
  int32_t status = 0;
  const tClass cls = tClass::forName("test::tWidget", status);
  tObject* o = cls.newInstance(status);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(tWidget::live, 1);
  // The cast goes by class ID: it answers for a base that tWidget has and gives null for
  // iCloneable, which it does not implement.
  EXPECT_EQ(o->___CPPKRLDynamicCast(&tObject::___classID), o);
  EXPECT_EQ(o->___CPPKRLDynamicCast(&nQVHUXO100::iCloneable::___classID), nullptr);
  cls.deleteInstance(o, status);
  EXPECT_EQ(tWidget::live, 0);
  EXPECT_EQ(status, 0);

  // An error already in the status: the factory makes nothing.
  status = -1;
  EXPECT_EQ(cls.newInstance(status), nullptr);
  EXPECT_EQ(tWidget::live, 0);
}

#ifndef _WIN32
// A record whose withdrawal never ran (the C library had no room to note its
// destructor as its library loaded) stays registered once the library's
// memory is unmapped: the broker names it and looks other names up past it
// without reading the record.  In a child process, whose broker the stale
// entry is left in.
TEST(BrokerDeathTest, NamesARecordLeftByAnUnloadedLibraryWithoutReadingIt) {
  // The record is built in a mapped page and its destructor is not called before the page is
  // unmapped, so a later read of it would crash the child instead of giving exit code 0.
  // std::_Exit skips static destructors and exit handlers.
  EXPECT_EXIT(
      {
        const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
        void* library = ::mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ::new (library)
            tClassImplementation("test::tLeftByAnUnloadedLibrary", &makeWidget, &destroyWidget, &kWidgetToken);
        ::munmap(library, page);
        bool found = isRegistered("test::tLeftByAnUnloadedLibrary");
        for (const std::string& other : {"test::tA", "test::tB", "test::tC", "test::tD", "test::tE"}) {
          int32_t status = 0;
          found = found && tClass::forName(other.c_str(), status).record == nullptr;
        }
        std::_Exit(found ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}
#endif

TEST(GUID, UsesTheWindowsMemoryLayoutAndBracedText) {
  const uint8_t tail[8] = {0x11, 0x5B, 0x8B, 0xEF, 0x28, 0x87, 0x5D, 0x96};
  const nQVHUXO100::tGUID g(0xD516205E, 0x2FE4, 0x3803, tail);
  // The first three fields are stored low byte first, so 0xD516205E becomes 5e 20 16 d5; the eight
  // tail bytes keep their order.
  const uint8_t expected[16] = {0x5e, 0x20, 0x16, 0xd5, 0xe4, 0x2f, 0x03, 0x38,
                                0x11, 0x5b, 0x8b, 0xef, 0x28, 0x87, 0x5d, 0x96};
  EXPECT_TRUE(std::equal(expected, expected + 16, g.bytes()));
  // 32 hex digits, four hyphens, two braces and the terminator make 39.
  char text[39];
  g.toString(text);
  EXPECT_STREQ(text, "{D516205E-2FE4-3803-115B-8BEF28875D96}");
  EXPECT_TRUE(nQVHUXO100::tGUID().isNull());
  EXPECT_FALSE(g == nQVHUXO100::tGUID());

  nQVTRAX100::tStatus2 status;
  nQVHUXO100::tBinaryObjectWriter writer;
  g.writeExternal(writer, status);
  nQVHUXO100::tBinaryObjectReader reader(writer.bytes().data(), writer.bytes().size());
  nQVHUXO100::tGUID copy;
  copy.readExternal(reader, status);
  EXPECT_EQ(status.getCode(), 0);
  EXPECT_TRUE(copy == g);
}

TEST(GUID, IsABrokerClass) {
  int32_t status = 0;
  const tClass cls = tClass::forName("nQVHUXO100::tGUID", status);
  tObject* o = cls.newInstance(status);
  ASSERT_NE(o, nullptr);
  // The cast is asked for tGUID's own class ID, so its result can be converted directly to a tGUID
  // pointer.
  auto* g = static_cast<nQVHUXO100::tGUID*>(o->___CPPKRLDynamicCast(&nQVHUXO100::tGUID::___classID));
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(g->isNull());
  EXPECT_NE(o->___CPPKRLDynamicCast(&nQVHUXO100::iExternalizable::___classID), nullptr);
  EXPECT_EQ(o->getClass(status), cls);
  cls.deleteInstance(o, status);
  EXPECT_EQ(status, 0);
}

}  // namespace
