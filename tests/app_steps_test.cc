// The steps of the programs' runs that the command-line tests cannot reach with a small file:
// a target named by another path to an input, and a result too large for its format.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/cob_run.h"
#include "app/target_steps.h"

namespace vellumar {
namespace {

namespace fs = std::filesystem;

// Takes what is written on `stream` while it lives.
class CapturedStream {
 public:
  explicit CapturedStream(std::ostream& stream) : stream_(stream) {
    saved_ = stream.rdbuf(text_.rdbuf());
  }
  ~CapturedStream() { stream_.rdbuf(saved_); }
  std::string text() const { return text_.str(); }

 private:
  std::ostream& stream_;
  std::ostringstream text_;
  std::streambuf* saved_;
};

TEST(TargetStepsTest, NamesAnInputByAnyPathThatReachesIt) {
  const fs::path folder =
      fs::temp_directory_path() / ("vellumar-steps-" + std::to_string(std::random_device{}()));
  ASSERT_TRUE(fs::create_directory(folder));
  std::ofstream(folder / "in.cob") << "old";
  std::ofstream(folder / "other.cob") << "old";
  const std::vector<fs::path> inputs{folder / "other.rcb", folder / "in.cob"};
  EXPECT_TRUE(namesAnyOf(folder / "in.cob", inputs));
  EXPECT_TRUE(namesAnyOf(folder / "." / "in.cob", inputs));
  EXPECT_FALSE(namesAnyOf(folder / "other.cob", inputs));  // same bytes, another file
  EXPECT_FALSE(namesAnyOf(folder / "new.cob", inputs));
  fs::remove_all(folder);
}

// A record that declares a 65535 x 65535 picture and holds no pixel: its result would need a
// block length of over 8 GiB. The step refuses it from the sizes alone, with its line.
TEST(CobRunTest, ConversionStepRefusesAResultTooLargeWithItsLine) {
  C1Cob source;
  source.injectionScripts = {"install"};
  source.picture.width = 0xFFFF;
  source.picture.height = 0xFFFF;
  C2Cob target;
  const CapturedStream output(std::cout);
  const CapturedStream errors(std::cerr);
  EXPECT_FALSE(convertSource(source, "big.cob", "big.s16", "", &target));
  EXPECT_EQ(errors.text(),
            "Could not convert creatures 1 cob file (the result would be too large): big.cob\n");
  EXPECT_EQ(output.text(), "");
  EXPECT_TRUE(target.picture.pixels.empty());
}

}  // namespace
}  // namespace vellumar
