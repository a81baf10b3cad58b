// Asking an expert for each interface it hands out, and for ones it lacks,
// by both forms of class handle: every answer must be the right one with a
// clean status, and no answer may allocate, so that a failed allocation can
// never turn an answer into null or into another interface.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/huxou/tObject.h"
#include "platform/traxu/tStatus2.h"
#include "testsupport/allocFaults.h"
#include "testsupport/failureSweep.h"
#include "testsupport/interfaceHandles.h"

namespace nQVTEST000 {

// An interface by its name and identity token, and the answer an expert
// owes for it (null for an interface it lacks).
struct tInterfaceCase {
  const char* name;
  const void* token;
  nQVHUXO100::tObject* answer;
};

// query(handle, status) asks the expert.  The answers are read once with
// nothing failing (as a failure sweep, which must find no allocation to
// fail) and once with every allocation failing.
template <class tQuery>
void expectInterfaceAnswers(tQuery&& query, std::initializer_list<tInterfaceCase> cases) {
  for (const tInterfaceCase& c : cases) {
    const tInterfaceHandles handles(c.name, c.token);
    for (const nQVHUXO100::tClass& handle : {handles.byRecord(), handles.byToken()}) {
      const char* form = handle.record != nullptr ? " by record" : " by token";
      const auto summary = sweepAllocationFailures([&] {
        nQVTRAX100::tStatus2 status;
        nQVHUXO100::tObject* answer = query(handle, status);
        EXPECT_EQ(answer, c.answer) << c.name << form;
        return tSweepOutcome<bool>{status.getCode(), answer == c.answer};
      });
      EXPECT_EQ(summary.cleanCode, 0) << c.name << form;
      EXPECT_EQ(summary.allocations, 0u) << c.name << form << " allocates";
      nQVTRAX100::tStatus2 status;
      nQVHUXO100::tObject* answer = nullptr;
      {
        tFailAllAllocations fail;
        answer = query(handle, status);
      }
      EXPECT_EQ(answer, c.answer) << c.name << form << " with every allocation failing";
      EXPECT_EQ(status.getCode(), 0) << c.name << form << " with every allocation failing";
    }
  }
}

}  // namespace nQVTEST000
