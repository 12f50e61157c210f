#include "sprite/c2sprite_format.h"

#include <algorithm>
#include <cstddef>

#include "coding/byte_reader.h"
#include "coding/little_endian.h"

namespace vellumar {
namespace {

// Where the last of the table's images ends; the table's own end when none reaches further.
uint64_t imagesEnd(const uint8_t* table, size_t count) {
  uint64_t end = kC2SpriteHeadSize + kC2SpriteEntrySize * count;
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* entry = table + kC2SpriteEntrySize * k;
    const uint64_t pixelBytes = 2 * uint64_t{decodeU16(entry + 4)} * decodeU16(entry + 6);
    end = std::max(end, decodeU32(entry) + pixelBytes);
  }
  return end;
}

}  // namespace

bool readsAsC2SpriteFile(std::istream& input, std::vector<uint8_t>* bytes) {
  if (!readDeclaredBytes(input, kC2SpriteHeadSize, bytes)) return false;
  if (decodeU32(bytes->data()) > kC2SpritePixelFormat16Bit) return false;
  const size_t count = decodeU16(bytes->data() + 4);
  const uint64_t tableEnd = kC2SpriteHeadSize + kC2SpriteEntrySize * count;
  if (count > 0) {
    // The first offset is looked at before the rest of the table is read.
    if (!readDeclaredBytes(input, kC2SpriteHeadSize + 4, bytes) ||
        decodeU32(bytes->data() + kC2SpriteHeadSize) != tableEnd ||
        !readDeclaredBytes(input, static_cast<size_t>(tableEnd), bytes)) {
      return false;
    }
  }
  return readLeadingBytes(input, imagesEnd(bytes->data() + kC2SpriteHeadSize, count), bytes);
}

}  // namespace vellumar
