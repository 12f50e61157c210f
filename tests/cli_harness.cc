/*
 * Runs a converter as a child process and collects its exit status, both output streams and its
 * peak memory, and provides the CliTest fixture that drives those runs. commandLine puts the
 * launcher's words before the program path, runProgram forks, the child wires the pipes, moves
 * into the folder, sets its limits and execs, and the parent drains both pipes, then waits.
 * Setting a Wine folder overrides both the per-program variables and the launcher. CliTest gives
 * each test a fresh temporary folder and checks refusals by comparing folderContents snapshots
 * taken before and after each run.
 */
#include "tests/cli_harness.h"

#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vellumar {
namespace {

// The environment variable `name` when it is set and not empty, else `fallback`.
std::string setting(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  // An empty value counts as unset, so a variable set to nothing still falls back.
  return value && *value ? value : fallback;
}

// The folder of the Windows programs when the tests check them under Wine, else empty. One
// variable names all three settings, as ctest's "wine." cases can carry only one.
std::string wineProgramsFolder() { return setting("VELLUMAR_WINE_PROGRAMS", ""); }

std::string programPath(Program program) {
  // When the Wine folder is set it wins, and the per-program variables are not read at all.
  const std::string wineFolder = wineProgramsFolder();
  switch (program) {
    case Program::kVellumar:
      return wineFolder.empty() ? setting("VELLUMAR_PROGRAM", VELLUMAR_DEFAULT_PROGRAM)
                                : wineFolder + "/vellumar.exe";
    case Program::kVellumarSprite:
      return wineFolder.empty()
                 ? setting("VELLUMAR_SPRITE_PROGRAM", VELLUMAR_DEFAULT_SPRITE_PROGRAM)
                 : wineFolder + "/vellumar-sprite.exe";
    case Program::kVellumarPort:
      return wineFolder.empty() ? setting("VELLUMAR_PORT_PROGRAM", VELLUMAR_DEFAULT_PORT_PROGRAM)
                                : wineFolder + "/vellumar-port.exe";
  }
  // Reached only for a value outside the three enumerators.
  return {};
}

std::string launcherCommand() {
  // Under Wine the launcher is always "wine" and VELLUMAR_LAUNCHER is ignored.
  return wineProgramsFolder().empty() ? setting("VELLUMAR_LAUNCHER", VELLUMAR_DEFAULT_LAUNCHER)
                                      : "wine";
}

bool setLimit(int resource, unsigned long long bytes) {
  const rlimit limit{bytes, bytes};
  // Zero means no limit, so setrlimit is skipped and success is reported. The soft and hard limits
  // are equal, so the child cannot raise its own limit.
  return bytes == 0 || setrlimit(resource, &limit) == 0;
}

[[noreturn]] void runChild(const std::vector<std::string>& words, const std::string& folder,
                           const ProcessLimits& limits, const ProcessEnvironment& environment,
                           int outputPipe, int errorPipe) {
  dup2(outputPipe, STDOUT_FILENO);
  dup2(errorPipe, STDERR_FILENO);
  // Status 126 marks a failure while preparing the child, apart from 127, which execInChild uses
  // when exec itself fails.
  if (chdir(folder.c_str()) != 0) _exit(126);
  // An ignored signal stays ignored across exec.
  if (limits.fileSizeBytes != 0 && signal(SIGXFSZ, SIG_IGN) == SIG_ERR) _exit(126);
  if (!setLimit(RLIMIT_AS, limits.addressSpaceBytes) ||
      !setLimit(RLIMIT_FSIZE, limits.fileSizeBytes)) {
    _exit(126);
  }
  execInChild(words, environment);
}

// Reads both pipes to their ends, whichever the child fills first.
void drainPipes(int outputPipe, int errorPipe, std::string* output, std::string* error) {
  // Reading one pipe to its end first could leave the child blocked on a full other pipe, so poll
  // waits on both with no timeout.
  pollfd fds[2] = {{outputPipe, POLLIN, 0}, {errorPipe, POLLIN, 0}};
  std::string* sinks[2] = {output, error};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(got));
      } else {
        // A read of 0 (end of file) or an error both close the pipe, and the fd of -1 makes poll
        // skip it from then on.
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

// Compacts in place and drops a CR only when an LF follows, so "a\r\nb\r" becomes "a\nb\r".
void removeCarriageReturns(std::string* text) {
  size_t kept = 0;
  for (size_t i = 0; i < text->size(); ++i) {
    if ((*text)[i] == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') continue;
    (*text)[kept++] = (*text)[i];
  }
  text->resize(kept);
}

}  // namespace

void execInChild(const std::vector<std::string>& words, const ProcessEnvironment& environment) {
  for (const auto& [name, value] : environment) {
    // Changes only the forked child's environment, which execvp then hands to the new program.
    if (setenv(name.c_str(), value.c_str(), 1) != 0) _exit(126);
  }
  std::vector<char*> argv;
  // execvp takes non-const pointers. The strings stay alive because `words` belongs to the caller
  // and exec either replaces the process or is followed by _exit.
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

std::vector<std::string> commandLine(Program program, const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  // The launcher is split on blanks: "emu -q" gives {"emu", "-q", program, arguments...}, and an
  // empty launcher adds no words.
  std::istringstream launcher(launcherCommand());
  for (std::string word; launcher >> word;) words.push_back(word);
  words.push_back(programPath(program));
  words.insert(words.end(), arguments.begin(), arguments.end());
  return words;
}

ProcessResult runProgram(Program program, const std::vector<std::string>& arguments,
                         const std::string& workingFolder, const ProcessLimits& limits,
                         const ProcessEnvironment& environment) {
  const std::vector<std::string> words = commandLine(program, arguments);
  int outputPipe[2];
  int errorPipe[2];
  // A pipe that cannot be made gives a default result, whose exitStatus is -1.
  if (pipe(outputPipe) != 0 || pipe(errorPipe) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(outputPipe[0]);
    close(errorPipe[0]);
    runChild(words, workingFolder, limits, environment, outputPipe[1], errorPipe[1]);
  }
  // The parent must close its write ends, or drainPipes would never see end of file after the
  // child exits.
  close(outputPipe[1]);
  close(errorPipe[1]);
  ProcessResult result;
  drainPipes(outputPipe[0], errorPipe[0], &result.standardOutput, &result.standardError);
  int status = 0;
  rusage usage{};
  // The wait comes after draining. ru_maxrss is the child's peak resident size, counted in
  // kilobytes on Linux.
  wait4(child, &status, 0, &usage);
  // A child ended by a signal keeps exitStatus at -1.
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (isWindowsProgram(program)) {  // only the console's line ends may differ there
    removeCarriageReturns(&result.standardOutput);
    removeCarriageReturns(&result.standardError);
  }
  result.peakResidentKib = usage.ru_maxrss;
  return result;
}

std::string examplesFolder() { return setting("VELLUMAR_EXAMPLES", VELLUMAR_DEFAULT_EXAMPLES); }

bool isWindowsProgram(Program program) {
  std::string extension = std::filesystem::path(programPath(program)).extension().string();
  // The comparison ignores letter case, so "VELLUMAR.EXE" counts too.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".exe";
}

bool localeIsInstalled(const char* name) {
  const locale_t locale = newlocale(LC_ALL_MASK, name, locale_t{});
  // newlocale returns a null locale_t when the locale is not available.
  if (locale == locale_t{}) return false;
  freelocale(locale);
  return true;
}

std::string readFileBytes(const std::string& path) {
  std::ifstream input(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream output(path, std::ios::binary | std::ios::trunc);
  output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& path) {
  std::error_code error;
  // symlink_status makes a dangling link count as existing. The error_code form does not throw and
  // reports false on error.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string bannerLines() { return "Vellumar V0.2 - written by the Vellumar developers\n\n"; }

const std::string kFolder = "(folder)";
// The explicit length 25 keeps the embedded NUL and the bytes after it, which a plain C-string
// constructor would cut off.
const std::string kOldTarget("cob2 an older\0object file", 25);

void PrintTo(const RefusalCase& testCase, std::ostream* stream) { *stream << testCase.name; }

void CliTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vellumar-cli-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in place, so the buffer must be writable. A failure ends SetUp
  // with folder_ empty.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
}

void CliTest::TearDown() {
  std::error_code error;
  // The error_code overload keeps a failed removal from throwing in TearDown.
  std::filesystem::remove_all(folder_, error);
}

std::string CliTest::pathOf(const std::string& name) const { return folder_ + "/" + name; }

ProcessResult CliTest::run(const std::vector<std::string>& arguments, const ProcessLimits& limits,
                           const ProcessEnvironment& environment) {
  return runProgram(program_, arguments, folder_, limits, environment);
}

void CliTest::expectUsage(const std::vector<std::vector<std::string>>& argumentLists,
                          const std::string& usage) {
  const auto before = folderContents();
  for (const std::vector<std::string>& arguments : argumentLists) {
    // The trace shows the argument count, telling which list failed.
    SCOPED_TRACE(arguments.size());
    const ProcessResult result = run(arguments);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.standardOutput, bannerLines());
    EXPECT_EQ(result.standardError, usage);
    EXPECT_EQ(folderContents(), before);
  }
}

void CliTest::expectRefusal(const RefusalCase& refusal) {
  makeFiles(refusal.files);
  // arguments[1] must exist: it names the target.
  const std::string target = pathOf(refusal.arguments[1]);
  const auto runAndCheck = [&] {
    const auto before = folderContents();
    const ProcessResult result = run(refusal.arguments);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.standardOutput, bannerLines() + refusal.output);
    EXPECT_EQ(result.standardError, refusal.error);
    EXPECT_EQ(folderContents(), before);
  };
  {
    SCOPED_TRACE("no file at the target path");
    runAndCheck();
  }
  namespace fs = std::filesystem;
  // The second run happens only if the first left no file at the target and the target's folder
  // exists. The snapshot is taken after kOldTarget is written, so that older file must survive
  // unchanged.
  if (!fileExists(target) && fs::is_directory(fs::path(target).parent_path())) {
    SCOPED_TRACE("an older file at the target path");
    writeFileBytes(target, kOldTarget);
    runAndCheck();
  }
}

void CliTest::makeFiles(const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files) {
    // kFolder is a sentinel, so no file whose bytes are exactly "(folder)" can be made. The map's
    // sorted order puts "dir" before "dir/x", so a folder is made before its contents.
    if (bytes == kFolder) {
      std::filesystem::create_directory(pathOf(name));
    } else {
      writeFileBytes(pathOf(name), bytes);
    }
  }
}

std::map<std::string, std::string> CliTest::folderContents() const {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> contents;
  // Links to folders are not followed, and each key is relative with forward slashes, for example
  // "c1/a.cob".
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_)) {
    const fs::file_status status = entry.symlink_status();
    std::string& content = contents[fs::relative(entry.path(), folder_).generic_string()];
    if (fs::is_symlink(status)) {
      content = "(link to " + fs::read_symlink(entry.path()).generic_string() + ")";
    } else if (fs::is_directory(status)) {
      content = kFolder;
    } else if (fs::is_regular_file(status)) {
      content = readFileBytes(entry.path().string());
    } else {
      content = "(other)";
    }
  }
  return contents;
}

}  // namespace vellumar
