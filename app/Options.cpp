/*
 * Turns the command line into an Options value, or into a message and exit code when the run
 * should not start. Options that need more than CLI11's own conversion are read as text and
 * checked by validators while the arguments are parsed. The same parsers then convert that text
 * afterwards, which is why their results are not tested a second time. Checks that involve several
 * options, such as a screenshot against the run's length, come last.
 */
#include "Options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>

#include "ScriptedInput.h"

namespace {

// A whole decimal number in [lo, hi], nothing before or after it.
template <class T>
bool ParseWhole(std::string_view s, T lo, T hi, T& out) {
  if (s.empty()) return false;
  // from_chars skips no spaces and takes no plus sign, and the end test refuses trailing text such
  // as "12x". The number is stored before the range is tested, so out may have changed even when
  // the result is false.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && out >= lo && out <= hi;
}

bool ParseResolution(const std::string& v, int& w, int& h) {
  // Splits at the first x: "540x960" gives 540 and 960, while in "540x960x2" the second part is
  // "960x2" and fails. The width may already be stored when the height is refused.
  const auto x = v.find('x');
  return x != std::string::npos &&
         ParseWhole<int>(std::string_view(v).substr(0, x), kMinScreenSide, kMaxScreenSide, w) &&
         ParseWhole<int>(std::string_view(v).substr(x + 1), kMinScreenSide, kMaxScreenSide, h);
}

bool ParseScreenshot(const std::string& v, ScreenshotRequest& out) {
  const auto at = v.rfind('@');
  if (at == std::string::npos || at == 0) return false;
  long frame = 0;
  if (!ParseWhole<long>(std::string_view(v).substr(at + 1), 0, kMaxFrames, frame)) return false;
  out = {v.substr(0, at), frame};
  return true;
}

// Cohort names are short words such as "Incremental"; they reach the analytics file.
bool PlainName(const std::string& v) {
  // Printable ASCII without spaces. Bytes beyond ASCII fail whether char is signed (they are
  // negative) or unsigned (they are above 127).
  return !v.empty() && v.size() <= 64 &&
         std::all_of(v.begin(), v.end(), [](char c) { return c > ' ' && c < 127 && c != '"' && c != '\\'; });
}

CLI::Validator Check(std::string what, std::function<bool(const std::string&)> ok) {
  // CLI11 takes an empty result as a pass and other text as the error to show. Both captures are
  // copies, because the validator is called after this function has returned.
  return CLI::Validator([what, ok](std::string& v) { return ok(v) ? std::string() : "'" + v + "' is not " + what; }, "",
                        "");
}

}  // namespace

std::optional<std::chrono::sys_seconds> ParseIsoTime(const std::string& text) {
  // YYYY-MM-DDTHH:MM:SS followed by Z or +HH:MM / -HH:MM.
  const std::string_view s = text;
  // Date and time take 19 characters and the zone at least one, so this length test also keeps the
  // fixed positions used below within the text.
  if (s.size() < 20 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != 't') || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  int y = 0, mo = 0, d = 0, hh = 0, mm = 0, ss = 0;
  // A day of 31 passes here for any month; the calendar check below settles it. A leap second
  // written as 60 is refused.
  if (!ParseWhole(s.substr(0, 4), 1, 9999, y) || !ParseWhole(s.substr(5, 2), 1, 12, mo) ||
      !ParseWhole(s.substr(8, 2), 1, 31, d) || !ParseWhole(s.substr(11, 2), 0, 23, hh) ||
      !ParseWhole(s.substr(14, 2), 0, 59, mm) || !ParseWhole(s.substr(17, 2), 0, 59, ss))
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
  if (!date.ok()) return std::nullopt;  // 2026-02-30 and the like
  int offsetMinutes = 0;
  // The zone has to follow the seconds directly, so a fraction such as ".5Z" ends in the last
  // branch and is refused.
  const std::string_view zone = s.substr(19);
  if (zone == "Z" || zone == "z") {
    offsetMinutes = 0;
  } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
    int oh = 0, om = 0;
    if (!ParseWhole(zone.substr(1, 2), 0, 23, oh) || !ParseWhole(zone.substr(4, 2), 0, 59, om)) return std::nullopt;
    // The sign covers hours and minutes together: "-03:30" gives -210, not -180 plus 30.
    offsetMinutes = (zone[0] == '-' ? -1 : 1) * (oh * 60 + om);
  } else {
    return std::nullopt;
  }
  using namespace std::chrono;
  // Local time minus its offset is UTC: 01:00 at +02:00 on 1 January becomes 23:00 on 31 December.
  // Working on a time point lets the date roll over by itself.
  return sys_days{date} + hours{hh} + minutes{mm} + seconds{ss} - minutes{offsetMinutes};
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
  Options o;
  // These hold the raw text of options that are converted after parsing; an empty one means the
  // option was not given and the default stays.
  std::string resolution, now, drag, seed;
  std::vector<std::string> screenshots;
  CLI::App app{"Spindle: a wood-turning game. Plays in a window unless --headless is given.", "spindle"};
  app.get_formatter()->column_width(34);
  app.add_flag("--headless", o.headless, "Run without a window or sound device, with a fixed 1/60 s step");
  // The pointer is kept because its count later tells an explicit --frames from the default value.
  auto* frames = app.add_option("--frames", o.frames, "Stop after N frames (0 to 51840000)")
                     ->type_name("N")
                     ->check(CLI::Range(0L, kMaxFrames).description(""));
  app.add_option("--cohort", o.cohort, "The player's A/B cohort")
      ->type_name("NAME")
      ->check(Check("a cohort name", PlainName));
  app.add_option("--data-dir", o.dataDir, "Where saves live (default ~/.local/share/spindle)")
      ->type_name("DIR")
      ->check(Check("a folder", [](const std::string& v) { return !v.empty(); }));
  app.add_option("--seed", seed, "Seed of the game's random numbers (0 to 2^64-1)")
      ->type_name("N")
      ->check(Check("a whole number from 0 to 18446744073709551615", [](const std::string& v) {
        uint64_t n = 0;
        return ParseWhole<uint64_t>(v, 0, UINT64_MAX, n);
      }));
  app.add_option("--remote-config", o.remoteConfig, "Remote configuration records (JSON), as a live game downloads")
      ->type_name("FILE")
      ->check(Check("a file name", [](const std::string& v) { return !v.empty(); }));
  app.add_option("--now", now, "Fix the wall clock, e.g. 2026-12-24T10:00:00Z")
      ->type_name("TIME")
      ->check(Check("an ISO-8601 UTC time such as 2026-12-24T10:00:00Z",
                    [](const std::string& v) { return ParseIsoTime(v).has_value(); }));
  app.add_option("--resolution", resolution, "Screen size, each side 16 to 4096 (default 540x960)")
      ->type_name("WxH")
      ->check(Check("WxH with each side 16 to 4096", [](const std::string& v) {
        int w = 0, h = 0;
        return ParseResolution(v, w, h);
      }));
  // Each flag takes exactly one value, so it cannot swallow the argument after it, and TakeAll
  // gathers the values of repeated flags instead of refusing them.
  app.add_option("--screenshot", screenshots, "Write the screen to FILE (PNG) at frame FRAME; repeatable")
      ->type_name("FILE@FRAME")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check(Check("FILE@FRAME with a frame of 0 or more", [](const std::string& v) {
        ScreenshotRequest r;
        return ParseScreenshot(v, r);
      }));
  auto* scripted = app.add_flag("--scripted-drag", o.scriptedDrag, "Play the built-in carving script");
  auto* dragOpt = app.add_option("--drag", drag, "A scripted finger and keys: 'FRAME:X,Y;FRAME:KEY;...'")
                      ->type_name("SCRIPT")
                      ->check(CLI::Validator(
                          [](std::string& v) {
                            // Parsed here only to check it, with the parser's own error as the
                            // message; RunGame parses the text again to get the script.
                            std::string error;
                            return ScriptedInput::Parse(v, &error) ? std::string() : error;
                          },
                          "", ""));
  auto* autoplay = app.add_option("--autoplay", o.autoplay, "A bot plays N levels (1 to 100000)")
                       ->type_name("N")
                       ->check(CLI::Range(1, kMaxAutoplayLevels).description(""));
  app.add_option("--report", o.report, "Write one JSON line per autoplayed level to FILE")
      ->type_name("FILE")
      ->needs(autoplay);
  app.add_option("--screen-map", o.screenMap,
                 "Keep FILE up to date with the state, the pressable buttons and the piece on screen (for scripts)")
      ->type_name("FILE");
  // The built-in script, a given script and the bot exclude each other, since RunGame would
  // otherwise apply a script and the bot to the same frame.
  scripted->excludes(dragOpt);
  autoplay->excludes(scripted)->excludes(dragOpt);

  // The program name is dropped, and an empty argument list is allowed for. For example, "spindle
  // --frames 10" becomes "10", "--frames".
  std::vector<std::string> rest(args.size() > 1 ? args.size() - 1 : 0);
  // CLI11 takes the arguments last first.
  std::reverse_copy(args.begin() + (args.empty() ? 0 : 1), args.end(), rest.begin());
  ParsedOptions result;
  auto fail = [&](const std::string& why) {
    // Uses the same code that RunGame returns when a run cannot start; the options in the result
    // are left unassigned.
    result.exitCode = 2;
    result.message = "spindle: " + why + "\nRun 'spindle --help' for the flags.\n";
    return result;
  };
  try {
    app.parse(rest);
  } catch (const CLI::CallForHelp&) {
    // CLI11's help request is itself a ParseError, so it has to be caught first, or --help would
    // be reported as a failure.
    result.message = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    return fail(e.what());
  }
  if (!seed.empty()) ParseWhole<uint64_t>(seed, 0, UINT64_MAX, o.seed);
  if (!resolution.empty()) ParseResolution(resolution, o.width, o.height);
  for (const std::string& s : screenshots) {
    ScreenshotRequest r;
    ParseScreenshot(s, r);
    o.screenshots.push_back(r);
  }
  if (!drag.empty()) {
    // A script given with --drag switches scripted input on by itself, because RunGame looks at
    // this flag before it reads the script.
    o.scriptedDrag = true;
    o.dragScript = drag;
  }
  if (!now.empty()) o.now = ParseIsoTime(now);
  // A screenshot the run can never reach is a mistake, not something to skip quietly.
  const long lastFrame = frames->count() > 0 ? o.frames : (o.headless && o.autoplay == 0 ? 600 : -1);
  // Despite its name, lastFrame is a count: frames start at 0, so a run of 600 ends with frame 599
  // and a request for 600 is refused. It is -1 when the length is not fixed here, as in a window
  // or a bot run without --frames; RunGame then reports the screenshots that were not taken.
  for (const ScreenshotRequest& s : o.screenshots)
    if (lastFrame >= 0 && s.frame >= lastFrame)
      return fail("--screenshot: frame " + std::to_string(s.frame) + " of " + s.file +
                  " is past the run's last frame (" + std::to_string(lastFrame - 1) + ")");
  result.options = std::move(o);
  return result;
}

ParsedOptions ParseOptions(int argc, char** argv) { return ParseOptions(std::vector<std::string>(argv, argv + argc)); }
