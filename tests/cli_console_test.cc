// What a player sees in a console window of the program's own: a double click with nothing to
// work on, an object dropped on vellumar-port, and names. Only a Windows program gets a console
// of its own (under Wine: started on a terminal, see cli_terminal.h); a Linux program on a
// terminal writes what it writes anywhere, and never waits.

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/cli_harness.h"
#include "tests/cli_terminal.h"

namespace vellumar {
namespace {

namespace fs = std::filesystem;

const std::string kPrompt = "Press Enter to close this window.";

const std::string kVellumarHelp =
    "vellumar converts a Creatures 1 object (.cob) at a command prompt.\n"
    "The easy way: drop the object on vellumar-port.exe instead, or open\n"
    "vellumar.html in your web browser.\n"
    "At a command prompt (Start, type cmd), type for example:\n"
    "  vellumar \"My Cob.cob\" \"My Cob2.cob\" mycob.s16 \"My Cob.rcb\"\n"
    "README.txt says more.\n";

const std::string kSpriteHelp =
    "vellumar-sprite converts a Creatures 1 sprite file (.spr) at a command\n"
    "prompt. The easy way: drop the object (.cob) on vellumar-port.exe\n"
    "instead, which converts its sprite files too, or open vellumar.html\n"
    "in your web browser.\n"
    "At a command prompt (Start, type cmd), type for example:\n"
    "  vellumar-sprite \"My Cob.spr\" mycob.s16\n"
    "README.txt says more.\n";

const std::string kPortHelp =
    "vellumar-port ports a Creatures 1 object to Creatures 2 in one step.\n"
    "To port one, drop a Creatures 1 object (.cob) on me in Explorer.\n"
    "The new object, <name>-c2.cob, appears beside it with its pictures\n"
    "and sounds inside: copy it into the Objects folder of Creatures 2.\n"
    "README.txt says more.\n";

struct DoubleClickCase {
  const char* name;
  Program program;
  std::string help;  // the lines after the banner
};

void PrintTo(const DoubleClickCase& testCase, std::ostream* stream) { *stream << testCase.name; }

class CliDoubleClickTest : public CliTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(CliDoubleClickTest, SaysWhatToDoAndWaitsInAConsoleOfItsOwn) {
  program_ = GetParam().program;
  const TerminalRun run = runInTerminal(program_, {}, folder_, kPrompt);
  EXPECT_EQ(run.exitStatus, 2);
  if (runsWindowsProgram()) {
    EXPECT_EQ(run.screen.substr(0, run.screen.find(kPrompt) + kPrompt.size() + 1),
              bannerLines() + GetParam().help + kPrompt + "\n");
    EXPECT_TRUE(run.waited);
  } else {  // the usage text, as on any other output
    EXPECT_EQ(run.screen.rfind(bannerLines() + "usage: ", 0), 0u) << run.screen;
    EXPECT_EQ(run.screen.find(kPrompt), std::string::npos);
  }
  EXPECT_TRUE(folderContents().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CliDoubleClickTest,
    ::testing::Values(DoubleClickCase{"Vellumar", Program::kVellumar, kVellumarHelp},
                      DoubleClickCase{"VellumarSprite", Program::kVellumarSprite, kSpriteHelp},
                      DoubleClickCase{"VellumarPort", Program::kVellumarPort, kPortHelp}),
    caseName<DoubleClickCase>);

class CliConsoleTest : public CliTest {
 protected:
  CliConsoleTest() { program_ = Program::kVellumarPort; }

  void copyExamples(const std::string& stem) {
    for (const char* extension : {".cob", ".rcb", ".spr", ".wav"}) {
      fs::copy_file(fs::path(examplesFolder()) / ("ball" + std::string(extension)),
                    pathOf(stem + extension));
    }
  }
};

// An object dropped on a program whose command line needs more: the usage text, then the same
// plain lines as for a double click, which point to vellumar-port.exe.
TEST_F(CliConsoleTest, ObjectDroppedWhereMoreIsNeededGetsTheLinesAfterTheUsage) {
  makeFiles({{"ball.cob", readFileBytes(examplesFolder() + "/ball.cob")}});
  const auto before = folderContents();
  for (const DoubleClickCase& program :
       {DoubleClickCase{"vellumar", Program::kVellumar, kVellumarHelp},
        DoubleClickCase{"vellumar-sprite", Program::kVellumarSprite, kSpriteHelp}}) {
    SCOPED_TRACE(program.name);
    program_ = program.program;
    const TerminalRun run = runInTerminal(program_, {"ball.cob"}, folder_, kPrompt);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.screen.rfind(bannerLines() + "usage: ", 0), 0u) << run.screen;
    const size_t help = run.screen.find(program.help);
    if (runsWindowsProgram()) {
      EXPECT_NE(help, std::string::npos) << run.screen;
      EXPECT_EQ(run.screen.find(program.help + kPrompt + "\n"), help) << run.screen;
      EXPECT_TRUE(run.waited);
    } else {
      EXPECT_EQ(help, std::string::npos) << run.screen;
    }
    EXPECT_EQ(folderContents(), before);
  }
}

// A dropped object is ported beside itself, and the window waits for Enter.
TEST_F(CliConsoleTest, PortsADroppedObjectAndWaits) {
  copyExamples("ball");
  const TerminalRun run = runInTerminal(program_, {"ball.cob"}, folder_, kPrompt);
  EXPECT_EQ(run.exitStatus, 0);
  const std::string wrote = "Wrote creatures 2 cob file: ball-c2.cob\n";
  EXPECT_NE(run.screen.find(wrote), std::string::npos) << run.screen;
  EXPECT_EQ(run.waited, runsWindowsProgram());
  if (runsWindowsProgram()) {
    EXPECT_NE(run.screen.find(wrote + kPrompt + "\n"), std::string::npos) << run.screen;
  }
  EXPECT_TRUE(fileExists(pathOf("ball-c2.cob")));
}

// A name in the system's code page shows on the console as the player gave it: the terminal's
// UTF-8 here. (On Windows, a console shows narrow bytes in its OEM code page, which Wine does
// not follow: docs/console.md says how to check that by hand.)
struct ConsoleName {
  const char* name;
  const char* locale;
  std::string stem;  // in UTF-8
};

void PrintTo(const ConsoleName& testCase, std::ostream* stream) { *stream << testCase.name; }

class CliConsoleNameTest : public CliConsoleTest,
                           public ::testing::WithParamInterface<ConsoleName> {};

TEST_P(CliConsoleNameTest, ShowsTheNameAsGiven) {
  if (runsWindowsProgram() && !localeIsInstalled(GetParam().locale)) {
    GTEST_SKIP() << GetParam().locale << " is not generated here (locale-gen), so Wine cannot "
                 << "take its code page from it";
  }
  const std::string stem = GetParam().stem;
  copyExamples(stem);
  const TerminalRun run = runInTerminal(program_, {"-n", stem + ".cob"}, folder_, kPrompt,
                                        {{"LC_ALL", GetParam().locale}});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.screen.find("\nPorting " + stem + ".cob...\n"), std::string::npos) << run.screen;
  EXPECT_NE(run.screen.find("\nWould write creatures 2 cob file: " + stem + "-c2.cob\n"),
            std::string::npos)
      << run.screen;
}

INSTANTIATE_TEST_SUITE_P(CodePages, CliConsoleNameTest,
                         ::testing::Values(ConsoleName{"Accents1252", "en_US.UTF-8", "Balle d'été"},
                                           ConsoleName{"Cyrillic1251", "ru_RU.UTF-8", "Мяч"},
                                           ConsoleName{"Japanese932", "ja_JP.UTF-8", "表示"}),
                         caseName<ConsoleName>);

}  // namespace
}  // namespace vellumar
