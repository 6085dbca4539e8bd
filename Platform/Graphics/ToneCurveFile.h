// gfx::ToneCurveFile: the curves of a tone-curve file (".acv"). The file is big-endian 16-bit
// words: a version (1 or 4), the number of curves, then per curve the number of its points and
// each point as (output, input), both 0 to 255. The first curve applies to all three colours,
// the next three to red, green and blue; further curves are read and not used.
//
// Outside input: every count and value is checked against the file's length and the format's
// limits, a curve's points must rise strictly in input, and anything else refuses the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"

namespace gfx {

class ToneCurveFile {
 public:
  static constexpr int kMaxCurves = 16;
  static constexpr int kMaxPoints = 32;

  enum Channel { kComposite = 0, kRed = 1, kGreen = 2, kBlue = 3 };
  // (input, output) points, input rising.
  using Curve = std::vector<std::pair<int, int>>;
  using Table = std::array<std::uint8_t, 256>;

  static std::optional<ToneCurveFile> parse(const std::uint8_t* bytes, std::size_t length);
  static std::optional<ToneCurveFile> read(const std::string& path);
  // The file bytes of curves given as (input, output) points (version 4).
  static base::Bytes encode(const std::vector<Curve>& curves);

  const std::vector<Curve>& curves() const { return curves_; }
  // The 256 outputs of a channel's curve: a natural cubic spline through its points, held at
  // the end points' outputs outside them and clamped to 0..255. A channel the file lacks maps
  // every value to itself.
  Table table(Channel channel) const;
  // The spline of any points, as above.
  static Table tableOfCurve(const Curve& curve);

 private:
  std::vector<Curve> curves_;
};

}  // namespace gfx
