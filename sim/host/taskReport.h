// The report every task of the host's default run prints, in one format:
//
//   task <name> on <device>
//     step <step>: ok
//     step <step>: failed, status <code> "<description>" at "<source>" line <n>
//     <any other line: settings deployed, supervisors created, values>
//   result: ok                        (or: result: failed at "<step>")
//
// A failure is printed as the framework prints a status: its code, the
// text of its description, its source path and line.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/traxu/tStatus2.h"
#include "platform/traxu/tStatus2Description.h"

namespace nQVSIM000 {

// "-200077 \"...\" at \"source\" line 12"; the description's text is left
// out when the status has none.
inline std::string describeFrameworkStatus(const nQVTRAX100::tStatus2& status) {
  std::string text = std::to_string(status.getCode());
  const nQVTRAX100::tStatus2Description* description = status.getImplementation() != nullptr
                                                           ? status.getImplementation()->getDescription()
                                                           : nullptr;
  if (description != nullptr) {
    char buffer[512] = {};
    description->toString(buffer, sizeof(buffer));
    if (buffer[0] != 0) text += std::string(" \"") + buffer + "\"";
  }
  const char* file = status.getFile();
  text += std::string(" at \"") + (file != nullptr && *file != 0 ? file : "(no source)") + "\" line " +
          std::to_string(status.getLine());
  return text;
}

class tTaskReport {
 public:
  tTaskReport(const std::string& name, const std::string& device) { std::printf("task %s on %s\n", name.c_str(), device.c_str()); }
  tTaskReport(const tTaskReport&) = delete;
  tTaskReport& operator=(const tTaskReport&) = delete;

  // Prints the step with its status; false (and the first failing step
  // kept) when the status holds an error.
  bool step(const char* name, const nQVTRAX100::tStatus2& status) {
    if (status.isNotFatal()) {
      std::printf("  step %s: ok\n", name);
      return true;
    }
    std::printf("  step %s: failed, status %s\n", name, describeFrameworkStatus(status).c_str());
    _fail(name);
    return false;
  }
  // A step that failed for a reason of the host's own (no status).
  void fail(const char* name, const std::string& why) {
    std::printf("  step %s: failed, %s\n", name, why.c_str());
    _fail(name);
  }
  void line(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    std::printf("  ");
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::printf("\n");
  }
  bool ok() const noexcept { return mFailedStep.empty(); }
  const std::string& failedStep() const noexcept { return mFailedStep; }
  // Prints the result; 0 when every step was ok, else 1.
  int finish() {
    if (ok()) {
      std::printf("result: ok\n");
      return 0;
    }
    std::printf("result: failed at \"%s\"\n", mFailedStep.c_str());
    return 1;
  }

 private:
  void _fail(const char* name) {
    if (mFailedStep.empty()) mFailedStep = name;
  }
  std::string mFailedStep;
};

}  // namespace nQVSIM000
