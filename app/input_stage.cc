#include "app/input_stage.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <stdexcept>

#include "app/console.h"
#include "app/output_stage.h"
#include "c1cob/c1cob.h"

namespace vellumar {
namespace {

constexpr std::string_view kNotAdded = ", script will not be added.";

// Opens `path` for reading in binary mode. A directory is not a file that can be read.
bool openInput(const std::string& path, std::ifstream& stream) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  stream.open(path, std::ios::binary);
  return stream.is_open();
}

// The remover's first injection script, or an empty script, with a line saying why, when the
// remover cannot give one. A remover problem never stops the conversion.
std::string takeRemoveScript(const std::string& path) {
  std::ifstream input;
  if (!openInput(path, input)) {
    writeLine(std::cout, {"Could not open remover cob file: ", path, kNotAdded});
    return {};
  }
  C1Cob remover;
  if (remover.readC1Cob(input) != ReadStatus::kComplete) {
    writeLine(std::cout, {"Could not read remover cob file (it is cut short): ", path, kNotAdded});
    return {};
  }
  if (remover.injectionScripts.empty()) {
    writeLine(std::cout, {"Remover cob file has no injection script: ", path, kNotAdded});
    return {};
  }
  return remover.injectionScripts.front();
}

ExitStatus convertFiles(const RunArguments& arguments) {
  // The source stays open until the target has been written and closed.
  std::ifstream input;
  if (!openInput(arguments.sourcePath, input)) {
    writeLine(std::cerr, {"Could not open creatures 1 cob file: ", arguments.sourcePath});
    return ExitStatus::kFailed;
  }
  const std::string removeScript =
      arguments.removerPath ? takeRemoveScript(*arguments.removerPath) : std::string();

  writeLine(std::cout, {"Converting ", arguments.sourcePath, "..."});
  C1Cob source;
  if (source.readC1Cob(input) != ReadStatus::kComplete) {
    writeLine(std::cerr,
              {"Could not read creatures 1 cob file (it is cut short): ", arguments.sourcePath});
    return ExitStatus::kFailed;
  }
  if (source.injectionScripts.size() > 1) {
    writeLine(std::cout, {"Sorry, Vellumar cannot currently convert cobs that have"});
    writeLine(std::cout, {"more than one injection/import script."});
    return ExitStatus::kFailed;
  }
  return runOutputStage(source, removeScript, arguments);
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
  // than the address space holds, ends the run before the target file is created.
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
