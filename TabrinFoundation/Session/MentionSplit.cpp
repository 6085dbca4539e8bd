#include "TabrinFoundation/Session/MentionSplit.h"

#include <algorithm>

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"

// The split is worked out on the UTF-8 bytes themselves: everything the scan looks for ("@",
// "(", ")", digits, blanks) is ASCII, a malformed sequence never swallows an ASCII byte, and
// every cut falls on one of those bytes or an end, so the pieces are the bytes between them with
// malformed sequences replaced (as a round trip through UTF-16 replaced them). Lengths and
// indices are still counted in UTF-16 units, only where an answer needs them.

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr int kMaxMentionDigits = 40;

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && isBlankOrTab(text[begin])) ++begin;
  while (end > begin && isBlankOrTab(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// At most `limit` UTF-16 units of `text`; a cut never splits a character.
std::string cutPart(std::string_view text, std::size_t limit) {
  if (base::utf16Length(text) <= limit) return base::sanitizeUtf8(text);
  return base::cutToUtf16Limit(text, limit);
}

// Walks the text and calls `complete(at, close)` for each complete mention ("@" at byte `at`,
// ")" at byte `close`); the walk stops when it answers true or at a run of more than 40 digits.
template <class Complete>
void scanMentions(std::string_view t, Complete&& complete) {
  std::size_t at = kNone, open = kNone;
  int digits = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '@') {
      // An "@" inside a candidate belongs to its name.
      if (at == kNone) {
        at = i;
        digits = 0;
      }
    } else if (c == '(') {
      if (at != kNone) {
        open = i;
        digits = 0;
      }
    } else if (c == ')') {
      if (open != kNone) {
        open = kNone;
        if (complete(at, i)) return;
        at = kNone;
        digits = 0;
      }
    } else if (open != kNone) {
      if (c >= '0' && c <= '9') {
        ++digits;
      } else {
        open = kNone;  // every byte of a wider character does the same
        digits = 0;
      }
    }
    if (digits > kMaxMentionDigits) return;
  }
}

}  // namespace

std::optional<MentionSplit> MentionSplit::split(std::string_view text, std::size_t maxLength) {
  if (text.empty()) return std::nullopt;
  maxLength = std::max<std::size_t>(maxLength, 1);
  const std::string_view t = trimmed(text);

  std::optional<MentionSplit> early;
  std::size_t close = 0;
  bool leading = false;
  scanMentions(t, [&](std::size_t at, std::size_t end) {
    close = end;
    if (!leading && at != 0) {
      // The first complete mention stands after some plain text: that text, cut to the smaller
      // of its own length and the maximum. Where it fits whole, it ends at the "@" only if a
      // character boundary stands there; after an ASCII byte one always does, otherwise the
      // whole text is cut as before.
      const std::string_view before = t.substr(0, at);
      const std::size_t units = base::utf16Length(before);
      std::string net;
      if (maxLength < units)
        net = base::cutToUtf16Limit(before, maxLength);
      else if (static_cast<unsigned char>(before.back()) < 0x80)
        net = base::sanitizeUtf8(before);
      else
        net = base::cutToUtf16Limit(t, units);
      early = MentionSplit{std::move(net), base::sanitizeUtf8(t.substr(at))};
      return true;
    }
    leading = true;
    return false;
  });
  if (early) return early;
  if (leading) return MentionSplit{cutPart(t.substr(close + 1), maxLength - 1), base::sanitizeUtf8(t.substr(0, close + 1))};
  return MentionSplit{cutPart(t, maxLength), std::nullopt};
}

std::optional<std::size_t> MentionSplit::splitPoint(std::string_view text,
                                                    std::size_t maxLength) {
  if (text.empty()) return std::nullopt;
  const std::string_view t = trimmed(text);
  std::optional<std::size_t> point;
  scanMentions(t, [&](std::size_t at, std::size_t close) {
    if (at != 0) {
      point = std::min(base::utf16Length(t.substr(0, at)), maxLength);
      return true;
    }
    point = base::utf16Length(t.substr(0, close));  // the mention that starts the text
    return false;
  });
  return point;
}
