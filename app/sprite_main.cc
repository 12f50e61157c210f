#include <string>
#include <vector>

#include "app/file_names.h"
#include "app/sprite_run.h"

int main(int argc, char** argv) {
  vellumar::useSystemFileNames();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return static_cast<int>(vellumar::runVellumarSprite(arguments));
}
