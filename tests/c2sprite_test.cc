// Writing Creatures 2 sprite files converted from Creatures 1 ones: the exact bytes end to end,
// the length known before writing, the size limit, and records that a read cannot give.

#include "sprite/c2sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "convert/colour_table.h"
#include "tests/sprite_bytes.h"
#include "tests/stream_buffers.h"

namespace vellumar {
namespace {

using testing::C1SpriteParts;
using testing::NoBytesBuffer;
using testing::u16le;
using testing::u32le;

std::string bytesOf(const unsigned char* bytes, size_t size) {
  return std::string(reinterpret_cast<const char*>(bytes), size);
}

// `file` read as a run reads it; the read must be complete.
C1Sprite readSource(const std::string& file) {
  std::istringstream input(file);
  C1Sprite source;
  EXPECT_EQ(source.readC1Sprite(input), ReadStatus::kComplete);
  return source;
}

// The converted file, checked against the length announced before writing.
std::string converted(const C1Sprite& source) {
  std::ostringstream output;
  EXPECT_EQ(writeConvertedSprite(source, output), WriteStatus::kWritten);
  EXPECT_EQ(convertedSpriteLength(source), output.str().size());
  return output.str();
}

std::string converted(const std::string& file) { return converted(readSource(file)); }

TEST(WriteConvertedSpriteTest, HandCheckedFilesEndToEnd) {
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

// The source's images in table order, each pixel recoloured, and the table before them; the
// images are laid out by C1SpriteParts, so each starts where the one before ends.
std::string expectedFile(const C1SpriteParts& parts) {
  std::string table = u32le(1) + u16le(static_cast<uint16_t>(parts.images.size()));
  std::string pixels;
  uint32_t offset = static_cast<uint32_t>(6 + 8 * parts.images.size());
  for (const testing::C1SpriteImageParts& image : parts.images) {
    table += u32le(offset) + u16le(image.width) + u16le(image.height);
    for (const char index : image.pixels) {
      pixels += u16le(static_cast<uint16_t>(colourTable[static_cast<uint8_t>(index)]));
    }
    offset += 2u * image.width * image.height;
  }
  return table + pixels;
}

TEST(WriteConvertedSpriteTest, RecoloursEveryIndexThroughTheColourTable) {
  C1SpriteParts parts;
  parts.images = {{16, 16, "", {}}};
  for (int index = 0; index < 256; ++index) parts.images[0].pixels += static_cast<char>(index);
  EXPECT_EQ(converted(parts.bytes()), expectedFile(parts));
}

TEST(WriteConvertedSpriteTest, WritesImagesLargerThanOneWrite) {
  // More pixel bytes than one write carries, in images of several shapes: a row longer than one
  // write, and small images before and after the large ones.
  C1SpriteParts parts;
  parts.images = {{3, 1, "", {}}, {301, 250, "", {}}, {40000, 2, "", {}}, {1, 1, "", {}}};
  uint8_t index = 0;
  for (testing::C1SpriteImageParts& image : parts.images) {
    for (size_t i = 0; i < size_t{image.width} * image.height; ++i) {
      image.pixels += static_cast<char>(index);
      index = static_cast<uint8_t>(index * 31 + 7);
    }
  }
  const std::string file = converted(parts.bytes());
  EXPECT_EQ(file.size(), 38 + 2 * (3 + 301 * 250 + 40000 * 2 + 1));
  EXPECT_TRUE(file == expectedFile(parts));
}

TEST(ConvertedSpriteLengthTest, CountsBeyond32BitsWithoutOverflow) {
  C1Sprite source;  // images count by their declared sizes; no pixels are needed
  source.images.assign(0xFFFF, {0, 0xFFFF, 0xFFFF});
  EXPECT_EQ(convertedSpriteLength(source),
            6 + 8 * 0xFFFF + 0xFFFF * (2 * uint64_t{0xFFFF} * 0xFFFF));
  EXPECT_FALSE(convertedSpriteFits(source));
}

// A source of declared sizes only (no pixels held): a 65535 x 32768 image, `emptyImages` images
// without pixels, and a last image `lastWidth` x 1.
C1Sprite sourceOfDeclaredSize(size_t emptyImages, uint16_t lastWidth) {
  C1Sprite source;
  source.images.push_back({0, 0xFFFF, 0x8000});
  source.images.resize(1 + emptyImages);
  source.images.push_back({0, lastWidth, 1});
  return source;
}

// Every part of the file is even in length, so 2^32 - 2 is the longest file that fits.
TEST(ConvertedSpriteLengthTest, FitsTheOffsetsUpTo0xFFFFFFFFWithEveryTableEntryCounted) {
  struct Case {
    size_t emptyImages;
    uint16_t lastWidth;
    uint64_t fileLength;
    bool fits;
  };
  const Case cases[] = {
      {0, 32756, 0xFFFFFFFE, true},
      {1, 32752, 0xFFFFFFFE, true},
      {0, 32757, 0x100000000, false},
      {1, 32753, 0x100000000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.emptyImages) + " empty images, last image " +
                 std::to_string(c.lastWidth) + " x 1");
    const C1Sprite source = sourceOfDeclaredSize(c.emptyImages, c.lastWidth);
    EXPECT_EQ(convertedSpriteLength(source), c.fileLength);
    EXPECT_EQ(convertedSpriteFits(source), c.fits);
  }
}

TEST(WriteConvertedSpriteTest, WritesNothingForAFileBeyondTheOffsets) {
  // A 590 KB file that a read accepts: 65535 images of 256 x 256 pixels over the same 64 KiB
  // would convert to 8 GiB.
  C1SpriteParts parts;
  parts.images.assign(0xFFFF, {256, 256, "", 2 + 8 * 0xFFFF});
  parts.images[0].pixels.assign(256 * 256, '\x0B');
  const C1Sprite source = readSource(parts.bytes());
  NoBytesBuffer buffer;
  std::ostream output(&buffer);
  EXPECT_EQ(writeConvertedSprite(source, output), WriteStatus::kTooLarge);
}

// Records that no read gives: the writer refuses each of them and writes nothing, while the
// records that come closest but are sound convert.
TEST(WriteConvertedSpriteTest, RefusesRecordsWhoseBytesDoNotHoldTheirImages) {
  struct Case {
    const char* name;
    std::vector<C1SpriteImage> images;
    size_t byteCount;
    bool holds;
  };
  std::vector<C1SpriteImage> tooMany(0x10000);  // one more than the u16 count can say
  const Case cases[] = {
      {"2 x 2 image and no bytes", {{0, 2, 2}}, 0, false},
      {"last pixel one byte beyond", {{10, 2, 2}}, 13, false},
      {"second image beyond", {{10, 1, 1}, {11, 3, 1}}, 12, false},
      {"offset near 2^32", {{0xFFFFFFFF, 1, 1}}, 16, false},
      {"65536 images", tooMany, 2 + 8 * tooMany.size(), false},
      {"last pixel the last byte", {{10, 2, 2}}, 14, true},
      {"image without pixels far beyond", {{0xFFFFFFFF, 0, 9}, {0xFFFFFFFF, 9, 0}}, 18, true},
      {"65535 images", std::vector<C1SpriteImage>(0xFFFF), 2 + 8 * 0xFFFF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    C1Sprite source;
    source.images = c.images;
    source.bytes.assign(c.byteCount, 0x0B);
    EXPECT_EQ(source.holdsItsImages(), c.holds);
    if (c.holds) {
      EXPECT_EQ(converted(source).size(), convertedSpriteLength(source));
      continue;
    }
    NoBytesBuffer buffer;
    std::ostream output(&buffer);
    EXPECT_EQ(writeConvertedSprite(source, output), WriteStatus::kInconsistent);
  }
}

TEST(WriteConvertedSpriteTest, ConvertsTheExampleSprite) {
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
