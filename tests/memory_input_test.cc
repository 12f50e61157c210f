// Bytes in memory read as a file: the stream tells its position and its length, as the readers
// ask a file (coding/byte_reader.cc) to take the memory for what they read at once.

#include "coding/memory_input.h"

#include <gtest/gtest.h>

#include <string>

namespace vellumar {
namespace {

TEST(MemoryInputTest, TellsItsPositionAndLengthAndSeeks) {
  const std::string bytes = "\x01\x02\x03\x04\x05";
  MemoryInput input(bytes);
  EXPECT_EQ(input.tellg(), 0);
  input.get();
  EXPECT_EQ(input.tellg(), 1);
  input.seekg(0, std::ios::end);
  EXPECT_EQ(input.tellg(), 5);
  input.seekg(-2, std::ios::cur);
  EXPECT_EQ(input.get(), 4);
  input.seekg(1);
  EXPECT_EQ(input.get(), 2);
  input.seekg(6);
  EXPECT_TRUE(input.fail()) << "a seek past the end";
  input.clear();
  input.seekg(-1);
  EXPECT_TRUE(input.fail()) << "a seek before the start";
}

}  // namespace
}  // namespace vellumar
