// The loader stand-in's backend on Windows: the system's own LoadLibraryExW,
// GetProcAddress, FreeLibrary and GetModuleFileNameW.  The only file of the
// stand-ins that includes the real system headers.
#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/loaderBackend.h"

namespace nQVWIN000Backend {
namespace {

std::wstring widen(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string narrow(const wchar_t* text, size_t length) {
  if (length == 0) return std::string();
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return std::string();
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), out.data(), n, nullptr, nullptr);
  return out;
}

thread_local std::string tLastOpenError;
thread_local bool tLastOpenRefused = false;

// The system's message with its inserts filled as the loader would fill
// them: "%1" is the library's path ("Bad EXE format for %1."), and an
// insert the loader has no value for is left out, so no "%2" is shown.
std::wstring withInserts(std::wstring_view message, const std::wstring& path) {
  std::wstring filled;
  for (size_t i = 0; i < message.size(); ++i) {
    if (message[i] != L'%' || i + 1 >= message.size() || message[i + 1] < L'1' || message[i + 1] > L'9') {
      filled.push_back(message[i]);
      continue;
    }
    size_t end = i + 2;
    if (end < message.size() && message[end] >= L'0' && message[end] <= L'9') ++end;
    const bool first = end == i + 2 && message[i + 1] == L'1';
    // An insert's printf format, "%1!s!", belongs to it.
    if (end < message.size() && message[end] == L'!') {
      const size_t close = message.find(L'!', end + 1);
      if (close != std::wstring_view::npos) end = close + 1;
    }
    if (first) filled += path;
    i = end - 1;
  }
  return filled;
}

}  // namespace

void* openLibrary(const std::string& utf8Path) {
  const std::wstring path = widen(utf8Path);
  HMODULE library = path.empty() ? nullptr : LoadLibraryExW(path.c_str(), nullptr, 0);
  if (library == nullptr) {
    const DWORD error = path.empty() ? ERROR_INVALID_NAME : GetLastError();
    tLastOpenRefused = error == ERROR_DLL_INIT_FAILED;
    wchar_t* text = nullptr;
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    size_t length = n;
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) {
      --length;
    }
    const std::wstring message = length > 0 ? withInserts(std::wstring_view(text, length), path) : std::wstring();
    tLastOpenError =
        !message.empty() ? narrow(message.data(), message.size()) : "system error " + std::to_string(error);
    if (text != nullptr) LocalFree(text);
  }
  return reinterpret_cast<void*>(library);
}

std::string lastOpenError() { return tLastOpenError; }

bool lastOpenRefusedByEntry() { return tLastOpenRefused; }

void* findSymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void closeLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

bool systemModulePath(const void* module, std::string& utf8Path) {
  std::vector<wchar_t> buffer(32768);
  const DWORD n = GetModuleFileNameW(static_cast<HMODULE>(const_cast<void*>(module)), buffer.data(),
                                     static_cast<DWORD>(buffer.size()));
  if (n == 0 || n >= buffer.size()) return false;
  utf8Path = narrow(buffer.data(), n);
  return true;
}

}  // namespace nQVWIN000Backend

#endif
