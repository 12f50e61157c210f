// vellumar-sprite's runs as a user sees them: messages, exit statuses and the files left behind.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/cli_harness.h"
#include "tests/sprite_bytes.h"

namespace vellumar {
namespace {

using testing::C1SpriteParts;
using testing::convertedExampleSprite;
using testing::u16le;
using testing::u32le;

namespace fs = std::filesystem;

// Kept byte for byte as the program prints it, and expected for each wrong argument list below.
constexpr char kUsage[] =
    "usage: vellumar-sprite <c1.spr> <c2.s16>\n"
    "Converts the Creatures 1 sprite file called <c1.spr> into the creatures 2\n"
    "sprite format and writes it to <c2.s16>.\n"
    "<c2.s16> should be the image file name that the converted cob uses.\n"
    "For example,\n"
    "vellumar-sprite \"My Cob.spr\" mycob.s16\n"
    "\n"
    "Copy 'mycob.s16' into the 'Images' subdirectory of your Creatures 2\n"
    "installation, and the converted cob will be drawn with it.\n";

// Printed once the source has been opened; a missing source or a folder expects no such line.
std::string converting(const std::string& source) { return "Converting " + source + "...\n"; }

std::string wrote(const std::string& target) {
  // Printed only after a successful write: the write failures below expect the converting line
  // alone.
  return "Wrote creatures 2 sprite file: " + target + "\n";
}

// Two images, 2 x 2 and 3 x 1, after a table that ends at byte 18: 25 bytes.
std::string smallSprite() {
  C1SpriteParts parts;
  // No explicit offsets, unlike imagesOverTheSameBytes. The pixels hold the indices 0, 1, 11, 12,
  // then 241, 242, 255, and the table's 2 + 2 x 8 = 18 bytes plus these 7 make 25.
  parts.images = {{2, 2, std::string("\x00\x01\x0B\x0C", 4), {}}, {3, 1, "\xF1\xF2\xFF", {}}};
  return parts.bytes();
}

// smallSprite() converted: indices 0, 1, 11, 12, 241, 242, 255 are the colours 0x0000, 0xFFFF,
// 0x1041, 0x10C5, 0xF7BD, 0xFFFF, 0xFFFF.
std::string smallSpriteConverted() {
  // A leading 32-bit 1 and the count 2, then for each image a 32-bit offset and a 16-bit width and
  // height. The 6 + 2 x 8 = 22-byte table puts the first image at 22, and its four 2-byte colours
  // put the second at 30; adding 3 x 2 gives 36 bytes.
  return u32le(1) + u16le(2) + u32le(22) + u16le(2) + u16le(2) + u32le(30) + u16le(3) + u16le(1) +
         u16le(0x0000) + u16le(0xFFFF) + u16le(0x1041) + u16le(0x10C5) + u16le(0xF7BD) +
         u16le(0xFFFF) + u16le(0xFFFF);
}

// `count` images of `side` x `side` pixels, all over the same bytes right after the table: a
// file of little more than side x side bytes that converts to count times as many colours.
std::string imagesOverTheSameBytes(size_t count, uint16_t side) {
  C1SpriteParts parts;
  // Every entry gets 2 + 8 x count, the first byte after a table of a 2-byte count and 8 bytes per
  // image; count 64 gives 514.
  parts.images.assign(count, {side, side, "", static_cast<uint32_t>(2 + 8 * count)});
  // Only the first image carries pixels. The others read the same bytes, so the file grows with
  // the table, not with count.
  parts.images[0].pixels.assign(size_t{side} * side, '\x0B');
  return parts.bytes();
}

class CliSpriteTest : public CliTest {
 protected:
  // Makes every run of this fixture start vellumar-sprite instead of the object converter.
  CliSpriteTest() { program_ = Program::kVellumarSprite; }
};

TEST_F(CliSpriteTest, WrongNumberOfArgumentsPrintsUsage) {
  makeFiles({{"a.spr", smallSprite()}});
  // 0, 1 and 3 arguments each differ from the two the program takes.
  expectUsage({{}, {"a.spr"}, {"a.spr", "b.s16", "c"}}, kUsage);
}

// The example, converted over an older file, is the hand-checked conversion and nothing else is
// left in the folder.
TEST_F(CliSpriteTest, ConvertsTheExampleOverAnOlderFile) {
  fs::copy_file(fs::path(examplesFolder()) / "ball.spr", pathOf("ball.spr"));
  makeFiles({{"ball.s16", kOldTarget}});
  auto expected = folderContents();
  // The older ball.s16 must be replaced whole by the hand-checked bytes, and ball.spr must be left
  // unchanged.
  expected["ball.s16"] = convertedExampleSprite();

  const ProcessResult result = run({"ball.spr", "ball.s16"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, bannerLines() + converting("ball.spr") + wrote("ball.s16"));
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(folderContents(), expected);
}

TEST_F(CliSpriteTest, ConvertsIntoAnotherFolder) {
  // Folders are listed before the files in them. Both paths are relative and are printed exactly
  // as typed.
  makeFiles({{"in", kFolder}, {"in/small.spr", smallSprite()}, {"out", kFolder}});
  const ProcessResult result = run({"in/small.spr", "out/small.s16"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput,
            bannerLines() + converting("in/small.spr") + wrote("out/small.s16"));
  EXPECT_EQ(result.standardError, "");
  EXPECT_EQ(readFileBytes(pathOf("out/small.s16")), smallSpriteConverted());
}

class CliSpriteRefusalTest : public CliSpriteTest,
                             public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CliSpriteRefusalTest, EndsWithStatusOneAndTouchesNothing) { expectRefusal(GetParam()); }

// 0 gives an empty file. 13 ends inside the 18-byte table, 3 bytes into the second entry. 24
// leaves the second image one of its three pixels short.
RefusalCase cutShort(const char* name, size_t length) {
  return {name,
          {{"cut.spr", smallSprite().substr(0, length)}},
          {"cut.spr", "out.s16"},
          converting("cut.spr"),
          "Could not read creatures 1 sprite file (it is cut short): cut.spr\n"};
}

// The target names the source file itself, directly or by another path such as "./ball.spr". The
// source has been opened, so the converting line comes first.
RefusalCase targetIsTheSource(const char* name, const std::string& target) {
  return {name,
          {{"ball.spr", smallSprite()}},
          {"ball.spr", target},
          converting("ball.spr"),
          "Could not create creatures 2 sprite file (it is an input file): " + target + "\n"};
}

// A Creatures 1 object or remover called `name`, whose header reads as one image at offset
// `headWord2`: beyond the table, without pixels, or inside it.
RefusalCase objectGiven(const char* caseName, const std::string& name, uint16_t headWord2) {
  // Starts from the same small object the object-converter tests use, changing only its second
  // header word.
  testing::C1CobParts object = testing::smallSource();
  object.headWord2 = headWord2;
  return {
      caseName,
      {{name, object.bytes()}},
      {name, "out.s16"},
      converting(name),
      "Could not convert creatures 1 sprite file (it is a creatures 1 cob file): " + name + "\n"};
}

const std::string kCannotOpen = "Could not open creatures 1 sprite file: ";

// ResultTooLarge: the table is 2 + 8 x 32768 = 262146 bytes and the pixels 65536, while 32768
// images of 256 x 256 two-byte colours alone come to 2^32 bytes, past any 32-bit offset.
INSTANTIATE_TEST_SUITE_P(
    Refusals, CliSpriteRefusalTest,
    ::testing::Values(
        RefusalCase{
            "MissingSource", {}, {"gone ball.spr", "out.s16"}, "", kCannotOpen + "gone ball.spr\n"},
        RefusalCase{"SourceIsAFolder",
                    {{"folder.spr", kFolder}},
                    {"folder.spr", "out.s16"},
                    "",
                    kCannotOpen + "folder.spr\n"},
        cutShort("Empty", 0), cutShort("CutInTheTable", 13), cutShort("CutInTheLastImage", 24),
        // 32768 images of 256 x 256 over 64 KiB of pixels: 320 KiB that would convert to
        // 6 + 8 x 32768 + 32768 x 131072 bytes, more than the offsets reach.
        RefusalCase{"ResultTooLarge",
                    {{"many.spr", imagesOverTheSameBytes(32768, 256)}},
                    {"many.spr", "out.s16"},
                    converting("many.spr"),
                    "Could not convert creatures 1 sprite file (the result would be too large): "
                    "many.spr\n"},
        RefusalCase{"Creatures2SpriteFile",
                    {{"ball.s16", convertedExampleSprite()}},
                    {"ball.s16", "out.s16"},
                    converting("ball.s16"),
                    "Could not convert creatures 1 sprite file (it is already a creatures 2 "
                    "sprite file): ball.s16\n"},
        objectGiven("Creatures1CobFile", "ball.cob", 0x0102),
        objectGiven("Creatures1RemoverFile", "ball.rcb", 3),
        targetIsTheSource("TargetIsTheSource", "ball.spr"),
        targetIsTheSource("TargetIsTheSourceAfterDot", "./ball.spr"),
        RefusalCase{"TargetInMissingFolder",
                    {{"ball.spr", smallSprite()}},
                    {"ball.spr", "no folder/out.s16"},
                    converting("ball.spr"),
                    "Could not create creatures 2 sprite file: no folder/out.s16\n"}),
    caseName<RefusalCase>);

// The example object and its remover, given where the sprite file goes.
TEST_F(CliSpriteTest, RefusesTheExampleObjectAndRemover) {
  for (const char* name : {"ball.cob", "ball.rcb"}) {
    SCOPED_TRACE(name);
    fs::copy_file(fs::path(examplesFolder()) / name, pathOf(name));
    // Taken after each copy, so the second pass's snapshot also holds the first pass's file.
    const auto before = folderContents();

    const ProcessResult result = run({name, "ball.s16"});
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput, bannerLines() + converting(name));
    EXPECT_EQ(result.standardError,
              "Could not convert creatures 1 sprite file (it is a creatures 1 cob file): " +
                  std::string(name) + "\n");
    // Nothing may be created, not even an empty ball.s16.
    EXPECT_EQ(folderContents(), before);
  }
}

TEST_F(CliSpriteTest, TargetLinkedToTheSourceIsRefused) {
  makeFiles({{"ball.spr", smallSprite()}});
  // A relative link resolves against the link's own folder, so link.s16 reaches ball.spr under
  // another name.
  fs::create_symlink("ball.spr", pathOf("link.s16"));
  const auto before = folderContents();

  const ProcessResult result = run({"ball.spr", "link.s16"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardOutput, bannerLines() + converting("ball.spr"));
  EXPECT_EQ(result.standardError,
            "Could not create creatures 2 sprite file (it is an input file): link.s16\n");
  EXPECT_EQ(folderContents(), before);
}

// The converted file is 36 bytes; the process may write 32.
TEST_F(CliSpriteTest, WriteBeyondTheFileSizeLimitKeepsTheOldTarget) {
  makeFiles({{"ball.spr", smallSprite()}, {"out.s16", kOldTarget}});
  const auto before = folderContents();

  // The second limit caps the file size at 32 bytes, below the 36 this conversion writes.
  const ProcessResult result = run({"ball.spr", "out.s16"}, ProcessLimits{0, 32});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardOutput, bannerLines() + converting("ball.spr"));
  EXPECT_EQ(result.standardError, "Could not write creatures 2 sprite file: out.s16\n");
  // The snapshot holds the older out.s16, so a failed write must leave neither a partial nor an
  // emptied file.
  EXPECT_EQ(folderContents(), before);
}

TEST_F(CliSpriteTest, WriteFailureOnAFullDeviceIsReported) {
  if (runsWindowsProgram()) GTEST_SKIP() << "Windows has no /dev/full";
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  makeFiles({{"ball.spr", smallSprite()}});
  const auto before = folderContents();

  const ProcessResult result = run({"ball.spr", "/dev/full"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardOutput, bannerLines() + converting("ball.spr"));
  EXPECT_EQ(result.standardError, "Could not write creatures 2 sprite file: /dev/full\n");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  // Besides the device, only ball.spr was there, and it must be unchanged.
  EXPECT_EQ(folderContents(), before);
}

// The converted images are written while they are converted: a 1 MiB source that converts to
// 128 MiB needs memory for the source alone.
TEST_F(CliSpriteTest, ConvertsAResultFarLargerThanTheMemoryLimit) {
#ifdef VELLUMAR_UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer cannot run within an address space limit";
#endif
  if (runsWindowsProgram()) GTEST_SKIP() << "Wine needs more address space than the program";
  // 64 images of 1024 x 1024 over one shared 1 MiB of pixels.
  makeFiles({{"large.spr", imagesOverTheSameBytes(64, 1024)}});

  // 16ull << 20 is 16 MiB, set against a result of about 128 MiB.
  const ProcessResult result = run({"large.spr", "large.s16"}, ProcessLimits{16ull << 20});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.standardOutput, bannerLines() + converting("large.spr") + wrote("large.s16"));
  EXPECT_EQ(result.standardError, "");
  // 6 header bytes, 8 table bytes per image, and 2 MiB of two-byte colours per image: 134218246
  // bytes.
  EXPECT_EQ(fs::file_size(pathOf("large.s16")), 6 + 8 * 64 + 64 * (2ull << 20));
}

TEST_F(CliSpriteTest, TooLittleMemoryForTheSourceLeavesTheTargetAlone) {
#ifdef VELLUMAR_UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "the address sanitizer cannot run within an address space limit";
#endif
  if (runsWindowsProgram()) GTEST_SKIP() << "Wine needs more address space than the program";
  // One image of 4096 x 4096 pixels: the source's 16 MiB do not fit in the limit.
  C1SpriteParts parts;
  parts.images = {{4096, 4096, std::string(4096 * 4096, '\x0B'), {}}};
  makeFiles({{"large.spr", parts.bytes()}, {"large.s16", kOldTarget}});
  const auto before = folderContents();

  // The same 16 MiB limit, which the 4096 x 4096 = 16 MiB of source pixels alone fill.
  const ProcessResult result = run({"large.spr", "large.s16"}, ProcessLimits{16ull << 20});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.standardOutput, bannerLines() + converting("large.spr"));
  EXPECT_EQ(result.standardError,
            "Could not convert creatures 1 sprite file (not enough memory): large.spr\n");
  // EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print both snapshots, each holding
  // the 16 MiB source.
  EXPECT_TRUE(folderContents() == before);
}

}  // namespace
}  // namespace vellumar
