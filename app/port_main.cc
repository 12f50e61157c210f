#include "app/port_run.h"
#include "app/program_entry.h"

int main(int argc, char** argv) {
  return vellumar::runProgram(argc, argv, vellumar::runVellumarPort,
                              vellumar::writePortDoubleClickHelp);
}
