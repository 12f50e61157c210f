// Where vellumar-port writes: each object's target, and the rule that no target of a run may be
// another target of the run or any file the run reads. Both are checked here, for every target,
// before anything is written, so that a run never replaces a file of the player's it was given
// or found.

#ifndef VELLUMAR_APP_PORT_TARGETS_H_
#define VELLUMAR_APP_PORT_TARGETS_H_

#include <optional>
#include <string>
#include <vector>

namespace vellumar {

// One object to port and where its new object goes, both as the player would type them.
struct PortJob {
  std::string source;
  std::string target;
};

// The target beside the object `source`: "<name>-c2.cob" in the same folder.
std::string targetBeside(const std::string& source);

// The target in `folder` for the object `source`: its own file name there.
std::string targetInFolder(const std::string& folder, const std::string& source);

// `name` inside the folder named by `folder`, as a user would type it; `name` alone for "".
std::string insideFolder(const std::string& folder, const std::string& name);

// Whether the file named by `argument` is a Creatures 2 object, such as an earlier port: the
// only regular file a target may replace.
bool isCreatures2Object(const std::string& argument);

// The line that refuses the run when a target of `jobs` names the same file as another of their
// targets, or as one of `inputs` (every file the run reads, the sources among them), or names an
// existing regular file that is not a Creatures 2 object; nothing when every target is safe.
// Two names are one file when they reach the same existing file by whatever path (a link,
// another spelling), or the same place in the same folder in any letter case, as Windows
// compares names.
std::optional<std::string> findClash(const std::vector<PortJob>& jobs,
                                     const std::vector<std::string>& inputs);

}  // namespace vellumar

#endif  // VELLUMAR_APP_PORT_TARGETS_H_
