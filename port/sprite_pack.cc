/*
 * Reads an offered Creatures 1 sprite from its bytes in memory, then either measures its Creatures
 * 2 conversion or streams it out. Each call reads the bytes into its own record, so the two calls
 * share no state.
 */
#include "port/sprite_pack.h"

#include "coding/memory_input.h"
#include "coding/status.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"

namespace vellumar {
namespace {

ReadStatus readSprite(std::string_view spriteBytes, C1Sprite* sprite) {
  MemoryInput input(spriteBytes);
  return sprite->readC1Sprite(input);
}

}  // namespace

ReadStatus measureOfferedSprite(std::string_view spriteBytes, ConvertedSpriteSize* size) {
  C1Sprite source;
  const ReadStatus status = readSprite(spriteBytes, &source);
  if (status == ReadStatus::kComplete) {
    *size = {static_cast<uint16_t>(source.images.size()), convertedSpriteLength(source)};
  }
  return status;
}

bool writeOfferedSprite(std::string_view spriteBytes, std::ostream& output) {
  C1Sprite source;
  // A failed read short-circuits the &&, so the writer is never called and nothing is written.
  return readSprite(spriteBytes, &source) == ReadStatus::kComplete &&
         writeConvertedSprite(source, output) == WriteStatus::kWritten;
}

}  // namespace vellumar
