// Data is found under the source assets and the build's generated assets, and no path
// leaves those two folders.
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/spindle-resources-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the template has to be a writable array and
    // not a string literal.
    dir_ = mkdtemp(tmpl);
    // The roots are shared by the whole process. They are saved before being replaced, so that
    // TearDown can put them back for other tests.
    savedRoot_ = engine::Resources::Root();
    savedGenerated_ = engine::Resources::GeneratedRoot();
    engine::Resources::SetRoot(dir_ / "assets");
    engine::Resources::SetGeneratedRoot(dir_ / "generated");
    Write("assets/Data/a.json", "source a");
    Write("assets/Sprites/Shapes/01_b.png", "source b");
    Write("generated/Sprites/Shapes/00_a.png", "generated a");
    Write("generated/Sprites/Shapes/01_b.png", "generated b");
    Write("generated/Sprites/Shapes/02_c.png", "generated c");
    Write("generated/Sprites/Shapes/notes.txt", "not a picture");
    Write("generated/Data/only_generated.json", "generated");
    // Lies one level above both roots, so "../outside.json" names a file that exists and a refusal
    // cannot be mistaken for a missing file.
    Write("outside.json", "secret");
  }
  void TearDown() override {
    engine::Resources::SetRoot(savedRoot_);
    engine::Resources::SetGeneratedRoot(savedGenerated_);
    fs::remove_all(dir_);
  }
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((dir_ / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on file before
    // anything reads it.
    std::ofstream(dir_ / relative) << text;
  }
  fs::path dir_, savedRoot_, savedGenerated_;
};

TEST_F(ResourcesTest, ListsBothRootsByNameAndTakesTheSourceCopyOfADuplicate) {
  // The order follows the file name and not the root, so the source 01_b sits between two
  // generated files. The generated 01_b is hidden, and notes.txt fails the extension filter.
  const auto files = engine::Resources::List("Sprites/Shapes", ".png");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], dir_ / "generated/Sprites/Shapes/00_a.png");
  EXPECT_EQ(files[1], dir_ / "assets/Sprites/Shapes/01_b.png");
  EXPECT_EQ(files[2], dir_ / "generated/Sprites/Shapes/02_c.png");
}

TEST_F(ResourcesTest, LoadsTextFromEitherRootSourceFirst) {
  EXPECT_EQ(engine::Resources::LoadText("Data/a.json").value_or(""), "source a");
  EXPECT_EQ(engine::Resources::LoadText("Data/only_generated.json").value_or(""), "generated");
  EXPECT_FALSE(engine::Resources::LoadText("Data/missing.json"));
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoots) {
  // Two of these start inside a root and then climb out: "Data/../../" goes down one level and up
  // two. The absolute path matters because joining it to a root with the filesystem's / operator
  // would discard the root.
  for (const char* path : {"../outside.json", "Data/../../outside.json", "/etc/passwd", "Sprites/../../outside.json"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(engine::Resources::Resolve(path));
    EXPECT_FALSE(engine::Resources::LoadText(path));
    EXPECT_TRUE(engine::Resources::List(path, ".json").empty());
  }
}

}  // namespace
