// Writing Creatures 2 sprite files: the exact bytes of the file and its length.

#include "sprite/c2sprite.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/cob_bytes.h"

namespace vellumar {
namespace {

using testing::u16le;
using testing::u32le;

std::string written(const C2Sprite& sprite) {
  std::ostringstream output;
  sprite.writeC2Sprite(output);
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
  EXPECT_GT(sprite.fileLength(), kMaxC2SpriteFileLength);
}

}  // namespace
}  // namespace vellumar
