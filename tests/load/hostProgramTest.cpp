// Runs the host program as a user would, with a registry seed file and a
// module path, and checks what it says and how it exits.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/childProcess.h"
#include "testsupport/environment.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

struct tRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs qvhost with args in directory, QV_REGISTRY_SEED set to seed (unset
// when empty).
tRun runHost(const fs::path& directory, const std::vector<std::string>& args, const std::string& seed = "") {
  const nQVTEST::tChildRun child = nQVTEST::runChild(QV_HOST_PATH, args, directory.string(), "QV_REGISTRY_SEED", seed);
  return tRun{child.exitCode, child.output};
}

class HostProgram : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    // Beside the programs, on their drive, so a relative path to the module
    // can be spelled (the system's temporary folder may lie on another drive).
    const fs::path base = fs::absolute(QV_HOST_PATH).parent_path();
#else
    const fs::path base = fs::absolute(::testing::TempDir());
#endif
    mDirectory = base / ("qvhost-" + std::to_string(nQVTEST::processId()));
    fs::create_directories(mDirectory / "sub");
  }
  void TearDown() override { fs::remove_all(mDirectory); }
  // The absolute path of name taken from the test's directory (an absolute
  // name stays itself), spelled as the host program spells absolute paths.
  std::string in(const std::string& name) const { return (mDirectory / name).lexically_normal().string(); }
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(mDirectory / name, std::ios::binary) << text;
    return mDirectory / name;
  }
  fs::path mDirectory;
};

TEST_F(HostProgram, EachModuleFailureNamesItsCauseAndTheAbsolutePath) {
  write("notes.txt", "plain text\n");
  struct tCase {
    std::string module;  // relative paths are taken from mDirectory
    std::string message;
  };
  const tCase cases[] = {
      {"missing.so", in("missing.so") + ": no such file"},
      {"sub", in("sub") + ": it is a directory"},
      {"sub/../notes.txt", in("notes.txt") + ": not a shared library"},
#ifdef _WIN32
      // Windows maps an executable as a library too; it exports no DllMain.
      {QV_HOST_PATH, in(QV_HOST_PATH) + ": the library has no DllMain entry point, so it is not a module"},
#else
      {QV_HOST_PATH, in(QV_HOST_PATH) + ": not a loadable shared library"},
#endif
      {QV_NOT_A_MODULE_PATH,
       in(QV_NOT_A_MODULE_PATH) + ": the library has no DllMain entry point, so it is not a module"},
      {QV_REFUSING_MODULE_PATH, in(QV_REFUSING_MODULE_PATH) + ": its entry point DllMain refused to load"},
  };
  for (const tCase& c : cases) {
    const tRun run = runHost(mDirectory, {"--module", c.module});
    EXPECT_EQ(run.exitCode, 1) << c.module << "\n" << run.output;
    const std::string expected = "qvhost: cannot load the module " + c.message;
    EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
    EXPECT_EQ(run.output.find("classes"), std::string::npos) << run.output;
  }
#ifdef _WIN32
  // A file whose headers hold all they declare but that the system cannot
  // load (a PE header with no optional header): the system's own message
  // is shown with its insert filled with the file's path, never "%1".
  std::string pe(0x80 + 24 + 40 + 32, '\0');
  const auto put = [&](size_t at, uint32_t value, size_t bytes) { std::memcpy(pe.data() + at, &value, bytes); };
  pe.replace(0, 2, "MZ");
  put(0x3C, 0x80, 4);
  pe.replace(0x80, 4, std::string("PE\0\0", 4));
  put(0x84, 0x8664, 2);
  put(0x86, 1, 2);
  put(0x80 + 24 + 16, 32, 4);
  put(0x80 + 24 + 20, 0x80 + 24 + 40, 4);
  write("bad.dll", pe);
  const tRun run = runHost(mDirectory, {"--module", "bad.dll"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::string refused = "qvhost: cannot load the module " + in("bad.dll") + ": not a loadable shared library (";
  const size_t at = run.output.find(refused);
  ASSERT_NE(at, std::string::npos) << run.output;
  const std::string reason = run.output.substr(at + refused.size(), run.output.find('\n', at) - at - refused.size());
  EXPECT_EQ(reason.find('%'), std::string::npos) << reason;
  EXPECT_NE(reason.find(in("bad.dll")), std::string::npos) << reason;
#endif
}

TEST_F(HostProgram, RelativePathsAreTakenFromTheCurrentDirectory) {
  const fs::path module = fs::absolute(QV_MODULE_PATH);
  fs::copy_file(QV_SEED_EXAMPLE_PATH, mDirectory / "sub" / "seed.txt");
  const std::string relative = fs::relative(module, mDirectory).string();
  const tRun run = runHost(mDirectory, {"--module", relative}, "sub/seed.txt");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("registry seeded from " + (mDirectory / "sub" / "seed.txt").string() + " (3 values)"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("loading " + module.lexically_normal().string()), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("driver parameter OverrideDisabledDevices = 1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("unloaded"), std::string::npos) << run.output;
}

TEST_F(HostProgram, BadSeedsStopTheHostWithTheirCause) {
  const std::string parameters = "[SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters]\n";
  const std::string install = "[Software\\Quellwerk\\Meridex]\n";
  struct tCase {
    std::string seed;  // file text; empty: the seed path is the directory sub
    std::string message;
  };
  const std::string inParameters = " in [SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters] is ";
  const tCase cases[] = {
      {"", "registry seed not applied: " + in("sub") + ": cannot be read: is a directory"},
      {parameters + "OverrideDisabledDevices = sz:1\n",
       "registry seed: OverrideDisabledDevices" + inParameters + "sz (4 bytes); it must be dword (4 bytes)"},
      {parameters + "DisableAutoUpdate = qword:1\n",
       "registry seed: DisableAutoUpdate" + inParameters + "qword (8 bytes); it must be dword"},
      {parameters + "DisableAutoUpdate = hex(4):01\n",
       "registry seed: DisableAutoUpdate" + inParameters + "dword (1 byte); it must be dword"},
      {install + "SelfRegisteredVtsPath = dword:1\n",
       "registry seed: SelfRegisteredVtsPath in [Software\\Quellwerk\\Meridex] is dword (4 bytes); it must be sz"},
      {parameters + "OverrideDisabledDevices = dword:1 # on\nDisableAutoUpdate = dword:x\n",
       "registry seed not applied: " + in("seed.txt") + ":3: bad number"},
      // A text of an odd byte count is no UTF-16 text: the install path is
      // refused with its value named, never half read.
      {install + "SelfRegisteredVtsPath = hex(1):43\n",
       "registry seed: SelfRegisteredVtsPath in [Software\\Quellwerk\\Meridex] is sz of 1 bytes, an odd count"},
      {install + "CurrentVtsPath = hex(2):43,00,44\n",
       "registry seed: CurrentVtsPath in [Software\\Quellwerk\\Meridex] is expand_sz of 3 bytes, an odd count"},
      // The system registry's limits.
      {"\n[" + std::string(256, 'k') + "]\n",
       "registry seed not applied: " + in("seed.txt") + ":2: key name of 256 characters; at most 255 characters"},
      {"[" +
           [] {
             std::string deep = "k";
             for (int i = 0; i < 512; ++i) deep += "\\k";
             return deep;
           }() +
           "]\n",
       "registry seed not applied: " + in("seed.txt") + ":1: key path nested 513 levels deep; at most 512 levels"},
      {parameters + std::string(16384, 'v') + " = dword:1\n",
       "registry seed not applied: " + in("seed.txt") + ":2: value name of 16384 characters; at most 16383"},
      {std::string((1u << 20) + 1, '#'),
       "registry seed not applied: " + in("seed.txt") + ": cannot be read: is larger than 1048576 bytes"},
  };
  for (const tCase& c : cases) {
    const std::string seed = c.seed.empty() ? std::string("sub") : (write("seed.txt", c.seed), "seed.txt");
    const tRun run = runHost(mDirectory, {}, seed);
    EXPECT_EQ(run.exitCode, 2) << c.seed << "\n" << run.output;
    EXPECT_NE(run.output.find("qvhost: " + c.message), std::string::npos) << c.seed << "\n" << run.output;
    EXPECT_EQ(run.output.find("loading"), std::string::npos) << run.output;
  }
}

#ifndef _WIN32
// A seed that is no regular file (an endless device, a FIFO nobody writes)
// is refused with its name at once, never read until memory runs out or
// waited on.
TEST_F(HostProgram, ASeedThatIsNoRegularFileIsRefusedWithItsName) {
  ASSERT_EQ(::mkfifo((mDirectory / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", mDirectory / "zero");
  for (const char* seed : {"/dev/zero", "fifo", "zero"}) {
    const tRun run = runHost(mDirectory, {}, seed);
    EXPECT_EQ(run.exitCode, 2) << seed << "\n" << run.output;
    EXPECT_NE(
        run.output.find("qvhost: registry seed not applied: " + in(seed) + ": cannot be read: is not a regular file"),
        std::string::npos)
        << run.output;
  }
}
#endif

TEST_F(HostProgram, AValueSetManyTimesIsHeldAndCountedOnce) {
  std::string seed = "[SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters]\n";
  for (int i = 0; i < 1000; ++i) seed += "OverrideDisabledDevices = dword:" + std::to_string(i) + "\n";
  seed += "[system\\currentcontrolset\\services\\QVTARNRK\\parameters]\noverridedisableddevices = dword:7\n";
  write("seed.txt", seed);
  const tRun run = runHost(mDirectory, {"--task", "ao"}, "seed.txt");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("(1 values)\ndriver parameter OverrideDisabledDevices = 7\n"), std::string::npos)
      << run.output;
}

// Each option takes its value through one parser, within the bounds of the
// task it feeds, and a bad value is named with the option.
TEST_F(HostProgram, EachBadOptionValueIsRefusedWithTheOptionAndTheValueNamed) {
  struct tCase {
    std::vector<std::string> args;
    std::string message;
  };
  const tCase cases[] = {
      {{"--hwtsp-read", "-1"}, "--hwtsp-read -1: a negative number is not a count"},
      {{"--hwtsp-read", "100001"}, "--hwtsp-read 100001: outside 1 to 100000"},
      {{"--hwtsp-read", "0"}, "--hwtsp-read 0: outside 1 to 100000"},
      {{"--dmm-read", "0"}, "--dmm-read 0: outside 1 to 100000"},
      {{"--dmm-read", "99999999999999999999"}, "--dmm-read 99999999999999999999: outside 1 to 100000"},
      {{"--dmm-read", "0x"}, "--dmm-read 0x: not a whole number"},
      {{"--dmm-read", " 5"}, "--dmm-read  5: not a whole number"},
      {{"--dmm-read", "+5"}, "--dmm-read +5: not a whole number"},
      // A leading 0 is a decimal digit, never an octal prefix.
      {{"--dmm-task", "01001"}, "--dmm-task 01001: outside 1 to 1000"},
      {{"--dmm-read", ""}, "--dmm-read \"\": the value is empty"},
      {{"--dmm-task", "abc"}, "--dmm-task abc: not a whole number"},
      {{"--dmm-task", "1001"}, "--dmm-task 1001: outside 1 to 1000"},
      {{"--dmm-task", "0"}, "--dmm-task 0: outside 1 to 1000"},
      {{"--dmm-task"}, "--dmm-task: a value is missing"},
      {{"--ai-task", "abc"}, "--ai-task abc: not a whole number"},
      {{"--ao-task", "0x100000000"}, "--ao-task 0x100000000: outside 0 to 4294967295"},
      {{"--dio-task", "-3"}, "--dio-task -3: a negative number is not a count"},
      {{"--samples", "10001"}, "--samples 10001: outside 1 to 10000"},
      {{"--rate", "fast"}, "--rate fast: not a number"},
      {{"--rate", "1e-300"}, "--rate 1e-300: 8 samples at this rate take 8e+300 s, longer than the virtual clock"},
      {{"--task", "ai"}, "--task ai: not a task kind"},
      {{"--frobnicate"}, "--frobnicate: not an option"},
  };
  for (const tCase& c : cases) {
    const tRun run = runHost(mDirectory, c.args);
    EXPECT_EQ(run.exitCode, 2) << c.message << "\n" << run.output;
    EXPECT_NE(run.output.find("qvhost: " + c.message), std::string::npos) << c.message << "\n" << run.output;
    EXPECT_NE(run.output.find("usage: qvhost"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("loading"), std::string::npos) << run.output;
  }
  // The largest counts the tasks take are taken, in decimal (a leading 0
  // included) and in 0x hexadecimal.
  for (const char* count : {"1000", "01000", "0x3E8", "08"}) {
    const tRun largest = runHost(mDirectory, {"--dmm-task", count});
    EXPECT_EQ(largest.exitCode, 0) << count << "\n" << largest.output;
    const size_t values = std::stoul(count, nullptr, count[1] == 'x' ? 16 : 10);
    EXPECT_NE(largest.output.find("value dmm " + std::to_string(values) + ": "), std::string::npos) << count << "\n"
                                                                                                    << largest.output;
    EXPECT_EQ(largest.output.find("value dmm " + std::to_string(values + 1) + ": "), std::string::npos)
        << count << "\n"
        << largest.output;
  }
  // --help is printed from the same table: every option appears in it.
  const tRun help = runHost(mDirectory, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option :
       {"--task KIND", "--product N", "--channels LIST", "--rate HZ", "--samples N", "--ai-task [PRODUCT]",
        "--ao-task [PRODUCT]", "--dmm-task N", "--dmm-read N", "--hwtsp-read N", "--self-calibrate",
        "--dio-task [PRODUCT]", "--hostile FAULT", "--module PATH", "--help"}) {
    EXPECT_NE(help.output.find("\n  " + std::string(option) + " "), std::string::npos) << option << "\n" << help.output;
  }
  // An option's help of several lines goes on under its first line's text.
  const std::string indent(23, ' ');
  EXPECT_NE(help.output.find("; FAULT is one of\n" + indent +
                             "missed-clock, no-ack, error-bits, control-error; exits non-zero naming each\n" + indent +
                             "task's failing step\n"),
            std::string::npos)
      << help.output;
}

// A module file that does not hold the segments it declares (a copy
// interrupted part way) is refused before it is loaded.
TEST_F(HostProgram, AModuleCutShortIsRefusedBeforeItIsLoaded) {
  const fs::path cut = mDirectory / "cut.module";
  fs::copy_file(QV_MODULE_PATH, cut);
  fs::resize_file(cut, 65536);
  const tRun run = runHost(mDirectory, {"--module", "cut.module"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(
      run.output.find("qvhost: cannot load the module " + in("cut.module") + ": the file is cut short (65536 bytes): "),
      std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("loading"), std::string::npos) << run.output;
}

#ifndef _WIN32
// A module whose ELF header is malformed is refused naming what is wrong,
// never as a file cut short with a byte count that wrapped.
TEST_F(HostProgram, AModuleWithAMalformedHeaderIsRefusedNamingWhatIsWrong) {
  std::string original(static_cast<size_t>(fs::file_size(QV_MODULE_PATH)), '\0');
  std::ifstream(QV_MODULE_PATH, std::ios::binary).read(original.data(), static_cast<std::streamsize>(original.size()));
  ASSERT_GT(original.size(), 64u);
  const auto u64At = [&](size_t at) {
    uint64_t v = 0;
    std::memcpy(&v, original.data() + at, sizeof v);
    return v;
  };
  const uint64_t phoff = u64At(0x20);
  uint16_t phnum = 0;
  std::memcpy(&phnum, original.data() + 0x38, 2);
  // The program headers of the loadable segments, of the executable one
  // (the text) and of the dynamic segment.
  std::vector<size_t> loads;
  size_t text = 0;
  size_t dynamic = 0;
  size_t stack = 0;  // the stack's header, which the loader maps nothing for
  for (size_t i = 0; i < phnum; ++i) {
    uint32_t type = 0;
    std::memcpy(&type, original.data() + phoff + 56 * i, sizeof type);
    if (type == 1) loads.push_back(i);
    if (type == 1 && (original[phoff + 56 * i + 4] & 1) != 0) text = i;
    if (type == 2) dynamic = i;
    if (type == 0x6474E551) stack = i;
  }
  ASSERT_GE(loads.size(), 2u);
  ASSERT_NE(text, 0u);
  ASSERT_NE(dynamic, 0u);
  ASSERT_NE(stack, 0u);
  const size_t load = loads[0];
  const size_t header = phoff + 56 * load;
  // A header's address field and its memory size; the addresses of a
  // segment of that size at that address as a message names them.
  const auto vaddr = [&](size_t i) { return u64At(phoff + 56 * i + 16); };
  const auto memsz = [&](size_t i) { return u64At(phoff + 56 * i + 40); };
  const auto hex = [](uint64_t n) {
    char digits[19];
    std::snprintf(digits, sizeof digits, "0x%llx", static_cast<unsigned long long>(n));
    return std::string(digits);
  };
  const auto span = [&](uint64_t start, uint64_t size) { return hex(start) + "-" + hex(start + size - 1); };
  const auto asBytes = [](uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); };
  // The first loadable segment stretched over all the later ones.
  const uint64_t everything = vaddr(loads.back()) + memsz(loads.back()) - vaddr(load);
  const uint64_t nowhere = vaddr(loads.back()) + memsz(loads.back()) + 0x100000;
  const std::string size = std::to_string(original.size());
  // The stack's header (after the loadable ones) made a loadable segment of
  // no size, read-only, where the last loadable segment ends, inside its
  // last page.
  const size_t last = loads.back();
  ASSERT_GT(stack, last);
  uint64_t ends = vaddr(last) + memsz(last);
  if (ends % 0x1000 == 0) ends -= 0x800;
  const uint64_t emptyHeader[] = {uint64_t{4} << 32 | 1, ends % 0x1000, ends, ends, 0, 0, 0x1000};
  const std::string empty(reinterpret_cast<const char*>(emptyHeader), sizeof emptyHeader);
  const uint64_t sharedPage = ends & ~uint64_t{0xFFF};
  const auto readOnly = [&](size_t i) {
    return "the dynamic segment (program header " + std::to_string(dynamic) + ", addresses " +
           span(vaddr(i), memsz(dynamic)) + ") lies inside segment " + std::to_string(i) +
           ", which is read-only: the system's loader writes to the dynamic section as it loads the module";
  };
  struct tCase {
    size_t at;
    std::string bytes;  // written at `at`
    std::string message;
  };
  // A program header table that fits at 56 bytes an entry but not at the
  // 64 its header declares.
  std::string tableAtTheEnd = original.substr(0x20, 0x18);
  const uint64_t lastTable = original.size() - 56u * phnum;
  std::memcpy(tableAtTheEnd.data(), &lastTable, sizeof lastTable);
  tableAtTheEnd.replace(0x36 - 0x20, 2, std::string("\x40\x00", 2));
  const tCase cases[] = {
      {0x12, std::string("\xB7\x00", 2),
       "a module built for another machine: the ELF header names AArch64 (machine 183), not this host's x86-64 "
       "(62)"},
      {0x12, std::string("\x03\x00", 2),
       "a module built for another machine: the ELF header names i386 (machine 3), not this host's x86-64 (62)"},
      {0x12, std::string("\x34\x12", 2),
       "a module built for another machine: the ELF header names machine 4660, not this host's x86-64 (62)"},
      {0x20, tableAtTheEnd,
       "the file is cut short (" + size + " bytes): the program header table ends at byte " +
           std::to_string(original.size() + 8u * phnum)},
      {4, std::string(1, '\x01'), "the ELF header names class 1, not 64-bit (class 2)"},
      {5, std::string(1, '\x02'), "the ELF header names data encoding 2, not little-endian (1)"},
      {0x36, std::string("\x20\x00", 2), "the ELF header names a program header entry size of 32 bytes, less than 56"},
      {0x20, std::string(8, '\xFF'),
       "the program header table starts at byte 18446744073709551615, past the end of the file (" + size + " bytes)"},
      {header + 8, std::string(7, '\xFF') + '\x7F',
       "segment " + std::to_string(load) + " starts at byte 9223372036854775807, past the end of the file (" + size +
           " bytes)"},
      {header + 32, std::string(8, '\xFF'),
       "segment " + std::to_string(load) + " declares 18446744073709551615 bytes at byte " +
           std::to_string(u64At(header + 8)) + ", more than any file holds"},
      // Where the segments lie in memory, which the system's loader maps
      // as declared: a loadable segment stretched over the later ones, a
      // second one mapped onto the first, the dynamic segment outside them
      // all, or inside the text.  A second segment that starts at the
      // first one's last address shares that byte.
      {header + 40, asBytes(everything),
       "segments " + std::to_string(load) + " and " + std::to_string(loads[1]) + " overlap in memory (addresses " +
           span(vaddr(load), everything) + " and " + span(vaddr(loads[1]), memsz(loads[1])) + ")"},
      {phoff + 56 * loads[1] + 16, asBytes(vaddr(load)),
       "segments " + std::to_string(load) + " and " + std::to_string(loads[1]) + " overlap in memory (addresses " +
           span(vaddr(load), memsz(load)) + " and " + span(vaddr(load), memsz(loads[1])) + ")"},
      {phoff + 56 * loads[1] + 16, asBytes(vaddr(load) + memsz(load) - 1),
       "segments " + std::to_string(load) + " and " + std::to_string(loads[1]) + " overlap in memory (addresses " +
           span(vaddr(load), memsz(load)) + " and " + span(vaddr(load) + memsz(load) - 1, memsz(loads[1])) + ")"},
      {phoff + 56 * loads[1] + 40, std::string(8, '\xFF'),
       "segment " + std::to_string(loads[1]) + " declares 18446744073709551615 bytes of memory at address " +
           hex(vaddr(loads[1])) + ", more than the address space holds"},
      {phoff + 56 * dynamic + 16, asBytes(nowhere),
       "the dynamic segment (program header " + std::to_string(dynamic) + ", addresses " +
           span(nowhere, memsz(dynamic)) + ") lies outside the loadable segments"},
      {phoff + 56 * dynamic + 16, asBytes(vaddr(text)),
       "the dynamic segment (program header " + std::to_string(dynamic) + ", addresses " +
           span(vaddr(text), memsz(dynamic)) + ") lies inside segment " + std::to_string(text) +
           ", the executable text"},
      // A segment of no size inside the last one's last page (and below,
      // the dynamic segment inside each read-only segment).
      {phoff + 56 * stack, empty,
       "segments " + std::to_string(last) + " and " + std::to_string(stack) + " share the memory page " +
           hex(sharedPage) + "-" + hex(sharedPage + 0xFFF) + " (addresses " + span(vaddr(last), memsz(last)) + " and " +
           hex(ends) + " of no size): the system maps each in whole pages, one over the other"},
  };
  std::vector<tCase> rows(std::begin(cases), std::end(cases));
  for (const size_t i : loads) {
    if ((original[phoff + 56 * i + 4] & 3) == 0)
      rows.push_back({phoff + 56 * dynamic + 16, asBytes(vaddr(i)), readOnly(i)});
  }
  ASSERT_GT(rows.size(), std::size(cases));
  for (const tCase& c : rows) {
    std::string bytes = original;
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    write("bad.module", bytes);
    const tRun run = runHost(mDirectory, {"--module", "bad.module"});
    EXPECT_EQ(run.exitCode, 1) << c.message << "\n" << run.output;
    EXPECT_NE(run.output.find("qvhost: cannot load the module " + in("bad.module") + ": " + c.message + "\n"),
              std::string::npos)
        << c.message << "\n"
        << run.output;
  }
}
#endif

#ifndef _WIN32
// The bring-up makes its file sandbox as a new private directory: under a
// temporary directory that does not exist the host says so (no abort), and
// under QV_FILE_SANDBOX the directory is left as it was found.
TEST_F(HostProgram, TheBringUpsSandboxIsAPrivateDirectoryItRemoves) {
  const nQVTEST::tChildRun missing =
      nQVTEST::runChild(QV_HOST_PATH, {}, mDirectory.string(), "TMPDIR", (mDirectory / "none").string());
  EXPECT_EQ(missing.exitCode, 1) << missing.output;
  EXPECT_NE(missing.output.find(
                "qvhost: the bring-up's file sandbox cannot be made: no usable temporary directory (TMPDIR is \"" +
                (mDirectory / "none").string() + "\")"),
            std::string::npos)
      << missing.output;
  EXPECT_EQ(missing.output.find("terminate"), std::string::npos) << missing.output;

  fs::create_directories(mDirectory / "sandbox");
  const nQVTEST::tChildRun run =
      nQVTEST::runChild(QV_HOST_PATH, {}, mDirectory.string(), "QV_FILE_SANDBOX", (mDirectory / "sandbox").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("0 of 4 devices not as expected"), std::string::npos) << run.output;
  EXPECT_TRUE(fs::is_empty(mDirectory / "sandbox"));
}
#endif

#ifdef _WIN32
// Ctrl-C during the bring-up (one of the console's control events, as
// Ctrl-Break and the console window's close are) removes the sandbox under
// %TEMP% before the system ends the process: pressed once the report
// reached the bring-up's first line, its second device and its third (whose
// FPGA image the module reads from the sandbox).
TEST_F(HostProgram, CtrlCDuringTheBringUpRemovesItsSandbox) {
  const fs::path temporary = mDirectory / "temp";
  fs::create_directories(temporary);
  for (const char* after : {"bring-up of the sim's devices:", "device PCIe-K102 ", "device USB-K113 "}) {
    const auto ready = [&](const std::string& output) {
      return output.find(after) != std::string::npos && output.back() == '\n' && !fs::is_empty(temporary);
    };
    bool interrupted = false;
    const nQVTEST::tChildRun run = nQVTEST::runChildInterruptedByCtrlC(
        QV_HOST_PATH, {}, mDirectory.string(),
        {{"TMP", temporary.string()}, {"TEMP", temporary.string()}, {"QV_REGISTRY_SEED", ""}}, ready, interrupted);
    const std::string what = std::string("Ctrl-C after \"") + after + "\"";
    ASSERT_TRUE(interrupted) << what << ": no such line, no sandbox or no event sent\n" << run.output;
    // The host runs on while the handler removes the sandbox in a thread of
    // its own, so the bring-up may report a device whose files went; the run
    // never reaches its end.
    EXPECT_EQ(run.output.find("\nunloaded"), std::string::npos) << what << ": the run was not interrupted\n"
                                                                << run.output;
    EXPECT_TRUE(fs::is_empty(temporary)) << what << " left the sandbox behind\n" << run.output;
    fs::remove_all(temporary);
    fs::create_directories(temporary);
  }
}
#endif

#ifdef _WIN32
// Ctrl-C pressed twice, half a millisecond apart, in the first milliseconds
// after the sandbox appeared: each event runs the handler in a thread of its
// own and the system's default handler then ends the process, and the run
// ends as it does on one, within a bound, its sandbox removed.
TEST_F(HostProgram, CtrlCPressedTwiceEndsTheRunAsOnceDoes) {
  const fs::path temporary = mDirectory / "temp";
  fs::create_directories(temporary);
  const auto ready = [&](const std::string&) { return !fs::is_empty(temporary); };
  for (const int delay : {0, 1, 2, 3, 4, 5, 6}) {
    bool interrupted = false;
    bool hung = false;
    const nQVTEST::tChildRun run = nQVTEST::runChildInterruptedByCtrlCs(
        QV_HOST_PATH, {}, mDirectory.string(),
        {{"TMP", temporary.string()}, {"TEMP", temporary.string()}, {"QV_REGISTRY_SEED", ""}}, ready,
        {std::chrono::milliseconds(delay), std::chrono::microseconds(500)}, std::chrono::seconds(20), interrupted,
        hung);
    const std::string what = "Ctrl-C twice " + std::to_string(delay) + " ms after the sandbox appeared";
    ASSERT_TRUE(interrupted) << what << ": no sandbox or no event sent\n" << run.output;
    EXPECT_FALSE(hung) << what << ": the host did not end\n" << run.output;
    EXPECT_EQ(run.output.find("\nunloaded"), std::string::npos) << what << ": the run was not interrupted\n"
                                                                << run.output;
    EXPECT_TRUE(fs::is_empty(temporary)) << what << " left the sandbox behind\n" << run.output;
    fs::remove_all(temporary);
    fs::create_directories(temporary);
  }
}
#endif

#ifndef _WIN32
// A firmware image the module refuses (a seeded newer version whose file is
// no image of the board) is named in the device's report with the code the
// automatic update itself sent the driver, and with no other: the driver
// hears of no abandoned update.
TEST_F(HostProgram, AFirmwareImageTheModuleRefusesIsNamedInTheReport) {
  const std::string installPath = "C:\\Program Files\\Quellwerk\\QV-Vantix\\";
  struct tCase {
    std::string firmwarePath;  // as the registry holds it
    std::string named;         // the end of the path the report names
  };
  const tCase cases[] = {
      // A header that names another record.
      {installPath + "fpgaFiles\\mfxusb\\qvusbKeswinFPGA_32MS.bin",
       "/Program Files/Quellwerk/QV-Vantix/fpgaFiles/mfxusb/qvusbKeswinFPGA_32MS.bin\n"},
      // A directory.
      {installPath, "/Program Files/Quellwerk/QV-Vantix/\n"},
      // ".." at the drive's root stays there, inside the sandbox.
      {"C:\\..\\..\\..\\..\\..\\..\\Program Files\\\\Quellwerk/QV-Vantix\\.\\fpgaFiles\\mfxusb\\"
       "qvusbKeswinFPGA_32MS.bin",
       "/Program Files/Quellwerk/QV-Vantix/fpgaFiles/mfxusb/qvusbKeswinFPGA_32MS.bin\n"},
      // No file.
      {installPath + "firmware\\missing.bin", "/Program Files/Quellwerk/QV-Vantix/firmware/missing.bin\n"},
  };
  for (const tCase& c : cases) {
    write("seed.txt",
          "[SOFTWARE\\Wow6432Node\\Quellwerk\\QV-Vantix\\Corvane Series Firmware\\PXIe-K124\\newer]\n"
          "SSVersion = dword:0x1A80C0D2\nHardwareVersion = dword:0x1A000000\n"
          "OldestCompatibleVersion = dword:0x19000000\nFirmwarePath = sz:" +
              c.firmwarePath + "\n");
    const tRun run = runHost(mDirectory, {}, "seed.txt");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const size_t line = run.output.find("  firmware update: failed with status -");
    ASSERT_NE(line, std::string::npos) << c.firmwarePath << "\n" << run.output;
    const std::string text = run.output.substr(line, run.output.find('\n', line) + 1 - line);
    EXPECT_NE(text.find(", image /"), std::string::npos) << text;
    EXPECT_EQ(text.find("/.."), std::string::npos) << text;
    EXPECT_EQ(text.rfind("  firmware update: failed with status -200961, image /", 0), 0u) << text;
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), c.named.size())), c.named) << text;
    EXPECT_EQ(run.output.find("-201166"), std::string::npos) << run.output;
  }
}
#endif

// The configuration database is installed in the directory the module reads
// from the seed, and the run says what the module then finds: the directory
// with its closing separator serves the calibration data; without it, or
// where the module reads no directory (an empty SelfRegisteredVtsPath is
// there, so CurrentVtsPath is not read; one of 260 characters or more counts
// as absent), the devices that read their calibration data from the
// database are not brought up.
TEST_F(HostProgram, TheConfigurationDatabaseIsInstalledWhereTheModuleLooks) {
  const std::string longDirectory = "C:\\" + std::string(256, 'a') + "\\";  // 260 characters
  const std::string notRead = "  calibration blob (property 0xE2C00014): not written, error -2147467259";
  struct tCase {
    std::string values;
    int exitCode;
    std::vector<std::string> lines;
  };
  const tCase cases[] = {
      {"SelfRegisteredVtsPath = sz:C:\\Meridex\\\n",
       0,
       {"configuration database installed in C:\\Meridex\\\n", "0 of 4 devices not as expected\n"}},
      {"SelfRegisteredVtsPath = sz:C:\\Meridex\n",
       1,
       {"configuration database installed in C:\\Meridex\\, but the registry names it \"C:\\Meridex\", without its "
        "closing separator: the module looks for C:\\Meridexvts.dll, which does not exist\n",
        notRead, "1 of 4 devices not as expected\n"}},
      {"SelfRegisteredVtsPath = sz:\nCurrentVtsPath = sz:C:\\Other\\\n",
       1,
       {"configuration database not installed: the module reads no install directory (SelfRegisteredVtsPath is "
        "empty, so CurrentVtsPath, C:\\Other\\, is not read; no other value names one), so it will not find the "
        "database\n",
        notRead, "1 of 4 devices not as expected\n"}},
      // The empty value hands on to the tool's directory.
      {"SelfRegisteredVtsPath = sz:\nCurrentVtsPath = sz:C:\\Other\\\nSelfRegisteredPath = sz:C:\\Tool\\\n",
       0,
       {"configuration database installed in C:\\Tool\\\n", "0 of 4 devices not as expected\n"}},
      {"SelfRegisteredVtsPath = sz:" + longDirectory + "\n",
       1,
       {"configuration database not installed: the module reads no install directory (SelfRegisteredVtsPath has "
        "261 characters with its terminator, more than the 260 the module reads; no other value names one), so it "
        "will not find the database\n",
        notRead, "1 of 4 devices not as expected\n"}},
      // The long value is absent, so the current one counts.
      {"SelfRegisteredVtsPath = sz:" + longDirectory + "\nCurrentVtsPath = sz:C:\\Other\\\n",
       0,
       {"configuration database installed in C:\\Other\\\n", "0 of 4 devices not as expected\n"}},
      // Read, but with "vtsutils.dll" as long as the library path buffer.
      {"SelfRegisteredVtsPath = sz:" + longDirectory.substr(0, 251) + "\\\n",
       1,
       {"configuration database installed in " + longDirectory.substr(0, 251) +
            "\\, but the module does not load its libraries from " + longDirectory.substr(0, 251) +
            "\\: with vtsutils.dll the path would be longer than the 263 characters it takes: it will not find the "
            "database\n",
        notRead, "1 of 4 devices not as expected\n"}},
  };
  for (const tCase& c : cases) {
    write("seed.txt", "[Software\\Quellwerk\\Meridex]\n" + c.values);
    const tRun run = runHost(mDirectory, {}, "seed.txt");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.values << "\n" << run.output;
    for (const std::string& line : c.lines) {
      EXPECT_NE(run.output.find(line), std::string::npos) << c.values << ": " << line << "\n" << run.output;
    }
  }
}

TEST_F(HostProgram, ASeedWithAByteOrderMarkAndCommentsAfterValuesIsApplied) {
  write("seed.txt",
        "\xEF\xBB\xBF[SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters]  ; the driver's key\n"
        "OverrideDisabledDevices = dword:1  # shown\n"
        "DisableAutoUpdate = dword:0x2\t; off\n");
  const tRun run = runHost(mDirectory, {}, "seed.txt");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("(2 values)\ndriver parameter OverrideDisabledDevices = 1\n"
                            "driver parameter DisableAutoUpdate = 2\n"),
            std::string::npos)
      << run.output;
}

// A password setting that does not fit is refused: the host names the
// setting and what it must be, never its value, and exits with an error;
// the blank board is left unprogrammed.
TEST_F(HostProgram, APasswordSettingThatDoesNotFitIsNamedWithoutItsValue) {
  const std::string value = "Qp7Rt2Zx";
  struct tCase {
    const char* what;
    std::string data;
  };
  const tCase cases[] = {
      {"too long", "sz:" + value},
      {"not a string", "dword:7"},
      // "Qp", a NUL and "7R": cut at the NUL it would fit.
      {"a NUL before its end", "hex(1):51,00,70,00,00,00,37,00,52,00,00,00"},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    write("seed.txt",
          "[SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters]\nFirstTimeFactoryPassword = " + c.data + "\n");
    const tRun run = runHost(mDirectory, {}, "seed.txt");
    // What the output shows, with the value masked should it leak.
    std::string shown = run.output;
    const bool leaks = shown.find(value) != std::string::npos;
    for (size_t at = shown.find(value); at != std::string::npos; at = shown.find(value))
      shown.replace(at, value.size(), "<value>");
    EXPECT_FALSE(leaks) << "the setting's value appears in the host's output";
    EXPECT_NE(run.exitCode, 0) << shown;
    EXPECT_NE(shown.find("  bring-up: error -50150 ("), std::string::npos) << shown;
    EXPECT_NE(shown.find("  bring-up refused the setting FirstTimeFactoryPassword under "
                         "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters: it must be a "
                         "REG_SZ text of at most 5 UTF-16 units with no NUL before its end\n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("  EEPROM: blank, not programmed\n"), std::string::npos) << shown;
  }
}

// Without options the host brings up the sim's device family and reports
// each device; the passwords written into the blank board never show.
TEST_F(HostProgram, TheMainJobBringsUpEveryDeviceAndReportsIt) {
  // Configured passwords, so the check does not depend on the defaults.
  const std::string external = "Jx3q";
  const std::string factory = "Vw8k2";
  write("seed.txt",
        "[SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters]\n"
        "FirstTimeExternalCalibrationPassword = sz:" +
            external +
            "\n"
            "FirstTimeFactoryPassword = sz:" +
            factory + "\n");
  const tRun run = runHost(mDirectory, {}, "seed.txt");
  const bool leaks = run.output.find(external) != std::string::npos || run.output.find(factory) != std::string::npos;
  ASSERT_FALSE(leaks) << "a configured password appears in the host's output";
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const std::vector<std::string> expected = {
      "device QV Simulated DAQ Device (product 0x00007870)\n"
      "  initializer: nQVTARNR100::tKeswinDriverInitializer\n"
      "  simulated: 1\n"
      "  bring-up: ok\n"
      "  FPGA image: none\n"
      "  EEPROM: not accessed (simulated device)\n"
      "  calibration manager: nQVTARNR100::tSimulatedCalibrationManager\n",
      "device PCIe-K102 (product 0x7427C4C4)\n"
      "  initializer: nQVTARNR100::tBrenDriverInitializer\n"
      "  simulated: 0\n"
      "  bring-up: ok\n"
      "  FPGA image: none\n"
      "  EEPROM: blank, programmed now\n",
      "  FPGA image: mfxusb/qvusbKeswinFPGA_32MS.bin, 4099 bytes, control 57\n",
      "  calibration blob (property 0xE2C00014): not written, error -50150 ",
      "  firmware: 0x1A80C0D0 before, 0x1A80C0D1 after\n"
      "  upload log: Successfully updated firmware on device with S/N 0x01A2B3C4 from version 26.8.0m208 to "
      "version 26.8.0m209.\n",
      "  firmware manager: current version 26.8.0m209\n",
      "0 of 4 devices not as expected\n",
  };
  size_t topographies = 0;
  for (size_t at = run.output.find("::tTopography: error -50910 from the decompressor"); at != std::string::npos;
       at = run.output.find("::tTopography: error -50910 from the decompressor", at + 1)) {
    ++topographies;
  }
  EXPECT_EQ(topographies, 12u) << run.output;
  for (const std::string& text : expected)
    EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
  EXPECT_EQ(run.output.find("firmware update: failed"), std::string::npos) << run.output;
}

}  // namespace
