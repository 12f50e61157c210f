#include "sprite/c1sprite.h"

#include <algorithm>
#include <cstddef>

#include "coding/byte_reader.h"
#include "coding/little_endian.h"
#include "sprite/c2sprite_format.h"

namespace vellumar {
namespace {

constexpr size_t kCountSize = 2;
constexpr size_t kEntrySize = 8;

// The length of the file up to the last byte that an image uses; 0 when no image has pixels.
uint64_t usedLength(const std::vector<C1SpriteImage>& images) {
  uint64_t length = 0;
  for (const C1SpriteImage& image : images) {
    if (image.pixelCount() > 0) length = std::max(length, image.offset + image.pixelCount());
  }
  return length;
}

// Whether a file of one image cannot be a sprite file but reads as the header of a Creatures 1
// object: its image lies inside the table, or has no pixels while the file goes on.
bool readsAsC1CobFile(std::istream& input, const std::vector<C1SpriteImage>& images,
                      const std::vector<uint8_t>& bytes) {
  constexpr uint64_t kOneImageTableEnd = kCountSize + kEntrySize;
  if (images.size() != 1) return false;
  if (images[0].offset < kOneImageTableEnd) return true;
  if (images[0].pixelCount() > 0) return false;
  return bytes.size() > kOneImageTableEnd || input.peek() != std::istream::traits_type::eof();
}

}  // namespace

ReadStatus C1Sprite::readC1Sprite(std::istream& input) {
  if (!readDeclaredBytes(input, kCountSize, &bytes)) return ReadStatus::kCutShort;
  const size_t count = decodeU16(bytes.data());
  // Only a count of 0 or 1 leaves the first four bytes a Creatures 2 pixel format.
  if (count <= 1 && readsAsC2SpriteFile(input, &bytes)) return ReadStatus::kCreatures2Sprite;
  if (!readDeclaredBytes(input, kCountSize + kEntrySize * count, &bytes)) {
    return ReadStatus::kCutShort;
  }
  images.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* entry = bytes.data() + kCountSize + kEntrySize * k;
    images.push_back({decodeU32(entry), decodeU16(entry + 4), decodeU16(entry + 6)});
  }
  if (readsAsC1CobFile(input, images, bytes)) return ReadStatus::kCreatures1Cob;
  return readLeadingBytes(input, usedLength(images), &bytes) ? ReadStatus::kComplete
                                                             : ReadStatus::kCutShort;
}

bool C1Sprite::holdsItsImages() const {
  return images.size() <= 0xFFFF && usedLength(images) <= bytes.size();
}

const uint8_t* C1Sprite::pixelsOf(const C1SpriteImage& image) const {
  // An image without pixels may name any offset, even one past the bytes held.
  return image.pixelCount() == 0 ? bytes.data() : bytes.data() + image.offset;
}

}  // namespace vellumar
