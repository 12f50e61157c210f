#include <string>
#include <vector>

#include "app/cob_run.h"
#include "app/console.h"
#include "app/file_names.h"

int main(int argc, char** argv) {
  vellumar::useSystemFileNames();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const vellumar::ExitStatus status = vellumar::runVellumar(arguments);
  vellumar::holdOwnConsoleOpen();
  return static_cast<int>(status);
}
