/*
 * Reads a tone-curve file into lists of points, writes such lists back as bytes, and turns one
 * list into a 256-entry lookup table. read() loads a bounded amount and hands it to parse(), which
 * pulls words through a cursor and gives up at the first bad one, so a caller gets all the curves
 * or nothing. Tables are computed afresh on each request and not kept.
 */
#include "Platform/Graphics/ToneCurveFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace gfx {

namespace {

class AcvReader {
 public:
  AcvReader(const std::uint8_t* bytes, std::size_t length) : bytes_(bytes), length_(length) {}
  // Testing pos_ > length_ first keeps the unsigned subtraction from wrapping. On failure neither
  // out nor the position changes.
  bool word(int& out) {
    if (!bytes_ || pos_ > length_ || length_ - pos_ < 2) return false;
    out = (static_cast<int>(bytes_[pos_]) << 8) | bytes_[pos_ + 1];
    pos_ += 2;
    return true;
  }

 private:
  const std::uint8_t* bytes_;
  std::size_t length_;
  std::size_t pos_ = 0;
};

void putAcvWord(base::Bytes& out, int value) {
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
  out.push_back(static_cast<std::uint8_t>(value & 0xff));
}

}  // namespace

std::optional<ToneCurveFile> ToneCurveFile::parse(const std::uint8_t* bytes, std::size_t length) {
  AcvReader reader(bytes, length);
  int version = 0, count = 0;
  if (!reader.word(version) || (version != 1 && version != 4)) return std::nullopt;
  if (!reader.word(count) || count < 1 || count > kMaxCurves) return std::nullopt;
  ToneCurveFile file;
  for (int c = 0; c < count; ++c) {
    int points = 0;
    if (!reader.word(points) || points < 2 || points > kMaxPoints) return std::nullopt;
    Curve curve;
    for (int p = 0; p < points; ++p) {
      int output = 0, input = 0;
      if (!reader.word(output) || !reader.word(input)) return std::nullopt;
      // Words decode to 0..65535, never negative, so the upper bound is enough.
      if (output > 255 || input > 255) return std::nullopt;
      // Equal inputs are refused too: tableOfCurve() divides by the gaps between neighbouring
      // inputs.
      if (!curve.empty() && input <= curve.back().first) return std::nullopt;
      curve.emplace_back(input, output);
    }
    file.curves_.push_back(std::move(curve));
  }
  // Bytes after the last curve are ignored.
  return file;
}

std::optional<ToneCurveFile> ToneCurveFile::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // A curve file is tiny; anything far larger is not one.
  constexpr std::streamsize kMaxFileSize = 64 * 1024;
  // The extra byte reveals an oversized file: a count of 65537 is refused, 65536 still passes.
  base::Bytes data(static_cast<std::size_t>(kMaxFileSize) + 1);
  in.read(reinterpret_cast<char*>(data.data()), kMaxFileSize + 1);
  const std::streamsize got = in.gcount();
  if (got <= 0 || got > kMaxFileSize) return std::nullopt;
  return parse(data.data(), static_cast<std::size_t>(got));
}

base::Bytes ToneCurveFile::encode(const std::vector<Curve>& curves) {
  base::Bytes out;
  putAcvWord(out, 4);
  putAcvWord(out, static_cast<int>(curves.size()));
  for (const Curve& curve : curves) {
    putAcvWord(out, static_cast<int>(curve.size()));
    for (const auto& [input, output] : curve) {
      // Stored order is the reverse of the pair's; parse() swaps it back.
      putAcvWord(out, output);
      putAcvWord(out, input);
    }
  }
  return out;
}

ToneCurveFile::Table ToneCurveFile::tableOfCurve(const Curve& curve) {
  Table table{};
  if (curve.size() < 2) {
    for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return table;
  }
  // Natural cubic spline: second derivatives from the tridiagonal system, zero at both ends.
  const std::size_t n = curve.size();
  std::vector<double> x(n), y(n), second(n, 0.0), u(n, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = curve[i].first;
    y[i] = curve[i].second;
  }
  // Forward elimination: second[i] temporarily holds the factor that back substitution needs, u[i]
  // the reduced right side. For (0,0), (100,150), (200,200), second[1] becomes -0.25 and u[1]
  // -0.015, so the final second[1] is -0.015 and input 50 gives 84.375, stored as 84. Two points
  // skip this loop and give a straight line.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
    const double p = sig * second[i - 1] + 2.0;
    second[i] = (sig - 1.0) / p;
    const double slope = (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
    u[i] = (6.0 * slope / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
  }
  second[n - 1] = 0.0;
  for (std::size_t k = n - 1; k-- > 0;) second[k] = second[k] * second[k + 1] + u[k];
  // Inputs rise, so the segment only moves forward and carries over between iterations.
  std::size_t seg = 0;
  for (int i = 0; i < 256; ++i) {
    double v;
    if (i <= x[0]) {
      v = y[0];
    } else if (i >= x[n - 1]) {
      v = y[n - 1];
    } else {
      while (seg + 2 < n && i > x[seg + 1]) ++seg;
      const double h = x[seg + 1] - x[seg];
      const double a = (x[seg + 1] - i) / h;
      const double b = (i - x[seg]) / h;
      v = a * y[seg] + b * y[seg + 1] +
          ((a * a * a - a) * second[seg] + (b * b * b - b) * second[seg + 1]) * (h * h) / 6.0;
    }
    // The spline can overshoot between points; clamping must precede the narrowing cast, or 260
    // would become 4.
    table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  }
  return table;
}

ToneCurveFile::Table ToneCurveFile::table(Channel channel) const {
  const auto index = static_cast<std::size_t>(channel);
  if (index < curves_.size()) return tableOfCurve(curves_[index]);
  return tableOfCurve({});
}

}  // namespace gfx
