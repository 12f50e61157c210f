#include "web/sprite_outcome.h"

#include <sstream>
#include <utility>

#include "coding/memory_input.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"
#include "sprite/convert_sprite.h"
#include "web/refusals.h"

namespace vellumar {
namespace {

enum class SpriteStatus { kConverted, kCutShort, kTooLarge };

SpriteStatus convertBytes(std::string_view bytes, C2Sprite* target) {
  MemoryInput input(bytes);
  C1Sprite source;
  if (source.readC1Sprite(input) != ReadStatus::kComplete) return SpriteStatus::kCutShort;
  if (convertSprite(source, *target) != ConvertStatus::kConverted) return SpriteStatus::kTooLarge;
  return SpriteStatus::kConverted;
}

void movePictures(const std::string& group, C2Sprite& sprite, std::vector<Picture>* pictures) {
  for (C2SpriteImage& image : sprite.images) {
    pictures->push_back({group, image.width, image.height, std::move(image.pixels)});
  }
}

}  // namespace

Outcome convertSpriteFile(const std::string& name, std::string_view bytes) {
  Outcome outcome;
  C2Sprite target;
  const SpriteStatus status = convertBytes(bytes, &target);
  if (status == SpriteStatus::kCutShort) {
    outcome.refusal = refusalLine(kSpriteSource, "read", kCutShort, name);
    return outcome;
  }
  std::ostringstream output;
  if (status == SpriteStatus::kTooLarge || target.writeC2Sprite(output) != WriteStatus::kWritten) {
    outcome.refusal = refusalLine(kSpriteSource, "convert", kTooLarge, name);
    return outcome;
  }
  outcome.output = output.str();
  outcome.converted = true;
  outcome.saveName = withExtension(name, ".s16");
  movePictures(outcome.saveName, target, &outcome.pictures);
  return outcome;
}

void addSpritePictures(const std::string& group, std::string_view bytes,
                       std::vector<Picture>* pictures) {
  C2Sprite sprite;
  if (convertBytes(bytes, &sprite) == SpriteStatus::kConverted) {
    movePictures(group, sprite, pictures);
  }
}

}  // namespace vellumar
