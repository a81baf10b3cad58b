/*
 * Runs the runtime's byte conversion on a local status record, because that routine reports into a
 * tStatus while callers here hold a tStatus2.
 */
#include "module/expertbase/toolbox/expertToolbox.h"

#include "module/runtime/status/tStatus.h"
#include "module/runtime/strings/nString.h"

namespace nQVTARNX100 {

void toWideString(const nQVSTL100::tString& source, nQVSTL100::tWString& out, nQVTRAX100::tStatus2& status) {
  nQVBRISK000::runWithStatusRecord(status, [&](nQVBRISK000::tStatus& local) {
    ::nQVKOALA_1_0::nString::bytesToWide(source.data(), source.size(), out, local);
  });
}

}  // namespace nQVTARNX100
