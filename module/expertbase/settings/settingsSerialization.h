// What every settings class shares beyond the encodings of its values
// (settingsValueEncodings.h): cloning through the class record, the guarded
// read, and one field list per class that the visitors below write, read
// and check for allocation failures.
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>

#include "module/expertbase/settings/settingsValueEncodings.h"
#include "module/expertbase/settings/settingsValueTypes.h"
#include "module/runtime/registration/createInstanceAs.h"
#include "module/runtime/status/setStatus.h"
#include "platform/huxou/interfaces.h"
#include "platform/huxou/objectStream.h"
#include "platform/huxou/tGUID.h"
#include "platform/joltu/identifiers.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"
#include "platform/wirou/tImmedDigSettings.h"

namespace nQVTARNR100 {

template <class T>
bool copyLostSomething(const T& copy);

// A new object of T's class made through its class record, assigned from
// self; a copy that lost anything is destroyed and reported (-50352).  Null when the status already holds an error or
// creation failed.
template <class T>
nQVHUXO100::iCloneable* cloneSettings(const T& self, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  T* copy = createInstanceAs<T>(classOf<T>(), status);
  if (copy == nullptr) return nullptr;
  *copy = self;
  if (copyLostSomething(*copy)) {
    // A copy that lost a string, an identifier's name or an array is never
    // handed out as a good one.
    nQVTRAX100::tStatus2 local;
    destroyThroughClass(copy->___HUXOGetTObject(), local);
    reportAllocationFailure(true, status);
    return nullptr;
  }
  return static_cast<nQVHUXO100::iCloneable*>(copy);
}

// Runs body(localStatus), the class's read sequence, unless the status
// already holds an error.  A failed read leaves a default object: a stream
// that is cut short or corrupt never leaves fields half read.
template <class T, class tBody>
void readSettingsGuarded(T& self, nQVTRAX100::tStatus2& status, tBody&& body) {
  static_assert(std::is_final_v<T>, "a failed read rebuilds the complete object");
  if (status.isFatal()) return;
  nQVTRAX100::tStatus2 local;
  std::forward<tBody>(body)(local);
  if (finishSettingsRead(local, status)) {
    const T fresh;
    self = fresh;
  }
}

// ---- one field list for writing, reading and allocation checks -------------
//
// Every settings class and record names its fields once, in serialized order,
// in a static visit(self, visitor); the visitors below write them, read them
// back in the same order, or look for containers whose allocation failed.
// Checked members (narrow strings and u32 vectors of the settings, arrays of
// records) report a set allocation-failed flag as -50352 before they are
// written, and before and after they are read.

class tSettingsWriteVisitor {
 public:
  tSettingsWriteVisitor(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) noexcept
      : mWriter(writer), mStatus(status) {}

  void i32(const int32_t& v) { mWriter.writeI32(v, mStatus); }
  void u32(const uint32_t& v) { mWriter.writeU32(v, mStatus); }
  void u16(const uint16_t& v) { mWriter.writeU16(v, mStatus); }
  void u64(const uint64_t& v) { mWriter.writeU64(v, mStatus); }
  void fixed128(const tInt128& v) { writeFixed128(v, mWriter, mStatus); }
  void physicalValue(const nQVTARNRLP100::tPhysicalValue& v) { writePhysicalValue(v, mWriter, mStatus); }
  void interval(const nQVTARNRLP100::tInterval& v) { writeInterval(v, mWriter, mStatus); }
  void identifier(const nQVOBLA100::tGeneralIdentifier& v) { v.writeExternal(mWriter, mStatus); }
  void guid(const nQVHUXO100::tGUID& v) { v.writeExternal(mWriter, mStatus); }
  void checkedString(const nQVSTL100::tString& v) {
    reportAllocationFailure(v.allocationFailed(), mStatus);
    mWriter.writeString(v, mStatus);
  }
  // A wide string checked only after it is read.
  void wideString(const nQVSTL100::tWString& v) { mWriter.writeWideString(v, mStatus); }
  void u32Vector(const nQVSTL100::tVector<uint32_t>& v) {
    reportAllocationFailure(v.allocationFailed(), mStatus);
    writeU32Vector(v, mWriter, mStatus);
  }
  template <class R>
  void records(const nQVSTL100::tVector<R>& v) {
    reportAllocationFailure(v.allocationFailed(), mStatus);
    writeElementCount(v.size(), mWriter, mStatus);
    for (const R& r : v) R::visit(r, *this);
  }

 private:
  nQVHUXO100::iObjectWriter& mWriter;
  nQVTRAX100::tStatus2& mStatus;
};

class tSettingsReadVisitor {
 public:
  tSettingsReadVisitor(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) noexcept
      : mReader(reader), mStatus(status) {}

  void i32(int32_t& v) { v = mReader.readI32(mStatus); }
  void u32(uint32_t& v) { v = mReader.readU32(mStatus); }
  void u16(uint16_t& v) { v = mReader.readU16(mStatus); }
  void u64(uint64_t& v) { v = mReader.readU64(mStatus); }
  void fixed128(tInt128& v) { readFixed128(v, mReader, mStatus); }
  void physicalValue(nQVTARNRLP100::tPhysicalValue& v) { readPhysicalValue(v, mReader, mStatus); }
  void interval(nQVTARNRLP100::tInterval& v) { readInterval(v, mReader, mStatus); }
  void identifier(nQVOBLA100::tGeneralIdentifier& v) { v.readExternal(mReader, mStatus); }
  void guid(nQVHUXO100::tGUID& v) { v.readExternal(mReader, mStatus); }
  void checkedString(nQVSTL100::tString& v) {
    reportAllocationFailure(v.allocationFailed(), mStatus);
    readNarrowString(v, mReader, mStatus);
    reportAllocationFailure(v.allocationFailed(), mStatus);
  }
  void wideString(nQVSTL100::tWString& v) {
    readWideString(v, mReader, mStatus);
    reportAllocationFailure(v.allocationFailed(), mStatus);
  }
  void u32Vector(nQVSTL100::tVector<uint32_t>& v) {
    reportAllocationFailure(v.allocationFailed(), mStatus);
    readU32Vector(v, mReader, mStatus);
    reportAllocationFailure(v.allocationFailed(), mStatus);
  }
  // Replaces the array by the records of the stream, each starting from a
  // newly made record; R::kStreamOperations bounds the count.
  template <class R>
  void records(nQVSTL100::tVector<R>& v) {
    if (reportAllocationFailure(v.allocationFailed(), mStatus)) return;
    uint32_t count = 0;
    if (!readElementCount(mReader, R::kStreamOperations, count, mStatus)) return;
    v.clear();
    if (!v.reserve(count)) {
      reportAllocationFailure(true, mStatus);
      return;
    }
    for (uint32_t i = 0; i < count; ++i) {
      R record;
      R::visit(record, *this);
      v.push_back(std::move(record));
    }
    reportAllocationFailure(v.allocationFailed(), mStatus);
  }

 private:
  nQVHUXO100::iObjectReader& mReader;
  nQVTRAX100::tStatus2& mStatus;
};

// The write and read visitors of a whole settings object, which hand the
// stream runs of fixed-size values in one step: the writer gets each run
// packed (writeScalarRun), the reader's bytes are decoded in place
// (peekBytes).  The stream sees the same operations in the same order as
// with the visitors above: a run is handed over before anything that is not
// a fixed-size value, and before anything that changes the status, so every
// write of a run meets the status it would have met on its own.  finish()
// hands over what is pending; it runs again when the visitor goes.
//
// Their run state (where the next value goes or comes from, and where the
// run ends) lives in the visitor, and the bytes of a run in a buffer of
// their own: a visitor that is inlined into one object's write or read, as
// writeSettingsFields and readSettingsFields do, keeps that state in
// registers, because no call outside gets its address and no store of a
// value can reach it.

inline constexpr uint32_t kSettingsRunLength = 128;

// The operations and the bytes of a run, as two objects of their own, so
// that the compiler sees that a value's bytes never overlap the operations
// and can store a record's operations together.
struct tSettingsRunOps {
  nQVHUXO100::tScalarOp ops[kSettingsRunLength];
};
struct tSettingsRunBytes {
  uint8_t bytes[kSettingsRunLength * 8];
};

#define QV_SETTINGS_INLINE __attribute__((always_inline)) inline

// The values made of several fixed-size values, written as writeFixed128,
// writePhysicalValue and writeInterval write them, through the i32, u32
// and i16 of the visitor tVisitor that derives from this.
template <class tVisitor>
class tSettingsRunCompositeWrites {
 public:
  QV_SETTINGS_INLINE void fixed128(const tInt128& v) {
    _self().u32(static_cast<uint32_t>(v.high >> 32));
    _self().u32(static_cast<uint32_t>(v.high));
    _self().u32(static_cast<uint32_t>(v.low >> 32));
    _self().u32(static_cast<uint32_t>(v.low));
  }
  QV_SETTINGS_INLINE void physicalValue(const nQVTARNRLP100::tPhysicalValue& v) {
    _self().i32(v.mantissa);
    _self().i16(static_cast<uint16_t>(v.exponent));
    _self().i16(v.unitCode);
  }
  QV_SETTINGS_INLINE void interval(const nQVTARNRLP100::tInterval& v) {
    physicalValue(v.low);
    physicalValue(v.high);
  }

 private:
  QV_SETTINGS_INLINE tVisitor& _self() noexcept { return static_cast<tVisitor&>(*this); }
};

// The same values read back, as readFixed128, readPhysicalValue and
// readInterval read them.
template <class tVisitor>
class tSettingsRunCompositeReads {
 public:
  QV_SETTINGS_INLINE void fixed128(tInt128& v) {
    uint32_t w[4];
    for (uint32_t& x : w) _self().u32(x);
    v.high = (uint64_t{w[0]} << 32) | w[1];
    v.low = (uint64_t{w[2]} << 32) | w[3];
  }
  QV_SETTINGS_INLINE void physicalValue(nQVTARNRLP100::tPhysicalValue& v) {
    _self().i32(v.mantissa);
    _self().i16(v.exponent);
    int16_t unitCode = 0;
    _self().i16(unitCode);
    v.unitCode = static_cast<uint16_t>(unitCode);
  }
  QV_SETTINGS_INLINE void interval(nQVTARNRLP100::tInterval& v) {
    physicalValue(v.low);
    physicalValue(v.high);
  }

 private:
  QV_SETTINGS_INLINE tVisitor& _self() noexcept { return static_cast<tVisitor&>(*this); }
};

class tSettingsRunWriteVisitor : public tSettingsRunCompositeWrites<tSettingsRunWriteVisitor> {
 public:
  tSettingsRunWriteVisitor(nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status, tSettingsRunOps& ops,
                           tSettingsRunBytes& bytes) noexcept
      : mWriter(writer), mStatus(status), mOps(ops.ops), mBytes(bytes.bytes), mOp(ops.ops), mAt(bytes.bytes) {}
  ~tSettingsRunWriteVisitor() { finish(); }
  tSettingsRunWriteVisitor(const tSettingsRunWriteVisitor&) = delete;
  tSettingsRunWriteVisitor& operator=(const tSettingsRunWriteVisitor&) = delete;

  QV_SETTINGS_INLINE void finish() {
    if (mOp == mOps) return;
    const auto count = static_cast<size_t>(mOp - mOps);
    const auto size = static_cast<size_t>(mAt - mBytes);
    mOp = mOps;
    mAt = mBytes;
    mWriter.writeScalarRun(mOps, count, mBytes, size, mStatus);
  }

  QV_SETTINGS_INLINE void i32(const int32_t& v) { _put<4>(nQVHUXO100::tScalarOp::i32, static_cast<uint32_t>(v)); }
  QV_SETTINGS_INLINE void u32(const uint32_t& v) { _put<4>(nQVHUXO100::tScalarOp::u32, v); }
  QV_SETTINGS_INLINE void u16(const uint16_t& v) { _put<2>(nQVHUXO100::tScalarOp::u16, v); }
  QV_SETTINGS_INLINE void u64(const uint64_t& v) { _put<8>(nQVHUXO100::tScalarOp::u64, v); }
  // The 16-bit halves of a physical value, given as their bits.
  QV_SETTINGS_INLINE void i16(uint16_t bits) { _put<2>(nQVHUXO100::tScalarOp::i16, bits); }
  QV_SETTINGS_INLINE void identifier(const nQVOBLA100::tGeneralIdentifier& v) {
    finish();
    v.writeExternal(mWriter, mStatus);
  }
  QV_SETTINGS_INLINE void guid(const nQVHUXO100::tGUID& v) {
    finish();
    v.writeExternal(mWriter, mStatus);
  }
  QV_SETTINGS_INLINE void checkedString(const nQVSTL100::tString& v) {
    finish();
    reportAllocationFailure(v.allocationFailed(), mStatus);
    mWriter.writeString(v, mStatus);
  }
  QV_SETTINGS_INLINE void wideString(const nQVSTL100::tWString& v) {
    finish();
    mWriter.writeWideString(v, mStatus);
  }
  // The elements go into the run at once when the run has room for them.
  QV_SETTINGS_INLINE void u32Vector(const nQVSTL100::tVector<uint32_t>& v) {
    _flagged(v.allocationFailed());
    _count(v.size());
    const size_t n = v.size();
    if (n <= _room()) {
      for (uint32_t x : v) _put<4, false>(nQVHUXO100::tScalarOp::u32, x);
      return;
    }
    for (uint32_t x : v) u32(x);
  }
  // Each record is staged whole: one check that the run has room for all
  // its fixed-size values (no more than its stream operations), which then
  // go in without a check of their own up to the first value that is not of
  // fixed size (an array may take the room the values after it were
  // counted in); from there on every value checks the room again.
  template <class R>
  QV_SETTINGS_INLINE void records(const nQVSTL100::tVector<R>& v) {
    static_assert(R::kStreamOperations <= kSettingsRunLength);
    _flagged(v.allocationFailed());
    _count(v.size());
    for (const R& r : v) {
      if (_room() < R::kStreamOperations) finish();
      tRecordStage stage(*this);
      R::visit(r, stage);
    }
  }

 private:
  // The visitor of one staged record: its fixed-size values go into the
  // run unchecked while the record has written nothing else, everything
  // else goes through the visitor, and the values after it are checked.
  class tRecordStage : public tSettingsRunCompositeWrites<tRecordStage> {
   public:
    explicit tRecordStage(tSettingsRunWriteVisitor& owner) noexcept : mOwner(owner) {}
    QV_SETTINGS_INLINE void i32(const int32_t& v) { _put<4>(nQVHUXO100::tScalarOp::i32, static_cast<uint32_t>(v)); }
    QV_SETTINGS_INLINE void u32(const uint32_t& v) { _put<4>(nQVHUXO100::tScalarOp::u32, v); }
    QV_SETTINGS_INLINE void u16(const uint16_t& v) { _put<2>(nQVHUXO100::tScalarOp::u16, v); }
    QV_SETTINGS_INLINE void u64(const uint64_t& v) { _put<8>(nQVHUXO100::tScalarOp::u64, v); }
    QV_SETTINGS_INLINE void i16(uint16_t bits) { _put<2>(nQVHUXO100::tScalarOp::i16, bits); }
    QV_SETTINGS_INLINE void identifier(const nQVOBLA100::tGeneralIdentifier& v) {
      mStaged = false;
      mOwner.identifier(v);
    }
    QV_SETTINGS_INLINE void guid(const nQVHUXO100::tGUID& v) {
      mStaged = false;
      mOwner.guid(v);
    }
    QV_SETTINGS_INLINE void checkedString(const nQVSTL100::tString& v) {
      mStaged = false;
      mOwner.checkedString(v);
    }
    QV_SETTINGS_INLINE void wideString(const nQVSTL100::tWString& v) {
      mStaged = false;
      mOwner.wideString(v);
    }
    // The count takes one of the record's operations; the elements are
    // checked by the visitor.
    QV_SETTINGS_INLINE void u32Vector(const nQVSTL100::tVector<uint32_t>& v) {
      mStaged = false;
      mOwner.u32Vector(v);
    }
    template <class tRecord>
    QV_SETTINGS_INLINE void records(const nQVSTL100::tVector<tRecord>& v) {
      mStaged = false;
      mOwner.records(v);
    }

   private:
    template <size_t kWidth>
    QV_SETTINGS_INLINE void _put(nQVHUXO100::tScalarOp op, uint64_t value) {
      mStaged ? mOwner._put<kWidth, false>(op, value) : mOwner._put<kWidth>(op, value);
    }
    tSettingsRunWriteVisitor& mOwner;
    bool mStaged = true;
  };

  // Operations the run still has room for.
  QV_SETTINGS_INLINE size_t _room() const noexcept { return static_cast<size_t>(mOps + kSettingsRunLength - mOp); }

  // Each value goes into the run's bytes as it comes, at its width: all
  // eight bytes are stored and the next value overwrites those past this
  // one's width (one fixed-size store per value; the low bytes first, as
  // the stream wants).  Its operation goes beside it for the writer.
  template <size_t kWidth, bool kChecked = true>
  QV_SETTINGS_INLINE void _put(nQVHUXO100::tScalarOp op, uint64_t value) {
    if (kChecked && mOp == mOps + kSettingsRunLength) finish();
    std::memcpy(mAt, &value, 8);
    mAt += kWidth;
    *mOp = op;
    ++mOp;
  }
  QV_SETTINGS_INLINE void _flagged(bool failed) {
    if (!failed) return;
    finish();
    reportAllocationFailure(true, mStatus);
  }
  QV_SETTINGS_INLINE void _count(size_t count) {
    if (count > 0xFFFFFFFFu) {
      finish();
      nQVKOALA_1_0::setBareCode(mStatus, kStatusSettingsCountTooLarge);
    }
    u32(static_cast<uint32_t>(count));
  }

  nQVHUXO100::iObjectWriter& mWriter;
  nQVTRAX100::tStatus2& mStatus;
  nQVHUXO100::tScalarOp* const mOps;
  uint8_t* const mBytes;
  nQVHUXO100::tScalarOp* mOp;  // the next value's operation
  uint8_t* mAt;                // the next value's bytes
};

class tSettingsRunReadVisitor : public tSettingsRunCompositeReads<tSettingsRunReadVisitor> {
 public:
  tSettingsRunReadVisitor(nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) noexcept
      : mReader(reader), mStatus(status) {}
  ~tSettingsRunReadVisitor() { finish(); }
  tSettingsRunReadVisitor(const tSettingsRunReadVisitor&) = delete;
  tSettingsRunReadVisitor& operator=(const tSettingsRunReadVisitor&) = delete;

  // Consumes what was decoded in place and closes the window; the next
  // value opens it again.  Runs before anything but an in-place value, and
  // before every change of the status, so an open window always means a
  // status without an error.
  QV_SETTINGS_INLINE void finish() {
    if (mCursor != mStart) mReader.consumeBytes(static_cast<size_t>(mCursor - mStart));
    mStart = mCursor = mEnd = nullptr;
  }

  QV_SETTINGS_INLINE void i32(int32_t& v) { v = _get<int32_t>(&nQVHUXO100::iObjectReader::readI32); }
  QV_SETTINGS_INLINE void u32(uint32_t& v) { v = _get<uint32_t>(&nQVHUXO100::iObjectReader::readU32); }
  QV_SETTINGS_INLINE void u16(uint16_t& v) { v = _get<uint16_t>(&nQVHUXO100::iObjectReader::readU16); }
  QV_SETTINGS_INLINE void u64(uint64_t& v) { v = _get<uint64_t>(&nQVHUXO100::iObjectReader::readU64); }
  // The 16-bit halves of a physical value.
  QV_SETTINGS_INLINE void i16(int16_t& v) { v = _get<int16_t>(&nQVHUXO100::iObjectReader::readI16); }
  QV_SETTINGS_INLINE void identifier(nQVOBLA100::tGeneralIdentifier& v) {
    finish();
    v.readExternal(mReader, mStatus);
  }
  QV_SETTINGS_INLINE void guid(nQVHUXO100::tGUID& v) {
    finish();
    v.readExternal(mReader, mStatus);
  }
  QV_SETTINGS_INLINE void checkedString(nQVSTL100::tString& v) {
    finish();
    reportAllocationFailure(v.allocationFailed(), mStatus);
    readNarrowString(v, mReader, mStatus);
    reportAllocationFailure(v.allocationFailed(), mStatus);
  }
  QV_SETTINGS_INLINE void wideString(nQVSTL100::tWString& v) {
    finish();
    readWideString(v, mReader, mStatus);
    reportAllocationFailure(v.allocationFailed(), mStatus);
  }
  // readU32Vector, with the count and the elements decoded in place.
  QV_SETTINGS_INLINE void u32Vector(nQVSTL100::tVector<uint32_t>& v) {
    _flagged(v.allocationFailed());
    if (!mStatus.isFatal()) {
      v.clear();
      uint32_t count = 0;
      if (_count(1, count)) {
        if (!v.reserve(count)) {
          finish();
          nQVKOALA_1_0::setBareCode(mStatus, kStatusMemoryFull);
        } else if (static_cast<size_t>(mEnd - mCursor) >= size_t{4} * count) {
          // All the elements are in the window: copied at once into the
          // room just made.
          v.resize(count);
          uint32_t* to = v.data();
          for (uint32_t i = 0; i < count; ++i) {
            std::memcpy(to + i, mCursor, 4);
            mCursor += 4;
          }
        } else {
          for (uint32_t i = 0; i < count; ++i) v.push_back(_get<uint32_t>(&nQVHUXO100::iObjectReader::readU32));
        }
      }
    }
    _flagged(v.allocationFailed());
  }
  // A record type with renew(r) is read in place into the records the array
  // already holds when the stream's count fits its storage: each is renewed
  // first, so it reads exactly as a new one would, without giving back the
  // storage it holds.
  template <class R>
  QV_SETTINGS_INLINE void records(nQVSTL100::tVector<R>& v) {
    if (_flagged(v.allocationFailed())) return;
    uint32_t count = 0;
    if (!_count(R::kStreamOperations, count)) return;
    if constexpr (requires(R & r) { R::renew(r); }) {
      if (count <= v.capacity()) {
        while (v.size() > count) v.pop_back();
        const size_t kept = v.size();
        for (uint32_t i = 0; i < count; ++i) {
          if (i < kept) {
            R::renew(v[i]);
            _record(v[i]);
          } else {
            R record;
            _record(record);
            v.push_back(std::move(record));
          }
        }
        _flagged(v.allocationFailed());
        return;
      }
    }
    v.clear();
    if (!v.reserve(count)) {
      _flagged(true);
      return;
    }
    for (uint32_t i = 0; i < count; ++i) {
      R record;
      _record(record);
      v.push_back(std::move(record));
    }
    _flagged(v.allocationFailed());
  }

 private:
  // The visitor of one staged record, used when the window holds the most
  // its fixed-size values can take (8 bytes for each of its stream
  // operations): those values are then decoded without a check of their
  // own, up to the first value that is not of fixed size, which goes
  // through the visitor and may close the window; what follows it goes
  // through the visitor's checked reads.
  class tRecordStage : public tSettingsRunCompositeReads<tRecordStage> {
   public:
    explicit tRecordStage(tSettingsRunReadVisitor& owner) noexcept : mOwner(owner) {}
    QV_SETTINGS_INLINE void i32(int32_t& v) { v = _get<int32_t>(&nQVHUXO100::iObjectReader::readI32); }
    QV_SETTINGS_INLINE void u32(uint32_t& v) { v = _get<uint32_t>(&nQVHUXO100::iObjectReader::readU32); }
    QV_SETTINGS_INLINE void u16(uint16_t& v) { v = _get<uint16_t>(&nQVHUXO100::iObjectReader::readU16); }
    QV_SETTINGS_INLINE void u64(uint64_t& v) { v = _get<uint64_t>(&nQVHUXO100::iObjectReader::readU64); }
    QV_SETTINGS_INLINE void i16(int16_t& v) { v = _get<int16_t>(&nQVHUXO100::iObjectReader::readI16); }
    QV_SETTINGS_INLINE void identifier(nQVOBLA100::tGeneralIdentifier& v) {
      mStaged = false;
      mOwner.identifier(v);
    }
    QV_SETTINGS_INLINE void guid(nQVHUXO100::tGUID& v) {
      mStaged = false;
      mOwner.guid(v);
    }
    QV_SETTINGS_INLINE void checkedString(nQVSTL100::tString& v) {
      mStaged = false;
      mOwner.checkedString(v);
    }
    QV_SETTINGS_INLINE void wideString(nQVSTL100::tWString& v) {
      mStaged = false;
      mOwner.wideString(v);
    }
    QV_SETTINGS_INLINE void u32Vector(nQVSTL100::tVector<uint32_t>& v) {
      mStaged = false;
      mOwner.u32Vector(v);
    }
    template <class tRecord>
    QV_SETTINGS_INLINE void records(nQVSTL100::tVector<tRecord>& v) {
      mStaged = false;
      mOwner.records(v);
    }

   private:
    template <class T>
    QV_SETTINGS_INLINE T _get(T (nQVHUXO100::iObjectReader::*read)(nQVTRAX100::tStatus2&)) {
      if (!mStaged) return mOwner._get<T>(read);
      T v;
      std::memcpy(&v, mOwner.mCursor, sizeof v);
      mOwner.mCursor += sizeof(T);
      return v;
    }
    tSettingsRunReadVisitor& mOwner;
    bool mStaged = true;
  };

  template <class R>
  QV_SETTINGS_INLINE void _record(R& r) {
    if (static_cast<size_t>(mEnd - mCursor) >= size_t{8} * R::kStreamOperations) {
      tRecordStage stage(*this);
      R::visit(r, stage);
    } else {
      R::visit(r, *this);
    }
  }

  // A value from the window when it holds one; otherwise the window is
  // opened again over what the reader has left, or, when it has no view
  // or too little, the value comes through the reader's own read, which
  // reports an overrun (or returns 0 over an error) as it always does.
  template <class T>
  QV_SETTINGS_INLINE T _get(T (nQVHUXO100::iObjectReader::*read)(nQVTRAX100::tStatus2&)) {
    if (__builtin_expect(static_cast<size_t>(mEnd - mCursor) < sizeof(T), 0)) {
      finish();
      if (mStatus.isFatal()) return (mReader.*read)(mStatus);
      const uint8_t* window = mReader.peekBytes();
      const uint64_t left = mReader.bytesLeft();
      if (window == nullptr || left < sizeof(T)) return (mReader.*read)(mStatus);
      mStart = mCursor = window;
      mEnd = window + left;
    }
    T v;
    std::memcpy(&v, mCursor, sizeof v);  // the stream is little-endian, as the host
    mCursor += sizeof(T);
    return v;
  }
  // reportAllocationFailure, with the window closed first when it reports.
  QV_SETTINGS_INLINE bool _flagged(bool failed) {
    if (failed) {
      finish();
      reportAllocationFailure(true, mStatus);
    }
    return failed;
  }
  // readElementCount over the window.
  QV_SETTINGS_INLINE bool _count(uint32_t operationsPerElement, uint32_t& count) {
    count = 0;
    if (mStatus.isFatal()) return false;
    const uint32_t n = _get<uint32_t>(&nQVHUXO100::iObjectReader::readU32);
    if (mStatus.isFatal()) return false;
    const uint64_t left = mStart != nullptr ? static_cast<uint64_t>(mEnd - mCursor) : mReader.bytesLeft();
    if (static_cast<uint64_t>(n) * operationsPerElement > left) {
      finish();
      nQVKOALA_1_0::setBareCode(mStatus, kStatusSettingsStreamInvalid);
      return false;
    }
    count = n;
    return true;
  }

  nQVHUXO100::iObjectReader& mReader;
  nQVTRAX100::tStatus2& mStatus;
  const uint8_t* mStart = nullptr;
  const uint8_t* mCursor = nullptr;
  const uint8_t* mEnd = nullptr;
};

#undef QV_SETTINGS_INLINE

// Finds a checked member whose allocation failed: such an object is not
// cloned or written (-50352).  A read replaces the records of an array, so
// for a read only the array itself counts, not the records it holds.
class tSettingsAllocationProbe {
 public:
  // everyCopy: also the wide strings and the identifiers' names, which an
  // assignment copies as well (the check of a clone).
  explicit tSettingsAllocationProbe(bool recordsToo = true, bool everyCopy = false) noexcept
      : mRecordsToo(recordsToo), mEveryCopy(everyCopy) {}

  void i32(const int32_t&) {}
  void u32(const uint32_t&) {}
  void u16(const uint16_t&) {}
  void u64(const uint64_t&) {}
  void fixed128(const tInt128&) {}
  void physicalValue(const nQVTARNRLP100::tPhysicalValue&) {}
  void interval(const nQVTARNRLP100::tInterval&) {}
  void identifier(const nQVOBLA100::tGeneralIdentifier& v) { failed = failed || (mEveryCopy && v.allocationFailed()); }
  void guid(const nQVHUXO100::tGUID&) {}
  void wideString(const nQVSTL100::tWString& v) { failed = failed || (mEveryCopy && v.allocationFailed()); }
  void checkedString(const nQVSTL100::tString& v) { failed = failed || v.allocationFailed(); }
  void u32Vector(const nQVSTL100::tVector<uint32_t>& v) { failed = failed || v.allocationFailed(); }
  template <class R>
  void records(const nQVSTL100::tVector<R>& v) {
    failed = failed || v.allocationFailed();
    if (!mRecordsToo) return;
    for (const R& r : v) R::visit(r, *this);
  }

  bool failed = false;

 private:
  bool mRecordsToo;
  bool mEveryCopy;
};

// Whether the settings base part lost a copy: the immediate digital part
// carries the port's resource identifier; the plain base holds no
// container.
inline bool basePartLostSomething(const nQVOBLA100::tPrimitiveSettings& /*base*/) noexcept { return false; }
inline bool basePartLostSomething(const nQVWIRO110::tImmedDigSettings& base) noexcept {
  return base.resourceID.allocationFailed();
}

// Whether any container of the object, its base part included, carries an
// allocation failure: such an object was not copied whole and is neither
// written nor handed out as a clone.
template <class T>
bool settingsLostSomething(const T& object) {
  tSettingsAllocationProbe probe(true, true);
  T::visit(object, probe);
  return probe.failed || basePartLostSomething(object);
}

// The allocation probe of a write (records, wide strings and identifier
// names too, as settingsLostSomething checks them), which also adds up the
// bytes the binary form of the fields takes, so that the writer can make
// room for them once.
class tSettingsWriteProbe {
 public:
  void i32(const int32_t&) { bytes += 4; }
  void u32(const uint32_t&) { bytes += 4; }
  void u16(const uint16_t&) { bytes += 2; }
  void u64(const uint64_t&) { bytes += 8; }
  void fixed128(const tInt128&) { bytes += 16; }
  void physicalValue(const nQVTARNRLP100::tPhysicalValue&) { bytes += 8; }
  void interval(const nQVTARNRLP100::tInterval&) { bytes += 16; }
  void identifier(const nQVOBLA100::tGeneralIdentifier& v) {
    failed = failed || v.allocationFailed();
    bytes += 24 + v.getName().size();
  }
  void guid(const nQVHUXO100::tGUID&) { bytes += 16; }
  void wideString(const nQVSTL100::tWString& v) {
    failed = failed || v.allocationFailed();
    bytes += 4 + 2 * v.size();
  }
  void checkedString(const nQVSTL100::tString& v) {
    failed = failed || v.allocationFailed();
    bytes += 4 + v.size();
  }
  void u32Vector(const nQVSTL100::tVector<uint32_t>& v) {
    failed = failed || v.allocationFailed();
    bytes += 4 + 4 * v.size();
  }
  template <class R>
  void records(const nQVSTL100::tVector<R>& v) {
    failed = failed || v.allocationFailed();
    bytes += 4;
    for (const R& r : v) R::visit(r, *this);
  }

  bool failed = false;
  size_t bytes = 0;
};

template <class T>
bool copyLostSomething(const T& copy) {
  return settingsLostSomething(copy);
}

// The fields of a settings object through the run visitors, each visit
// inlined whole into one function, so that the visitor's run state stays
// out of memory.
template <class T>
__attribute__((flatten)) void writeSettingsFields(const T& self, nQVHUXO100::iObjectWriter& writer,
                                                  nQVTRAX100::tStatus2& status) {
  tSettingsRunOps ops;
  tSettingsRunBytes bytes;
  tSettingsRunWriteVisitor v(writer, status, ops, bytes);
  T::visit(self, v);
  v.finish();
}
template <class T>
__attribute__((flatten)) void readSettingsFields(T& self, nQVHUXO100::iObjectReader& reader,
                                                 nQVTRAX100::tStatus2& status) {
  tSettingsRunReadVisitor v(reader, status);
  T::visit(self, v);
  v.finish();
}

// writeExternal of a settings class: its fields, then the base part.
// An object with a member whose allocation failed (a string, a wide
// string, an identifier's name, an array, the base part's identifier)
// writes nothing and reports -50352: an assignment that lost a name must
// not reach the supervisor as an empty name.
template <class tBase, class T>
void writeSettingsExternal(const T& self, nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return;
  tSettingsWriteProbe probe;
  T::visit(self, probe);
  if (reportAllocationFailure(probe.failed || basePartLostSomething(self), status)) return;
  // Room for the fields and the base part's identifier.
  writer.reserveBytes(probe.bytes + 4);
  writeSettingsFields(self, writer, status);
  self.tBase::writeExternal(writer, status);
}

// readExternal of a settings class: the mirror of writeSettingsExternal.
// An object with a checked member whose allocation failed reads nothing.
template <class tBase, class T>
void readSettingsExternal(T& self, nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status) {
  readSettingsGuarded(self, status, [&](nQVTRAX100::tStatus2& local) {
    tSettingsAllocationProbe probe(false);
    T::visit(std::as_const(self), probe);
    if (reportAllocationFailure(probe.failed, local)) return;
    readSettingsFields(self, reader, local);
    self.tBase::readExternal(reader, local);
  });
}

// clone of a settings class whose checked members may carry an allocation
// failure: -50352 and null for such an object.
template <class T>
nQVHUXO100::iCloneable* cloneCheckedSettings(const T& self, nQVTRAX100::tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (reportAllocationFailure(settingsLostSomething(self), status)) return nullptr;
  return cloneSettings(self, status);
}
// Narrow and wide string members start empty with an initial buffer of 8
// and 16 bytes; a failed allocation only sets the string's flag.
nQVSTL100::tString emptyNarrowString();
nQVSTL100::tWString emptyWideString();

}  // namespace nQVTARNR100

// The three serialization operations of a settings class whose fields are
// all in its visit list, with tBase the settings base it derives from.
#define QV_DEFINE_SETTINGS_OPERATIONS(T, tBase)                                                      \
  ::nQVHUXO100::iCloneable* T::clone(::nQVTRAX100::tStatus2& status) const {                         \
    return ::nQVTARNR100::cloneCheckedSettings(*this, status);                                       \
  }                                                                                                  \
  void T::writeExternal(::nQVHUXO100::iObjectWriter& writer, ::nQVTRAX100::tStatus2& status) const { \
    ::nQVTARNR100::writeSettingsExternal<tBase>(*this, writer, status);                              \
  }                                                                                                  \
  void T::readExternal(::nQVHUXO100::iObjectReader& reader, ::nQVTRAX100::tStatus2& status) {        \
    ::nQVTARNR100::readSettingsExternal<tBase>(*this, reader, status);                               \
  }
