/*
 * Connects the module's streams to the page's worker. A file the page holds is read through a
 * buffer that asks the worker for runs of bytes, and output is gathered in a buffer that is handed
 * to the worker when it fills or is synced. The reading buffer keeps only the file position of its
 * buffer's end, from which position, seeking and refilling all follow.
 */
#include "web/page_files.h"

#include <emscripten.h>

#include <algorithm>

// The worker's side (web/worker.js), run in the module's JavaScript. Positions and sizes are
// JavaScript numbers, exact far beyond any file's size; an address above 2 GiB comes as a
// negative number and is made unsigned (>>> 0).
// clang-format off
EM_JS(double, vellumar_page_file_size, (int file), {
  return Module.pageFileSize(file);
});
EM_JS(uint32_t, vellumar_page_file_read, (int file, double position, char* destination,
                                          uint32_t count), {
  return Module.readPageFile(file, position, destination >>> 0, count >>> 0);
});
EM_JS(void, vellumar_page_output_write, (const char* bytes, uint32_t count), {
  Module.writePageOutput(bytes >>> 0, count >>> 0);
});
// clang-format on

namespace vellumar {
namespace {

// Reads `count` bytes of `file` from `position`; fewer only where the file ends.
uint64_t readPageFile(int file, uint64_t position, char* destination, uint64_t count) {
  // Each call asks the worker for at most 1 GiB, so the count fits its 32-bit argument; a 3 GiB
  // read takes three calls.
  constexpr uint64_t kLargestRead = uint64_t{1} << 30;
  uint64_t done = 0;
  while (done < count) {
    const auto step = static_cast<uint32_t>(std::min(count - done, kLargestRead));
    const uint32_t read = vellumar_page_file_read(file, static_cast<double>(position + done),
                                                  destination + done, step);
    done += read;
    // A short read means the file ended, so the loop stops instead of asking again at the end.
    if (read < step) break;
  }
  return done;
}

}  // namespace

PageFileBuffer::PageFileBuffer(int file)
    : file_(file), size_(static_cast<uint64_t>(vellumar_page_file_size(file))) {}

uint64_t PageFileBuffer::position() const {
  // This is the buffer's end minus the bytes not yet read: with bufferEnd_ at 4096 and 3996 bytes
  // left in the get area, the position is 100.
  return bufferEnd_ - static_cast<uint64_t>(egptr() - gptr());
}

PageFileBuffer::int_type PageFileBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  const uint64_t read = readPageFile(file_, bufferEnd_, buffer_.data(), buffer_.size());
  bufferEnd_ += read;
  setg(buffer_.data(), buffer_.data(), buffer_.data() + read);
  // An empty read leaves an empty get area and reports the end.
  return read == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

// Large reads go straight into the reader's memory, past the buffer.
std::streamsize PageFileBuffer::xsgetn(char* destination, std::streamsize count) {
  std::streamsize done = 0;
  while (done < count) {
    if (gptr() == egptr()) {
      const auto left = static_cast<uint64_t>(count - done);
      // A request at least the buffer's size is read straight into the destination and leaves the
      // get area empty, so a later read continues from where it ended.
      if (left >= buffer_.size()) {
        const uint64_t read = readPageFile(file_, bufferEnd_, destination + done, left);
        bufferEnd_ += read;
        done += static_cast<std::streamsize>(read);
        break;
      }
      if (traits_type::eq_int_type(underflow(), traits_type::eof())) break;
    }
    const auto run = std::min<std::streamsize>(egptr() - gptr(), count - done);
    std::copy_n(gptr(), run, destination + done);
    gbump(static_cast<int>(run));
    done += run;
  }
  return done;
}

PageFileBuffer::pos_type PageFileBuffer::seekoff(off_type offset, std::ios_base::seekdir from,
                                                 std::ios_base::openmode) {
  const auto base = static_cast<off_type>(from == std::ios_base::beg   ? 0
                                          : from == std::ios_base::end ? size_
                                                                       : position());
  const off_type target = base + offset;
  // Seeking exactly to the size is allowed; before 0 or past the size fails and leaves the place
  // unchanged.
  if (target < 0 || static_cast<uint64_t>(target) > size_) return pos_type(off_type(-1));
  bufferEnd_ = static_cast<uint64_t>(target);
  // The get area is emptied so that the next read fetches from the new position.
  setg(buffer_.data(), buffer_.data(), buffer_.data());
  return pos_type(target);
}

PageFileBuffer::pos_type PageFileBuffer::seekpos(pos_type position, std::ios_base::openmode mode) {
  return seekoff(off_type(position), std::ios_base::beg, mode);
}

PageOutputBuffer::int_type PageOutputBuffer::overflow(int_type c) {
  // The gathered bytes go out first, so the buffer has room again for c; an eof only flushes.
  sync();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int PageOutputBuffer::sync() {
  const auto count = static_cast<uint32_t>(pptr() - pbase());
  if (count > 0) vellumar_page_output_write(pbase(), count);
  handedOut_ += count;
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return 0;
}

}  // namespace vellumar
