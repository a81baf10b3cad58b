/*
 * Reports a fatal text to the event log and standard error, then calls a replaceable handler.
 * Reporting comes first because the default handler aborts.
 */
#include "platform/kevau/halt.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/kevau/eventLog.h"

namespace nQVKEVA100 {
namespace {

void defaultHalt(const char* /*text*/) { std::abort(); }
std::atomic<tHaltHandler> gHandler{&defaultHalt};

}  // namespace

void ssHalt(const char* text) {
  _kevaLogEvent("ssHalt", "", 10, "", "fatal halt: %s\n", text != nullptr ? text : "");
  std::fprintf(stderr, "fatal halt: %s\n", text != nullptr ? text : "");
  gHandler.load()(text);
}

tHaltHandler setHaltHandler(tHaltHandler handler) {
  // Null never reaches gHandler, so ssHalt can call it unchecked.
  return gHandler.exchange(handler != nullptr ? handler : &defaultHalt);
}

}  // namespace nQVKEVA100
