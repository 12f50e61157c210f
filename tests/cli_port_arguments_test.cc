// What vellumar-port makes of its arguments, natively and under Wine: several objects, a
// selection with its files, a folder, wildcards, targets that clash, files that are no object,
// files found that are not the player's own, the dry run, and inputs that never end. A player's
// files stay byte for byte as they were after every refusal.

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/cli_port_fixture.h"

namespace vellumar {
namespace {

namespace fs = std::filesystem;

class CliPortArgumentsTest : public CliPortTest {
 protected:
  // Runs `arguments` and expects status 1, `error` alone after the banner and every file as it
  // was; then the same as a dry run.
  void expectRefusedRun(const std::vector<std::string>& arguments, const std::string& error) {
    const auto before = folderContents();
    for (const bool dryRun : {false, true}) {
      SCOPED_TRACE(dryRun ? "dry run" : "run");
      std::vector<std::string> line = arguments;
      if (dryRun) line.insert(line.begin(), "-n");
      const ProcessResult result = run(line);
      EXPECT_EQ(result.exitStatus, 1);
      EXPECT_EQ(result.standardOutput, bannerLines());
      EXPECT_EQ(result.standardError, error);
      EXPECT_EQ(folderContents(), before);
    }
  }
};

// Two objects given one after the other: each is an input, ported beside itself.
TEST_F(CliPortArgumentsTest, EachObjectGivenIsPortedBesideItself) {
  makeFiles({{"alpha.cob", kObject}, {"beta.cob", objectUsing("snde boom")}, {"pic.spr", kSprite}});
  auto expected = folderContents();
  const ProcessResult result = run({"alpha.cob", "beta.cob"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput,
            bannerLines() + porting("alpha.cob") + kFound + kPictureFix +
                "Packed pic.s16 (2 images) from pic.spr\n"
                "Wrote creatures 2 cob file: alpha-c2.cob\n" +
                porting("beta.cob") + kFound +
                "Script check (install script): the object has no picture, and its install "
                "script makes nothing with new:, so injectors show it without a thumbnail\n"
                "Wrote creatures 2 cob file: beta-c2.cob\n");
  EXPECT_EQ(result.standardError, "");
  const auto after = folderContents();
  EXPECT_EQ(after.at("alpha.cob"), kObject);
  EXPECT_EQ(after.at("beta.cob"), objectUsing("snde boom"));
  EXPECT_EQ(after.at("alpha-c2.cob").substr(0, 4), "cob2");
  EXPECT_EQ(after.at("beta-c2.cob").substr(0, 4), "cob2");
  expected["alpha-c2.cob"] = after.at("alpha-c2.cob");
  expected["beta-c2.cob"] = after.at("beta-c2.cob");
  EXPECT_EQ(after, expected);
}

// Files named with the object come first, from any folder; a sprite file named as the second
// argument is one of them, never the target.
TEST_F(CliPortArgumentsTest, NamedFilesComeFromAnyFolderBeforeTheObjectsOwn) {
  makeFiles({{"toy.cob", kObject},
             {"pic.spr", "not this one"},
             {"art", kFolder},
             {"art/PIC.spr", kSprite},
             {"art/boom.wav", "boom"}});
  const ProcessResult result = run({"toy.cob", "art/PIC.spr", "art/boom.wav"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, bannerLines() + porting("toy.cob") + kPictureFix +
                                       "Packed pic.s16 (2 images) from art/PIC.spr\n"
                                       "Packed boom.wav (4 bytes) from art/boom.wav\n"
                                       "Wrote creatures 2 cob file: toy-c2.cob\n");
  EXPECT_EQ(readFileBytes(pathOf("art/PIC.spr")), kSprite);
}

// A remover goes with the object of its name; the only remover given with the only object goes
// with it whatever its name, and with several objects one of another name goes with none.
TEST_F(CliPortArgumentsTest, TheOnlyRemoverGivenGoesWithTheOnlyObject) {
  makeFiles({{"toy.cob", kObject},
             {"other.cob", objectUsing("snde boom")},
             {"pic.spr", kSprite},
             {"Toy remover.rcb", testing::smallSource({"kill ownr"}).bytes()}});
  const ProcessResult one = run({"-n", "toy.cob", "Toy remover.rcb"});
  EXPECT_EQ(one.exitStatus, 0);
  EXPECT_EQ(one.standardOutput, bannerLines() + porting("toy.cob") +
                                    "Using remover cob file: Toy remover.rcb\n" + kFound +
                                    kPictureFix +
                                    "Would pack pic.s16 (2 images) from pic.spr\n"
                                    "Would write creatures 2 cob file: toy-c2.cob\n");

  const ProcessResult two = run({"-n", "toy.cob", "other.cob", "Toy remover.rcb"});
  EXPECT_EQ(two.exitStatus, 0);
  EXPECT_EQ(two.standardOutput.find("Using remover"), std::string::npos);
}

// A folder stands for its objects, earlier ports among them left out; with a folder last the
// new objects go there.
TEST_F(CliPortArgumentsTest, AFolderStandsForItsObjects) {
  makeFiles({{"c1", kFolder},
             {"c1/b.COB", kObject},
             {"c1/a.cob", kObject},
             {"c1/a-c2.cob", "cob2 an earlier port"},
             {"c1/notes.txt", "notes"},
             {"c1/pic.spr", kSprite},
             {"out", kFolder}});
  const auto before = folderContents();
  const std::string packed =
      kPictureFix + "Packed pic.s16 (2 images) from " + inside("c1", "pic.spr") + "\n";
  const std::string missing = "Could not find sound file (looked in " + inside("c1", "") +
                              "): boom.wav, it will not be packed.\n";
  const ProcessResult into = run({"c1", "out"});
  EXPECT_EQ(into.exitStatus, 0);
  EXPECT_EQ(into.standardOutput, bannerLines() + porting(inside("c1", "a.cob")) + missing + packed +
                                     "Wrote creatures 2 cob file: " + inside("out", "a.cob") +
                                     "\n" + porting(inside("c1", "b.COB")) + missing + packed +
                                     "Wrote creatures 2 cob file: " + inside("out", "b.COB") +
                                     "\n");
  EXPECT_EQ(into.standardError, "");
  EXPECT_EQ(readFileBytes(pathOf("out/a.cob")), readFileBytes(pathOf("out/b.COB")));

  fs::remove_all(pathOf("out"));
  const ProcessResult beside = run({"c1"});
  EXPECT_EQ(beside.exitStatus, 0);
  EXPECT_EQ(readFileBytes(pathOf("c1/a-c2.cob")), readFileBytes(pathOf("c1/b-c2.cob")));
  EXPECT_EQ(readFileBytes(pathOf("c1/a.cob")), kObject);
  EXPECT_EQ(folderContents().size(), before.size());  // out gone, b-c2.cob new
}

// A check writes nothing, so no argument names where new objects go: a folder last stands for
// its objects, and a name last that is not there is an object that cannot be opened.
TEST_F(CliPortArgumentsTest, ACheckTakesTheLastArgumentAsAnInput) {
  makeFiles({{"toy.cob", kObject}, {"c1", kFolder}, {"c1/a.cob", kObject}});
  const auto before = folderContents();
  const ProcessResult folder = run({"--check", "toy.cob", "c1"});
  EXPECT_EQ(folder.exitStatus, 0);
  EXPECT_NE(folder.standardOutput.find("Checking " + inside("c1", "a.cob") + "...\n"),
            std::string::npos);
  EXPECT_EQ(folder.standardError, "");

  const ProcessResult missing = run({"--check", "toy.cob", "gone.cob"});
  EXPECT_EQ(missing.exitStatus, 1);
  EXPECT_EQ(missing.standardError, "Could not open creatures 1 cob file: gone.cob\n");
  EXPECT_EQ(folderContents(), before);
}

// cmd.exe hands the program its wildcards as typed: vellumar-port.exe matches them itself, in
// any letter case, as Windows does. Elsewhere the shell expands them.
TEST_F(CliPortArgumentsTest, TheWindowsProgramExpandsWildcards) {
  if (!runsWindowsProgram()) GTEST_SKIP() << "the shell expands wildcards here";
  makeFiles({{"A.COB", kObject},
             {"b.cob", kObject},
             {"c.txt", "c"},
             {"out", kFolder},
             {"sub", kFolder},
             {"sub/c.cob", kObject}});
  const ProcessResult result = run({"*.cob", "out"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(readFileBytes(pathOf("out/A.COB")), readFileBytes(pathOf("out/b.cob")));
  const ProcessResult one = run({"-n", "?.COB"});
  EXPECT_EQ(one.exitStatus, 0);
  EXPECT_NE(one.standardOutput.find("Would write creatures 2 cob file: A-c2.cob"),
            std::string::npos);
  EXPECT_NE(one.standardOutput.find("Would write creatures 2 cob file: b-c2.cob"),
            std::string::npos);
  const ProcessResult inFolder = run({"-n", "sub\\*.COB"});
  EXPECT_EQ(inFolder.exitStatus, 0);
  EXPECT_NE(inFolder.standardOutput.find("Would write creatures 2 cob file: sub\\c-c2.cob"),
            std::string::npos);
  const ProcessResult none = run({"z*.cob"});
  EXPECT_EQ(none.exitStatus, 1);
  EXPECT_EQ(none.standardError, "Could not open creatures 1 cob file: z*.cob\n");
}

// "Z:toy.cob" names toy.cob in the current folder of drive Z:, which Wine gives the test's
// folder: the port looks for its files there and writes beside it, and knows the file again
// under its other name.
TEST_F(CliPortArgumentsTest, TheWindowsProgramTakesADriveRelativeName) {
  if (!runsWindowsProgram()) GTEST_SKIP() << "drives are Windows names";
  makeFiles({{"toy.cob", kObject}, {"pic.spr", kSprite}, {"boom.wav", "boom"}});
  const ProcessResult result = run({"Z:toy.cob"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, bannerLines() + porting("Z:toy.cob") + kPictureFix +
                                       "Packed pic.s16 (2 images) from Z:pic.spr\n"
                                       "Packed boom.wav (4 bytes) from Z:boom.wav\n"
                                       "Wrote creatures 2 cob file: Z:toy-c2.cob\n");
  EXPECT_EQ(readFileBytes(pathOf("toy-c2.cob")).substr(0, 4), "cob2");

  writeFileBytes(pathOf("toy-c2.cob"), kObject);
  expectRefusedRun({"toy.cob", "Z:toy-c2.cob"},
                   "Could not create creatures 2 cob file (it would replace the input file "
                   "Z:toy-c2.cob): toy-c2.cob\n");
}

// Every target is checked against every other and against every input before anything is
// written; the dry run refuses alike.
TEST_F(CliPortArgumentsTest, ATargetThatIsAnInputOrAnotherTargetStopsTheRun) {
  makeFiles({{"toy.cob", kObject},
             {"a", kFolder},
             {"a/toy.cob", kObject},
             {"b", kFolder},
             {"b/toy.cob", kObject},
             {"out", kFolder},
             {"out/toy.cob", kObject},
             {"toy-c2.cob", kObject},
             {"new", kFolder}});
  const auto refusal = [](const std::string& reason, const std::string& target) {
    return "Could not create creatures 2 cob file (" + reason + "): " + target + "\n";
  };
  expectRefusedRun({"toy.cob", "."},
                   refusal("it would replace the input file toy.cob", inside(".", "toy.cob")));
  expectRefusedRun({"a/toy.cob", "b/toy.cob", "b"},
                   refusal("it would replace the input file b/toy.cob", inside("b", "toy.cob")));
  expectRefusedRun({"a/toy.cob", "b/toy.cob", "new"},
                   refusal("it is also the port of a/toy.cob", inside("new", "toy.cob")));
  // A file of the player's at a target's path that the run does not read, and that is no
  // earlier port, stays too.
  expectRefusedRun({"a/toy.cob", "."}, refusal("it would replace a file that is no creatures 2 cob",
                                               inside(".", "toy.cob")));
  // A later object's source is an earlier object's target.
  expectRefusedRun(
      {"a/toy.cob", "out/toy.cob", "out"},
      refusal("it would replace the input file out/toy.cob", inside("out", "toy.cob")));
  // The port beside an object is another object given.
  expectRefusedRun({"toy.cob", "toy-c2.cob"},
                   refusal("it would replace the input file toy-c2.cob", "toy-c2.cob"));
}

// An existing Creatures 2 object named last is the target, and is replaced.
TEST_F(CliPortArgumentsTest, ACreatures2ObjectNamedLastIsReplaced) {
  makeFiles({{"toy.cob", kObject}, {"pic.spr", kSprite}, {"old.cob", kOldTarget}});
  const ProcessResult result = run({"toy.cob", "old.cob"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(readFileBytes(pathOf("old.cob")).substr(0, 8), "cob2agnt");
  EXPECT_EQ(readFileBytes(pathOf("toy.cob")), kObject);
}

struct WrongFileCase {
  const char* name;
  std::map<std::string, std::string> files;
  std::vector<std::string> arguments;
  std::string error;
};

void PrintTo(const WrongFileCase& testCase, std::ostream* stream) { *stream << testCase.name; }

class CliPortWrongFileTest : public CliPortArgumentsTest,
                             public ::testing::WithParamInterface<WrongFileCase> {};

// A file where an object belongs that cannot be one is refused by name, before any remover is
// looked for, and nothing is written.
TEST_P(CliPortWrongFileTest, SaysWhatTheFileIsAndWritesNothing) {
  makeFiles(GetParam().files);
  expectRefusedRun(GetParam().arguments, GetParam().error);
}

std::string notAnObject(const std::string& reason, const std::string& name) {
  return "Could not convert creatures 1 cob file (" + reason + "): " + name + "\n";
}

const std::string kRiff = "RIFF" + testing::u32le(4) + "WAVE";

INSTANTIATE_TEST_SUITE_P(
    WrongFiles, CliPortWrongFileTest,
    ::testing::Values(
        WrongFileCase{"Text",
                      {{"notes.txt", "hello"}},
                      {"notes.txt"},
                      notAnObject("it is a text file", "notes.txt")},
        WrongFileCase{"SpriteFile",
                      {{"ball.spr", kSprite}, {"ball.rcb", kObject}},
                      {"ball.spr"},
                      notAnObject("it is a creatures 1 sprite file", "ball.spr")},
        WrongFileCase{"Sound",
                      {{"ball.wav", kRiff}, {"ball.rcb", kObject}},
                      {"ball.wav"},
                      notAnObject("it is a sound file", "ball.wav")},
        WrongFileCase{"Remover",
                      {{"ball.rcb", kObject}},
                      {"ball.rcb"},
                      notAnObject("it is a remover cob file", "ball.rcb")},
        WrongFileCase{"SoundByItsBytes",
                      {{"ball.cob", kRiff}, {"ball.rcb", kObject}},
                      {"ball.cob"},
                      notAnObject("it is a sound file", "ball.cob")},
        WrongFileCase{"SpriteByItsBytes",
                      {{"ball.cob", kSprite}, {"ball.rcb", kObject}},
                      {"ball.cob"},
                      notAnObject("it is a creatures 1 sprite file", "ball.cob")},
        WrongFileCase{"Creatures2SpriteFile",
                      {{"pets.s16", testing::u32le(1) + testing::u16le(1) + testing::u32le(14) +
                                        testing::u16le(1) + testing::u16le(1) + "s2"}},
                      {"pets.s16"},
                      notAnObject("it is a creatures 2 sprite file", "pets.s16")},
        WrongFileCase{"Nonsense",
                      {{"ball.cob", "Hello, this is no object at all."}, {"ball.rcb", kObject}},
                      {"ball.cob"},
                      notAnObject("it is not a creatures 1 cob", "ball.cob")},
        WrongFileCase{"EmptyFolder",
                      {{"empty", kFolder}},
                      {"empty"},
                      "Could not find creatures 1 cob file (looked in empty): *.cob\n"}),
    caseName<WrongFileCase>);

// A sound, a sprite file and a remover beside the object that are symbolic links are skipped
// with a line each: they could be any file of the system. Named on the command line, a link is
// the player's choice.
TEST_F(CliPortArgumentsTest, FoundFilesThatAreLinksAreSkipped) {
  if (runsWindowsProgram()) GTEST_SKIP() << "links are made here with POSIX calls";
  makeFiles({{"secret", "the player's key"}, {"game", kFolder}, {"game/toy.cob", kObject}});
  fs::create_symlink("../secret", pathOf("game/boom.wav"));
  fs::create_symlink("../secret", pathOf("game/pic.spr"));
  fs::create_symlink("../secret", pathOf("game/toy.rcb"));
  const ProcessResult result = run({"game/toy.cob"});
  EXPECT_EQ(result.exitStatus, 0);
  const std::string own = ", only a file of your own is taken.\n";
  EXPECT_EQ(result.standardOutput,
            bannerLines() + porting("game/toy.cob") +
                "Skipped remover cob file (it is a symbolic link): game/toy.rcb" + own +
                "Skipped creatures 1 sprite file (it is a symbolic link): game/pic.spr" + own +
                "Could not find creatures 1 sprite file (looked in game/): pic.spr, it will not "
                "be packed.\n"
                "Skipped sound file (it is a symbolic link): game/boom.wav" +
                own +
                "Could not find sound file (looked in game/): boom.wav, it will not be packed.\n"
                "Script check (install script: new: simp pic 2 0 1000 0): the object has no "
                "picture, and pic.spr is not carried, so injectors show it without a thumbnail\n"
                "Wrote creatures 2 cob file: game/toy-c2.cob\n");
  EXPECT_EQ(readFileBytes(pathOf("game/toy-c2.cob")).find("the player's key"), std::string::npos);

  const ProcessResult named = run({"game/toy.cob", "game/boom.wav"});
  EXPECT_EQ(named.exitStatus, 0);
  EXPECT_NE(named.standardOutput.find("Packed boom.wav (16 bytes) from game/boom.wav"),
            std::string::npos);
}

// The dry run checks the target as the run would, with the same line and status.
TEST_F(CliPortArgumentsTest, TheDryRunFailsWhereTheRunWould) {
  makeFiles({{"toy.cob", kObject}, {"pic.spr", kSprite}});
  const auto before = folderContents();
  for (const char* dryRun : {"--dry-run", "--"}) {
    SCOPED_TRACE(dryRun);
    const ProcessResult result = run({dryRun, "toy.cob", "no folder/out.cob"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput, bannerLines() + porting("toy.cob") + kFound + kPictureFix);
    EXPECT_EQ(result.standardError, "Could not create creatures 2 cob file: no folder/out.cob\n");
    EXPECT_EQ(folderContents(), before);
  }
}

// A device never ends (/dev/zero) or holds nothing (NUL on Windows), and opening a FIFO waits
// for a writer: each program refuses either as a source, at once. A FIFO beside the object is
// skipped.
TEST_F(CliPortArgumentsTest, DevicesAndFifosAreRefusedByEveryProgram) {
  makeFiles({{"toy.cob", kObject}, {"pic.spr", kSprite}});
  const bool windows = runsWindowsProgram();
  const std::vector<std::string> sources =
      windows ? std::vector<std::string>{"NUL"} : std::vector<std::string>{"/dev/zero", "fifo.cob"};
  if (!windows) {
    ASSERT_EQ(mkfifo(pathOf("fifo.cob").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo(pathOf("boom.wav").c_str(), 0644), 0);
  }
  const auto before = folderContents();
  for (const std::string& source : sources) {
    const struct {
      Program program;
      std::vector<std::string> arguments;
      std::string kind;
    } cases[] = {
        {Program::kVellumar, {source, "out.cob", "pets.s16"}, "creatures 1 cob file"},
        {Program::kVellumarSprite, {source, "out.s16"}, "creatures 1 sprite file"},
        {Program::kVellumarPort, {source}, "creatures 1 cob file"},
        {Program::kVellumarPort, {source, "z.cob"}, "creatures 1 cob file"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(source + " " + std::to_string(c.arguments.size()));
      const ProcessResult result = runProgram(c.program, c.arguments, folder_);
      EXPECT_EQ(result.exitStatus, 1);
      EXPECT_EQ(result.standardError, "Could not open " + c.kind + ": " + source + "\n");
      EXPECT_EQ(folderContents(), before);
    }
  }
  if (windows) return;
  const ProcessResult port = run({"-r", "fifo.cob", "toy.cob"});
  EXPECT_EQ(port.exitStatus, 0);
  EXPECT_EQ(
      port.standardOutput,
      bannerLines() + porting("toy.cob") +
          "Could not open remover cob file: fifo.cob, script will not be added.\n"
          "Skipped sound file (it is no file): boom.wav, only a file of your own is taken.\n" +
          kFound + kPictureFix + "Packed pic.s16 (2 images) from pic.spr\n" +
          "Wrote creatures 2 cob file: toy-c2.cob\n");
}

}  // namespace
}  // namespace vellumar
