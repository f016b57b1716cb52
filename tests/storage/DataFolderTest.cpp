/*
 * Exercises the process-wide choice of data folder: when it is created, how a path is resolved and
 * what the default is. Each test works under its own temporary root. TearDown clears the choice
 * before it deletes that root, so no later test inherits a path that is gone.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "engine/storage/DataFolder.h"
#include "storage/TempDataFolder.h"

namespace {

using namespace storage_test;
namespace fs = std::filesystem;

// Sets environment variables for one test and puts them back afterwards.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : m_Name(name) {
    // Copies the text, because a later setenv may invalidate getenv's pointer. An empty optional
    // means the variable was not set, so the destructor unsets it again.
    if (const char* v = ::getenv(name)) m_Old = v;
  }
  ~EnvGuard() {
    if (m_Old)
      ::setenv(m_Name, m_Old->c_str(), 1);
    else
      ::unsetenv(m_Name);
  }
  void Set(const std::string& value) const { ::setenv(m_Name, value.c_str(), 1); }
  void Unset() const { ::unsetenv(m_Name); }

 private:
  const char* m_Name;
  std::optional<std::string> m_Old;
};

class StorageDataFolder : public ::testing::Test {
 protected:
  void SetUp() override { m_Root = MakeTempFolder(); }
  void TearDown() override {
    engine::DataFolder::Set({});
    fs::remove_all(m_Root);
  }
  fs::path m_Root;
};

TEST_F(StorageDataFolder, ChosenFolderIsCreatedOnFirstUse) {
  const fs::path chosen = m_Root / "a" / "b";
  // As paths, "a/b/" and "a/b" differ, so the comparison below passes only if the trailing slash
  // is dropped.
  engine::DataFolder::Set(chosen.string() + "/");
  EXPECT_FALSE(fs::exists(chosen)) << "nothing is created before the folder is needed";
  EXPECT_EQ(engine::DataFolder::Get(), chosen);
  EXPECT_TRUE(fs::is_directory(chosen));
}

TEST_F(StorageDataFolder, RelativeFolderIsFixedWhenChosen) {
  const fs::path before = fs::current_path();
  fs::current_path(m_Root);
  engine::DataFolder::Set("saves");
  // Restored before Get(), so a path resolved that late would land in the old working directory
  // instead.
  fs::current_path(before);
  EXPECT_EQ(engine::DataFolder::Get(), m_Root / "saves");
}

TEST_F(StorageDataFolder, DefaultFollowsTheUsersDataFolder) {
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  home.Set((m_Root / "home").string());

  xdg.Set((m_Root / "xdg").string());
  EXPECT_EQ(engine::DataFolder::DefaultPath(), m_Root / "xdg" / "spindle");
  xdg.Set("relative/ignored");
  EXPECT_EQ(engine::DataFolder::DefaultPath(), m_Root / "home" / ".local" / "share" / "spindle");
  xdg.Unset();
  engine::DataFolder::Set({});
  EXPECT_EQ(engine::DataFolder::Get(), m_Root / "home" / ".local" / "share" / "spindle");
  EXPECT_TRUE(fs::is_directory(engine::DataFolder::Get()));
}

}  // namespace
