// vellumar-sprite: converts a Creatures 1 sprite file into a Creatures 2 one.

#ifndef VELLUMAR_APP_SPRITE_RUN_H_
#define VELLUMAR_APP_SPRITE_RUN_H_

#include <string>
#include <vector>

#include "app/exit_status.h"

namespace vellumar {

// Runs the whole program for the arguments after the program's name: the banner, the check of
// the arguments, then reading the Creatures 1 sprite file, checking the target's name,
// converting and writing the Creatures 2 sprite file, and the line that says it was written, in
// that order.
ExitStatus runVellumarSprite(const std::vector<std::string>& arguments);

}  // namespace vellumar

#endif  // VELLUMAR_APP_SPRITE_RUN_H_
