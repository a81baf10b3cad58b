// Every register map built on one recording bus, plus the step notation the
// access tests use.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/regmaps/fpga/tDunmar.h"
#include "module/regmaps/kora/tAI.h"
#include "module/regmaps/kora/tAO.h"
#include "module/regmaps/kora/tDI.h"
#include "module/regmaps/kora/tDO.h"
#include "module/regmaps/kora/tOutTimer.h"
#include "module/regmaps/kora/tStreamCircuitRegMap.h"
#include "module/runtime/status/setStatus.h"
#include "tests/regmaps/testPrelude.h"
#include "testsupport/recordingBus.h"

namespace nQVTEST000 {

using nQVREGS000::tRegister;
using nQVREGS000::tRegisterKind;
using nQVREGS000::tRegisterMap;

// The bus is declared first because members are built in order and destroyed in reverse: each map
// below receives its address, so it exists before them and outlives them.
struct tMaps {
  tRecordingBus bus;
  nQVKORA100::tStreamCircuitRegMap sc{&bus, nullptr};
  nQVKORA100::tAI ai{&bus, nullptr};
  nQVKORA100::tAO ao{&bus, nullptr};
  nQVKORA100::tDI di{&bus, nullptr};
  nQVKORA100::tDO dout{&bus, nullptr};
  nQVKORA100::tOutTimer timer{&bus, nullptr};  // stand-alone, base 0
  nQVTARNRLP100::tDunmar dunmar{&bus, nullptr};

  struct tNamedMap {
    const char* name;
    tRegisterMap* map;
  };
  // Every map and every embedded block.
  std::vector<tNamedMap> all() {
    // The pointers lead into this object, embedded blocks included, so the list must not be used
    // after the tMaps it came from is gone.
    return {{"tStreamCircuitRegMap", &sc},
            {"tAI", &ai},
            {"tAI.inTimer", &ai.inTimer},
            {"tAO", &ao},
            {"tAO.outTimer", &ao.outTimer},
            {"tDI", &di},
            {"tDI.inTimer", &di.inTimer},
            {"tDO", &dout},
            {"tDO.outTimer", &dout.outTimer},
            {"tOutTimer", &timer},
            {"tDunmar", &dunmar},
            {"tDunmar.directData", &dunmar.directData},
            {"tDunmar.commonRegs", &dunmar.commonRegs}};
  }
};

using tPick = tRegister& (*)(tMaps&);
// The lambda captures nothing, so it converts to a tPick; member may be a path through an embedded
// block, and the fully qualified names let the macro expand in any namespace.
#define QV_REG(member) [](::nQVTEST000::tMaps& m) -> ::nQVREGS000::tRegister& { return m.member; }

// A status that already holds an error.
inline tStatus2 failedStatus() {
  tStatus2 s;
  nQVTARNR100::nQVKOALA_1_0::setStatus(s, -1, "earlier", 1);
  return s;
}

// The test excludes four kinds, so a kind added later counts as having its own get field until it
// is listed here.
inline bool hasOwnGetField(const tRegister& r) {
  const tRegisterKind k = r.getClass().kind;
  return k != tRegisterKind::directRead && k != tRegisterKind::directWrite && k != tRegisterKind::directReadWrite &&
         k != tRegisterKind::inert;
}

}  // namespace nQVTEST000
