// The page's conversion of a sprite file alone, as vellumar-sprite converts it.

#ifndef VELLUMAR_WEB_SPRITE_OUTCOME_H_
#define VELLUMAR_WEB_SPRITE_OUTCOME_H_

#include <cstdint>
#include <string>

#include "web/outcome.h"

namespace vellumar {

// Converts the Creatures 1 sprite file `name`, whose `size` bytes are at `bytes`: the Creatures
// 2 sprite file, saved as `name` with the extension .s16, and its images as pictures; or the
// refusal vellumar-sprite writes for it.
Outcome convertSpriteFile(const std::string& name, const uint8_t* bytes, uint32_t size);

}  // namespace vellumar

#endif  // VELLUMAR_WEB_SPRITE_OUTCOME_H_
