// The pairing of two linked enumeration attributes (underflow and overflow
// behaviour): their values pair up as 14615 with 15862 and 14616
// with 15863.
#pragma once

#include "platform/traxu/tStatus2.h"
#include "platform/vtxfu/qata/tAttribute.h"

namespace nQVTARNX100 {

// Both set: a pair that does not match reports -201292 naming both.  One
// set: the other's effective value follows it (a value outside the pairs
// reports -50150).  Neither set: the default pair chosen by defaultChoice.
// Only effective copies that differ are written; requested copies stay.
void checkConflictingAttributes(bool defaultChoice, nQVQATA200::tAttribute<uint32_t>& first,
                                nQVQATA200::tAttribute<uint32_t>& second, nQVTRAX100::tStatus2& status);
// The same for attributes held as signed enumerations.
void checkConflictingAttributes(bool defaultChoice, nQVQATA200::tAttribute<int32_t>& first,
                                nQVQATA200::tAttribute<int32_t>& second, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNX100
