#include "web/refusals.h"

namespace vellumar {

std::string refusalLine(std::string_view kind, std::string_view verb, std::string_view reason,
                        const std::string& name) {
  std::string line = "Could not ";
  line.append(verb).append(" ").append(kind).append(" (").append(reason).append("): ");
  return line + name;
}

std::string withExtension(const std::string& name, std::string_view extension) {
  const size_t dot = name.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  return stem + std::string(extension);
}

}  // namespace vellumar
