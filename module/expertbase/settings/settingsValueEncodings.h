// How the values of a settings field go into a stream and come back, one
// reader or writer operation at a time: counts, u32 vectors, 128-bit and
// physical values, intervals and strings, and the codes their checks record.
//
// Counts read from a stream are bounded by what the stream still holds: an
// element of a serialized array takes at least one reader operation per
// scalar, and every reader operation consumes at least one byte, so a count
// larger than (bytes left) / (operations per element) cannot be satisfied.
// Such a count records -50150; nothing is reserved and no element is read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "module/expertbase/settings/settingsValueTypes.h"
#include "module/runtime/status/statusCodes.h"
#include "platform/huxou/objectStream.h"
#include "platform/stl/tVector.h"
#include "platform/traxu/tStatus2.h"

namespace nQVTARNR100 {

inline constexpr int32_t kStatusSettingsStreamInvalid = nQVTARNR100::kStatusInternalError;
inline constexpr int32_t kStatusSettingsCountTooLarge = nQVTARNR100::kStatusTooLarge;

// -50352 as a bare code when failed is true; returns failed.
bool reportAllocationFailure(bool failed, nQVTRAX100::tStatus2& status);

// A container count as writeU32; more than 0xFFFFFFFF records -50175 first.
void writeElementCount(size_t count, nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status);
// Reads a count and checks that the stream can hold that many elements of
// operationsPerElement operations each (-50150 otherwise).  Returns whether
// the count may be used; false also when the status holds an error.
bool readElementCount(nQVHUXO100::iObjectReader& reader, uint32_t operationsPerElement, uint32_t& count,
                      nQVTRAX100::tStatus2& status);

// A u32 vector: its count, then each element.
void writeU32Vector(const nQVSTL100::tVector<uint32_t>& values, nQVHUXO100::iObjectWriter& writer,
                    nQVTRAX100::tStatus2& status);
// Empties the vector, gives it room for the read count (-50352 when that
// fails) and fills it element by element.
void readU32Vector(nQVSTL100::tVector<uint32_t>& values, nQVHUXO100::iObjectReader& reader,
                   nQVTRAX100::tStatus2& status);

void writeFixed128(const tInt128& value, nQVHUXO100::iObjectWriter& writer, nQVTRAX100::tStatus2& status);
void readFixed128(tInt128& value, nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status);

void writePhysicalValue(const nQVTARNRLP100::tPhysicalValue& value, nQVHUXO100::iObjectWriter& writer,
                        nQVTRAX100::tStatus2& status);
void readPhysicalValue(nQVTARNRLP100::tPhysicalValue& value, nQVHUXO100::iObjectReader& reader,
                       nQVTRAX100::tStatus2& status);
void writeInterval(const nQVTARNRLP100::tInterval& value, nQVHUXO100::iObjectWriter& writer,
                   nQVTRAX100::tStatus2& status);
void readInterval(nQVTARNRLP100::tInterval& value, nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status);

// Reads a narrow string into a temporary and moves it into place, so an
// allocation failure of the reader's copy stays visible in the field's flag.
void readNarrowString(nQVSTL100::tString& value, nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status);
void readWideString(nQVSTL100::tWString& value, nQVHUXO100::iObjectReader& reader, nQVTRAX100::tStatus2& status);

// Ends a read that ran on its own status: an overrun of the stream becomes
// -50150, and the outcome is merged into the caller's status.  Returns
// whether the read failed.
bool finishSettingsRead(nQVTRAX100::tStatus2& local, nQVTRAX100::tStatus2& status);

}  // namespace nQVTARNR100
