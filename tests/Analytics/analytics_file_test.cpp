#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdk/JsonLinesFile.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every line of the file, each of which must be whole JSON.
std::vector<nlohmann::json> Lines(const fs::path& p) {
  std::vector<nlohmann::json> out;
  const std::string text = ReadAll(p);
  EXPECT_TRUE(text.empty() || text.back() == '\n') << "the file ends inside a line";
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    auto j = nlohmann::json::parse(l, nullptr, false);
    EXPECT_FALSE(j.is_discarded()) << "torn line: " << l;
    out.push_back(j);
  }
  return out;
}

// Files of this process may grow only to `bytes` while it lives: a disk that is full.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    m_OldSignal = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_Old);
    rlimit l = m_Old;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &m_Old);
    signal(SIGXFSZ, m_OldSignal);
  }

 private:
  rlimit m_Old{};
  sighandler_t m_OldSignal;
};

class AnalyticsFileTest : public TestWorld {
 protected:
  fs::path File() const { return m_Dir / "analytics.jsonl"; }
  static void Send(const std::string& name) { engine::Sdk::TrackCustomEvent(name, {{"RVType", "RVClaim"}}); }
};

TEST_F(AnalyticsFileTest, ATornLastLineIsCutBeforeTheNextEvent) {
  std::ofstream(File()) << R"({"event":"RVStart","params":{}})"
                        << "\n"
                        << R"({"event":"RVWat)";
  engine::LogCapture log;
  Send("RVCancelled");
  const auto lines = Lines(File());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "RVStart");
  EXPECT_EQ(lines[1]["event"], "RVCancelled");
  EXPECT_TRUE(log.Contains("torn", engine::LogLevel::Warning));
  // A file that is nothing but a torn line is emptied first.
  std::ofstream(File(), std::ios::trunc) << R"({"ev)";
  Send("RVStart");
  EXPECT_EQ(Lines(File()).size(), 1u);
}

TEST_F(AnalyticsFileTest, AFullDiskWritesNoPartOfALineAndTheNextLineStartsClean) {
  Send("RVStart");
  const auto before = fs::file_size(File());
  engine::LogCapture log;
  {
    FullDisk full(before + 10);  // room for ten bytes of the next line, not all of it
    Send("RVWatched");
    Send("RVWatched");
    EXPECT_EQ(fs::file_size(File()), before);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);  // once, not once per event
  Send("RVCancelled");
  const auto lines = Lines(File());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["event"], "RVCancelled");
}

TEST_F(AnalyticsFileTest, AnythingButARegularFileIsLeftAloneWithoutWaiting) {
  ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
  engine::LogCapture log;
  Send("RVStart");  // a fifo with no reader: must not block
  EXPECT_TRUE(log.Contains(File().string(), engine::LogLevel::Error));
  EXPECT_TRUE(fs::is_fifo(File()));
}

TEST(JsonLinesFile, RotatesAtItsSizeKeepingOnePreviousFile) {
  char tmpl[] = "/tmp/spindle-lines-XXXXXX";
  const fs::path dir = mkdtemp(tmpl);
  const fs::path file = dir / "events.jsonl";
  const std::string line = R"({"event":"n","i":)";
  constexpr uint64_t kMax = 200;
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(engine::JsonLinesFile::Append(file, line + std::to_string(1000 + i) + "}", kMax));
    EXPECT_LE(fs::file_size(file), kMax);
  }
  const fs::path previous = engine::JsonLinesFile::PreviousFile(file);
  EXPECT_EQ(previous, dir / "events.jsonl.1");
  const auto older = Lines(previous), newer = Lines(file);
  ASSERT_FALSE(older.empty());
  ASSERT_FALSE(newer.empty());
  // The two files hold the latest events in order, the oldest ones are gone.
  EXPECT_EQ(newer.back()["i"], 1039);
  EXPECT_EQ(older.back()["i"].get<int>() + 1, newer.front()["i"].get<int>());
  EXPECT_LT(older.size() + newer.size(), 40u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  fs::remove_all(dir);
}

}  // namespace
