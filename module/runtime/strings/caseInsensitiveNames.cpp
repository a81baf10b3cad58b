// Case-insensitive comparison and search of UTF-16 names under the module's
// case folding.  Both walk the raw units first and touch the folding table
// only where units differ; nothing allocates.
#include "module/runtime/strings/caseFolding.h"
#include "platform/vtxfu/vtxs/tCaseInsensitiveBasicString.h"

namespace nQVTARNR100::nCaseFolding {
namespace {

// Whether the n units at p (with end) equal units.
inline bool startsWith(const char16_t* p, const char16_t* end, const char16_t* units, uint32_t n) {
  if (static_cast<size_t>(end - p) < n) return false;
  for (uint32_t i = 0; i < n; ++i) {
    if (p[i] != units[i]) return false;
  }
  return true;
}

// One step over two different units whose foldings are equal in raw form:
// the smaller unit x folds to the raw units that follow on the other side,
// or x folds to itself and the other unit's folding equals the raw units
// that follow on x's side.  Advances both sides and returns true, or returns
// false and leaves both.  Folded outputs fold to themselves, so the units
// consumed always have equal foldings.
inline bool stepOverEqualFoldings(const char16_t*& a, const char16_t* aEnd, const char16_t*& b, const char16_t* bEnd) {
  const bool aSmaller = *a < *b;
  const char16_t*& x = aSmaller ? a : b;
  const char16_t* xEnd = aSmaller ? aEnd : bEnd;
  const char16_t*& y = aSmaller ? b : a;
  const char16_t* yEnd = aSmaller ? bEnd : aEnd;
  const tFolded fx = foldedOf(*x);
  if (fx.units != nullptr) {
    if (!startsWith(y, yEnd, fx.units, fx.count)) return false;
    y += fx.count;
    ++x;
    return true;
  }
  const tFolded fy = foldedOf(*y);
  if (fy.units == nullptr || !startsWith(x, xEnd, fy.units, fy.count)) return false;
  x += fy.count;
  ++y;
  return true;
}

// Folded units of a string, one source unit at a time.
struct tFoldCursor {
  const char16_t* next;
  const char16_t* end;
  char16_t units[3] = {};
  uint32_t count = 0;
  uint32_t at = 0;

  // Whether a folded unit is available (refilling from the next source unit).
  bool available() noexcept {
    if (at < count) return true;
    if (next == end) return false;
    count = nQVVTXS100::tLocaleConsideringWideStringCaseForcer::foldCase(*next++, units);
    at = 0;
    return true;
  }
  char16_t current() const noexcept { return units[at]; }
};

}  // namespace
}  // namespace nQVTARNR100::nCaseFolding

namespace nQVVTXS100 {

using namespace nQVTARNR100::nCaseFolding;

uint32_t tLocaleConsideringWideStringCaseForcer::foldCase(char16_t unit, char16_t out[3]) noexcept {
  const tFolded f = foldedOf(unit);
  if (f.units == nullptr) {
    out[0] = unit;
    return 1;
  }
  for (uint32_t i = 0; i < f.count; ++i) out[i] = f.units[i];
  return f.count;
}

int32_t tLocaleConsideringWideStringComparitor::compare(const char16_t* a, const char16_t* aEnd, const char16_t* b,
                                                        const char16_t* bEnd) noexcept {
  if (a == aEnd) return b != bEnd ? -1 : 0;
  for (;;) {
    if (a == aEnd) return b != bEnd ? -1 : 0;
    if (b == bEnd) return 1;
    if (*a == *b) {
      ++a;
      ++b;
      continue;
    }
    if (!stepOverEqualFoldings(a, aEnd, b, bEnd)) break;
  }
  tFoldCursor fa{a, aEnd};
  tFoldCursor fb{b, bEnd};
  for (;;) {
    if (!fa.available()) return fb.available() ? -1 : 0;
    if (!fb.available()) return 1;
    if (fa.current() != fb.current()) return fa.current() < fb.current() ? -1 : 1;
    ++fa.at;
    ++fb.at;
  }
}

int64_t tCaseInsensitiveBasicString::find(const char16_t* text, size_t length, size_t start, const char16_t* pattern,
                                          size_t patternLength) noexcept {
  // The folded start of the pattern: at least 3 units unless the pattern is
  // shorter; one more folding may add up to 3 units to 2.
  char16_t prefix[5] = {};
  uint32_t prefixLength = 0;
  for (size_t i = 0; i < patternLength && prefixLength < 3; ++i) {
    prefixLength += tLocaleConsideringWideStringCaseForcer::foldCase(pattern[i], prefix + prefixLength);
  }
  if (start >= length) return -1;
  const char16_t* const textEnd = text + length;
  const char16_t* const patternEnd = pattern + patternLength;
  for (size_t p = start; p < length; ++p) {
    const char16_t unit = text[p];
    if (unit != prefix[0]) {
      uint32_t width = 0;
      if (entryOf(unit, width) == nullptr) continue;
      char16_t folded[3];
      const uint32_t n = tLocaleConsideringWideStringCaseForcer::foldCase(unit, folded);
      bool candidate = true;
      for (uint32_t k = 0; k < n && candidate; ++k) candidate = folded[k] == prefix[k];
      if (!candidate) continue;
    }
    const char16_t* t = text + p;
    const char16_t* q = pattern;
    bool slow = false;
    for (;;) {
      if (q == patternEnd) return static_cast<int64_t>(p);
      if (t == textEnd) break;
      if (*t == *q) {
        ++t;
        ++q;
        continue;
      }
      if (!stepOverEqualFoldings(t, textEnd, q, patternEnd)) {
        slow = true;
        break;
      }
    }
    if (!slow) continue;
    tFoldCursor ft{t, textEnd};
    tFoldCursor fq{q, patternEnd};
    for (;;) {
      if (!fq.available()) return static_cast<int64_t>(p);
      if (!ft.available() || ft.current() != fq.current()) break;
      ++ft.at;
      ++fq.at;
    }
  }
  return -1;
}

}  // namespace nQVVTXS100
