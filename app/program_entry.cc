#include "app/program_entry.h"

#include "app/console.h"
#include "app/file_names.h"

namespace vellumar {

int runProgram(int argc, char** argv, ProgramRun run) {
  useSystemFileNames();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const ExitStatus status = run(arguments);
  holdOwnConsoleOpen();
  return static_cast<int>(status);
}

}  // namespace vellumar
