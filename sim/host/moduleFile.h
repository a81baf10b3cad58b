// The headers of a module file, checked before the file is loaded: a file
// whose headers are malformed, or that does not hold the parts they declare
// (an interrupted copy ends inside a segment, and mapping it would end in a
// bus error), is refused with what is wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nQVSIM000 {

// Reads size bytes at offset of the file into `into`; false when the file
// ends before.
using tReadAt = bool (*)(void* file, uint64_t offset, void* into, size_t size);

// What is wrong with the ELF64 shared library of fileSize bytes read
// through readAt; empty when its headers are well formed and every loadable
// segment lies within the file.
std::string elfHeaderProblem(tReadAt readAt, void* file, uint64_t fileSize);
// The same for a PE library (a DLL): every section's raw data must lie
// within the file.
std::string peHeaderProblem(tReadAt readAt, void* file, uint64_t fileSize);

}  // namespace nQVSIM000
