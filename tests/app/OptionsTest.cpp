// The command line: good lines give the options they say, bad ones are refused with a
// message that names the flag.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "Options.h"

namespace {

// Builds an argument list with the program name first, as main would get it. It splits on white
// space only, so a test value cannot contain spaces, and an empty line leaves just the program
// name.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> args{"spindle"};
  std::istringstream in(line);
  for (std::string a; in >> a;) args.push_back(a);
  return args;
}

// Each line must fail as a whole: no options, exit code 2, and a message that names the flag and
// points to --help. Some numbers sit just past a limit: 4294967296 is 2^32, which would wrap to 0
// in 32 bits, and 18446744073709551616 is 2^64, one more than a 64-bit seed can hold.
TEST(Options, BadCommandLinesAreRefusedNamingTheFlag) {
  struct Case {
    const char* line;
    const char* named;  // must appear in the message
  } cases[] = {
      {"--frames 99999999999999999999", "--frames"},
      {"--frames -1", "--frames"},
      {"--frames 12abc", "--frames"},
      {"--frames", "--frames"},
      {"--autoplay 4294967296", "--autoplay"},
      {"--autoplay 0", "--autoplay"},
      {"--resolution 540x960junk", "--resolution"},
      {"--resolution 540x", "--resolution"},
      {"--resolution 8x960", "--resolution"},
      {"--resolution 99999999999x960", "--resolution"},
      {"--seed -1", "--seed"},
      {"--seed 18446744073709551616", "--seed"},
      {"--seed 1.5", "--seed"},
      {"--screenshot shot.png", "--screenshot"},
      {"--screenshot shot.png@-3", "--screenshot"},
      {"--screenshot @5", "--screenshot"},
      {"--headless --screenshot late.png@600", "--screenshot"},  // the headless run ends at frame 599
      {"--headless --frames 10 --screenshot late.png@10", "--screenshot"},
      {"--drag 5:0.5", "--drag"},
      {"--drag 5:nan,0.5", "--drag"},
      {"--drag 5:1.5,0.5", "--drag"},
      {"--drag -5:0.5,0.5", "--drag"},
      {"--drag 5:Q", "--drag"},
      {"--autoplay 1 --drag 5:0.5,0.5", "--drag"},
      {"--autoplay 1 --scripted-drag", "--scripted-drag"},
      {"--report r.json", "--report"},
      {"--now 2026-12-24", "--now"},
      {"--now 2026-02-30T10:00:00Z", "--now"},
      {"--now 2026-12-24T25:00:00Z", "--now"},
      {"--now 2026-12-24T10:00:00", "--now"},
      {"--now 2026-12-24T10:00:00Zjunk", "--now"},
      {"--cohort", "--cohort"},
      {"--data-dir", "--data-dir"},
      {"--bogus", "--bogus"},
  };
  for (const Case& c : cases) {
    const ParsedOptions p = ParseOptions(Split(c.line));
    EXPECT_FALSE(p.options) << c.line;
    EXPECT_EQ(p.exitCode, 2) << c.line;
    EXPECT_NE(p.message.find(c.named), std::string::npos) << c.line << " -> " << p.message;
    EXPECT_NE(p.message.find("--help"), std::string::npos) << c.line;
  }
}

TEST(Options, GoodCommandLinesGiveWhatTheySay) {
  // A line that fails to parse is reported here and replaced by default options, so the remaining
  // checks still run instead of reading an empty optional.
  auto parse = [](const std::string& line) {
    ParsedOptions p = ParseOptions(Split(line));
    EXPECT_TRUE(p.options) << line << " -> " << p.message;
    return p.options.value_or(Options{});
  };
  const Options defaults = parse("");
  EXPECT_FALSE(defaults.headless);
  // -1 shows that no frame count was given; it cannot be confused with a given one, as "--frames
  // -1" is refused.
  EXPECT_EQ(defaults.frames, -1);
  EXPECT_EQ(defaults.seed, 12345u);
  EXPECT_EQ(defaults.width, 540);
  EXPECT_EQ(defaults.height, 960);
  EXPECT_FALSE(defaults.now);

  // Several values sit on their upper limit: the seed is 2^64 - 1, the frame count is kMaxFrames,
  // and the second screenshot is on the last frame, 51839999, because frames count from 0.
  const Options o = parse(
      "--headless --frames 51840000 --seed 18446744073709551615 --resolution 1080x1920 --cohort Incremental "
      "--data-dir /tmp/d --screenshot a.png@0 --screenshot b@c.png@51839999 --now 2026-12-24T10:00:00Z");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, kMaxFrames);
  EXPECT_EQ(o.seed, UINT64_MAX);
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.cohort, "Incremental");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[1].file, "b@c.png");  // the last @ splits
  EXPECT_EQ(o.screenshots[1].frame, 51839999);
  using namespace std::chrono;
  ASSERT_TRUE(o.now);
  EXPECT_EQ(*o.now, sys_days{2026y / December / 24} + 10h);

  const Options bot = parse("--autoplay 100000 --report r.json");
  EXPECT_EQ(bot.autoplay, 100000);
  EXPECT_EQ(bot.report, "r.json");
  EXPECT_FALSE(bot.headless);  // the bot plays in the window too
  // Steps are separated by semicolons, each a frame number, a colon, and then either Space or a
  // point with both coordinates from 0 to 1.
  EXPECT_TRUE(parse("--drag 5:Space;10:0.5,0.25;70:0.8,0.3").scriptedDrag);
  EXPECT_TRUE(parse("--scripted-drag").scriptedDrag);
  // In the window the run has no last frame, so any screenshot frame may come.
  EXPECT_EQ(parse("--screenshot late.png@100000").screenshots.size(), 1u);
}

TEST(Options, HelpListsTheFlagsAndExitsCleanly) {
  const ParsedOptions p = ParseOptions(Split("--help"));
  // Help gives no options either, just like a bad line; only exit code 0 tells the two apart.
  EXPECT_FALSE(p.options);
  EXPECT_EQ(p.exitCode, 0);
  for (const char* flag : {"--headless", "--frames", "--autoplay", "--report", "--drag", "--screenshot", "--now"})
    EXPECT_NE(p.message.find(flag), std::string::npos) << flag;
}

// The offset is taken away from the written time to reach UTC: 13:30 at +01:30 and 07:00 at -05:00
// are both 12:00.
TEST(Options, IsoTimesWithOffsetsAreUtc) {
  using namespace std::chrono;
  const sys_seconds noon = sys_days{2026y / December / 24} + 12h;
  EXPECT_EQ(ParseIsoTime("2026-12-24T12:00:00Z"), noon);
  EXPECT_EQ(ParseIsoTime("2026-12-24T13:30:00+01:30"), noon);
  EXPECT_EQ(ParseIsoTime("2026-12-24T07:00:00-05:00"), noon);
  EXPECT_EQ(ParseIsoTime("2028-02-29T00:00:00Z"), sys_days{2028y / February / 29});  // a leap day
  // Refused in turn: empty text, 29 February outside a leap year, month 13, minute 60, a one-digit
  // offset hour, a space in place of the T, and a sign before the year.
  for (const char* bad : {"", "2027-02-29T00:00:00Z", "2026-13-01T00:00:00Z", "2026-12-24T12:60:00Z",
                          "2026-12-24T12:00:00+1:00", "2026-12-24 12:00:00Z", "+2026-12-24T12:00:00Z"})
    EXPECT_FALSE(ParseIsoTime(bad)) << bad;
}

}  // namespace
