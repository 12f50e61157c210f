#include "app/cob_run.h"

#include <fstream>
#include <iostream>
#include <optional>

#include "app/console.h"
#include "app/file_names.h"
#include "app/memory_guard.h"
#include "app/remover_lines.h"
#include "app/source_steps.h"
#include "app/target_steps.h"
#include "coding/status.h"
#include "convert/convert.h"
#include "lines/lines.h"

namespace vellumar {
namespace {

void writeUsage(std::ostream& stream) {
  writeLines(stream, {
                         "usage: Vellumar <c1.cob> <c2.cob> <image_file.s16> [remover.rcb]",
                         "Converts the Creatures 1 cob called <c1.cob> into the creatures 2",
                         "cob format.",
                         "<image_file.s16> should be the image file that this cob uses. If there",
                         "is no image file just use one that exists already like cmac.s16.",
                         "[remover.rcb] is an optional filename for a creatures 1 cob remover.",
                         "If this provided then the remove script will be added to <c2.cob>.",
                         "For example,",
                         "Vellumar \"My Cob.cob\" \"My Cob2.cob\" pets.s16 \"My Cob.rcb\"",
                         "",
                         "This will create a cob that will work with the Creatures 2 object",
                         "injector. Copy 'My Cob2.cob' into the 'Objects' subdirectory",
                         "of your Creatures 2 installation and it will be ready for use.",
                     });
}

// The command line's arguments, exactly as typed.
struct RunArguments {
  std::string sourcePath;
  std::string targetPath;
  std::string imageFile;
  std::optional<std::string> removerPath;
};

// The remover's first injection script, or an empty script, with a line saying why, when the
// remover named by `argument` cannot give one. A remover problem never stops the conversion.
std::string takeRemoveScript(const std::string& argument) {
  std::ifstream input;
  if (!openInputFile(argument, input)) {
    reportRemoverProblem(RemoverProblem::kCannotOpen, argument);
    return {};
  }
  C1Cob remover;
  const std::optional<ReadStatus> status = withinMemory([&] { return remover.readC1Cob(input); });
  if (!status) {
    reportRemoverProblem(RemoverProblem::kNotEnoughMemory, argument);
  } else if (*status == ReadStatus::kCreatures2Cob) {
    reportRemoverProblem(RemoverProblem::kCreatures2Cob, argument);
  } else if (*status == ReadStatus::kCutShort) {
    reportRemoverProblem(RemoverProblem::kCutShort, argument);
  } else if (remover.injectionScripts.empty()) {
    reportRemoverProblem(RemoverProblem::kNoInjectionScript, argument);
  } else {
    return remover.injectionScripts.front();
  }
  return {};
}

// Writes the refusal of a conversion on its stream (the lines about many injection scripts on
// standard output, the others on standard error): true for a source converted (kConverted);
// otherwise false, with the line or lines that say why.
bool reportConversion(ConvertStatus status, const std::string& sourceArgument) {
  switch (status) {
    case ConvertStatus::kConverted:
      return true;
    case ConvertStatus::kTooLarge:
      writeLine(std::cerr, {tooLargeRefusal(kObjectSource, sourceArgument)});
      return false;
    case ConvertStatus::kManyInjectionScripts:
      writeLine(std::cout, {kManyInjectionScriptsLines});
      return false;
  }
  return false;
}

// Announces the conversion and reads the opened source; false, with a line saying why, when the
// source cannot be converted. Its injection scripts are checked here, before the target.
bool readSource(std::istream& input, const std::string& argument, C1Cob* source) {
  writeLine(std::cout, {convertingLine(argument)});
  const ReadStatus status = source->readC1Cob(input);
  if (status != ReadStatus::kComplete) {
    writeLine(std::cerr, {objectReadRefusal(status, argument)});
    return false;
  }
  if (fitsOneInjectionScript(*source)) return true;
  return reportConversion(ConvertStatus::kManyInjectionScripts, argument);
}

}  // namespace

bool convertSource(const C1Cob& source, const std::string& sourceArgument,
                   const std::string& imageFile, const std::string& removeScript, C2Cob* target) {
  const C2Dependency image{C2Dependency::kSprite, imageFile};
  return reportConversion(convertCob(source, *target, {image}, removeScript), sourceArgument);
}

namespace {

ExitStatus convertFiles(const RunArguments& arguments) {
  // The source stays open until the target has been written and closed.
  std::ifstream input;
  if (!openSource(kObjectSource, arguments.sourcePath, input)) return ExitStatus::kFailed;
  const std::string removeScript =
      arguments.removerPath ? takeRemoveScript(*arguments.removerPath) : std::string();

  C1Cob source;
  if (!readSource(input, arguments.sourcePath, &source)) return ExitStatus::kFailed;

  std::vector<std::string> inputs{arguments.sourcePath};
  if (arguments.removerPath) inputs.push_back(*arguments.removerPath);
  if (!acceptTarget(kObjectTarget, arguments.targetPath, inputs)) return ExitStatus::kFailed;

  C2Cob target;
  const auto writeObject = [&target](std::ostream& output) {
    return target.writeC2Cob(output) == WriteStatus::kWritten;
  };
  if (!convertSource(source, arguments.sourcePath, arguments.imageFile, removeScript, &target) ||
      !writeTarget(kObjectTarget, arguments.targetPath, writeObject)) {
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
  return convertWithinMemory(kObjectSource, run.sourcePath, [&run] { return convertFiles(run); });
}

}  // namespace vellumar
