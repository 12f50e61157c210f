// Converting Creatures 1 sprite files into Creatures 2 ones: exact bytes end to end, the size
// check, and the project's example sprite.

#include "sprite/convert_sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "convert/colour_table.h"
#include "tests/sprite_bytes.h"

namespace vellumar {
namespace {

using testing::C1SpriteParts;
using testing::u16le;
using testing::u32le;

std::string bytesOf(const unsigned char* bytes, size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

// Reads `file` into `source`, as a run does.
ReadStatus readSource(const std::string& file, C1Sprite* source) {
  std::istringstream input(file);
  return source->readC1Sprite(input);
}

// Reads, converts and writes `file` as a run does; "" when it is not converted.
std::string converted(const std::string& file) {
  C1Sprite source;
  if (readSource(file, &source) != ReadStatus::kComplete) return "";
  C2Sprite target;
  if (convertSprite(source, target) != ConvertStatus::kConverted) return "";
  std::ostringstream output;
  EXPECT_EQ(target.writeC2Sprite(output), WriteStatus::kWritten);
  EXPECT_EQ(target.fileLength(), output.str().size());
  return output.str();
}

TEST(ConvertSpriteTest, HandCheckedFilesEndToEnd) {
  // Three images, stored out of order in the source, the middle one without pixels. Colours
  // from convert/colour_table.cc: index 0 -> 0x0000, 1 -> 0xFFFF, 11 -> 0x1041, 12 -> 0x10C5,
  // 241 -> 0xF7BD, 242 -> 0xFFFF, 255 -> 0xFFFF, each written low byte first.
  C1SpriteParts parts;
  parts.images = {{2, 2, std::string("\x00\x01\x0B\x0C", 4), 29},  // top row 0 1, then 11 12
                  {0, 7, "", 0xFFFFFFFF},
                  {3, 1, "\xF1\xF2\xFF", 26}};
  const unsigned char threeImages[] = {
      0x01, 0x00, 0x00, 0x00,                          // pixel format 1: 16-bit colours
      0x03, 0x00,                                      // 3 images
      0x1E, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00,  // at 6 + 8 x 3 = 30, 2 x 2
      0x26, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00,  // at 30 + 2 x 4 = 38, 0 x 7
      0x26, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00,  // at 38 + 0 = 38, 3 x 1
      0x00, 0x00, 0xFF, 0xFF,                          // image 0, top row: 0, 1
      0x41, 0x10, 0xC5, 0x10,                          // bottom row: 11, 12 (no flip)
      0xBD, 0xF7, 0xFF, 0xFF, 0xFF, 0xFF,              // image 2: 241, 242, 255
  };
  const unsigned char noImages[] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
  ASSERT_EQ(parts.bytes().size(), 33u);
  EXPECT_EQ(converted(parts.bytes()), bytesOf(threeImages, sizeof threeImages));
  EXPECT_EQ(converted(std::string(2, '\0')), bytesOf(noImages, sizeof noImages));
}

TEST(ConvertSpriteTest, RecoloursEveryIndexThroughTheColourTable) {
  C1SpriteParts parts;
  parts.images = {{16, 16, "", {}}};
  for (int index = 0; index < 256; ++index) parts.images[0].pixels += static_cast<char>(index);
  C1Sprite source;
  ASSERT_EQ(readSource(parts.bytes(), &source), ReadStatus::kComplete);
  C2Sprite target;
  ASSERT_EQ(convertSprite(source, target), ConvertStatus::kConverted);
  ASSERT_EQ(target.images.size(), 1u);
  EXPECT_EQ(target.images[0].width, 16);
  EXPECT_EQ(target.images[0].height, 16);
  EXPECT_EQ(target.images[0].pixels, std::vector<uint16_t>(colourTable.begin(), colourTable.end()));
}

TEST(ConvertSpriteTest, RefusesATooLargeResultBeforeTakingPixelMemory) {
  // A 590 KB file: 65535 images of 256 x 256 pixels over the same 64 KiB would convert to
  // 8 GiB.
  C1SpriteParts parts;
  parts.images.assign(0xFFFF, {256, 256, "", 2 + 8 * 0xFFFF});
  parts.images[0].pixels.assign(256 * 256, '\x0B');
  C1Sprite source;
  ASSERT_EQ(readSource(parts.bytes(), &source), ReadStatus::kComplete);
  C2Sprite target;
  EXPECT_EQ(convertSprite(source, target), ConvertStatus::kTooLarge);
  ASSERT_EQ(target.images.size(), 0xFFFFu);
  for (const C2SpriteImage& image : target.images) ASSERT_EQ(image.pixels.capacity(), 0u);
}

// A 65535 x 32768 image and a 32757 x 1 one make a file of 6 + 16 + 2 x 2147483637 = 2^32 bytes,
// one more than the offsets can reach. Only the declared sizes count: the pixels are not needed.
TEST(ConvertSpriteTest, RefusesAFileOneByteBeyondTheOffsets) {
  C1Sprite source;
  source.images = {{0, 0xFFFF, 0x8000}, {0, 32757, 1}};
  C2Sprite target;
  EXPECT_EQ(convertSprite(source, target), ConvertStatus::kTooLarge);
  EXPECT_EQ(target.fileLength(), kMaxC2SpriteFileLength + 1);
  EXPECT_TRUE(target.images[0].pixels.empty());
}

TEST(ConvertSpriteTest, ConvertsTheExampleSprite) {
  const char* examples = std::getenv("VELLUMAR_EXAMPLES");
  ASSERT_NE(examples, nullptr) << "VELLUMAR_EXAMPLES names the folder of the example files";
  std::ifstream file(std::string(examples) + "/ball.spr", std::ios::binary);
  ASSERT_TRUE(file.is_open());
  const std::string source((std::istreambuf_iterator<char>(file)), {});

  const std::string expected = testing::convertedExampleSprite();
  ASSERT_EQ(expected.size(), 1074u);
  EXPECT_EQ(converted(source), expected);
}

}  // namespace
}  // namespace vellumar
