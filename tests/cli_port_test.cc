// vellumar-port's runs as a user sees them: every line, every exit status and the files left
// behind, natively and under Wine.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli_port_fixture.h"

namespace vellumar {
namespace {

using testing::C1CobParts;
using testing::C1SpriteParts;
using testing::u16le;
using testing::u32le;

namespace fs = std::filesystem;

// Both the help test and the wrong-usage test compare against this text byte for byte: help prints
// it on standard output after the banner, and wrong usage prints it on standard error after the
// problem line. Any change to the program's usage text must be copied here.
constexpr char kUsage[] =
    "usage: vellumar-port [options] <c1.cob>... [<folder>]\n"
    "       vellumar-port [options] <c1.cob> <c2.cob>\n"
    "       vellumar-port --check [options] <c1.cob>...\n"
    "Ports the Creatures 1 cob called <c1.cob> to Creatures 2 in one step:\n"
    "one creatures 2 cob that carries the sprite files and sounds its\n"
    "scripts use, which the Creatures 2 object injector installs with it.\n"
    "Each new cob goes beside its <c1.cob> as <name>-c2.cob; with a <folder>\n"
    "last, each goes into it under its own name; a new <c2.cob> names the\n"
    "new cob of one <c1.cob>. Any other folder stands for its cobs, and\n"
    "removers (.rcb), sprite files (.spr) and sounds (.wav) given go with\n"
    "the cobs given. No input is ever written over.\n"
    "Options:\n"
    "  -r, --remover FILE  the creatures 1 cob remover (one cob only); without\n"
    "                      it, <name>.rcb beside <c1.cob> is used if there\n"
    "  -i, --images DIR    look for sprite files (.spr) in DIR too, after the\n"
    "                      folder of <c1.cob>; may be given again\n"
    "  -s, --sounds DIR    look for sounds (.wav) in DIR too; may be given again\n"
    "  -n, --dry-run       check everything and say what would be packed and\n"
    "                      what is missing, and write nothing\n"
    "      --check         check each <c1.cob>'s scripts against Creatures 2\n"
    "                      and say what the port would fix; write nothing\n"
    "      --as-is         neither check nor fix the scripts: the cob's fields\n"
    "                      and scripts as they are\n"
    "      --help          show this text\n"
    "      --version       show the version\n"
    "For example,\n"
    "vellumar-port \"My Cob.cob\" -s \"C:\\Creatures\\Sounds\"\n"
    "\n"
    "Copy 'My Cob-c2.cob' into the 'Objects' subdirectory of your\n"
    "Creatures 2 installation and it will be ready for use.\n";

// The example's lines.
std::string exampleFindings() {
  // The example uses genus 2 21 in five places: the install script's setv clas, object scripts 1,
  // 6 and 9, and the remove script's enum. Sharing one string keeps the five findings identical.
  const std::string genus =
      "classifier genus 2 21 is nothing in Creatures 1 but \"Seed\" in "
      "Creatures 2, and creatures treat it as that\n";
  // The expected order is the object fix first, then the install script's findings, then object
  // scripts by event number, then the remove script. Within the install script, the clas fix line
  // comes before its genus check.
  return "Object fix: quantity 255 -> 65535, unlimited in Creatures 2 (255, the Creatures 1 "
         "default, would let it be injected 255 times)\n"
         "Script check (install script: setv attr 199): ATTR bit 64 is \"Wallbound\" in "
         "Creatures 1 but \"Has Boundaries\" in Creatures 2\n"
         "Script check (install script: setv attr 199): ATTR bit 128 is \"Ground Bound\" in "
         "Creatures 1 but \"Suffers Gravity\" in Creatures 2\n"
         "Script fix (install script: setv clas 34931712): clas 34931712 -> cls2 2 21 4, as "
         "Creatures 2 objects set their classifier\n"
         "Script check (install script: setv clas 34931712): " +
         genus + "Script check (object script 2 21 4 1: scrp 2 21 4 1): " + genus +
         "Script check (object script 2 21 4 6: scrp 2 21 4 6): " + genus +
         "Script check (object script 2 21 4 9: scrp 2 21 4 9): " + genus +
         "Script check (remove script: enum 2 21 4): " + genus;
}

// The object alone, or its four files given together in any order (dropped together on the
// program), make the same one new object, and leave the four as they were; as is, the object
// is the one vellumar converts, with the files it carries, and fixed, the quantity and the
// classifier alone change.
TEST_F(CliPortTest, PortsTheExampleBesideItsSourceIntoOneObjectCarryingItsFiles) {
  // Putting the four example files under game/ makes the default target game/ball-c2.cob, beside
  // its source rather than in the test folder.
  copyExamples("game");
  // This must come after copyExamples, because vellumar converts game/ball.cob and game/ball.rcb
  // from there. It also deletes v.cob, so v.cob never shows up in folderContents below.
  const std::string asIsBytes = portedExample();
  std::string fixedBytes = asIsBytes;
  // The first two bytes after the 12-byte head hold the quantity; the expected fix raises it from
  // 255 to 65535.
  fixedBytes.replace(12, 2, u16le(65535));
  const size_t clas = fixedBytes.find("setv clas 34931712");
  ASSERT_NE(clas, std::string::npos);
  // "setv clas 34931712" is 18 characters and "setv cls2 2 21 4" is 16, so the fixed object is two
  // bytes shorter than the as-is one.
  fixedBytes.replace(clas, 18, "setv cls2 2 21 4");
  // The first "file" block follows the agent, so its offset minus the 12-byte head gives the as-is
  // agent length. The fixed length is that minus 2, and it is written into the head's last four
  // bytes.
  const size_t agentLength = asIsBytes.find("file") - 12;
  fixedBytes.replace(8, 4, u32le(static_cast<uint32_t>(agentLength - 2)));

  // The image count and byte size are those of the example's ball.spr and ball.wav; the program
  // reports them as it packs.
  const std::string packed =
      "Packed ball.s16 (3 images) from game/ball.spr\n"
      "Packed ball.wav (706 bytes) from game/ball.wav\n";
  // There are three runs: the object alone, so its remover is found beside it; all four files in a
  // mixed order, which must give the same result; and --as-is, which must skip every finding and
  // fix.
  const std::vector<std::string> alone{"game/ball.cob"};
  const std::vector<std::string> together{"game/ball.wav", "game/ball.spr", "game/ball.cob",
                                          "game/ball.rcb"};
  const std::vector<std::string> asIs{"--as-is", "game/ball.cob"};
  for (const std::vector<std::string>& arguments : {alone, together, asIs}) {
    SCOPED_TRACE(arguments.front());
    const bool fixed = arguments != asIs;
    // This is taken fresh each pass. The previous target is removed at the end of the loop, so the
    // only difference allowed is the one new file.
    auto expected = folderContents();
    expected["game/ball-c2.cob"] = fixed ? fixedBytes : asIsBytes;
    const ProcessResult result = run(arguments);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, bannerLines() + porting("game/ball.cob") +
                                         "Using remover cob file: game/ball.rcb\n" +
                                         (fixed ? exampleFindings() : "") + packed +
                                         "Wrote creatures 2 cob file: game/ball-c2.cob\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(folderContents(), expected);
    // Removing the target means the next pass starts from the same folder as this one.
    fs::remove(pathOf("game/ball-c2.cob"));
  }

  // Again, now as a dry run: the same lines in the conditional, and nothing written.
  const auto before = folderContents();
  // Not --as-is, so the dry run prints the same findings. Each "Packed" and "Wrote" line becomes a
  // "Would" line.
  const ProcessResult dry = run({"--dry-run", "game/ball.cob"});
  EXPECT_EQ(dry.exitStatus, 0);
  EXPECT_EQ(dry.standardOutput, bannerLines() + porting("game/ball.cob") +
                                    "Using remover cob file: game/ball.rcb\n" + exampleFindings() +
                                    "Would pack ball.s16 (3 images) from game/ball.spr\n"
                                    "Would pack ball.wav (706 bytes) from game/ball.wav\n"
                                    "Would write creatures 2 cob file: game/ball-c2.cob\n");
  EXPECT_EQ(folderContents(), before);
}

// --check: the lines of each object, nothing written, and findings never a failure; an object
// that cannot be read still fails the run. A check has no targets: a file of the player's where
// a port would go stops nothing.
TEST_F(CliPortTest, CheckSaysWhatItFindsInEachObjectAndWritesNothing) {
  // toy-c2.cob sits exactly where a port of toy.cob would write, and it must not stop the check.
  // cut.cob is only the first 9 bytes of kObject.
  copyExamples("game");
  makeFiles({{"toy.cob", kObject},
             {"toy-c2.cob", "the player's notes"},
             {"pic.spr", kSprite},
             {"cut.cob", kObject.substr(0, 9)}});
  const auto before = folderContents();
  const ProcessResult result = run({"--check", "game/ball.cob", "toy.cob", "cut.cob"});
  // Status 1 comes only from cut.cob. The findings in ball.cob and toy.cob alone would leave the
  // status at 0.
  EXPECT_EQ(result.exitStatus, 1);
  // Each object's "Checking" line is printed before its reading fails, so cut.cob still has its
  // line on standard output while its error goes to standard error.
  EXPECT_EQ(result.standardOutput,
            bannerLines() + "Checking game/ball.cob...\nUsing remover cob file: game/ball.rcb\n" +
                exampleFindings() + "Checking toy.cob...\n" + kFound + kPictureFix +
                "Checking cut.cob...\n");
  EXPECT_EQ(result.standardError,
            "Could not read creatures 1 cob file (it is cut short): cut.cob\n");
  EXPECT_EQ(folderContents(), before);
}

// Other folders in their order and any letter case, the lines for files not found and for
// words that name no file, a remover that cannot be opened, and a named target.
TEST_F(CliPortTest, SearchesTheSourcesFolderThenTheFoldersGivenAndSaysWhatIsMissing) {
  // The script asks for PIC and Boom in other letter cases than the files on disk. more/pic.spr
  // holds bytes that are no sprite file, so picking it over imgs/Pic.SPR would show up as a
  // failure. toy.rcb is never read because -r names another remover.
  makeFiles({{"toy.cob", objectUsing("new: simp PIC 2 0 1000 0,new: comp gone 1 0 0 0,snde Boom,"
                                     "snde hiss,snde ../up,snde 7")},
             {"toy.rcb", "not read: -r names another remover"},
             {"imgs", kFolder},
             {"imgs/Pic.SPR", kSprite},
             {"more", kFolder},
             {"more/pic.spr", "not this one"},
             {"snds", kFolder},
             {"snds/BOOM.wav", "boom"}});
  // This mixes the option forms -i=, --images=, and -s and -r with separate values. With one
  // source, the last word new.cob is not a folder, so it names the target.
  const ProcessResult result =
      run({"-i=imgs", "--images=more", "-s", "snds", "-r", "gone.rcb", "toy.cob", "new.cob"});
  EXPECT_EQ(result.exitStatus, 0);
  // The lines go in this order: remover, words that name no file, missing sprite files, missing
  // sounds, object fixes, script checks, then packed files. Each "looked in" list shows the
  // source's folder first, then the folders given, in their order.
  EXPECT_EQ(result.standardOutput,
            bannerLines() + porting("toy.cob") +
                "Could not open remover cob file: gone.rcb, script will not be added.\n"
                "Script word names no file: snde ../up, nothing will be packed for it.\n"
                "Script word names no file: snde 7, nothing will be packed for it.\n"
                "Could not find creatures 1 sprite file (looked in ., imgs, more): gone.spr, "
                "it will not be packed.\n"
                "Could not find sound file (looked in ., snds): hiss.wav, it will not be packed.\n"
                "Object fix: no picture -> image 0 of pic.spr (1 x 1), which the install script "
                "shows first\n"
                // new: comp takes four arguments in Creatures 1: the fifth is read as a command
                "Script check (install script: 0): \"0\" is no Creatures 1 command or value; the "
                "check reads on from the next command\n"
                "Packed pic.s16 (2 images) from " +
                inside("imgs", "Pic.SPR") + "\nPacked boom.wav (4 bytes) from " +
                inside("snds", "BOOM.wav") + "\nWrote creatures 2 cob file: new.cob\n");
  EXPECT_EQ(result.standardError, "");
  const std::string ported = readFileBytes(pathOf("new.cob"));
  // This is the same dependency list shape that portedExample builds. gone.spr and hiss.wav are
  // missing from it, so only the two files found are listed.
  const std::string list = u16le(2) + u16le(0) + "pic.s16" + kNul + u16le(1) + "boom.wav" + kNul;
  EXPECT_NE(ported.find(list), std::string::npos);
  // The sound's block is the last thing in the file. Its size is 4 for "file", 4 for the length, 2
  // for the type, 4 and 4 for the two numbers, 9 for "boom.wav" and its NUL, and 4 for the bytes,
  // which makes 31.
  EXPECT_EQ(ported.substr(ported.size() - 31), fileBlock(1, "boom.wav", "boom"));
}

// With a folder last, each target takes its source's own name rather than name-c2.cob. b.cob is
// cut short, yet c.cob is still ported, and that one refusal makes the status 1.
TEST_F(CliPortTest, FolderModePortsEachObjectIntoTheFolderAndGoesOnPastARefusal) {
  makeFiles({{"a.cob", kObject},
             {"b.cob", kObject.substr(0, 9)},
             {"c.cob", kObject},
             {"pic.spr", kSprite},
             {"out", kFolder}});
  const ProcessResult result = run({"a.cob", "b.cob", "c.cob", "out"});
  EXPECT_EQ(result.exitStatus, 1);
  const std::string missing =
      "Could not find sound file (looked in .): boom.wav, it will not be packed.\n" + kPictureFix +
      "Packed pic.s16 (2 images) from pic.spr\n";
  EXPECT_EQ(result.standardOutput,
            bannerLines() + porting("a.cob") + missing + "Wrote creatures 2 cob file: " +
                inside("out", "a.cob") + "\n" + porting("b.cob") + porting("c.cob") + missing +
                "Wrote creatures 2 cob file: " + inside("out", "c.cob") + "\n");
  EXPECT_EQ(result.standardError, "Could not read creatures 1 cob file (it is cut short): b.cob\n");
  // a.cob and c.cob have identical sources and find the same pic.spr, so their ports must match.
  EXPECT_EQ(readFileBytes(pathOf("out/a.cob")), readFileBytes(pathOf("out/c.cob")));
  EXPECT_FALSE(fileExists(pathOf("out/b.cob")));
}

// --version prints a single line and no banner, unlike --help.
TEST_F(CliPortTest, HelpAndVersion) {
  const ProcessResult help = run({"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.standardOutput, bannerLines() + kUsage);
  EXPECT_EQ(help.standardError, "");
  const ProcessResult version = run({"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.standardOutput, "vellumar-port 0.2\n");
  EXPECT_EQ(version.standardError, "");
}

// Each case must end with status 2, print only the banner on standard output, and put the problem
// line before the usage on standard error. The two cases with no object at all have no problem
// line, only the usage.
TEST_F(CliPortTest, WrongUsageSaysWhyAndTouchesNothing) {
  makeFiles({{"a.cob", kObject}, {"b.cob", kObject}, {"dir", kFolder}});
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{}, ""},
      {{"-x", "a.cob"}, "Unknown option: -x\n"},
      {{"a.cob", "--sounds"}, "Option needs a value: --sounds\n"},
      {{"-r", "a.rcb", "-r", "b.rcb", "a.cob"}, "Option given twice: -r\n"},
      {{"-r", "a.rcb", "a.cob", "b.cob", "dir"},
       "Option takes one creatures 1 cob file only: --remover\n"},
      {{"a.cob", "b.cob", "c.cob"}, "Not a folder: c.cob\n"},
      {{"-i", "nowhere", "a.cob"}, "Not a folder: nowhere\n"},
      {{"--sounds=a.cob", "a.cob"}, "Not a folder: a.cob\n"},
      {{"-s=dir", "-i=gone", "a.cob"}, "Not a folder: gone\n"},
      {{"--check"}, ""},
      {{"--check", "--as-is", "a.cob"}, "Options cannot go together: --check, --as-is\n"},
  };
  // One snapshot serves all cases, so no case may leave anything behind, not even a half-written
  // file.
  const auto before = folderContents();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    const ProcessResult result = run(c.arguments);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardOutput, bannerLines());
    EXPECT_EQ(result.standardError, c.problem + kUsage);
    EXPECT_EQ(folderContents(), before);
  }
}

// A sprite file that fits in memory once but not twice, as its conversion holds it: the port
// ends with the memory line and an older file at the target stays.
TEST_F(CliPortTest, TooLittleMemoryForASpriteFileLeavesTheTargetAlone) {
#ifdef VELLUMAR_UNDER_ADDRESS_SANITIZER
  // The sanitizer needs more address space than the limit below allows.
  GTEST_SKIP() << "the address sanitizer cannot run within an address space limit";
#endif
  if (runsWindowsProgram()) GTEST_SKIP() << "Wine needs more address space than the program";
  // 6000 x 6000 is 36,000,000 bytes, about 34.3 MiB. Two copies make about 68.7 MiB, which is more
  // than the 64 MiB limit (67,108,864 bytes).
  constexpr uint16_t kSide = 6000;  // 34 MiB of pixels under a 64 MiB limit
  C1SpriteParts large;
  // This is one image filled with a single repeated byte.
  large.images = {{kSide, kSide, std::string(size_t{kSide} * kSide, '\x0B'), {}}};
  makeFiles({{"toy.cob", objectUsing("new: simp pic 1 0 1000 0")},
             {"pic.spr", large.bytes()},
             {"out.cob", kOldTarget}});
  const ProcessResult result = run({"toy.cob", "out.cob"}, ProcessLimits{64ull << 20});
  EXPECT_EQ(result.exitStatus, 1);
  // The script plays no sound, so no line is printed between the porting line and the failure.
  EXPECT_EQ(result.standardOutput, bannerLines() + porting("toy.cob"));
  EXPECT_EQ(result.standardError,
            "Could not convert creatures 1 cob file (not enough memory): toy.cob\n");
  // The older file at the target must come through the failed conversion unchanged.
  EXPECT_EQ(readFileBytes(pathOf("out.cob")), kOldTarget);
}

// Each case gives a name, the files to make, the arguments, the expected standard output and the
// expected standard error. All the checks are left to expectRefusal.
class CliPortRefusalTest : public CliPortTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CliPortRefusalTest, EndsWithStatusOneAndTouchesNothing) { expectRefusal(GetParam()); }

// Any two scripts will do. Only the count matters for the refusal, which is printed on standard
// output with nothing on standard error.
C1CobParts twoInjectionScripts() {
  C1CobParts object;
  object.injectionScripts = {"one", "two"};
  return object;
}

// MissingSource fails before its porting line. SpriteCutShort and SpriteIsACreatures2One print
// kFound before their sprite error, so the sound lookup comes before the sprite file is read.
// TargetInMissingFolder fails only at writing, after every finding has been printed. caseName
// names each test after the first field.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CliPortRefusalTest,
    ::testing::Values(
        RefusalCase{"MissingSource",
                    {},
                    {"gone.cob", "out.cob"},
                    "",
                    "Could not open creatures 1 cob file: gone.cob\n"},
        RefusalCase{"CutShort",
                    {{"cut.cob", kObject.substr(0, 30)}},
                    {"cut.cob", "out.cob"},
                    porting("cut.cob"),
                    "Could not read creatures 1 cob file (it is cut short): cut.cob\n"},
        RefusalCase{"AlreadyCreatures2",
                    {{"new.cob", "cob2agnt"}},
                    {"new.cob", "out.cob"},
                    porting("new.cob"),
                    "Could not convert creatures 1 cob file (it is already a creatures 2 cob): "
                    "new.cob\n"},
        RefusalCase{"TwoInjectionScripts",
                    {{"two.cob", twoInjectionScripts().bytes()}},
                    {"two.cob", "out.cob"},
                    porting("two.cob") + "Sorry, Vellumar cannot currently convert cobs that have\n"
                                         "more than one injection/import script.\n",
                    ""},
        RefusalCase{"SpriteCutShort",
                    {{"toy.cob", kObject}, {"pic.spr", kSprite.substr(0, 18)}},
                    {"toy.cob", "out.cob"},
                    porting("toy.cob") + kFound,
                    "Could not read creatures 1 sprite file (it is cut short): pic.spr\n"},
        RefusalCase{"SpriteIsACreatures2One",
                    {{"toy.cob", kObject},
                     {"pic.spr", u32le(1) + u16le(1) + u32le(14) + u16le(1) + u16le(1) + "s2"}},
                    {"toy.cob", "out.cob"},
                    porting("toy.cob") + kFound,
                    "Could not convert creatures 1 sprite file (it is already a creatures 2 sprite "
                    "file): pic.spr\n"},
        RefusalCase{"TargetInMissingFolder",
                    {{"toy.cob", kObject}, {"pic.spr", kSprite}},
                    {"toy.cob", "no folder/out.cob"},
                    porting("toy.cob") + kFound + kPictureFix,
                    "Could not create creatures 2 cob file: no folder/out.cob\n"}),
    caseName<RefusalCase>);

}  // namespace
}  // namespace vellumar
