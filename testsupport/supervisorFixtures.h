// Fixtures of the supervisor tests: the sim's supervisor driver and device
// under the test namespace, and a yield hook that runs a test's action.
#pragma once

#include <functional>

#include "platform/kevau/threads.h"
#include "sim/runtimes/tSupervisorDriver.h"

namespace nQVTEST000 {

using nQVSIM000::tSimDevice;
using nQVSIM000::tSimDeviceConfig;
using nQVSIM000::tSupervisorDriver;

// Runs an action on each yield of a waiting thread while alive.
class tYieldAction {
 public:
  explicit tYieldAction(std::function<void()> action) : mAction(std::move(action)) {
    nQVKEVA100::addYieldHook(&tYieldAction::_run, this);
  }
  ~tYieldAction() { nQVKEVA100::removeYieldHook(&tYieldAction::_run, this); }
  tYieldAction(const tYieldAction&) = delete;
  tYieldAction& operator=(const tYieldAction&) = delete;

 private:
  static void _run(void* self) { static_cast<tYieldAction*>(self)->mAction(); }
  std::function<void()> mAction;
};

}  // namespace nQVTEST000
