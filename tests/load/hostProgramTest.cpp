// Runs the host program as a user would, with a registry seed file and a
// module path, and checks what it says and how it exits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/childProcess.h"
#include "testsupport/environment.h"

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
  };
  for (const tCase& c : cases) {
    const std::string seed = c.seed.empty() ? std::string("sub") : (write("seed.txt", c.seed), "seed.txt");
    const tRun run = runHost(mDirectory, {}, seed);
    EXPECT_EQ(run.exitCode, 2) << c.seed << "\n" << run.output;
    EXPECT_NE(run.output.find("qvhost: " + c.message), std::string::npos) << c.seed << "\n" << run.output;
    EXPECT_EQ(run.output.find("loading"), std::string::npos) << run.output;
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

// Without options the host brings up the sim's device family and reports
// each device; the passwords written into the blank board never show.
TEST_F(HostProgram, TheMainJobBringsUpEveryDeviceAndReportsIt) {
  // Configured passwords, so the check does not depend on the defaults.
  const std::string external = "Jx3q";
  const std::string factory = "Vw8k2";
  write("seed.txt",
        "[SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters]\n"
        "FirstTimeExternalCalibrationPassword = sz:" + external + "\n"
        "FirstTimeFactoryPassword = sz:" + factory + "\n");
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
  for (const std::string& text : expected) EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
}

}  // namespace
