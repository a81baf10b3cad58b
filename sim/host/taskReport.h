// The report of one task of the host's run, as a user reads it:
//
//   task <name> on <device>
//     <step>: ok
//     <step>: failed: status <code> "<description>" at "<source>" line <n>
//     <step>: failed: status <code> ... line <n> (control <code> to primitive <id> refused)
//     settings deployed: <line>
//     supervisor created: <class>
//     value <what>: <read> (sim <expected>)
//   result: ok | result: failed at "<step>" (status <code>) | result: warning at "<step>" (status <code>)
//
// A warning is shown with its step and counts as that step's outcome; the
// first step that records an error or a warning, or whose values differ
// from the sim's, is the task's failing step.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/traxu/tStatus2.h"
#include "platform/traxu/tStatus2Description.h"

namespace nQVSIM000 {

// A status as the framework prints it: "<code> "<description>" at
// "<source>" line <n>", the description left out when the status has none.
inline std::string describeFrameworkStatus(const nQVTRAX100::tStatus2& status) {
  std::string text = std::to_string(status.getCode());
  const nQVTRAX100::tStatus2Description* description =
      status.getImplementation() != nullptr ? status.getImplementation()->getDescription() : nullptr;
  if (description != nullptr) {
    char buffer[512] = {};
    description->toString(buffer, sizeof(buffer));
    if (buffer[0] != 0) text += std::string(" \"") + buffer + "\"";
  }
  const char* file = status.getFile();
  text += std::string(" at \"") + (file != nullptr ? file : "") + "\" line " + std::to_string(status.getLine());
  return text;
}

// How a task ended and what it left behind once destroyed.
struct tTaskOutcome {
  std::string failedStep;   // empty when every step succeeded
  int32_t code = 0;         // the failing step's status (0: none; above 0: the step warned)
  size_t settingsLeft = 0;  // settings still deployed
  int64_t supervisorsLeft = 0;
  int64_t referencesLeft = 0;  // store references not given back
};

class tTaskReport {
 public:
  tTaskReport(const char* name, const char* device) { std::printf("task %s on %s\n", name, device); }

  // Prints the step's outcome; false when its status holds an error or a
  // warning.
  bool step(const char* name, const nQVTRAX100::tStatus2& status) { return step(name, status, std::string()); }
  // The same, naming after the status what gave it (the control refused),
  // when known.
  bool step(const char* name, const nQVTRAX100::tStatus2& status, const std::string& cause) {
    const int32_t code = status.getCode();
    if (code == 0) {
      std::printf("  %s: ok\n", name);
      return true;
    }
    std::printf("  %s: %s: status %s%s\n", name, code < 0 ? "failed" : "warning",
                describeFrameworkStatus(status).c_str(), cause.empty() ? "" : (" (" + cause + ")").c_str());
    _first(name, code);
    return false;
  }
  // A step that failed without a status (a missing object, a wrong value).
  bool fail(const char* name, const std::string& why) {
    std::printf("  %s: failed: %s\n", name, why.c_str());
    _first(name, 0);
    return false;
  }
  void settings(const std::string& line) { std::printf("  settings deployed: %s\n", line.c_str()); }
  void supervisor(const std::string& className) { std::printf("  supervisor created: %s\n", className.c_str()); }
  void note(const std::string& line) { std::printf("  %s\n", line.c_str()); }
  // A value read beside the sim's; a mismatch fails the step.
  bool value(const char* step, const std::string& what, const std::string& read, const std::string& expected,
             bool matches) {
    std::printf("  value %s: %s (sim %s)%s\n", what.c_str(), read.c_str(), expected.c_str(), matches ? "" : " differs");
    if (!matches) _first(step, 0);
    return matches;
  }

  // Prints the result line; the failure count (0 or 1).
  int finish() {
    if (mFailedStep.empty()) {
      std::printf("result: ok\n");
      return 0;
    }
    if (mFailedCode > 0) {
      // The task stopped at a step that warned: not ok, but no failure.
      std::printf("result: warning at \"%s\" (status %d)\n", mFailedStep.c_str(), mFailedCode);
    } else if (mFailedCode != 0) {
      std::printf("result: failed at \"%s\" (status %d)\n", mFailedStep.c_str(), mFailedCode);
    } else {
      std::printf("result: failed at \"%s\"\n", mFailedStep.c_str());
    }
    return 1;
  }
  // The outcome with what the task left behind, each leftover printed (and
  // failing the step "clean up" when nothing failed before).
  tTaskOutcome outcome(size_t settingsLeft, int64_t supervisorsLeft, int64_t referencesLeft) {
    if (settingsLeft != 0 || supervisorsLeft != 0 || referencesLeft != 0) {
      fail("clean up", std::to_string(settingsLeft) + " settings deployed, " + std::to_string(supervisorsLeft) +
                           " supervisors alive, " + std::to_string(referencesLeft) + " store references held");
    }
    return tTaskOutcome{mFailedStep, mFailedCode, settingsLeft, supervisorsLeft, referencesLeft};
  }
  bool failed() const noexcept { return !mFailedStep.empty(); }
  const std::string& failedStep() const noexcept { return mFailedStep; }
  int32_t failedCode() const noexcept { return mFailedCode; }

 private:
  void _first(const char* name, int32_t code) {
    if (!mFailedStep.empty()) return;
    mFailedStep = name;
    mFailedCode = code;
  }
  std::string mFailedStep;
  int32_t mFailedCode = 0;
};

}  // namespace nQVSIM000
