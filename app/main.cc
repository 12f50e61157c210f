/*
 * Hands the arguments after the program name to runVellumar and exits with its status.
 */
#include <string>
#include <vector>

#include "app/run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return static_cast<int>(vellumar::runVellumar(arguments));
}
