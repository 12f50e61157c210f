#include "app/console.h"

#include <iostream>
#include <limits>
#include <string>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace vellumar {

void writeLine(std::ostream& stream, std::initializer_list<std::string_view> pieces) {
  for (std::string_view piece : pieces) stream << piece;
  stream << '\n' << std::flush;
}

void writeLines(std::ostream& stream, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) writeLine(stream, {line});
}

void writeBanner(std::ostream& stream) {
  writeLine(stream, {"Vellumar V0.2", " - ", "written by the Vellumar developers"});
  writeLine(stream, {});
}

bool consoleIsOwn() {
#ifdef _WIN32
  // The console's process list holds this program alone only when the console was made for it.
  DWORD processes[2];
  return GetConsoleProcessList(processes, 2) == 1;
#else
  return false;
#endif
}

void waitForEnter() {
  writeLine(std::cout, {"Press Enter to close this window."});
  std::cin.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

#ifdef _WIN32
namespace {

// Gathers what the stream writes and, at each flush, writes it to the console as wide
// characters. The programs flush after every line, so a character is never split.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    pending_.append(bytes, static_cast<size_t>(count));
    return count;
  }

  int sync() override { return writePending() ? 0 : -1; }

 private:
  bool writePending() {
    if (pending_.empty()) return true;
    const int length = static_cast<int>(pending_.size());
    std::wstring wide(static_cast<size_t>(length), L'\0');  // never more than one per byte
    const int made = MultiByteToWideChar(CP_ACP, 0, pending_.data(), length, wide.data(), length);
    pending_.clear();
    DWORD written = 0;
    for (int start = 0; start < made; start += static_cast<int>(written)) {
      if (!WriteConsoleW(console_, wide.data() + start, static_cast<DWORD>(made - start), &written,
                         nullptr) ||
          written == 0) {
        return false;
      }
    }
    return made > 0;
  }

  HANDLE console_;
  std::string pending_;
};

// A buffer for the standard handle `which` when it is a console, else none.
std::unique_ptr<std::streambuf> consoleBufferFor(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode)) {
    return nullptr;
  }
  return std::make_unique<ConsoleBuffer>(handle);
}

}  // namespace

WideConsoleOutput::WideConsoleOutput()
    : output_(consoleBufferFor(STD_OUTPUT_HANDLE)), error_(consoleBufferFor(STD_ERROR_HANDLE)) {
  std::cout.flush();
  std::cerr.flush();
  if (output_) ownOutput_ = std::cout.rdbuf(output_.get());
  if (error_) ownError_ = std::cerr.rdbuf(error_.get());
}
#else
WideConsoleOutput::WideConsoleOutput() = default;
#endif

WideConsoleOutput::~WideConsoleOutput() {
  std::cout.flush();
  std::cerr.flush();
  if (ownOutput_) std::cout.rdbuf(ownOutput_);
  if (ownError_) std::cerr.rdbuf(ownError_);
}

}  // namespace vellumar
