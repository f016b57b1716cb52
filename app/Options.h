#pragma once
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
};

// Parses the command line; nothing (after printing why) on a bad flag.
std::optional<Options> ParseOptions(int argc, char** argv);
