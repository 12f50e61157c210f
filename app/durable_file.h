// A new file whose bytes reach the device before it is closed, and the sync of a folder after a
// rename into it: where the project calls the system to write its files, because the standard
// library can neither create a file only if it is new nor flush one to its device (the only
// other call is found_files' look at a Windows link).

#ifndef VELLUMAR_APP_DURABLE_FILE_H_
#define VELLUMAR_APP_DURABLE_FILE_H_

#include <filesystem>
#include <optional>
#include <streambuf>
#include <vector>

namespace vellumar {

enum class CreateStatus {
  kCreated,
  kNameTaken,  // something is at the path already, if only a link: nothing was opened
  kFailed,     // the folder takes no new file there (rights, a full disk, a name too long)
};

// An output stream buffer on a file that it creates itself. Write the bytes through a
// std::ostream on it, then call syncAndClose.
class DurableFile : public std::streambuf {
 public:
  DurableFile();
  ~DurableFile() override;  // close()
  DurableFile(const DurableFile&) = delete;
  DurableFile& operator=(const DurableFile&) = delete;

  // Creates the file at `path` only if nothing is there yet. With `replacing`, the file it is to
  // replace, it has that file's permission bits, exactly, from the start, and its owner and
  // group as far as the system lets this user give them; without, those of a new file (on POSIX,
  // read and write for all less the umask). Windows keeps only whether a file is read-only, and
  // the new file never is.
  CreateStatus create(const std::filesystem::path& path,
                      const std::optional<std::filesystem::path>& replacing);

  // Writes out the buffered bytes, flushes the file to its device and closes it; false when any
  // of these failed. The file is closed either way.
  bool syncAndClose();

  // Closes the file, if still open, without syncing it: it is to be removed.
  void close();

 protected:
  int_type overflow(int_type byte) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override;

 private:
  bool writeOut(const char* bytes, size_t count);
  bool flushBuffer();

  int descriptor_ = -1;
  std::vector<char> buffer_;
};

// Flushes the names in `folder` to the device, so that a rename into it survives a power cut.
// Nothing to do on Windows, where the rename itself is written through. A file system that
// cannot sync a folder is left as it is: the renamed file is whole either way.
void syncFolder(const std::filesystem::path& folder);

}  // namespace vellumar

#endif  // VELLUMAR_APP_DURABLE_FILE_H_
