// A port's statuses in the words of lines/: the refusals of a port, what became of its remover
// and the words of its scripts that name no file, for vellumar-port (app/) and the page (web/).

#ifndef VELLUMAR_PORT_PORT_LINES_H_
#define VELLUMAR_PORT_PORT_LINES_H_

#include <string>
#include <string_view>

#include "lines/lines.h"
#include "port/port.h"

namespace vellumar {

// The refusal of a port that `status` (not kPorted) stops: `problemFile` names the file that
// PortReport::problemFile names, as the user knows it, and `spriteStatus` is the report's.
std::string portRefusal(PortStatus status, std::string_view objectName,
                        std::string_view problemFile, ReadStatus spriteStatus);

// The problem that a port's RemoverStatus tells of.
RemoverProblem removerProblemOf(RemoverStatus status);

// The line for a script word that names no file.
std::string nonFileWordLine(const NonFileWord& word);

}  // namespace vellumar

#endif  // VELLUMAR_PORT_PORT_LINES_H_
