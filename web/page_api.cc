// What the page's worker calls in the WebAssembly module. A sprite file alone is read a run at a
// time by the sprite reader (web/page_files.h); an object and the files offered with it, which
// the port takes as bytes in memory, are copied here by the worker first. The converted file
// leaves through web/page_files.h as it is written; an operation leaves one outcome behind (a
// report as JSON text and the pictures to show). The worker starts a fresh module for each job,
// so that the memory a job took goes back when it ends.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lines/lines.h"
#include "web/outcome.h"
#include "web/page_files.h"
#include "web/port_outcome.h"
#include "web/sprite_outcome.h"

namespace vellumar {
namespace {

Outcome& lastOutcome() {
  static Outcome outcome;
  return outcome;
}

// Runs `operate`; a conversion that runs out of memory, or whose inputs found no memory
// (`memoryFound` false), is refused as the command-line programs refuse it, and whatever it
// wrote is dropped by the worker.
void keepOutcomeOf(std::string_view kind, const std::string& name, bool memoryFound,
                   const std::function<Outcome()>& operate) {
  lastOutcome() = Outcome();
  try {
    if (memoryFound) {
      lastOutcome() = operate();
      return;
    }
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  lastOutcome() = Outcome();
  lastOutcome().refusal = notEnoughMemoryRefusal(kind, name);
}

// `count` names, each ending in a zero byte, one after another.
std::vector<std::string> namesAt(const char* names, uint32_t count) {
  std::vector<std::string> result;
  for (uint32_t i = 0; i < count; ++i) {
    result.emplace_back(names);
    names += result.back().size() + 1;
  }
  return result;
}

}  // namespace
}  // namespace vellumar

extern "C" {

// Converts the Creatures 1 sprite file held as file 0, called `name` (UTF-8), as vellumar-sprite
// does. Returns whether it was converted.
int vellumar_convert_sprite(const char* name) {
  const std::string sourceName(name);
  vellumar::keepOutcomeOf(vellumar::kSpriteSource, sourceName, true, [&] {
    vellumar::PageFileInput input(0);
    vellumar::PageOutput output;
    vellumar::Outcome outcome = vellumar::convertSpriteFile(sourceName, input, output);
    output.flush();
    return outcome;
  });
  return vellumar::lastOutcome().converted ? 1 : 0;
}

// Ports the Creatures 1 object with the remover when `hasRemover` and the files after them
// offered, as vellumar-port does (with --as-is when `asIs`): `names` holds the `fileCount` files'
// names (UTF-8), each ending in a zero byte, and `places` each one's address in this memory and
// size, one after the other; an address of 0 means that no memory was found for that file. Returns
// whether it was ported.
int vellumar_port(const char* names, uint32_t fileCount, int hasRemover, int asIs,
                  const uint32_t* places) {
  const std::vector<std::string> fileNames = vellumar::namesAt(names, fileCount);
  std::vector<vellumar::NamedBytes> files;
  bool memoryFound = true;
  for (uint32_t i = 0; i < fileCount; ++i) {
    const auto* bytes = reinterpret_cast<const char*>(uintptr_t{places[2 * i]});
    memoryFound = memoryFound && bytes != nullptr;
    files.push_back({fileNames[i], {bytes, places[2 * i + 1]}});
  }
  vellumar::keepOutcomeOf(vellumar::kObjectSource, fileNames.front(), memoryFound, [&] {
    std::optional<vellumar::NamedBytes> remover;
    if (hasRemover) remover = files[1];
    const std::vector<vellumar::NamedBytes> offered(files.begin() + (hasRemover ? 2 : 1),
                                                    files.end());
    vellumar::PageOutput output;
    vellumar::Outcome outcome =
        vellumar::portObjectFiles(files[0], remover, offered, asIs != 0, output);
    output.flush();
    return outcome;
  });
  return vellumar::lastOutcome().converted ? 1 : 0;
}

// The last outcome: its report, and the colours of the report's pictures, in its order.
const char* vellumar_report() {
  static std::string report;
  report = vellumar::lastOutcome().reportJson();
  return report.c_str();
}
const uint16_t* vellumar_picture_colours(uint32_t index) {
  const std::vector<vellumar::Picture>& pictures = vellumar::lastOutcome().pictures;
  return index < pictures.size() ? pictures[index].colours.data() : nullptr;
}

// Memory for what the worker hands an operation, or null when there is not enough. It is never
// given back: the module ends with the job.
char* vellumar_take_memory(uint32_t size) {
  return static_cast<char*>(std::malloc(size == 0 ? 1 : size));
}

}  // extern "C"
