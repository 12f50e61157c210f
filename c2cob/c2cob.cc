#include "c2cob/c2cob.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "coding/little_endian.h"

namespace vellumar {
namespace {

// 2 + 4 + 4 + 16 bytes of fixed fields, the terminators of the three single texts, the script
// and dependency counts, width and height.
constexpr uint64_t kFixedBlockBytes = 37;
constexpr uint64_t kDependencyTypeBytes = 2;

void writeBytes(std::ostream& output, const char* bytes, size_t size) {
  output.write(bytes, static_cast<std::streamsize>(size));
}

void writeU16(std::ostream& output, uint16_t value) {
  char bytes[2];
  encodeU16(bytes, value);
  writeBytes(output, bytes, sizeof bytes);
}

void writeText(std::ostream& output, const std::string& text) {
  writeBytes(output, text.c_str(), text.size() + 1);  // with its terminating 0x00
}

// Writes the low 16 bits of each of `count` held pixels as 2 bytes.
void encodeColours(const uint32_t* pixels, size_t count, char* bytes) {
  for (size_t i = 0; i < count; ++i) {
    bytes[2 * i] = static_cast<char>(pixels[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(pixels[i] >> 8 & 0xFF);
  }
}

uint64_t textListBytes(const std::vector<std::string>& texts) {
  uint64_t bytes = 0;
  for (const std::string& text : texts) bytes += uint64_t{text.size()} + 1;
  return bytes;
}

uint64_t dependencyBytes(const std::vector<C2Dependency>& dependencies) {
  uint64_t bytes = 0;
  for (const C2Dependency& dependency : dependencies) {
    bytes += kDependencyTypeBytes + dependency.name.size() + 1;
  }
  return bytes;
}

}  // namespace

void C2Picture::writeC2Picture(std::ostream& output) const {
  writeU16(output, width);
  writeU16(output, height);
  // Pixels are encoded into a fixed buffer so that each stream write carries many of them,
  // whatever the shape of the picture, and no second copy of the picture is ever built.
  std::array<char, 64 * 1024> chunk;
  constexpr size_t kChunkPixels = chunk.size() / 2;
  size_t used = 0;  // pixels in the chunk
  for (size_t row = height; row-- > 0;) {
    const uint32_t* pixel = pixels.data() + row * width;
    for (size_t left = width; left > 0;) {
      if (used == kChunkPixels) {
        writeBytes(output, chunk.data(), 2 * used);
        used = 0;
      }
      const size_t count = std::min(left, kChunkPixels - used);
      encodeColours(pixel, count, chunk.data() + 2 * used);
      pixel += count;
      used += count;
      left -= count;
    }
  }
  writeBytes(output, chunk.data(), 2 * used);
}

uint64_t C2Cob::agentBlockLength() const {
  return kFixedBlockBytes + firstText.size() + secondText.size() + removeScript.size() +
         textListBytes(injectionScripts) + textListBytes(objectScripts) +
         dependencyBytes(dependencies) + 2 * uint64_t{picture.width} * picture.height;
}

bool C2Cob::fitsLengthField() const {
  return dependencies.size() <= kMaxDependencies && agentBlockLength() <= kMaxAgentBlockLength;
}

bool C2Cob::isConsistent() const {
  return picture.pixels.size() == uint64_t{picture.width} * picture.height &&
         objectScripts.size() <= 0xFFFF;
}

WriteStatus C2Cob::writeC2Cob(std::ostream& output) const {
  if (!fitsLengthField()) return WriteStatus::kTooLarge;
  if (!isConsistent()) return WriteStatus::kInconsistent;
  char head[38] = "cob2agnt";  // the rest, the sixteen zero bytes among it, starts zeroed
  encodeU32(head + 8, static_cast<uint32_t>(agentBlockLength()));
  encodeU16(head + 12, agentWord);
  encodeU32(head + 14, agentLong1);
  encodeU32(head + 18, agentLong2);
  writeBytes(output, head, sizeof head);

  writeText(output, firstText);
  writeText(output, secondText);
  for (const std::string& script : injectionScripts) writeText(output, script);
  writeText(output, removeScript);
  writeU16(output, static_cast<uint16_t>(objectScripts.size()));
  for (const std::string& script : objectScripts) writeText(output, script);
  writeU16(output, static_cast<uint16_t>(dependencies.size()));
  for (const C2Dependency& dependency : dependencies) {
    writeU16(output, dependency.type);
    writeText(output, dependency.name);
  }
  picture.writeC2Picture(output);
  return WriteStatus::kWritten;
}

}  // namespace vellumar
