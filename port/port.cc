#include "port/port.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "c1cob/c1cob.h"
#include "coding/memory_input.h"
#include "convert/convert.h"
#include "port/file_block.h"
#include "port/sprite_pack.h"

namespace vellumar {
namespace {

std::string lowerCase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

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
    case ReadStatus::kCutShort:
      *status = RemoverStatus::kCutShort;
      return {};
    case ReadStatus::kCreatures2Cob:
      *status = RemoverStatus::kCreatures2Cob;
      return {};
    case ReadStatus::kComplete:
      break;
  }
  if (remover.injectionScripts.empty()) {
    *status = RemoverStatus::kNoInjectionScript;
    return {};
  }
  *status = RemoverStatus::kUsed;
  return std::move(remover.injectionScripts.front());
}

// A file to carry: its listing and its bytes as offered.
struct Carried {
  C2Dependency file;
  uint64_t size = 0;
  std::string_view bytes;
};

// Finds and measures each file the scripts use; kPorted when every offered one can be carried.
PortStatus takeFiles(const std::vector<FileUse>& uses, const std::vector<OfferedFile>& offered,
                     PortReport* report, std::vector<Carried>* carried) {
  for (const FileUse& use : uses) {
    PortedFile ported{{use.type, storedNameOf(use)}, wantedNameOf(use), std::nullopt, 0, 0};
    if (const OfferedFile* file = findOffered(offered, ported.wantedName)) {
      if (use.type == C2Dependency::kSprite) {
        const std::optional<ConvertedSpriteSize> size = measureConvertedSprite(file->bytes);
        if (!size) {
          report->problemFile = file->name;
          return PortStatus::kSpriteCutShort;
        }
        ported.imageCount = size->imageCount;
        ported.size = size->length;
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

void writeFileBlock(const Carried& carried, std::ostream& output) {
  writeFileBlockHead(output, carried.file, carried.size);
  if (carried.file.type == C2Dependency::kSprite) {
    if (!writeConvertedSprite(carried.bytes, output)) output.setstate(std::ios::failbit);
  } else {
    output.write(carried.bytes.data(), static_cast<std::streamsize>(carried.bytes.size()));
  }
}

}  // namespace

PortStatus portObject(const PortInput& input, std::ostream* output, PortReport* report) {
  *report = PortReport();
  C1Cob source;
  MemoryInput objectInput(input.object);
  switch (source.readC1Cob(objectInput)) {
    case ReadStatus::kCutShort:
      return PortStatus::kCutShort;
    case ReadStatus::kCreatures2Cob:
      return PortStatus::kCreatures2Cob;
    case ReadStatus::kComplete:
      break;
  }
  report->title = source.title;
  if (!fitsOneInjectionScript(source)) return PortStatus::kManyInjectionScripts;
  const std::string removeScript =
      input.remover ? removeScriptOf(*input.remover, &report->remover) : std::string();

  // In the order the game runs them: the install script, the object's own, the remove script.
  std::vector<std::string_view> scripts(source.injectionScripts.begin(),
                                        source.injectionScripts.end());
  scripts.insert(scripts.end(), source.objectScripts.begin(), source.objectScripts.end());
  scripts.push_back(removeScript);
  ScriptUses uses = scanScripts(scripts);
  report->nonFileWords = std::move(uses.nonFileWords);

  std::vector<Carried> carried;
  const PortStatus status = takeFiles(uses.files, input.files, report, &carried);
  if (status != PortStatus::kPorted) return status;
  std::vector<C2Dependency> dependencies;
  for (const Carried& file : carried) dependencies.push_back(file.file);
  C2Cob target;
  switch (convertCob(source, target, std::move(dependencies), removeScript)) {
    case ConvertStatus::kConverted:
      break;
    case ConvertStatus::kTooLarge:
      return PortStatus::kTooLarge;
    case ConvertStatus::kManyInjectionScripts:
      return PortStatus::kManyInjectionScripts;
  }
  if (!output) return PortStatus::kPorted;

  if (target.writeC2Cob(*output) != WriteStatus::kWritten) output->setstate(std::ios::failbit);
  for (const Carried& file : carried) writeFileBlock(file, *output);
  return PortStatus::kPorted;
}

}  // namespace vellumar
