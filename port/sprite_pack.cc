#include "port/sprite_pack.h"

#include "coding/memory_input.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"
#include "sprite/convert_sprite.h"

namespace vellumar {
namespace {

bool readSprite(std::string_view spriteBytes, C1Sprite* sprite) {
  MemoryInput input(spriteBytes);
  return sprite->readC1Sprite(input) == ReadStatus::kComplete;
}

}  // namespace

std::optional<ConvertedSpriteSize> measureConvertedSprite(std::string_view spriteBytes) {
  C1Sprite source;
  if (!readSprite(spriteBytes, &source)) return std::nullopt;
  C2Sprite sizes;
  for (const C1SpriteImage& image : source.images) {
    sizes.images.push_back({image.width, image.height, {}});
  }
  return ConvertedSpriteSize{static_cast<uint16_t>(source.images.size()), sizes.fileLength()};
}

bool writeConvertedSprite(std::string_view spriteBytes, std::ostream& output) {
  C1Sprite source;
  C2Sprite target;
  return readSprite(spriteBytes, &source) &&
         convertSprite(source, target) == ConvertStatus::kConverted &&
         target.writeC2Sprite(output) == WriteStatus::kWritten;
}

}  // namespace vellumar
