/*
 * Sends a log line to stderr and then to the registered sinks, all under one global mutex, so
 * lines from several threads come out one at a time. LogCapture registers itself as such a sink,
 * keeps copies under a second mutex of its own and unregisters when destroyed. Where both locks
 * are held, the global one is taken first.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {
struct SinkEntry {
  int id;
  Log::Sink sink;
};
std::mutex g_Mutex;
std::vector<SinkEntry> g_Sinks;
int g_NextId = 1;
std::atomic<bool> g_Console{true};
}  // namespace

// The sinks run with g_Mutex held and std::mutex is not recursive, so a sink must not log, or add
// or remove sinks.
void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  std::lock_guard lock(g_Mutex);
  if (g_Console) {
    const char* tag = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    std::fprintf(stderr, "%s%s\n", tag, line.text.c_str());
  }
  for (auto& s : g_Sinks) s.sink(line);
}

int Log::AddSink(Sink sink) {
  std::lock_guard lock(g_Mutex);
  int id = g_NextId++;
  g_Sinks.push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  std::lock_guard lock(g_Mutex);
  std::erase_if(g_Sinks, [id](const SinkEntry& e) { return e.id == id; });
}

void Log::SetConsole(bool enabled) { g_Console = enabled; }

LogCapture::LogCapture() {
  m_SinkId = Log::AddSink([this](const LogLine& l) {
    std::lock_guard lock(m_Mutex);
    m_Lines.push_back(l);
  });
}
// RemoveSink waits for g_Mutex, so after it returns no Write is still calling the lambda that
// holds this.
LogCapture::~LogCapture() { Log::RemoveSink(m_SinkId); }

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(m_Mutex);
  return m_Lines;
}
bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
  std::lock_guard lock(m_Mutex);
  for (auto& l : m_Lines)
    if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
  return false;
}
bool LogCapture::Contains(std::string_view fragment) const {
  std::lock_guard lock(m_Mutex);
  for (auto& l : m_Lines)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}
int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(m_Mutex);
  int n = 0;
  for (auto& l : m_Lines) n += l.level == level;
  return n;
}
void LogCapture::Clear() {
  std::lock_guard lock(m_Mutex);
  m_Lines.clear();
}

}  // namespace engine
