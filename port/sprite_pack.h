// A Creatures 1 sprite file offered to the port, converted as vellumar-sprite converts it: the
// converted file is never held whole, its pixels are recoloured as they are written.

#ifndef VELLUMAR_PORT_SPRITE_PACK_H_
#define VELLUMAR_PORT_SPRITE_PACK_H_

#include <cstdint>
#include <ostream>
#include <string_view>

#include "coding/status.h"

namespace vellumar {

struct ConvertedSpriteSize {
  uint16_t imageCount = 0;
  uint64_t length = 0;  // of the Creatures 2 sprite file, which may exceed what a u32 counts
};

// Reads `spriteBytes` as vellumar-sprite reads its source and, for a complete read (kComplete),
// gives the converted file's image count and length.
ReadStatus measureOfferedSprite(std::string_view spriteBytes, ConvertedSpriteSize* size);

// Writes the converted file, whose length measureOfferedSprite gave and fits its u32 fields;
// false, with nothing written, for a file that measureOfferedSprite refuses or that does not
// fit. Memory: a copy of the sprite file's bytes and a bounded buffer.
[[nodiscard]] bool writeOfferedSprite(std::string_view spriteBytes, std::ostream& output);

}  // namespace vellumar

#endif  // VELLUMAR_PORT_SPRITE_PACK_H_
