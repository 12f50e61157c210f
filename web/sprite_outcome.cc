#include "web/sprite_outcome.h"

#include <sstream>

#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"
#include "sprite/convert_sprite.h"
#include "web/byte_stream.h"
#include "web/refusals.h"

namespace vellumar {

Outcome convertSpriteFile(const std::string& name, const uint8_t* bytes, uint32_t size) {
  Outcome outcome;
  ByteStream input(bytes, size);
  C1Sprite source;
  if (source.readC1Sprite(input) != ReadStatus::kComplete) {
    outcome.refusal = refusalLine(kSpriteSource, "read", kCutShort, name);
    return outcome;
  }
  C2Sprite target;
  if (convertSprite(source, target) != ConvertStatus::kConverted) {
    outcome.refusal = refusalLine(kSpriteSource, "convert", kTooLarge, name);
    return outcome;
  }
  source = C1Sprite();  // its memory goes to the written file
  std::ostringstream output;
  if (target.writeC2Sprite(output) != WriteStatus::kWritten) {
    outcome.refusal = refusalLine(kSpriteSource, "convert", kTooLarge, name);
    return outcome;
  }
  outcome.output = output.str();
  outcome.converted = true;
  outcome.saveName = withExtension(name, ".s16");
  for (C2SpriteImage& image : target.images) {
    outcome.pictures.push_back(
        {outcome.saveName, image.width, image.height, std::move(image.pixels)});
  }
  return outcome;
}

}  // namespace vellumar
