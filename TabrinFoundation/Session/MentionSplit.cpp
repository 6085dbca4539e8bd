#include "TabrinFoundation/Session/MentionSplit.h"

#include <algorithm>
#include <functional>

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr int kMaxMentionDigits = 40;

bool isBlankOrTab(char16_t c) { return c == u' ' || c == u'\t'; }

std::string part(const std::u16string& text, std::size_t from, std::size_t length = kNone) {
  return base::utf16ToUtf8(std::u16string_view(text).substr(from, length));
}

// At most `limit` UTF-16 units of the text from `from`; a cut never splits a character.
std::string cutPart(const std::u16string& text, std::size_t from, std::size_t limit) {
  return base::cutToUtf16Limit(part(text, from), limit);
}

std::u16string trimmed(std::string_view text) {
  const std::u16string whole = base::utf8ToUtf16(text);
  std::size_t begin = 0, end = whole.size();
  while (begin < end && isBlankOrTab(whole[begin])) ++begin;
  while (end > begin && isBlankOrTab(whole[end - 1])) --end;
  return whole.substr(begin, end - begin);
}

// Walks the text and calls `complete(at, close)` for each complete mention ("@" at `at`,
// ")" at `close`); the walk stops when it answers true or at a run of more than 40 digits.
void scanMentions(const std::u16string& t,
                  const std::function<bool(std::size_t at, std::size_t close)>& complete) {
  std::size_t at = kNone, open = kNone;
  int digits = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c == u'@') {
      // An "@" inside a candidate belongs to its name.
      if (at == kNone) {
        at = i;
        digits = 0;
      }
    } else if (c == u'(') {
      if (at != kNone) {
        open = i;
        digits = 0;
      }
    } else if (c == u')') {
      if (open != kNone) {
        open = kNone;
        if (complete(at, i)) return;
        at = kNone;
        digits = 0;
      }
    } else if (open != kNone) {
      if (c >= u'0' && c <= u'9') {
        ++digits;
      } else {
        open = kNone;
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
  const std::u16string t = trimmed(text);

  std::optional<MentionSplit> early;
  std::size_t close = 0;
  bool leading = false;
  scanMentions(t, [&](std::size_t at, std::size_t end) {
    close = end;
    if (!leading && at != 0) {
      // The first complete mention stands after some plain text.
      early = MentionSplit{cutPart(t, 0, std::min(at, maxLength)), part(t, at)};
      return true;
    }
    leading = true;
    return false;
  });
  if (early) return early;
  if (leading) return MentionSplit{cutPart(t, close + 1, maxLength - 1), part(t, 0, close + 1)};
  return MentionSplit{cutPart(t, 0, maxLength), std::nullopt};
}

std::optional<std::size_t> MentionSplit::splitPoint(std::string_view text,
                                                    std::size_t maxLength) {
  if (text.empty()) return std::nullopt;
  const std::u16string t = trimmed(text);
  std::optional<std::size_t> point;
  scanMentions(t, [&](std::size_t at, std::size_t close) {
    if (at != 0) {
      point = std::min(at, maxLength);
      return true;
    }
    point = close;  // the mention that starts the text
    return false;
  });
  return point;
}
