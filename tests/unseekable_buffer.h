// A stream buffer for reading tests that stand for a pipe.

#ifndef VELLUMAR_TESTS_UNSEEKABLE_BUFFER_H_
#define VELLUMAR_TESTS_UNSEEKABLE_BUFFER_H_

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

}  // namespace vellumar::testing

#endif  // VELLUMAR_TESTS_UNSEEKABLE_BUFFER_H_
