// The Creatures 2 sprite file (".s16"): a table of images and their 16-bit colours.
//
// All integers are unsigned little-endian.
//
//   offset   size                content
//   0        4                   1: the pixel format, 16-bit colours (5 bits red, 6 green, 5 blue)
//   4        2                   N, the number of images
//   6 + 8k   4                   offset of image k's pixels: 6 + 8N for image 0, then the previous
//                                image's offset + 2 x its width x its height
//   10 + 8k  2                   width of image k
//   12 + 8k  2                   height of image k
//   offset   2 x width x height  image k: one u16 colour a pixel, top row first, each row left
//                                to right
//
// The images follow the table in order, with no gaps, and the file ends after the last one. An
// image 0 wide or 0 high has its table entry and no pixels. Offsets are u32 fields, and the file
// must not be longer than they reach: 0xFFFFFFFF bytes.

#ifndef VELLUMAR_SPRITE_C2SPRITE_H_
#define VELLUMAR_SPRITE_C2SPRITE_H_

#include <cstdint>
#include <ostream>
#include <vector>

#include "coding/status.h"

namespace vellumar {

// The longest file whose offsets all fit their 32-bit fields. A record whose file is longer
// cannot be written: C2Sprite::fitsOffsetFields() is the one check of this rule.
constexpr uint64_t kMaxC2SpriteFileLength = 0xFFFFFFFF;

struct C2SpriteImage {
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint16_t> pixels;  // width x height colours, top row first
};

struct C2Sprite {
  std::vector<C2SpriteImage> images;  // at most 65535, as the file counts them in a u16

  // The length of the file, from the widths and heights alone, computed without overflow.
  uint64_t fileLength() const;

  // Whether fileLength() is at most kMaxC2SpriteFileLength, so that every offset fits its field.
  bool fitsOffsetFields() const;

  // Writes the whole file, or nothing at all when it is longer than the offsets reach, so that
  // every offset agrees with the bytes written.
  [[nodiscard]] WriteStatus writeC2Sprite(std::ostream& output) const;
};

}  // namespace vellumar

#endif  // VELLUMAR_SPRITE_C2SPRITE_H_
