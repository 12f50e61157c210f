// Writing a whole file in place of whatever is at its path, for any program of the project:
// the new bytes go into a temporary file beside the target, which is flushed to the device and
// renamed over the target only once it is complete, so that a failure, or a power cut, leaves
// the target as it was.

#ifndef VELLUMAR_APP_TARGET_FILE_H_
#define VELLUMAR_APP_TARGET_FILE_H_

#include <filesystem>
#include <functional>
#include <ostream>

namespace vellumar {

enum class TargetStatus {
  kWritten,       // the target holds the new bytes, all of them
  kCannotCreate,  // the target cannot be opened for writing: nothing was changed
  kWriteFailed,   // writing failed: the target path holds what it held before
};

// Writes the target at `target` through `write`, which returns false when it could not put out
// all of the bytes (the stream's state is examined as well).
//
// A symbolic link at `target` stays: the file it finally names is replaced. The temporary file,
// named like ".vellumar-1a2b3c4d.tmp" whatever the target's name, is created only if new, with
// the replaced file's permission bits from the start (DurableFile). After the rename the folder
// is synced too. A regular file at the target is never written in place nor removed: when the
// folder takes no new file the target cannot be created, and stays as it was. Only a target
// that is not a regular file (a device, a FIFO) is written directly, as nothing there can be
// lost. Whatever `write` throws (running out of memory) goes on to the caller once the
// temporary file has been removed.
TargetStatus writeTargetFile(const std::filesystem::path& target,
                             const std::function<bool(std::ostream&)>& write);

// Whether writeTargetFile could write the target at `target` now, found as it would find it:
// kWritten when it could (a temporary file can be made beside it, and removed again), else
// kCannotCreate. Nothing at the target's path is changed. The dry run's check.
TargetStatus checkTargetFile(const std::filesystem::path& target);

}  // namespace vellumar

#endif  // VELLUMAR_APP_TARGET_FILE_H_
