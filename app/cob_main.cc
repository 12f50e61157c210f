/*
 * Hands runVellumar and its double-click help lines to runProgram.
 */
#include "app/cob_run.h"
#include "app/program_entry.h"

int main(int argc, char** argv) {
  return vellumar::runProgram(argc, argv, vellumar::runVellumar,
                              vellumar::writeVellumarDoubleClickHelp);
}
