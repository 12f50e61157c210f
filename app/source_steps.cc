/*
 * Opens a source file for reading. When it cannot, it writes a could-not-open line naming the
 * file's kind to standard error.
 */
#include "app/source_steps.h"

#include <iostream>

#include "app/console.h"
#include "app/file_names.h"
#include "lines/lines.h"

namespace vellumar {

bool openSource(std::string_view kind, const std::string& argument, std::ifstream& input) {
  if (openInputFile(argument, input)) return true;
  writeLine(std::cerr, {couldNotLine("open", kind, argument)});
  return false;
}

}  // namespace vellumar
