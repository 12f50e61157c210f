#include "app/port_targets.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/file_names.h"
#include "coding/letter_case.h"
#include "lines/lines.h"

namespace vellumar {
namespace {

namespace fs = std::filesystem;

// A name for comparing places: the absolute path with the links of its existing part resolved,
// in lower case.
fs::path::string_type placeOf(const fs::path& path) {
  std::error_code error;
  fs::path place = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) place = fs::absolute(path, error).lexically_normal();
  return lowerCase(place.native());
}

// A file named on the command line or found, and its place.
struct NamedFile {
  const std::string* argument;
  std::optional<fs::path> path;
  fs::path::string_type place;
};

NamedFile namedFile(const std::string& argument) {
  NamedFile file{&argument, pathOfArgument(argument), {}};
  if (file.path) file.place = placeOf(*file.path);
  return file;
}

bool isOneFile(const NamedFile& a, const NamedFile& b) {
  if (!a.path || !b.path) return false;  // a name no file can have
  std::error_code error;
  return a.place == b.place || fs::equivalent(*a.path, *b.path, error);
}

// Whether something at the target's path that is no Creatures 2 object would be replaced.
bool replacesAnotherFile(const NamedFile& target) {
  std::error_code error;
  return target.path && fs::is_regular_file(*target.path, error) &&
         !isCreatures2Object(*target.argument);
}

}  // namespace

bool isCreatures2Object(const std::string& argument) {
  std::ifstream input;
  char magic[4] = {};
  return openInputFile(argument, input) && input.read(magic, sizeof magic) &&
         std::string_view(magic, sizeof magic) == "cob2";
}

std::string insideFolder(const std::string& folder, const std::string& name) {
  const std::optional<fs::path> path = pathOfArgument(folder);
  if (folder.empty() || !path || !path->has_relative_path() || !path->has_filename()) {
    return folder + name;  // "", a root such as "/" or "C:", or a name ending in a separator
  }
  return folder + static_cast<char>(fs::path::preferred_separator) + name;
}

std::string targetBeside(const std::string& source) {
  return folderPartOf(source) + stemOf(source) + std::string(kPortEnding);
}

std::string targetInFolder(const std::string& folder, const std::string& source) {
  return insideFolder(folder, fileNameOf(source));
}

std::optional<std::string> findClash(const std::vector<PortJob>& jobs,
                                     const std::vector<std::string>& inputs) {
  std::vector<NamedFile> inputFiles;
  for (const std::string& input : inputs) inputFiles.push_back(namedFile(input));
  std::vector<NamedFile> targets;
  for (const PortJob& job : jobs) targets.push_back(namedFile(job.target));
  for (size_t i = 0; i < targets.size(); ++i) {
    for (const NamedFile& input : inputFiles) {
      if (isOneFile(targets[i], input)) {
        return targetIsAnInputRefusal(jobs[i].target, *input.argument);
      }
    }
    for (size_t j = 0; j < i; ++j) {
      if (isOneFile(targets[i], targets[j])) {
        return twoTargetsRefusal(jobs[i].target, jobs[j].source);
      }
    }
    if (replacesAnotherFile(targets[i])) return notAPortRefusal(jobs[i].target);
  }
  return std::nullopt;
}

}  // namespace vellumar
