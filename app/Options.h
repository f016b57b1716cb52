#pragma once
// The command line: every flag checked for type and range before the game starts, and a
// bad one refused with a message that names it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ScreenshotRequest {
  std::string file;
  long frame = 0;
};

struct Options {
  bool headless = false;
  long frames = -1;  // run this many frames (-1: headless, 600 or until autoplay is done; the window, until closed)
  std::string cohort;
  std::string dataDir;
  uint64_t seed = 12345;
  std::string remoteConfig;
  int width = 540, height = 960;
  std::vector<ScreenshotRequest> screenshots;
  bool scriptedDrag = false;
  std::string dragScript;  // "frame:x,y;frame:x,y;..." in 0..1 screen units
  int autoplay = 0;
  std::string report;
  std::string screenMap;  // kept up to date with what is on screen, for scripted mouse play
  // The wall clock of this run (--now), in UTC; unset: the real clock.
  std::optional<std::chrono::sys_seconds> now;
};

// The longest run a flag may ask for: ten days of frames at 60 per second.
constexpr long kMaxFrames = 60L * 60 * 60 * 24 * 10;
constexpr int kMaxAutoplayLevels = 100000;
constexpr int kMinScreenSide = 16, kMaxScreenSide = 4096;

struct ParsedOptions {
  std::optional<Options> options;  // set: run the game with these
  int exitCode = 0;                // otherwise: exit with this (0 after --help, 2 after a bad flag)
  std::string message;             // what to print before exiting (the help, or the error and the usage)
};

// Parses the command line; args[0] is the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);
ParsedOptions ParseOptions(int argc, char** argv);

// "2026-12-24T10:00:00Z", or with an offset such as "+01:00"; nothing for anything else.
std::optional<std::chrono::sys_seconds> ParseIsoTime(const std::string& text);
