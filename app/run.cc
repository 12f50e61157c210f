/*
 * Drives the vellumar converter. runVellumar checks the argument count and then runs convertFiles
 * inside convertWithinMemory, which turns an allocation failure into a failed status with one line
 * on standard error. convertFiles opens the source, takes the remove script, reads the source,
 * checks the target against every input, then converts and writes. The source stream stays open
 * throughout.
 */
#include "app/run.h"

#include <fstream>
#include <iostream>
#include <new>
#include <stdexcept>

#include "app/console.h"
#include "app/input_stage.h"
#include "app/output_stage.h"
#include "app/target_steps.h"
#include "c1cob/c1cob.h"
#include "c2cob/c2cob.h"

namespace vellumar {
namespace {

constexpr std::string_view kSourceKind = "creatures 1 cob file";
constexpr std::string_view kTargetKind = "creatures 2 cob file";

ExitStatus convertFiles(const RunArguments& arguments) {
  // The source stays open until the target has been written and closed.
  std::ifstream input;
  if (!openSource(arguments.sourcePath, input)) return ExitStatus::kFailed;
  const std::string removeScript =
      arguments.removerPath ? takeRemoveScript(*arguments.removerPath) : std::string();

  C1Cob source;
  if (!readSource(input, arguments.sourcePath, &source)) return ExitStatus::kFailed;

  // The target is checked against the source and, when one is given, the remover, so that writing
  // cannot overwrite either input.
  std::vector<std::string> inputs{arguments.sourcePath};
  if (arguments.removerPath) inputs.push_back(*arguments.removerPath);
  if (!acceptTarget(kTargetKind, arguments.targetPath, inputs)) return ExitStatus::kFailed;

  C2Cob target;
  const auto writeObject = [&target](std::ostream& output) {
    return target.writeC2Cob(output) == WriteStatus::kWritten;
  };
  // Short-circuit order: if the conversion fails, writeTarget is never called and the target path
  // is left alone.
  if (!convertSource(source, arguments.sourcePath, arguments.imageFile, removeScript, &target) ||
      !writeTarget(kTargetKind, arguments.targetPath, writeObject)) {
    return ExitStatus::kFailed;
  }
  return ExitStatus::kConverted;
}

}  // namespace

ExitStatus runVellumar(const std::vector<std::string>& arguments) {
  writeBanner(std::cout);
  if (arguments.size() != 3 && arguments.size() != 4) {
    writeUsage(std::cerr);
    return ExitStatus::kWrongUsage;
  }
  // The arguments are taken in order as source, target, image file and optional remover. With
  // three arguments, removerPath stays empty and no remove script is taken.
  RunArguments run{arguments[0], arguments[1], arguments[2], std::nullopt};
  if (arguments.size() == 4) run.removerPath = arguments[3];
  return convertWithinMemory(kSourceKind, run.sourcePath, [&run] { return convertFiles(run); });
}

ExitStatus convertWithinMemory(std::string_view sourceKind, const std::string& sourceArgument,
                               const std::function<ExitStatus()>& convert) {
  // Both catch clauses fall through to the same line, so exhausted memory and an oversized length
  // request are reported the same way.
  try {
    return convert();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  writeLine(std::cerr,
            {"Could not convert ", sourceKind, " (not enough memory): ", sourceArgument});
  return ExitStatus::kFailed;
}

}  // namespace vellumar
