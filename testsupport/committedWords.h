// Every word of committed settings read back at once: the snapshot the task
// facade received is compared, place by place, with the snapshot of a fresh
// settings object of the same class that a test filled with the values it
// expects.  The last word, the runtime primitive identifier the task stamps
// into the base part, is left out; the record, the identifier and the
// trailing words are all compared.  A mismatch names every differing place.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "sim/task/tHostTaskFacade.h"

namespace nQVTEST000 {

inline std::string describeRecord(const nQVHUXO100::tRecordingObjectWriter::tRecord& r) {
  if (!r.text.empty()) return "\"" + r.text + "\"";
  return std::to_string(r.bits);
}

template <class S>
::testing::AssertionResult committedAs(const nQVSIM000::tHostTaskFacade::tSnapshot& deployed, const S& expected) {
  const nQVSIM000::tHostTaskFacade::tSnapshot want = nQVSIM000::tHostTaskFacade::snapshotOf(expected);
  if (deployed.className != want.className)
    return ::testing::AssertionFailure() << "committed " << deployed.className << ", expected " << want.className;
  if (deployed.records.size() != want.records.size())
    return ::testing::AssertionFailure() << "committed " << deployed.records.size() << " words, expected "
                                         << want.records.size();
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  bool same = true;
  for (size_t i = 0; i + 1 < want.records.size(); ++i) {
    if (deployed.records[i] == want.records[i]) continue;
    if (same) result = ::testing::AssertionFailure();
    same = false;
    result << "\n  word " << i << ": committed " << describeRecord(deployed.records[i]) << ", expected "
           << describeRecord(want.records[i]);
  }
  return result;
}

}  // namespace nQVTEST000
