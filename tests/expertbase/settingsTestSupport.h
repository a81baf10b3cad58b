// Operation sequences of serialized settings, written as data, and the
// helpers the settings tests share: encoding a sequence as a binary stream,
// rendering it as text (wide strings by length only: they can hold a
// password), filling every field of an object with distinct values, and
// creating objects by class name.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <cstdio>

#include "module/expertbase/settings/settingsSerialization.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "platform/huxou/tObject.h"
#include "platform/joltu/tPrimitiveSettings.h"
#include "platform/traxu/objectStreams.h"

namespace nQVTESTSET {

using tRecord = nQVHUXO100::tRecordingObjectWriter::tRecord;
using tOp = nQVHUXO100::tRecordingObjectWriter::tOp;
using tSeq = std::vector<tRecord>;

// Describes serialized objects as sequences of typed records, so that a test can state the
// expected output as data and compare it. Small builders make the records and seq and times join
// them; render turns a sequence into text lines for comparison, and encode replays it on a binary
// writer to get a stream. In the other direction, recordOf and bytesOf run an object's own
// writeExternal into a recording or a binary writer. createByName and destroy make and release
// settings objects through their class, and tFillVisitor gives the fields it visits values drawn
// mainly from one running counter.
inline constexpr uint32_t kNone = 0xFFFFFFFF;

inline tRecord U32(uint32_t v) { return {tOp::u32, v, {}, {}, {}}; }
// Signed values are sign-extended into the 64 bits of the record, so -1 is held as
// 0xFFFFFFFFFFFFFFFF; render and encode narrow it back to 32 bits.
inline tRecord I32(int32_t v) { return {tOp::i32, static_cast<uint64_t>(static_cast<int64_t>(v)), {}, {}, {}}; }
inline tRecord U16(uint16_t v) { return {tOp::u16, v, {}, {}, {}}; }
inline tRecord I16(int16_t v) { return {tOp::i16, static_cast<uint64_t>(static_cast<int64_t>(v)), {}, {}, {}}; }
inline tRecord U64(uint64_t v) { return {tOp::u64, v, {}, {}, {}}; }
inline tRecord Str(const std::string& s) { return {tOp::string, s.size(), s, {}, {}}; }
inline tRecord WStr(const std::u16string& s) { return {tOp::wideString, s.size(), {}, s, {}}; }
// A braced list is evaluated from left to right, so b.size() is read before b is moved from. The
// order of these fields matters for that reason.
inline tRecord Bytes(std::vector<uint8_t> b) { return {tOp::bytes, b.size(), {}, {}, std::move(b)}; }

// Sequences joined in order.
inline tSeq seq(std::initializer_list<tSeq> parts) {
  tSeq out;
  for (const tSeq& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
inline tSeq times(size_t n, const tRecord& r) { return tSeq(n, r); }

// A default general identifier: the null GUID, an empty name, -1.
inline tSeq DefaultId() { return {Bytes(std::vector<uint8_t>(16, 0)), Str(""), I32(-1)}; }
// The base part of a settings object that was never stamped.
inline tSeq Base(uint32_t id = kNone) { return {U32(id)}; }
// A physical value and a 128-bit value as written.
inline tSeq Phys(int32_t m, int16_t e, int16_t u) { return {I32(m), I16(e), I16(u)}; }
// The highest word comes first: the value 1 is written as 0, 0, 0, 1.
inline tSeq Fixed128(uint32_t w3, uint32_t w2, uint32_t w1, uint32_t w0) {
  return {U32(w3), U32(w2), U32(w1), U32(w0)};
}

// One line per operation; wide strings appear by length only.
inline std::vector<std::string> render(const tSeq& s) {
  std::vector<std::string> out;
  for (const tRecord& r : s) {
    // The switch has no default, so an operation without a case adds no line, and sequences that
    // differ only in it would render alike. A new kind of record needs a case here and in encode.
    switch (r.op) {
      case tOp::u32:
        out.push_back("u32 " + std::to_string(static_cast<uint32_t>(r.bits)));
        break;
      case tOp::i32:
        out.push_back("i32 " + std::to_string(static_cast<int32_t>(r.bits)));
        break;
      case tOp::u16:
        out.push_back("u16 " + std::to_string(static_cast<uint16_t>(r.bits)));
        break;
      case tOp::i16:
        out.push_back("i16 " + std::to_string(static_cast<int16_t>(r.bits)));
        break;
      case tOp::u64:
        out.push_back("u64 " + std::to_string(r.bits));
        break;
      case tOp::u8:
        out.push_back("u8 " + std::to_string(r.bits));
        break;
      case tOp::string:
        out.push_back("string \"" + r.text + "\"");
        break;
      case tOp::wideString:
        // Two wide strings of equal length render the same, so a comparison of rendered text does
        // not check their contents.
        out.push_back("wide string of " + std::to_string(r.wideText.size()) + " units");
        break;
      case tOp::bytes: {
        std::string hex;
        char buf[4];
        for (uint8_t b : r.data) {
          // Two hex digits and the terminating zero take 3 of the 4 characters; %02x keeps the
          // leading zero, so each byte is always two digits.
          std::snprintf(buf, sizeof buf, "%02x", b);
          hex += buf;
        }
        out.push_back("bytes " + hex);
        break;
      }
    }
  }
  return out;
}

// Replays the records in order on a binary writer, narrowing the 64-bit payload to the width of
// each operation. A sequence need not be a complete object: a single U32 gives a 4-byte stream
// that a test can extend by hand.
inline std::vector<uint8_t> encode(const tSeq& s) {
  nQVTRAX100::tStatus2 st;
  nQVHUXO100::tBinaryObjectWriter w;
  for (const tRecord& r : s) {
    switch (r.op) {
      case tOp::u32:
        w.writeU32(static_cast<uint32_t>(r.bits), st);
        break;
      case tOp::i32:
        w.writeI32(static_cast<int32_t>(r.bits), st);
        break;
      case tOp::u16:
        w.writeU16(static_cast<uint16_t>(r.bits), st);
        break;
      case tOp::i16:
        w.writeI16(static_cast<int16_t>(r.bits), st);
        break;
      case tOp::u64:
        w.writeU64(r.bits, st);
        break;
      case tOp::u8:
        w.writeU8(static_cast<uint8_t>(r.bits), st);
        break;
      case tOp::string:
        w.writeString(nQVSTL100::tString(r.text.c_str(), r.text.size()), st);
        break;
      case tOp::wideString:
        w.writeWideString(nQVSTL100::tWString(r.wideText.c_str(), r.wideText.size()), st);
        break;
      case tOp::bytes:
        w.writeBytes(r.data.data(), r.data.size(), st);
        break;
    }
  }
  return w.bytes();
}

// The records are returned even if writing failed. A caller that cares about failure passes a code
// pointer; with the default null pointer the code is not reported.
inline tSeq recordOf(const nQVHUXO100::iExternalizable& object, int32_t* code = nullptr) {
  nQVTRAX100::tStatus2 st;
  nQVHUXO100::tRecordingObjectWriter w;
  object.writeExternal(w, st);
  if (code != nullptr) *code = st.getCode();
  return w.records();
}

inline std::vector<uint8_t> bytesOf(const nQVHUXO100::iExternalizable& object) {
  nQVTRAX100::tStatus2 st;
  nQVHUXO100::tBinaryObjectWriter w;
  object.writeExternal(w, st);
  // The check is non-fatal: on an error the test is marked as failed, but the bytes written so far
  // are still returned.
  EXPECT_EQ(st.getCode(), 0);
  return w.bytes();
}

// Returns nullptr if no class of that name is found, without trying to create anything. An object
// obtained here is released with destroy, which goes through its class again.
inline nQVOBLA100::tPrimitiveSettings* createByName(const char* className) {
  int32_t code = 0;
  const nQVHUXO100::tClass cls = nQVHUXO100::tClass::forName(className, code);
  if (code != 0) return nullptr;
  return nQVTARNR100::createInstanceAs<nQVOBLA100::tPrimitiveSettings>(cls, code);
}

inline void destroy(nQVHUXO100::tObject* object) {
  int32_t code = 0;
  nQVTARNR100::destroyThroughClass(object, code);
  EXPECT_EQ(code, 0);
}

// Sets every field in a class's field list to a value of its own and gives
// every array two elements (records filled the same way).
class tFillVisitor {
 public:
  void i32(int32_t& v) { v = -static_cast<int32_t>(next()); }
  // The offsets make a field that loses its upper part visible: the first u32 is 0x10001, which no
  // longer fits 16 bits, and u64 values lie above 32 bits in the same way.
  void u32(uint32_t& v) { v = 0x10000u + next(); }
  void u16(uint16_t& v) { v = static_cast<uint16_t>(0x200 + next()); }
  void u64(uint64_t& v) { v = (uint64_t{1} << 40) + next(); }
  void fixed128(nQVTARNR100::tInt128& v) {
    // The language does not fix which of the two next() calls runs first. Both halves differ
    // either way, but a test must not expect a certain half to hold the smaller number.
    v.high = (uint64_t{next()} << 32) | next();
    v.low = (uint64_t{next()} << 32) | next();
  }
  void physicalValue(nQVTARNRLP100::tPhysicalValue& v) {
    v.mantissa = -static_cast<int32_t>(next());
    // The exponent stays between 0 and -14: a counter of 14 gives -14, and 15 gives 0.
    v.exponent = static_cast<int16_t>(-static_cast<int32_t>(next() % 15));
    v.unitCode = static_cast<uint16_t>(next());
  }
  void interval(nQVTARNRLP100::tInterval& v) {
    physicalValue(v.low);
    physicalValue(v.high);
  }
  void identifier(nQVOBLA100::tGeneralIdentifier& v) {
    v.setGUID(guid());
    // Longer than a name's first buffer, so a copy of it allocates.
    v.setName(nQVSTL100::tString(("resource " + std::to_string(next())).c_str()));
    v.setNumber(static_cast<int32_t>(next()));
  }
  void guid(nQVHUXO100::tGUID& v) { v = guid(); }
  void checkedString(nQVSTL100::tString& v) { v = nQVSTL100::tString(("name" + std::to_string(next())).c_str()); }
  // The text is fixed at 9 units and does not advance the counter.
  void wideString(nQVSTL100::tWString& v) { v = nQVSTL100::tWString(u"wide text"); }
  void u32Vector(nQVSTL100::tVector<uint32_t>& v) {
    // Clearing first gives exactly two elements even if the vector was filled before.
    v.clear();
    v.push_back(next());
    v.push_back(next());
  }
  // Each element is filled through its own visit with this same visitor, so the counter runs on
  // and the two elements get different numbers.
  template <class R>
  void records(nQVSTL100::tVector<R>& v) {
    v.clear();
    for (int i = 0; i < 2; ++i) {
      R r;
      R::visit(r, *this);
      v.push_back(std::move(r));
    }
  }

 private:
  // Incrementing before returning makes the first value 1, which keeps early fields apart from a
  // zero default.
  uint32_t next() { return ++mCounter; }
  nQVHUXO100::tGUID guid() {
    uint8_t bytes[16];
    // Only the low byte of the counter is kept, and one GUID uses up 16 counts.
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(next());
    return nQVHUXO100::tGUID::fromBytes(bytes);
  }
  uint32_t mCounter = 0;
};

}  // namespace nQVTESTSET
