// Builds Creatures 1 and Creatures 2 sprite files byte by byte for the tests, and holds the
// converted example.

#ifndef VELLUMAR_TESTS_SPRITE_BYTES_H_
#define VELLUMAR_TESTS_SPRITE_BYTES_H_

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/cob_bytes.h"

namespace vellumar::testing {

// One image of a source sprite: its table entry and the bytes placed at its offset.
struct C1SpriteImageParts {
  uint16_t width = 0;
  uint16_t height = 0;
  // Normally width x height palette indices; fewer make a file that declares more than it holds.
  std::string pixels;
  // None: right after the image before it in the table (width x height bytes on), the first
  // right after the table, as the game's tools lay a file out.
  std::optional<uint32_t> offset;
};

// The parts of a source sprite file.
struct C1SpriteParts {
  std::vector<C1SpriteImageParts> images;

  // The offset that the table gives each image.
  std::vector<uint32_t> offsets() const {
    std::vector<uint32_t> result;
    uint64_t next = 2 + 8 * uint64_t{images.size()};
    for (const C1SpriteImageParts& image : images) {
      result.push_back(static_cast<uint32_t>(image.offset.value_or(next)));
      next = result.back() + uint64_t{image.width} * image.height;
    }
    return result;
  }

  // The whole file: each image's bytes at its offset (bytes that no image covers are 0x00), then
  // the count and the table over them. It ends with the table or with the last byte placed.
  std::string bytes() const {
    const std::vector<uint32_t> offset = offsets();
    std::string table = u16le(static_cast<uint16_t>(images.size()));
    size_t length = 2 + 8 * images.size();
    for (size_t k = 0; k < images.size(); ++k) {
      table += u32le(offset[k]) + u16le(images[k].width) + u16le(images[k].height);
      if (!images[k].pixels.empty()) length = std::max(length, offset[k] + images[k].pixels.size());
    }
    std::string file(length, '\0');
    for (size_t k = 0; k < images.size(); ++k) {
      if (!images[k].pixels.empty())
        file.replace(offset[k], images[k].pixels.size(), images[k].pixels);
    }
    return file.replace(0, table.size(), table);
  }
};

// A Creatures 2 sprite file of images of the given widths and heights, laid out as the format
// says (each image right after the one before, from 6 + 8N), every colour 0x7BEF.
inline std::string c2SpriteBytes(uint32_t pixelFormat,
                                 const std::vector<std::pair<uint16_t, uint16_t>>& sizes) {
  std::string table = u32le(pixelFormat) + u16le(static_cast<uint16_t>(sizes.size()));
  std::string pixels;
  for (const auto& [width, height] : sizes) {
    table += u32le(static_cast<uint32_t>(6 + 8 * sizes.size() + pixels.size())) + u16le(width) +
             u16le(height);
    for (size_t i = 0; i < size_t{width} * height; ++i) pixels += u16le(0x7BEF);
  }
  return table + pixels;
}

// The example's frames as drawn by examples/make_examples.py: '.' is palette index 0
// (transparent), 'r' index 126 (the ball's red), 'h' index 241 (the highlight).
inline const std::vector<std::vector<std::string>> kBallFrames = {
    {".....rrrrrr.....", "...rrrrrrrrrr...", "..rrhhrrrrrrrr..", ".rrhhhhrrrrrrrr.",
     "rrrhhhhrrrrrrrrr", "rrrrhhrrrrrrrrrr", "rrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrr",
     ".rrrrrrrrrrrrrr.", "..rrrrrrrrrrrr..", "...rrrrrrrrrr...", ".....rrrrrr....."},
    {".....rrrrrrrr.....", "..rrrrrrrrrrrrrr..", ".rrhhhhhrrrrrrrrr.", "rrrrhhhhrrrrrrrrrr",
     "rrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrr", ".rrrrrrrrrrrrrrrr.", "..rrrrrrrrrrrrrr..",
     ".....rrrrrrrr....."},
    {"....rrrrrr....", "..rrrrrrrrrr..", ".rrhhhrrrrrrr.", ".rrhhhrrrrrrr.", "rrrhhhrrrrrrrr",
     "rrrrhrrrrrrrrr", "rrrrrrrrrrrrrr", "rrrrrrrrrrrrrr", ".rrrrrrrrrrrr.", ".rrrrrrrrrrrr.",
     "..rrrrrrrrrr..", "....rrrrrr...."},
};

// examples/ball.spr converted, worked out by hand from kBallFrames.
inline std::string convertedExampleSprite() {
  // Three frames, 16 x 12, 18 x 9 and 14 x 12, following a table of 6 + 8 x 3 = 30 bytes:
  // 30, 30 + 2 x 192 = 414, 414 + 2 x 162 = 738, and the file ends at 738 + 2 x 168 = 1074.
  std::string expected = u32le(1) + u16le(3) + u32le(30) + u16le(16) + u16le(12) + u32le(414) +
                         u16le(18) + u16le(9) + u32le(738) + u16le(14) + u16le(12);
  // colourTable[0] = 0x0000, colourTable[126] = 0xD163, colourTable[241] = 0xF7BD.
  const std::map<char, std::string> colour = {
      {'.', std::string(2, '\0')}, {'r', "\x63\xD1"}, {'h', "\xBD\xF7"}};
  for (const std::vector<std::string>& frame : kBallFrames) {
    for (const std::string& row : frame) {
      for (const char pixel : row) expected += colour.at(pixel);
    }
  }
  return expected;
}

}  // namespace vellumar::testing

#endif  // VELLUMAR_TESTS_SPRITE_BYTES_H_
