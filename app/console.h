// The console: the lines every program writes on it, whether the console is the program's own,
// and names shown right on a Windows console.

#ifndef VELLUMAR_APP_CONSOLE_H_
#define VELLUMAR_APP_CONSOLE_H_

#include <initializer_list>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace vellumar {

// Writes `pieces` as one line and flushes the stream, so that the lines on standard output and
// standard error come out in the order of the run.
void writeLine(std::ostream& stream, std::initializer_list<std::string_view> pieces);

// Writes each of `lines` as a line of its own, as writeLine does.
void writeLines(std::ostream& stream, std::initializer_list<std::string_view> lines);

// The banner line and the empty line after it, with which every program starts.
void writeBanner(std::ostream& stream);

// True on Windows when the program's console is its own: it was started by a double click or by
// a file dropped on it, and the window closes as the program ends. Never in a command prompt, a
// script or a test, whose console other processes share, and never elsewhere.
bool consoleIsOwn();

// Asks for Enter and waits for it, so that the player can read the lines before the window
// closes.
void waitForEnter();

// Names shown on a Windows console as the player wrote them.
//
// The programs hold names as bytes of the system's ANSI code page (file_names.h), but a Windows
// console shows bytes in its own code page, the OEM one (850 or 437 in western Europe), so that
// "Balle d'été" would show as "Balle d'Úté". While a WideConsoleOutput lives, standard output and
// standard error that are a console get their lines converted from the ANSI code page and written
// as wide characters, which every console shows right. Output that is redirected to a file or a
// pipe keeps its bytes, and nothing changes elsewhere than on Windows.
class WideConsoleOutput {
 public:
  WideConsoleOutput();
  // Flushes the lines and gives std::cout and std::cerr their own buffers back.
  ~WideConsoleOutput();
  WideConsoleOutput(const WideConsoleOutput&) = delete;
  WideConsoleOutput& operator=(const WideConsoleOutput&) = delete;

 private:
  std::unique_ptr<std::streambuf> output_;
  std::unique_ptr<std::streambuf> error_;
  std::streambuf* ownOutput_ = nullptr;
  std::streambuf* ownError_ = nullptr;
};

}  // namespace vellumar

#endif  // VELLUMAR_APP_CONSOLE_H_
