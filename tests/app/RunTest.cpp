// The executable end to end: what its screenshots show, how it ends when asked for
// something it cannot do, and what it does when the display goes away under its window.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using engine::Color32;

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/spindle-run-XXXXXX";
    m_Dir = mkdtemp(tmpl);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(m_Dir, ec);
  }
  // Runs spindle with `flags` on a data folder of its own; returns the exit status.
  int Run(const std::string& flags) {
    const std::string cmd = std::string(SPINDLE_BINARY) + " " + flags + " --data-dir " + (m_Dir / "data").string() +
                            " > " + (m_Dir / "log.txt").string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  std::string Log() const {
    std::ifstream in(m_Dir / "log.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path m_Dir;
};

// Share of the pixels in a box (fractions of the screen, y from the top) that pass `test`.
template <class Test>
float Share(const engine::Image& img, float x0, float y0, float x1, float y1, Test test) {
  int hits = 0, all = 0;
  for (int y = static_cast<int>(y0 * img.Height()); y < static_cast<int>(y1 * img.Height()); ++y)
    for (int x = static_cast<int>(x0 * img.Width()); x < static_cast<int>(x1 * img.Width()); ++x, ++all)
      hits += test(img.GetPixel(x, img.Height() - 1 - y)) ? 1 : 0;
  return all ? static_cast<float>(hits) / static_cast<float>(all) : 0;
}

// The turned piece: pale wood, red over green over blue.
bool PaleWood(Color32 c) { return c.r > 190 && c.r >= c.g && c.g > c.b && c.r - c.b > 30; }
// The workshop wall behind it: darker brown planks.
bool DarkWood(Color32 c) { return c.r < 180 && c.r > c.g && c.g > c.b; }

TEST_F(RunTest, ScreenshotShowsThePieceOnTheLatheAtTheAskedSize) {
  const fs::path shot = m_Dir / "shot.png";
  ASSERT_EQ(Run("--headless --scripted-drag --frames 40 --resolution 360x640 --screenshot " + shot.string() + "@30"), 0)
      << Log();
  engine::Image img;
  ASSERT_TRUE(img.LoadPng(shot.string()));
  EXPECT_EQ(img.Width(), 360);
  EXPECT_EQ(img.Height(), 640);
  // The piece fills the lathe between its two centres, pale wood behind the target outline.
  EXPECT_GT(Share(img, 0.30f, 0.30f, 0.70f, 0.52f, PaleWood), 0.8f);
  // The workshop wall above the lathe and below its bed: brown planks, no pale wood.
  for (const float top : {0.10f, 0.70f}) {
    EXPECT_LT(Share(img, 0.3f, top, 0.45f, top + 0.04f, PaleWood), 0.05f) << top;
    EXPECT_GT(Share(img, 0.3f, top, 0.45f, top + 0.04f, DarkWood), 0.8f) << top;
  }
}

TEST_F(RunTest, FlagsThatCannotBeHonouredEndTheRunWithAnError) {
  struct Case {
    std::string flags;
    int code;
    const char* says;
  } cases[] = {
      {"--headless --autoplay 1 --report " + (m_Dir / "no-such-folder" / "r.json").string(), 2, "--report"},
      {"--headless --autoplay 1 --report /dev/full", 1, "--report"},
      {"--headless --frames 5 --screenshot " + (m_Dir / "no-such-folder" / "s.png").string() + "@2", 1, "screenshot"},
      {"--frames 99999999999999999999", 2, "--frames"},
      {"--remote-config remote.json", 2, "--remote-config"},  // no such file
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.flags), c.code) << c.flags << "\n" << Log();
    EXPECT_NE(Log().find(c.says), std::string::npos) << c.flags << "\n" << Log();
  }
}

// Runs in a real window on an X server of the test's own (Xvfb).
class WindowRunTest : public RunTest {
 protected:
  static constexpr const char* kXvfb = "/usr/bin/Xvfb";
  void SetUp() override {
    RunTest::SetUp();
    if (!fs::exists(kXvfb)) GTEST_SKIP() << "no Xvfb on this machine";
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    m_Server = Spawn({kXvfb, "-displayfd", "3", "-screen", "0", "640x1080x24", "-nolisten", "tcp"}, {}, pipeFds[1], 3);
    close(pipeFds[1]);
    ASSERT_GT(m_Server, 0);
    char ch = 0;
    while (read(pipeFds[0], &ch, 1) == 1 && ch != '\n') m_Display += ch;
    close(pipeFds[0]);
    ASSERT_FALSE(m_Display.empty()) << "Xvfb did not start";
  }
  void TearDown() override {
    KillServer();
    RunTest::TearDown();
  }
  void KillServer() {
    if (m_Server <= 0) return;
    kill(m_Server, SIGKILL);
    WaitFor(m_Server, 10);
    m_Server = -1;
  }
  // Starts spindle in a window with `flags`, its output in the log.
  pid_t StartGame(std::vector<std::string> flags) {
    std::FILE* log = std::fopen((m_Dir / "log.txt").c_str(), "w");
    if (!log) return -1;
    flags.insert(flags.begin(), {SPINDLE_BINARY, "--data-dir", (m_Dir / "data").string(), "--resolution", "270x480"});
    // These runs check behaviour; the window's leaks are checked by .ci/window-leak-check, which keeps
    // the GL driver resident so that its allocations can be told apart from the game's.
    const pid_t game =
        Spawn(flags, {"DISPLAY=:" + m_Display, "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"}, fileno(log), 1);
    std::fclose(log);
    return game;
  }
  // The game's wait status, or -1 after killing a game that did not end within `seconds`.
  int GameStatus(pid_t game, double seconds) {
    const int status = WaitFor(game, seconds);
    if (status == -1) kill(game, SIGKILL), waitpid(game, nullptr, 0);
    return status;
  }

  pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, int fd, int asFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd, asFd);
    if (asFd == 1) posix_spawn_file_actions_adddup2(&actions, fd, 2);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The given variables replace inherited ones of the same name (a DISPLAY of the caller's).
    for (char** e = environ; *e; ++e) {
      const std::string_view have = *e;
      bool replaced = false;
      for (const std::string& mine : env)
        replaced = replaced || have.substr(0, have.find('=') + 1) == mine.substr(0, mine.find('=') + 1);
      if (!replaced) envp.push_back(*e);
    }
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }
  // Waits up to `seconds` for `pid`; its wait status, or -1 when it is still running.
  static int WaitFor(pid_t pid, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid, &status, WNOHANG) == pid) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

  pid_t m_Server = -1;
  std::string m_Display;
};

// Losing the X server under the window: the game saves and exits with an error status,
// instead of crashing in exit-time destructors.
TEST_F(WindowRunTest, TheGameSavesAndQuitsWhenTheXServerDies) {
  const fs::path data = m_Dir / "data";
  const pid_t game = StartGame({});
  ASSERT_GT(game, 0);
  // Let the window come up and play a little.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Log().find("window: 270x480") == std::string::npos && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  KillServer();
  const int status = GameStatus(game, 30);
  ASSERT_NE(status, -1) << "the game hung after the display went away\n" << Log();
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << "\n" << Log();
  EXPECT_EQ(WEXITSTATUS(status), 1) << Log();
  EXPECT_NE(Log().find("the display went away; saving and quitting"), std::string::npos) << Log();
  std::ifstream settings(data / "settings.json");
  std::stringstream text;
  text << settings.rdbuf();
  EXPECT_NE(text.str().find("SoundActive"), std::string::npos) << text.str();
}

// A drag script and screenshots work in the window as they do headless.
TEST_F(WindowRunTest, ADragScriptCarvesAndScreenshotsAreTakenInTheWindow) {
  const fs::path shot = m_Dir / "window.png";
  const pid_t game = StartGame({"--frames", "320", "--scripted-drag", "--screenshot", shot.string() + "@300"});
  ASSERT_GT(game, 0);
  const int status = GameStatus(game, 60);
  ASSERT_NE(status, -1) << Log();
  ASSERT_TRUE(WIFEXITED(status)) << Log();
  EXPECT_EQ(WEXITSTATUS(status), 0) << Log();
  EXPECT_NE(Log().find("window: 270x480"), std::string::npos) << Log();  // it was a window
  EXPECT_EQ(Log().find("cut steps: 0,"), std::string::npos) << Log();    // the script's chisel cut
  engine::Image img;
  ASSERT_TRUE(img.LoadPng(shot.string())) << Log();
  EXPECT_EQ(img.Width(), 270);
  EXPECT_GT(Share(img, 0.30f, 0.30f, 0.70f, 0.52f, PaleWood), 0.5f);
}

}  // namespace
