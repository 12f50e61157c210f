// Files go through the program byte for byte on every platform, and on Windows its paths may
// be spelled with backslashes.

#include <filesystem>
#include <string>

#include "tests/cli_harness.h"
#include "tests/cob_bytes.h"

namespace vellumar {
namespace {

using testing::C1CobParts;
using testing::C2CobParts;

namespace fs = std::filesystem;

// A source whose fields, scripts, pixels and title hold the bytes that a file opened in text
// mode would change: CR LF pairs and lone line feeds are translated, and 0x1A ends the input.
C1CobParts controlByteSource() {
  C1CobParts source;
  source.headWord2 = 0x0A0D;
  source.objectScripts = {"a\nb", "\r\n\x1A"};
  source.injectionScripts = {"inject\r\n\x1A\n"};
  source.widthField = 0x1A0A0002;      // width 2
  source.heightField = 0x0D0A0002;     // height 2
  source.pixels = "\x0D\x0A\x1A\x53";  // rows [13, 10] and [26, 83]
  source.title = "T\r\nx\x1A";
  return source;
}

C1CobParts controlByteRemover() {
  C1CobParts remover;
  remover.injectionScripts = {"remove\n\r\x1A"};
  return remover;
}

// The target of controlByteSource() and controlByteRemover() with image file "pets.s16".
std::string controlByteTarget() {
  C2CobParts target;
  target.agentWord = 0x0A0D;
  target.title = "T\r\nx\x1A";
  target.injectionScripts = {"inject\r\n\x1A\n"};
  target.removeScript = "remove\n\r\x1A";
  target.objectScripts = {"a\nb", "\r\n\x1A"};
  target.width = 2;
  target.height = 2;
  target.pixels =
      "\x05\x1A\x0D\x5C"   // row 1 first: colours of 26 and 83
      "\x42\x19\xFF\xFF";  // then row 0: colours of 13 and 10
  return target.bytes();
}

class CliBinaryTest : public CliTest {
 protected:
  // Writes the control-byte source and remover as sub/in.cob and sub/rm.rcb.
  void makeInputs() {
    fs::create_directory(pathOf("sub"));
    writeFileBytes(pathOf("sub/in.cob"), controlByteSource().bytes());
    writeFileBytes(pathOf("sub/rm.rcb"), controlByteRemover().bytes());
  }
};

TEST_F(CliBinaryTest, LineEndsAndEndOfFileMarksComeOutExactly) {
  makeInputs();

  const ProcessResult result = run({"sub/in.cob", "sub/out.cob", "pets.s16", "sub/rm.rcb"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, bannerLines() + "Converting sub/in.cob...\n");
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(readFileBytes(pathOf("sub/out.cob")), controlByteTarget());
}

TEST_F(CliBinaryTest, BackslashesSeparateFoldersOnWindows) {
  if (!runsWindowsProgram()) GTEST_SKIP() << "backslashes separate folders only on Windows";
  makeInputs();

  const ProcessResult result = run({".\\sub\\in.cob", "sub\\out.cob", "pets.s16", "sub\\rm.rcb"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, bannerLines() + "Converting .\\sub\\in.cob...\n");
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(readFileBytes(pathOf("sub/out.cob")), controlByteTarget());
}

}  // namespace
}  // namespace vellumar
