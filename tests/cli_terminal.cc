#include "tests/cli_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace vellumar {
namespace {

bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

// The text that `bytes` written to a terminal draw: control sequences left out, except that a
// cursor moved right stands for as many blanks (Wine draws blanks so), and carriage returns left
// out. A sequence cut short at the end is left out too.
std::string screenText(const std::string& bytes) {
  std::string text;
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] != '\x1b') {
      if (bytes[i] != '\r') text += bytes[i];
      ++i;
    } else if (i + 1 < bytes.size() && bytes[i + 1] == '[') {  // ESC [ parameters final
      size_t end = i + 2;
      while (end < bytes.size() && !isFinalByte(bytes[end])) ++end;
      if (end == bytes.size()) break;
      if (bytes[end] == 'C') {
        const int count = std::atoi(bytes.substr(i + 2, end - i - 2).c_str());
        text.append(static_cast<size_t>(count > 0 ? count : 1), ' ');
      }
      i = end + 1;
    } else if (i + 1 < bytes.size() && bytes[i + 1] == ']') {  // ESC ] text BEL: a title
      const size_t end = bytes.find('\a', i);
      if (end == std::string::npos) break;
      i = end + 1;
    } else {
      i += 2;
    }
  }
  return text;
}

[[noreturn]] void runOnTerminal(const std::string& terminalName,
                                const std::vector<std::string>& words, const std::string& folder,
                                const ProcessEnvironment& environment) {
  // A new session, whose controlling terminal is the first one it opens.
  if (setsid() < 0) _exit(126);
  const int terminal = open(terminalName.c_str(), O_RDWR);
  if (terminal < 0) _exit(126);
  for (int standard : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(terminal, standard);
  if (terminal > STDERR_FILENO) close(terminal);
  if (chdir(folder.c_str()) != 0 || setenv("TERM", "xterm", 1) != 0) _exit(126);
  execInChild(words, environment);
}

// Appends to `bytes` what the terminal shows within `waitMilliseconds`: the number of bytes, or
// -1 once no process has the terminal open.
ssize_t readTerminal(int terminal, int waitMilliseconds, std::string* bytes) {
  pollfd ready{terminal, POLLIN, 0};
  if (poll(&ready, 1, waitMilliseconds) <= 0) return 0;
  char buffer[4096];
  const ssize_t got = read(terminal, buffer, sizeof buffer);
  if (got <= 0) return -1;
  bytes->append(buffer, static_cast<size_t>(got));
  return got;
}

}  // namespace

TerminalRun runInTerminal(Program program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder, const std::string& prompt,
                          const ProcessEnvironment& environment) {
  TerminalRun run;
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal < 0) return run;
  const char* terminalName =
      grantpt(terminal) == 0 && unlockpt(terminal) == 0 ? ptsname(terminal) : nullptr;
  winsize size{};
  size.ws_row = 50;
  size.ws_col = 120;  // wider than any line, so that none is wrapped
  if (!terminalName || ioctl(terminal, TIOCSWINSZ, &size) != 0) {
    close(terminal);
    return run;
  }
  const std::vector<std::string> words = commandLine(program, arguments);
  const pid_t child = fork();
  if (child == 0) {
    close(terminal);
    runOnTerminal(terminalName, words, workingFolder, environment);
  }

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  std::string bytes;
  bool answered = false;
  bool closed = false;  // no process has the terminal open any more
  bool ended = false;
  int status = 0;
  while (!ended && !closed && std::chrono::steady_clock::now() < deadline) {
    closed = readTerminal(terminal, 100, &bytes) < 0;
    if (!answered && screenText(bytes).find(prompt) != std::string::npos) {
      answered = true;
      run.waited = waitpid(child, nullptr, WNOHANG) == 0;
    }
    // Enter, again at every turn: Wine's console was seen to drop the first one, typed just as
    // the prompt showed.
    if (answered && write(terminal, "\r", 1) != 1) break;
    ended = waitpid(child, &status, WNOHANG) == child;
  }
  // The rest of what the program wrote before it ended (Wine's console may keep the terminal
  // open a little longer).
  while (ended && readTerminal(terminal, 200, &bytes) > 0) {
  }
  const bool stopped = !ended && !closed;
  if (stopped) kill(child, SIGKILL);
  if (!ended) waitpid(child, &status, 0);
  if (!stopped && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  close(terminal);
  run.screen = screenText(bytes);
  return run;
}

}  // namespace vellumar
