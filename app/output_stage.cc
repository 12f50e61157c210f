#include "app/output_stage.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/console.h"
#include "c2cob/c2cob.h"
#include "convert/convert.h"

namespace vellumar {
namespace {

bool namesSameFile(const std::string& a, const std::string& b) {
  std::error_code error;  // a path that does not exist names no input
  return std::filesystem::equivalent(a, b, error);
}

bool targetIsAnInput(const RunArguments& arguments) {
  return namesSameFile(arguments.targetPath, arguments.sourcePath) ||
         (arguments.removerPath && namesSameFile(arguments.targetPath, *arguments.removerPath));
}

// Removes an incomplete target, unless it is something other than a plain file (a device).
void removeIncompleteTarget(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) std::filesystem::remove(path, error);
}

ExitStatus writeTargetFile(const C2Cob& target, const std::string& path) {
  std::ofstream output(path, std::ios::binary | std::ios::trunc);
  if (!output.is_open()) {
    writeLine(std::cerr, {"Could not create creatures 2 cob file: ", path});
    return ExitStatus::kFailed;
  }
  const bool written = target.writeC2Cob(output) == WriteStatus::kWritten;
  output.close();
  if (!written || output.fail()) {
    removeIncompleteTarget(path);
    writeLine(std::cerr, {"Could not write creatures 2 cob file: ", path});
    return ExitStatus::kFailed;
  }
  return ExitStatus::kConverted;
}

}  // namespace

ExitStatus runOutputStage(const C1Cob& source, const std::string& removeScript,
                          const RunArguments& arguments) {
  if (targetIsAnInput(arguments)) {
    writeLine(std::cerr, {"Could not create creatures 2 cob file (it is an input file): ",
                          arguments.targetPath});
    return ExitStatus::kFailed;
  }
  C2Cob target;
  if (convertCob(source, target, arguments.imageFile, removeScript) == ConvertStatus::kTooLarge) {
    writeLine(std::cerr,
              {"Could not convert creatures 1 cob file (the result would be too large): ",
               arguments.sourcePath});
    return ExitStatus::kFailed;
  }
  return writeTargetFile(target, arguments.targetPath);
}

}  // namespace vellumar
