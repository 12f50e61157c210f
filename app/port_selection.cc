#include "app/port_selection.h"

#include <filesystem>
#include <optional>

#include "app/file_names.h"
#include "app/found_files.h"
#include "app/not_an_object.h"
#include "lines/lines.h"

namespace vellumar {
namespace {

namespace fs = std::filesystem;

// Whether the last of several arguments names where the new object goes rather than an input:
// a name not taken yet, a Creatures 2 object or a device; never an input's name.
bool namesTarget(const std::string& argument) {
  const fs::file_status status = statusOfArgument(argument);
  if (!fs::exists(status)) return true;
  if (fs::is_regular_file(status)) return isCreatures2Object(argument);
  return !fs::is_directory(status);
}

// The objects of the folder `folder`, named as the player would type them; the Creatures 2
// objects there, such as earlier ports, are none.
void addFolderObjects(const std::string& folder, PortSelection* selection,
                      std::vector<std::string>* objects) {
  const FolderFiles listing = filesInFolder(*pathOfArgument(folder), ".cob");
  for (const SkippedFile& skipped : listing.skipped) {
    const std::string name =
        insideFolder(folder, argumentOfPath(skipped.path.filename()).value_or(""));
    selection->notes.push_back(
        skippedLine(kObjectSource, skipped.reason == SkipReason::kSymbolicLink, name));
  }
  bool any = false;
  for (const fs::path& file : listing.files) {
    const std::string name = insideFolder(folder, argumentOfPath(file.filename()).value_or(""));
    if (isCreatures2Object(name)) continue;
    objects->push_back(name);
    any = true;
  }
  if (!any) selection->refusals.push_back(noObjectInFolderRefusal(folder));
}

// Sorts the input `argument` into the objects or the files named beside them.
void addInput(const std::string& argument, PortSelection* selection,
              std::vector<std::string>* objects) {
  const fs::file_status status = statusOfArgument(argument);
  if (fs::is_directory(status)) return addFolderObjects(argument, selection, objects);
  const std::string extension = fs::exists(status) ? lowerExtensionOf(argument) : "";
  NamedFiles& named = selection->named;
  if (extension == ".rcb") {
    named.removers.push_back(argument);
    selection->refusals.push_back(notAnObjectRefusal(NotAnObject::kRemover, argument));
  } else if (extension == ".spr") {
    named.sprites.push_back(argument);
    selection->refusals.push_back(notAnObjectRefusal(NotAnObject::kSpriteFile, argument));
  } else if (extension == ".wav") {
    named.sounds.push_back(argument);
    selection->refusals.push_back(notAnObjectRefusal(NotAnObject::kSound, argument));
  } else {
    objects->push_back(argument);  // one that cannot be opened is refused in its turn
  }
}

}  // namespace

SelectionStatus selectPort(const PortCommandLine& commandLine, PortSelection* selection,
                           std::string* problem) {
  std::vector<std::string> inputs = commandLine.operands;
  if (inputs.empty()) return SelectionStatus::kWrongUsage;
  std::optional<std::string> folder;
  std::optional<std::string> target;
  // A check writes nothing: every argument is an input.
  const bool mayNameOutput = inputs.size() >= 2 && !commandLine.check;
  if (mayNameOutput && fs::is_directory(statusOfArgument(inputs.back()))) {
    folder = inputs.back();
  } else if (mayNameOutput && namesTarget(inputs.back())) {
    target = inputs.back();
  }
  if (folder || target) inputs.pop_back();

  std::vector<std::string> objects;
  for (const std::string& input : inputs) addInput(input, selection, &objects);
  if (objects.empty()) return SelectionStatus::kNoObject;
  selection->refusals.clear();  // the files that go with the objects, and folders without any
  if (target && objects.size() != 1) {
    *problem = usageProblemLine(UsageProblem::kNotAFolder, *target);
    return SelectionStatus::kWrongUsage;
  }
  if (commandLine.remover && objects.size() > 1) {
    *problem = usageProblemLine(UsageProblem::kRemoverForOneObject, "--remover");
    return SelectionStatus::kWrongUsage;
  }
  for (const std::string& object : objects) {
    const std::string objectTarget = target   ? *target
                                     : folder ? targetInFolder(*folder, object)
                                              : targetBeside(object);
    selection->jobs.push_back({object, objectTarget});
  }
  return SelectionStatus::kSelected;
}

}  // namespace vellumar
