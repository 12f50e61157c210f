// The program's runs as a user sees them: messages, exit statuses and the files left behind.

#include <string>

#include "tests/cli_harness.h"
#include "tests/cob_bytes.h"

namespace vellumar {
namespace {

using testing::C1CobParts;

class CliRunTest : public CliTest {};

TEST_F(CliRunTest, WrongNumberOfArgumentsPrintsUsage) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {}, {"a.cob", "b.cob"}, {"a.cob", "b.cob", "c.s16", "d.rcb", "e"}}) {
    const ProcessResult result = run(arguments);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardOutput, bannerLines());
    EXPECT_EQ(result.standardError.rfind("usage: Vellumar <c1.cob> <c2.cob> <image_file.s16> "
                                         "[remover.rcb]\n",
                                         0),
              0u);
  }
}

TEST_F(CliRunTest, ConvertsWithRemover) {
  C1CobParts source;
  source.injectionScripts = {"inject"};
  source.title = "Ball";
  C1CobParts remover;
  remover.injectionScripts = {"remove", "ignored"};
  writeFileBytes(pathOf("ball.cob"), source.bytes());
  writeFileBytes(pathOf("ball.rcb"), remover.bytes());

  const ProcessResult result = run({"ball.cob", "ball2.cob", "pets.s16", "ball.rcb"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, bannerLines() + "Converting ball.cob...\n");
  EXPECT_EQ(result.standardError, "");
  const std::string target = readFileBytes(pathOf("ball2.cob"));
  EXPECT_NE(target.find(std::string("Ball\0Ball\0inject\0remove\0", 24)), std::string::npos);
}

}  // namespace
}  // namespace vellumar
