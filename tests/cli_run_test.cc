// The program's runs as a user sees them: messages, exit statuses and the files left behind.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "coding/little_endian.h"
#include "tests/cli_harness.h"
#include "tests/cob_bytes.h"

namespace vellumar {
namespace {

using testing::C1CobParts;
using testing::countedString;
using testing::smallSource;
using testing::smallTarget;
using testing::u32le;

namespace fs = std::filesystem;

// Kept byte for byte as the program prints it. It is the expected text for each wrong argument
// list below, and its examples use the same argument order as the runs here: source object, target
// object, image file, then an optional remover.
constexpr char kUsage[] =
    "usage: Vellumar <c1.cob> <c2.cob> <image_file.s16> [remover.rcb]\n"
    "Converts the Creatures 1 cob called <c1.cob> into the creatures 2\n"
    "cob format.\n"
    "<image_file.s16> should be the image file that this cob uses. If there\n"
    "is no image file just use one that exists already like cmac.s16.\n"
    "[remover.rcb] is an optional filename for a creatures 1 cob remover.\n"
    "If this provided then the remove script will be added to <c2.cob>.\n"
    "For example,\n"
    "Vellumar \"My Cob.cob\" \"My Cob2.cob\" pets.s16 \"My Cob.rcb\"\n"
    "\n"
    "This will create a cob that will work with the Creatures 2 object\n"
    "injector. Copy 'My Cob2.cob' into the 'Objects' subdirectory\n"
    "of your Creatures 2 installation and it will be ready for use.\n";

// The line printed once the source has been opened, for example "Converting ball.cob...\n" for
// "ball.cob". Cases whose source cannot be opened expect no such line.
std::string converting(const std::string& source) { return "Converting " + source + "...\n"; }

// The file without its title: it ends where the title's length prefix would start.
std::string withoutTitle(const C1CobParts& source) {
  // Built once, so the length subtracted below comes from the same bytes that are cut.
  const std::string bytes = source.bytes();
  // countedString(title) is the title together with its length prefix, and the title is the last
  // part of the file. Taking its size off the end therefore keeps every byte before the prefix.
  return bytes.substr(0, bytes.size() - countedString(source.title).size());
}

// A fixture of its own for this file's tests; everything they use comes from CliTest.
class CliRunTest : public CliTest {};

TEST_F(CliRunTest, WrongNumberOfArgumentsPrintsUsage) {
  // Both files exist, so only the argument count is wrong: 0, 2 and 5 arguments each fall outside
  // the three or four that the usage text allows.
  makeFiles({{"a.cob", smallSource().bytes()}, {"d.rcb", smallSource().bytes()}});
  expectUsage({{}, {"a.cob", "b.cob"}, {"a.cob", "b.cob", "c.s16", "d.rcb", "e"}}, kUsage);
}

TEST_F(CliRunTest, ConvertsWithRemover) {
  C1CobParts source;
  source.injectionScripts = {"inject"};
  source.title = "Ball";
  C1CobParts remover;
  // Only the remover's first injection script, "remove", is expected in the target as the remove
  // script.
  remover.injectionScripts = {"remove", "ignored"};
  writeFileBytes(pathOf("ball.cob"), source.bytes());
  writeFileBytes(pathOf("ball.rcb"), remover.bytes());

  // pets.s16 is never made. The image file only has to be named, because its name is written into
  // the target as typed.
  const ProcessResult result = run({"ball.cob", "ball2.cob", "pets.s16", "ball.rcb"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, bannerLines() + "Converting ball.cob...\n");
  EXPECT_EQ(result.standardError, "");
  const std::string target = readFileBytes(pathOf("ball2.cob"));
  // The length 24 is given because of the embedded zeros: the title twice, the install script,
  // then the remove script, each ended by 0x00.
  EXPECT_NE(target.find(std::string("Ball\0Ball\0inject\0remove\0", 24)), std::string::npos);
}

// Each RefusalCase gives a name, the files to make, the arguments, the text expected with the
// converting line, and the error text.
class CliRefusalTest : public CliRunTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CliRefusalTest, EndsWithStatusOneAndTouchesNothing) { expectRefusal(GetParam()); }

// A source with something in every part, for cutting short at chosen places: the header is
// bytes 0-21, the object script 22-25, the injection script 26-32, the picture's fixed part
// 33-42, its pixels 43-44, the title's length prefix FF 2C 01 45-47 and its text 48-347.
std::string sourceCutAt(size_t length) {
  C1CobParts source;
  source.objectScripts = {"obj"};
  source.injectionScripts = {"inject"};
  source.widthField = 2;
  source.heightField = 1;
  source.pixels = "\x0B\x0C";
  // A 300-character title, so the three-byte length prefix in 45-47 and 300 bytes of text follow
  // the pixels.
  source.title = std::string(300, 't');
  // substr stops at the end of the string, so a length past the end would keep the whole file.
  return source.bytes().substr(0, length);
}

// A cut source is still opened, so the converting line comes before the cut-short error.
RefusalCase sourceCutShort(const char* name, size_t length) {
  return {name,
          {{"cut.cob", sourceCutAt(length)}},
          {"cut.cob", "out.cob", "pets.s16"},
          converting("cut.cob"),
          "Could not read creatures 1 cob file (it is cut short): cut.cob\n"};
}

// The path is appended exactly as typed, blanks included, as in "gone source.cob".
const std::string kCannotOpenSource = "Could not open creatures 1 cob file: ";
const std::string kAlreadyCreatures2 =
    "Could not convert creatures 1 cob file (it is already a creatures 2 cob): ";

// The first three cases fail before any converting line and the rest after it. TwoInjectionScripts
// expects its message with the converting line and no error text. The cut lengths land as follows:
// 10 inside the header; 22 with the header whole but the declared object script absent; 44 with
// one of the two pixels; 47 with two of the prefix's three bytes; and 200 with 152 of the 300
// title characters. A bare "cob2agnt" is enough to be refused as a Creatures 2 object.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CliRefusalTest,
    ::testing::Values(
        RefusalCase{"MissingSource",
                    {},
                    {"gone source.cob", "out.cob", "pets.s16"},
                    "",
                    kCannotOpenSource + "gone source.cob\n"},
        // The remover is missing too: a remover line would show that it was looked for.
        RefusalCase{"MissingSourceWithRemover",
                    {},
                    {"gone.cob", "out.cob", "pets.s16", "gone.rcb"},
                    "",
                    kCannotOpenSource + "gone.cob\n"},
        RefusalCase{"SourceIsAFolder",
                    {{"folder.cob", kFolder}},
                    {"folder.cob", "out.cob", "pets.s16", "gone.rcb"},
                    "",
                    kCannotOpenSource + "folder.cob\n"},
        RefusalCase{"TwoInjectionScripts",
                    {{"two.cob", smallSource({"one", "two"}).bytes()},
                     {"two.rcb", smallSource({"remove"}).bytes()}},
                    {"two.cob", "out.cob", "pets.s16", "two.rcb"},
                    converting("two.cob") +
                        "Sorry, Vellumar cannot currently convert cobs that have\n"
                        "more than one injection/import script.\n",
                    ""},
        RefusalCase{"TargetInMissingFolder",
                    {{"ball.cob", smallSource().bytes()}},
                    {"ball.cob", "no folder/out.cob", "pets.s16"},
                    converting("ball.cob"),
                    "Could not create creatures 2 cob file: no folder/out.cob\n"},
        RefusalCase{"TargetInsideAFile",
                    {{"ball.cob", smallSource().bytes()}, {"file", "not a folder"}},
                    {"ball.cob", "file/out.cob", "pets.s16"},
                    converting("ball.cob"),
                    "Could not create creatures 2 cob file: file/out.cob\n"},
        sourceCutShort("CutInHeader", 10),
        // Only the title may be missing: an object script declared but absent is not.
        sourceCutShort("CutWhereAnObjectScriptStarts", 22), sourceCutShort("CutInPixels", 44),
        sourceCutShort("CutInTitleLength", 47), sourceCutShort("CutInTitleText", 200),
        // A converted object given again, whole or as little as its first bytes.
        RefusalCase{"SourceIsACreatures2Object",
                    {{"ball2.cob", smallTarget("Ball", "inject", "")}},
                    {"ball2.cob", "out.cob", "pets.s16"},
                    converting("ball2.cob"),
                    kAlreadyCreatures2 + "ball2.cob\n"},
        RefusalCase{"SourceIsTheStartOfACreatures2Object",
                    {{"start.cob", "cob2agnt"}},
                    {"start.cob", "out.cob", "pets.s16"},
                    converting("start.cob"),
                    kAlreadyCreatures2 + "start.cob\n"}),
    caseName<RefusalCase>);

// A remover that gives no script is reported, before the converting line, and the object is
// converted with an empty remove script; otherwise its first injection script is taken.
struct RemoverCase {
  // Shown by PrintTo and passed to caseName for the test's name.
  const char* name;
  // Made before ball.cob. An empty map leaves removerArgument naming a file that does not exist.
  std::map<std::string, std::string> files;
  // Always passed as the fourth argument, so every case takes the path with a remover.
  std::string removerArgument;
  std::string line;  // before the converting line
  // The remove script smallTarget is built with; it is empty whenever the remover is refused.
  std::string removeScript;
};

// googletest finds this overload for the parameter type and prints a failing case by its name
// instead of its raw bytes.
void PrintTo(const RemoverCase& testCase, std::ostream* stream) { *stream << testCase.name; }

class CliRemoverTest : public CliRunTest, public ::testing::WithParamInterface<RemoverCase> {};

TEST_P(CliRemoverTest, ConvertsWithTheRemoveScriptItGives) {
  const RemoverCase& remover = GetParam();
  makeFiles(remover.files);
  makeFiles({{"ball.cob", smallSource().bytes()}});
  // The snapshot is taken before the run. The only change allowed is therefore the new ball2.cob,
  // and a refused remover file must be left exactly as it was.
  auto expected = folderContents();
  expected["ball2.cob"] = smallTarget("Ball", "inject", remover.removeScript);

  const ProcessResult result = run({"ball.cob", "ball2.cob", "pets.s16", remover.removerArgument});
  EXPECT_EQ(result.exitStatus, 0);
  // The remover's line, if any, comes before the converting line; an accepted remover adds no
  // line.
  EXPECT_EQ(result.standardOutput, bannerLines() + remover.line + converting("ball.cob"));
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(folderContents(), expected);
}

// For example, notAdded(kCannotOpenRemover, "gone.rcb") gives "Could not open remover cob file:
// gone.rcb, script will not be added.\n".
std::string notAdded(const std::string& start, const std::string& remover) {
  return start + remover + ", script will not be added.\n";
}

// These refusals do not stop the run: the conversion goes on and the exit status stays 0.
const std::string kCannotOpenRemover = "Could not open remover cob file: ";
const std::string kRemoverCutShort = "Could not read remover cob file (it is cut short): ";

// Only the last two cases yield a remove script. SeveralInjectionScripts takes "first" of three,
// and a remover that ends where its title would start still gives "remove". CutInHeader keeps 10
// bytes of the 22-byte header.
INSTANTIATE_TEST_SUITE_P(
    Removers, CliRemoverTest,
    ::testing::Values(
        RemoverCase{"Missing", {}, "gone.rcb", notAdded(kCannotOpenRemover, "gone.rcb"), ""},
        RemoverCase{"Folder",
                    {{"folder.rcb", kFolder}},
                    "folder.rcb",
                    notAdded(kCannotOpenRemover, "folder.rcb"),
                    ""},
        RemoverCase{"CutInHeader",
                    {{"cut.rcb", smallSource({"remove"}).bytes().substr(0, 10)}},
                    "cut.rcb",
                    notAdded(kRemoverCutShort, "cut.rcb"),
                    ""},
        // Header, then the length byte and "rem" of "remove".
        RemoverCase{"CutInInjectionScript",
                    {{"cut.rcb", smallSource({"remove"}).bytes().substr(0, 26)}},
                    "cut.rcb",
                    notAdded(kRemoverCutShort, "cut.rcb"),
                    ""},
        RemoverCase{"Creatures2Object",
                    {{"ball2.rcb", smallTarget("Ball", "inject", "remove")}},
                    "ball2.rcb",
                    notAdded("Remover cob file is a creatures 2 cob: ", "ball2.rcb"),
                    ""},
        RemoverCase{"NoInjectionScript",
                    {{"none.rcb", smallSource({}).bytes()}},
                    "none.rcb",
                    notAdded("Remover cob file has no injection script: ", "none.rcb"),
                    ""},
        RemoverCase{"SeveralInjectionScripts",
                    {{"many.rcb", smallSource({"first", "second", "third"}).bytes()}},
                    "many.rcb",
                    "",
                    "first"},
        RemoverCase{"EndsWhereTheTitleStarts",
                    {{"short.rcb", withoutTitle(smallSource({"remove"}))}},
                    "short.rcb",
                    "",
                    "remove"}),
    caseName<RemoverCase>);

// Sources that convert without a remover; the target always holds one install script.
struct ConversionCase {
  const char* name;
  std::string source;
  // The whole expected file, compared byte for byte with ball2.cob.
  std::string target;
};

// Prints a failing case by its name, as for RemoverCase.
void PrintTo(const ConversionCase& testCase, std::ostream* stream) { *stream << testCase.name; }

class CliConversionTest : public CliRunTest,
                          public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(CliConversionTest, WritesTheTarget) {
  makeFiles({{"ball.cob", GetParam().source}});
  // Taken after ball.cob is written, so ball.cob must be unchanged and ball2.cob must be the only
  // new file.
  auto expected = folderContents();
  expected["ball2.cob"] = GetParam().target;

  // No remover is given, so every expected target has an empty remove script.
  const ProcessResult result = run({"ball.cob", "ball2.cob", "pets.s16"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, bannerLines() + converting("ball.cob"));
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(folderContents(), expected);
}

// An empty injection list gives an empty install script. A source with no title converts with an
// empty title, whether it ends at the title's prefix or three zero bytes later.
INSTANTIATE_TEST_SUITE_P(
    Conversions, CliConversionTest,
    ::testing::Values(
        ConversionCase{"OneInjectionScript", smallSource().bytes(),
                       smallTarget("Ball", "inject", "")},
        ConversionCase{"NoInjectionScript", smallSource({}).bytes(), smallTarget("Ball", "", "")},
        // An empty title may be stored by leaving it out, with or without 0x00 bytes before it.
        ConversionCase{"EndsWhereTheTitleStarts", withoutTitle(smallSource()),
                       smallTarget("", "inject", "")},
        ConversionCase{"EndsInZerosBeforeTheTitle",
                       withoutTitle(smallSource()) + std::string(3, '\0'),
                       smallTarget("", "inject", "")}),
    caseName<ConversionCase>);

TEST_F(CliRunTest, WritesTheExactTargetBytes) {
  C1CobParts source;
  source.headWord1 = 7;  // not carried over
  source.headWord2 = 0x1234;
  source.objectScripts = {"hi", ""};
  source.widthField = 0x00010002;  // only the low 16 bits count: width 2
  source.heightField = 2;
  source.pixels = std::string("\x00\x0B\xF1\xF2", 4);  // rows [0, 11] and [241, 242]
  source.title = "Toy";
  writeFileBytes(pathOf("toy.cob"), source.bytes());
  // The remover's one script, "kill", becomes the remove script.
  writeFileBytes(pathOf("toy.rcb"), smallSource({"kill"}).bytes());

  const ProcessResult result = run({"toy.cob", "toy2.cob", "pets.s16", "toy.rcb"});
  // ASSERT stops the test before the byte comparison when the run failed, and shows the error
  // text.
  ASSERT_EQ(result.exitStatus, 0) << result.standardError;
  // Adjacent literals keep each hex escape from running into the next character, and 83 is passed
  // because the zero bytes would otherwise end the string. The pieces sum as 38 header bytes, 8
  // for the two titles, 1 install, 5 remove, 2 count, 4 of object scripts, 4 dependency count, 9
  // image name, 4 size and 8 pixels.
  const std::string expected(
      "cob2agnt"                          // magic and block type
      "\x47\x00\x00\x00"                  // block length 71 = 83 - 12
      "\x34\x12"                          // agentWord, from the source's second header word
      "\x00\x00\x00\x00\x00\x00\x00\x00"  // agentLong1, agentLong2
      "\x00\x00\x00\x00\x00\x00\x00\x00"  // sixteen zero bytes
      "\x00\x00\x00\x00\x00\x00\x00\x00"
      "Toy\x00"   // first text: the title
      "Toy\x00"   // second text: the title again
      "\x00"      // the one install script, empty
      "kill\x00"  // remove script, from the remover
      "\x02\x00"  // two object scripts
      "hi\x00"
      "\x00"
      "\x01\x00\x00\x00"   // one dependency: a sprite file
      "pets.s16\x00"       // image file, as typed
      "\x02\x00\x02\x00"   // width 2, height 2
      "\xBD\xF7\xFF\xFF"   // row 1 first: colours of 241 and 242
      "\x00\x00\x41\x10",  // then row 0: colours of 0 and 11
      83);
  EXPECT_EQ(readFileBytes(pathOf("toy2.cob")), expected);
}

TEST_F(CliRunTest, RunningTwiceGivesTheSameFileAndCutsALongerOne) {
  writeFileBytes(pathOf("ball.cob"), smallSource().bytes());
  // Longer than the target, so the run must shorten the file and not just overwrite its start.
  writeFileBytes(pathOf("ball2.cob"), std::string(1000, 'x'));
  const std::string expected = smallTarget("Ball", "inject", "");

  // The second pass writes over the first pass's output and must give the same bytes.
  for (int i = 0; i < 2; ++i) {
    // Labels any failure with the pass number, 0 or 1.
    SCOPED_TRACE(i);
    EXPECT_EQ(run({"ball.cob", "ball2.cob", "pets.s16"}).exitStatus, 0);
    EXPECT_EQ(readFileBytes(pathOf("ball2.cob")), expected);
  }
}

TEST_F(CliRunTest, NamesWithBlanksAreWrittenAsTyped) {
  writeFileBytes(pathOf("My Cob.cob"), smallSource().bytes());

  // Every name holds a blank. The remover does not exist, which is reported while the conversion
  // goes on.
  const ProcessResult result = run({"My Cob.cob", "My Cob2.cob", "my pets.s16", "My Gone.rcb"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput,
            bannerLines() +
                "Could not open remover cob file: My Gone.rcb, script will not be added.\n"
                "Converting My Cob.cob...\n");
  EXPECT_EQ(result.standardError, "");
  // 13 bytes: the image name as typed, between the zero that ends the text before it and its own
  // ending zero.
  EXPECT_NE(readFileBytes(pathOf("My Cob2.cob")).find(std::string("\0my pets.s16\0", 13)),
            std::string::npos);
}

TEST_F(CliRunTest, WriteFailureIsReportedAndTheDeviceKept) {
  if (runsWindowsProgram()) GTEST_SKIP() << "Windows has no /dev/full";
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  writeFileBytes(pathOf("ball.cob"), smallSource().bytes());

  // Writes to /dev/full fail for lack of space, so the write error is reported rather than the
  // create error.
  const ProcessResult result = run({"ball.cob", "/dev/full", "pets.s16"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardOutput, bannerLines() + converting("ball.cob"));
  EXPECT_EQ(result.standardError, "Could not write creatures 2 cob file: /dev/full\n");
  // The device must still be a character file, so it must not have been removed or replaced by a
  // regular file.
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // The source must be left byte for byte as written.
  EXPECT_EQ(readFileBytes(pathOf("ball.cob")), smallSource().bytes());
}

TEST_F(CliRunTest, ConvertsTheExample) {
  for (const char* name : {"ball.cob", "ball.rcb"}) {
    // The copies go into the test folder, where the run also writes ball2.cob.
    fs::copy_file(fs::path(examplesFolder()) / name, pathOf(name));
  }

  // ball.s16 is only named, never copied.
  const ProcessResult result = run({"ball.cob", "ball2.cob", "ball.s16", "ball.rcb"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, bannerLines() + converting("ball.cob"));
  EXPECT_EQ(result.standardError, "");
  const std::string target = readFileBytes(pathOf("ball2.cob"));
  // ASSERT first, so the two substr calls below have the 12 bytes they read.
  ASSERT_GE(target.size(), 12u);
  EXPECT_EQ(target.substr(0, 8), "cob2agnt");
  // The block length counts everything after the 8-byte magic and the 4-byte length itself, as in
  // 71 = 83 - 12 above.
  EXPECT_EQ(target.substr(8, 4), u32le(static_cast<uint32_t>(target.size() - 12)));
}

}  // namespace
}  // namespace vellumar
