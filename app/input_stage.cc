/*
 * Opens and reads the source object and the remover, writing a line for each failure.
 * takeRemoveScript turns any remover trouble into an empty script, reported on standard output, so
 * the conversion still goes on. openSource and readSource report on standard error and return
 * false, and that stops the caller. Of the two reads, only the remover's is guarded here against
 * running out of memory.
 */
#include "app/input_stage.h"

#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/console.h"
#include "app/file_names.h"

namespace vellumar {
namespace {

// Every remover line ends with this, because a failed remover only drops the remove script.
constexpr std::string_view kNotAdded = ", script will not be added.";

// Reads `cob` from `input`; nothing when its picture does not fit in memory (or in the address
// space).
std::optional<ReadStatus> readWithinMemory(std::istream& input, C1Cob* cob) {
  // Only these two exceptions are swallowed into nothing; any other exception from the reader
  // leaves this function.
  try {
    return cob->readC1Cob(input);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return std::nullopt;
}

}  // namespace

bool openSource(const std::string& argument, std::ifstream& input) {
  if (openInputFile(argument, input)) return true;
  writeLine(std::cerr, {"Could not open creatures 1 cob file: ", argument});
  return false;
}

std::string takeRemoveScript(const std::string& argument) {
  std::ifstream input;
  if (!openInputFile(argument, input)) {
    writeLine(std::cout, {"Could not open remover cob file: ", argument, kNotAdded});
    return {};
  }
  C1Cob remover;
  const std::optional<ReadStatus> status = readWithinMemory(input, &remover);
  if (!status) {
    writeLine(std::cout,
              {"Could not read remover cob file (not enough memory): ", argument, kNotAdded});
  } else if (*status == ReadStatus::kCreatures2Cob) {
    writeLine(std::cout, {"Remover cob file is a creatures 2 cob: ", argument, kNotAdded});
  } else if (*status == ReadStatus::kCutShort) {
    writeLine(std::cout,
              {"Could not read remover cob file (it is cut short): ", argument, kNotAdded});
  } else if (remover.injectionScripts.empty()) {
    writeLine(std::cout, {"Remover cob file has no injection script: ", argument, kNotAdded});
  } else {
    // Only the first injection script is taken; any further scripts in the remover are ignored.
    return remover.injectionScripts.front();
  }
  return {};
}

bool readSource(std::istream& input, const std::string& argument, C1Cob* source) {
  writeLine(std::cout, {"Converting ", argument, "..."});
  switch (source->readC1Cob(input)) {
    case ReadStatus::kComplete:
      break;
    case ReadStatus::kCutShort:
      writeLine(std::cerr, {"Could not read creatures 1 cob file (it is cut short): ", argument});
      return false;
    case ReadStatus::kCreatures2Cob:
      writeLine(
          std::cerr,
          {"Could not convert creatures 1 cob file (it is already a creatures 2 cob): ", argument});
      return false;
    // These two statuses return false with no line written. The switch names every status, so
    // leaving it means kComplete.
    case ReadStatus::kCreatures2Sprite:  // found by the sprite file's reader alone
    case ReadStatus::kCreatures1Cob:
      return false;
  }
  // A source with no injection script passes. Only more than one is refused, and that refusal goes
  // to standard output rather than standard error.
  if (source->injectionScripts.size() > 1) {
    writeLine(std::cout, {"Sorry, Vellumar cannot currently convert cobs that have"});
    writeLine(std::cout, {"more than one injection/import script."});
    return false;
  }
  return true;
}

}  // namespace vellumar
