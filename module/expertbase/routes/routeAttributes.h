// What the route experts need of their attributes: the storage checks of
// wide-string and terminal-list attributes, and the update of a terminal
// list.
#pragma once

#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

using tTerminalName = nQVVTXS100::tCaseInsensitiveBasicString;
using tTerminalList = nQVQATA200::tWideStringList;
using tTerminalAttribute = nQVQATA200::tAttribute<tTerminalName>;
using tTerminalListAttribute = nQVQATA200::tAttribute<tTerminalList>;

// The source path of the route experts' own reports.
inline constexpr char kInputRouteExpertPath[] = "source\\qvmfxx\\tInputRouteExpert";

// -50352 at the attribute's line 445 for each copy whose characters failed.
void checkTerminalCopies(const tTerminalAttribute& attribute, nQVTRAX100::tStatus2& status);
// -50352 at line 513 for each element of the copy that failed, then at line
// 515 for the list's own storage.
void checkTerminalListCopy(const tTerminalList& copy, nQVTRAX100::tStatus2& status);
// 0 when list equals the effective copy (length and every element under the
// case-insensitive comparison); otherwise exchanges the two, checks the new
// effective copy and returns 1.
uint32_t updateValue(tTerminalListAttribute& attribute, tTerminalList& list, nQVTRAX100::tStatus2& status);
// Whether two terminal lists differ in length or in any element.
bool terminalListsDiffer(const tTerminalList& a, const tTerminalList& b);
// True when either name or the list failed to allocate.
bool anyAllocationFailed(const tTerminalList& list);

}  // namespace nQVTARNX100
