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
//
// The project writes this file only as the conversion of a Creatures 1 sprite file: the same
// images in the same order, each of the same size, each pixel the colour that colourTable gives
// its palette index. The pixels are recoloured while they are written, a bounded run at a time,
// so that memory holds the source's bytes and never the converted file. The file's length is
// known from the source's table alone, before a byte is written.

#ifndef VELLUMAR_SPRITE_C2SPRITE_H_
#define VELLUMAR_SPRITE_C2SPRITE_H_

#include <cstdint>
#include <ostream>

#include "coding/status.h"
#include "sprite/c1sprite.h"

namespace vellumar {

// The longest file whose offsets all fit their 32-bit fields. A source whose converted file is
// longer cannot be written: convertedSpriteFits() is the one check of this rule.
constexpr uint64_t kMaxC2SpriteFileLength = 0xFFFFFFFF;

// The length of the Creatures 2 sprite file that `source` converts to, from the widths and
// heights of its table alone, computed without overflow.
uint64_t convertedSpriteLength(const C1Sprite& source);

// Whether convertedSpriteLength(source) is at most kMaxC2SpriteFileLength, so that every offset
// fits its field.
bool convertedSpriteFits(const C1Sprite& source);

// Writes the Creatures 2 sprite file that `source` converts to, convertedSpriteLength(source)
// bytes of it, or nothing at all: kTooLarge when it does not fit (convertedSpriteFits), and
// kInconsistent when `source` is not a record that a complete read gives
// (C1Sprite::holdsItsImages).
[[nodiscard]] WriteStatus writeConvertedSprite(const C1Sprite& source, std::ostream& output);

}  // namespace vellumar

#endif  // VELLUMAR_SPRITE_C2SPRITE_H_
