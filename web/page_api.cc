// What the page calls in the WebAssembly module. The page copies each input into memory taken
// with vellumar_take_memory; an operation reads its inputs there and leaves one outcome behind
// (the converted file's bytes, a report as JSON text, the pictures to show) until the next
// operation or vellumar_forget.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lines/lines.h"
#include "port/port.h"
#include "web/outcome.h"
#include "web/port_outcome.h"
#include "web/sprite_outcome.h"

namespace vellumar {
namespace {

Outcome& lastOutcome() {
  static Outcome outcome;
  return outcome;
}

// The files offered to the next port: their names, and their bytes in the page's memory.
std::vector<OfferedFile>& offeredFiles() {
  static std::vector<OfferedFile> files;
  return files;
}

std::string_view bytesAt(const uint8_t* bytes, uint32_t size) {
  if (!bytes) return {};
  return {reinterpret_cast<const char*>(bytes), size};
}

// Runs `operate` with the last outcome forgotten, so that its memory is free for this one; a
// conversion that runs out of memory, or whose input found no memory (`memoryFound` false), is
// refused as the command-line programs refuse it.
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

}  // namespace
}  // namespace vellumar

extern "C" {

// Memory for an input of `size` bytes, or null when there is not enough.
uint8_t* vellumar_take_memory(uint32_t size) {
  return static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : size));
}

void vellumar_give_back_memory(uint8_t* memory) { std::free(memory); }

// Converts the Creatures 1 sprite file `name` (UTF-8), whose bytes are at `bytes` (null when no
// memory was found for them), as vellumar-sprite does. Returns whether it was converted.
int vellumar_convert_sprite(const char* name, const uint8_t* bytes, uint32_t size) {
  const std::string sourceName(name);
  vellumar::keepOutcomeOf(vellumar::kSpriteSource, sourceName, bytes != nullptr, [&] {
    return vellumar::convertSpriteFile(sourceName, vellumar::bytesAt(bytes, size));
  });
  return vellumar::lastOutcome().converted ? 1 : 0;
}

// Offers the file `name` (UTF-8), whose bytes stay at `bytes` until the next port, to the
// next port.
void vellumar_offer(const char* name, const uint8_t* bytes, uint32_t size) {
  vellumar::offeredFiles().push_back({name, vellumar::bytesAt(bytes, size)});
}

// Ports the Creatures 1 object `name` whose bytes are at `bytes`, with the remover
// `removerName` whose bytes are at `remover` (null for none) and the files offered since the
// last port, as vellumar-port does. Null bytes for the object mean that no memory was found for
// it or for a file offered. Returns whether it was ported.
int vellumar_port(const char* name, const uint8_t* bytes, uint32_t size, const char* removerName,
                  const uint8_t* remover, uint32_t removerSize) {
  const std::vector<vellumar::OfferedFile> offered = std::move(vellumar::offeredFiles());
  vellumar::offeredFiles().clear();
  const vellumar::NamedBytes object{name, vellumar::bytesAt(bytes, size)};
  std::optional<vellumar::NamedBytes> removerFile;
  if (remover) removerFile = {removerName, vellumar::bytesAt(remover, removerSize)};
  vellumar::keepOutcomeOf(vellumar::kObjectSource, object.name, bytes != nullptr,
                          [&] { return vellumar::portObjectFiles(object, removerFile, offered); });
  return vellumar::lastOutcome().converted ? 1 : 0;
}

// The last outcome: its report, the bytes of the file to save, and the colours of the report's
// pictures, in its order.
const char* vellumar_report() {
  static std::string report;
  report = vellumar::lastOutcome().reportJson();
  return report.c_str();
}
const char* vellumar_output() { return vellumar::lastOutcome().output.data(); }
uint32_t vellumar_output_size() {
  return static_cast<uint32_t>(vellumar::lastOutcome().output.size());
}
const uint16_t* vellumar_picture_colours(uint32_t index) {
  const std::vector<vellumar::Picture>& pictures = vellumar::lastOutcome().pictures;
  return index < pictures.size() ? pictures[index].colours.data() : nullptr;
}

void vellumar_forget() { vellumar::lastOutcome() = vellumar::Outcome(); }

}  // extern "C"
