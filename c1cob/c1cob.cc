#include "c1cob/c1cob.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace vellumar {
namespace {

constexpr size_t kHeaderSize = 22;
constexpr size_t kPictureHeaderSize = 10;
constexpr unsigned char kWideLength = 0xFF;

uint16_t decodeU16(const unsigned char* bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t decodeU32(const unsigned char* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}

// Reads exactly `size` bytes; false when the input ends first.
bool readExactly(std::istream& input, void* destination, size_t size) {
  input.read(static_cast<char*>(destination), static_cast<std::streamsize>(size));
  return static_cast<size_t>(input.gcount()) == size;
}

// The number of bytes between the stream's position and its end, or 0 when the stream cannot
// tell (a pipe, say). The position is left where it was.
uint64_t bytesLeft(std::istream& input) {
  const std::istream::pos_type here = input.tellg();
  if (here == std::istream::pos_type(-1)) return 0;
  input.seekg(0, std::ios::end);
  const std::istream::pos_type end = input.tellg();
  input.seekg(here);
  if (end == std::istream::pos_type(-1) || !input) {
    input.clear();
    input.seekg(here);
    return 0;
  }
  return static_cast<uint64_t>(end - here);
}

// Reads `size` bytes into the empty `bytes`. When the input shows that it holds them all, the
// buffer is taken at once. Otherwise it grows step by step, each step at most doubling what the
// input has already proved to hold, so a file that declares more than it holds is found cut
// short having taken memory in proportion to its real length; each step is reserved exactly,
// so the finished buffer carries no slack.
bool readPixelBytes(std::istream& input, size_t size, std::vector<uint8_t>* bytes) {
  constexpr size_t kFirstStep = size_t{1} << 20;
  constexpr size_t kLargestStep = size_t{1} << 30;  // one read must fit a 32-bit streamsize
  const bool holdsAll = bytesLeft(input) >= size;
  if (holdsAll) bytes->reserve(size);
  while (bytes->size() < size) {
    const size_t have = bytes->size();
    const size_t step = std::min({size - have, std::max(kFirstStep, have), kLargestStep});
    if (!holdsAll) bytes->reserve(have + step);
    bytes->resize(have + step);
    if (!readExactly(input, bytes->data() + have, step)) return false;
  }
  return true;
}

bool readCountedStrings(std::istream& input, uint16_t count, std::vector<std::string>* strings) {
  for (uint16_t i = 0; i < count; ++i) {
    std::string value;
    if (C1Cob::readCountedString(input, &value) != StringStatus::kRead) return false;
    strings->push_back(std::move(value));
  }
  return true;
}

}  // namespace

ReadStatus C1Picture::readC1Picture(std::istream& input) {
  unsigned char fixed[kPictureHeaderSize];
  if (!readExactly(input, fixed, sizeof fixed)) return ReadStatus::kCutShort;
  // Only the low 16 bits of each u32 size count; the trailing u16 is unused.
  width = static_cast<uint16_t>(decodeU32(fixed));
  height = static_cast<uint16_t>(decodeU32(fixed + 4));
  const size_t count = size_t{width} * height;  // at most 65535 x 65535: fits 32 bits
  return readPixelBytes(input, count, &pixels) ? ReadStatus::kComplete : ReadStatus::kCutShort;
}

StringStatus C1Cob::readCountedString(std::istream& input, std::string* value) {
  unsigned char prefix = 0;
  do {
    if (!readExactly(input, &prefix, 1)) return StringStatus::kNoLengthPrefix;
  } while (prefix == 0);

  size_t length = prefix;
  if (prefix == kWideLength) {
    unsigned char wide[2];
    if (!readExactly(input, wide, sizeof wide)) return StringStatus::kCutShort;
    length = decodeU16(wide);
  }

  std::string text(length, '\0');
  if (!readExactly(input, text.data(), length)) return StringStatus::kCutShort;
  text.resize(std::min(text.find('\0'), length));
  *value = std::move(text);
  return StringStatus::kRead;
}

ReadStatus C1Cob::readC1Cob(std::istream& input) {
  unsigned char header[kHeaderSize];
  if (!readExactly(input, header, sizeof header)) return ReadStatus::kCutShort;
  headWord1 = decodeU16(header);
  headWord2 = decodeU16(header + 2);
  headLong1 = decodeU32(header + 4);
  headLong2 = decodeU32(header + 8);
  headLong3 = decodeU32(header + 12);
  objectScriptCount = decodeU16(header + 16);
  injectionScriptCount = decodeU16(header + 18);
  headWord3 = decodeU16(header + 20);

  if (!readCountedStrings(input, objectScriptCount, &objectScripts) ||
      !readCountedStrings(input, injectionScriptCount, &injectionScripts) ||
      picture.readC1Picture(input) != ReadStatus::kComplete) {
    return ReadStatus::kCutShort;
  }
  // A file may end where the title's length would start: that is how an empty title is stored.
  return readCountedString(input, &title) == StringStatus::kCutShort ? ReadStatus::kCutShort
                                                                     : ReadStatus::kComplete;
}

}  // namespace vellumar
