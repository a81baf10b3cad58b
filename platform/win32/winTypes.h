// The Windows types and public constants the module uses, defined by the
// stand-in itself.  No system header is involved.
#pragma once

#include "platform/base/qvbase.h"

namespace nQVWIN000 {

using DWORD = uint32_t;
using LONG = int32_t;
using HRESULT = int32_t;
using BOOL = int32_t;
using LPCWSTR = const char16_t*;
using HANDLE = void*;
struct tModuleRecord;
using HMODULE = tModuleRecord*;
using FARPROC = void*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
inline constexpr DWORD ERROR_MORE_DATA = 234;
inline constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
inline constexpr DWORD ERROR_DLL_INIT_FAILED = 1114;

// Registry, code pages and threads.
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD DLL_THREAD_ATTACH = 2;
inline constexpr DWORD DLL_THREAD_DETACH = 3;

inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

}  // namespace nQVWIN000
