// The page's conversion of a sprite file, as vellumar-sprite converts it.

#ifndef VELLUMAR_WEB_SPRITE_OUTCOME_H_
#define VELLUMAR_WEB_SPRITE_OUTCOME_H_

#include <istream>
#include <ostream>
#include <string>

#include "web/outcome.h"

namespace vellumar {

// Converts the Creatures 1 sprite file `name` read from `input`: writes the Creatures 2 sprite
// file, saved as `name` with the extension .s16, to `output`, and shows its images under `name`;
// or gives the refusal vellumar-sprite writes for it, with nothing written. The caller examines
// the output's state.
Outcome convertSpriteFile(const std::string& name, std::istream& input, std::ostream& output);

}  // namespace vellumar

#endif  // VELLUMAR_WEB_SPRITE_OUTCOME_H_
