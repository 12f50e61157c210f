// A Creatures 1 sprite file offered to the port, converted as vellumar-sprite converts it.

#ifndef VELLUMAR_PORT_SPRITE_PACK_H_
#define VELLUMAR_PORT_SPRITE_PACK_H_

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace vellumar {

struct ConvertedSpriteSize {
  uint16_t imageCount = 0;
  uint64_t length = 0;  // of the Creatures 2 sprite file, which may exceed what a u32 counts
};

// The converted file's image count and length, or nothing when `spriteBytes` is cut short.
std::optional<ConvertedSpriteSize> measureConvertedSprite(std::string_view spriteBytes);

// Writes the converted file, whose size measureConvertedSprite gave and fits its u32 fields;
// false, with nothing written, for a file that measureConvertedSprite refuses. Memory
// exhaustion raises std::bad_alloc.
[[nodiscard]] bool writeConvertedSprite(std::string_view spriteBytes, std::ostream& output);

}  // namespace vellumar

#endif  // VELLUMAR_PORT_SPRITE_PACK_H_
