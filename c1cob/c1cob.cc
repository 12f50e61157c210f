/*
 * Reads a Creatures 1 object in file order: readC1Cob takes the head and scripts through
 * readC1CobScripts, then the picture, then the title. Every byte comes through readExactly, so a
 * stream that ends early yields kCutShort rather than a record with half-filled fields reported as
 * complete. The magic "cob2" is tested before the rest of the head is read, so a Creatures 2
 * object is told apart after only four bytes.
 */
#include "c1cob/c1cob.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "coding/byte_reader.h"
#include "coding/little_endian.h"

namespace vellumar {
namespace {

constexpr size_t kHeaderSize = 22;
constexpr char kCreatures2Magic[] = {'c', 'o', 'b', '2'};
constexpr size_t kPictureHeaderSize = 10;
constexpr unsigned char kWideLength = 0xFF;

// Appends each string once it is read whole. On the first string that is not whole, a missing
// length prefix included, it returns false and keeps the strings already appended.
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
  // For example, a 640 x 480 picture declares 307200 bytes of pixels.
  const size_t count = size_t{width} * height;  // at most 65535 x 65535: fits 32 bits
  return readDeclaredBytes(input, count, &pixels) ? ReadStatus::kComplete : ReadStatus::kCutShort;
}

StringStatus C1Cob::readCountedString(std::istream& input, std::string* value) {
  unsigned char prefix = 0;
  // Zero bytes before the length are skipped. If the input ends among them the result is
  // kNoLengthPrefix, which readC1Cob accepts as an empty title.
  do {
    if (!readExactly(input, &prefix, 1)) return StringStatus::kNoLengthPrefix;
  } while (prefix == 0);

  size_t length = prefix;
  if (prefix == kWideLength) {
    unsigned char wide[2];
    if (!readExactly(input, wide, sizeof wide)) return StringStatus::kCutShort;
    // For example, the bytes FF 2C 01 give a length of 300.
    length = decodeU16(wide);
  }

  std::string text(length, '\0');
  if (!readExactly(input, text.data(), length)) return StringStatus::kCutShort;
  // find gives npos when the text has no 0x00, and min turns that into the whole length; the text
  // "ab", 0x00, "c" with length 4 keeps "ab".
  text.resize(std::min(text.find('\0'), length));
  *value = std::move(text);
  return StringStatus::kRead;
}

ReadStatus C1Cob::readC1Cob(std::istream& input) {
  const ReadStatus scripts = readC1CobScripts(input);
  if (scripts != ReadStatus::kComplete) return scripts;
  // Any failure of the picture counts as the file ending early.
  if (picture.readC1Picture(input) != ReadStatus::kComplete) return ReadStatus::kCutShort;
  // A file may end where the title's length would start: that is how an empty title is stored.
  return readCountedString(input, &title) == StringStatus::kCutShort ? ReadStatus::kCutShort
                                                                     : ReadStatus::kComplete;
}

ReadStatus C1Cob::readC1CobScripts(std::istream& input) {
  unsigned char header[kHeaderSize];
  constexpr size_t kMagicSize = sizeof kCreatures2Magic;
  if (!readExactly(input, header, kMagicSize)) return ReadStatus::kCutShort;
  // A Creatures 2 object returns here, before the other 18 bytes of the head are read.
  if (std::memcmp(header, kCreatures2Magic, kMagicSize) == 0) return ReadStatus::kCreatures2Cob;
  if (!readExactly(input, header + kMagicSize, kHeaderSize - kMagicSize)) {
    return ReadStatus::kCutShort;
  }
  headWord1 = decodeU16(header);
  headWord2 = decodeU16(header + 2);
  headLong1 = decodeU32(header + 4);
  headLong2 = decodeU32(header + 8);
  headLong3 = decodeU32(header + 12);
  objectScriptCount = decodeU16(header + 16);
  injectionScriptCount = decodeU16(header + 18);
  headWord3 = decodeU16(header + 20);

  if (!readCountedStrings(input, objectScriptCount, &objectScripts) ||
      !readCountedStrings(input, injectionScriptCount, &injectionScripts)) {
    return ReadStatus::kCutShort;
  }
  return ReadStatus::kComplete;
}

}  // namespace vellumar
