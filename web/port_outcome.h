// The page's port of a Creatures 1 object, through the same portObject as vellumar-port.

#ifndef VELLUMAR_WEB_PORT_OUTCOME_H_
#define VELLUMAR_WEB_PORT_OUTCOME_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port/port.h"
#include "web/outcome.h"

namespace vellumar {

struct NamedBytes {
  std::string name;
  std::string_view bytes;
};

// Ports `object` with its `remover`, if any, and the `offered` files: the new object, saved as
// <name>-c2.cob; the object's name and thumbnail; each file its scripts use, packed or missing,
// with the images of each packed sprite file; or the refusal the command-line programs write.
Outcome portObjectFiles(const NamedBytes& object, const std::optional<NamedBytes>& remover,
                        const std::vector<OfferedFile>& offered);

}  // namespace vellumar

#endif  // VELLUMAR_WEB_PORT_OUTCOME_H_
