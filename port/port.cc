#include "port/port.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "c1cob/c1cob.h"
#include "coding/letter_case.h"
#include "coding/memory_input.h"
#include "convert/convert.h"
#include "port/file_block.h"
#include "port/sprite_pack.h"

namespace vellumar {
namespace {

std::string storedNameOf(const FileUse& use) {
  return use.word + (use.type == C2Dependency::kSprite ? ".s16" : ".wav");
}

// The name the game loads for the file: <word>.spr or <word>.wav.
std::string wantedNameOf(const FileUse& use) {
  return use.word + (use.type == C2Dependency::kSprite ? ".spr" : ".wav");
}

const OfferedFile* findOffered(const std::vector<OfferedFile>& files, const std::string& name) {
  const auto found = std::find_if(files.begin(), files.end(), [&](const OfferedFile& file) {
    return lowerCase(file.name) == name;
  });
  return found == files.end() ? nullptr : &*found;
}

// The remover's first injection script, or an empty one, and what became of the remover.
std::string removeScriptOf(std::string_view removerBytes, RemoverStatus* status) {
  C1Cob remover;
  MemoryInput input(removerBytes);
  switch (remover.readC1Cob(input)) {
    case ReadStatus::kCreatures2Cob:
      *status = RemoverStatus::kCreatures2Cob;
      return {};
    case ReadStatus::kComplete:
      break;
    case ReadStatus::kCutShort:
    case ReadStatus::kCreatures2Sprite:  // found by the sprite file's reader alone
    case ReadStatus::kCreatures1Cob:
      *status = RemoverStatus::kCutShort;
      return {};
  }
  if (remover.injectionScripts.empty()) {
    *status = RemoverStatus::kNoInjectionScript;
    return {};
  }
  *status = RemoverStatus::kUsed;
  return std::move(remover.injectionScripts.front());
}

// Finds and measures each file the scripts use; kPorted when every offered one can be carried.
PortStatus takeFiles(const std::vector<FileUse>& uses, const std::vector<OfferedFile>& offered,
                     PortReport* report, std::vector<CarriedFile>* carried) {
  for (const FileUse& use : uses) {
    PortedFile ported{{use.type, storedNameOf(use)}, wantedNameOf(use), std::nullopt, 0, 0};
    if (const OfferedFile* file = findOffered(offered, ported.wantedName)) {
      if (use.type == C2Dependency::kSprite) {
        ConvertedSpriteSize size;
        report->spriteStatus = measureOfferedSprite(file->bytes, &size);
        if (report->spriteStatus != ReadStatus::kComplete) {
          report->problemFile = file->name;
          return PortStatus::kSpriteRefused;
        }
        ported.imageCount = size.imageCount;
        ported.size = size.length;
      } else {
        ported.size = file->bytes.size();
      }
      if (!fileBlockFits(ported.file, ported.size)) {
        report->problemFile = file->name;
        return PortStatus::kTooLarge;
      }
      ported.offeredName = file->name;
      carried->push_back({ported.file, ported.size, file->bytes});
    }
    report->files.push_back(std::move(ported));
  }
  return PortStatus::kPorted;
}

void writeFileBlock(const CarriedFile& carried, std::ostream& output) {
  writeFileBlockHead(output, carried.file, carried.size);
  if (carried.file.type == C2Dependency::kSprite) {
    if (!writeOfferedSprite(carried.bytes, output)) output.setstate(std::ios::failbit);
  } else {
    output.write(carried.bytes.data(), static_cast<std::streamsize>(carried.bytes.size()));
  }
}

// The object read, its remove script taken and its scripts scanned: the part of a port that
// needs none of the offered files. Fills `report` but for the files' sizes and offered names.
struct ScannedObject {
  C1Cob source;
  std::string removeScript;
  std::vector<FileUse> uses;
};

PortStatus scanObject(const PortInput& input, bool wholeObject, ScannedObject* scanned,
                      PortReport* report) {
  *report = PortReport();
  C1Cob& source = scanned->source;
  MemoryInput objectInput(input.object);
  switch (wholeObject ? source.readC1Cob(objectInput) : source.readC1CobScripts(objectInput)) {
    case ReadStatus::kCreatures2Cob:
      return PortStatus::kCreatures2Cob;
    case ReadStatus::kComplete:
      break;
    case ReadStatus::kCutShort:
    case ReadStatus::kCreatures2Sprite:  // found by the sprite file's reader alone
    case ReadStatus::kCreatures1Cob:
      return PortStatus::kCutShort;
  }
  report->title = source.title;
  if (!fitsOneInjectionScript(source)) return PortStatus::kManyInjectionScripts;
  if (input.remover) scanned->removeScript = removeScriptOf(*input.remover, &report->remover);

  // In the order the game runs them: the install script, the object's own, the remove script.
  std::vector<std::string_view> scripts(source.injectionScripts.begin(),
                                        source.injectionScripts.end());
  scripts.insert(scripts.end(), source.objectScripts.begin(), source.objectScripts.end());
  scripts.push_back(scanned->removeScript);
  ScriptUses uses = scanScripts(scripts);
  report->nonFileWords = std::move(uses.nonFileWords);
  scanned->uses = std::move(uses.files);
  return PortStatus::kPorted;
}

}  // namespace

PortStatus scanPort(const PortInput& input, PortReport* report) {
  ScannedObject scanned;
  const PortStatus status = scanObject(input, false, &scanned, report);
  if (status != PortStatus::kPorted) return status;
  std::vector<CarriedFile> none;
  return takeFiles(scanned.uses, {}, report, &none);
}

PortStatus planPort(const PortInput& input, PortPlan* plan, PortReport* report) {
  *plan = PortPlan();
  ScannedObject scanned;
  PortStatus status = scanObject(input, true, &scanned, report);
  if (status != PortStatus::kPorted) return status;
  status = takeFiles(scanned.uses, input.files, report, &plan->files);
  if (status != PortStatus::kPorted) return status;
  std::vector<C2Dependency> dependencies;
  for (const CarriedFile& file : plan->files) dependencies.push_back(file.file);
  switch (convertCob(scanned.source, plan->agent, std::move(dependencies), scanned.removeScript)) {
    case ConvertStatus::kConverted:
      break;
    case ConvertStatus::kTooLarge:
      return PortStatus::kTooLarge;
    case ConvertStatus::kManyInjectionScripts:
      return PortStatus::kManyInjectionScripts;
  }
  return PortStatus::kPorted;
}

void writePort(const PortPlan& plan, std::ostream& output) {
  if (plan.agent.writeC2Cob(output) != WriteStatus::kWritten) output.setstate(std::ios::failbit);
  for (const CarriedFile& file : plan.files) writeFileBlock(file, output);
}

PortStatus portObject(const PortInput& input, std::ostream* output, PortReport* report) {
  PortPlan plan;
  const PortStatus status = planPort(input, &plan, report);
  if (status == PortStatus::kPorted && output) writePort(plan, *output);
  return status;
}

}  // namespace vellumar
