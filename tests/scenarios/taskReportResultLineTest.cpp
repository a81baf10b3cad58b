// The result line of a host task report for each way a task ends: every
// step ok, a step that failed with a status, one that only warned, and one
// that failed without a status (a value that differs from the sim's); the
// first such step is the one named, and only a clean task counts as ok.
#include <gmock/gmock.h>

#include <string>

#include "sim/host/taskReport.h"

namespace {

using nQVSIM000::tTaskReport;
using nQVTRAX100::tStatus2;

tStatus2 withCode(int32_t code) {
  tStatus2 status;
  if (code != 0) nQVTRAX100::recordPlatformStatus(status, code, "qvtarnru", "source\\step", 7);
  return status;
}

TEST(TaskReportResultLine, EachEndingPrintsItsResultAndCount) {
  struct tCase {
    const char* what;
    int32_t firstCode;  // the status of step "read"; a later step fails too
    bool valueDiffers;  // step "compare" reads a value other than the sim's
    std::string result;
    int failures;
  };
  const tCase cases[] = {
      {"every step ok", 0, false, "result: ok", 0},
      {"a step failed", -200474, true, "result: failed at \"read\" (status -200474)", 1},
      {"a step warned", 200005, true, "result: warning at \"read\" (status 200005)", 1},
      {"a value differs", 0, true, "result: failed at \"compare\"", 1},
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStdout();
    tTaskReport report("task", "Dev1");
    report.step("read", withCode(c.firstCode));
    report.value("compare", "sample 1", c.valueDiffers ? "2" : "1", "1", !c.valueDiffers);
    if (c.valueDiffers) report.fail("later", "also wrong");
    const int failures = report.finish();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(output.substr(output.rfind("result: ")), c.result + "\n");
    EXPECT_EQ(report.failed(), c.failures != 0);
  }
}

}  // namespace
