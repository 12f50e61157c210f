// The page's port of a Creatures 1 object, through the same planPort and writePort as
// vellumar-port.

#ifndef VELLUMAR_WEB_PORT_OUTCOME_H_
#define VELLUMAR_WEB_PORT_OUTCOME_H_

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "web/outcome.h"

namespace vellumar {

// A file the player gave, named as the browser names it (UTF-8).
struct NamedBytes {
  std::string name;
  std::string_view bytes;
};

// Ports `object` with its `remover`, if any, and the `offered` files, its scripts checked and
// surely fixed unless `asIs`: writes the new object, saved as <name>-c2.cob, to `output`, and
// gives the object's name and thumbnail, the check's lines and each file its scripts use, packed
// or missing, with the images of each packed sprite file; or gives the refusal the command-line
// programs write, with nothing written. The caller examines the output's state.
Outcome portObjectFiles(const NamedBytes& object, const std::optional<NamedBytes>& remover,
                        const std::vector<NamedBytes>& offered, bool asIs, std::ostream& output);

}  // namespace vellumar

#endif  // VELLUMAR_WEB_PORT_OUTCOME_H_
