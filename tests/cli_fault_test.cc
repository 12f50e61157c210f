// Damaged and hostile input at the command line: files cut short at every length, files that
// declare far more than they hold, and too little memory. Every refusal leaves the inputs, and a
// file already at the target path, as they were.

#include <string>
#include <vector>

#include "tests/cli_harness.h"
#include "tests/cob_bytes.h"

namespace vellumar {
namespace {

using testing::C1CobParts;
using testing::c1HeaderBytes;
using testing::c1PictureHeadBytes;
using testing::smallSource;
using testing::smallTarget;
using testing::u16le;

const std::string kCutShort = "Could not read creatures 1 cob file (it is cut short): ";

// A header with the same words as C1CobParts writes, and the given script counts.
std::string header(uint16_t objectScriptCount, uint16_t injectionScriptCount) {
  const C1CobParts defaults;
  return c1HeaderBytes(defaults.headWord1, defaults.headWord2, objectScriptCount,
                       injectionScriptCount);
}

// An object with something in every part, its counted strings in different forms, ending in
// two skipped 0x00 bytes and the title. Cut anywhere in those zeros, or where the title's length
// would start, it is complete with an empty title.
std::string representativeBeforeTitle() {
  const std::string objectScript = "\xFF" + u16le(3) + "obj";  // wide length
  const std::string injectionScript("\0\6inject", 8);          // after a skipped 0x00
  const std::string picture = c1PictureHeadBytes(2, 2) + "\x0B\x0C\x0D\x0E";
  return header(1, 1) + objectScript + injectionScript + picture + std::string(2, '\0');
}
constexpr size_t kZerosBeforeTitle = 2;
const std::string kTitle = "\3Cut";

class CliFaultTest : public CliTest {
 protected:
  // Runs on `source` with a file already at the target path and checks the cut-short refusal.
  ProcessResult expectRefusedAsCutShort(const std::string& source) {
    writeFileBytes(pathOf("in.cob"), source);
    writeFileBytes(pathOf("out.cob"), kOldTarget);
    const ProcessResult result = run({"in.cob", "out.cob", "pets.s16"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput, bannerLines() + "Converting in.cob...\n");
    EXPECT_EQ(result.standardError, kCutShort + "in.cob\n");
    EXPECT_EQ(readFileBytes(pathOf("out.cob")), kOldTarget);
    EXPECT_EQ(readFileBytes(pathOf("in.cob")), source);
    return result;
  }
};

TEST_F(CliFaultTest, ObjectCutAtEveryLengthIsRefusedUnlessOnlyTheTitleIsMissing) {
  const std::string beforeTitle = representativeBeforeTitle();
  const std::string whole = beforeTitle + kTitle;

  // What an object whose title is stored as empty converts to.
  writeFileBytes(pathOf("empty-title.cob"), beforeTitle + "\xFF" + u16le(0));
  ASSERT_EQ(run({"empty-title.cob", "empty-title2.cob", "pets.s16"}).exitStatus, 0);
  const std::string emptyTitleTarget = readFileBytes(pathOf("empty-title2.cob"));
  ASSERT_EQ(emptyTitleTarget.substr(0, 8), "cob2agnt");

  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE("cut to " + std::to_string(length) + " of " + std::to_string(whole.size()));
    const std::string source = whole.substr(0, length);
    const bool onlyTitleMissing =
        length + kZerosBeforeTitle >= beforeTitle.size() && length <= beforeTitle.size();
    if (!onlyTitleMissing) {
      expectRefusedAsCutShort(source);
      continue;
    }
    writeFileBytes(pathOf("in.cob"), source);
    writeFileBytes(pathOf("out.cob"), kOldTarget);
    const ProcessResult result = run({"in.cob", "out.cob", "pets.s16"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(readFileBytes(pathOf("out.cob")), emptyTitleTarget);
  }
}

// A few hundred bytes that declare gigabytes must be found short for about what they hold.
TEST_F(CliFaultTest, FileDeclaringWhatItDoesNotHoldIsRefusedWithLittleMemory) {
  constexpr long kMemoryCeilingKib = 64 * 1024;
  const std::string someText(200, 'x');
  std::string someScripts;  // a hundred one-letter scripts
  for (int i = 0; i < 100; ++i) someScripts += "\1s";
  const struct {
    const char* name;
    std::string source;
  } cases[] = {
      {"picture 65535 x 65535",
       header(0, 1) + "\x01i" + c1PictureHeadBytes(0xFFFF, 0xFFFF) + someText},
      {"65535 object scripts", header(0xFFFF, 0) + someScripts},
      {"65535 injection scripts", header(0, 0xFFFF) + someScripts},
      {"65535-byte object script", header(1, 0) + "\xFF" + u16le(0xFFFF) + someText},
      {"65535-byte title",
       header(0, 0) + c1PictureHeadBytes(0, 0) + "\xFF" + u16le(0xFFFF) + someText},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    ASSERT_LT(testCase.source.size(), 400u);
    const ProcessResult result = expectRefusedAsCutShort(testCase.source);
    // A Windows program runs inside Wine, whose memory is not the program's.
    if (!runsWindowsProgram()) {
      EXPECT_LT(result.peakResidentKib, kMemoryCeilingKib);
    }
  }
}

TEST_F(CliFaultTest, TooLittleMemoryForTheTargetPictureLeavesTheTargetAlone) {
#ifdef VELLUMAR_UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer cannot run within an address space limit";
#endif
  if (runsWindowsProgram()) GTEST_SKIP() << "Wine needs more address space than the program";
  // 16 MiB of source pixels fit in the limit; the 64 MiB that the converted picture takes
  // in memory do not.
  constexpr uint16_t kSide = 4096;
  C1CobParts source;
  source.injectionScripts = {"inject"};
  source.widthField = kSide;
  source.heightField = kSide;
  source.pixels = std::string(size_t{kSide} * kSide, '\x0B');
  source.title = "Large";
  writeFileBytes(pathOf("large.cob"), source.bytes());
  writeFileBytes(pathOf("large2.cob"), kOldTarget);

  const ProcessResult result =
      run({"large.cob", "large2.cob", "pets.s16"}, ProcessLimits{64ull << 20});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardOutput, bannerLines() + "Converting large.cob...\n");
  EXPECT_EQ(result.standardError,
            "Could not convert creatures 1 cob file (not enough memory): large.cob\n");
  EXPECT_EQ(readFileBytes(pathOf("large2.cob")), kOldTarget);
}

// A remover never stops the conversion, not even one too large for memory.
TEST_F(CliFaultTest, RemoverTooLargeForMemoryIsLeftOutAndTheObjectConverted) {
#ifdef VELLUMAR_UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer cannot run within an address space limit";
#endif
  if (runsWindowsProgram()) GTEST_SKIP() << "Wine needs more address space than the program";
  // 64 MiB of remover pixels do not fit in a 64 MiB address space.
  C1CobParts remover;
  remover.injectionScripts = {"remove"};
  remover.widthField = 8192;
  remover.heightField = 8192;
  remover.pixels = std::string(size_t{8192} * 8192, '\x0B');
  writeFileBytes(pathOf("ball.cob"), smallSource().bytes());
  writeFileBytes(pathOf("large.rcb"), remover.bytes());

  const ProcessResult result =
      run({"ball.cob", "ball2.cob", "pets.s16", "large.rcb"}, ProcessLimits{64ull << 20});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput,
            bannerLines() +
                "Could not read remover cob file (not enough memory): large.rcb, script will not "
                "be added.\n"
                "Converting ball.cob...\n");
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(readFileBytes(pathOf("ball2.cob")), smallTarget("Ball", "inject", ""));
}

}  // namespace
}  // namespace vellumar
