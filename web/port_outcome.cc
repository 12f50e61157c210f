#include "web/port_outcome.h"

#include <sstream>
#include <utility>

#include "c2cob/c2cob.h"
#include "port/sprite_pack.h"
#include "web/refusals.h"
#include "web/sprite_outcome.h"

namespace vellumar {
namespace {

constexpr std::string_view kThumbnail = "thumbnail";

std::string refusalOf(PortStatus status, const std::string& objectName,
                      const std::string& problemFile, ReadStatus spriteStatus) {
  switch (status) {
    case PortStatus::kCutShort:
      return refusalLine(kObjectSource, "read", kCutShort, objectName);
    case PortStatus::kCreatures2Cob:
      return refusalLine(kObjectSource, "convert", kAlreadyCreatures2, objectName);
    case PortStatus::kManyInjectionScripts:
      return std::string(kManyInjectionScripts);
    case PortStatus::kSpriteRefused:
      return spriteReadRefusal(spriteStatus, problemFile);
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
void addThumbnail(const C2Picture& picture, std::vector<Picture>* pictures) {
  Picture thumbnail{std::string(kThumbnail), picture.width, picture.height, {}};
  thumbnail.colours.reserve(picture.pixels.size());
  for (const uint32_t colour : picture.pixels) {
    thumbnail.colours.push_back(static_cast<uint16_t>(colour));
  }
  pictures->push_back(std::move(thumbnail));
}

// The images of a carried sprite file, converted again as the new object carries it.
void addCarriedSpritePictures(const CarriedFile& carried, std::vector<Picture>* pictures) {
  std::ostringstream converted;
  if (writeOfferedSprite(carried.bytes, converted)) {
    addSpritePictures(carried.file.name, converted.str(), pictures);
  }
}

void addUsedFiles(const PortReport& report, const PortPlan& plan, Outcome* outcome) {
  for (const PortedFile& ported : report.files) {
    const bool sprite = ported.file.type == C2Dependency::kSprite;
    outcome->usedFiles.push_back({sprite ? "sprite" : "sound", ported.file.name,
                                  ported.offeredName.has_value(),
                                  sprite ? uint64_t{ported.imageCount} : ported.size});
  }
  for (const CarriedFile& carried : plan.files) {
    if (carried.file.type == C2Dependency::kSprite) {
      addCarriedSpritePictures(carried, &outcome->pictures);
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
  PortPlan plan;
  PortReport report;
  const PortStatus status = planPort(input, &plan, &report);

  Outcome outcome;
  outcome.objectName = report.title;
  if (const auto note = removerNote(report.remover, remover ? remover->name : std::string())) {
    outcome.notes.push_back(*note);
  }
  std::ostringstream output;
  if (status == PortStatus::kPorted) writePort(plan, output);
  if (status != PortStatus::kPorted || !output) {
    outcome.refusal = refusalOf(status, object.name, report.problemFile, report.spriteStatus);
    return outcome;
  }
  outcome.output = output.str();
  outcome.converted = true;
  outcome.saveName = withExtension(object.name, "-c2.cob");
  addThumbnail(plan.agent.picture, &outcome.pictures);
  addUsedFiles(report, plan, &outcome);
  return outcome;
}

}  // namespace vellumar
