// Feeds arbitrary text to the registry seed parser.  A refused text must set
// no value and say where it failed; no run may leave a key open.  A crash, a
// sanitizer report or a read past the text is a finding.
//
// With QV_FUZZ_SEEDS set to a directory, the program writes the grammar's
// examples there and exits.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/win32/registry.h"

namespace {

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "finding: %s\n", what);
  std::abort();
}

// Each seed as bytes: some hold a NUL.
const std::string_view kSeeds[] = {
    "[SYSTEM\\CurrentControlSet\\Services\\qvtarnrk\\Parameters]\nOverrideDisabledDevices = dword:1\n",
    "\xEF\xBB\xBF; comment\n[SOFTWARE\\Quellwerk]  # key\nPath = sz:C:\\Program Files\\Quellwerk\\ ; trailing\n",
    "[A]\n@ = expand_sz:%X%\nBig = qword:0x10\nRaw = hex(4):01,00,00,00\nText = hex(1):41,00,00,00\n",
    "[A]\nBad = dword:99999999999\n",
    "Value = dword:1\n",
    // Text the seed refuses: an overlong form, an encoded surrogate, a value
    // above U+10FFFF, a NUL inside a value name and a key path, UTF-16.
    "[A]\nText = sz:\xC0\xAF\n",
    "[A]\nText = sz:\xED\xA0\x80\n",
    "[A\xF4\x90\x80\x80]\nV = dword:1\n",
    std::string_view("[A]\nOverride\0DisabledDevices = dword:1\n", 39),
    std::string_view("[A\0B]\nV = dword:1\n", 18),
    std::string_view("\xFF\xFE[\0A\0]\0\n\0", 10),
    // What the seed refuses as other registry files' forms: a byte-order
    // mark before a second key and inside a name, a quoted value name, a
    // hive prefix.
    "[A]\nV = dword:1\n\xEF\xBB\xBF[B]\n",
    "[A\\\xEF\xBB\xBF"
    "B]\nV\xEF\xBB\xBF = dword:1\n",
    "[A]\n\"V\"=dword:00000001\n",
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\A]\n[HKLM\\B]\n",
    // The same hive in other spellings, a deletion, names and texts in
    // quotes, straight or typographic, and characters that show as nothing.
    "[\\HKEY_LOCAL_MACHINE\\A]\n[\\\\HKLM\\A]\n[HKLM/A]\n[HKLM:\\A]\n",
    "[Computer\\HKEY_LOCAL_MACHINE\\A]\n[Registry::HKLM\\A]\n[\\Registry\\Machine\\A]\n[Computer\\A]\n",
    "[-A]\n[A]\n'V' = dword:1\n\xE2\x80\x9CW\xE2\x80\x9D = dword:1\n[\"A\"]\n",
    "[A]\nV = sz:\"C:\\x\\\"\nW = expand_sz:\xE2\x80\x9E%X%\xE2\x80\x9C\nX = sz:a \"b\"\n",
    "[A\xE2\x81\xA0]\nV\xE2\x80\x8B = dword:1\nNo\xC2\xA0"
    "Break = dword:1\n",
    // The hive behind a space or a tab, with a space after it, behind the
    // shell's provider and a computer's name; spaces around a key name.
    "[ HKEY_LOCAL_MACHINE\\A]\n[\tHKLM\\A]\n[HKLM \\A]\n",
    "[Microsoft.PowerShell.Core\\Registry::HKEY_LOCAL_MACHINE\\A]\n[\\\\server\\HKLM\\A]\n[\\\\server\\A]\n",
    "[ A]\n[A ]\n[My Key\\A]\nA B = dword:1\n",
    // By class: control characters, the Arabic letter mark, the Hangul
    // fillers, a tag character, a variation selector, a character beyond
    // the first plane that is text; quotation marks of other scripts.
    "[A\x01]\nA\tB = dword:1\nC\xC2\x85 = dword:1\nV\xD8\x9C = dword:1\n",
    "[\xE3\x85\xA4]\n\xE1\x85\x9F = dword:1\n[A\xEF\xBE\xA0]\n[A\xF3\xA0\x81\x81]\nV\xEF\xB8\x8F = dword:1\n",
    "[A\xF0\x9F\x98\x80]\nV = sz:x\ty\xE3\x85\xA4\n",
    "[\xE3\x80\x8C"
    "A\xE3\x80\x8D]\n\xEF\xBC\x82V\xEF\xBC\x82 = dword:1\nV = sz:\xE2\xB9\x82"
    "C:\\X\\\n",
};

void writeSeeds(const char* dir) {
  int n = 0;
  for (const std::string_view seed : kSeeds) {
    const std::string path = std::string(dir) + "/seed" + std::to_string(n++);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) continue;
    std::fwrite(seed.data(), 1, seed.size(), f);
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nQVWIN000;
  registryClear();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tRegistrySeedResult result = registryLoadSeedText(text, "fuzz");
  if (!result.ok) {
    if (result.values != 0) finding("a refused seed reports values");
    if (result.message.rfind("fuzz:", 0) != 0) finding("a refusal does not name its place");
  }
  if (openRegistryKeys() != 0) finding("the parser left a key open");
  registryClear();
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* dir = std::getenv("QV_FUZZ_SEEDS")) {
    writeSeeds(dir);
    std::exit(0);
  }
  return 0;
}
