// Curve files are outside input: well-formed files give their curves, every malformed one is
// refused whole, and the spline through a curve's points meets them exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Graphics/ToneCurveFile.h"

namespace tone_curve_file_test {
namespace {

using gfx::ToneCurveFile;
using Words = std::vector<int>;

// Turns each number into two bytes, high byte first, so the cases can be written as 16-bit words.
// 256 becomes 01 00 and 0xffff becomes ff ff.
base::Bytes bytesOf(const Words& words) {
  base::Bytes out;
  for (int w : words) {
    out.push_back(static_cast<std::uint8_t>((w >> 8) & 0xff));
    out.push_back(static_cast<std::uint8_t>(w & 0xff));
  }
  return out;
}

TEST(ToneCurveFileTest, ReadsWellFormedFilesAndRefusesEveryMalformedOne) {
  // As the cases show, a file is a version word, a curve count, then for each curve a point count
  // and its points. A point stores its output before its input: in 0, 0, 50, 100, 60, 100 the
  // inputs are 0, 100, 100, which stop rising.
  struct Case {
    const char* what;
    base::Bytes bytes;
    int curves;  // -1: refused
  };
  // Seven words make 14 bytes. Dropping one leaves the last input with its high byte alone, which
  // a check counting whole words could miss.
  base::Bytes truncated = bytesOf({4, 1, 2, 0, 0, 255, 255});
  truncated.pop_back();
  const Case cases[] = {
      {"version 4, one curve", bytesOf({4, 1, 2, 0, 0, 255, 255}), 1},
      {"version 1, four curves", bytesOf({1, 4, 2, 0, 0, 255, 255, 2, 0, 0, 255, 255, 3, 0, 0, 90, 128,
                                          255, 255, 2, 10, 0, 200, 255}), 4},
      {"empty", {}, -1},
      {"one byte", {4}, -1},
      {"other version", bytesOf({2, 1, 2, 0, 0, 255, 255}), -1},
      {"no curves", bytesOf({4, 0}), -1},
      {"more curves than allowed", bytesOf({4, ToneCurveFile::kMaxCurves + 1}), -1},
      {"curves missing", bytesOf({4, 2, 2, 0, 0, 255, 255}), -1},
      {"one point", bytesOf({4, 1, 1, 0, 0}), -1},
      {"too many points", bytesOf({4, 1, ToneCurveFile::kMaxPoints + 1}), -1},
      {"point cut short", truncated, -1},
      {"output above 255", bytesOf({4, 1, 2, 0, 0, 256, 255}), -1},
      {"input above 255", bytesOf({4, 1, 2, 0, 0, 255, 300}), -1},
      {"input not rising", bytesOf({4, 1, 3, 0, 0, 50, 100, 60, 100}), -1},
      {"huge counts", bytesOf({4, 0xffff}), -1},
  };
  for (const Case& c : cases) {
    auto file = ToneCurveFile::parse(c.bytes.data(), c.bytes.size());
    if (c.curves < 0) {
      EXPECT_FALSE(file) << c.what;
    } else {
      // ASSERT ends the test here, because the next line reads through the parsed file and would
      // have nothing to read after a refusal.
      ASSERT_TRUE(file) << c.what;
      EXPECT_EQ(static_cast<std::size_t>(c.curves), file->curves().size()) << c.what;
    }
  }
}

TEST(ToneCurveFileTest, TablesMeetThePointsHoldTheEndsAndLeaveMissingChannelsAlone) {
  // In memory a point is {input, output}, the reverse of the order in the file, so the round trip
  // below also checks the swap.
  const ToneCurveFile::Curve curve = {{20, 40}, {64, 50}, {128, 150}, {192, 230}, {240, 250}};
  const base::Bytes bytes = ToneCurveFile::encode({curve, {{0, 255}, {255, 0}}});
  auto file = ToneCurveFile::parse(bytes.data(), bytes.size());
  ASSERT_TRUE(file);
  ASSERT_EQ(curve, file->curves()[0]);
  const auto all = file->table(ToneCurveFile::kComposite);
  for (const auto& [input, output] : curve) EXPECT_EQ(output, all[input]) << input;
  EXPECT_EQ(40, all[0]);     // held below the first point
  EXPECT_EQ(250, all[255]);  // and above the last
  const auto red = file->table(ToneCurveFile::kRed);
  EXPECT_EQ(255, red[0]);
  EXPECT_EQ(0, red[255]);
  EXPECT_EQ(127, red[128]);
  const auto blue = file->table(ToneCurveFile::kBlue);  // not in the file
  // A channel without a curve gets the identity table.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(i, blue[i]);
}

}  // namespace
}  // namespace tone_curve_file_test
