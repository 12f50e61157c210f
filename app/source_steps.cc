#include "app/source_steps.h"

#include <iostream>

#include "app/console.h"
#include "app/file_names.h"

namespace vellumar {

bool openSource(std::string_view kind, const std::string& argument, std::ifstream& input) {
  if (openInputFile(argument, input)) return true;
  writeLine(std::cerr, {"Could not open ", kind, ": ", argument});
  return false;
}

}  // namespace vellumar
