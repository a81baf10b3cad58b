// The entry lists of the analog output bank and DAC settings and their
// sticky validation state.
//
// A list keeps the outcome of its last validation in `state` and a
// `modified` flag.  Validating a modified list looks for allocation failures
// (of the array, then of any entry's identifier), stores a failure in
// `state` and clears `modified`; an unmodified list replays a stored failure
// into every caller.  A validation of the modified list that finds nothing
// ends the replay of an earlier failure.  The state holds the list's own
// findings only: a warning or error the caller's status already held when
// it asked (a coerced rate of the same compile) is the caller's, and is not
// replayed into later writes, which would report it where a list made
// afresh reports nothing.  A caller whose status already holds an error
// validates nothing and leaves the list to be validated by the next.
#pragma once

#include "module/expertbase/settings/settingsSerialization.h"
#include "module/runtime/status/setStatus.h"

namespace nQVTARNR100 {

struct tEntryListLines {
  const char* path;
  uint32_t arrayFailed;   // the array carries an allocation failure
  uint32_t entryFailed;   // an entry's identifier does
  uint32_t resizeFailed;  // the array could not be sized for a read
};

template <class tEntry>
void checkEntryListState(const nQVSTL100::tVector<tEntry>& entries, nQVTRAX100::tStatus2& state, uint32_t& modified,
                         const tEntryListLines& lines, nQVTRAX100::tStatus2& status) {
  using nQVKOALA_1_0::setStatus;
  if (modified == 1) {
    if (status.isFatal()) return;
    nQVTRAX100::tStatus2 own;
    if (entries.allocationFailed()) setStatus(own, kStatusMemoryFull, lines.path, lines.arrayFailed);
    for (const tEntry& e : entries) {
      if (own.isFatal()) break;
      if (e.resourceID.allocationFailed()) setStatus(own, kStatusMemoryFull, lines.path, lines.entryFailed);
    }
    state = own;
    if (!own.isSuccess()) nQVKOALA_1_0::mergeStatus(status, own);
    modified = 0;
    return;
  }
  if (!state.isSuccess() && status.isNotFatal()) nQVKOALA_1_0::mergeStatus(status, state);
}

// Validates into a local status merged into the caller's; false on error.
template <class tSettings>
bool validateEntryList(const tSettings& settings, nQVTRAX100::tStatus2& status) {
  nQVTRAX100::tStatus2 local;
  settings.checkState(local);
  nQVKOALA_1_0::mergeStatus(status, local);
  return local.isNotFatal();
}

template <class tEntry>
void writeEntryList(const nQVSTL100::tVector<tEntry>& entries, nQVHUXO100::iObjectWriter& writer,
                    nQVTRAX100::tStatus2& status) {
  tSettingsWriteVisitor v(writer, status);
  writeElementCount(entries.size(), writer, status);
  for (const tEntry& e : entries) tEntry::visit(e, v);
}

// Replaces the list by the stream's entries, each read into a default entry.
template <class tEntry>
void readEntryList(nQVSTL100::tVector<tEntry>& entries, nQVHUXO100::iObjectReader& reader, const tEntryListLines& lines,
                   nQVTRAX100::tStatus2& status) {
  entries.clear();
  uint32_t count = 0;
  if (!readElementCount(reader, tEntry::kStreamOperations, count, status)) return;
  if (!entries.resize(count) || entries.allocationFailed()) {
    nQVKOALA_1_0::setStatus(status, kStatusMemoryFull, lines.path, lines.resizeFailed);
  }
  tSettingsReadVisitor v(reader, status);
  for (tEntry& e : entries) tEntry::visit(e, v);
}

}  // namespace nQVTARNR100
