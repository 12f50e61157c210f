// Finding the files a port takes by itself in folders: letter case, files not there, and only
// the player's own regular files.

#include "app/found_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vellumar {
namespace {

namespace fs = std::filesystem;

class FindFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("vellumar-search-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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

TEST_F(FindFileTest, MatchesAnyLetterCaseAndOnlyThatName) {
  const fs::path upper = make("images/BALL.SPR");
  make("images/ball.wav.txt");
  EXPECT_EQ(findInFolder(root_ / "images", "ball.spr").found, upper);
  EXPECT_EQ(findInFolder(root_ / "images", "Ball.Spr").found, upper);
  EXPECT_EQ(findInFolder(root_ / "images", "ball.wav").found, std::nullopt);
  EXPECT_EQ(findInFolder(root_ / "missing", "ball.spr").found, std::nullopt);
}

TEST_F(FindFileTest, TakesOnlyFilesAndTheLeastOfSeveralSpellings) {
  fs::create_directories(root_ / "a/ball.spr");  // a folder of that name is no file
  const FileSearch folder = findInFolder(root_ / "a", "ball.spr");
  EXPECT_EQ(folder.found, std::nullopt);
  EXPECT_TRUE(folder.skipped.empty());
  const fs::path first = make("b/BALL.wav");
  make("b/ball.wav");
  if (fs::equivalent(first, root_ / "b/ball.wav")) GTEST_SKIP() << "names here ignore case";
  EXPECT_EQ(findInFolder(root_ / "b", "ball.wav").found, first);
}

// A link could name any file of the system: it is skipped and listed, and a regular file of
// another spelling is still found.
TEST_F(FindFileTest, SkipsSymbolicLinks) {
  const fs::path secret = make("secret.txt");
  fs::create_directories(root_ / "c");
  std::error_code error;
  fs::create_symlink(secret, root_ / "c/BOOM.wav", error);
  if (error) GTEST_SKIP() << "no symbolic links here";
  const FileSearch linkOnly = findInFolder(root_ / "c", "boom.wav");
  EXPECT_EQ(linkOnly.found, std::nullopt);
  ASSERT_EQ(linkOnly.skipped.size(), 1u);
  EXPECT_EQ(linkOnly.skipped[0].path, root_ / "c/BOOM.wav");
  EXPECT_EQ(linkOnly.skipped[0].reason, SkipReason::kSymbolicLink);

  const fs::path own = make("c/boom.wav");
  if (fs::equivalent(own, root_ / "c/BOOM.wav")) return;  // names here ignore case
  const FileSearch both = findInFolder(root_ / "c", "boom.wav");
  EXPECT_EQ(both.found, own);
  EXPECT_EQ(both.skipped.size(), 1u);
}

TEST_F(FindFileTest, ListsTheFilesOfAnExtensionInNameOrder) {
  const fs::path b = make("d/b.COB");
  const fs::path a = make("d/a.cob");
  make("d/a.rcb");
  make("d/.cob");
  fs::create_directories(root_ / "d/folder.cob");
  std::error_code error;
  fs::create_symlink(a, root_ / "d/link.cob", error);
  const FolderFiles listing = filesInFolder(root_ / "d", ".cob");
  EXPECT_EQ(listing.files, (std::vector<fs::path>{a, b}));
  if (!error) {
    ASSERT_EQ(listing.skipped.size(), 1u);
    EXPECT_EQ(listing.skipped[0].reason, SkipReason::kSymbolicLink);
  }
}

}  // namespace
}  // namespace vellumar
