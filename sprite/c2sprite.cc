#include "sprite/c2sprite.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "coding/little_endian.h"
#include "convert/colour_table.h"

namespace vellumar {
namespace {

uint64_t pixelBytes(const C1SpriteImage& image) { return 2 * image.pixelCount(); }

// Gathers the file's bytes in a fixed buffer, so that each stream write carries many of them
// whatever the number and the sizes of the images, and no copy of the file is ever built.
class ChunkedWriter {
 public:
  explicit ChunkedWriter(std::ostream& output) : output_(output) {
    for (size_t index = 0; index < colourBytes_.size(); ++index) {
      encodeU16(colourBytes_[index].data(), static_cast<uint16_t>(colourTable[index]));
    }
  }

  void writeU16(uint16_t value) {
    if (used_ == chunk_.size()) flush();  // the chunk's size is even: a u16 never straddles it
    encodeU16(chunk_.data() + used_, value);
    used_ += 2;
  }

  void writeU32(uint32_t value) {
    writeU16(static_cast<uint16_t>(value & 0xFFFF));
    writeU16(static_cast<uint16_t>(value >> 16));
  }

  // Puts the colour of each of `count` palette indices into the chunk, in runs that fill it,
  // with one check a run rather than one a pixel.
  void writeColoursOf(const uint8_t* indices, uint64_t count) {
    while (count > 0) {
      if (used_ == chunk_.size()) flush();
      const size_t run =
          static_cast<size_t>(std::min<uint64_t>(count, (chunk_.size() - used_) / 2));
      char* out = chunk_.data() + used_;
      for (size_t i = 0; i < run; ++i) {
        out[2 * i] = colourBytes_[indices[i]][0];
        out[2 * i + 1] = colourBytes_[indices[i]][1];
      }
      used_ += 2 * run;
      indices += run;
      count -= run;
    }
  }

  void flush() {
    output_.write(chunk_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }

 private:
  std::ostream& output_;
  std::array<std::array<char, 2>, 256> colourBytes_;  // each palette index's colour, as stored
  std::array<char, 64 * 1024> chunk_;
  size_t used_ = 0;
};

}  // namespace

uint64_t convertedSpriteLength(const C1Sprite& source) {
  uint64_t length = kC2SpriteHeadSize + kC2SpriteEntrySize * source.images.size();
  for (const C1SpriteImage& image : source.images) length += pixelBytes(image);
  return length;
}

bool convertedSpriteFits(const C1Sprite& source) {
  return convertedSpriteLength(source) <= kMaxC2SpriteFileLength;
}

WriteStatus writeConvertedSprite(const C1Sprite& source, std::ostream& output) {
  if (!convertedSpriteFits(source)) return WriteStatus::kTooLarge;
  if (!source.holdsItsImages()) return WriteStatus::kInconsistent;
  ChunkedWriter writer(output);
  writer.writeU32(kC2SpritePixelFormat16Bit);
  writer.writeU16(static_cast<uint16_t>(source.images.size()));
  uint64_t offset = kC2SpriteHeadSize + kC2SpriteEntrySize * source.images.size();
  for (const C1SpriteImage& image : source.images) {
    writer.writeU32(static_cast<uint32_t>(offset));
    writer.writeU16(image.width);
    writer.writeU16(image.height);
    offset += pixelBytes(image);
  }
  for (const C1SpriteImage& image : source.images) {
    writer.writeColoursOf(source.pixelsOf(image), image.pixelCount());
  }
  writer.flush();
  return WriteStatus::kWritten;
}

}  // namespace vellumar
