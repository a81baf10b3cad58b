// Runs a program as a user would and collects what it prints: the host
// program's tests start it in a directory with an environment variable set or
// cleared.  Free of the platform stand-ins' headers, so the Windows form can
// use the system's own.
#pragma once

#include <string>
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

}  // namespace nQVTEST
