// The platform event log: package life-cycle events and formatted lines.
// The stand-in keeps every entry in memory for tests; QV_EVENTLOG_ECHO=1 in
// the environment also echoes each entry to standard error.
#pragma once

#include <string>
#include <vector>

#include "platform/base/qvbase.h"

namespace nQVKEVA100 {

using tPackageHook = int32_t (*)(int32_t phase);

QV_PLATFORM_API void pkgModulePackageEventLog(int32_t event, const char* moduleFile, const char* buildDescription,
                                              const char* hookName, tPackageHook hook);
QV_PLATFORM_API void _kevaLogEvent(const char* source, const char* locationPrefix, uint32_t severity, const char* tag,
                                   const char* format, ...) __attribute__((format(printf, 5, 6)));

// ---- introspection (tests, host program) --------------------------------
struct tEventLogEntry {
  enum class tKind { packageEvent, line } kind;
  // packageEvent
  int32_t event = 0;
  std::string moduleFile;
  std::string buildDescription;
  std::string hookName;
  tPackageHook hook = nullptr;
  // line
  std::string source;
  std::string locationPrefix;
  uint32_t severity = 0;
  std::string tag;
  std::string text;  // the formatted line
};
QV_PLATFORM_API std::vector<tEventLogEntry> eventLogEntries();
QV_PLATFORM_API void clearEventLog();

}  // namespace nQVKEVA100
