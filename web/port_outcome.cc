#include "web/port_outcome.h"

#include <sstream>
#include <utility>

#include "c2cob/c2cob.h"
#include "lines/lines.h"
#include "port/port_lines.h"
#include "port/sprite_pack.h"
#include "web/sprite_outcome.h"

namespace vellumar {
namespace {

constexpr std::string_view kThumbnail = "thumbnail";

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
    outcome->notes.push_back(nonFileWordLine(word));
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
  const std::string removerName = remover ? remover->name : std::string();
  if (report.remover == RemoverStatus::kUsed)
    outcome.notes.push_back(usingRemoverLine(removerName));
  if (const RemoverProblem problem = removerProblemOf(report.remover);
      problem != RemoverProblem::kNone) {
    outcome.notes.push_back(removerProblemLine(problem, removerName));
  }
  std::ostringstream output;
  if (status == PortStatus::kPorted) writePort(plan, output);
  if (status != PortStatus::kPorted || !output) {
    outcome.refusal = portRefusal(status, object.name, report.problemFile, report.spriteStatus);
    return outcome;
  }
  outcome.output = output.str();
  outcome.converted = true;
  outcome.saveName = withExtension(object.name, kPortEnding);
  addThumbnail(plan.agent.picture, &outcome.pictures);
  addUsedFiles(report, plan, &outcome);
  return outcome;
}

}  // namespace vellumar
