// Writing the Creatures 2 sprite file (its layout is in sprite/c2sprite_format.h).
//
// The project writes this file only as the conversion of a Creatures 1 sprite file: the same
// images in the same order, each of the same size, each pixel the colour that colourTable gives
// its palette index. The pixels are recoloured while they are written, a bounded run at a time,
// so that memory holds the source's bytes and never the converted file. The file's length is
// known from the source's table alone, before a byte is written.

#ifndef VELLUMAR_SPRITE_C2SPRITE_H_
#define VELLUMAR_SPRITE_C2SPRITE_H_

#include <cstdint>
#include <ostream>

#include "coding/status.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite_format.h"

namespace vellumar {

// The length of the Creatures 2 sprite file that `source` converts to, from the widths and
// heights of its table alone, computed without overflow.
uint64_t convertedSpriteLength(const C1Sprite& source);

// Whether convertedSpriteLength(source) is at most kMaxC2SpriteFileLength, so that every offset
// fits its field: the one check of this rule, made before a byte is written.
bool convertedSpriteFits(const C1Sprite& source);

// Writes the Creatures 2 sprite file that `source` converts to, convertedSpriteLength(source)
// bytes of it, or nothing at all: kTooLarge when it does not fit (convertedSpriteFits), and
// kInconsistent when `source` is not a record that a complete read gives
// (C1Sprite::holdsItsImages).
[[nodiscard]] WriteStatus writeConvertedSprite(const C1Sprite& source, std::ostream& output);

}  // namespace vellumar

#endif  // VELLUMAR_SPRITE_C2SPRITE_H_
