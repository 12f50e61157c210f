// Bounded reading: what a read that meets the end of its input leaves behind.

#include "coding/byte_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/stream_buffers.h"

namespace vellumar {
namespace {

// A reader that looks ahead (for another kind of file, say) and finds the input ending must
// leave exactly the bytes the input held, so that the file can still be read as what it is.
TEST(ReadDeclaredBytesTest, InputEndingFirstLeavesTheBytesItHeld) {
  const std::string file = "\x01\x02\x03\x04\x05";
  std::istringstream seekable(file);
  testing::UnseekableBuffer buffer(file);
  std::istream unseekable(&buffer);
  for (std::istream* input : {static_cast<std::istream*>(&seekable), &unseekable}) {
    SCOPED_TRACE(input == &seekable ? "seekable" : "unseekable");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(readDeclaredBytes(*input, 2, &bytes));
    EXPECT_FALSE(readDeclaredBytes(*input, 8, &bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>(file.begin(), file.end()));
    EXPECT_TRUE(readDeclaredBytes(*input, 5, &bytes));
    EXPECT_FALSE(readLeadingBytes(*input, 6, &bytes));
    EXPECT_EQ(bytes.size(), 5u);
  }
}

}  // namespace
}  // namespace vellumar
