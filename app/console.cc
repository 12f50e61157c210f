#include "app/console.h"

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

}  // namespace vellumar
