// Converting a Creatures 1 object into a Creatures 2 one, and the colour table behind it.

#include "convert/convert.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "convert/colour_table.h"
#include "tests/cob_bytes.h"

namespace vellumar {
namespace {

using testing::C1CobParts;
using testing::u16le;

// The dependency list vellumar gives: one sprite file, as typed.
std::vector<C2Dependency> image(const std::string& name) { return {{C2Dependency::kSprite, name}}; }

// Serialises a converted object through writeC2Cob into a string and checks that the write reports
// success, so tests can compare whole files byte for byte.
std::string written(const C2Cob& cob) {
  std::ostringstream output;
  EXPECT_EQ(cob.writeC2Cob(output), WriteStatus::kWritten);
  return output.str();
}

// A source using every field, with one injection script and a 2 x 1 picture.
C1Cob sampleSource() {
  // Each header field holds its own distinct value, so a test can tell which one reached the
  // target. The counts agree with the vectors (3 object scripts, 1 injection script), and pixels
  // 11 and 241 become 0x1041 and 0xF7BD through the colour table.
  C1Cob source;
  source.headWord1 = 0x1111;
  source.headWord2 = 0x1234;
  source.headLong1 = 0x22222222;
  source.headLong2 = 0x33333333;
  source.headLong3 = 0x44444444;
  source.objectScriptCount = 3;
  source.injectionScriptCount = 1;
  source.headWord3 = 0x5555;
  source.objectScripts = {"first", "", "third"};
  source.injectionScripts = {"install"};
  source.picture.width = 2;
  source.picture.height = 1;
  source.picture.pixels = {11, 241};
  source.title = "Ball";
  return source;
}

TEST(ColourTableTest, HoldsTheKnownColours) {
  struct Entry {
    size_t index;
    uint32_t colour;
  };
  // Single entries of the 256-entry table, including the white and black runs at both ends checked
  // in full by the next test.
  const Entry entries[] = {{0, 0x0000},   {1, 0xFFFF},   {11, 0x1041},  {12, 0x10C5},
                           {100, 0x753D}, {101, 0x88C2}, {127, 0xD1A9}, {128, 0xCAA2},
                           {184, 0xFF81}, {203, 0x84DF}, {241, 0xF7BD}, {242, 0xFFFF},
                           {243, 0x0000}, {255, 0xFFFF}};
  for (const Entry& entry : entries) {
    SCOPED_TRACE("index " + std::to_string(entry.index));
    EXPECT_EQ(colourTable[entry.index], entry.colour);
  }
}

// Two tables with the same entries in a different order give the same sum, but not the same
// weighted sum, since the weighted sum multiplies each entry by its index.
TEST(ColourTableTest, HasTheKnownRunsAndTotals) {
  for (size_t index = 1; index <= 10; ++index) EXPECT_EQ(colourTable[index], 0xFFFFu) << index;
  for (size_t index = 243; index <= 245; ++index) EXPECT_EQ(colourTable[index], 0u) << index;
  for (size_t index = 246; index <= 255; ++index) EXPECT_EQ(colourTable[index], 0xFFFFu) << index;

  int topBitSet = 0;
  uint64_t sum = 0;
  uint64_t weightedSum = 0;  // shows entries that have swapped places
  for (size_t index = 0; index < colourTable.size(); ++index) {
    // Every entry is stored as uint32_t but must fit in 16 bits, since the writer stores each
    // pixel in two bytes.
    EXPECT_EQ(colourTable[index] >> 16, 0u) << index;
    if (colourTable[index] & 0x8000) ++topBitSet;
    sum += colourTable[index];
    weightedSum += index * colourTable[index];
  }
  EXPECT_EQ(topBitSet, 162);
  EXPECT_EQ(sum, 10235381u);
  EXPECT_EQ(weightedSum, 1525753377u);
}

// A single row, so the stored last-row-first order cannot move anything: each index is replaced by
// its colour at the same position, and the dimensions are kept.
TEST(ConvertCobTest, RecoloursEachPixelInPlace) {
  C1Cob source;
  source.picture = {6, 1, {0, 1, 11, 241, 242, 243}};
  C2Cob target;
  ASSERT_EQ(convertCob(source, target, image("x.s16"), ""), ConvertStatus::kConverted);
  EXPECT_EQ(target.picture.width, 6);
  EXPECT_EQ(target.picture.height, 1);
  EXPECT_EQ(target.picture.pixels,
            (std::vector<uint32_t>{0x0000, 0xFFFF, 0x1041, 0xF7BD, 0xFFFF, 0x0000}));
}

TEST(ConvertCobTest, TwoByTwoPictureEndToEnd) {
  C1CobParts parts;
  parts.widthField = 2;
  parts.heightField = 2;
  parts.pixels = {0, 11, static_cast<char>(242), static_cast<char>(255)};
  std::istringstream input(parts.bytes());
  C1Cob source;
  ASSERT_EQ(source.readC1Cob(input), ReadStatus::kComplete);

  C2Cob target;
  ASSERT_EQ(convertCob(source, target, image("pets.s16"), ""), ConvertStatus::kConverted);
  // In memory the pixels stay top row first: 0, 11 on top, then 242, 255 below.
  EXPECT_EQ(target.picture.pixels, (std::vector<uint32_t>{0x0000, 0x1041, 0xFFFF, 0xFFFF}));

  const std::string file = written(target);
  // The 12 bytes outside the block are the 8-byte "cob2agnt" tag and the 4-byte block length.
  EXPECT_EQ(file.size() - 12, target.agentBlockLength());
  // The image file name, then the picture: last row first.
  const std::string tail = std::string("pets.s16\0", 9) + u16le(2) + u16le(2) + "\xFF\xFF\xFF\xFF" +
                           std::string(2, '\0') + "\x41\x10";
  ASSERT_GE(file.size(), tail.size());
  EXPECT_EQ(file.substr(file.size() - tail.size()), tail);
}

TEST(ConvertCobTest, PictureOfSeveralMegabytesEndToEnd) {
  // Wider than one write of the writer and larger than the reader's first step: every pixel is
  // recoloured, lands in its flipped place, and the file ends with the picture.
  constexpr uint32_t kWidth = 1500;
  constexpr uint32_t kHeight = 1100;
  // (3 x column + 7 x row) mod 256 gives neighbouring pixels and rows different indices, so a
  // pixel in the wrong place or an unflipped row shows up.
  const auto indexAt = [](uint32_t column, uint32_t row) {
    return static_cast<uint8_t>((3 * column + 7 * row) % 256);
  };
  C1CobParts parts;
  parts.widthField = kWidth;
  parts.heightField = kHeight;
  for (uint32_t row = 0; row < kHeight; ++row) {
    for (uint32_t column = 0; column < kWidth; ++column) {
      parts.pixels += static_cast<char>(indexAt(column, row));
    }
  }
  parts.title = "Big";
  std::istringstream input(parts.bytes());
  C1Cob source;
  ASSERT_EQ(source.readC1Cob(input), ReadStatus::kComplete);
  C2Cob target;
  ASSERT_EQ(convertCob(source, target, image("big.s16"), ""), ConvertStatus::kConverted);

  std::string expected = u16le(kWidth) + u16le(kHeight);
  // `row-- > 0` tests before it decrements, so the body sees rows 1099 down to 0, the last row
  // first, as the file stores them.
  for (uint32_t row = kHeight; row-- > 0;) {
    for (uint32_t column = 0; column < kWidth; ++column) {
      expected += u16le(static_cast<uint16_t>(colourTable[indexAt(column, row)]));
    }
  }
  const std::string file = written(target);
  EXPECT_EQ(file.size() - 12, target.agentBlockLength());
  ASSERT_GE(file.size(), expected.size());
  EXPECT_TRUE(file.compare(file.size() - expected.size(), expected.size(), expected) == 0);
}

TEST(ConvertCobTest, EmptyPicturesHaveNoPixels) {
  // A zero width or a zero height gives no pixels, and the declared dimensions are still carried
  // over unchanged.
  for (const auto& [width, height] : {std::pair<uint16_t, uint16_t>{0, 0}, {7, 0}, {0, 5}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    C1Cob source;
    source.picture.width = width;
    source.picture.height = height;
    C2Cob target;
    ASSERT_EQ(convertCob(source, target, image("x.s16"), ""), ConvertStatus::kConverted);
    EXPECT_EQ(target.picture.width, width);
    EXPECT_EQ(target.picture.height, height);
    EXPECT_TRUE(target.picture.pixels.empty());
  }
}

TEST(ConvertCobTest, MovesTextsAndScriptsAndSetsFixedValues) {
  C2Cob target;
  // These fields and the two old dependencies are preset so that the test shows the conversion
  // overwrites them instead of keeping them.
  target.agentLong1 = 7;  // whatever these held before, the conversion sets them
  target.agentLong2 = 8;
  target.dependencies = {{C2Dependency::kSound, "old.wav"}, {}};
  ASSERT_EQ(convertCob(sampleSource(), target, image("dir/sub dir/pets.s16"), "remove"),
            ConvertStatus::kConverted);
  // The agent word comes from headWord2, and the image file name is kept as typed, folders and
  // spaces included.
  EXPECT_EQ(target.agentWord, 0x1234);
  EXPECT_EQ(target.agentLong1, 0u);
  EXPECT_EQ(target.agentLong2, 0u);
  EXPECT_EQ(target.firstText, "Ball");
  EXPECT_EQ(target.secondText, "Ball");
  EXPECT_EQ(target.injectionScripts, (std::vector<std::string>{"install"}));
  EXPECT_EQ(target.objectScripts, (std::vector<std::string>{"first", "", "third"}));
  EXPECT_EQ(target.removeScript, "remove");
  ASSERT_EQ(target.dependencies.size(), 1u);
  EXPECT_EQ(target.dependencies[0].type, C2Dependency::kSprite);
  EXPECT_EQ(target.dependencies[0].name, "dir/sub dir/pets.s16");
  EXPECT_EQ(target.picture.pixels, (std::vector<uint32_t>{0x1041, 0xF7BD}));
}

TEST(ConvertCobTest, EmptyTitleGivesTwoEmptyTexts) {
  C1Cob source = sampleSource();
  source.title.clear();
  C2Cob target;
  ASSERT_EQ(convertCob(source, target, image("x.s16"), ""), ConvertStatus::kConverted);
  EXPECT_EQ(target.firstText, "");
  EXPECT_EQ(target.secondText, "");
}

TEST(ConvertCobTest, UnusedSourceFieldsDoNotChangeTheTarget) {
  C2Cob reference;
  ASSERT_EQ(convertCob(sampleSource(), reference, image("x.s16"), ""), ConvertStatus::kConverted);
  const std::string expected = written(reference);

  // The object script count is raised to 9 and the injection script count lowered to 0 while the
  // vectors stay the same: the written file still matches, so the conversion goes by the vectors
  // and not by the stored counts.
  const std::pair<const char*, std::function<void(C1Cob&)>> changes[] = {
      {"headWord1", [](C1Cob& cob) { cob.headWord1 = 0xAAAA; }},
      {"headLong1", [](C1Cob& cob) { cob.headLong1 = 0xAAAAAAAA; }},
      {"headLong2", [](C1Cob& cob) { cob.headLong2 = 0xAAAAAAAA; }},
      {"headLong3", [](C1Cob& cob) { cob.headLong3 = 0xAAAAAAAA; }},
      {"headWord3", [](C1Cob& cob) { cob.headWord3 = 0xAAAA; }},
      {"objectScriptCount", [](C1Cob& cob) { cob.objectScriptCount = 9; }},
      {"injectionScriptCount", [](C1Cob& cob) { cob.injectionScriptCount = 0; }},
  };
  for (const auto& [field, change] : changes) {
    SCOPED_TRACE(field);
    C1Cob source = sampleSource();
    change(source);
    C2Cob target;
    ASSERT_EQ(convertCob(source, target, image("x.s16"), ""), ConvertStatus::kConverted);
    EXPECT_EQ(written(target), expected);
  }
}

TEST(ConvertCobTest, SourceWithoutInjectionScriptGetsOneEmptyScript) {
  C1Cob source = sampleSource();
  source.injectionScripts.clear();
  C2Cob target;
  ASSERT_EQ(convertCob(source, target, image("x.s16"), "rm"), ConvertStatus::kConverted);
  ASSERT_EQ(target.injectionScripts, std::vector<std::string>{""});

  // One 0x00 right after the second text's terminator, and one more byte in the block.
  const std::string file = written(target);
  // Offset 38 is the 12 bytes outside the block, plus the agent word and 24 zero bytes. After
  // "Ball\0Ball\0" comes the empty injection script, which is only its terminator, then "rm\0".
  EXPECT_EQ(file.substr(38, 14), std::string("Ball\0Ball\0\0rm\0", 14));
  C2Cob withoutScript = target;
  withoutScript.injectionScripts.clear();
  // The empty script adds only its one-byte terminator to the block.
  EXPECT_EQ(target.agentBlockLength(), withoutScript.agentBlockLength() + 1);
  EXPECT_EQ(target.agentBlockLength(), file.size() - 12);
}

TEST(ConvertCobTest, TakesNoneOrOneInjectionScriptAndRefusesMore) {
  for (const size_t count : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(std::to_string(count) + " injection scripts");
    C1Cob source = sampleSource();
    source.injectionScripts.assign(count, "install");
    C2Cob target;
    const ConvertStatus status = convertCob(source, target, image("x.s16"), "");
    // fitsOneInjectionScript answers the same question before converting: true for 0 or 1 scripts,
    // false for 2 or 3.
    EXPECT_EQ(fitsOneInjectionScript(source), count <= 1);
    EXPECT_EQ(status,
              count <= 1 ? ConvertStatus::kConverted : ConvertStatus::kManyInjectionScripts);
    if (count > 1) {
      // A refused conversion leaves no injection scripts and no pixels in the target.
      EXPECT_TRUE(target.injectionScripts.empty() && target.picture.pixels.empty());
    }
  }
}

TEST(ConvertCobTest, RefusesATooLargeResultBeforeTakingPixelMemory) {
  // The source declares 65535 x 65535 pixels but holds only two: a conversion that recoloured
  // before checking the size would leave pixels in the target.
  C1Cob source = sampleSource();
  source.picture.width = 0xFFFF;
  source.picture.height = 0xFFFF;
  C2Cob target;
  EXPECT_EQ(convertCob(source, target, image("x.s16"), ""), ConvertStatus::kTooLarge);
  EXPECT_TRUE(target.picture.pixels.empty());
  // A capacity of zero shows that no pixel buffer was reserved, not just one that was cleared
  // afterwards.
  EXPECT_EQ(target.picture.pixels.capacity(), 0u);
}

// A 65535 x 32768 picture and two 32000-byte titles leave 1494 bytes of the 32-bit block length
// for the image file name and the remove script, with the one empty injection script counted.
// The source declares the picture but holds no pixels: a conversion that fits takes no memory.
constexpr uint16_t kBoundaryWidth = 0xFFFF;
constexpr uint16_t kBoundaryHeight = 0x8000;
constexpr size_t kBoundaryTitle = 32000;
// The fixed bytes are 2 + 24 + 32001 x 2 + 1 + 1 + 2 + 4 + 1 + 4 = 64041. The pixels take 65535 x
// 32768 x 2 = 4294901760 bytes. Together they make 4294965801, which is 1494 short of 0xFFFFFFFF.
constexpr size_t kBoundaryRest = 1494;

TEST(ConvertCobTest, RefusesExactlyTheResultsBeyondTheLengthField) {
  struct Case {
    size_t imageFileSize;
    size_t removeScriptSize;
    uint64_t blockLength;
    ConvertStatus status;
  };
  // The image file name and the remove script add up to 1494 bytes in the first two cases (exactly
  // 0xFFFFFFFF) and to 1495 in the last two. An extra byte in either place crosses the limit.
  const Case cases[] = {
      {kBoundaryRest, 0, 0xFFFFFFFF, ConvertStatus::kConverted},
      {kBoundaryRest - 1, 1, 0xFFFFFFFF, ConvertStatus::kConverted},
      {kBoundaryRest + 1, 0, 0x100000000, ConvertStatus::kTooLarge},
      {kBoundaryRest, 1, 0x100000000, ConvertStatus::kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("image file " + std::to_string(c.imageFileSize) + " bytes, remove script " +
                 std::to_string(c.removeScriptSize));
    C1Cob source;
    source.picture.width = kBoundaryWidth;
    source.picture.height = kBoundaryHeight;
    source.title.assign(kBoundaryTitle, 't');
    C2Cob target;
    EXPECT_EQ(convertCob(source, target, image(std::string(c.imageFileSize, 'i')),
                         std::string(c.removeScriptSize, 'r')),
              c.status);
    // agentBlockLength is 64-bit, so even a refused result reports its true length of 0x100000000
    // and not a wrapped-around value.
    EXPECT_EQ(target.agentBlockLength(), c.blockLength);
    EXPECT_TRUE(target.picture.pixels.empty());
  }
}

}  // namespace
}  // namespace vellumar
