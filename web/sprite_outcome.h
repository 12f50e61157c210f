// The page's conversion of a sprite file, as vellumar-sprite converts it, and the pictures of a
// converted one.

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

// Appends the images of `converted`, a Creatures 2 sprite file that the project wrote, to
// `pictures`, each in `group`.
void addSpritePictures(const std::string& group, std::string_view converted,
                       std::vector<Picture>* pictures);

}  // namespace vellumar

#endif  // VELLUMAR_WEB_SPRITE_OUTCOME_H_
