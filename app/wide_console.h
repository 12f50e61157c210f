// Names shown on a Windows console as the player wrote them.
//
// The programs hold names as bytes of the system's ANSI code page (file_names.h), but a Windows
// console shows bytes in its own code page, the OEM one (850 or 437 in western Europe), so that
// "Balle d'été" would show as "Balle d'Úté". While a WideConsoleOutput lives, standard output and
// standard error that are a console get their lines converted from the ANSI code page and written
// as wide characters, which every console shows right. Output that is redirected to a file or a
// pipe keeps its bytes, and nothing changes elsewhere than on Windows.

#ifndef VELLUMAR_APP_WIDE_CONSOLE_H_
#define VELLUMAR_APP_WIDE_CONSOLE_H_

#include <memory>
#include <streambuf>

namespace vellumar {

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

#endif  // VELLUMAR_APP_WIDE_CONSOLE_H_
