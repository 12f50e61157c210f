#include "app/output_stage.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/console.h"
#include "convert/convert.h"

namespace vellumar {
namespace {

bool namesSameFile(const std::string& a, const std::string& b) {
  std::error_code error;  // a path that does not exist names no input
  return std::filesystem::equivalent(a, b, error);
}

// Removes an incomplete target, unless it is something other than a plain file (a device).
void removeIncompleteTarget(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) std::filesystem::remove(path, error);
}

}  // namespace

bool acceptTarget(const std::string& targetArgument,
                  const std::vector<std::string>& inputArguments) {
  for (const std::string& input : inputArguments) {
    if (namesSameFile(targetArgument, input)) {
      writeLine(std::cerr,
                {"Could not create creatures 2 cob file (it is an input file): ", targetArgument});
      return false;
    }
  }
  return true;
}

bool convertSource(const C1Cob& source, const std::string& sourceArgument,
                   const std::string& imageFile, const std::string& removeScript, C2Cob* target) {
  if (convertCob(source, *target, imageFile, removeScript) == ConvertStatus::kConverted) {
    return true;
  }
  writeLine(std::cerr, {"Could not convert creatures 1 cob file (the result would be too large): ",
                        sourceArgument});
  return false;
}

bool writeTarget(const C2Cob& target, const std::string& targetArgument) {
  std::ofstream output(targetArgument, std::ios::binary | std::ios::trunc);
  if (!output.is_open()) {
    writeLine(std::cerr, {"Could not create creatures 2 cob file: ", targetArgument});
    return false;
  }
  const bool written = target.writeC2Cob(output) == WriteStatus::kWritten;
  output.close();
  if (!written || output.fail()) {
    removeIncompleteTarget(targetArgument);
    writeLine(std::cerr, {"Could not write creatures 2 cob file: ", targetArgument});
    return false;
  }
  return true;
}

}  // namespace vellumar
