#include "app/durable_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vellumar {
namespace {

constexpr size_t kBufferSize = 64 * 1024;

#ifdef _WIN32
int openNew(const std::filesystem::path& path, const std::optional<std::filesystem::path>&) {
  return _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                _S_IREAD | _S_IWRITE);
}
long writeSome(int descriptor, const char* bytes, size_t count) {
  return _write(descriptor, bytes, static_cast<unsigned>(std::min<size_t>(count, 1u << 30)));
}
bool flushToDevice(int descriptor) { return _commit(descriptor) == 0; }
int closeFile(int descriptor) { return _close(descriptor); }
#else
// Gives the new file the owner and group of the replaced one, as far as the system lets this
// user (only an administrator gives a file away; anyone may hand it to a group of their own),
// then its permission bits exactly: the umask narrows the bits that open gives, and a change of
// owner may clear some. False when the bits cannot be set.
bool takeOwnerAndBits(int descriptor, const struct stat& replaced) {
  if (fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly =
        fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid);
  }
  return fchmod(descriptor, replaced.st_mode & 07777) == 0;
}

int openNew(const std::filesystem::path& path,
            const std::optional<std::filesystem::path>& replacing) {
  constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any new file
  struct stat replaced {};
  // A replaced file that cannot be examined gives no bits to copy: wider ones could leak it.
  if (replacing && stat(replacing->c_str(), &replaced) != 0) return -1;
  const mode_t mode = replacing ? (replaced.st_mode & 0777) : kNewFileMode;
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (descriptor >= 0 && replacing && !takeOwnerAndBits(descriptor, replaced)) {
    const int error = errno;
    ::close(descriptor);
    unlink(path.c_str());
    errno = error;
    return -1;
  }
  return descriptor;
}
long writeSome(int descriptor, const char* bytes, size_t count) {
  return static_cast<long>(write(descriptor, bytes, count));
}
bool flushToDevice(int descriptor) { return fsync(descriptor) == 0; }
int closeFile(int descriptor) { return ::close(descriptor); }
#endif

}  // namespace

DurableFile::DurableFile() : buffer_(kBufferSize) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DurableFile::~DurableFile() { close(); }

void DurableFile::close() {
  if (descriptor_ >= 0) closeFile(descriptor_);
  descriptor_ = -1;
}

CreateStatus DurableFile::create(const std::filesystem::path& path,
                                 const std::optional<std::filesystem::path>& replacing) {
  descriptor_ = openNew(path, replacing);
  if (descriptor_ >= 0) return CreateStatus::kCreated;
  return errno == EEXIST ? CreateStatus::kNameTaken : CreateStatus::kFailed;
}

bool DurableFile::syncAndClose() {
  const bool synced = flushBuffer() && flushToDevice(descriptor_);
  const bool closed = descriptor_ >= 0 && closeFile(descriptor_) == 0;
  descriptor_ = -1;
  return synced && closed;
}

bool DurableFile::writeOut(const char* bytes, size_t count) {
  while (count > 0) {
    const long written = writeSome(descriptor_, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

bool DurableFile::flushBuffer() {
  const size_t count = static_cast<size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return descriptor_ >= 0 && writeOut(buffer_.data(), count);
}

DurableFile::int_type DurableFile::overflow(int_type byte) {
  if (!flushBuffer()) return traits_type::eof();
  if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
  *pptr() = traits_type::to_char_type(byte);
  pbump(1);
  return byte;
}

std::streamsize DurableFile::xsputn(const char* bytes, std::streamsize count) {
  const size_t size = static_cast<size_t>(count);
  if (size < static_cast<size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), bytes, size);
    pbump(static_cast<int>(count));
    return count;
  }
  // A run longer than the room left goes out directly, after the bytes before it.
  return flushBuffer() && writeOut(bytes, size) ? count : 0;
}

int DurableFile::sync() { return flushBuffer() ? 0 : -1; }

void syncFolder(const std::filesystem::path& folder) {
#ifndef _WIN32
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return;
  fsync(descriptor);  // a file system that cannot sync a folder says so; nothing more to do
  ::close(descriptor);
#else
  (void)folder;
#endif
}

}  // namespace vellumar
