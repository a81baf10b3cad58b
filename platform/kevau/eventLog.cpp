/*
 * Collects package events and formatted lines in one process-wide list, ordered by when each
 * append gets the mutex. Both writers build and echo their entry before locking, so the lock
 * covers only the append and echoed lines may appear in another order than the list. Readers
 * receive a copy.
 */
#include "platform/kevau/eventLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace nQVKEVA100 {
namespace {

std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
std::vector<tEventLogEntry>& log() {
  static std::vector<tEventLogEntry> entries;
  return entries;
}
// Asks the environment again for each entry; only the exact value 1 turns the echo on.
bool echo() {
  const char* e = std::getenv("QV_EVENTLOG_ECHO");
  return e != nullptr && std::strcmp(e, "1") == 0;
}
// Building a std::string from a null pointer is undefined, so null arguments become empty text.
std::string orEmpty(const char* s) { return s != nullptr ? std::string(s) : std::string(); }

}  // namespace

void pkgModulePackageEventLog(int32_t event, const char* moduleFile, const char* buildDescription, const char* hookName,
                              tPackageHook hook) {
  tEventLogEntry e{};
  e.kind = tEventLogEntry::tKind::packageEvent;
  e.event = event;
  e.moduleFile = orEmpty(moduleFile);
  e.buildDescription = orEmpty(buildDescription);
  e.hookName = orEmpty(hookName);
  e.hook = hook;
  if (echo()) {
    std::fprintf(stderr, "[eventlog] package %s event %d (%s)\n", e.moduleFile.c_str(), event,
                 e.buildDescription.c_str());
  }
  std::lock_guard<std::mutex> g(logMutex());
  log().push_back(std::move(e));
}

void _kevaLogEvent(const char* source, const char* locationPrefix, uint32_t severity, const char* tag,
                   const char* format, ...) {
  char buffer[2048];
  va_list ap;
  va_start(ap, format);
  // Text beyond 2047 characters is cut, as vsnprintf keeps the last byte for the terminator. A
  // null format gives an empty line.
  std::vsnprintf(buffer, sizeof buffer, format != nullptr ? format : "", ap);
  va_end(ap);
  tEventLogEntry e{};
  e.kind = tEventLogEntry::tKind::line;
  e.source = orEmpty(source);
  e.locationPrefix = orEmpty(locationPrefix);
  e.severity = severity;
  e.tag = orEmpty(tag);
  e.text = buffer;
  if (echo()) {
    std::fprintf(stderr, "[eventlog] %s %s%s", e.source.c_str(), e.locationPrefix.c_str(), e.text.c_str());
  }
  std::lock_guard<std::mutex> g(logMutex());
  log().push_back(std::move(e));
}

std::vector<tEventLogEntry> eventLogEntries() {
  std::lock_guard<std::mutex> g(logMutex());
  return log();
}

void clearEventLog() {
  std::lock_guard<std::mutex> g(logMutex());
  log().clear();
}

}  // namespace nQVKEVA100
