/*
 * Keeps a process-wide, mutex-guarded list of failed checks and forwards trace lines to the event
 * log. checkFailed appends a record and reports whether the site is enabled; checkTrace then
 * attaches its formatted line to that record. The enabled flag gates new records only: tracing,
 * reading and clearing ignore it.
 */
#include "platform/kevau/checkTrace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/kevau/eventLog.h"

namespace nQVKEVA100 {
namespace {

struct tState {
  std::mutex mutex;
  std::vector<tCheckRecord> records;
  std::atomic<bool> enabled{true};
};

tState& state() {
  static tState s;
  return s;
}

std::string text(const char* s) { return s != nullptr ? s : ""; }

bool sameSite(const tCheckRecord& r, const tCheckSite& site) {
  return r.path == text(site.path) && r.line == site.line && r.component == text(site.component);
}

}  // namespace

bool checkFailed(const tCheckSite& site) {
  tState& s = state();
  if (!s.enabled.load()) return false;
  std::lock_guard<std::mutex> lock(s.mutex);
  tCheckRecord r;
  r.category = text(site.category);
  r.component = text(site.component);
  r.path = text(site.path);
  r.line = site.line;
  r.checkText = text(site.checkText);
  r.notified = true;
  r.continued = true;
  s.records.push_back(std::move(r));
  return true;
}

void checkTrace(const tCheckSite& site, const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  {
    tState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Searches from the newest record back, so when a site has failed twice the line goes to the
    // second failure. With no match, as after a clear, only the event log gets it.
    for (auto it = s.records.rbegin(); it != s.records.rend(); ++it) {
      if (sameSite(*it, site)) {
        it->traces.emplace_back(line);
        break;
      }
    }
  }
  // The state mutex is released by now, so it is not held while the event log takes its own.
  const std::string prefix = text(site.path) + "(" + std::to_string(site.line) + ")";
  _kevaLogEvent(site.component, prefix.c_str(), 0, site.category, "%s", line);
}

std::vector<tCheckRecord> checkRecords() {
  std::lock_guard<std::mutex> lock(state().mutex);
  return state().records;
}

void clearCheckRecords() {
  std::lock_guard<std::mutex> lock(state().mutex);
  state().records.clear();
}

void setCheckSitesEnabled(bool enabled) { state().enabled.store(enabled); }

}  // namespace nQVKEVA100
