// Runs a program as a user would and collects what it prints: the host
// program's tests start it in a directory with an environment variable set or
// cleared.  Free of the platform stand-ins' headers, so the Windows form can
// use the system's own.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace nQVTEST {

struct tChildRun {
  int exitCode = -1;
  std::string output;  // standard output and standard error together
};

// The path of this process's own program, to start it again as a child.
std::string thisExecutable();

// Runs program with args in directory; the variable variableName is set to
// variableValue for the child, or cleared when variableValue is empty.
tChildRun runChild(const std::string& program, const std::vector<std::string>& args, const std::string& directory,
                   const char* variableName, const std::string& variableValue);

#ifdef _WIN32
// Runs program as runChild does, with the variables set for it, in a
// console of this process's own (made once, apart from the console of
// whatever started this process), and reads what it prints until
// ready(what it printed so far) answers true; then, the reads stopped,
// presses Ctrl-C there: the system sends CTRL_C_EVENT to every process of
// that console (this one ignores it), and the reads go on to the end.  The
// child's output goes through a pipe of one byte, so a child that prints
// on after the test stopped reading is held inside its write until the
// event comes.  interrupted tells whether the event was sent.
tChildRun runChildInterruptedByCtrlC(const std::string& program, const std::vector<std::string>& args,
                                     const std::string& directory,
                                     const std::vector<std::pair<std::string, std::string>>& variables,
                                     const std::function<bool(const std::string&)>& ready, bool& interrupted);
// The same with Ctrl-C pressed once after each of pauses (the first counted
// from ready's true, spun so that half a millisecond is one), and the child's
// end awaited for at most endBound: a child still running then is ended and
// hung is set.
tChildRun runChildInterruptedByCtrlCs(const std::string& program, const std::vector<std::string>& args,
                                      const std::string& directory,
                                      const std::vector<std::pair<std::string, std::string>>& variables,
                                      const std::function<bool(const std::string&)>& ready,
                                      const std::vector<std::chrono::microseconds>& pauses,
                                      std::chrono::milliseconds endBound, bool& interrupted, bool& hung);
#endif

}  // namespace nQVTEST
