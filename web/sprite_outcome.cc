/*
 * Reads a whole Creatures 1 sprite file, then writes its conversion. It stops with a refusal if
 * the read is incomplete or the write fails.
 */
#include "web/sprite_outcome.h"

#include "lines/lines.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"
#include "web/pictures.h"

namespace vellumar {

Outcome convertSpriteFile(const std::string& name, std::istream& input, std::ostream& output) {
  Outcome outcome;
  C1Sprite source;
  const ReadStatus read = source.readC1Sprite(input);
  if (read != ReadStatus::kComplete) {
    outcome.refusal = spriteReadRefusal(read, name);
    return outcome;
  }
  // Any write status other than written is reported as the result being too large.
  if (writeConvertedSprite(source, output) != WriteStatus::kWritten) {
    outcome.refusal = tooLargeRefusal(kSpriteSource, name);
    return outcome;
  }
  outcome.converted = true;
  outcome.saveName = withExtension(name, ".s16");
  // The size is computed from the source rather than counted from the output.
  outcome.outputSize = convertedSpriteLength(source);
  addSpritePictures(name, source, &outcome);
  return outcome;
}

}  // namespace vellumar
