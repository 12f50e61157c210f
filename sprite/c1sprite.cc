#include "sprite/c1sprite.h"

#include <algorithm>
#include <cstddef>
#include <new>

#include "coding/byte_reader.h"
#include "coding/little_endian.h"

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

// Reads on until `bytes` holds the file's first `length` bytes. A vector holds at most
// max_size() bytes (2 GiB in a 32-bit program): a file whose images reach further is read that
// far to tell whether it is cut short, and when it is not, it does not fit in memory.
ReadStatus readFileTo(std::istream& input, uint64_t length, std::vector<uint8_t>* bytes) {
  const size_t held = static_cast<size_t>(std::min<uint64_t>(length, bytes->max_size()));
  if (!readDeclaredBytes(input, held, bytes)) return ReadStatus::kCutShort;
  if (held < length) throw std::bad_alloc();
  return ReadStatus::kComplete;
}

}  // namespace

ReadStatus C1Sprite::readC1Sprite(std::istream& input) {
  if (!readDeclaredBytes(input, kCountSize, &bytes)) return ReadStatus::kCutShort;
  const size_t count = decodeU16(bytes.data());
  if (!readDeclaredBytes(input, kCountSize + kEntrySize * count, &bytes)) {
    return ReadStatus::kCutShort;
  }
  images.reserve(count);
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* entry = bytes.data() + kCountSize + kEntrySize * k;
    images.push_back({decodeU32(entry), decodeU16(entry + 4), decodeU16(entry + 6)});
  }
  return readFileTo(input, usedLength(images), &bytes);
}

bool C1Sprite::holdsItsImages() const {
  return images.size() <= 0xFFFF && usedLength(images) <= bytes.size();
}

const uint8_t* C1Sprite::pixelsOf(const C1SpriteImage& image) const {
  // An image without pixels may name any offset, even one past the bytes held.
  return image.pixelCount() == 0 ? bytes.data() : bytes.data() + image.offset;
}

}  // namespace vellumar
