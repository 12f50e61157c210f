#include "web/sprite_outcome.h"

#include <sstream>

#include "coding/little_endian.h"
#include "coding/memory_input.h"
#include "lines/lines.h"
#include "sprite/c1sprite.h"
#include "sprite/c2sprite.h"

namespace vellumar {

Outcome convertSpriteFile(const std::string& name, std::string_view bytes) {
  Outcome outcome;
  MemoryInput input(bytes);
  C1Sprite source;
  const ReadStatus read = source.readC1Sprite(input);
  if (read != ReadStatus::kComplete) {
    outcome.refusal = spriteReadRefusal(read, name);
    return outcome;
  }
  std::ostringstream output;
  if (!convertedSpriteFits(source) ||
      writeConvertedSprite(source, output) != WriteStatus::kWritten) {
    outcome.refusal = tooLargeRefusal(kSpriteSource, name);
    return outcome;
  }
  outcome.output = output.str();
  outcome.converted = true;
  outcome.saveName = withExtension(name, ".s16");
  addSpritePictures(outcome.saveName, outcome.output, &outcome.pictures);
  return outcome;
}

// The table and the pixels are read as sprite/c2sprite_format.h lays them out; a file that ends
// early shows the images it holds whole.
void addSpritePictures(const std::string& group, std::string_view converted,
                       std::vector<Picture>* pictures) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(converted.data());
  const auto holds = [&](uint64_t offset, uint64_t size) {
    return offset + size <= converted.size();
  };
  if (!holds(0, kC2SpriteHeadSize)) return;
  const uint16_t count = decodeU16(bytes + 4);
  for (uint64_t k = 0; k < count; ++k) {
    const uint64_t entry = kC2SpriteHeadSize + kC2SpriteEntrySize * k;
    if (!holds(entry, kC2SpriteEntrySize)) return;
    const uint32_t offset = decodeU32(bytes + entry);
    Picture picture{group, decodeU16(bytes + entry + 4), decodeU16(bytes + entry + 6), {}};
    const size_t pixelCount = size_t{picture.width} * picture.height;  // below 2^32
    if (!holds(offset, 2 * uint64_t{pixelCount})) return;
    picture.colours.resize(pixelCount);
    for (size_t i = 0; i < pixelCount; ++i) picture.colours[i] = decodeU16(bytes + offset + 2 * i);
    pictures->push_back(std::move(picture));
  }
}

}  // namespace vellumar
