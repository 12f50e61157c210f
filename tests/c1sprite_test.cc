// Reading Creatures 1 sprite files: the table, images at their own offsets, files cut short,
// files that declare more than they hold, and files of other kinds given by mistake.

#include "sprite/c1sprite.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/sprite_bytes.h"
#include "tests/stream_buffers.h"

namespace vellumar {
namespace {

using testing::C1SpriteImageParts;
using testing::C1SpriteParts;
using testing::u16le;
using testing::u32le;
using testing::UnseekableBuffer;

std::string pixelsOf(const C1Sprite& sprite, size_t k) {
  const C1SpriteImage& image = sprite.images[k];
  return std::string(reinterpret_cast<const char*>(sprite.pixelsOf(image)),
                     static_cast<size_t>(image.pixelCount()));
}

// A 2 x 2 image and a 3 x 1 image, laid out as the game's tools do: 25 bytes.
C1SpriteParts twoImages() { return {{{2, 2, "\x01\x02\x03\x04", {}}, {3, 1, "\x0B\x0C\x0D", {}}}}; }

TEST(ReadC1SpriteTest, ReadsTheTableAndTheImagesAfterIt) {
  const std::string file = twoImages().bytes();
  ASSERT_EQ(file, u16le(2) + u32le(18) + u16le(2) + u16le(2) + u32le(22) + u16le(3) + u16le(1) +
                      "\x01\x02\x03\x04\x0B\x0C\x0D");
  std::istringstream input(file);
  C1Sprite sprite;
  ASSERT_EQ(sprite.readC1Sprite(input), ReadStatus::kComplete);
  ASSERT_EQ(sprite.images.size(), 2u);
  EXPECT_EQ(sprite.images[0].offset, 18u);
  EXPECT_EQ(sprite.images[0].width, 2);
  EXPECT_EQ(sprite.images[0].height, 2);
  EXPECT_EQ(sprite.images[1].offset, 22u);
  EXPECT_EQ(sprite.images[1].width, 3);
  EXPECT_EQ(sprite.images[1].height, 1);
  EXPECT_EQ(pixelsOf(sprite, 0), "\x01\x02\x03\x04");
  EXPECT_EQ(pixelsOf(sprite, 1), "\x0B\x0C\x0D");
}

TEST(ReadC1SpriteTest, TakesEachImageFromItsOwnOffsetAndReadsNothingAfterTheLast) {
  struct Case {
    const char* name;
    C1SpriteParts parts;
    std::vector<std::string> pixels;  // expected, in table order
  };
  const Case cases[] = {
      {"images not in file order",
       {{{2, 1, "\x01\x02", 23}, {1, 3, "\x03\x04\x05", 20}}},
       {"\x01\x02", "\x03\x04\x05"}},
      {"gaps before, between and after images",
       {{{1, 2, "\x06\x07", 30}, {2, 1, "\x08\x09", 40}}},
       {"\x06\x07", "\x08\x09"}},
      {"one image inside another",
       {{{3, 2, "\x0A\x0B\x0C\x0D\x0E\x0F", {}}, {2, 1, "\x0C\x0D", 28}}},
       {"\x0A\x0B\x0C\x0D\x0E\x0F", "\x0C\x0D"}},
      {"two images over the same bytes",
       {{{2, 2, "\x10\x11\x12\x13", {}}, {4, 1, "\x10\x11\x12\x13", 18}}},
       {"\x10\x11\x12\x13", "\x10\x11\x12\x13"}},
      {"an image over the table: its own offset field",
       {{{4, 1, "", 2}, {1, 1, "\x14", 18}}},
       {std::string("\x02\0\0\0", 4), "\x14"}},
      {"zero-size images at any offset need no bytes",
       {{{0, 5, "", 0xFFFFFFFF}, {1, 1, "\x15", 34}, {7, 0, "", 1000}, {0, 0, "", {}}}},
       {"", "\x15", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The byte after the last one an image uses must be the next one read.
    std::istringstream input(c.parts.bytes() + "#after");
    C1Sprite sprite;
    ASSERT_EQ(sprite.readC1Sprite(input), ReadStatus::kComplete);
    ASSERT_EQ(sprite.images.size(), c.pixels.size());
    const std::vector<uint32_t> offsets = c.parts.offsets();
    for (size_t k = 0; k < c.pixels.size(); ++k) {
      SCOPED_TRACE("image " + std::to_string(k));
      EXPECT_EQ(sprite.images[k].offset, offsets[k]);
      EXPECT_EQ(sprite.images[k].width, c.parts.images[k].width);
      EXPECT_EQ(sprite.images[k].height, c.parts.images[k].height);
      EXPECT_EQ(pixelsOf(sprite, k), c.pixels[k]);
    }
    EXPECT_EQ(input.get(), '#');
  }
}

TEST(ReadC1SpriteTest, FileCutAtAnyLengthIsCutShort) {
  C1SpriteParts outOfOrder = twoImages();
  outOfOrder.images[0].offset = 21;  // image 0 now holds the file's last byte
  outOfOrder.images[1].offset = 18;
  for (const C1SpriteParts& parts : {twoImages(), outOfOrder}) {
    const std::string file = parts.bytes();
    ASSERT_EQ(file.size(), 25u);
    for (size_t length = 0; length < file.size(); ++length) {
      SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
      std::istringstream input(file.substr(0, length));
      C1Sprite sprite;
      EXPECT_EQ(sprite.readC1Sprite(input), ReadStatus::kCutShort);
    }
  }
}

TEST(ReadC1SpriteTest, ReadsImagesOfSeveralMegabytesFromAnyStream) {
  // Larger than the first step in which memory is taken, and not a multiple of it. A stream
  // that shows its length has the memory taken at once; one that does not, step by step.
  C1SpriteParts parts;
  for (const auto& [width, height] : {std::pair<uint16_t, uint16_t>{1100, 1000}, {3, 700}}) {
    C1SpriteImageParts image{width, height, "", {}};
    for (size_t i = 0; i < size_t{width} * height; ++i) image.pixels += static_cast<char>(i % 251);
    parts.images.push_back(image);
  }
  const std::string file = parts.bytes();
  std::istringstream seekable(file);
  UnseekableBuffer buffer(file);
  std::istream unseekable(&buffer);
  for (std::istream* input : {static_cast<std::istream*>(&seekable), &unseekable}) {
    SCOPED_TRACE(input == &seekable ? "seekable" : "unseekable");
    C1Sprite sprite;
    ASSERT_EQ(sprite.readC1Sprite(*input), ReadStatus::kComplete);
    ASSERT_EQ(sprite.images.size(), 2u);
    EXPECT_TRUE(pixelsOf(sprite, 0) == parts.images[0].pixels);
    EXPECT_TRUE(pixelsOf(sprite, 1) == parts.images[1].pixels);
  }
}

TEST(ReadC1SpriteTest, FileDeclaringFarMoreThanItHoldsIsCutShortCheaply) {
  C1SpriteParts largeImage;
  largeImage.images = {{0xFFFF, 0xFFFF, std::string(100, '\x11'), {}}};
  C1SpriteParts farImage;
  farImage.images = {{1, 1, "", 0xFFFFFFFF}};
  // 65535 images that each declare 65535 x 65535 pixels over the same bytes, of which the file
  // holds 3 MiB.
  C1SpriteParts manyLargeImages;
  manyLargeImages.images.assign(0xFFFF, {0xFFFF, 0xFFFF, "", 2 + 8 * 0xFFFF});
  manyLargeImages.images[0].pixels.assign(size_t{3} << 20, '\x22');
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"65535 images, 3 table entries held",
       u16le(0xFFFF) +
           C1SpriteParts{{{1, 1, "", 10}, {1, 1, "", 10}, {1, 1, "", 10}}}.bytes().substr(2)},
      {"a 65535 x 65535 image, 100 bytes held", largeImage.bytes()},
      {"a pixel at offset 0xFFFFFFFF", farImage.bytes()},
      {"65535 images of 65535 x 65535 over the same bytes", manyLargeImages.bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream input(c.file);
    C1Sprite sprite;
    ReadStatus status = ReadStatus::kComplete;
    EXPECT_NO_THROW(status = sprite.readC1Sprite(input));
    EXPECT_EQ(status, ReadStatus::kCutShort);
    EXPECT_LE(sprite.bytes.capacity(), 2 * c.file.size() + (size_t{2} << 20));
  }
}

TEST(ReadC1SpriteTest, ImagesOverTheSameBytesHoldThemOnce) {
  // 65535 images of 256 x 256 pixels over the same bytes: the file holds 64 KiB of pixels, its
  // images declare 4 GiB.
  C1SpriteParts parts;
  parts.images.assign(0xFFFF, {256, 256, "", 2 + 8 * 0xFFFF});
  for (size_t i = 0; i < 256 * 256; ++i) parts.images[0].pixels += static_cast<char>(i % 253);
  const std::string file = parts.bytes();
  std::istringstream input(file);
  C1Sprite sprite;
  ASSERT_EQ(sprite.readC1Sprite(input), ReadStatus::kComplete);
  EXPECT_EQ(sprite.bytes.size(), file.size());
  EXPECT_LE(sprite.bytes.capacity(), 2 * file.size());
  EXPECT_TRUE(pixelsOf(sprite, 0xFFFE) == parts.images[0].pixels);
}

// Creatures 2 sprite files and Creatures 1 objects and removers are told by their own status;
// sprite files that come close to either rule, but that a reader must take, read complete.
TEST(ReadC1SpriteTest, TellsFilesOfOtherKindsFromTheSpriteFilesClosestToThem) {
  using testing::C1CobParts;
  using testing::c2SpriteBytes;
  C1CobParts object = testing::smallSource();  // its header reads as an image at offset 258
  object.objectScripts = {"scrp 2 21 4 1 endm"};
  C1CobParts remover = testing::smallSource({"enum 2 21 4 kill targ next endm"});
  remover.headWord2 = 3;  // the image's offset lies inside the table
  // One image, 14 x 0 at offset 65536, and the file ends with the table: its first bytes read as
  // pixel format 1, one image, and a first offset of 6 + 8.
  const std::string sixteenBitHead = u16le(1) + u32le(0x10000) + u16le(14) + u16le(0);
  struct Case {
    const char* name;
    std::string file;
    ReadStatus status;
  };
  const Case cases[] = {
      {"converted example", testing::convertedExampleSprite(), ReadStatus::kCreatures2Sprite},
      {"pixel format 0, one image", c2SpriteBytes(0, {{3, 2}}), ReadStatus::kCreatures2Sprite},
      {"pixel format 1, no image", c2SpriteBytes(1, {}), ReadStatus::kCreatures2Sprite},
      {"pixel format 0, no image", c2SpriteBytes(0, {}), ReadStatus::kCreatures2Sprite},
      {"last image without pixels", c2SpriteBytes(1, {{2, 2}, {0, 9}}),
       ReadStatus::kCreatures2Sprite},
      {"object", object.bytes(), ReadStatus::kCreatures1Cob},
      {"remover", remover.bytes(), ReadStatus::kCreatures1Cob},
      {"object header alone", object.bytes().substr(0, 22), ReadStatus::kCreatures1Cob},
      // Close to the Creatures 2 rule.
      {"pixel format 2", c2SpriteBytes(2, {{3, 2}}), ReadStatus::kCutShort},
      {"pixel format 0, image one byte beyond the file", c2SpriteBytes(0, {{3, 2}}).substr(0, 25),
       ReadStatus::kComplete},
      {"pixel format 0, table cut short", c2SpriteBytes(0, {{3, 2}, {1, 1}}).substr(0, 16),
       ReadStatus::kComplete},
      {"pixel format 0, first offset not after the table",
       c2SpriteBytes(0, {{3, 2}}).replace(6, 4, u32le(15)), ReadStatus::kComplete},
      {"pixel format 1, table cut short after the first offset", sixteenBitHead,
       ReadStatus::kComplete},
      {"image at 65536 with pixels", u16le(1) + u32le(0x10000) + u16le(1) + u16le(1),
       ReadStatus::kCutShort},
      {"no images, then other bytes", u16le(0) + "#after", ReadStatus::kComplete},
      {"no images, then a pixel format 0 head", u16le(0) + u16le(0) + u16le(3),
       ReadStatus::kComplete},
      // Close to the object rule.
      {"one image without pixels, 10 bytes", u16le(1) + u32le(10) + u16le(0) + u16le(7),
       ReadStatus::kComplete},
      {"one image with pixels at 10", C1SpriteParts{{{2, 1, "\x05\x06", {}}}}.bytes() + "#",
       ReadStatus::kComplete},
      {"two images, the first inside the table",
       C1SpriteParts{{{1, 1, "", 4}, {0, 0, "", 0}}}.bytes(), ReadStatus::kComplete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream input(c.file);
    C1Sprite sprite;
    EXPECT_EQ(sprite.readC1Sprite(input), c.status);
  }
}

}  // namespace
}  // namespace vellumar
