#include "port/port.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "c1cob/c1cob.h"
#include "coding/letter_case.h"
#include "coding/memory_input.h"
#include "convert/convert.h"
#include "port/file_block.h"
#include "port/sprite_pack.h"
#include "sprite/c1sprite.h"

namespace vellumar {
namespace {

constexpr uint16_t kCreatures1DefaultQuantity = 255;
constexpr uint16_t kUnlimitedQuantity = 65535;  // in Creatures 2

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

// The Creatures 1 default quantity becomes unlimited, as the Creatures 2 objects have it.
void fixQuantity(C1Cob* source, PortReport* report) {
  if (source->headWord2 != kCreatures1DefaultQuantity) return;
  report->findings.push_back({FindingKind::kObjectFix,
                              {},
                              "quantity 255 -> 65535, unlimited in Creatures 2 (255, the "
                              "Creatures 1 default, would let it be injected 255 times)"});
  source->headWord2 = kUnlimitedQuantity;
}

// The name of each script in the lines, in the order of `scripts`.
std::string scriptNameOf(const C1Cob& source, const std::vector<std::string_view>& scripts,
                         const std::vector<ScriptReading>& readings, size_t index) {
  const size_t installScripts = source.injectionScripts.size();
  if (index < installScripts) return "install script";
  if (index + 1 == scripts.size()) return "remove script";
  return objectScriptName(scripts[index], readings[index], index - installScripts + 1);
}

// Checks each script, adding its lines to the report; each script with its fixes made.
std::vector<std::string> checkScripts(const C1Cob& source,
                                      const std::vector<std::string_view>& scripts,
                                      const std::vector<ScriptReading>& readings,
                                      PortReport* report) {
  std::vector<std::string> fixed;
  for (size_t i = 0; i < scripts.size(); ++i) {
    ScriptCheck check =
        checkScript(scripts[i], readings[i], scriptNameOf(source, scripts, readings, i));
    std::move(check.findings.begin(), check.findings.end(), std::back_inserter(report->findings));
    fixed.push_back(applyEdits(scripts[i], check.edits));
  }
  return fixed;
}

// The first new: command of the install script that names a sprite file, if there is one.
const CaosCommand* firstNewCommand(const ScriptReading& install) {
  for (const CaosCommand& command : install.commands) {
    if (command.form->paramCount > 0 &&
        command.form->params[0].meaning == CaosMeaning::kSpriteFile && !command.arguments.empty()) {
      return &command;
    }
  }
  return nullptr;
}

// The argument that says which image of its sprite file a new: command shows first.
const CaosArgument* firstImageArgument(const CaosCommand& command) {
  for (size_t i = 0; i < command.arguments.size(); ++i) {
    if (command.form->params[i].name == "firstImage") return &command.arguments[i];
  }
  return nullptr;
}

// Image `index` of the Creatures 1 sprite file `bytes` as an object's picture (bottom row
// first), or nothing when the file has no such image with pixels.
std::optional<C1Picture> pictureFromSprite(std::string_view bytes, int64_t index) {
  C1Sprite sprite;
  MemoryInput input(bytes);
  if (sprite.readC1Sprite(input) != ReadStatus::kComplete || index < 0 ||
      static_cast<uint64_t>(index) >= sprite.images.size()) {
    return std::nullopt;
  }
  const C1SpriteImage& image = sprite.images[static_cast<size_t>(index)];
  if (image.pixelCount() == 0) return std::nullopt;
  C1Picture picture;
  picture.width = image.width;
  picture.height = image.height;
  const uint8_t* pixels = sprite.pixelsOf(image);
  for (size_t row = image.height; row > 0; --row) {
    const uint8_t* first = pixels + (row - 1) * image.width;
    picture.pixels.insert(picture.pixels.end(), first, first + image.width);
  }
  return picture;
}

// Gives an object with no picture the image its install script's first new: command shows,
// from the carried sprite file; a check line when it cannot.
void fixPicture(C1Cob* source, const std::vector<std::string_view>& scripts,
                const std::vector<ScriptReading>& readings, const std::vector<CarriedFile>& carried,
                PortReport* report) {
  if (source->picture.width != 0 && source->picture.height != 0) return;
  const bool hasInstall = !source->injectionScripts.empty();
  const CaosCommand* command = hasInstall ? firstNewCommand(readings.front()) : nullptr;
  std::string where = "install script";
  std::string reason = "its install script makes nothing with new:";
  if (command) {
    const std::string_view script = scripts.front();
    where += ": " + shownText(command->span.of(script));
    const std::string word = lowerCase(std::string(command->arguments[0].span.of(script)));
    const auto file = std::find_if(carried.begin(), carried.end(), [&](const CarriedFile& f) {
      return f.file.type == C2Dependency::kSprite && f.file.name == word + ".s16";
    });
    const CaosArgument* first = firstImageArgument(*command);
    std::optional<C1Picture> picture;
    std::string shownFirst;
    if (first && first->kind == ArgumentKind::kNumber && file != carried.end()) {
      shownFirst = std::string(first->span.of(script));
      picture = pictureFromSprite(file->bytes, std::stoll(shownFirst.substr(0, 12)));
    }
    if (picture) {
      const std::string what = "no picture -> image " + shownFirst + " of " + word + ".spr (" +
                               std::to_string(picture->width) + " x " +
                               std::to_string(picture->height) +
                               "), which the install script shows first";
      report->findings.push_back({FindingKind::kObjectFix, {}, what});
      source->picture = std::move(*picture);
      return;
    }
    reason = file == carried.end() ? word + ".spr is not carried"
                                   : "its first image is not one of " + word + ".spr";
  }
  report->findings.push_back(
      {FindingKind::kScriptCheck, where,
       "the object has no picture, and " + reason + ", so injectors show it without a thumbnail"});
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
  // The scripts in the order the game runs them (views of the two above), each as read.
  std::vector<std::string_view> scripts;
  std::vector<ScriptReading> readings;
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
  std::vector<std::string_view>& scripts = scanned->scripts;
  scripts.assign(source.injectionScripts.begin(), source.injectionScripts.end());
  scripts.insert(scripts.end(), source.objectScripts.begin(), source.objectScripts.end());
  scripts.push_back(scanned->removeScript);
  scanned->readings.reserve(scripts.size());
  for (std::string_view script : scripts) {
    scanned->readings.push_back(readScript(script, Game::kCreatures1));
  }
  ScriptUses uses = filesOfScripts(scripts, scanned->readings);
  report->nonFileWords = std::move(uses.nonFileWords);
  scanned->uses = std::move(uses.files);
  return PortStatus::kPorted;
}

// Makes the sure fixes to the scanned object, with the check's lines in the report: the
// quantity, the picture from the carried sprite files, and each script's fixes.
void checkAndFix(ScannedObject* scanned, const std::vector<CarriedFile>& carried,
                 PortReport* report) {
  C1Cob& source = scanned->source;
  fixQuantity(&source, report);
  fixPicture(&source, scanned->scripts, scanned->readings, carried, report);
  std::vector<std::string> fixed =
      checkScripts(source, scanned->scripts, scanned->readings, report);
  // The views in `scripts` end here: the fixed scripts take the places they viewed.
  const auto installEnd =
      fixed.begin() + static_cast<std::ptrdiff_t>(source.injectionScripts.size());
  std::move(fixed.begin(), installEnd, source.injectionScripts.begin());
  std::move(installEnd, fixed.end() - 1, source.objectScripts.begin());
  scanned->removeScript = std::move(fixed.back());
  scanned->scripts.clear();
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
  if (!input.asIs) checkAndFix(&scanned, plan->files, report);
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
