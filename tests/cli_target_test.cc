// The target path: a target that is one of the inputs, under any spelling, is refused.

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/cli_harness.h"
#include "tests/cob_bytes.h"

namespace vellumar {
namespace {

using testing::C1CobParts;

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
  C1CobParts source;
  source.injectionScripts = {"inject"};
  source.title = "Ball";
  C1CobParts remover;
  remover.injectionScripts = {"remove"};
  makeFiles(
      {{"sub", kFolder}, {"sub/ball.cob", source.bytes()}, {"sub/ball.rcb", remover.bytes()}});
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

}  // namespace
}  // namespace vellumar
