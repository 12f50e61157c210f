#include "app/program_entry.h"

#include <iostream>

#include "app/console.h"
#include "app/file_names.h"

namespace vellumar {

int runProgram(int argc, char** argv, ProgramRun run, WriteHelp doubleClickHelp) {
  useSystemFileNames();
  const WideConsoleOutput wideConsole;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const bool ownConsole = consoleIsOwn();
  ExitStatus status = ExitStatus::kWrongUsage;
  if (ownConsole && arguments.empty()) {
    writeBanner(std::cout);
    doubleClickHelp(std::cout);
  } else {
    status = run(arguments);
    // A file dropped on a program whose command line needs more, such as vellumar.exe: after
    // the usage text, the same plain lines.
    if (ownConsole && status == ExitStatus::kWrongUsage) doubleClickHelp(std::cout);
  }
  if (ownConsole) waitForEnter();
  return static_cast<int>(status);
}

}  // namespace vellumar
