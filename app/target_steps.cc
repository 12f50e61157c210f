/*
 * Turns the results of target_file into the true or false that the programs act on, together with
 * the line each failure needs. acceptTarget resolves every argument through pathOfArgument and
 * refuses a target that the filesystem finds equivalent to an input. writeTarget and checkTarget
 * both pass their status through reportTarget, so a dry run prints exactly the line a real write
 * would. An argument that gives no path is accepted here and becomes kCannotCreate in the later
 * steps, so it is reported once, when it is written or checked.
 */
#include "app/target_steps.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/console.h"
#include "app/file_names.h"
#include "app/target_file.h"
#include "lines/lines.h"

namespace vellumar {

bool namesAnyOf(const std::filesystem::path& target,
                const std::vector<std::filesystem::path>& inputs) {
  return std::any_of(inputs.begin(), inputs.end(), [&target](const std::filesystem::path& input) {
    std::error_code error;  // a path that does not exist names no input
    // This overload returns false when it reports an error rather than throwing, so a target that
    // does not exist yet never matches.
    return std::filesystem::equivalent(target, input, error);
  });
}

bool acceptTarget(std::string_view kind, const std::string& targetArgument,
                  const std::vector<std::string>& inputArguments) {
  const std::optional<std::filesystem::path> target = pathOfArgument(targetArgument);
  if (!target) return true;  // it names no file at all: writing it will say so
  std::vector<std::filesystem::path> inputs;
  for (const std::string& input : inputArguments) {
    if (std::optional<std::filesystem::path> path = pathOfArgument(input)) inputs.push_back(*path);
  }
  if (!namesAnyOf(*target, inputs)) return true;
  writeLine(std::cerr, {couldNotLine("create", kind, "it is an input file", targetArgument)});
  return false;
}

namespace {

// True for a target written (or writable); otherwise false, with the line that says why.
bool reportTarget(TargetStatus status, std::string_view kind, const std::string& targetArgument) {
  switch (status) {
    case TargetStatus::kWritten:
      return true;
    case TargetStatus::kCannotCreate:
      writeLine(std::cerr, {couldNotLine("create", kind, targetArgument)});
      return false;
    case TargetStatus::kWriteFailed:
      writeLine(std::cerr, {couldNotLine("write", kind, targetArgument)});
      return false;
  }
  // Reached only for a status outside the three listed, which counts as a failure with no line.
  return false;
}

}  // namespace

bool writeTarget(std::string_view kind, const std::string& targetArgument,
                 const std::function<bool(std::ostream&)>& write) {
  const std::optional<std::filesystem::path> path = pathOfArgument(targetArgument);
  return reportTarget(path ? writeTargetFile(*path, write) : TargetStatus::kCannotCreate, kind,
                      targetArgument);
}

bool checkTarget(std::string_view kind, const std::string& targetArgument) {
  const std::optional<std::filesystem::path> path = pathOfArgument(targetArgument);
  return reportTarget(path ? checkTargetFile(*path) : TargetStatus::kCannotCreate, kind,
                      targetArgument);
}

}  // namespace vellumar
