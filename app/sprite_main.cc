#include <string>
#include <vector>

#include "app/console.h"
#include "app/file_names.h"
#include "app/sprite_run.h"

int main(int argc, char** argv) {
  vellumar::useSystemFileNames();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const vellumar::ExitStatus status = vellumar::runVellumarSprite(arguments);
  vellumar::holdOwnConsoleOpen();
  return static_cast<int>(status);
}
