// The headers of a module file, checked before the file is loaded: a file
// whose headers are malformed, or that does not hold the parts they declare
// (an interrupted copy ends inside a segment, and mapping it would end in a
// bus error), is refused with what is wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace nQVSIM000 {

// The machine this host runs on, as ELF and PE headers name it (e_machine,
// the COFF header's Machine): a module built for another is refused.
#if defined(__x86_64__) || defined(_M_X64)
inline constexpr uint16_t kElfHostMachine = 62;
inline constexpr uint16_t kPEHostMachine = 0x8664;
#elif defined(__aarch64__) || defined(_M_ARM64)
inline constexpr uint16_t kElfHostMachine = 183;
inline constexpr uint16_t kPEHostMachine = 0xAA64;
#else
// A host these checks know no machine of: the loader alone refuses a module
// of another.
inline constexpr uint16_t kElfHostMachine = 0;
inline constexpr uint16_t kPEHostMachine = 0;
#endif

// Reads size bytes at offset of the file into `into`; false when the file
// ends before.
using tReadAt = bool (*)(void* file, uint64_t offset, void* into, size_t size);

// What is wrong with the ELF64 shared library of fileSize bytes read
// through readAt; empty when its headers are well formed, name this host's
// machine, every loadable segment lies within the file, no two of them
// overlap in memory or share a page of it (one of no size that does not
// start on a page boundary among them) and each dynamic segment lies within
// one of them that is writable.  The dynamic section's entries and the
// relocations are not checked: the loader reads them as they are.
std::string elfHeaderProblem(tReadAt readAt, void* file, uint64_t fileSize);
// The same for a PE library (a DLL): it must name this host's machine and
// every section's raw data must lie within the file.
std::string peHeaderProblem(tReadAt readAt, void* file, uint64_t fileSize);

}  // namespace nQVSIM000
