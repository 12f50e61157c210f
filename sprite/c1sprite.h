// The Creatures 1 sprite file (".spr"): a table of images and their pixels.
//
// All integers are unsigned little-endian.
//
//   offset  size            content
//   0       2               N, the number of images
//   2 + 8k  4               offset of image k's pixels, counted from the start of the file
//   6 + 8k  2               width of image k
//   8 + 8k  2               height of image k
//   offset  width x height  image k: one palette index a pixel, top row first, each row left
//                           to right
//
// The game's tools put image 0 right after the table (offset 2 + 8N) and each image right after
// the one before, but each image is taken from its own offset: images may come in any order,
// leave gaps, overlap each other or the table. An image 0 wide or 0 high has no pixels, so its
// offset is never looked at. Nothing after the last byte that an image uses is read, except to
// tell the files below.
//
// The format has no magic number and no checksum, so the only damage a reader can see is a file
// that ends before the table or before the last byte of an image.
//
// Two other kinds of file are refused, each by a rule that no file laid out by the game's tools
// meets:
// - A Creatures 2 sprite file, by the rule in sprite/c2sprite_format.h. To tell one, a file that
//   starts with 0 or 1 images is read to its sixth byte even where its table ends before.
// - A Creatures 1 object or remover (".cob", ".rcb"). Its first word is its format's version, 1,
//   so it reads as one image whose table entry is made of the object's header. A file of one
//   image is refused when that image's offset lies inside the count and table (below 10), or when
//   the image has no pixels and the file goes on after the table. The game's tools put a file's
//   one image at offset 10 and end the file with it, so a file whose image has no pixels is 10
//   bytes long.

#ifndef VELLUMAR_SPRITE_C1SPRITE_H_
#define VELLUMAR_SPRITE_C1SPRITE_H_

#include <cstdint>
#include <istream>
#include <vector>

#include "coding/status.h"

namespace vellumar {

// One entry of the table.
struct C1SpriteImage {
  uint32_t offset = 0;  // of its first pixel in the file
  uint16_t width = 0;
  uint16_t height = 0;

  uint64_t pixelCount() const { return uint64_t{width} * height; }
};

// Images refer into one copy of the file's bytes rather than holding pixels of their own:
// images may overlap, and a small file could otherwise declare 65535 images over the same bytes
// and have them copied 65535 times. The memory a read takes thus follows the file's real length.
struct C1Sprite {
  std::vector<C1SpriteImage> images;  // in table order
  // The file's bytes from its start, at least to the last byte that an image uses.
  std::vector<uint8_t> bytes;

  // Fills this empty record from a binary stream positioned at the start of the file:
  // kComplete, kCutShort, or kCreatures2Sprite or kCreatures1Cob for the files above. Memory is
  // taken only as the input proves to hold the bytes, so a short file that declares many or
  // large images is found cut short cheaply.
  ReadStatus readC1Sprite(std::istream& input);

  // Whether the record is one that a complete read gives: at most 65535 images, as the file
  // counts them in a u16, and each image's pixels within `bytes`. Writers check it rather than
  // trust it.
  bool holdsItsImages() const;

  // The palette indices of `image`, one of the images of a record that holds its images:
  // pixelCount() of them, top row first.
  const uint8_t* pixelsOf(const C1SpriteImage& image) const;
};

}  // namespace vellumar

#endif  // VELLUMAR_SPRITE_C1SPRITE_H_
