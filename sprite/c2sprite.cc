#include "sprite/c2sprite.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "coding/little_endian.h"

namespace vellumar {
namespace {

constexpr uint32_t kPixelFormat16Bit = 1;
constexpr uint64_t kHeadSize = 6;  // the pixel format and N
constexpr uint64_t kEntrySize = 8;

uint64_t pixelBytes(const C2SpriteImage& image) { return 2 * uint64_t{image.width} * image.height; }

// Gathers the file's bytes in a fixed buffer, so that each stream write carries many of them
// whatever the number and the sizes of the images, and no copy of the file is ever built.
class ChunkedWriter {
 public:
  explicit ChunkedWriter(std::ostream& output) : output_(output) {}

  void writeU16(uint16_t value) {
    if (used_ == chunk_.size()) flush();  // the chunk's size is even: a u16 never straddles it
    encodeU16(chunk_.data() + used_, value);
    used_ += 2;
  }

  // Runs of colours go into the chunk with one check a run rather than one a colour.
  void writeU16s(const std::vector<uint16_t>& values) {
    for (size_t done = 0; done < values.size();) {
      if (used_ == chunk_.size()) flush();
      const size_t count = std::min(values.size() - done, (chunk_.size() - used_) / 2);
      for (size_t i = 0; i < count; ++i) encodeU16(chunk_.data() + used_ + 2 * i, values[done + i]);
      used_ += 2 * count;
      done += count;
    }
  }

  void writeU32(uint32_t value) {
    writeU16(static_cast<uint16_t>(value & 0xFFFF));
    writeU16(static_cast<uint16_t>(value >> 16));
  }

  void flush() {
    output_.write(chunk_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
  }

 private:
  std::ostream& output_;
  std::array<char, 64 * 1024> chunk_;
  size_t used_ = 0;
};

}  // namespace

uint64_t C2Sprite::fileLength() const {
  uint64_t length = kHeadSize + kEntrySize * images.size();
  for (const C2SpriteImage& image : images) length += pixelBytes(image);
  return length;
}

bool C2Sprite::fitsOffsetFields() const { return fileLength() <= kMaxC2SpriteFileLength; }

WriteStatus C2Sprite::writeC2Sprite(std::ostream& output) const {
  if (!fitsOffsetFields()) return WriteStatus::kTooLarge;
  ChunkedWriter writer(output);
  writer.writeU32(kPixelFormat16Bit);
  writer.writeU16(static_cast<uint16_t>(images.size()));
  uint64_t offset = kHeadSize + kEntrySize * images.size();
  for (const C2SpriteImage& image : images) {
    writer.writeU32(static_cast<uint32_t>(offset));
    writer.writeU16(image.width);
    writer.writeU16(image.height);
    offset += pixelBytes(image);
  }
  for (const C2SpriteImage& image : images) writer.writeU16s(image.pixels);
  writer.flush();
  return WriteStatus::kWritten;
}

}  // namespace vellumar
