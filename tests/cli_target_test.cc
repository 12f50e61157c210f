// The target path: a target that is one of the inputs, under any spelling, is refused; a file
// already at the target path is replaced whole or not at all.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/cli_harness.h"
#include "tests/cob_bytes.h"

namespace vellumar {
namespace {

using testing::smallSource;
using testing::smallTarget;

namespace fs = std::filesystem;

// How a row reaches an input under another name than the one the run was given.
enum class Alias { kNone, kSymbolicLink, kHardLink };

// A spelling of the target that names the source (sub/ball.cob) or the remover (sub/ball.rcb).
struct InputSpelling {
  const char* name;
  const char* target;
  Alias alias;          // made at `target`, naming `aliased`
  const char* aliased;  // relative to the temporary folder
  bool windowsOnly;     // backslashes and letter case name the same file only on Windows
};

void PrintTo(const InputSpelling& spelling, std::ostream* stream) { *stream << spelling.name; }

class CliTargetIsAnInputTest : public CliTest,
                               public ::testing::WithParamInterface<InputSpelling> {};

TEST_P(CliTargetIsAnInputTest, IsRefusedAndEveryFileKept) {
  const InputSpelling& spelling = GetParam();
  if (spelling.windowsOnly && !runsWindowsProgram()) {
    GTEST_SKIP() << "backslashes and letter case name the same file only on Windows";
  }
  makeFiles({{"sub", kFolder},
             {"sub/ball.cob", smallSource().bytes()},
             {"sub/ball.rcb", smallSource({"remove"}).bytes()}});
  if (spelling.alias == Alias::kSymbolicLink) {
    fs::create_symlink(spelling.aliased, pathOf(spelling.target));
  } else if (spelling.alias == Alias::kHardLink) {
    fs::create_hard_link(pathOf(spelling.aliased), pathOf(spelling.target));
  }
  const auto before = folderContents();

  const ProcessResult result = run({"sub/ball.cob", spelling.target, "pets.s16", "sub/ball.rcb"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardOutput, bannerLines() + "Converting sub/ball.cob...\n");
  EXPECT_EQ(result.standardError,
            std::string("Could not create creatures 2 cob file (it is an input file): ") +
                spelling.target + "\n");
  EXPECT_EQ(folderContents(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, CliTargetIsAnInputTest,
    ::testing::Values(
        InputSpelling{"TheSource", "sub/ball.cob", Alias::kNone, "", false},
        InputSpelling{"TheRemover", "sub/ball.rcb", Alias::kNone, "", false},
        InputSpelling{"TheSourceAfterDot", "./sub/ball.cob", Alias::kNone, "", false},
        InputSpelling{"TheRemoverThroughItsFolder", "sub/../sub/ball.rcb", Alias::kNone, "", false},
        InputSpelling{"LinkToTheSource", "source-link.cob", Alias::kSymbolicLink, "sub/ball.cob",
                      false},
        InputSpelling{"LinkToTheRemover", "remover-link.cob", Alias::kSymbolicLink, "sub/ball.rcb",
                      false},
        InputSpelling{"HardLinkToTheSource", "hard.cob", Alias::kHardLink, "sub/ball.cob", false},
        InputSpelling{"HardLinkToTheRemover", "hard.rcb", Alias::kHardLink, "sub/ball.rcb", false},
        InputSpelling{"TheSourceWithBackslashes", ".\\sub\\ball.cob", Alias::kNone, "", true},
        InputSpelling{"TheRemoverInOtherCase", "SUB\\BALL.RCB", Alias::kNone, "", true}),
    caseName<InputSpelling>);

class CliTargetFileTest : public CliTest {
 protected:
  void TearDown() override {
    if (!mounted_.empty()) umount2(mounted_.c_str(), MNT_DETACH);
    CliTest::TearDown();
  }

  // Mounts a small file system of its own at the folder `name` (made here), so that a test can
  // fill it; an empty string when it can, else why not.
  std::string mountSmallFileSystem(const std::string& name, const std::string& options) {
    fs::create_directory(pathOf(name));
    if (mount("vellumar-test", pathOf(name).c_str(), "tmpfs", 0, options.c_str()) != 0) {
      return std::string("cannot mount a small file system (") + std::strerror(errno) +
             "): this test needs root, as in continuous integration";
    }
    mounted_ = pathOf(name);
    return "";
  }

  // Writes `path` until the file system holds no more bytes.
  void fillWithBytes(const std::string& path) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    const std::string block(4096, 'f');
    while (write(file, block.data(), block.size()) > 0) {
    }
    close(file);
  }

  // Makes empty files in `folder` until the file system takes no new file.
  void fillWithFiles(const std::string& folder) {
    for (int i = 0;; ++i) {
      const int file = open((folder + "/f" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT, 0644);
      if (file < 0) break;
      close(file);
    }
  }

  // Runs on smallSource() into `target`, which holds kOldTarget, and expects the write to fail
  // with every file left as it was.
  void expectFailedWriteKeepsEverything(const std::string& target, const ProcessLimits& limits) {
    const auto before = folderContents();
    const ProcessResult result = run({"ball.cob", target, "pets.s16"}, limits);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput, bannerLines() + "Converting ball.cob...\n");
    EXPECT_EQ(result.standardError, "Could not write creatures 2 cob file: " + target + "\n");
    EXPECT_EQ(folderContents(), before);
  }

  // Runs on smallSource() into `target` and expects `written` (the target, or the file it
  // links to) to hold the converted object, and every other file to be as it was.
  void expectConvertedInto(const std::string& target, const std::string& written) {
    auto expected = folderContents();
    expected[written] = smallTarget("Ball", "inject", "");
    const ProcessResult result = run({"ball.cob", target, "pets.s16"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, bannerLines() + "Converting ball.cob...\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(folderContents(), expected);
  }

  std::string mounted_;
};

TEST_F(CliTargetFileTest, ReplacesAnExistingTargetWithNothingLeftBeside) {
  makeFiles({{"ball.cob", smallSource().bytes()}, {"out.cob", kOldTarget}});
  expectConvertedInto("out.cob", "out.cob");
}

// A long name leaves room for the temporary file's short name: a 240-character target is kept
// as safely as a short one.
TEST_F(CliTargetFileTest, WriteBeyondTheFileSizeLimitKeepsTheOldTarget) {
  for (const std::string& target : {std::string("out.cob"), std::string(236, 'n') + ".cob"}) {
    SCOPED_TRACE(std::to_string(target.size()) + " characters");
    makeFiles({{"ball.cob", smallSource().bytes()}, {target, kOldTarget}});
    expectFailedWriteKeepsEverything(target, ProcessLimits{0, 32});
  }
}

TEST_F(CliTargetFileTest, FullDeviceKeepsTheOldTarget) {
  const std::string why = mountSmallFileSystem("small", "size=64k");
  if (!why.empty()) GTEST_SKIP() << why;
  makeFiles({{"ball.cob", smallSource().bytes()}, {"small/out.cob", kOldTarget}});
  fillWithBytes(pathOf("small/filler"));
  expectFailedWriteKeepsEverything("small/out.cob", {});
}

// A folder that takes no new file, though its target may be written: the target is never
// written in place, where a failure would lose it, so the run is refused.
TEST_F(CliTargetFileTest, TargetInAFolderWithoutRoomForANewFileIsRefusedAndKept) {
  const std::string why = mountSmallFileSystem("small", "size=1m,nr_inodes=16");
  if (!why.empty()) GTEST_SKIP() << why;
  makeFiles({{"ball.cob", smallSource().bytes()}, {"small/out.cob", kOldTarget}});
  fillWithFiles(pathOf("small"));
  const auto before = folderContents();
  const ProcessResult result = run({"ball.cob", "small/out.cob", "pets.s16"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardOutput, bannerLines() + "Converting ball.cob...\n");
  EXPECT_EQ(result.standardError, "Could not create creatures 2 cob file: small/out.cob\n");
  EXPECT_EQ(folderContents(), before);
}

TEST_F(CliTargetFileTest, LinkedTargetReplacesTheFileAndKeepsTheLink) {
  if (runsWindowsProgram()) {
    GTEST_SKIP() << "Wine shows the Windows program a Linux symbolic link as a plain file";
  }
  makeFiles({{"ball.cob", smallSource().bytes()}, {"sub", kFolder}, {"sub/real.cob", kOldTarget}});
  fs::create_symlink("sub/real.cob", pathOf("link.cob"));
  expectConvertedInto("link.cob", "sub/real.cob");
}

}  // namespace
}  // namespace vellumar
