/*
 * Turns the command line into a tHostOptions through one table, from which the usage line and the
 * help text are also built, so a row holds both an option's parsing and its description. The
 * parser finds the row for a word, decides whether the next word is its value and lets the row's
 * function store it. The first refusal ends the parse with a message, and options accepted before
 * it stay stored. The length of a timed acquisition is checked after the loop, because samples and
 * rate may come in either order.
 */
#include "sim/host/hostOptions.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/win32/unicode.h"
#include "sim/store/simStore.h"

namespace nQVSIM000 {
namespace {

// What an option takes after its name.
enum class tValueKind {
  none,      // nothing
  required,  // one value
  optional,  // one value unless the next word is an option
};

// One option: its name and value, the bounds a number must lie in (those
// of the task it feeds), where --help groups it and what it says there.
// apply parses the value and stores it; it answers why it refuses, or
// null when it takes the value.
struct tOption {
  const char* name;
  tValueKind kind;
  const char* valueName;
  // The bounds matter only to rows whose apply goes through parseBounded; the others ignore them
  // and carry 0 and 0.
  uint64_t minimum;
  uint64_t maximum;
  const char* group;  // a heading printed before the option, or null
  const char* help;
  // value is null when the command line gave none. The returned text is copied into the error
  // message straight away, so it need not outlive the next call.
  const char* (*apply)(tHostOptions& options, const tOption& option, const char* value);
};

// A whole number within the option's bounds, decimal or 0x hexadecimal
// (a leading 0 is a decimal digit, never an octal prefix); null when it is
// one, else why not.
const char* parseBounded(const tOption& option, const char* text, uint64_t& value) {
  if (text == nullptr) return "a value is missing";
  if (*text == '\0') return "the value is empty";
  // A minus sign gets its own message; other stray characters, a plus sign or a space included,
  // end as "not a whole number".
  if (*text == '-') return "a negative number is not a count";
  const bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* digits = hex ? text + 2 : text;
  const uint64_t base = hex ? 16 : 10;
  if (*digits == '\0') return "not a whole number";
  value = 0;
  bool tooLarge = false;
  for (const char* c = digits; *c != '\0'; ++c) {
    uint64_t digit = 0;
    if (*c >= '0' && *c <= '9') {
      digit = static_cast<uint64_t>(*c - '0');
    } else if (hex && *c >= 'a' && *c <= 'f') {
      digit = static_cast<uint64_t>(*c - 'a' + 10);
    } else if (hex && *c >= 'A' && *c <= 'F') {
      digit = static_cast<uint64_t>(*c - 'A' + 10);
    } else {
      return "not a whole number";
    }
    // Tests before multiplying, since unsigned arithmetic would wrap silently: in decimal,
    // 1844674407370955161 may still take the digit 5 but not 6. The loop goes on after an overflow
    // so that a later bad character is still reported as such.
    if (value > (UINT64_MAX - digit) / base) tooLarge = true;
    if (!tooLarge) value = value * base + digit;
  }
  if (tooLarge || value < option.minimum || value > option.maximum) {
    // The host parses its options on one thread, once.
    static char why[64];
    // Two 20-digit numbers and the words around them need 53 bytes with the terminator, so the
    // text fits. The buffer is static because the caller reads it after this function returns.
    std::snprintf(why, sizeof why, "outside %" PRIu64 " to %" PRIu64, option.minimum, option.maximum);
    return why;
  }
  return nullptr;
}

const char* setCount(int64_t& target, const tOption& option, const char* value) {
  uint64_t n = 0;
  if (const char* why = parseBounded(option, value, n)) return why;
  // Reached only for an accepted number, so a refused one leaves the target as it was. The table's
  // bounds stay within 32 bits, so the signed cast keeps the value.
  target = static_cast<int64_t>(n);
  return nullptr;
}

// A product option with no value names the simulated device.
const char* setProduct(int64_t& target, const tOption& option, const char* value) {
  if (value == nullptr) {
    target = kSimulatedDeviceProduct;
    return nullptr;
  }
  return setCount(target, option, value);
}

// "ai0,ai3" into channel names, each taken as UTF-8; null when it is a
// list of 1 to 16 names, else why not.
const char* parseChannels(const char* text, std::vector<std::u16string>& channels) {
  // A repeated option replaces the earlier list instead of adding to it.
  channels.clear();
  const char* start = text;
  // The terminator is handled like a comma, so it closes the last name: in "ai0,ai3" the comma at
  // index 3 ends ai0 and the terminator at index 7 ends ai3.
  for (const char* c = text;; ++c) {
    if (*c != ',' && *c != '\0') continue;
    // Catches an empty text, a leading or trailing comma and two commas in a row, since each
    // leaves a name of no characters.
    if (c == start) return "not a list of 1 to 16 channel names";
    std::u16string name;
    if (!nQVWIN000::utf8ToUtf16(std::string_view(start, static_cast<size_t>(c - start)), name)) {
      return "a channel name is not valid UTF-8";
    }
    channels.push_back(std::move(name));
    if (*c == '\0') break;
    start = c + 1;
  }
  return channels.size() <= 16 ? nullptr : "not a list of 1 to 16 channel names";
}

std::string absolutePath(const std::string& path) {
  // If the path cannot be made absolute, the text is returned as given. Otherwise "." and ".." are
  // folded in the text alone, without following links on disk.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

// Row order is the order of the usage and help text, and a group heading covers the rows after it
// until the next group. Each lambda must capture nothing, so that it converts to the function
// pointer, and needs a stated return type where it returns both nullptr and a string.
const tOption kOptions[] = {
    {"--task", tValueKind::required, "KIND", 0, 0, "The default run's tasks and their values:",
     "run only this task (repeat for more; no bring-up); KIND is one of\n"
     "ai-on-demand  an on-demand AI read\n"
     "ai-timed      a software-timed finite AI acquisition of N samples, converted\n"
     "              on the sim's sample clock\n"
     "ao            a software-timed AO write read back through the loop-back\n"
     "digital       a hardware-timed single-point digital input and a static write\n"
     "              and read of port 0 on the simulated device\n"
     "dmm           the student device's DC-voltage multimeter reading",
     [](tHostOptions& o, const tOption&, const char* value) -> const char* {
       if (value == nullptr) return "a value is missing";
       // Kinds are appended in the order given, and a kind named twice is added twice.
       if (!isDefaultRunTaskKind(value)) return "not a task kind";
       o.defaultRun.tasks.emplace_back(value);
       o.defaultRunChosen = true;
       return nullptr;
     }},
    {"--product", tValueKind::required, "N", 0, 0xFFFFFFFFu, nullptr,
     "the product of the AI and AO tasks (default 0x7870, the simulated device)",
     [](tHostOptions& o, const tOption& option, const char* value) -> const char* {
       // Parsed into a 64-bit local first; the row's maximum of 0xFFFFFFFF makes the narrowing
       // below exact.
       uint64_t n = 0;
       if (const char* why = parseBounded(option, value, n)) return why;
       o.defaultRun.ai.productNumber = static_cast<uint32_t>(n);
       return nullptr;
     }},
    {"--channels", tValueKind::required, "LIST", 0, 0, nullptr,
     "the AI channels, comma-separated (default ai0,ai1; ai0 to ai15)",
     [](tHostOptions& o, const tOption&, const char* value) -> const char* {
       if (value == nullptr) return "a value is missing";
       return parseChannels(value, o.defaultRun.ai.channels);
     }},
    {"--rate", tValueKind::required, "HZ", 0, 0, nullptr,
     "the sim's sample clock rate of the timed acquisition (default 1000)",
     [](tHostOptions& o, const tOption&, const char* value) -> const char* {
       if (value == nullptr) return "a value is missing";
       char* end = nullptr;
       const double rate = std::strtod(value, &end);
       // The first test refuses text with no number at its start, the second a number with
       // something after it, such as "100Hz".
       if (end == value || *end != '\0') return "not a number";
       // strtod also accepts "nan" and "inf". The negated comparison refuses NaN, for which rate >
       // 0.0 is false, and isfinite refuses infinity.
       if (!(rate > 0.0) || !std::isfinite(rate)) return "not a positive finite rate";
       o.defaultRun.ai.rate = rate;
       return nullptr;
     }},
    {"--samples", tValueKind::required, "N", 1, 10000, nullptr,
     "samples per channel read by each AI task (default 8, at most 10000)",
     [](tHostOptions& o, const tOption& option, const char* value) -> const char* {
       int64_t n = 0;
       if (const char* why = setCount(n, option, value)) return why;
       o.defaultRun.ai.samples = static_cast<uint32_t>(n);
       return nullptr;
     }},
    {"--ai-task", tValueKind::optional, "[PRODUCT]", 0, 0xFFFFFFFFu,
     "One task or supervisor on its own:", "an AI task verified and committed, its settings and control operations",
     [](tHostOptions& o, const tOption& option, const char* value) {
       return setProduct(o.aiTaskProduct, option, value);
     }},
    {"--ao-task", tValueKind::optional, "[PRODUCT]", 0, 0xFFFFFFFFu, nullptr, "the same for an AO task",
     [](tHostOptions& o, const tOption& option, const char* value) {
       return setProduct(o.aoTaskProduct, option, value);
     }},
    {"--dmm-task", tValueKind::required, "N", 1, 1000, nullptr,
     "a multimeter task on the student device, N values read (1 to 1000)",
     [](tHostOptions& o, const tOption& option, const char* value) {
       return setCount(o.dmmTaskValues, option, value);
     }},
    {"--dmm-read", tValueKind::required, "N", 1, 100000, nullptr,
     "the multimeter's reading supervisor alone, N values (1 to 100000)",
     [](tHostOptions& o, const tOption& option, const char* value) { return setCount(o.dmmValues, option, value); }},
    {"--hwtsp-read", tValueKind::required, "N", 1, 100000, nullptr,
     "a hardware-timed single-point input, N samples (1 to 100000)",
     [](tHostOptions& o, const tOption& option, const char* value) { return setCount(o.hwtspSamples, option, value); }},
    {"--self-calibrate", tValueKind::none, "", 0, 0, nullptr,
     "a simulated device's calibration state and a self-calibration",
     [](tHostOptions& o, const tOption&, const char*) -> const char* {
       o.selfCalibrate = true;
       return nullptr;
     }},
    {"--dio-task", tValueKind::optional, "[PRODUCT]", 0, 0xFFFFFFFFu, nullptr,
     "a hardware-timed single-point digital input and a static write and read",
     [](tHostOptions& o, const tOption& option, const char* value) {
       return setProduct(o.dioTaskProduct, option, value);
     }},
    {"--hostile", tValueKind::required, "FAULT", 0, 0, "",
     "the AI, AO, digital and multimeter tasks against a sim that misbehaves; FAULT is one of\n"
     "missed-clock, no-ack, error-bits, control-error; exits non-zero naming each\n"
     "task's failing step",
     [](tHostOptions& o, const tOption&, const char* value) -> const char* {
       if (value == nullptr) return "a value is missing";
       return parseHostileFault(value, o.hostile) ? nullptr : "not a fault the sim knows";
     }},
    {"--module", tValueKind::required, "PATH", 0, 0, "", "load another build of the module",
     [](tHostOptions& o, const tOption&, const char* value) -> const char* {
       if (value == nullptr) return "a value is missing";
       if (*value == '\0') return "the value is empty";
       o.modulePath = absolutePath(value);
       return nullptr;
     }},
    {"--help", tValueKind::none, "", 0, 0, nullptr, "this text",
     [](tHostOptions& o, const tOption&, const char*) -> const char* {
       o.help = true;
       return nullptr;
     }},
};

const tOption* findOption(const char* name) {
  for (const tOption& option : kOptions) {
    if (std::strcmp(option.name, name) == 0) return &option;
  }
  return nullptr;
}

// The virtual clock counts nanoseconds in 64 bits; half of its range is
// left for the polls of the run.
constexpr double kVirtualClockSeconds = 9.2e9;

}  // namespace

// A negative number stands for an option not given, so a product of 0 still counts as chosen. The
// default run's own options play no part here.
bool tHostOptions::singleRunChosen() const {
  return hwtspSamples >= 0 || dmmValues >= 0 || dmmTaskValues >= 0 || aiTaskProduct >= 0 || aoTaskProduct >= 0 ||
         selfCalibrate || dioTaskProduct >= 0 || hostile != tHostileFault::none;
}

std::string hostUsage() {
  std::string usage = "qvhost";
  size_t column = usage.size();
  for (const tOption& option : kOptions) {
    std::string word = std::string(" [") + option.name;
    if (option.kind != tValueKind::none) word += std::string(" ") + option.valueName;
    word += std::strcmp(option.name, "--task") == 0 ? "]..." : "]";
    // Breaks only between bracketed options, so a name stays on the same line as its value. A line
    // of exactly 100 columns is still allowed, and a new one starts at column 6 before the word's
    // own leading space.
    if (column + word.size() > 100) {
      usage += "\n      ";
      column = 6;
    }
    usage += word;
    column += word.size();
  }
  return usage;
}

std::string hostHelp() {
  std::string help =
      "Loads the module, lists its classes and, without options, runs the default run: the sim's devices\n"
      "brought up, then one task of every kind on them with a report per task.\n";
  for (const tOption& option : kOptions) {
    // An empty heading yields just a blank line, which sets the row apart without a title.
    if (option.group != nullptr)
      help += std::string("\n") + (*option.group != '\0' ? option.group + std::string("\n") : "");
    std::string head = std::string("  ") + option.name;
    if (option.kind != tValueKind::none) head += std::string(" ") + option.valueName;
    // Pads to the help column at 23, or to one space past a longer head: "  --dio-task [PRODUCT]"
    // has 22 characters and so gets a single space.
    head.resize(std::max<size_t>(head.size() + 1, 23), ' ');
    const char* line = option.help;
    bool first = true;
    while (*line != '\0') {
      // Splits the help at its newlines; the first piece follows the option's name and later ones
      // are indented 23 spaces to line up beneath it.
      const char* end = std::strchr(line, '\n');
      const size_t n = end != nullptr ? static_cast<size_t>(end - line) : std::strlen(line);
      help += (first ? head : std::string(23, ' ')) + std::string(line, n) + "\n";
      first = false;
      line += n;
      if (*line == '\n') ++line;
    }
  }
  help +=
      "\nExits 0 only when every task is ok; a refused configuration prints the status (code,\n"
      "description, source path and line) of the step that refused it.\n";
  return help;
}

bool parseHostOptions(int argc, char** argv, tHostOptions& options, std::string& error) {
  // Always returns false, so the caller can return its result directly. An empty value is shown as
  // a pair of quotes to keep it visible in the message.
  auto refuse = [&](const char* name, const char* value, const char* why) {
    error = std::string("qvhost: ") + name;
    if (value != nullptr) error += std::string(" ") + (*value != '\0' ? value : "\"\"");
    error += std::string(": ") + why + " (see --help)\nusage: " + hostUsage();
    return false;
  };
  // Starts at 1 because argv[0] is the program's name. Within the loop, i also steps over a word
  // taken as a value.
  for (int i = 1; i < argc; ++i) {
    const tOption* option = findOption(argv[i]);
    if (option == nullptr) return refuse(argv[i], nullptr, "not an option");
    const char* value = nullptr;
    if (option->kind == tValueKind::required) {
      if (i + 1 >= argc) return refuse(option->name, nullptr, "a value is missing");
      // A required value is the next word whatever it looks like, so "--task --help" passes
      // "--help" as the kind and is refused.
      value = argv[++i];
    } else if (option->kind == tValueKind::optional && i + 1 < argc && findOption(argv[i + 1]) == nullptr) {
      // Only an exact option name is left for the next round. "--ai-task --ao-task" gives the
      // first no value, while an unknown word such as "--x" is taken as the product and refused
      // for its minus sign.
      value = argv[++i];
    }
    if (const char* why = option->apply(options, *option, value)) return refuse(option->name, value, why);
  }
  // A timed acquisition must end within what the virtual clock counts.
  const tAIDataTaskOptions& ai = options.defaultRun.ai;
  // The default or last given values are compared: 10000 samples at 1000 Hz take 10 s and pass,
  // while at 0.000001 Hz they take 1e10 s and are refused. The message names --rate even if only
  // --samples was given.
  if (ai.samples / ai.rate > kVirtualClockSeconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", ai.rate);
    char why[160];
    std::snprintf(why, sizeof why, "%u samples at this rate take %g s, longer than the virtual clock counts (%g s)",
                  ai.samples, ai.samples / ai.rate, kVirtualClockSeconds);
    return refuse("--rate", text, why);
  }
  return true;
}

}  // namespace nQVSIM000
