// The lines a program writes on its console, shared by every program of the project.

#ifndef VELLUMAR_APP_CONSOLE_H_
#define VELLUMAR_APP_CONSOLE_H_

#include <initializer_list>
#include <ostream>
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

}  // namespace vellumar

#endif  // VELLUMAR_APP_CONSOLE_H_
