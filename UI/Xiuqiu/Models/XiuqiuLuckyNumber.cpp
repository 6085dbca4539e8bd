/*
 * Turns the server's range text into two checked integers and draws a number between them. Parsing
 * and drawing meet only in LuckyRange, and draws take their bits from a replaceable source shared
 * by the whole process.
 */
#include "UI/Xiuqiu/Models/XiuqiuLuckyNumber.h"

#include <charconv>
#include <limits>
#include <random>
#include <string_view>

namespace xiuqiu {
namespace {

std::optional<int> wholeInteger(std::string_view part) {
  while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
  while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
  // std::from_chars does not accept a leading plus, so it is dropped first.
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  if (part.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  // Text left over, as in "12x", and values too big for int are both refused.
  if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return value;
}

RandomSource& installedSource() {
  static RandomSource source;
  return source;
}

}  // namespace

std::optional<LuckyRange> parseLuckyRange(const std::string& text) {
  const std::string_view all(text);
  const size_t comma = all.find(',');
  // With no comma the substring runs to the end, so "8" is read whole and serves as both ends.
  const auto begin = wholeInteger(all.substr(0, comma));
  if (!begin) return std::nullopt;
  LuckyRange range{*begin, *begin};
  if (comma != std::string_view::npos) {
    std::string_view rest = all.substr(comma + 1);
    const auto end = wholeInteger(rest.substr(0, rest.find(',')));
    if (!end) return std::nullopt;
    range.end = *end;
  }
  if (range.begin > range.end) return std::nullopt;
  return range;
}

void setRandomSource(RandomSource source) { installedSource() = std::move(source); }

std::uint32_t nextRandom() {
  // An empty function counts as none installed, and the engine below is then used.
  if (const auto& source = installedSource()) return source();
  static std::mt19937 engine{std::random_device{}()};
  return static_cast<std::uint32_t>(engine());
}

int drawLuckyNumber(const LuckyRange& range) {
  if (range.end <= range.begin) return range.begin;
  // For 1..100 the span is 100 and 2^32 % 100 is 96, so the limit is 4294967200; a draw of 250
  // gives 1 + 50 = 51. The full int range has a span of 2^32, which needs the 64 bits and rejects
  // no draw.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(range.end) - range.begin) + 1;
  constexpr std::uint64_t kDraws = std::uint64_t{1} << 32;
  // The largest multiple of the span that 32 bits reach; draws at or above it are thrown back.
  const std::uint64_t limit = kDraws - kDraws % span;
  std::uint64_t r = nextRandom();
  while (r >= limit) r = nextRandom();
  return static_cast<int>(static_cast<std::int64_t>(range.begin) + static_cast<std::int64_t>(r % span));
}

}  // namespace xiuqiu
