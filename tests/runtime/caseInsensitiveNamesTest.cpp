/*
 * Checks the case folding of UTF-16 units and the case-insensitive comparison, search and string
 * operators. The fold helpers serve as the reference: they apply the library's foldCase unit by
 * unit, and the randomized tests hold compare and find against ordinary string operations on the
 * folded text. A wrong folding would therefore pass into the reference too, which is why the
 * CaseFolding tests pin the foldings themselves. The compare and find helpers hand the library
 * buffers of exact length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "module/runtime/strings/caseFolding.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"
#include "testsupport/printers.h"

namespace {

using nQVVTXS100::tCaseInsensitiveBasicString;
using nQVVTXS100::tLocaleConsideringWideStringCaseForcer;
using Cmp = nQVVTXS100::tLocaleConsideringWideStringComparitor;

// Three units are enough for the longest folding, such as 0xFB03 to "ffi". The string is built
// from the returned count, not up to a terminator, so unit 0 yields a string of length one.
std::u16string fold(char16_t u) {
  char16_t out[3] = {};
  const uint32_t n = tLocaleConsideringWideStringCaseForcer::foldCase(u, out);
  return std::u16string(out, n);
}
std::u16string fold(const std::u16string& s) {
  std::u16string r;
  for (char16_t u : s) r += fold(u);
  return r;
}

// A copy in a buffer of exactly its length, so the sanitizer catches any
// read past the end.
struct tExact {
  // No terminator is stored. An empty string still gets a valid pointer from the zero-length
  // array, so begin equals end and nothing is copied.
  explicit tExact(const std::u16string& s) : n(s.size()), p(new char16_t[s.size()]) { s.copy(p.get(), n); }
  const char16_t* begin() const { return p.get(); }
  const char16_t* end() const { return p.get() + n; }
  size_t n;
  std::unique_ptr<char16_t[]> p;
};

int32_t compare(const std::u16string& a, const std::u16string& b) {
  const tExact ea(a), eb(b);
  return Cmp::compare(ea.begin(), ea.end(), eb.begin(), eb.end());
}
// The result is an index into the unfolded text, counted from its beginning even when start is not
// 0; -1 means no match.
int64_t find(const std::u16string& text, const std::u16string& pattern, size_t start = 0) {
  const tExact et(text), ep(pattern);
  return tCaseInsensitiveBasicString::find(et.begin(), et.n, start, ep.begin(), ep.n);
}

TEST(CaseFolding, MultiUnitFoldingsAndUnitsOutsideTheRanges) {
  const struct {
    char16_t unit;
    std::u16string folded;
  } cases[] = {{u'A', u"a"},
               {u'z', u"z"},
               {0x00DF, u"ss"},
               {0x0130, u"i\u0307"},
               {0x0149, u"\u02BCn"},
               {0x01F0, u"j\u030C"},
               {0x1E96, u"h\u0331"},
               {0x1E97, u"t\u0308"},
               {0x1E98, u"w\u030A"},
               {0x1E99, u"y\u030A"},
               {0x1E9A, u"a\u02BE"},
               {0xFB00, u"ff"},
               {0xFB01, u"fi"},
               {0xFB02, u"fl"},
               {0xFB03, u"ffi"},
               {0xFB04, u"ffl"},
               {0xFB05, u"st"},
               {0xFB06, u"st"},
               {0x00B5, u"\u03BC"},  // micro sign to Greek mu, which itself stays
               {0x017F, u"s"},
               {0x1E9B, u"\u1E61"},
               {0x2160, u"\u2170"},
               {0x24B6, u"\u24D0"},
               {0xFF21, u"\uFF41"},
               {0x0232, u"\u0233"},
               // outside the ranges: Greek, Cyrillic, the neighbours of the ranges, surrogates
               {0x0391, u"\u0391"},
               {0x0410, u"\u0410"},
               {0x0040, u"\u0040"},
               {0x0233, u"\u0233"},
               {0x1E9E, u"\u1E9E"},
               {0x1DFF, u"\u1DFF"},
               {0xFB07, u"\uFB07"},
               {0xFF3B, u"\uFF3B"},
               {0xD800, std::u16string(1, char16_t{0xD800})},
               {0x0000, std::u16string(1, u'\0')}};
  for (const auto& c : cases) EXPECT_EQ(fold(c.unit), c.folded) << std::hex << static_cast<uint32_t>(c.unit);
}

TEST(CaseFolding, EveryFoldedUnitFoldsToItself) {
  // The comparison's fast path relies on this: raw units equal to a folding
  // are themselves folded.
  size_t changed = 0;
  // The counter is wider than char16_t, which would wrap after 0xFFFF and never end the loop.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) {
    const std::u16string f = fold(static_cast<char16_t>(u));
    if (f != std::u16string(1, static_cast<char16_t>(u))) ++changed;
    for (char16_t v : f) EXPECT_EQ(fold(v), std::u16string(1, v)) << std::hex << u;
  }
  // The total of 374 changed units catches a folding that was lost or added anywhere, even one
  // that still folds to itself on a second pass.
  EXPECT_EQ(changed, 218u + 81 + 16 + 26 + 26 + 7);
  // Below 0x100 only the capital letters fold, each to its small letter 0x20
  // above it (the micro sign and the sharp s aside, named above).
  for (uint32_t u = 0; u < 0x100; ++u) {
    if (u == 0x00B5 || u == 0x00DF) continue;
    // 0xD7, the multiplication sign, lies among the accented capitals but has no small letter, so
    // it must stay unchanged.
    const bool capital = (u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7);
    EXPECT_EQ(fold(static_cast<char16_t>(u)), std::u16string(1, static_cast<char16_t>(capital ? u + 0x20 : u)))
        << std::hex << u;
  }
}

TEST(CaseInsensitiveCompare, NamedCases) {
  const struct {
    std::u16string a, b;
    // Compared exactly, so the library must return -1, 0 or 1 and not just a value of the right
    // sign.
    int32_t result;
  } cases[] = {
      {u"OnboardClock", u"ONBOARDCLOCK", 0},
      {u"PXI_Clk10", u"pxi_clk10", 0},
      {u"Stra\u00DFe", u"Strasse", 0},
      {u"Stra\u00DFe", u"STRASSE", 0},
      {u"\u00DF", u"s", 1},
      {u"\uFF21", u"\uFF41", 0},
      {u"\u0391", u"\u03B1", -1},  // Greek is not folded
      {u"\uFB03", u"ffi", 0},
      {u"\uFB03", u"FFI", 0},
      {u"ffi", u"\uFB03", 0},
      {u"\uFB03x", u"ffI", 1},
      {u"abc", u"abcd", -1},
      {u"abd", u"abc", 1},
      {u"", u"", 0},
      {u"", u"a", -1},
      {u"a", u"", 1},
      {u"\u2160", u"\u2170", 0},
      {u"\u24B6", u"\u24D0", 0},
      {u"\u0130", u"i\u0307", 0},
      {u"ss", u"\u00DF", 0},
      {u"s", u"\u00DF", -1},  // a multi-unit folding at the end of one side
  };
  for (const auto& c : cases) {
    EXPECT_EQ(compare(c.a, c.b), c.result)
        << nQVTEST000::narrow(c.a.c_str()) << " vs " << nQVTEST000::narrow(c.b.c_str());
  }
}

// Random names over units that exercise the fast path, the slow path and
// the multi-unit foldings.
std::vector<std::u16string> randomNames(uint32_t seed, size_t count) {
  // Units and their own foldings stand side by side, for example 0x0130 with i and 0x0307, so
  // differently spelled but equal names can turn up.
  static const char16_t kAlphabet[] = {u'a',   u'A',   u's',   u'S',   0x00DF, u'f',   u'F',   u'i',   u'I',   u'l',
                                       0xFB00, 0xFB03, 0xFB01, 0x0130, 0x0307, u'n',   0x0149, 0x02BC, 0x0391, 0x03B1,
                                       0xFF21, 0xFF41, 0x2160, 0x2170, u't',   0xFB05, 0x017F, u'0',   0x00B5, 0x03BC};
  // The fixed seed repeats the same names on each run with one standard library; the distributions
  // may map the numbers differently in another.
  std::mt19937 rng(seed);
  std::uniform_int_distribution<size_t> length(0, 6);
  // Both bounds are inclusive, hence the size less one; the lengths above likewise run from 0 to
  // 6, so empty names occur.
  std::uniform_int_distribution<size_t> pick(0, std::size(kAlphabet) - 1);
  std::vector<std::u16string> names;
  for (size_t i = 0; i < count; ++i) {
    std::u16string s;
    for (size_t n = length(rng); n > 0; --n) s.push_back(kAlphabet[pick(rng)]);
    names.push_back(s);
  }
  return names;
}

TEST(CaseInsensitiveCompare, AgreesWithTheFoldedSequences) {
  const auto names = randomNames(7, 400);
  for (size_t i = 0; i < names.size(); ++i) {
    // Taking every third name on the right keeps the work down: 400 by 134 is 53,600 pairs.
    for (size_t j = 0; j < names.size(); j += 3) {
      const std::u16string fa = fold(names[i]), fb = fold(names[j]);
      // The reference order is that of the folded code units, with a proper prefix sorting first.
      const int32_t expected = fa == fb ? 0 : (fa < fb ? -1 : 1);
      ASSERT_EQ(compare(names[i], names[j]), expected) << i << " " << j;
    }
  }
}

TEST(CaseInsensitiveFind, NamedCases) {
  const struct {
    std::u16string text, pattern;
    size_t start;
    int64_t result;
  } cases[] = {
      {u"aignd/3", u"AIGND/", 0, 0}, {u"xAIGND/", u"AIGND/", 0, 1}, {u"AIGND/", u"AIGND/", 7, -1},
      {u"AIGND/", u"AIGND/", 6, -1}, {u"\u00DF", u"s", 0, -1},  // the candidate test refuses a longer folding
      {u"a\u00DF", u"as", 0, 0},     {u"a\u00DF", u"ass", 0, 0},    {u"a\u00DF", u"asss", 0, -1},
      {u"xx\uFB03", u"FFI", 0, 2},   {u"xxffi", u"\uFB03", 0, 2},   {u"ab", u"abc", 0, -1},
      {u"abcabc", u"C", 3, 5},       {u"ABC", u"b", 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find(c.text, c.pattern, c.start), c.result)
        << nQVTEST000::narrow(c.text.c_str()) << " / " << nQVTEST000::narrow(c.pattern.c_str());
  }
}

TEST(CaseInsensitiveFind, AgreesWithTheFoldedSequences) {
  // A match at p: the unit at p passes the candidate test against the
  // pattern's folded start, and the folded text from p begins with the
  // folded pattern.
  const auto texts = randomNames(11, 300);
  const auto patterns = randomNames(13, 60);
  for (const auto& pattern : patterns) {
    // The model below tests a first folded unit, which an empty pattern does not have.
    if (pattern.empty()) continue;
    const std::u16string fp = fold(pattern);
    std::u16string prefix;
    for (char16_t u : pattern) {
      // Collecting stops once three units are present, so the prefix holds at most 2 + 3 = 5: "ss"
      // followed by 0xFB03 gives "ssffi".
      if (prefix.size() >= 3) break;
      prefix += fold(u);
    }
    // This only pads, never cuts. No unit of the alphabet folds to NUL, so a folding longer than
    // the pattern cannot match the padding.
    prefix.resize(5, u'\0');
    for (const auto& text : texts) {
      int64_t expected = -1;
      for (size_t p = 0; p < text.size() && expected < 0; ++p) {
        const std::u16string f = fold(text[p]);
        bool candidate = text[p] == prefix[0];
        uint32_t width = 0;
        // A unit that differs from the first folded one qualifies only if it has a folding entry
        // and its whole folding fits: 0x00DF gives "ss", which fails against pattern "s" and
        // passes against "ss". The width is not used here.
        if (!candidate && nQVTARNR100::nCaseFolding::entryOf(text[p], width) != nullptr) {
          candidate = prefix.compare(0, f.size(), f) == 0;
        }
        if (candidate && fold(text.substr(p)).compare(0, fp.size(), fp) == 0) {
          expected = static_cast<int64_t>(p);
        }
      }
      ASSERT_EQ(find(text, pattern), expected)
          << nQVTEST000::narrow(text.c_str()) << " / " << nQVTEST000::narrow(pattern.c_str());
    }
  }
}

TEST(CaseInsensitiveString, OperatorsCompareCaseInsensitively) {
  const tCaseInsensitiveBasicString name(u"OnboardClock");
  const nQVSTL100::tWString plain(u"onboardclock");
  EXPECT_TRUE(name == tCaseInsensitiveBasicString(u"ONBOARDCLOCK"));
  EXPECT_TRUE(name == plain);
  EXPECT_TRUE(plain == name);
  EXPECT_TRUE(name == u"ONBOARDclock");
  EXPECT_FALSE(name == u"OnboardClock2");
  // A null pointer compares as an empty string.
  EXPECT_TRUE(tCaseInsensitiveBasicString() == static_cast<const char16_t*>(nullptr));
  // Without folding the order would be reversed, since 'a' is above 'A'.
  EXPECT_TRUE(tCaseInsensitiveBasicString(u"abc") < tCaseInsensitiveBasicString(u"ABD"));
  EXPECT_EQ(name.find(nQVSTL100::tWString(u"CLOCK")), 7);
}

}  // namespace
