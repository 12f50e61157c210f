#include "app/run.h"

#include <fstream>
#include <iostream>
#include <new>
#include <stdexcept>

#include "app/console.h"
#include "app/input_stage.h"
#include "app/output_stage.h"
#include "c1cob/c1cob.h"
#include "c2cob/c2cob.h"

namespace vellumar {
namespace {

ExitStatus convertFiles(const RunArguments& arguments) {
  // The source stays open until the target has been written and closed.
  std::ifstream input;
  if (!openSource(arguments.sourcePath, input)) return ExitStatus::kFailed;
  const std::string removeScript =
      arguments.removerPath ? takeRemoveScript(*arguments.removerPath) : std::string();

  C1Cob source;
  if (!readSource(input, arguments.sourcePath, &source)) return ExitStatus::kFailed;

  std::vector<std::string> inputs{arguments.sourcePath};
  if (arguments.removerPath) inputs.push_back(*arguments.removerPath);
  if (!acceptTarget(arguments.targetPath, inputs)) return ExitStatus::kFailed;

  C2Cob target;
  if (!convertSource(source, arguments.sourcePath, arguments.imageFile, removeScript, &target) ||
      !writeTarget(target, arguments.targetPath)) {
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
  RunArguments run{arguments[0], arguments[1], arguments[2], std::nullopt};
  if (arguments.size() == 4) run.removerPath = arguments[3];

  // Pictures take memory in proportion to their size; running out of it, or asking for more
  // than the address space holds, ends the run with a file at the target path left as it was.
  try {
    return convertFiles(run);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  writeLine(std::cerr,
            {"Could not convert creatures 1 cob file (not enough memory): ", run.sourcePath});
  return ExitStatus::kFailed;
}

}  // namespace vellumar
