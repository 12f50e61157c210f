// Writing Creatures 2 sprite files: the exact bytes of the file, its length and its limit.

#include "sprite/c2sprite.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/cob_bytes.h"
#include "tests/stream_buffers.h"

namespace vellumar {
namespace {

using testing::NoBytesBuffer;
using testing::u16le;
using testing::u32le;

std::string written(const C2Sprite& sprite) {
  std::ostringstream output;
  EXPECT_EQ(sprite.writeC2Sprite(output), WriteStatus::kWritten);
  return output.str();
}

TEST(WriteC2SpriteTest, NoImagesGiveTheSixByteFile) {
  const C2Sprite sprite;
  EXPECT_EQ(sprite.fileLength(), 6u);
  EXPECT_EQ(written(sprite), std::string("\x01\0\0\0\0\0", 6));
}

TEST(WriteC2SpriteTest, WritesTheTableAndThePixelsInOrder) {
  C2Sprite sprite;
  sprite.images = {{2, 1, {0xA1B2, 0xC3D4}}, {0, 3, {}}, {1, 2, {0x0102, 0xFFFF}}, {5, 0, {}}};
  const unsigned char expected[] = {
      0x01, 0x00, 0x00, 0x00,                          // pixel format 1: 16-bit colours
      0x04, 0x00,                                      // 4 images
      0x26, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00,  // at 6 + 8 x 4 = 38, 2 x 1
      0x2A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00,  // at 38 + 2 x 2 = 42, 0 x 3
      0x2A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00,  // at 42 + 0 = 42, 1 x 2
      0x2E, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,  // at 42 + 2 x 2 = 46, 5 x 0
      0xB2, 0xA1, 0xD4, 0xC3,                          // image 0, low byte first
      0x02, 0x01, 0xFF, 0xFF,                          // image 2, top row first
  };
  static_assert(sizeof expected == 46);
  EXPECT_EQ(sprite.fileLength(), 46u);
  EXPECT_EQ(written(sprite), std::string(reinterpret_cast<const char*>(expected), sizeof expected));
}

TEST(WriteC2SpriteTest, WritesImagesLargerThanOneWrite) {
  // More pixel bytes than one write carries, in images of several shapes: a row longer than one
  // write, and small images before and after the large ones.
  C2Sprite sprite;
  sprite.images = {{3, 1, {}}, {301, 250, {}}, {40000, 2, {}}, {1, 1, {}}};
  std::string table = u32le(1) + u16le(4);
  std::string pixelBytes;
  uint32_t offset = 6 + 8 * 4;
  uint16_t colour = 0;
  for (C2SpriteImage& image : sprite.images) {
    table += u32le(offset) + u16le(image.width) + u16le(image.height);
    for (size_t i = 0; i < size_t{image.width} * image.height; ++i) {
      image.pixels.push_back(colour);
      pixelBytes += u16le(colour);
      colour = static_cast<uint16_t>(colour * 31 + 7);
    }
    offset += 2u * image.width * image.height;
  }
  const std::string file = written(sprite);
  EXPECT_EQ(sprite.fileLength(), offset);
  EXPECT_EQ(file.size(), offset);
  EXPECT_TRUE(file == table + pixelBytes);
}

TEST(WriteC2SpriteTest, FileLengthCountsBeyond32BitsWithoutOverflow) {
  C2Sprite sprite;  // images count by their sizes; no pixels are needed
  sprite.images.assign(0xFFFF, {0xFFFF, 0xFFFF, {}});
  EXPECT_EQ(sprite.fileLength(), 6 + 8 * 0xFFFF + 0xFFFF * (2 * uint64_t{0xFFFF} * 0xFFFF));
  EXPECT_FALSE(sprite.fitsOffsetFields());
}

// A record of declared sizes only (no pixels held): a 65535 x 32768 image, `emptyImages` images
// without pixels, and a last image `lastWidth` x 1.
C2Sprite recordOfDeclaredSize(size_t emptyImages, uint16_t lastWidth) {
  C2Sprite sprite;
  sprite.images.push_back({0xFFFF, 0x8000, {}});
  sprite.images.resize(1 + emptyImages);
  sprite.images.push_back({lastWidth, 1, {}});
  return sprite;
}

// Every part of the file is even in length, so 2^32 - 2 is the longest file that fits.
TEST(WriteC2SpriteTest, FitsTheOffsetsUpTo0xFFFFFFFFWithEveryTableEntryCounted) {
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
    const C2Sprite sprite = recordOfDeclaredSize(c.emptyImages, c.lastWidth);
    EXPECT_EQ(sprite.fileLength(), c.fileLength);
    EXPECT_EQ(sprite.fitsOffsetFields(), c.fits);
  }
}

TEST(WriteC2SpriteTest, WritesNothingForARecordBeyondTheOffsets) {
  NoBytesBuffer buffer;
  std::ostream output(&buffer);
  EXPECT_EQ(recordOfDeclaredSize(1, 32753).writeC2Sprite(output), WriteStatus::kTooLarge);
}

}  // namespace
}  // namespace vellumar
