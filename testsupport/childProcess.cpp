#include "testsupport/childProcess.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <thread>
#else
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace nQVTEST {

#ifdef _WIN32

namespace {

// One argument quoted as the C run-time's command-line parser reads it back.
void appendQuoted(std::string& line, const std::string& argument) {
  line.push_back('"');
  size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') backslashes = backslashes * 2 + 1;
    line.append(backslashes, '\\');
    backslashes = 0;
    line.push_back(c);
  }
  line.append(backslashes * 2, '\\');
  line.push_back('"');
}

}  // namespace

std::string thisExecutable() {
  char path[4096];
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  return n > 0 && n < sizeof path ? std::string(path, n) : std::string();
}

namespace {

// A child started with its standard output and error on one pipe.
struct tStartedChild {
  HANDLE readEnd = nullptr;
  PROCESS_INFORMATION process{};
};

// Starts program with args in directory, in this process's console; false
// when it cannot be started.  The child inherits this process's
// environment as it is now.
bool startChild(const std::string& program, const std::vector<std::string>& args, const std::string& directory,
                tStartedChild& child, DWORD pipeBytes = 0) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&child.readEnd, &writeEnd, &inherit, pipeBytes)) return false;
  SetHandleInformation(child.readEnd, HANDLE_FLAG_INHERIT, 0);

  std::string line;
  appendQuoted(line, program);
  for (const std::string& a : args) {
    line.push_back(' ');
    appendQuoted(line, a);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  std::vector<char> commandLine(line.begin(), line.end());
  commandLine.push_back('\0');
  const BOOL started = CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      directory.c_str(), &startup, &child.process);
  CloseHandle(writeEnd);
  if (!started) CloseHandle(child.readEnd);
  return started != 0;
}

// Everything the child printed until it closed its output.
std::string readOutput(HANDLE readEnd) {
  std::string output;
  char buffer[4096];
  DWORD n = 0;
  while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0) output.append(buffer, n);
  return output;
}

// Waits for the child's end and takes what it printed (read) and its exit code.
tChildRun finishChild(tStartedChild& child, const std::string& output) {
  tChildRun run;
  CloseHandle(child.readEnd);
  // The child's text-mode output ends its lines with CR LF; compare as LF.
  run.output.reserve(output.size());
  for (size_t i = 0; i < output.size(); ++i) {
    if (output[i] == '\r' && i + 1 < output.size() && output[i + 1] == '\n') continue;
    run.output.push_back(output[i]);
  }
  WaitForSingleObject(child.process.hProcess, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(child.process.hProcess, &code)) run.exitCode = static_cast<int>(code);
  CloseHandle(child.process.hThread);
  CloseHandle(child.process.hProcess);
  return run;
}

BOOL WINAPI ignoreConsoleEvent(DWORD) { return TRUE; }

}  // namespace

tChildRun runChild(const std::string& program, const std::vector<std::string>& args, const std::string& directory,
                   const char* variableName, const std::string& variableValue) {
  SetEnvironmentVariableA(variableName, variableValue.empty() ? nullptr : variableValue.c_str());
  tStartedChild child;
  if (!startChild(program, args, directory, child)) return tChildRun{};
  const std::string output = readOutput(child.readEnd);
  return finishChild(child, output);
}

tChildRun runChildInterruptedByCtrlC(const std::string& program, const std::vector<std::string>& args,
                                     const std::string& directory,
                                     const std::vector<std::pair<std::string, std::string>>& variables,
                                     const std::function<bool(const std::string&)>& ready, bool& interrupted) {
  bool hung = false;
  return runChildInterruptedByCtrlCs(program, args, directory, variables, ready, {std::chrono::microseconds(0)},
                                     std::chrono::milliseconds(INFINITE), interrupted, hung);
}

tChildRun runChildInterruptedByCtrlCs(const std::string& program, const std::vector<std::string>& args,
                                      const std::string& directory,
                                      const std::vector<std::pair<std::string, std::string>>& variables,
                                      const std::function<bool(const std::string&)>& ready,
                                      const std::vector<std::chrono::microseconds>& pauses,
                                      std::chrono::milliseconds endBound, bool& interrupted, bool& hung) {
  interrupted = false;
  hung = false;
  // A console of this process's own, made once: the one it may share with
  // whatever started it is left, and this process ignores the events it
  // sends to its console.
  static const bool ownConsole = [] {
    FreeConsole();
    return AllocConsole() != 0 && SetConsoleCtrlHandler(ignoreConsoleEvent, TRUE) != 0;
  }();
  if (!ownConsole) return tChildRun{};
  // The variables are the child's: this process's own are put back once it
  // has started.
  std::vector<std::pair<std::string, std::string>> own;
  for (const auto& [name, value] : variables) {
    char previous[32768];
    const DWORD n = GetEnvironmentVariableA(name.c_str(), previous, sizeof previous);
    own.emplace_back(name, n > 0 && n < sizeof previous ? std::string(previous, n) : std::string());
    SetEnvironmentVariableA(name.c_str(), value.c_str());
  }
  // A pipe of one byte: a child that prints on once the reads stop waits
  // for them inside its write.
  tStartedChild child;
  const bool started = startChild(program, args, directory, child, 1);
  for (const auto& [name, value] : own) SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str());
  if (!started) return tChildRun{};
  std::string output;
  char c = 0;
  DWORD n = 0;
  while (!ready(output) && ReadFile(child.readEnd, &c, 1, &n, nullptr) && n == 1) output.push_back(c);
  if (ready(output)) {
    interrupted = true;
    for (const std::chrono::microseconds pause : pauses) {
      // Spun, not slept: a sleep lasts a scheduler's tick at least.
      const auto at = std::chrono::steady_clock::now() + pause;
      while (std::chrono::steady_clock::now() < at) {
      }
      interrupted = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0 && interrupted;
    }
  }
  // The rest is read in a thread of its own, so that a child that does not
  // end within the bound is ended and named as hung.
  std::string rest;
  std::thread reader([&] { rest = readOutput(child.readEnd); });
  const DWORD bound = endBound.count() >= INFINITE ? INFINITE : static_cast<DWORD>(endBound.count());
  if (WaitForSingleObject(child.process.hProcess, bound) != WAIT_OBJECT_0) {
    hung = true;
    TerminateProcess(child.process.hProcess, 1);
  }
  reader.join();
  output += rest;
  return finishChild(child, output);
}

#else

std::string thisExecutable() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  return n > 0 && static_cast<size_t>(n) < sizeof path ? std::string(path, static_cast<size_t>(n)) : std::string();
}

tChildRun runChild(const std::string& program, const std::vector<std::string>& args, const std::string& directory,
                   const char* variableName, const std::string& variableValue) {
  tChildRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], 1);
    dup2(pipeEnds[1], 2);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (chdir(directory.c_str()) != 0) _exit(127);
    if (variableValue.empty()) {
      unsetenv(variableName);
    } else {
      setenv(variableName, variableValue.c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  char buffer[4096];
  ssize_t n = 0;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

#endif

}  // namespace nQVTEST
