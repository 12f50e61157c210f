#include "web/port_outcome.h"

#include <sstream>
#include <utility>

#include "c1cob/c1cob.h"
#include "c2cob/c2cob.h"
#include "coding/memory_input.h"
#include "convert/convert.h"
#include "web/refusals.h"
#include "web/sprite_outcome.h"

namespace vellumar {
namespace {

constexpr std::string_view kThumbnail = "thumbnail";

std::string refusalOf(PortStatus status, const std::string& objectName,
                      const std::string& problemFile) {
  switch (status) {
    case PortStatus::kCutShort:
      return refusalLine(kObjectSource, "read", kCutShort, objectName);
    case PortStatus::kCreatures2Cob:
      return refusalLine(kObjectSource, "convert", kAlreadyCreatures2, objectName);
    case PortStatus::kManyInjectionScripts:
      return std::string(kManyInjectionScripts);
    case PortStatus::kSpriteCutShort:
      return refusalLine(kSpriteSource, "read", kCutShort, problemFile);
    case PortStatus::kTooLarge:
    case PortStatus::kPorted:
      break;
  }
  if (!problemFile.empty()) return "Could not pack file (it is too large): " + problemFile;
  return refusalLine(kObjectSource, "convert", kTooLarge, objectName);
}

// The line about the remover, when there is something to say.
std::optional<std::string> removerNote(RemoverStatus status, const std::string& removerName) {
  switch (status) {
    case RemoverStatus::kNone:
      return std::nullopt;
    case RemoverStatus::kUsed:
      return "Using remover cob file: " + removerName;
    case RemoverStatus::kCutShort:
      return "Could not read remover cob file (it is cut short): " + removerName +
             std::string(kNotAdded);
    case RemoverStatus::kCreatures2Cob:
      return "Remover cob file is a creatures 2 cob: " + removerName + std::string(kNotAdded);
    case RemoverStatus::kNoInjectionScript:
      return "Remover cob file has no injection script: " + removerName + std::string(kNotAdded);
  }
  return std::nullopt;
}

// The object's picture, upright in the converted colours, as the new object carries it.
void addThumbnail(std::string_view objectBytes, std::vector<Picture>* pictures) {
  MemoryInput input(objectBytes);
  C1Cob source;
  C2Cob converted;
  if (source.readC1Cob(input) != ReadStatus::kComplete ||
      convertCob(source, converted, {}, {}) != ConvertStatus::kConverted) {
    return;
  }
  Picture thumbnail{std::string(kThumbnail), converted.picture.width, converted.picture.height, {}};
  thumbnail.colours.reserve(converted.picture.pixels.size());
  for (const uint32_t colour : converted.picture.pixels) {
    thumbnail.colours.push_back(static_cast<uint16_t>(colour));
  }
  pictures->push_back(std::move(thumbnail));
}

const OfferedFile* offeredNamed(const std::vector<OfferedFile>& offered, const std::string& name) {
  for (const OfferedFile& file : offered) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

void addUsedFiles(const PortReport& report, const std::vector<OfferedFile>& offered,
                  Outcome* outcome) {
  for (const PortedFile& ported : report.files) {
    const bool sprite = ported.file.type == C2Dependency::kSprite;
    const bool packed = ported.offeredName.has_value();
    outcome->usedFiles.push_back({sprite ? "sprite" : "sound", ported.file.name, packed,
                                  sprite ? uint64_t{ported.imageCount} : ported.size});
    if (sprite && packed) {
      if (const OfferedFile* file = offeredNamed(offered, *ported.offeredName)) {
        addSpritePictures(ported.file.name, file->bytes, &outcome->pictures);
      }
    }
  }
  for (const NonFileWord& word : report.nonFileWords) {
    outcome->notes.push_back("Script word names no file: " + word.command + " " + word.word +
                             ", nothing will be packed for it.");
  }
}

}  // namespace

Outcome portObjectFiles(const NamedBytes& object, const std::optional<NamedBytes>& remover,
                        const std::vector<OfferedFile>& offered) {
  PortInput input{object.bytes, std::nullopt, offered};
  if (remover) input.remover = remover->bytes;
  std::ostringstream output;
  PortReport report;
  const PortStatus status = portObject(input, &output, &report);

  Outcome outcome;
  outcome.objectName = report.title;
  if (const auto note = removerNote(report.remover, remover ? remover->name : std::string())) {
    outcome.notes.push_back(*note);
  }
  if (status != PortStatus::kPorted || !output) {
    outcome.refusal = refusalOf(status, object.name, report.problemFile);
    return outcome;
  }
  outcome.output = output.str();
  outcome.converted = true;
  outcome.saveName = withExtension(object.name, "-c2.cob");
  addThumbnail(object.bytes, &outcome.pictures);
  addUsedFiles(report, offered, &outcome);
  return outcome;
}

}  // namespace vellumar
