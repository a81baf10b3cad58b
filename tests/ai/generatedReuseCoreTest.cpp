// The generated reuse comparison on a family of its own: an object that
// keeps the largest value it was ever given for one knob once a second knob
// was set, a slip of the kind the comparison exists to find.  The driver
// finds it from a seed, shrinks it to the two steps that show it, and the
// same bytes give the same sequence.
#include <memory>
#include <vector>

#include "testPrelude.h"
#include "testsupport/reuse/generatedReuse.h"

namespace {

using nQVTEST000::tGeneratedFamily;
using nQVTEST000::tGeneratedStep;
using nQVTEST000::tHandedOn;

struct tSticky {
  uint32_t largest = 0;
};

tGeneratedFamily<tSticky> stickyFamily() {
  tGeneratedFamily<tSticky> f;
  f.name = "sticky";
  for (uint32_t id = 1; id <= 6; ++id) {
    nQVTEST000::addKnobValues(f.knobs, id, {uint32_t{1}, uint32_t{2}, uint32_t{3}});
  }
  f.makeFresh = [] { return std::make_unique<tSticky>(); };
  f.run = [](tSticky& o, const tGeneratedStep& step) {
    uint32_t one = 0;
    bool latched = false;
    for (const auto& s : step.settings) {
      if (s.id == 1) one = std::get<uint32_t>(s.value);
      if (s.id == 5) latched = true;
    }
    if (latched) o.largest = std::max(o.largest, one);
    tHandedOn h;
    h.values["one"] = std::to_string(latched ? o.largest : one);
    return std::vector<tHandedOn>{h};
  };
  return f;
}

TEST(GeneratedReuseCore, FindsAndShrinksADifferenceAnObjectCarriesFromAnEarlierStep) {
  const auto family = stickyFamily();
  nQVTEST000::tChoices choices(7);
  bool found = false;
  for (int q = 0; q < 500 && !found; ++q) {
    const auto steps = nQVTEST000::drawSequence(family, choices, 8);
    const auto d = nQVTEST000::findReuseDifference(family, steps);
    if (!d) continue;
    found = true;
    const auto [shortest, difference] = nQVTEST000::shrink(family, steps, *d);
    ASSERT_EQ(shortest.size(), 2u) << nQVTEST000::describeFound(family, shortest, difference);
    EXPECT_EQ(difference.step, 1u);
    ASSERT_EQ(difference.differences.size(), 1u);
    EXPECT_EQ(difference.differences[0].place, "value one");
    // Nothing but the two knobs that show it is left.
    for (const auto& step : shortest) {
      for (const auto& s : step.settings) EXPECT_TRUE(s.id == 1 || s.id == 5) << step.what;
    }
  }
  EXPECT_TRUE(found);
}

TEST(GeneratedReuseCore, TheSameBytesDrawTheSameSequenceAndUsedUpBytesEndIt) {
  const auto family = stickyFamily();
  const uint8_t bytes[] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2, 3, 8, 4};
  nQVTEST000::tChoices a(bytes, sizeof bytes);
  nQVTEST000::tChoices b(bytes, sizeof bytes);
  const auto one = nQVTEST000::drawSequence(family, a, 100);
  const auto two = nQVTEST000::drawSequence(family, b, 100);
  ASSERT_EQ(one.size(), two.size());
  for (size_t i = 0; i < one.size(); ++i) EXPECT_EQ(one[i].what, two[i].what);
  EXPECT_LT(one.size(), 100u);
  EXPECT_TRUE(a.exhausted());
}

}  // namespace
