// qvhost's command line: every option in one table (its name, its value,
// the bounds the task it feeds accepts and its help text), one parser and
// one refusal.  `--help` is printed from the same table.
#pragma once

#include <cstdint>
#include <string>

#include "sim/host/defaultRun.h"
#include "sim/host/hostileRun.h"

namespace nQVSIM000 {

struct tHostOptions {
  std::string modulePath;
  int64_t hwtspSamples = -1;
  int64_t dmmValues = -1;
  int64_t dmmTaskValues = -1;
  int64_t aiTaskProduct = -1;
  int64_t aoTaskProduct = -1;
  int64_t dioTaskProduct = -1;
  bool selfCalibrate = false;
  bool help = false;
  tDefaultRunOptions defaultRun;
  bool defaultRunChosen = false;
  tHostileFault hostile = tHostileFault::none;
  // A run of its own was asked for (not the default run).
  bool singleRunChosen() const;
};

// Parses argv into options.  Relative module paths are made absolute.  On
// a refusal, error holds the message naming the option, its value and why
// (with the usage), and the result is false.
bool parseHostOptions(int argc, char** argv, tHostOptions& options, std::string& error);

// The usage line and the help text, both from the option table.
std::string hostUsage();
std::string hostHelp();

}  // namespace nQVSIM000
