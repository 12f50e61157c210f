#include "web/port_outcome.h"

#include <algorithm>
#include <utility>

#include "caos/check.h"
#include "coding/memory_input.h"
#include "lines/lines.h"
#include "port/port.h"
#include "port/port_lines.h"
#include "sprite/c1sprite.h"
#include "web/pictures.h"
#include "web/windows1252.h"

namespace vellumar {
namespace {

// The player's files as the port is offered them: each name in the code page that the scripts
// name files in, where it can be written in it, so that the port matches them as the game does.
std::vector<OfferedFile> offeredInScriptCodePage(const std::vector<NamedBytes>& given) {
  std::vector<OfferedFile> offered;
  for (const NamedBytes& file : given) {
    offered.push_back({windows1252FromUtf8(file.name).value_or(file.name), file.bytes});
  }
  return offered;
}

// Tells the offered files' names, as the port knows them, by the names the player gave.
class GivenNames {
 public:
  GivenNames(const std::vector<NamedBytes>& given, const std::vector<OfferedFile>& offered)
      : given_(given), offered_(offered) {}

  std::string of(const std::string& offeredName) const {
    for (size_t i = 0; i < offered_.size(); ++i) {
      if (offered_[i].name == offeredName) return given_[i].name;
    }
    return utf8FromWindows1252(offeredName);
  }

 private:
  const std::vector<NamedBytes>& given_;
  const std::vector<OfferedFile>& offered_;
};

void addUsedFiles(const PortReport& report, const GivenNames& names, Outcome* outcome) {
  for (const PortedFile& ported : report.files) {
    const bool sprite = ported.file.type == C2Dependency::kSprite;
    outcome->usedFiles.push_back(
        {sprite ? "sprite" : "sound", utf8FromWindows1252(ported.wantedName),
         utf8FromWindows1252(ported.file.name),
         ported.offeredName ? names.of(*ported.offeredName) : std::string(),
         sprite ? uint64_t{ported.imageCount} : ported.size});
  }
  for (const NonFileWord& word : report.nonFileWords) {
    outcome->notes.push_back(
        nonFileWordLine({utf8FromWindows1252(word.command), utf8FromWindows1252(word.word)}));
  }
}

// The lines are plain ASCII (caos/check.h): no code page to decode.
void addCheckLines(const PortReport& report, Outcome* outcome) {
  for (const Finding& finding : report.findings) {
    outcome->checkLines.push_back(
        {finding.kind == FindingKind::kScriptCheck ? "check" : "fix", findingLine(finding)});
  }
}

// The images of each sprite file the new object carries, under the name the player gave it.
void addCarriedPictures(const PortPlan& plan, Outcome* outcome) {
  const std::vector<UsedFile>& usedFiles = outcome->usedFiles;
  for (const CarriedFile& carried : plan.files) {
    if (carried.file.type != C2Dependency::kSprite) continue;
    const std::string storedName = utf8FromWindows1252(carried.file.name);
    const auto used = std::find_if(usedFiles.begin(), usedFiles.end(), [&](const UsedFile& file) {
      return file.storedName == storedName;
    });
    C1Sprite sprite;
    MemoryInput input(carried.bytes);
    if (used != usedFiles.end() && sprite.readC1Sprite(input) == ReadStatus::kComplete) {
      addSpritePictures(used->givenName, sprite, outcome);
    }
  }
}

}  // namespace

Outcome portObjectFiles(const NamedBytes& object, const std::optional<NamedBytes>& remover,
                        const std::vector<NamedBytes>& offered, bool asIs, std::ostream& output) {
  const std::vector<OfferedFile> offeredFiles = offeredInScriptCodePage(offered);
  const GivenNames names(offered, offeredFiles);
  PortInput input{object.bytes, std::nullopt, offeredFiles};
  if (remover) input.remover = remover->bytes;
  input.asIs = asIs;
  PortPlan plan;
  PortReport report;
  const PortStatus status = planPort(input, &plan, &report);

  Outcome outcome;
  outcome.objectName = utf8FromWindows1252(report.title);
  const std::string removerName = remover ? remover->name : std::string();
  if (report.remover == RemoverStatus::kUsed)
    outcome.notes.push_back(usingRemoverLine(removerName));
  if (const RemoverProblem problem = removerProblemOf(report.remover);
      problem != RemoverProblem::kNone) {
    outcome.notes.push_back(removerProblemLine(problem, removerName));
  }
  if (status != PortStatus::kPorted) {
    const std::string problemFile = report.problemFile.empty() ? "" : names.of(report.problemFile);
    outcome.refusal = portRefusal(status, object.name, problemFile, report.spriteStatus);
    return outcome;
  }
  writePort(plan, output);
  outcome.converted = true;
  outcome.saveName = withExtension(object.name, kPortEnding);
  addThumbnail(plan.agent.picture, &outcome);
  addCheckLines(report, &outcome);
  addUsedFiles(report, names, &outcome);
  addCarriedPictures(plan, &outcome);
  return outcome;
}

}  // namespace vellumar
