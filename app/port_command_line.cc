/*
 * Parses vellumar-port's arguments in a single pass. Flags set booleans, -r, -i and -s take a
 * value from "=" or from the next argument, and every other argument is kept in order as an
 * operand. The first problem stops the pass and fills `problem`, leaving `commandLine` partly
 * filled. writePortUsage only prints fixed text.
 */
#include "app/port_command_line.h"

#include <filesystem>
#include <string_view>

#include "app/console.h"
#include "app/file_names.h"
#include "lines/lines.h"

namespace vellumar {
namespace {

// Always returns false, so a caller can set the problem and return in one statement.
bool refuse(std::string* problem, UsageProblem why, const std::string& argument) {
  *problem = usageProblemLine(why, argument);
  return false;
}

// Compares whole names, so "-rfile" matches neither "-r" nor "--remover" and is refused as
// unknown.
bool isOption(const std::string& name, std::string_view shortName, std::string_view longName) {
  return name == shortName || name == longName;
}

// Takes `value`, given with the option `name`, into `commandLine`: false, with the problem,
// for a remover given twice or a folder that is none.
bool takeValue(const std::string& name, const std::string& value, PortCommandLine* commandLine,
               std::string* problem) {
  // Only the remover is checked for repeats; -i and -s folders build up in order.
  if (isOption(name, "-r", "--remover")) {
    if (commandLine->remover) return refuse(problem, UsageProblem::kOptionGivenTwice, name);
    commandLine->remover = value;
    return true;
  }
  // Here `name` can only be -i or -s, because only these three options reach takeValue. A folder
  // that is missing or is not a directory stops the parse as soon as it is read.
  if (!std::filesystem::is_directory(statusOfArgument(value))) {
    return refuse(problem, UsageProblem::kNotAFolder, value);
  }
  (isOption(name, "-i", "--images") ? commandLine->imageFolders : commandLine->soundFolders)
      .push_back(value);
  return true;
}

}  // namespace

bool readPortCommandLine(const std::vector<std::string>& arguments, PortCommandLine* commandLine,
                         std::string* problem) {
  // After "--", every later argument is an operand, even one that starts with '-'.
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-", and any argument that does not start with '-', is an operand.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      commandLine->operands.push_back(argument);
      continue;
    }
    // Without '=', `equals` is npos and `name` is the whole argument. For example, "--images=art"
    // gives the name "--images" and the value "art".
    const size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    // Flags are compared against the whole argument, so "-n=1" or "--help=x" falls through to the
    // unknown-option refusal.
    if (argument == "--") {
      optionsEnded = true;
    } else if (isOption(argument, "-n", "--dry-run")) {
      commandLine->dryRun = true;
    } else if (argument == "--check") {
      commandLine->check = true;
    } else if (argument == "--as-is") {
      commandLine->asIs = true;
    } else if (argument == "--help") {
      commandLine->help = true;
    } else if (argument == "--version") {
      commandLine->version = true;
    } else if (isOption(name, "-r", "--remover") || isOption(name, "-i", "--images") ||
               isOption(name, "-s", "--sounds")) {
      std::string value;
      if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        // The next argument becomes the value even when it starts with '-', and the loop skips it.
        // For example, "-r -n" takes "-n" as the remover.
        value = arguments[++i];
      } else {
        return refuse(problem, UsageProblem::kOptionNeedsValue, argument);
      }
      if (!takeValue(name, value, commandLine, problem)) return false;
    } else {
      return refuse(problem, UsageProblem::kUnknownOption, argument);
    }
  }
  // This is checked only after every argument has been read, so the order of the two options does
  // not matter. It is reached only when no earlier problem was found.
  if (commandLine->check && commandLine->asIs) {
    return refuse(problem, UsageProblem::kOptionsApart, "--check, --as-is");
  }
  return true;
}

// Fixed text only; it is written out whatever the command line held.
void writePortUsage(std::ostream& stream) {
  writeLines(stream,
             {
                 "usage: vellumar-port [options] <c1.cob>... [<folder>]",
                 "       vellumar-port [options] <c1.cob> <c2.cob>",
                 "       vellumar-port --check [options] <c1.cob>...",
                 "Ports the Creatures 1 cob called <c1.cob> to Creatures 2 in one step:",
                 "one creatures 2 cob that carries the sprite files and sounds its",
                 "scripts use, which the Creatures 2 object injector installs with it.",
                 "Each new cob goes beside its <c1.cob> as <name>-c2.cob; with a <folder>",
                 "last, each goes into it under its own name; a new <c2.cob> names the",
                 "new cob of one <c1.cob>. Any other folder stands for its cobs, and",
                 "removers (.rcb), sprite files (.spr) and sounds (.wav) given go with",
                 "the cobs given. No input is ever written over.",
                 "Options:",
                 "  -r, --remover FILE  the creatures 1 cob remover (one cob only); without",
                 "                      it, <name>.rcb beside <c1.cob> is used if there",
                 "  -i, --images DIR    look for sprite files (.spr) in DIR too, after the",
                 "                      folder of <c1.cob>; may be given again",
                 "  -s, --sounds DIR    look for sounds (.wav) in DIR too; may be given again",
                 "  -n, --dry-run       check everything and say what would be packed and",
                 "                      what is missing, and write nothing",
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

}  // namespace vellumar
