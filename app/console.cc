#include "app/console.h"

#include <iostream>
#include <limits>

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

}  // namespace vellumar
