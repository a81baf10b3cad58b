// The host program's task reports as a user reads them: each line says
// only what happened (the reads made, what they gave, the control refused,
// the time the sample clocks took), and each message names the true cause.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "testsupport/childProcess.h"
#include "testsupport/environment.h"

namespace {

namespace fs = std::filesystem;

nQVTEST::tChildRun runHost(const std::vector<std::string>& args) {
  return nQVTEST::runChild(QV_HOST_PATH, args, ".", "QV_REGISTRY_SEED", "");
}

// The report of the task named, from its "task" line to its result line;
// empty when the output holds none.
std::string taskReport(const std::string& output, const std::string& task) {
  const size_t start = output.find("task " + task + " on ");
  if (start == std::string::npos) return "";
  const size_t result = output.find("\nresult: ", start);
  const size_t end = result == std::string::npos ? std::string::npos : output.find('\n', result + 1);
  return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A fault that stops the digital input at its first read: the report names
// the failed read and nothing about reads that were never made.
TEST(HostTaskReport, ADigitalInputWhoseFirstReadFailsReportsTheFailureAndNoReads) {
  const struct {
    const char* fault;
    const char* status;
  } cases[] = {{"missed-clock", "-200474"}, {"no-ack", "-200474"}, {"error-bits", "-200714"}};
  for (const auto& c : cases) {
    const nQVTEST::tChildRun run = runHost({"--hostile", c.fault});
    const std::string report = taskReport(run.output, "hardware-timed single-point digital input");
    ASSERT_FALSE(report.empty()) << c.fault << "\n" << run.output;
    EXPECT_NE(report.find(std::string("read a sample: failed: status ") + c.status), std::string::npos)
        << c.fault << "\n"
        << report;
    for (const char* unsaid : {"reads equal", "reads differ", "allocated", "allocations", "value read"}) {
      EXPECT_EQ(report.find(unsaid), std::string::npos) << c.fault << ": " << unsaid << "\n" << report;
    }
    EXPECT_EQ(count(report, "failed:"), 1u) << c.fault << "\n" << report;
  }
}

// The same of the AI reads and the AO writes the sim stops answering: the
// failed step, and no allocation count of reads that never gave a sample or
// writes never made (the one allocation is the failure's own status
// record).
TEST(HostTaskReport, AnAIReadOrAOWriteThatFailsReportsTheFailureAndNoAllocations) {
  const struct {
    const char* task;
    const char* failure;
  } tasks[] = {
      {"on-demand AI read", "  read: failed: status -"},
      {"software-timed AI acquisition", "  read: failed: status -"},
      {"AO write read back", "  write and read back: failed: status -"},
  };
  for (const char* fault : {"missed-clock", "no-ack", "error-bits"}) {
    const nQVTEST::tChildRun run = runHost({"--hostile", fault});
    for (const auto& t : tasks) {
      const std::string report = taskReport(run.output, t.task);
      ASSERT_FALSE(report.empty()) << fault << " " << t.task << "\n" << run.output;
      EXPECT_NE(report.find(t.failure), std::string::npos) << fault << "\n" << report;
      EXPECT_EQ(report.find("allocat"), std::string::npos) << fault << "\n" << report;
      EXPECT_EQ(count(report, "failed:"), 1u) << fault << "\n" << report;
    }
  }
}

// The finite acquisition is committed with the samples per channel it
// reads, past the expert's default of 1000 too.
TEST(HostTaskReport, AFiniteAcquisitionIsCommittedForTheSamplesItReads) {
  for (const char* samples : {"5", "1001"}) {
    const nQVTEST::tChildRun run = runHost({"--task", "ai-timed", "--samples", samples});
    EXPECT_EQ(run.exitCode, 0) << samples << "\n" << run.output;
    const std::string report = taskReport(run.output, "software-timed AI acquisition");
    EXPECT_NE(report.find(std::string("set 0x1310 = ") + samples + "\n"), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("value ") + samples + " ai1: "), std::string::npos) << report;
    EXPECT_NE(report.find("result: ok"), std::string::npos) << report;
  }
}

// The run's time line counts the sample clocks of every task that reads on
// one (100 digital reads at 1 kHz, N AI samples at the rate), and the
// virtual clock has run at least as long.
TEST(HostTaskReport, TheTimeLineCountsTheSampleClocksOfEveryTask) {
  const struct {
    std::vector<std::string> args;
    double sampleClockMs;
  } cases[] = {
      {{"--task", "digital"}, 100.0},
      {{"--task", "ai-timed", "--samples", "20", "--rate", "500"}, 40.0},
      {{"--task", "digital", "--task", "ai-timed", "--samples", "10"}, 110.0},
  };
  const std::regex line(
      R"(time: [0-9.]+ ms wall, ([0-9.]+) ms on the virtual clock \(([0-9.]+) ms of sample clocks\))");
  for (const auto& c : cases) {
    const nQVTEST::tChildRun run = runHost(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::smatch time;
    ASSERT_TRUE(std::regex_search(run.output, time, line)) << run.output;
    EXPECT_DOUBLE_EQ(std::stod(time[2]), c.sampleClockMs) << time[0];
    EXPECT_GE(std::stod(time[1]), c.sampleClockMs) << time[0];
  }
}

// Every control the hostile device refuses is named with its primitive on
// the step's line, at the line that refused it; the digital task's is the
// first operation of the commit list it printed.
TEST(HostTaskReport, ARefusedControlIsNamedWithItsPrimitive) {
  const nQVTEST::tChildRun run = runHost({"--hostile", "control-error"});
  EXPECT_EQ(run.exitCode, 1) << run.output;
  const std::regex refusal(
      R"(: failed: status -50150 at "[^"]+" line (\d+)( \(control \d+ to primitive \d+ refused\))?\n)");
  size_t refusals = 0;
  for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), refusal); it != std::sregex_iterator();
       ++it) {
    ++refusals;
    EXPECT_NE((*it)[1], "0") << (*it)[0];
    EXPECT_TRUE((*it)[2].matched) << (*it)[0];
  }
  // Both AI tasks, the AO commit and uncommit, both digital tasks, the meter.
  EXPECT_EQ(refusals, 7u) << run.output;
  const std::string digital = taskReport(run.output, "static digital write and read");
  std::smatch first;
  ASSERT_TRUE(std::regex_search(digital, first, std::regex(R"(    commit   \{(\d+), (\d+)\})"))) << digital;
  EXPECT_NE(digital.find("commit: failed: status -50150 at \"sim\\task\\tHostTaskFacade\" line "), std::string::npos)
      << digital;
  EXPECT_NE(digital.find("(control " + first[2].str() + " to primitive " + first[1].str() + " refused)\n"),
            std::string::npos)
      << digital;
  EXPECT_NE(taskReport(run.output, "DC-voltage multimeter reading").find("(control 600 to primitive "),
            std::string::npos)
      << run.output;
}

// The meter's overrange reading is printed with its warning, as the sim
// gave it.
TEST(HostTaskReport, TheMetersWarnedReadIsPrintedWithItsWarning) {
  const nQVTEST::tChildRun run = runHost({"--hostile", "error-bits"});
  const std::string report = taskReport(run.output, "DC-voltage multimeter reading");
  EXPECT_NE(report.find("read: warning: status 200005"), std::string::npos) << report;
  EXPECT_NE(report.find("value dmm 1: NaN with warning 200005 (sim overrange on the 2 V range, no reading)\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("result: warning at \"read\" (status 200005)"), std::string::npos) << report;
}

// --ao-task lists every attribute each expert enumerates, as --ai-task
// does: a heading with the count, then that many lines.
TEST(HostTaskReport, TheAOTaskListsEveryAttributeOfItsExperts) {
  const nQVTEST::tChildRun run = runHost({"--ao-task"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::string listed;
  for (const char* heading :
       {"AO device expert attributes (", "AO timing expert attributes (", "AO channel expert attributes of ao0 ("}) {
    const size_t at = run.output.find(std::string("\n") + heading);
    ASSERT_NE(at, std::string::npos) << heading << "\n" << run.output;
    const size_t n = std::stoul(run.output.substr(at + 1 + std::string(heading).size()));
    EXPECT_GT(n, 0u) << heading;
    size_t line = run.output.find('\n', at + 1);
    for (size_t i = 0; i < n; ++i) {
      const size_t next = run.output.find('\n', line + 1);
      const std::string text = run.output.substr(line + 1, next - line - 1);
      EXPECT_TRUE(std::regex_match(text, std::regex("  0x[0-9A-F]{4} .*"))) << heading << " line " << i << ": " << text;
      listed += text + "\n";
      line = next;
    }
  }
  for (const char* id : {"0x186D", "0x230B", "0x1453", "0x22B1", "0x22B2", "0x1315", "0x1300", "0x1393", "0x1347",
                         "0x1344", "0x22C8", "0x1926"}) {
    EXPECT_NE(listed.find(std::string("  ") + id + " "), std::string::npos) << id << "\n" << listed;
  }
}

// After its commit each task prints the effective values of three device
// attributes: what the experts settled on, without the ranges the listings
// before it give.
TEST(HostTaskReport, ACommittedTaskPrintsTheValuesItSettledOn) {
  const struct {
    const char* option;
    std::vector<std::string> ids;
  } tasks[] = {{"--ai-task", {"0x186C", "0x1211", "0x2232"}}, {"--ao-task", {"0x186D", "0x230B", "0x22B1"}}};
  for (const auto& t : tasks) {
    const nQVTEST::tChildRun run = runHost({t.option});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    size_t at = run.output.find("\n  verified and committed\n");
    ASSERT_NE(at, std::string::npos) << t.option << "\n" << run.output;
    at = run.output.find('\n', at + 1);
    for (const std::string& id : t.ids) {
      const size_t next = run.output.find('\n', at + 1);
      const std::string line = run.output.substr(at + 1, next - at - 1);
      EXPECT_TRUE(std::regex_match(line, std::regex("  " + id + " -?[0-9]+"))) << t.option << ": " << line;
      at = next;
    }
  }
}

// --hwtsp-read prints each sample beside what the sim drove on its clock.
TEST(HostTaskReport, TheSinglePointReadComparesEachSampleWithTheSim) {
  const nQVTEST::tChildRun run = runHost({"--hwtsp-read", "5"});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  for (int k = 1; k <= 5; ++k) {
    char line[64];
    std::snprintf(line, sizeof line, "sample %d: 0x%04x (sim 0x%04x)\n", k, k, k);
    EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
  }
  EXPECT_NE(run.output.find("values: 5 of 5 samples equal what the sim drove\n"), std::string::npos) << run.output;
}

// A name that is not "ai" and one or two digits below the sim's 16 signals
// is refused and echoed as given, whatever its characters.
TEST(HostTaskReport, AChannelNameIsEchoedAsGiven) {
  for (const std::string name : {"\xC3\xA4", "bi0", "ax1", "ai00001", "ai16"}) {
    const nQVTEST::tChildRun run = runHost({"--task", "ai-on-demand", "--channels", "ai0," + name});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("choose the channels: failed: the sim has no signal on \"" + name + "\"\n"),
              std::string::npos)
        << run.output;
  }
}

#ifndef _WIN32
// QV_FILE_SANDBOX naming what is no directory is refused as such.
TEST(HostTaskReport, ASandboxPathThatIsNoDirectoryIsNamedAsSuch) {
  const fs::path directory =
      fs::absolute(::testing::TempDir()) / ("qvhost-report-" + std::to_string(nQVTEST::processId()));
  fs::create_directories(directory);
  std::ofstream(directory / "file") << "x";
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {(directory / "file").string(), (directory / "file").string() + " is not a directory (it is a regular file)"},
      {"/dev/null", "/dev/null is not a directory (it is a character device)"},
      {(directory / "none").string(), "the directory " + (directory / "none").string() + " does not exist"},
  };
  for (const auto& c : cases) {
    const nQVTEST::tChildRun run = nQVTEST::runChild(QV_HOST_PATH, {}, directory.string(), "QV_FILE_SANDBOX", c.path);
    EXPECT_EQ(run.exitCode, 1) << c.path << "\n" << run.output;
    EXPECT_NE(run.output.find("qvhost: the bring-up's file sandbox cannot be made: " + c.message + "\n"),
              std::string::npos)
        << c.path << "\n"
        << run.output;
  }
  fs::remove_all(directory);
}
#endif

}  // namespace
