#include "app/output_stage.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>

#include "app/console.h"
#include "app/file_names.h"
#include "convert/convert.h"

namespace vellumar {
namespace {

namespace fs = std::filesystem;

bool namesAnyOf(const fs::path& target, const std::vector<fs::path>& inputs) {
  for (const fs::path& input : inputs) {
    std::error_code error;  // a path that does not exist names no input
    if (fs::equivalent(target, input, error)) return true;
  }
  return false;
}

// Removes an incomplete target, unless it is something other than a plain file (a device).
void removeIncompleteTarget(const fs::path& path) {
  std::error_code error;
  if (fs::is_regular_file(path, error)) fs::remove(path, error);
}

}  // namespace

bool acceptTarget(const std::string& targetArgument,
                  const std::vector<std::string>& inputArguments) {
  const std::optional<std::filesystem::path> target = pathOfArgument(targetArgument);
  if (!target) return true;  // it names no file at all: writing it will say so
  std::vector<std::filesystem::path> inputs;
  for (const std::string& input : inputArguments) {
    if (std::optional<std::filesystem::path> path = pathOfArgument(input)) inputs.push_back(*path);
  }
  if (!namesAnyOf(*target, inputs)) return true;
  writeLine(std::cerr,
            {"Could not create creatures 2 cob file (it is an input file): ", targetArgument});
  return false;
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
  const std::optional<fs::path> path = pathOfArgument(targetArgument);
  std::ofstream output;
  if (path) output.open(*path, std::ios::binary | std::ios::trunc);
  if (!output.is_open()) {
    writeLine(std::cerr, {"Could not create creatures 2 cob file: ", targetArgument});
    return false;
  }
  const bool written = target.writeC2Cob(output) == WriteStatus::kWritten;
  output.close();
  if (!written || output.fail()) {
    removeIncompleteTarget(*path);
    writeLine(std::cerr, {"Could not write creatures 2 cob file: ", targetArgument});
    return false;
  }
  return true;
}

}  // namespace vellumar
