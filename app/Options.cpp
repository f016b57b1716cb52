#include "Options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {
void Usage() {
  std::fprintf(stderr,
               "usage: spindle [--headless] [--frames N] [--cohort NAME] [--data-dir DIR] [--seed N]\n"
               "               [--remote-config FILE] [--resolution WxH] [--screenshot FILE@FRAME]...\n"
               "               [--scripted-drag | --drag 'F:X,Y;F:X,Y...'] [--autoplay N] [--report FILE]\n");
}
bool ToLong(const char* s, long& out) {
  char* end = nullptr;
  out = std::strtol(s, &end, 10);
  return end && *end == '\0' && end != s;
}
}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      const char* v = value();
      if (!v || !ToLong(v, n) || n < 0) return Usage(), std::nullopt;
      o.frames = n;
    } else if (a == "--cohort") {
      const char* v = value();
      if (!v) return Usage(), std::nullopt;
      o.cohort = v;
    } else if (a == "--data-dir") {
      const char* v = value();
      if (!v) return Usage(), std::nullopt;
      o.dataDir = v;
    } else if (a == "--seed") {
      const char* v = value();
      if (!v || !ToLong(v, n)) return Usage(), std::nullopt;
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--remote-config") {
      const char* v = value();
      if (!v) return Usage(), std::nullopt;
      o.remoteConfig = v;
    } else if (a == "--resolution") {
      const char* v = value();
      int w = 0, h = 0;
      if (!v || std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 4096 || h > 4096)
        return Usage(), std::nullopt;
      o.width = w;
      o.height = h;
    } else if (a == "--screenshot") {
      const char* v = value();
      std::string s = v ? v : "";
      auto at = s.rfind('@');
      if (at == std::string::npos || at == 0 || !ToLong(s.c_str() + at + 1, n) || n < 0) return Usage(), std::nullopt;
      o.screenshots.push_back({s.substr(0, at), n});
    } else if (a == "--scripted-drag") {
      o.scriptedDrag = true;
    } else if (a == "--drag") {
      const char* v = value();
      if (!v) return Usage(), std::nullopt;
      o.scriptedDrag = true;
      o.dragScript = v;
    } else if (a == "--autoplay") {
      const char* v = value();
      if (!v || !ToLong(v, n) || n < 0) return Usage(), std::nullopt;
      o.autoplay = static_cast<int>(n);
    } else if (a == "--report") {
      const char* v = value();
      if (!v) return Usage(), std::nullopt;
      o.report = v;
    } else if (a == "--help" || a == "-h") {
      Usage();
      return std::nullopt;
    } else {
      std::fprintf(stderr, "unknown flag: %s\n", argv[i]);
      Usage();
      return std::nullopt;
    }
  }
  return o;
}
