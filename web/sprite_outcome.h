// The page's conversion of a sprite file, as vellumar-sprite converts it.

#ifndef VELLUMAR_WEB_SPRITE_OUTCOME_H_
#define VELLUMAR_WEB_SPRITE_OUTCOME_H_

#include <string>
#include <string_view>
#include <vector>

#include "web/outcome.h"

namespace vellumar {

// Converts the Creatures 1 sprite file `name` whose bytes are `bytes`: the Creatures 2 sprite
// file, saved as `name` with the extension .s16, and its images as pictures; or the refusal
// vellumar-sprite writes for it.
Outcome convertSpriteFile(const std::string& name, std::string_view bytes);

// Appends the converted images of the sprite file `bytes` to `pictures`, each in `group`;
// nothing for a file that cannot be converted.
void addSpritePictures(const std::string& group, std::string_view bytes,
                       std::vector<Picture>* pictures);

}  // namespace vellumar

#endif  // VELLUMAR_WEB_SPRITE_OUTCOME_H_
