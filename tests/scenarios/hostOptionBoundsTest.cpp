// The host's options at the bounds of their values: the channel list holds
// 1 to 16 names, each count option takes its least and largest value and
// refuses one past either, in decimal and in hexadecimal of either case.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "sim/host/hostOptions.h"

namespace {

using nQVSIM000::tHostOptions;

// Parses the words as qvhost's command line; the refusal's first line, or
// empty when the options were taken.
std::string parse(const std::vector<std::string>& words, tHostOptions& options) {
  std::vector<std::string> line(1, std::string("qvhost"));
  for (const std::string& w : words) line.push_back(w);
  // Pointers are taken only once line is complete: a push_back that reallocates moves the strings,
  // and a short string keeps its characters inside itself, so earlier pointers would dangle.
  std::vector<char*> argv;
  for (std::string& w : line) argv.push_back(w.data());
  std::string error;
  const bool taken = nQVSIM000::parseHostOptions(static_cast<int>(argv.size()), argv.data(), options, error);
  // The parser's two answers must agree: options taken means no error text, and a refusal means
  // some.
  EXPECT_EQ(taken, error.empty()) << error;
  // Without a line break find gives npos, and substr then returns the whole text.
  return error.substr(0, error.find('\n'));
}

// The comma goes before each name but the first, so 3 gives "ai0,ai1,ai2".
std::string channelList(size_t n) {
  std::string list;
  for (size_t i = 0; i < n; ++i) list += (i == 0 ? "ai" : ",ai") + std::to_string(i);
  return list;
}

TEST(HostOptionBounds, TheChannelListHoldsOneToSixteenNames) {
  for (const size_t n : {1u, 16u}) {
    tHostOptions options;
    EXPECT_EQ(parse({"--channels", channelList(n)}, options), "") << n;
    EXPECT_EQ(options.defaultRun.ai.channels.size(), n);
    const std::string last = "ai" + std::to_string(n - 1);
    // The names are ASCII, so widening them character by character gives the UTF-16 text the
    // options hold.
    EXPECT_EQ(options.defaultRun.ai.channels.back(), std::u16string(last.begin(), last.end()));
  }
  tHostOptions options;
  EXPECT_EQ(parse({"--channels", channelList(17)}, options),
            "qvhost: --channels " + channelList(17) + ": not a list of 1 to 16 channel names (see --help)");
}

TEST(HostOptionBounds, EachCountTakesItsBoundsAndRefusesOnePast) {
  struct tCase {
    const char* option;
    uint64_t least, largest;
    // A pointer to member lets one loop check a different field for each option.
    int64_t tHostOptions::*count;
  };
  const tCase cases[] = {
      {"--dmm-task", 1, 1000, &tHostOptions::dmmTaskValues},
      {"--dmm-read", 1, 100000, &tHostOptions::dmmValues},
      {"--hwtsp-read", 1, 100000, &tHostOptions::hwtspSamples},
      {"--ai-task", 0, 0xFFFFFFFF, &tHostOptions::aiTaskProduct},
      {"--ao-task", 0, 0xFFFFFFFF, &tHostOptions::aoTaskProduct},
      {"--dio-task", 0, 0xFFFFFFFF, &tHostOptions::dioTaskProduct},
  };
  // Upper case changes the prefix as well as the digits: 1000 becomes 0x3e8 or 0X3E8. The longest
  // 64-bit value needs 19 bytes with its terminator, so 24 are enough.
  const auto hex = [](uint64_t v, bool upper) {
    char text[24];
    std::snprintf(text, sizeof text, upper ? "0X%llX" : "0x%llx", static_cast<unsigned long long>(v));
    return std::string(text);
  };
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.option);
    const std::string bounds = ": outside " + std::to_string(c.least) + " to " + std::to_string(c.largest);
    for (const std::string& largest : {std::to_string(c.largest), hex(c.largest, false), hex(c.largest, true)}) {
      // Fresh options for each spelling, so a value stored by the one before cannot pass the
      // check.
      tHostOptions options;
      EXPECT_EQ(parse({c.option, largest}, options), "") << largest;
      EXPECT_EQ(options.*c.count, static_cast<int64_t>(c.largest)) << largest;
    }
    tHostOptions least;
    EXPECT_EQ(parse({c.option, std::to_string(c.least)}, least), "");
    EXPECT_EQ(least.*c.count, static_cast<int64_t>(c.least));
    tHostOptions above;
    // The sum is 64 bits wide, so 0xFFFFFFFF + 1 gives 4294967296 and does not wrap to 0.
    const std::string past = std::to_string(c.largest + 1);
    EXPECT_EQ(parse({c.option, past}, above),
              std::string("qvhost: ") + c.option + " " + past + bounds + " (see --help)");
    // A least value of 0 has no unsigned value below it; 0 - 1 would wrap to the largest 64-bit
    // number.
    if (c.least > 0) {
      tHostOptions below;
      const std::string under = std::to_string(c.least - 1);
      EXPECT_EQ(parse({c.option, under}, below),
                std::string("qvhost: ") + c.option + " " + under + bounds + " (see --help)");
    }
  }
  // The samples of the AI tasks, with their own bounds.
  tHostOptions samples;
  EXPECT_EQ(parse({"--samples", "10000"}, samples), "");
  EXPECT_EQ(samples.defaultRun.ai.samples, 10000u);
  // 0x2711 is 10001, one past the largest; the refusal repeats the word as typed but gives the
  // bounds in decimal.
  EXPECT_EQ(parse({"--samples", "0x2711"}, samples), "qvhost: --samples 0x2711: outside 1 to 10000 (see --help)");
}

}  // namespace
