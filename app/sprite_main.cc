/*
 * Entry point of vellumar-sprite: it hands the run function and its double-click help to
 * runProgram.
 */
#include "app/program_entry.h"
#include "app/sprite_run.h"

int main(int argc, char** argv) {
  return vellumar::runProgram(argc, argv, vellumar::runVellumarSprite,
                              vellumar::writeSpriteDoubleClickHelp);
}
