// The Creatures 2 object file: the magic "cob2" and one block of type "agnt".
//
// All integers are unsigned little-endian; a text is its bytes followed by one 0x00 byte.
//
//   offset  size  content
//   0       4     "cob2"
//   4       4     "agnt"
//   8       4     block length L: the number of bytes after this field, to the end of the block
//   12      2     agentWord
//   14      4     agentLong1
//   18      4     agentLong2
//   22      16    zero bytes
//   38            firstText, secondText
//                 each injection script, with no count before them
//                 removeScript
//                 u16 number of object scripts, then each object script
//                 u16 number of dependencies, then each: u16 type, name
//                 u16 width, u16 height, then 2 x width x height bytes of 16-bit colours,
//                 the picture's top row first and each row from left to right
//
// A Creatures 1 object stores its picture the other way up (bottom row first), so the writer
// reverses the order of the rows.
//
// The block ends at 12 + L, which is the end of the file as vellumar writes it; a ported object
// (port/) has its "file" blocks after it. The writer writes every injection script of the record,
// with nothing to count them: injector readers take the texts by position and look for exactly one
// install script, so a record for them holds exactly one (convertCob makes sure of that). The
// dependencies are the files the object uses; the injector installs each one that the game
// lacks from a "file" block after this one (see port/), or expects the game to have it.

#ifndef VELLUMAR_C2COB_C2COB_H_
#define VELLUMAR_C2COB_C2COB_H_

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "coding/status.h"

namespace vellumar {

// The largest block length that the 32-bit length field can describe. A record whose block is
// longer cannot be written: C2Cob::fitsLengthField() is the one check of this rule.
constexpr uint64_t kMaxAgentBlockLength = 0xFFFFFFFF;

struct C2Picture {
  uint16_t width = 0;
  uint16_t height = 0;
  // width x height colours in the low 16 bits, in the Creatures 1 object's order: bottom row first
  std::vector<uint32_t> pixels;

  // Writes width, height and the pixels with their rows in reverse order: top row first.
  void writeC2Picture(std::ostream& output) const;
};

// A file the object uses, named with its extension in lower case, as injector readers compare
// names.
struct C2Dependency {
  static constexpr uint16_t kSprite = 0;  // a sprite file, ".s16", in the game's Images folder
  static constexpr uint16_t kSound = 1;   // a sound file, ".wav", in the game's Sounds folder

  uint16_t type = kSprite;
  std::string name;
};

// The most dependencies the list can count: its count is a u16.
constexpr size_t kMaxDependencies = 0xFFFF;

struct C2Cob {
  uint16_t agentWord = 0;
  uint32_t agentLong1 = 0;
  uint32_t agentLong2 = 0;
  std::string firstText;
  std::string secondText;
  std::vector<std::string> injectionScripts;
  std::vector<std::string> objectScripts;  // at most 65535, as the source counts them in a u16
  std::string removeScript;
  std::vector<C2Dependency> dependencies;
  C2Picture picture;

  // The block length L, from the record alone (the picture counts by its width and height),
  // computed without overflow.
  uint64_t agentBlockLength() const;

  // Whether agentBlockLength() fits the 32-bit length field, every field counted, and the
  // dependencies their u16 count.
  bool fitsLengthField() const;

  // Whether the record is one that a conversion gives: the picture holds width x height pixels
  // and there are at most 65535 object scripts.
  bool isConsistent() const;

  // Writes the whole file, or nothing at all when the block length or the dependencies do not
  // fit their fields (kTooLarge) or the record is not consistent (kInconsistent), so that every
  // size and count written agrees with the bytes after it.
  [[nodiscard]] WriteStatus writeC2Cob(std::ostream& output) const;
};

}  // namespace vellumar

#endif  // VELLUMAR_C2COB_C2COB_H_
