#ifndef VELLUMAR_APP_CONSOLE_H_
#define VELLUMAR_APP_CONSOLE_H_

#include <initializer_list>
#include <ostream>
#include <string_view>

namespace vellumar {

// Writes `pieces` as one line and flushes the stream, so that the lines on standard output and
// standard error come out in the order of the run.
void writeLine(std::ostream& stream, std::initializer_list<std::string_view> pieces);

// The banner line and the empty line after it.
void writeBanner(std::ostream& stream);

// The usage texts of vellumar and of vellumar-sprite.
void writeUsage(std::ostream& stream);
void writeSpriteUsage(std::ostream& stream);

}  // namespace vellumar

#endif  // VELLUMAR_APP_CONSOLE_H_
