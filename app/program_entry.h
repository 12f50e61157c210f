// What every program of the project does around its run: file names read as the system reads
// them before anything else, and a console window of its own kept open at the end.

#ifndef VELLUMAR_APP_PROGRAM_ENTRY_H_
#define VELLUMAR_APP_PROGRAM_ENTRY_H_

#include <string>
#include <vector>

#include "app/exit_status.h"

namespace vellumar {

using ProgramRun = ExitStatus (*)(const std::vector<std::string>& arguments);

// Runs `run` on the arguments after the program's name, as main receives them, and returns the
// status for main to return.
int runProgram(int argc, char** argv, ProgramRun run);

}  // namespace vellumar

#endif  // VELLUMAR_APP_PROGRAM_ENTRY_H_
