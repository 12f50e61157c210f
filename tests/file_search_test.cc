// Finding the files a port offers in folders: letter case, folder order, files not there.

#include "port/file_search.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vellumar {
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder under the system temp directory, named after the test, so tests
// never see each other's files.
class FindFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("vellumar-search-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears anything an earlier run left behind before the folder is made again.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path make(const std::string& relative) {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << relative;
    return path;
  }

  fs::path root_;
};

TEST_F(FindFileTest, MatchesAnyLetterCaseInTheFirstFolderThatHoldsTheFile) {
  const fs::path upper = make("images/BALL.SPR");
  const fs::path later = make("more/ball.spr");
  make("images/ball.wav.txt");
  // The first folder does not exist, and the search must pass over it; "ball.wav.txt" shows that a
  // longer name is not matched by its start.
  const std::vector<fs::path> folders{root_ / "missing", root_ / "images", root_ / "more"};
  EXPECT_EQ(findFile(folders, "ball.spr"), upper);
  EXPECT_EQ(findFile(folders, "Ball.Spr"), upper);
  // With the folders in the other order, the copy in "more" is found: the first folder that holds
  // the file wins.
  EXPECT_EQ(findFile({root_ / "more", root_ / "images"}, "ball.spr"), later);
  EXPECT_EQ(findFile(folders, "ball.wav"), std::nullopt);
  EXPECT_EQ(findFile({}, "ball.spr"), std::nullopt);
}

TEST_F(FindFileTest, TakesOnlyFilesAndTheLeastOfSeveralSpellings) {
  fs::create_directories(root_ / "a/ball.spr");  // a folder of that name is no file
  EXPECT_EQ(findFile({root_ / "a"}, "ball.spr"), std::nullopt);
  const fs::path first = make("b/BALL.wav");
  make("b/ball.wav");
  // Where names ignore case, both spellings are one file, so there is no least spelling to check.
  if (fs::equivalent(first, root_ / "b/ball.wav")) GTEST_SKIP() << "names here ignore case";
  // "BALL.wav" is the least because 'B' (0x42) sorts before 'b' (0x62).
  EXPECT_EQ(findFile({root_ / "b"}, "ball.wav"), first);
}

}  // namespace
}  // namespace vellumar
