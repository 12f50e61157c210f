// Runs a program on a terminal of its own, as a person starts it from a terminal window.
//
// Under Wine, a Windows program started on a terminal gets a console of its own, as one started
// by a double click or by a file dropped on it does on Windows: so the tests see, on Linux, what
// a player sees in that window. Wine draws the console on the terminal with control sequences;
// the screen text here is what they draw, in the terminal's UTF-8.

#ifndef VELLUMAR_TESTS_CLI_TERMINAL_H_
#define VELLUMAR_TESTS_CLI_TERMINAL_H_

#include <string>
#include <vector>

#include "tests/cli_harness.h"

namespace vellumar {

struct TerminalRun {
  int exitStatus = -1;  // -1 when the process did not exit normally, or was stopped
  std::string screen;   // the lines shown, each ending in '\n'
  bool waited = false;  // the program was still running when `prompt` showed, and got Enter
};

// Starts `program` with `arguments` in `workingFolder` with a terminal as its standard input,
// output and error, and `environment` set. Once the screen shows `prompt`, types Enter. A run
// still going after a minute is stopped.
TerminalRun runInTerminal(Program program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder, const std::string& prompt,
                          const ProcessEnvironment& environment = {});

}  // namespace vellumar

#endif  // VELLUMAR_TESTS_CLI_TERMINAL_H_
