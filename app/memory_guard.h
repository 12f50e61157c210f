// Running out of memory, the one failure a run meets as an exception: std::bad_alloc, or
// std::length_error when a size asked for exceeds the address space. They are caught here alone.

#ifndef VELLUMAR_APP_MEMORY_GUARD_H_
#define VELLUMAR_APP_MEMORY_GUARD_H_

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/exit_status.h"

namespace vellumar {

// What `work` returns, or nothing when it ran out of memory.
template <typename Work>
auto withinMemory(const Work& work) -> std::optional<decltype(work())> {
  try {
    return work();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return std::nullopt;
}

// Runs `convert`, the part of a run whose memory grows with the files. When it runs out of
// memory the run ends with a line that names the source (a `sourceKind` such as "creatures 1
// cob file") and a file at the target path left as it was.
ExitStatus convertWithinMemory(std::string_view sourceKind, const std::string& sourceArgument,
                               const std::function<ExitStatus()>& convert);

}  // namespace vellumar

#endif  // VELLUMAR_APP_MEMORY_GUARD_H_
