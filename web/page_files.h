// The files of one job as the page's worker holds them (web/worker.js), read and written a run
// at a time through the worker, so that the module holds what the conversion needs and never a
// second copy of a file: an input is read into the module once, and the converted file leaves it
// as it is written.

#ifndef VELLUMAR_WEB_PAGE_FILES_H_
#define VELLUMAR_WEB_PAGE_FILES_H_

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>

namespace vellumar {

// Reads the input `file` (the worker's number for it) a run at a time; it can tell its size
// (seek to the end), so that readers take the memory for a whole file at once.
class PageFileBuffer : public std::streambuf {
 public:
  explicit PageFileBuffer(int file);

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char* destination, std::streamsize count) override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode mode) override;

 private:
  uint64_t position() const;

  int file_;
  uint64_t size_;
  uint64_t bufferEnd_ = 0;  // the file's position of the byte after the buffered ones
  std::array<char, 64 * 1024> buffer_;
};

class PageFileInput : private PageFileBuffer, public std::istream {
 public:
  explicit PageFileInput(int file)
      : PageFileBuffer(file), std::istream(static_cast<PageFileBuffer*>(this)) {}
};

// Hands what is written to the worker, which keeps it out of the module's memory, in runs of a
// bounded size.
class PageOutputBuffer : public std::streambuf {
 public:
  PageOutputBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  uint64_t written() const { return handedOut_ + static_cast<uint64_t>(pptr() - pbase()); }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  uint64_t handedOut_ = 0;
  std::array<char, 4 * 1024 * 1024> buffer_;
};

class PageOutput : private PageOutputBuffer, public std::ostream {
 public:
  PageOutput() : std::ostream(static_cast<PageOutputBuffer*>(this)) {}
  using PageOutputBuffer::written;
};

}  // namespace vellumar

#endif  // VELLUMAR_WEB_PAGE_FILES_H_
