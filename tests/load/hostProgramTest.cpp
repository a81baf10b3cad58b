// Runs the host program as a user would, with a registry seed file and a
// module path, and checks what it says and how it exits.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct tRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs qvhost with args in directory, QV_REGISTRY_SEED set to seed (unset
// when empty).
tRun runHost(const fs::path& directory, const std::vector<std::string>& args, const std::string& seed = "") {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], 1);
    dup2(pipeEnds[1], 2);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (chdir(directory.c_str()) != 0) _exit(127);
    if (seed.empty()) {
      unsetenv("QV_REGISTRY_SEED");
    } else {
      setenv("QV_REGISTRY_SEED", seed.c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(QV_HOST_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(QV_HOST_PATH, argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  tRun run;
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class HostProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    mDirectory = fs::path(::testing::TempDir()) / ("qvhost-" + std::to_string(getpid()));
    fs::create_directories(mDirectory / "sub");
  }
  void TearDown() override { fs::remove_all(mDirectory); }
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(mDirectory / name, std::ios::binary) << text;
    return mDirectory / name;
  }
  fs::path mDirectory;
};

TEST_F(HostProgram, EachModuleFailureNamesItsCauseAndTheAbsolutePath) {
  write("notes.txt", "plain text\n");
  const std::string dir = mDirectory.string();
  struct tCase {
    std::string module;  // relative paths are taken from mDirectory
    std::string message;
  };
  const tCase cases[] = {
      {"missing.so", dir + "/missing.so: no such file"},
      {"sub", dir + "/sub: it is a directory"},
      {"sub/../notes.txt", dir + "/notes.txt: not a shared library"},
      {QV_HOST_PATH, std::string(QV_HOST_PATH) + ": not a loadable shared library"},
      {QV_NOT_A_MODULE_PATH,
       std::string(QV_NOT_A_MODULE_PATH) + ": the library has no DllMain entry point, so it is not a module"},
      {QV_REFUSING_MODULE_PATH, std::string(QV_REFUSING_MODULE_PATH) + ": its entry point DllMain refused to load"},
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
  const fs::path module = fs::path(QV_MODULE_PATH);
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
  const std::string dir = mDirectory.string();
  const std::string parameters = "[SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters]\n";
  const std::string install = "[Software\\Quellwerk\\Meridex]\n";
  struct tCase {
    std::string seed;  // file text; empty: the seed path is the directory sub
    std::string message;
  };
  const std::string inParameters = " in [SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters] is ";
  const tCase cases[] = {
      {"", "registry seed not applied: " + dir + "/sub: cannot be read: is a directory"},
      {parameters + "OverrideDisabledDevices = sz:1\n",
       "registry seed: OverrideDisabledDevices" + inParameters + "sz (4 bytes); it must be dword (4 bytes)"},
      {parameters + "DisableAutoUpdate = qword:1\n",
       "registry seed: DisableAutoUpdate" + inParameters + "qword (8 bytes); it must be dword"},
      {parameters + "DisableAutoUpdate = hex(4):01\n",
       "registry seed: DisableAutoUpdate" + inParameters + "dword (1 byte); it must be dword"},
      {install + "SelfRegisteredVtsPath = dword:1\n",
       "registry seed: SelfRegisteredVtsPath in [Software\\Quellwerk\\Meridex] is dword (4 bytes); it must be sz"},
      {parameters + "OverrideDisabledDevices = dword:1 # on\nDisableAutoUpdate = dword:x\n",
       "registry seed not applied: " + dir + "/seed.txt:3: bad number"},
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

}  // namespace
