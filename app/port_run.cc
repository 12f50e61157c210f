#include "app/port_run.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>

#include "app/cob_run.h"
#include "app/console.h"
#include "app/file_names.h"
#include "app/memory_guard.h"
#include "app/remover_lines.h"
#include "app/source_steps.h"
#include "app/target_steps.h"
#include "lines/lines.h"
#include "port/file_search.h"
#include "port/port.h"

namespace vellumar {
namespace {

constexpr std::string_view kTargetEnding = "-c2.cob";
constexpr std::string_view kRemoverExtension = ".rcb";

void writeUsage(std::ostream& stream) {
  writeLines(stream,
             {
                 "usage: vellumar-port [options] <c1.cob> [<c2.cob>]",
                 "       vellumar-port [options] <c1.cob>... <folder>",
                 "       vellumar-port --check [options] <c1.cob>...",
                 "Ports the Creatures 1 cob called <c1.cob> to Creatures 2 in one step:",
                 "one creatures 2 cob that carries the sprite files and sounds its",
                 "scripts use, which the Creatures 2 object injector installs with it.",
                 "Without <c2.cob> the new cob goes beside <c1.cob> as <name>-c2.cob;",
                 "with a <folder> last, each new cob goes into it under its own name.",
                 "Options:",
                 "  -r, --remover FILE  the creatures 1 cob remover (one cob only); without",
                 "                      it, <name>.rcb beside <c1.cob> is used if there",
                 "  -i, --images DIR    look for sprite files (.spr) in DIR too, after the",
                 "                      folder of <c1.cob>; may be given again",
                 "  -s, --sounds DIR    look for sounds (.wav) in DIR too; may be given again",
                 "  -n, --dry-run       say what would be packed and what is missing, and",
                 "                      write nothing",
                 "      --check         check each <c1.cob>'s scripts against Creatures 2",
                 "                      and say what the port would fix; write nothing",
                 "      --as-is         neither check nor fix the scripts: the cob's fields",
                 "                      and scripts as they are",
                 "      --help          show this text",
                 "      --version       show the version",
                 "For example,",
                 "vellumar-port \"My Cob.cob\" -s \"C:\\Creatures\\Sounds\"",
                 "",
                 "Copy 'My Cob-c2.cob' into the 'Objects' subdirectory of your",
                 "Creatures 2 installation and it will be ready for use.",
             });
}

// The command line: the options, and the other arguments in order, all as typed.
struct PortOptions {
  std::optional<std::string> remover;
  std::vector<std::string> imageFolders;
  std::vector<std::string> soundFolders;
  bool dryRun = false;
  bool check = false;  // every operand an object, checked, and nothing written
  bool asIs = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> operands;
  std::string problem;  // the line that says why the command line cannot be followed
};

// One object to port and where its new object goes.
struct PortJob {
  std::string source;
  std::string target;
};

// False, with the problem kept for its line, for a command line the program cannot follow.
bool refuseUsage(PortOptions* options, std::string_view problem, const std::string& argument) {
  options->problem = std::string(problem) + ": " + argument;
  return false;
}

// Reads `arguments` into `options`; false, with the problem, when an option is unknown or lacks
// its value. "--" ends the options; "--name=value" gives a value too.
bool readOptions(const std::vector<std::string>& arguments, PortOptions* options) {
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      options->operands.push_back(argument);
      continue;
    }
    const size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
    const std::string name = argument.substr(0, equals);
    if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "-n" || argument == "--dry-run") {
      options->dryRun = true;
    } else if (argument == "--check") {
      options->check = true;
    } else if (argument == "--as-is") {
      options->asIs = true;
    } else if (argument == "--help") {
      options->help = true;
    } else if (argument == "--version") {
      options->version = true;
    } else if (name == "-r" || name == "--remover" || name == "-i" || name == "--images" ||
               name == "-s" || name == "--sounds") {
      std::string value;
      if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      } else {
        return refuseUsage(options, "Option needs a value", argument);
      }
      if (name == "-r" || name == "--remover") {
        if (options->remover) return refuseUsage(options, "Option given twice", name);
        options->remover = value;
      } else {
        (name == "-i" || name == "--images" ? options->imageFolders : options->soundFolders)
            .push_back(value);
      }
    } else {
      return refuseUsage(options, "Unknown option", argument);
    }
  }
  return true;
}

bool isFolderSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// The folder part of `argument` as typed, with its final separator, or "" for none.
std::string folderPartOf(const std::string& argument) {
  for (size_t i = argument.size(); i > 0; --i) {
    if (isFolderSeparator(argument[i - 1])) return argument.substr(0, i);
  }
  return {};
}

std::string fileNameOf(const std::string& argument) {
  return argument.substr(folderPartOf(argument).size());
}

// The file name of `argument` without its extension.
std::string stemOf(const std::string& argument) {
  const std::string name = fileNameOf(argument);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// `name` inside the folder named by `folder`, as a user would type it.
std::string insideFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || isFolderSeparator(folder.back())) return folder + name;
#ifdef _WIN32
  return folder + '\\' + name;
#else
  return folder + '/' + name;
#endif
}

bool isFolder(const std::string& argument) {
  const std::optional<std::filesystem::path> path = pathOfArgument(argument);
  std::error_code error;
  return path && std::filesystem::is_directory(*path, error);
}

// Each object to port and its target; false, with the problem, when the arguments fit neither
// form of the command line.
bool planJobs(PortOptions* options, std::vector<PortJob>* jobs) {
  const std::vector<std::string>& operands = options->operands;
  if (options->check) {
    for (const std::string& operand : operands) jobs->push_back({operand, {}});
  } else if (operands.size() == 1) {
    const std::string& source = operands.front();
    jobs->push_back({source, folderPartOf(source) + stemOf(source) + std::string(kTargetEnding)});
  } else if (operands.size() >= 2 && isFolder(operands.back())) {
    for (size_t i = 0; i + 1 < operands.size(); ++i) {
      jobs->push_back({operands[i], insideFolder(operands.back(), fileNameOf(operands[i]))});
    }
  } else if (operands.size() == 2) {
    jobs->push_back({operands[0], operands[1]});
  } else if (operands.size() > 2) {
    return refuseUsage(options, "Not a folder", operands.back());
  }
  if (jobs->empty()) return false;
  if (options->check && options->asIs) {
    return refuseUsage(options, "Options cannot go together", "--check, --as-is");
  }
  if (options->remover && jobs->size() > 1) {
    return refuseUsage(options, "Option takes one creatures 1 cob file only", "--remover");
  }
  return true;
}

// A folder searched for the files a script uses: as typed for the lines, and its path.
struct SearchFolder {
  std::string argument;
  std::filesystem::path path;
};

std::vector<SearchFolder> searchFolders(const std::string& source,
                                        const std::vector<std::string>& others) {
  std::vector<std::string> arguments{folderPartOf(source)};
  if (arguments.front().empty()) arguments.front() = ".";
  arguments.insert(arguments.end(), others.begin(), others.end());
  std::vector<SearchFolder> folders;
  for (const std::string& folder : arguments) {
    if (std::optional<std::filesystem::path> path = pathOfArgument(folder)) {
      folders.push_back({folder, *path});
    }
  }
  return folders;
}

// The file called `name` in any letter case in the first of `folders` that has one, as a user
// would type it.
std::optional<std::string> findIn(const std::vector<SearchFolder>& folders,
                                  const std::string& name) {
  for (const SearchFolder& folder : folders) {
    if (const std::optional<std::filesystem::path> found = findFile({folder.path}, name)) {
      const std::string foundName = found->filename().string();
      return folder.argument == "." ? foundName : insideFolder(folder.argument, foundName);
    }
  }
  return std::nullopt;
}

// The remover given, or else the one beside the source, with a line saying it was found.
std::optional<std::string> removerFor(const PortOptions& options, const std::string& source) {
  if (options.remover) return options.remover;
  const std::string wanted = stemOf(source) + std::string(kRemoverExtension);
  std::optional<std::string> found = findIn(searchFolders(source, {}), wanted);
  if (found && fileNameOf(*found) == fileNameOf(source)) return std::nullopt;  // the source
  if (found) writeLine(std::cout, {usingRemoverLine(*found)});
  return found;
}

// The remover's bytes, or nothing, with a line, when it cannot be read.
std::optional<std::string> readRemover(const std::string& argument) {
  std::ifstream input;
  std::string bytes;
  if (!openInputFile(argument, input)) {
    reportRemoverProblem(RemoverProblem::kCannotOpen, argument);
    return std::nullopt;
  }
  const std::optional<bool> read = withinMemory([&] { return readToEnd(input, &bytes); });
  if (!read) reportRemoverProblem(RemoverProblem::kNotEnoughMemory, argument);
  if (read && !*read) reportRemoverProblem(RemoverProblem::kCannotOpen, argument);
  if (!read || !*read) return std::nullopt;
  return bytes;
}

std::string_view kindOf(const C2Dependency& file) {
  return file.type == C2Dependency::kSprite ? kSpriteSource : kSoundFile;
}

// The files found for the scripts, read: the offered files, whose bytes `bytes` holds, and by
// their names the files they came from as a user would type them.
struct FoundFiles {
  std::vector<std::string> bytes;
  std::vector<OfferedFile> offered;
  std::map<std::string, std::string> arguments;
};

// Looks for each file the scripts use, with a line for each one missing; false, with a line,
// when a file found cannot be read.
bool findFiles(const PortOptions& options, const std::string& source,
               const std::vector<PortedFile>& uses, FoundFiles* found) {
  found->bytes.reserve(uses.size());  // the offered files point into these strings
  for (const PortedFile& use : uses) {
    const bool sprite = use.file.type == C2Dependency::kSprite;
    const std::vector<SearchFolder> folders =
        searchFolders(source, sprite ? options.imageFolders : options.soundFolders);
    const std::optional<std::string> argument = findIn(folders, use.wantedName);
    if (!argument) {
      std::string lookedIn;
      for (const SearchFolder& folder : folders) {
        lookedIn += (lookedIn.empty() ? "" : ", ") + folder.argument;
      }
      writeLine(std::cout, {"Could not find ", kindOf(use.file), " (looked in ", lookedIn,
                            "): ", use.wantedName, ", it will not be packed."});
      continue;
    }
    std::ifstream input;
    std::string bytes;
    if (!openInputFile(*argument, input) || !readToEnd(input, &bytes)) {
      writeLine(std::cerr, {couldNotLine("open", kindOf(use.file), *argument)});
      return false;
    }
    found->bytes.push_back(std::move(bytes));
    const std::string name = fileNameOf(*argument);
    found->arguments[name] = *argument;
    found->offered.push_back({name, found->bytes.back()});
  }
  return true;
}

// True for a port that can go on; otherwise false, with the line or lines that say why, on the
// stream where vellumar writes them.
bool reportPort(PortStatus status, const std::string& source, const PortReport& report,
                const FoundFiles& found) {
  if (status == PortStatus::kPorted) return true;
  if (status == PortStatus::kManyInjectionScripts) {
    return reportConversion(ConvertStatus::kManyInjectionScripts, source);
  }
  const auto known = found.arguments.find(report.problemFile);
  const std::string& problemFile =
      known == found.arguments.end() ? report.problemFile : known->second;
  writeLine(std::cerr, {portRefusal(status, source, problemFile, report.spriteStatus)});
  return false;
}

// The check and fix lines, written at once; they never change a run's status.
void reportFindings(const PortReport& report) {
  if (report.findings.empty()) return;
  std::string lines;
  for (const Finding& finding : report.findings) {
    lines += (lines.empty() ? "" : "\n") + findingLine(finding);
  }
  writeLine(std::cout, {lines});
}

void reportNonFileWords(const PortReport& report) {
  for (const NonFileWord& word : report.nonFileWords) {
    writeLine(std::cout, {nonFileWordLine(word)});
  }
}

// "Packed ball.s16 (3 images) from ball.spr", or "Would pack" for a dry run.
void reportPacked(const PortReport& report, const FoundFiles& found, bool dryRun) {
  for (const PortedFile& file : report.files) {
    if (!file.offeredName) continue;
    const bool sprite = file.file.type == C2Dependency::kSprite;
    const uint64_t count = sprite ? file.imageCount : file.size;
    const std::string amount =
        std::to_string(count) + (sprite ? " image" : " byte") + (count == 1 ? "" : "s");
    writeLine(std::cout, {dryRun ? "Would pack " : "Packed ", file.file.name, " (", amount,
                          ") from ", found.arguments.at(*file.offeredName)});
  }
}

ExitStatus portOne(const PortOptions& options, const PortJob& job) {
  // The source stays open until the target has been written and closed.
  std::ifstream input;
  std::string objectBytes;
  if (!openSource(kObjectSource, job.source, input)) return ExitStatus::kFailed;
  if (!readToEnd(input, &objectBytes)) {
    writeLine(std::cerr, {couldNotLine("read", kObjectSource, job.source)});
    return ExitStatus::kFailed;
  }
  writeLine(std::cout, {options.check ? "Checking " : "Porting ", job.source, "..."});
  const std::optional<std::string> remover = removerFor(options, job.source);
  const std::optional<std::string> removerBytes = remover ? readRemover(*remover) : std::nullopt;

  // The first pass only learns which files the scripts use: it need not check them.
  PortInput portInput{objectBytes, std::nullopt, {}, true};
  if (removerBytes) portInput.remover = *removerBytes;
  PortReport report;
  FoundFiles found;
  if (!reportPort(portObject(portInput, nullptr, &report), job.source, report, found)) {
    return ExitStatus::kFailed;
  }
  reportRemoverProblem(removerProblemOf(report.remover), remover.value_or(""));
  reportNonFileWords(report);
  if (!findFiles(options, job.source, report.files, &found)) return ExitStatus::kFailed;
  portInput.files = found.offered;
  portInput.asIs = options.asIs;
  PortPlan plan;
  if (!reportPort(planPort(portInput, &plan, &report), job.source, report, found)) {
    return ExitStatus::kFailed;
  }
  reportFindings(report);
  if (options.check) return ExitStatus::kConverted;

  std::vector<std::string> inputs{job.source};
  if (removerBytes) inputs.push_back(*remover);
  for (const auto& [name, argument] : found.arguments) inputs.push_back(argument);
  if (!acceptTarget(kObjectTarget, job.target, inputs)) return ExitStatus::kFailed;
  if (!options.dryRun) {
    const auto writeObject = [&plan](std::ostream& output) {
      writePort(plan, output);
      return true;  // the stream's state tells the rest
    };
    if (!writeTarget(kObjectTarget, job.target, writeObject)) return ExitStatus::kFailed;
  }
  reportPacked(report, found, options.dryRun);
  writeLine(std::cout,
            {options.dryRun ? "Would write " : "Wrote ", kObjectTarget, ": ", job.target});
  return ExitStatus::kConverted;
}

}  // namespace

ExitStatus runVellumarPort(const std::vector<std::string>& arguments) {
  PortOptions options;
  const bool understood = readOptions(arguments, &options);
  if (understood && options.version && !options.help) {
    writeLine(std::cout, {"vellumar-port ", VELLUMAR_VERSION});
    return ExitStatus::kConverted;
  }
  writeBanner(std::cout);
  if (understood && options.help) {
    writeUsage(std::cout);
    return ExitStatus::kConverted;
  }
  std::vector<PortJob> jobs;
  if (!understood || !planJobs(&options, &jobs)) {
    if (!options.problem.empty()) writeLine(std::cerr, {options.problem});
    writeUsage(std::cerr);
    return ExitStatus::kWrongUsage;
  }
  ExitStatus status = ExitStatus::kConverted;
  for (const PortJob& job : jobs) {
    if (convertWithinMemory(kObjectSource, job.source, [&] { return portOne(options, job); }) !=
        ExitStatus::kConverted) {
      status = ExitStatus::kFailed;
    }
  }
  return status;
}

}  // namespace vellumar
