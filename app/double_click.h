// What each program says when a double click starts it with nothing to work on: a few plain lines
// on what to do, instead of the usage text, which stays for the command line.

#ifndef VELLUMAR_APP_DOUBLE_CLICK_H_
#define VELLUMAR_APP_DOUBLE_CLICK_H_

#include <ostream>

namespace vellumar {

using WriteHelp = void (*)(std::ostream& stream);

void writeVellumarDoubleClickHelp(std::ostream& stream);
void writeSpriteDoubleClickHelp(std::ostream& stream);
void writePortDoubleClickHelp(std::ostream& stream);

}  // namespace vellumar

#endif  // VELLUMAR_APP_DOUBLE_CLICK_H_
