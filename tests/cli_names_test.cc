// Names in the languages a Windows system shows: the Windows program receives its arguments in
// the system's ANSI code page and must open, compare and write the very files they name.
//
// Wine takes its code page from the Unix locale (LC_ALL): en_US.UTF-8 gives code page 1252,
// ru_RU.UTF-8 code page 1251 and ja_JP.UTF-8 code page 932. The names are passed to Wine in
// UTF-8 and stored on Linux in UTF-8; the console shows them in the code page's bytes.

#include <ostream>
#include <string>

#include "tests/cli_harness.h"
#include "tests/cob_bytes.h"

namespace vellumar {
namespace {

using testing::smallSource;
using testing::smallTarget;

// A name, without its extension, spelled in UTF-8 and in the ANSI code page of `locale`, and the
// same in other letter case.
struct NameCase {
  const char* name;
  const char* locale;
  std::string stem;
  std::string ansiStem;
  std::string otherCaseStem;
  std::string ansiOtherCaseStem;
};

void PrintTo(const NameCase& testCase, std::ostream* stream) { *stream << testCase.name; }

// One spelling of a file, as typed (UTF-8) and as the console shows it (the code page's bytes).
struct Spelling {
  std::string typed;
  std::string shown;
};

class CliNamesTest : public CliTest, public ::testing::WithParamInterface<NameCase> {
 protected:
  void SetUp() override {
    if (!runsWindowsProgram()) {
      GTEST_SKIP() << "names reach a Linux program as bytes, whatever the locale";
    }
    if (!localeIsInstalled(GetParam().locale)) {
      GTEST_SKIP() << GetParam().locale << " is not generated here (locale-gen), so Wine "
                   << "cannot take its code page from it";
    }
    CliTest::SetUp();
  }

  ProcessResult runInLocale(const std::vector<std::string>& arguments) {
    return run(arguments, {}, {{"LC_ALL", GetParam().locale}});
  }

  Spelling spelling(const std::string& prefix, bool otherCase, const std::string& suffix) const {
    const NameCase& name = GetParam();
    return {prefix + (otherCase ? name.otherCaseStem : name.stem) + suffix,
            prefix + (otherCase ? name.ansiOtherCaseStem : name.ansiStem) + suffix};
  }
};

TEST_P(CliNamesTest, ConvertsTheNamedFilesAndRefusesEverySpellingOfAnInputAsTarget) {
  const Spelling source = spelling("", false, ".cob");
  const Spelling remover = spelling("", false, ".rcb");
  const Spelling target = spelling("", false, "2.cob");
  makeFiles(
      {{source.typed, smallSource().bytes()}, {remover.typed, smallSource({"remove"}).bytes()}});
  const std::string converting = "Converting " + source.shown + "...\n";
  {
    SCOPED_TRACE("converting");
    auto expected = folderContents();
    expected[target.typed] = smallTarget("Ball", "inject", "remove");

    const ProcessResult result =
        runInLocale({source.typed, target.typed, "pets.s16", remover.typed});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, bannerLines() + converting);
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(folderContents(), expected);
  }
  const auto before = folderContents();
  for (const Spelling& input : {source, spelling(".\\", false, ".cob"), spelling("", true, ".COB"),
                                spelling(".\\", true, ".RCB")}) {
    SCOPED_TRACE("target " + input.typed);
    const ProcessResult result =
        runInLocale({source.typed, input.typed, "pets.s16", remover.typed});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput, bannerLines() + converting);
    EXPECT_EQ(result.standardError,
              "Could not create creatures 2 cob file (it is an input file): " + input.shown + "\n");
    EXPECT_EQ(folderContents(), before);
  }
}

// vellumar-port splits the names into folder and file as the system does (a byte 0x5C inside a
// character of code page 932 is no separator), finds the remover beside the object, writes
// "<name>-c2.cob" beside it, and knows the object again by another name.
TEST_P(CliNamesTest, PortsTheNamedObjectBesideItselfAndKnowsItAgain) {
  const Spelling source = spelling("dir\\", false, ".cob");
  const Spelling remover = spelling("dir/", false, ".RCB");
  const Spelling target = spelling("dir\\", false, "-c2.cob");
  makeFiles({{"dir", kFolder},
             {spelling("dir/", false, ".cob").typed, smallSource().bytes()},
             {remover.typed, smallSource({"remove"}).bytes()}});
  const ProcessEnvironment locale{{"LC_ALL", GetParam().locale}};
  const ProcessResult result =
      runProgram(Program::kVellumarPort, {source.typed}, folder_, {}, locale);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput,
            bannerLines() + "Porting " + source.shown +
                "...\nUsing remover cob file: " + spelling("dir\\", false, ".RCB").shown +
                "\nWrote creatures 2 cob file: " + target.shown + "\n");
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(readFileBytes(pathOf(spelling("dir/", false, "-c2.cob").typed)).substr(0, 4), "cob2");

  // The port beside the object is the object given again, in other letter case.
  writeFileBytes(pathOf(spelling("dir/", false, "-c2.cob").typed), smallSource().bytes());
  const auto before = folderContents();
  const Spelling again = spelling("dir\\", true, "-C2.COB");
  const ProcessResult clash =
      runProgram(Program::kVellumarPort, {source.typed, again.typed}, folder_, {}, locale);
  EXPECT_EQ(clash.exitStatus, 1);
  EXPECT_EQ(clash.standardError,
            "Could not create creatures 2 cob file (it would replace the input file " +
                again.shown + "): " + target.shown + "\n");
  EXPECT_EQ(folderContents(), before);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, CliNamesTest,
    ::testing::Values(
        // Code page 1252: bytes 0x80-0x9F are letters and marks there, not control codes.
        NameCase{"Apostrophe1252", "en_US.UTF-8", "Ball’s", "Ball\x92s", "BALL’S", "BALL\x92S"},
        NameCase{"DashAndEuro1252", "en_US.UTF-8", "Ball–Toy €s", "Ball\x96Toy \x80s",
                 "BALL–TOY €S", "BALL\x96TOY \x80S"},
        NameCase{"QuotesAndUmlaut1252", "en_US.UTF-8", "“Kätzchen”", "\x93K\xE4tzchen\x94",
                 "“KÄTZCHEN”", "\x93K\xC4TZCHEN\x94"},
        NameCase{"Cyrillic1251", "ru_RU.UTF-8", "Мяч", "\xCC\xFF\xF7", "МЯЧ", "\xCC\xDF\xD7"},
        // In code page 932 the second byte of 表 is 0x5C, the byte of a backslash.
        NameCase{"Japanese932", "ja_JP.UTF-8", "表示", "\x95\x5C\x8E\xA6", "表示",
                 "\x95\x5C\x8E\xA6"}),
    caseName<NameCase>);

}  // namespace
}  // namespace vellumar
