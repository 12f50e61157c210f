// The Creatures 2 sprite file (".s16"): a table of images and their 16-bit colours.
//
// All integers are unsigned little-endian.
//
//   offset   size                content
//   0        4                   the pixel format: 1 for 16-bit colours (5 bits red, 6 green,
//                                5 blue), the one written here; 0, the other one such files use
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
// A file given as a Creatures 1 sprite file is known to be a Creatures 2 one by this rule: it
// starts with a pixel format 0 or 1 and N, its first offset (when N > 0) is 6 + 8N, and each
// image lies inside the file. A Creatures 1 sprite file never looks like that: its first word
// counts its images, so the pixel format could be read only from a file of no image, which is 2
// bytes long, or of one image, whose bytes 2 to 5 are its first offset: 10, never a multiple of
// 65536.

#ifndef VELLUMAR_SPRITE_C2SPRITE_FORMAT_H_
#define VELLUMAR_SPRITE_C2SPRITE_FORMAT_H_

#include <cstdint>
#include <istream>
#include <vector>

namespace vellumar {

constexpr uint32_t kC2SpritePixelFormat16Bit = 1;
constexpr uint64_t kC2SpriteHeadSize = 6;  // the pixel format and N
constexpr uint64_t kC2SpriteEntrySize = 8;

// The longest file whose offsets all fit their 32-bit fields.
constexpr uint64_t kMaxC2SpriteFileLength = 0xFFFFFFFF;

// Whether the file that `input` goes on with, and whose first bytes `bytes` holds, is a
// Creatures 2 sprite file by the rule above. Reads only as far as the rule needs: 6 bytes, and
// beyond them only while the file keeps to the rule. The bytes read are appended to `bytes`.
bool readsAsC2SpriteFile(std::istream& input, std::vector<uint8_t>* bytes);

}  // namespace vellumar

#endif  // VELLUMAR_SPRITE_C2SPRITE_FORMAT_H_
