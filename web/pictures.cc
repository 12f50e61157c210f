/*
 * Turns decoded pictures into the outcome's 16-bit pictures: a thumbnail is copied whole, while a
 * sprite file's images are added in order until either 100 images or the shared pixel budget would
 * be passed. Thumbnail pixels never count against that budget.
 */
#include "web/pictures.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "convert/colour_table.h"

namespace vellumar {
namespace {

constexpr size_t kImagesShownPerFile = 100;
constexpr uint64_t kPixelsShown = uint64_t{1} << 21;  // each 2 bytes here, 8 in the page

constexpr std::string_view kThumbnail = "thumbnail";

uint64_t pixelsShown(const Outcome& outcome) {
  uint64_t pixels = 0;
  for (const Picture& picture : outcome.pictures) {
    if (picture.group != kThumbnail) pixels += picture.colours.size();
  }
  return pixels;
}

}  // namespace

void addThumbnail(const C2Picture& picture, Outcome* outcome) {
  Picture thumbnail{std::string(kThumbnail), picture.width, picture.height, {}};
  thumbnail.colours.reserve(picture.pixels.size());
  for (const uint32_t colour : picture.pixels) {
    // Only the low 16 bits of each pixel are kept.
    thumbnail.colours.push_back(static_cast<uint16_t>(colour));
  }
  outcome->pictures.push_back(std::move(thumbnail));
}

void addSpritePictures(const std::string& group, const C1Sprite& sprite, Outcome* outcome) {
  // The group is listed with the file's full image count, even when the budget leaves none of its
  // images shown.
  outcome->pictureGroups.push_back({group, sprite.images.size()});
  // The std::min stops the subtraction from wrapping when earlier files already hold more than the
  // budget.
  uint64_t pixelsLeft = kPixelsShown - std::min(kPixelsShown, pixelsShown(*outcome));
  for (size_t k = 0; k < sprite.images.size() && k < kImagesShownPerFile; ++k) {
    const C1SpriteImage& image = sprite.images[k];
    // Returning, not skipping, means a smaller later image is never shown after a larger one
    // fails, so the images shown are always the file's first ones.
    if (image.pixelCount() > pixelsLeft) return;
    pixelsLeft -= image.pixelCount();
    Picture picture{group, image.width, image.height, {}};
    const uint8_t* indices = sprite.pixelsOf(image);
    picture.colours.resize(static_cast<size_t>(image.pixelCount()));
    for (size_t i = 0; i < picture.colours.size(); ++i) {
      picture.colours[i] = static_cast<uint16_t>(colourTable[indices[i]]);
    }
    outcome->pictures.push_back(std::move(picture));
  }
}

}  // namespace vellumar
