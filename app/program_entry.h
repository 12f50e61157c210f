// What every program of the project does around its run: file names read as the system reads
// them before anything else, names shown right on a Windows console, and, in a console window of
// its own, a few plain lines on what to do when there is nothing to work on, and the window kept
// open at the end.

#ifndef VELLUMAR_APP_PROGRAM_ENTRY_H_
#define VELLUMAR_APP_PROGRAM_ENTRY_H_

#include <string>
#include <vector>

#include "app/double_click.h"
#include "app/exit_status.h"

namespace vellumar {

using ProgramRun = ExitStatus (*)(const std::vector<std::string>& arguments);

// Runs `run` on the arguments after the program's name, as main receives them, and returns the
// status for main to return. In a console window of its own, started by a double click with no
// argument, the program writes the banner and `doubleClickHelp` instead, and ends with status 2;
// given arguments that are not enough (a file dropped on vellumar.exe), it writes
// `doubleClickHelp` after the usage text.
int runProgram(int argc, char** argv, ProgramRun run, WriteHelp doubleClickHelp);

}  // namespace vellumar

#endif  // VELLUMAR_APP_PROGRAM_ENTRY_H_
