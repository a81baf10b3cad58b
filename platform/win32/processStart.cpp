/*
 * Leaves start and end marks in a file the environment names; a failed open is silently ignored.
 */
#include "platform/win32/processStart.h"

#include <cstdio>
#include <cstdlib>

namespace nQVWIN000 {

void markProcessStarted() {
  const char* marker = std::getenv(kStartMarkerVariable);
  if (marker == nullptr || *marker == 0) return;
  if (std::FILE* f = std::fopen(marker, "w")) std::fclose(f);
}

void markProcessEnded(int result) {
  const char* marker = std::getenv(kStartMarkerVariable);
  if (marker == nullptr || *marker == 0) return;
  // Mode "w" truncates the empty start marker, so result 3 leaves just "ended 3".
  if (std::FILE* f = std::fopen(marker, "w")) {
    std::fprintf(f, "ended %d\n", result);
    std::fclose(f);
  }
}

}  // namespace nQVWIN000
