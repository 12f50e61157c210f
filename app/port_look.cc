#include "app/port_look.h"

#include <fstream>

#include "app/file_names.h"
#include "app/found_files.h"
#include "app/memory_guard.h"
#include "app/not_an_object.h"
#include "coding/letter_case.h"
#include "lines/lines.h"
#include "port/port.h"
#include "port/port_lines.h"

namespace vellumar {
namespace {

constexpr char kRemoverExtension[] = ".rcb";

void say(LookedObject* object, std::string text) {
  object->lines.push_back({false, std::move(text)});
}

bool refuse(LookedObject* object, std::string text) {
  object->lines.push_back({true, std::move(text)});
  object->refused = true;
  return false;
}

// A folder searched for the files a script uses: as typed for the lines ("" for the current
// folder), and the name it is shown by.
struct SearchFolder {
  std::string argument;
  std::string shown;
};

// The object's own folder, then `others` in order.
std::vector<SearchFolder> searchFolders(const std::string& source,
                                        const std::vector<std::string>& others) {
  const std::string own = folderPartOf(source);
  std::vector<SearchFolder> folders{{own, own.empty() ? "." : own}};
  for (const std::string& folder : others) folders.push_back({folder, folder});
  return folders;
}

// The named file whose name is `wanted` in any letter case.
std::optional<std::string> findNamed(const std::vector<std::string>& named,
                                     const std::string& wanted) {
  for (const std::string& argument : named) {
    if (lowerCase(fileNameOf(argument)) == lowerCase(wanted)) return argument;
  }
  return std::nullopt;
}

// The file called `wanted` in the first of `folders` that holds one as a file of the player's
// own, as a user would type it, with a line for each entry of that name skipped.
std::optional<std::string> findIn(const std::vector<SearchFolder>& folders,
                                  const std::string& wanted, std::string_view kind,
                                  LookedObject* object) {
  for (const SearchFolder& folder : folders) {
    const std::optional<std::filesystem::path> path =
        pathOfArgument(folder.argument.empty() ? "." : folder.argument);
    if (!path) continue;
    const FileSearch search = findInFolder(*path, wanted);
    for (const SkippedFile& skipped : search.skipped) {
      const std::string name =
          insideFolder(folder.argument, argumentOfPath(skipped.path.filename()).value_or(""));
      say(object, skippedLine(kind, skipped.reason == SkipReason::kSymbolicLink, name));
    }
    if (search.found)
      return insideFolder(folder.argument, argumentOfPath(search.found->filename()).value_or(""));
  }
  return std::nullopt;
}

// The remover given, or named with the object (of its name, or the only one named with the only
// object), or else the one found beside it, with a line saying which is used.
std::optional<std::string> removerFor(const std::string& source, const PortCommandLine& commandLine,
                                      const NamedFiles& named, bool onlyObject,
                                      LookedObject* object) {
  if (commandLine.remover) return commandLine.remover;
  const std::string wanted = stemOf(source) + kRemoverExtension;
  std::optional<std::string> remover = findNamed(named.removers, wanted);
  if (!remover && onlyObject && named.removers.size() == 1) remover = named.removers.front();
  if (!remover && lowerCase(fileNameOf(source)) != lowerCase(wanted)) {
    remover = findIn(searchFolders(source, {}), wanted, "remover cob file", object);
  }
  if (remover) say(object, usingRemoverLine(*remover));
  return remover;
}

// The remover's bytes, or nothing, with a line, when it cannot be read.
std::optional<std::string> readRemover(const std::string& argument, LookedObject* object) {
  std::ifstream input;
  std::string bytes;
  if (!openInputFile(argument, input)) {
    say(object, removerProblemLine(RemoverProblem::kCannotOpen, argument));
    return std::nullopt;
  }
  const std::optional<bool> read = withinMemory([&] { return readToEnd(input, &bytes); });
  if (!read) say(object, removerProblemLine(RemoverProblem::kNotEnoughMemory, argument));
  if (read && !*read) say(object, removerProblemLine(RemoverProblem::kCannotOpen, argument));
  if (!read || !*read) return std::nullopt;
  return bytes;
}

// Finds each file the scripts use, with a line for each one missing.
void findFiles(const PortCommandLine& commandLine, const NamedFiles& named,
               const std::vector<PortedFile>& uses, LookedObject* object) {
  for (const PortedFile& use : uses) {
    const bool sprite = use.file.type == C2Dependency::kSprite;
    const std::string_view kind = sprite ? kSpriteSource : kSoundFile;
    std::optional<std::string> argument =
        findNamed(sprite ? named.sprites : named.sounds, use.wantedName);
    const std::vector<SearchFolder> folders = searchFolders(
        object->job.source, sprite ? commandLine.imageFolders : commandLine.soundFolders);
    if (!argument) argument = findIn(folders, use.wantedName, kind, object);
    if (argument) {
      object->files.push_back({fileNameOf(*argument), *argument, sprite});
      continue;
    }
    std::string lookedIn;
    for (const SearchFolder& folder : folders) {
      lookedIn += (lookedIn.empty() ? "" : ", ") + folder.shown;
    }
    say(object, notFoundLine(kind, lookedIn, use.wantedName));
  }
}

// Says why a port that scanPort stopped cannot go on.
void refusePort(PortStatus status, LookedObject* object) {
  object->lines.push_back(portRefusalLine(status, object->job.source, "", ReadStatus::kComplete));
  object->refused = true;
}

bool lookAt(const PortCommandLine& commandLine, const NamedFiles& named, bool onlyObject,
            LookedObject* object) {
  const std::string& source = object->job.source;
  std::ifstream input;
  std::string bytes;
  if (!openInputFile(source, input)) {
    return refuse(object, couldNotLine("open", kObjectSource, source));
  }
  if (!readToEnd(input, &bytes)) return refuse(object, couldNotLine("read", kObjectSource, source));
  if (const std::optional<NotAnObject> why = whyNotAnObject(source, bytes)) {
    return refuse(object, notAnObjectRefusal(*why, source));
  }
  say(object, portingLine(commandLine.check, source));
  const std::optional<std::string> remover =
      removerFor(source, commandLine, named, onlyObject, object);
  const std::optional<std::string> removerBytes =
      remover ? readRemover(*remover, object) : std::nullopt;
  if (removerBytes) object->remover = remover;

  PortInput portInput{bytes, std::nullopt, {}};
  if (removerBytes) portInput.remover = *removerBytes;
  PortReport report;
  const PortStatus status = scanPort(portInput, &report);
  if (status != PortStatus::kPorted) {
    refusePort(status, object);
    return false;
  }
  const RemoverProblem removerProblem = removerProblemOf(report.remover);
  if (removerProblem != RemoverProblem::kNone) {
    say(object, removerProblemLine(removerProblem, *remover));
  }
  for (const NonFileWord& word : report.nonFileWords) say(object, nonFileWordLine(word));
  findFiles(commandLine, named, report.files, object);
  if (onlyObject) object->keptBytes = std::move(bytes);
  return true;
}

}  // namespace

SaidLine portRefusalLine(PortStatus status, const std::string& source, std::string_view problemFile,
                         ReadStatus spriteStatus) {
  return {status != PortStatus::kManyInjectionScripts,
          portRefusal(status, source, problemFile, spriteStatus)};
}

LookedObject lookOver(const PortJob& job, const PortCommandLine& commandLine,
                      const NamedFiles& named, bool onlyObject) {
  LookedObject object{job, {}, false, std::nullopt, {}, std::nullopt};
  if (!withinMemory([&] { return lookAt(commandLine, named, onlyObject, &object); })) {
    if (!object.refused) refuse(&object, notEnoughMemoryRefusal(kObjectSource, job.source));
  }
  return object;
}

std::vector<std::string> inputsOf(const LookedObject& object) {
  std::vector<std::string> inputs{object.job.source};
  if (object.remover) inputs.push_back(*object.remover);
  for (const FoundFile& file : object.files) inputs.push_back(file.argument);
  return inputs;
}

}  // namespace vellumar
