#include "app/port_run.h"
#include "app/program_entry.h"

#ifdef __MINGW32__
// cmd.exe hands a program its wildcards as typed: this asks the C runtime to expand `*` and `?`
// in the arguments before main, as the Windows file functions match names, in any letter case.
// A pattern that matches nothing stays as typed. vellumar-port alone takes many files.
extern "C" int _dowildcard;
int _dowildcard = -1;
#endif

int main(int argc, char** argv) {
  return vellumar::runProgram(argc, argv, vellumar::runVellumarPort,
                              vellumar::writePortDoubleClickHelp);
}
