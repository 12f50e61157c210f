// Runs the converters as separate processes, in a temporary folder, the way a user would.
//
// The programs are the vellumar, vellumar-sprite and vellumar-port these tests were built with,
// unless the environment variables VELLUMAR_PROGRAM, VELLUMAR_SPRITE_PROGRAM and
// VELLUMAR_PORT_PROGRAM name others;
// VELLUMAR_LAUNCHER, when set, is a command (words separated by blanks) that starts them, such
// as an emulator. Settings made when the tests were configured give the defaults; the
// environment overrides them. VELLUMAR_WINE_PROGRAMS, when set, names a folder whose
// vellumar.exe, vellumar-sprite.exe and vellumar-port.exe are checked instead, started through
// wine.

#ifndef VELLUMAR_TESTS_CLI_HARNESS_H_
#define VELLUMAR_TESTS_CLI_HARNESS_H_

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Defined when the tests, and the programs built with them, run under the address sanitizer,
// which reserves more address space than any limit of ProcessLimits allows.
#if defined(__SANITIZE_ADDRESS__)
#define VELLUMAR_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELLUMAR_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

namespace vellumar {

struct ProcessResult {
  int exitStatus = -1;  // -1 when the process did not exit normally (a crash)
  std::string standardOutput;
  std::string standardError;
  long peakResidentKib = 0;  // of the started process, as the kernel accounts it
};

struct ProcessLimits {
  unsigned long long addressSpaceBytes = 0;  // 0: no limit
  // The largest file the process may write, 0 for no limit. A write beyond it fails (EFBIG):
  // the signal that would otherwise end the process is ignored.
  unsigned long long fileSizeBytes = 0;
};

// Variables set for the started process, on top of the test's own environment.
using ProcessEnvironment = std::map<std::string, std::string>;

// The programs under test.
enum class Program {
  kVellumar,        // VELLUMAR_PROGRAM
  kVellumarSprite,  // VELLUMAR_SPRITE_PROGRAM
  kVellumarPort,    // VELLUMAR_PORT_PROGRAM
};

// Starts `program` with `arguments` in the folder `workingFolder`.
ProcessResult runProgram(Program program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder, const ProcessLimits& limits = {},
                         const ProcessEnvironment& environment = {});

// The words that start `program` with `arguments`: the launcher's, if any, then the program's.
std::vector<std::string> commandLine(Program program, const std::vector<std::string>& arguments);

// In a forked child: sets `environment` and replaces the process with `words`; ends the child
// with status 126 or 127 when it cannot.
[[noreturn]] void execInChild(const std::vector<std::string>& words,
                              const ProcessEnvironment& environment);

// The folder that holds the project's example objects (VELLUMAR_EXAMPLES).
std::string examplesFolder();

// True when `program` is a Windows program (its name ends in ".exe"), started here through a
// launcher such as Wine: its console ends lines with CR LF, and backslashes separate the folders
// in its paths.
bool isWindowsProgram(Program program);

// True when the locale `name` is generated here, so that Wine can take its code page from it.
bool localeIsInstalled(const char* name);

std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);

// The lines a run writes before anything else.
std::string bannerLines();

// Stands for a folder in the file maps of CliTest.
extern const std::string kFolder;

// Bytes left at a target path before a run: an older Creatures 2 object by its first bytes, the
// only file that vellumar-port takes as a target rather than an input.
extern const std::string kOldTarget;

// A run that ends without a target, with status 1: the files made first, the arguments, and
// what it writes after the banner on each stream.
struct RefusalCase {
  const char* name;
  std::map<std::string, std::string> files;  // as for CliTest::makeFiles
  std::vector<std::string> arguments;        // the second names the target
  std::string output;
  std::string error;
};

void PrintTo(const RefusalCase& testCase, std::ostream* stream);

// Names each case of a table after its `name` in the test names.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& testCase) {
  return testCase.param.name;
}

// A test fixture that works in a fresh temporary folder and removes it afterwards. It runs
// vellumar unless a derived fixture sets program_.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The path of `name` inside the temporary folder.
  std::string pathOf(const std::string& name) const;
  // Runs the program inside the temporary folder.
  ProcessResult run(const std::vector<std::string>& arguments, const ProcessLimits& limits = {},
                    const ProcessEnvironment& environment = {});
  // Runs each of `argumentLists`, each with the wrong number of arguments: each run ends with
  // status 2 and `usage` on standard error, and leaves every file in the folder as it was.
  void expectUsage(const std::vector<std::vector<std::string>>& argumentLists,
                   const std::string& usage);
  // Makes the files of `refusal` and runs it, with no file at the target path and then, where
  // its folder exists, with an older file there: both runs end as `refusal` says and leave
  // every file in the folder as it was.
  void expectRefusal(const RefusalCase& refusal);
  // Whether the program is a Windows program (isWindowsProgram).
  bool runsWindowsProgram() const { return isWindowsProgram(program_); }

  // Writes each file, or makes a folder where the bytes are kFolder, in the temporary folder.
  void makeFiles(const std::map<std::string, std::string>& files);
  // Everything in the temporary folder by its name with forward slashes: files with their
  // bytes, folders as kFolder, symbolic links as "(link to TARGET)", anything else as "(other)".
  std::map<std::string, std::string> folderContents() const;

  std::string folder_;
  Program program_ = Program::kVellumar;
};

}  // namespace vellumar

#endif  // VELLUMAR_TESTS_CLI_HARNESS_H_
