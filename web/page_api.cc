// What the page's worker calls in the WebAssembly module. The worker holds the files of one job,
// numbered from 0, which the module reads and whose converted file it writes through
// web/page_files.h; an operation leaves one outcome behind (a report as JSON text and the
// pictures to show). The worker starts a fresh module for each job, so that the memory a job
// took goes back when it ends.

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

// Runs `operate`; a conversion that runs out of memory is refused as the command-line programs
// refuse it, and whatever it wrote is dropped by the worker.
void keepOutcomeOf(std::string_view kind, const std::string& name,
                   const std::function<Outcome()>& operate) {
  lastOutcome() = Outcome();
  try {
    lastOutcome() = operate();
    return;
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
  vellumar::keepOutcomeOf(vellumar::kSpriteSource, sourceName, [&] {
    vellumar::PageFileInput input(0);
    vellumar::PageOutput output;
    vellumar::Outcome outcome = vellumar::convertSpriteFile(sourceName, input, output);
    output.flush();
    return outcome;
  });
  return vellumar::lastOutcome().converted ? 1 : 0;
}

// Ports the Creatures 1 object held as file 0 with the remover held as file 1 when `hasRemover`,
// and the files after them offered, as vellumar-port does: `names` holds the `fileCount` files'
// names (UTF-8), each ending in a zero byte. Returns whether it was ported.
int vellumar_port(const char* names, uint32_t fileCount, int hasRemover) {
  const std::vector<std::string> fileNames = vellumar::namesAt(names, fileCount);
  vellumar::keepOutcomeOf(vellumar::kObjectSource, fileNames.front(), [&] {
    std::vector<std::string> bytes;
    bytes.reserve(fileNames.size());
    for (uint32_t i = 0; i < fileCount; ++i) {
      bytes.push_back(vellumar::readWholePageFile(static_cast<int>(i)));
    }
    const vellumar::NamedBytes object{fileNames[0], bytes[0]};
    std::optional<vellumar::NamedBytes> remover;
    if (hasRemover) remover = vellumar::NamedBytes{fileNames[1], bytes[1]};
    std::vector<vellumar::NamedBytes> offered;
    for (size_t i = hasRemover ? 2 : 1; i < fileNames.size(); ++i) {
      offered.push_back({fileNames[i], bytes[i]});
    }
    vellumar::PageOutput output;
    vellumar::Outcome outcome = vellumar::portObjectFiles(object, remover, offered, output);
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

// Memory for the names handed to an operation, or null when there is not enough.
char* vellumar_take_memory(uint32_t size) {
  return static_cast<char*>(std::malloc(size == 0 ? 1 : size));
}

}  // extern "C"
