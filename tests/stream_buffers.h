// Stream buffers for the tests: one that stands for a pipe, one that takes no byte.

#ifndef VELLUMAR_TESTS_STREAM_BUFFERS_H_
#define VELLUMAR_TESTS_STREAM_BUFFERS_H_

#include <gtest/gtest.h>

#include <streambuf>
#include <string>
#include <utility>

namespace vellumar::testing {

// Gives out a string's bytes but cannot tell its position or length, as a pipe cannot.
class UnseekableBuffer : public std::streambuf {
 public:
  explicit UnseekableBuffer(std::string bytes) : bytes_(std::move(bytes)) {
    setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
  }

 private:
  std::string bytes_;
};

// Fails the test at the first byte written to it.
class NoBytesBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override {
    ADD_FAILURE() << "a byte was written";
    return traits_type::eof();
  }
  std::streamsize xsputn(const char*, std::streamsize) override {
    ADD_FAILURE() << "bytes were written";
    return 0;
  }
};

}  // namespace vellumar::testing

#endif  // VELLUMAR_TESTS_STREAM_BUFFERS_H_
