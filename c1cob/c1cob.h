// The Creatures 1 object file (".cob"), which is also the format of remover files (".rcb").
//
// All integers are unsigned little-endian. The file holds, in this order:
//
//   u16 headWord1, u16 headWord2, u32 headLong1, u32 headLong2, u32 headLong3,
//   u16 objectScriptCount, u16 injectionScriptCount, u16 headWord3       22 bytes
//   objectScriptCount CountedStrings                                     object scripts
//   injectionScriptCount CountedStrings                                  injection scripts
//   u32 width, u32 height (only their low 16 bits count), u16 unused     10 bytes
//   width x height bytes, palette indices, bottom row first              pixels
//   one CountedString                                                    title
//
// The picture is stored from the bottom up: the file's first row of pixels is the picture's bottom
// row, and each row runs from left to right.
//
// Nothing after the title is read. A CountedString is any number of 0x00 bytes (skipped), a
// length byte 0x01..0xFE, or 0xFF followed by a u16 length, and then that many bytes of text.
// Its value is the text up to its first 0x00 byte; all of the text bytes are consumed.
//
// The format has no magic number and no checksum, so the only damage a reader can see is a file
// that ends before the fields it declares. Its first word is the format's version, 1, so no
// object starts with the bytes "cob2", as a Creatures 2 object does (under the same extension).

#ifndef VELLUMAR_C1COB_C1COB_H_
#define VELLUMAR_C1COB_C1COB_H_

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "coding/status.h"

namespace vellumar {

enum class StringStatus {
  kRead,
  kNoLengthPrefix,  // the input ended before a length prefix was met: no string started
  kCutShort,        // the input ended inside the length or the text
};

struct C1Picture {
  uint16_t width = 0;
  uint16_t height = 0;
  std::vector<uint8_t> pixels;  // width x height palette indices as stored: bottom row first

  // Fills this empty picture from `input`. Memory is taken only as the input proves to hold
  // the pixels, so a short file that declares a huge picture costs little.
  ReadStatus readC1Picture(std::istream& input);
};

struct C1Cob {
  uint16_t headWord1 = 0;
  uint16_t headWord2 = 0;
  uint32_t headLong1 = 0;
  uint32_t headLong2 = 0;
  uint32_t headLong3 = 0;
  uint16_t objectScriptCount = 0;
  uint16_t injectionScriptCount = 0;
  uint16_t headWord3 = 0;
  std::vector<std::string> objectScripts;
  std::vector<std::string> injectionScripts;
  C1Picture picture;
  std::string title;

  // Fills this empty record from a binary stream positioned at the start of the file. The input
  // may end where the title would start: the title is then empty and the record complete.
  ReadStatus readC1Cob(std::istream& input);

  // Fills this empty record's head and scripts alone from a binary stream positioned at the
  // start of the file, and stops before the picture, which may be large: kComplete when they
  // are whole, whatever follows. For a look at the scripts before the whole object is read.
  ReadStatus readC1CobScripts(std::istream& input);

  // Reads one CountedString at the stream's position into `value`.
  static StringStatus readCountedString(std::istream& input, std::string* value);
};

}  // namespace vellumar

#endif  // VELLUMAR_C1COB_C1COB_H_
