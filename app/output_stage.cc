#include "app/output_stage.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "app/console.h"
#include "app/file_names.h"
#include "app/target_file.h"
#include "convert/convert.h"

namespace vellumar {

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
  const auto writeObject = [&target](std::ostream& output) {
    return target.writeC2Cob(output) == WriteStatus::kWritten;
  };
  const std::optional<std::filesystem::path> path = pathOfArgument(targetArgument);
  switch (path ? writeTargetFile(*path, writeObject) : TargetStatus::kCannotCreate) {
    case TargetStatus::kWritten:
      return true;
    case TargetStatus::kCannotCreate:
      writeLine(std::cerr, {"Could not create creatures 2 cob file: ", targetArgument});
      return false;
    case TargetStatus::kWriteFailed:
      writeLine(std::cerr, {"Could not write creatures 2 cob file: ", targetArgument});
      return false;
  }
  return false;
}

}  // namespace vellumar
