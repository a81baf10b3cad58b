/*
 * Checks the plain tStatus record, its text form, and the adapters that let code using a record, a
 * bare int32_t or a tStatus2 report to one another. Every form keeps one precedence: an error
 * replaces success or a warning, a warning replaces only success, and anything else is refused
 * with the old code and location left in place. The set and merge calls return whether the new
 * code was taken. The bridges lend a callee its own form of status and bring the result back to
 * the caller's.
 */
#include <gtest/gtest.h>

#include <string>

#include "module/runtime/status/setStatus.h"
#include "module/runtime/status/tStatus.h"

namespace {

using namespace nQVBRISK000;

TEST(StatusRecord, SetFollowsThePrecedenceAndKeepsTheOldLocationWhenRefused) {
  tStatus r;
  EXPECT_TRUE(setStatusWithLocation(r, 50202, "qvtarnru", "first", 1));
  // A second warning is refused, so the file stays "first"; the error after it replaces code, file
  // and line together.
  EXPECT_FALSE(setStatusWithLocation(r, 1, "qvtarnru", "second", 2));
  EXPECT_EQ(r.code, 50202);
  EXPECT_STREQ(r.file, "first");
  EXPECT_TRUE(setStatusWithLocation(r, -50004, "qvtarnru", "third", 3));
  EXPECT_EQ(r.code, -50004);
  EXPECT_STREQ(r.file, "third");
  EXPECT_EQ(r.line, 3u);
  EXPECT_FALSE(setStatusWithLocation(r, -1, "x", "fourth", 4));
  EXPECT_FALSE(setStatusWithLocation(r, 0, "x", "fourth", 4));
}

TEST(StatusRecord, ShortensComponentAndPath) {
  tStatus r;
  // The path is a temporary that ends with this call, so the record has to hold its own copy for
  // the checks below.
  setStatusWithLocation(r, -1, "qvtarnruXYZ", std::string(101, 'a').replace(0, 3, "BEG").replace(98, 3, "END").c_str(),
                        1);
  // Eleven characters are cut to the first nine.
  EXPECT_STREQ(r.component, "qvtarnruX");
  // A path of 101 characters keeps its first 49 and last 49 around two dots, 100 in all, so the
  // three middle ones are lost. A path of exactly 100 is stored whole.
  const std::string expected = "BEG" + std::string(46, 'a') + ".." + std::string(46, 'a') + "END";
  EXPECT_EQ(std::string(r.file), expected);
  EXPECT_EQ(std::string(r.file).size(), 100u);

  tStatus exact;
  const std::string hundred(100, 'p');
  setStatusWithLocation(exact, -1, "c", hundred.c_str(), 1);
  EXPECT_EQ(std::string(exact.file), hundred);

  // Neither a component nor a path: both are left empty.
  tStatus bare;
  EXPECT_TRUE(setStatusWithLocation(bare, -2, nullptr, nullptr, 4));
  EXPECT_EQ(bare.code, -2);
  EXPECT_STREQ(bare.component, "");
  EXPECT_STREQ(bare.file, "");
  EXPECT_EQ(bare.line, 4u);
}

TEST(StatusRecord, AShortRecordKeepsOnlyTheCode) {
  tStatus r;
  r.structSize = 8;
  EXPECT_TRUE(setStatusWithLocation(r, -3, "comp", "file", 9));
  EXPECT_EQ(r.code, -3);
  EXPECT_STREQ(getStatusFile(r), "");
  EXPECT_EQ(getStatusLine(r), 0u);
  char text[256];
  const uint32_t n = formatStatusRecord(r, text, sizeof text);
  EXPECT_EQ(std::string(text, n), "\ntStatus contents:\n\tcode = -3\n");

  tStatus full;
  full.stack[3] = 7;  // nothing is copied from a short source
  EXPECT_TRUE(assignStatus(full, r));
  EXPECT_EQ(full.code, -3);
  EXPECT_STREQ(full.file, "");
  EXPECT_EQ(full.stack[0], 0u);
}

TEST(StatusRecord, FormatsTheRecord) {
  tStatus ok;
  char text[512];
  // A record with code 0 prints the code alone, although it is full size and has the other fields.
  EXPECT_EQ(std::string(text, formatStatusRecord(ok, text, sizeof text)), "\ntStatus contents:\n\tcode = 0\n");

  tStatus error;
  setStatusWithLocation(error, -50150, "qvtarnru", "src\\f", 12);
  const uint32_t n = formatStatusRecord(error, text, sizeof text);
  // The first stack word is printed even when it is zero, so an unset stack still gives one line.
  EXPECT_EQ(std::string(text, n),
            "\ntStatus contents:\n\tcode = -50150\n\tcomponent name = qvtarnru\n\tfile name: src\\f\n"
            "\tline number = 12\n\tstack trace:\n\t\t0x0000000000000000\n");
  EXPECT_EQ(formatStatusRecord(error, text, 10), 0xFFFFFFFFu);
  // The returned length leaves out the terminator, yet the buffer must hold it: n characters of
  // room fail and n + 1 succeed.
  EXPECT_EQ(formatStatusRecord(error, text, static_cast<int32_t>(n)), 0xFFFFFFFFu);
  EXPECT_EQ(formatStatusRecord(error, text, static_cast<int32_t>(n) + 1), n);
}

TEST(StatusRecord, AssignCopiesTheStackUpToTheFirstZeroWord) {
  tStatus source;
  setStatusWithLocation(source, -9, "c", "f", 1);
  source.stack[0] = 11;
  source.stack[1] = 12;
  source.stack[2] = 0;
  source.stack[3] = 14;
  tStatus target;
  target.stack[3] = 99;
  // Words 11 and 12 are copied and the zero at index 2 ends the stack, so the 14 behind it is not
  // taken and the target keeps its own 99.
  EXPECT_TRUE(assignStatus(target, source));
  EXPECT_EQ(target.stack[0], 11u);
  EXPECT_EQ(target.stack[1], 12u);
  EXPECT_EQ(target.stack[2], 0u);
  EXPECT_EQ(target.stack[3], 99u);
  clearStatus(target);
  EXPECT_EQ(target.code, 0);
  EXPECT_STREQ(target.file, "");
}

TEST(StatusRecord, PlainCodeMerge) {
  struct tCase {
    int32_t code, newCode, result;
    bool changed;
  };
  // Only a real change returns true: 3 gives way to -7, but 3 then 4, -5 then -7 and 0 then 0 all
  // return false.
  for (const tCase c : {tCase{-5, -7, -5, false}, tCase{0, 3, 3, true}, tCase{3, 4, 3, false}, tCase{3, -7, -7, true},
                        tCase{0, 0, 0, false}}) {
    int32_t code = c.code;
    EXPECT_EQ(mergePlainCode(code, c.newCode), c.changed);
    EXPECT_EQ(code, c.result);
  }
}

TEST(StatusAdapter, EachFormReportsByTheSameRules) {
  int32_t code = 0;
  tStatus record;
  nQVTRAX100::tStatus2 status;
  // Each reference works on the variable it was made from, which is why the tStatus2 can be
  // inspected directly at the end.
  tStatusRef refs[] = {tStatusRef::forCode(code), tStatusRef::forRecord(record), tStatusRef::forStatus2(status)};
  for (tStatusRef& ref : refs) {
    EXPECT_TRUE(ref.isSuccess());
    EXPECT_TRUE(ref.setCodeWithLocation(7, "qvtarnru", "w", 1));
    EXPECT_TRUE(ref.isWarning());
    EXPECT_FALSE(ref.setCodeWithLocation(8, "qvtarnru", "w2", 2));
    EXPECT_TRUE(ref.setCodeWithLocation(-9, "qvtarnru", "e", 3));
    EXPECT_FALSE(ref.setCodeWithLocation(-10, "qvtarnru", "e2", 4));
    EXPECT_EQ(ref.getCode(), -9);
    EXPECT_TRUE(ref.isFatal());
    EXPECT_FALSE(ref.isNotFatal());
  }
  EXPECT_STREQ(refs[0].getFile(), "");  // a plain code has no location
  EXPECT_STREQ(refs[1].getFile(), "e");
  EXPECT_STREQ(refs[2].getFile(), "e");
  EXPECT_EQ(refs[2].getLine(), 3u);
  for (tStatusRef& ref : refs) {
    ref.clear();
    EXPECT_TRUE(ref.isSuccess());
  }
  // Clearing removes the stored report itself, not just its code.
  EXPECT_EQ(status.getImplementation(), nullptr);
}

TEST(StatusBridges, RecordAndPlainCodeResultsReachTheCaller) {
  // The callee sees the caller's warning and its error replaces it.
  nQVTRAX100::tStatus2 status;
  nQVTARNR100::nQVKOALA_1_0::setStatus(status, 50202, "caller", 1);
  // The record starts with the caller's code, and what the callee leaves in it is merged back with
  // its file and line.
  runWithStatusRecord(status, [](tStatus& r) {
    EXPECT_EQ(r.code, 50202);
    setStatusWithLocation(r, -50004, "qvtarnru", "dep_mirror/deps/qvkoala/x", 77);
  });
  EXPECT_EQ(status.getCode(), -50004);
  EXPECT_STREQ(status.getFile(), "dep_mirror/deps/qvkoala/x");
  EXPECT_EQ(status.getLine(), 77u);

  // An error already in the caller's status stays.
  runWithStatusRecord(status, [](tStatus& r) { setStatusWithLocation(r, -1, "c", "f", 1); });
  EXPECT_EQ(status.getLine(), 77u);

  nQVTRAX100::tStatus2 other;
  tStatusRef ref = tStatusRef::forStatus2(other);
  runWithPlainCode(ref, [](int32_t& c) { c = -50352; });
  EXPECT_EQ(other.getCode(), -50352);
  EXPECT_STREQ(other.getFile(), "");
  EXPECT_EQ(other.getLine(), 0u);
}

}  // namespace
