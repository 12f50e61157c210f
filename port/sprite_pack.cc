#include "port/sprite_pack.h"

#include "coding/memory_input.h"
#include "coding/status.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"

namespace vellumar {
namespace {

bool readSprite(std::string_view spriteBytes, C1Sprite* sprite) {
  MemoryInput input(spriteBytes);
  return sprite->readC1Sprite(input) == ReadStatus::kComplete;
}

}  // namespace

std::optional<ConvertedSpriteSize> measureOfferedSprite(std::string_view spriteBytes) {
  C1Sprite source;
  if (!readSprite(spriteBytes, &source)) return std::nullopt;
  return ConvertedSpriteSize{static_cast<uint16_t>(source.images.size()),
                             convertedSpriteLength(source)};
}

bool writeOfferedSprite(std::string_view spriteBytes, std::ostream& output) {
  C1Sprite source;
  return readSprite(spriteBytes, &source) &&
         writeConvertedSprite(source, output) == WriteStatus::kWritten;
}

}  // namespace vellumar
