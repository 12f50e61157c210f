/*
 * Fills an in-memory Creatures 2 sprite from a Creatures 1 sprite that has been read. The sizes
 * are copied into the target first so that it can check its offset fields. Only after that check
 * is memory taken for each image's pixels, which are recoloured into the image's own vector
 * through colourTable.
 */
#include "sprite/convert_sprite.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "convert/colour_table.h"

namespace vellumar {
namespace {

void recolour(const uint8_t* indices, size_t count, std::vector<uint16_t>* colours) {
  // Sized first so that std::transform writes through begin() into existing elements.
  colours->resize(count);
  std::transform(indices, indices + count, colours->begin(),
                 [](uint8_t index) { return static_cast<uint16_t>(colourTable[index]); });
}

}  // namespace

ConvertStatus convertSprite(const C1Sprite& source, C2Sprite& target) {
  target.images.resize(source.images.size());
  for (size_t k = 0; k < source.images.size(); ++k) {
    target.images[k].width = source.images[k].width;
    target.images[k].height = source.images[k].height;
  }
  if (!target.fitsOffsetFields()) return ConvertStatus::kTooLarge;

  // Within that length, every image has fewer than 2^31 pixels: its count fits a size_t.
  for (size_t k = 0; k < source.images.size(); ++k) {
    const C1SpriteImage& image = source.images[k];
    recolour(source.pixelsOf(image), static_cast<size_t>(image.pixelCount()),
             &target.images[k].pixels);
  }
  return ConvertStatus::kConverted;
}

}  // namespace vellumar
