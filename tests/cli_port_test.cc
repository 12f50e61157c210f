// vellumar-port's runs as a user sees them: every line, every exit status and the files left
// behind, natively and under Wine.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli_harness.h"
#include "tests/cob_bytes.h"
#include "tests/sprite_bytes.h"

namespace vellumar {
namespace {

using testing::C1CobParts;
using testing::C1SpriteParts;
using testing::convertedExampleSprite;
using testing::u16le;
using testing::u32le;

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: vellumar-port [options] <c1.cob> [<c2.cob>]\n"
    "       vellumar-port [options] <c1.cob>... <folder>\n"
    "       vellumar-port --check [options] <c1.cob>...\n"
    "Ports the Creatures 1 cob called <c1.cob> to Creatures 2 in one step:\n"
    "one creatures 2 cob that carries the sprite files and sounds its\n"
    "scripts use, which the Creatures 2 object injector installs with it.\n"
    "Without <c2.cob> the new cob goes beside <c1.cob> as <name>-c2.cob;\n"
    "with a <folder> last, each new cob goes into it under its own name.\n"
    "Options:\n"
    "  -r, --remover FILE  the creatures 1 cob remover (one cob only); without\n"
    "                      it, <name>.rcb beside <c1.cob> is used if there\n"
    "  -i, --images DIR    look for sprite files (.spr) in DIR too, after the\n"
    "                      folder of <c1.cob>; may be given again\n"
    "  -s, --sounds DIR    look for sounds (.wav) in DIR too; may be given again\n"
    "  -n, --dry-run       say what would be packed and what is missing, and\n"
    "                      write nothing\n"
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

const std::string kNul(1, '\0');

std::string porting(const std::string& source) { return "Porting " + source + "...\n"; }

// An object whose install script makes a sprite "pic" and plays "boom".
std::string objectUsing(const std::string& scripts) {
  C1CobParts object;
  object.injectionScripts = {scripts};
  object.title = "Toy";
  return object.bytes();
}

const std::string kObject = objectUsing("new: simp pic 2 0 1000 0,snde boom");
const std::string kFound =
    "Could not find sound file (looked in .): boom.wav, it will not be packed.\n";
// kObject has no picture: the port gives it the first image its install script shows.
const std::string kPictureFix =
    "Object fix: no picture -> image 0 of pic.spr (1 x 1), which the install script shows "
    "first\n";
// Two images, 1 x 1 and 2 x 1.
const std::string kSprite =
    C1SpriteParts{{{1, 1, "\x0B", {}}, {2, 1, std::string("\x00\xF1", 2), {}}}}.bytes();

std::string readExample(const std::string& name) {
  return readFileBytes((fs::path(examplesFolder()) / name).string());
}

// The block of a carried file.
std::string fileBlock(uint16_t type, const std::string& name, const std::string& bytes) {
  const std::string data =
      u16le(type) + u32le(0) + u32le(static_cast<uint32_t>(bytes.size())) + name + kNul + bytes;
  return "file" + u32le(static_cast<uint32_t>(data.size())) + data;
}

class CliPortTest : public CliTest {
 protected:
  CliPortTest() { program_ = Program::kVellumarPort; }

  // `name` in `folder` as the program writes it when it puts the two together.
  std::string inside(const std::string& folder, const std::string& name) const {
    return folder + (runsWindowsProgram() ? "\\" : "/") + name;
  }

  void copyExamples(const std::string& folder) {
    makeFiles({{folder, kFolder}});
    for (const char* name : {"ball.cob", "ball.rcb", "ball.spr", "ball.wav"}) {
      writeFileBytes(pathOf(folder + "/" + name), readExample(name));
    }
  }

  // The example ported: vellumar's own conversion of it, with the dependency list of
  // ball.s16 and ball.wav in place of the one image file, then their two file blocks.
  std::string portedExample() {
    const ProcessResult converted = runProgram(
        Program::kVellumar, {"game/ball.cob", "v.cob", "ball.s16", "game/ball.rcb"}, folder_);
    EXPECT_EQ(converted.exitStatus, 0);
    std::string agent = readFileBytes(pathOf("v.cob"));
    fs::remove(pathOf("v.cob"));
    const std::string oneImage = u16le(1) + u16le(0) + "ball.s16" + kNul;
    const std::string both = u16le(2) + u16le(0) + "ball.s16" + kNul + u16le(1) + "ball.wav" + kNul;
    const size_t at = agent.rfind(oneImage);
    EXPECT_NE(at, std::string::npos);
    agent.replace(at, oneImage.size(), both);
    agent.replace(8, 4, u32le(static_cast<uint32_t>(agent.size() - 12)));
    return agent + fileBlock(0, "ball.s16", convertedExampleSprite()) +
           fileBlock(1, "ball.wav", readExample("ball.wav"));
  }
};

// The example's lines.
std::string exampleFindings() {
  const std::string genus =
      "classifier genus 2 21 is nothing in Creatures 1 but \"Seed\" in "
      "Creatures 2, and creatures treat it as that\n";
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

TEST_F(CliPortTest, PortsTheExampleBesideItsSourceIntoOneObjectCarryingItsFiles) {
  copyExamples("game");
  // As is, the object is the one vellumar converts, with the files it carries.
  const std::string asIsBytes = portedExample();
  // Fixed, the quantity and the classifier alone change.
  std::string fixedBytes = asIsBytes;
  fixedBytes.replace(12, 2, u16le(65535));
  const size_t clas = fixedBytes.find("setv clas 34931712");
  ASSERT_NE(clas, std::string::npos);
  fixedBytes.replace(clas, 18, "setv cls2 2 21 4");
  const size_t agentLength = asIsBytes.find("file") - 12;
  fixedBytes.replace(8, 4, u32le(static_cast<uint32_t>(agentLength - 2)));

  const std::string packed =
      "Packed ball.s16 (3 images) from game/ball.spr\n"
      "Packed ball.wav (706 bytes) from game/ball.wav\n";
  for (const bool asIs : {false, true}) {
    SCOPED_TRACE(asIs);
    auto expected = folderContents();
    expected["game/ball-c2.cob"] = asIs ? asIsBytes : fixedBytes;
    const ProcessResult result = run(asIs ? std::vector<std::string>{"--as-is", "game/ball.cob"}
                                          : std::vector<std::string>{"game/ball.cob"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.standardOutput, bannerLines() + porting("game/ball.cob") +
                                         "Using remover cob file: game/ball.rcb\n" +
                                         (asIs ? "" : exampleFindings()) + packed +
                                         "Wrote creatures 2 cob file: game/ball-c2.cob\n");
    EXPECT_EQ(result.standardError, "");
    EXPECT_EQ(folderContents(), expected);
    fs::remove(pathOf("game/ball-c2.cob"));
  }

  // Again, now as a dry run: the same lines in the conditional, and nothing written.
  const auto before = folderContents();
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
// that cannot be read still fails the run.
TEST_F(CliPortTest, CheckSaysWhatItFindsInEachObjectAndWritesNothing) {
  copyExamples("game");
  makeFiles({{"toy.cob", kObject}, {"pic.spr", kSprite}, {"cut.cob", kObject.substr(0, 9)}});
  const auto before = folderContents();
  const ProcessResult result = run({"--check", "game/ball.cob", "toy.cob", "cut.cob"});
  EXPECT_EQ(result.exitStatus, 1);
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
  makeFiles({{"toy.cob", objectUsing("new: simp PIC 2 0 1000 0,new: comp gone 1 0 0 0,snde Boom,"
                                     "snde hiss,snde ../up,snde 7")},
             {"toy.rcb", "not read: -r names another remover"},
             {"imgs", kFolder},
             {"imgs/Pic.SPR", kSprite},
             {"more", kFolder},
             {"more/pic.spr", "not this one"},
             {"snds", kFolder},
             {"snds/BOOM.wav", "boom"}});
  const ProcessResult result =
      run({"-i", "imgs", "--images=more", "-s", "snds", "-r", "gone.rcb", "toy.cob", "new.cob"});
  EXPECT_EQ(result.exitStatus, 0);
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
  const std::string list = u16le(2) + u16le(0) + "pic.s16" + kNul + u16le(1) + "boom.wav" + kNul;
  EXPECT_NE(ported.find(list), std::string::npos);
  EXPECT_EQ(ported.substr(ported.size() - 31), fileBlock(1, "boom.wav", "boom"));
}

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
  EXPECT_EQ(readFileBytes(pathOf("out/a.cob")), readFileBytes(pathOf("out/c.cob")));
  EXPECT_FALSE(fileExists(pathOf("out/b.cob")));
}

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
      {{"--check"}, ""},
      {{"--check", "--as-is", "a.cob"}, "Options cannot go together: --check, --as-is\n"},
  };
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

// The source's own folder as the folder to port into: the new object would be the source.
TEST_F(CliPortTest, RefusesToPortIntoTheSourcesOwnFolder) {
  makeFiles({{"toy.cob", kObject}, {"pic.spr", kSprite}, {"boom.wav", "boom"}});
  const auto before = folderContents();
  const ProcessResult result = run({"toy.cob", "."});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardError, "Could not create creatures 2 cob file (it is an input file): " +
                                      inside(".", "toy.cob") + "\n");
  EXPECT_EQ(folderContents(), before);
}

// A sprite file that fits in memory once but not twice, as its conversion holds it: the port
// ends with the memory line and an older file at the target stays.
TEST_F(CliPortTest, TooLittleMemoryForASpriteFileLeavesTheTargetAlone) {
#ifdef VELLUMAR_UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer cannot run within an address space limit";
#endif
  if (runsWindowsProgram()) GTEST_SKIP() << "Wine needs more address space than the program";
  constexpr uint16_t kSide = 6000;  // 34 MiB of pixels under a 64 MiB limit
  C1SpriteParts large;
  large.images = {{kSide, kSide, std::string(size_t{kSide} * kSide, '\x0B'), {}}};
  makeFiles({{"toy.cob", objectUsing("new: simp pic 1 0 1000 0")},
             {"pic.spr", large.bytes()},
             {"out.cob", kOldTarget}});
  const ProcessResult result = run({"toy.cob", "out.cob"}, ProcessLimits{64ull << 20});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardOutput, bannerLines() + porting("toy.cob"));
  EXPECT_EQ(result.standardError,
            "Could not convert creatures 1 cob file (not enough memory): toy.cob\n");
  EXPECT_EQ(readFileBytes(pathOf("out.cob")), kOldTarget);
}

class CliPortRefusalTest : public CliPortTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CliPortRefusalTest, EndsWithStatusOneAndTouchesNothing) { expectRefusal(GetParam()); }

RefusalCase targetIsAnInput(const char* name, const std::string& target, const std::string& lines) {
  return {name,
          {{"toy.cob", kObject},
           {"toy.rcb", testing::smallSource({"snde boom"}).bytes()},
           {"pic.spr", kSprite},
           {"boom.wav", "boom"}},
          {"toy.cob", target},
          porting("toy.cob") + "Using remover cob file: toy.rcb\n" + lines + kPictureFix,
          "Could not create creatures 2 cob file (it is an input file): " + target + "\n"};
}

C1CobParts twoInjectionScripts() {
  C1CobParts object;
  object.injectionScripts = {"one", "two"};
  return object;
}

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
        targetIsAnInput("TargetIsTheSource", "toy.cob", ""),
        targetIsAnInput("TargetIsTheRemoverFoundBesideIt", "toy.rcb", ""),
        targetIsAnInput("TargetIsTheSprite", "pic.spr", ""),
        targetIsAnInput("TargetIsTheSound", "./boom.wav", ""),
        RefusalCase{"TargetInMissingFolder",
                    {{"toy.cob", kObject}, {"pic.spr", kSprite}},
                    {"toy.cob", "no folder/out.cob"},
                    porting("toy.cob") + kFound + kPictureFix,
                    "Could not create creatures 2 cob file: no folder/out.cob\n"}),
    caseName<RefusalCase>);

}  // namespace
}  // namespace vellumar
