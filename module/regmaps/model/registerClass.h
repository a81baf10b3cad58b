// Constant descriptions of register classes, read by the one register model
// (tRegister, tRegisterMap).  A register class is a record: its kind, width,
// offset (or first element's offset and stride for an array), reset action
// and field table.  Field tables are written as text in the form
//     "1: 0; 2: 4-7; 3: none; 4: 31"
// (field index: lowest bit-highest bit, a single bit, or none for an index
// without bits) and turned into mask and shift tables at compile time; text
// that breaks the layout rules (indices out of order, bits outside the
// register, fields out of order or overlapping) does not compile.
#pragma once

#include <array>
#include <utility>

#include "platform/base/qvbase.h"

namespace nQVTRAX100 {
class tStatus2;
}

namespace nQVREGS000 {

// What a register does with the hardware and whether it keeps a shadow.
enum class tRegisterKind : uint8_t {
  shadowedRead,       // refresh reads into the shadow; fields from the shadow
  directRead,         // every readField reads; no shadow
  shadowedWrite,      // shadow with dirty flag, written by flush
  directWrite,        // writeField writes at once; no shadow
  shadowedReadWrite,  // both of the shadowed kinds
  directReadWrite,    // both of the direct kinds
  shadowOnly,         // a shadow that never reaches the hardware
  inert,              // no operation of its own
};

// The offset of a register class that has none.
inline constexpr uint32_t kNoOffset = 0xFFFFFFFFu;
// What a register read or a field lookup gives when it fails; the status
// says why.
inline constexpr uint32_t kFailed = 0xFFFFFFFFu;

// What a map's reset step does with a register: store a value into its
// shadow, mark it dirty, both, or nothing.
struct tReset {
  uint8_t actions = 0;  // kStoreValue | kMarkDirty
  uint32_t value = 0;
  static constexpr uint8_t kStoreValue = 1;
  static constexpr uint8_t kMarkDirty = 2;
};
inline constexpr tReset kNoReset{};
inline constexpr tReset kResetDirty{tReset::kMarkDirty, 0};
constexpr tReset resetTo(uint32_t value) { return {tReset::kStoreValue, value}; }
constexpr tReset resetToAndDirty(uint32_t value) {
  return {static_cast<uint8_t>(tReset::kStoreValue | tReset::kMarkDirty), value};
}

// One field of a register class: its bits in place and the lowest bit's
// position.
struct tFieldBits {
  uint32_t mask;
  uint32_t shift;
};

// The fields of one register class by index.  Entry 0 is the whole register
// (mask of the width, shift 0); an index without bits has mask 0 and
// shift 0.  Reports about the class name its block's source file.  A field's
// mask and shift lie side by side in one table, so the class holds one
// pointer to it (each pointer in a constant table is relocated at load).
struct tFieldTable {
  const char* sourcePath;
  const tFieldBits* bits;  // fieldCount + 1 entries
  uint8_t fieldCount;      // n: indices 1 to n
  uint8_t width;           // 8, 16 or 32
};

struct tRegisterClass {
  tFieldTable fields;
  uint32_t offset;        // relative to the map's base; an array's first element
  uint32_t stride;        // arrays: byte distance between elements
  uint32_t elementCount;  // 0 for a single register
  tReset reset;
  tRegisterKind kind;
};

// The registers a lock group guards: the class indices of one or two arrays.
struct tLockGroupClass {
  uint32_t arrays[2];
  uint32_t arrayCount;
};

struct tMapClass {
  const char* sourcePath;
  const tRegisterClass* classes;
  uint32_t classCount;
  uint32_t registerCount;
  const tLockGroupClass* groups;
  uint32_t groupCount;
};

// Registers of a class table (an array counts its elements).
template <size_t N>
constexpr uint32_t registerCountOf(const tRegisterClass (&classes)[N]) {
  uint32_t n = 0;
  for (const tRegisterClass& c : classes) n += c.elementCount == 0 ? 1 : c.elementCount;
  return n;
}
// The register id of the first (or only) register of class k.
constexpr uint32_t firstIdOf(const tRegisterClass* classes, uint32_t k) {
  uint32_t id = 0;
  for (uint32_t i = 0; i < k; ++i) id += classes[i].elementCount == 0 ? 1 : classes[i].elementCount;
  return id;
}

template <size_t N>
constexpr uint32_t classCountOf(const tRegisterClass (&)[N]) {
  return static_cast<uint32_t>(N);
}
// The position of a class in its table, from the table's index enumeration.
template <class tIndex>
constexpr uint32_t indexOf(tIndex k) {
  return static_cast<uint32_t>(k);
}

// ---- compile-time field layouts ------------------------------------------

template <size_t N>
struct tFieldText {
  char text[N];
  consteval tFieldText(const char (&s)[N]) {
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

namespace nLayout {

// Deliberately never defined: reaching a call in a constant expression stops
// the compilation with a pointer to the offending text.
void invalidRegisterDescription(const char* why);

struct tCursor {
  const char* p;
  constexpr void skipSpaces() {
    while (*p == ' ') ++p;
  }
  constexpr bool isDigit() const { return *p >= '0' && *p <= '9'; }
  constexpr uint32_t number() {
    if (!isDigit()) invalidRegisterDescription("a number was expected");
    uint32_t v = 0;
    while (isDigit()) v = v * 10 + static_cast<uint32_t>(*p++ - '0');
    return v;
  }
  constexpr void expect(char c) {
    if (*p != c) invalidRegisterDescription("unexpected character");
    ++p;
  }
  constexpr bool word(const char* w) {
    const char* q = p;
    while (*w != 0) {
      if (*q++ != *w++) return false;
    }
    p = q;
    return true;
  }
};

struct tField {
  bool hasBits;
  uint32_t low;
  uint32_t high;
};

// Calls visit(index, field) for fields 1 to n in order and returns n.
template <class tVisit>
constexpr uint32_t forEachField(const char* text, uint32_t width, tVisit&& visit) {
  tCursor c{text};
  uint32_t n = 0;
  int32_t lastHigh = -1;
  c.skipSpaces();
  while (*c.p != 0) {
    const uint32_t index = c.number();
    if (index != n + 1) invalidRegisterDescription("field indices must count up from 1");
    c.expect(':');
    c.skipSpaces();
    tField f{false, 0, 0};
    if (!c.word("none")) {
      f.hasBits = true;
      f.low = c.number();
      f.high = f.low;
      if (*c.p == '-') {
        ++c.p;
        f.high = c.number();
      }
      if (f.high < f.low || f.high >= width) invalidRegisterDescription("field bits outside the register");
      if (static_cast<int32_t>(f.low) <= lastHigh) invalidRegisterDescription("fields out of order or overlapping");
      lastHigh = static_cast<int32_t>(f.high);
    }
    visit(index, f);
    n = index;
    c.skipSpaces();
    if (*c.p == ';') {
      ++c.p;
      c.skipSpaces();
      if (*c.p == 0) invalidRegisterDescription("trailing separator");
    } else if (*c.p != 0) {
      invalidRegisterDescription("a separator was expected");
    }
  }
  if (n == 0 || n > 32) invalidRegisterDescription("a register has 1 to 32 field indices");
  return n;
}

constexpr uint32_t widthMask(uint32_t width) { return width == 32 ? 0xFFFFFFFFu : (1u << width) - 1u; }

constexpr uint32_t countFields(const char* text, uint32_t width) {
  if (width != 8 && width != 16 && width != 32) invalidRegisterDescription("width must be 8, 16 or 32");
  return forEachField(text, width, [](uint32_t, const tField&) {});
}

template <uint32_t kEntries>
constexpr std::array<tFieldBits, kEntries> buildFieldBits(const char* text, uint32_t width) {
  std::array<tFieldBits, kEntries> a{};
  a[0] = {widthMask(width), 0};
  forEachField(text, width, [&a](uint32_t index, const tField& f) {
    if (f.hasBits) {
      const uint64_t ones = (uint64_t{1} << (f.high - f.low + 1)) - 1;
      a[index] = {static_cast<uint32_t>(ones << f.low), f.low};
    } else {
      a[index] = {0, 0};
    }
  });
  return a;
}

// One instance per distinct (text, width): the tables live in read-only data.
template <tFieldText kText, uint32_t kWidth>
struct tLayout {
  static constexpr uint32_t kCount = countFields(kText.text, kWidth);
  static constexpr std::array<tFieldBits, kCount + 1> kBits = buildFieldBits<kCount + 1>(kText.text, kWidth);
};

constexpr bool touchesBus(tRegisterKind kind) {
  return kind != tRegisterKind::shadowOnly && kind != tRegisterKind::inert;
}
constexpr bool writes(tRegisterKind kind) {
  return kind == tRegisterKind::shadowedWrite || kind == tRegisterKind::directWrite ||
         kind == tRegisterKind::shadowedReadWrite || kind == tRegisterKind::directReadWrite;
}

}  // namespace nLayout

template <tFieldText kText, uint32_t kWidth>
consteval tFieldTable fieldTable(const char* sourcePath) {
  using tL = nLayout::tLayout<kText, kWidth>;
  return {sourcePath, tL::kBits.data(), static_cast<uint8_t>(tL::kCount), static_cast<uint8_t>(kWidth)};
}

// A single register.  A class that reaches the bus needs an offset; one that
// does not carries none.
template <tFieldText kText, uint32_t kWidth>
consteval tRegisterClass registerClass(const char* sourcePath, tRegisterKind kind, uint32_t offset, tReset reset) {
  if (nLayout::touchesBus(kind) != (offset != kNoOffset)) {
    nLayout::invalidRegisterDescription("only registers that reach the bus have an offset");
  }
  if (nLayout::writes(kind) && kWidth == 8) nLayout::invalidRegisterDescription("the bus has no 8-bit write");
  if ((reset.value & ~nLayout::widthMask(kWidth)) != 0) nLayout::invalidRegisterDescription("reset value too wide");
  return {fieldTable<kText, kWidth>(sourcePath), offset, 0, 0, reset, kind};
}

// An array of elements: element i lies at firstOffset + stride * i.
template <tFieldText kText, uint32_t kWidth>
consteval tRegisterClass registerArrayClass(const char* sourcePath, uint32_t elements, tRegisterKind kind,
                                            uint32_t firstOffset, uint32_t stride, tReset reset) {
  if (elements == 0 || firstOffset == kNoOffset)
    nLayout::invalidRegisterDescription("arrays need elements and offsets");
  if (nLayout::writes(kind) && kWidth == 8) nLayout::invalidRegisterDescription("the bus has no 8-bit write");
  if ((reset.value & ~nLayout::widthMask(kWidth)) != 0) nLayout::invalidRegisterDescription("reset value too wide");
  return {fieldTable<kText, kWidth>(sourcePath), firstOffset, stride, elements, reset, kind};
}

// ---- field lookups ---------------------------------------------------------

// The pair of lookups of one register class: mask first, shift second.
struct tFieldLookup {
  uint32_t (*fieldMask)(uint32_t index, nQVTRAX100::tStatus2* status);
  uint32_t (*fieldShift)(uint32_t index, nQVTRAX100::tStatus2* status);
};

// The entry of a field table: 0xFFFFFFFF without looking when the status
// holds an error; -50003 and 0xFFFFFFFF for an index past the table.
uint32_t fieldMask(const tFieldTable& table, uint32_t index, nQVTRAX100::tStatus2* status);
uint32_t fieldShift(const tFieldTable& table, uint32_t index, nQVTRAX100::tStatus2* status);

// A register of a block that the module carries as field lookups only,
// numbered in the order the block declares its registers (from 1).
struct tBlockRegister {
  uint32_t number;
  tFieldTable fields;
};

constexpr const tFieldTable& fieldTableOf(const tFieldTable& t) { return t; }
constexpr const tFieldTable& fieldTableOf(const tBlockRegister& r) { return r.fields; }
constexpr const tFieldTable& fieldTableOf(const tRegisterClass& c) { return c.fields; }

// One function per class of a table, so each class has lookups of its own.
template <const auto& kTable, size_t kIndex>
uint32_t fieldMaskOf(uint32_t index, nQVTRAX100::tStatus2* status) {
  return fieldMask(fieldTableOf(kTable[kIndex]), index, status);
}
template <const auto& kTable, size_t kIndex>
uint32_t fieldShiftOf(uint32_t index, nQVTRAX100::tStatus2* status) {
  return fieldShift(fieldTableOf(kTable[kIndex]), index, status);
}

template <size_t N>
struct tFieldLookups {
  tFieldLookup records[N];
  constexpr const tFieldLookup& operator[](size_t i) const { return records[i]; }
  static constexpr size_t size() { return N; }
};

namespace nLayout {
template <const auto& kTable, size_t... kI>
consteval auto makeFieldLookups(std::index_sequence<kI...>) {
  return tFieldLookups<sizeof...(kI)>{{{&fieldMaskOf<kTable, kI>, &fieldShiftOf<kTable, kI>}...}};
}
}  // namespace nLayout

// The lookup records of every class of a table, in table order.
template <const auto& kTable>
consteval auto makeFieldLookups() {
  constexpr size_t n = sizeof(kTable) / sizeof(kTable[0]);
  return nLayout::makeFieldLookups<kTable>(std::make_index_sequence<n>{});
}

}  // namespace nQVREGS000
