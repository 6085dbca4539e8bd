// The lucky number of a ball post: the range the game's server sets ("1,100", or one number for
// a range of one) and the draw within it. The range is checked where it is read, so an editor
// only ever opens with begin <= end.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace xiuqiu {

struct LuckyRange {
  int begin = 0;
  int end = 0;
  bool operator==(const LuckyRange&) const = default;
};

// The toast when the range text is missing or not usable.
inline constexpr const char* kBadRangeToast = "数据异常，无法创建绣球帖!";

// "5,60" -> (5, 60); "8" -> (8, 8); "3,9,12" -> (3, 9) (parts after the second are ignored).
// Each of the first two parts must be a whole integer (blanks around it allowed) and begin must
// not be above end; anything else ("", "5,4", "x") gives nothing.
std::optional<LuckyRange> parseLuckyRange(const std::string& text);

// A 32-bit random number; tests install a seeded one. Null restores the system's source.
using RandomSource = std::function<std::uint32_t()>;
void setRandomSource(RandomSource source);
std::uint32_t nextRandom();

// A number drawn uniformly within begin..end (both included; begin <= end). The span is
// computed in 64 bits, and draws that would favour the low end of the range are thrown back.
int drawLuckyNumber(const LuckyRange& range);

}  // namespace xiuqiu
