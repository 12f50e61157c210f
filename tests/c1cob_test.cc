#include "c1cob/c1cob.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vellumar {
namespace {

TEST(ReadCountedStringTest, SkipsZerosBeforeTheLength) {
  std::istringstream input(std::string("\0\0\x03" "abc", 6));
  std::string value;
  EXPECT_EQ(C1Cob::readCountedString(input, &value), StringStatus::kRead);
  EXPECT_EQ(value, "abc");
}

}  // namespace
}  // namespace vellumar
