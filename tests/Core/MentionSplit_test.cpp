// The mention split worked out on UTF-8 against the split as it was made through UTF-16 (kept
// here as the reference): the same pieces and points for mixed Chinese, emoji, ASCII, blanks,
// marks and malformed bytes, at every maximum around the mentions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "TabrinFoundation/Session/MentionSplit.h"

namespace mention_split_test {
namespace {

// ---- the reference: the text turned into UTF-16 and scanned there ----
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

std::string part16(const std::u16string& text, std::size_t from, std::size_t length = kNone) {
  return base::utf16ToUtf8(std::u16string_view(text).substr(from, length));
}

std::u16string trimmed16(std::string_view text) {
  const std::u16string whole = base::utf8ToUtf16(text);
  std::size_t begin = 0, end = whole.size();
  while (begin < end && (whole[begin] == u' ' || whole[begin] == u'\t')) ++begin;
  while (end > begin && (whole[end - 1] == u' ' || whole[end - 1] == u'\t')) --end;
  return whole.substr(begin, end - begin);
}

void scan16(const std::u16string& t, const std::function<bool(std::size_t, std::size_t)>& complete) {
  std::size_t at = kNone, open = kNone;
  int digits = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c == u'@') {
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
    if (digits > 40) return;
  }
}

std::optional<MentionSplit> split16(std::string_view text, std::size_t maxLength) {
  if (text.empty()) return std::nullopt;
  maxLength = std::max<std::size_t>(maxLength, 1);
  const std::u16string t = trimmed16(text);
  const auto cut = [&t](std::size_t from, std::size_t limit) { return base::cutToUtf16Limit(part16(t, from), limit); };
  std::optional<MentionSplit> early;
  std::size_t close = 0;
  bool leading = false;
  scan16(t, [&](std::size_t at, std::size_t end) {
    close = end;
    if (!leading && at != 0) {
      early = MentionSplit{cut(0, std::min(at, maxLength)), part16(t, at)};
      return true;
    }
    leading = true;
    return false;
  });
  if (early) return early;
  if (leading) return MentionSplit{cut(close + 1, maxLength - 1), part16(t, 0, close + 1)};
  return MentionSplit{cut(0, maxLength), std::nullopt};
}

std::optional<std::size_t> splitPoint16(std::string_view text, std::size_t maxLength) {
  if (text.empty()) return std::nullopt;
  const std::u16string t = trimmed16(text);
  std::optional<std::size_t> point;
  scan16(t, [&](std::size_t at, std::size_t close) {
    if (at != 0) {
      point = std::min(at, maxLength);
      return true;
    }
    point = close;
    return false;
  });
  return point;
}

TEST(MentionSplit, Utf8SplitMatchesTheSplitThroughUtf16) {
  const std::vector<std::string> texts = {
      "",
      "plain ascii text",
      "  \t@Li(12)hello\t ",
      "hi @Li(12) there",
      "@Li(12) hi @Wang(7) there",
      "@A(11)@B(12)\u7B2C12\u4E2A\u7EE3\u7403\uFF0C\u8C01\u6765\u63A5",
      "\u4F60\u597D@\u674E\u56DB(42)\u4F60\u597D\u5417",
      "\u4F60\u597D\u4E16\u754C",
      // Emoji: surrogate pairs, a joined family, a flag, a skin tone.
      "\U0001F600\U0001F601@Li(1)\U0001F602",
      "@Li(1)\U0001F468\u200D\U0001F469\u200D\U0001F467 family",
      "\U0001F1E8\U0001F1F3\U0001F1E8\U0001F1F3@x(5)",
      "\U0001F44D\U0001F3FD@x(5)y",
      // A combining mark and a prepended sign just before the "@".
      "e\u0301e\u0301@x(5)",
      "ab\u0600@x(5)tail",
      "\u0915\u094D\u0937@x(5)",
      // Malformed bytes: a lone continuation, a cut sequence before ASCII, an overlong form, a
      // surrogate and a code point past U+10FFFF, bytes that never start a character.
      "\x80@Li(12)\xBF tail",
      "ab\xE4(@Li(12)\xE4\xBD",
      "\xC0\xAF@x(1)\xED\xA0\x80 z",
      "\xF4\x90\x80\x80@x(\xFF" "1)@y(2)\xFE",
      "\xE4\xBD\xA0\xE5@x(3)",
      "@x(1)\xF0\x9F\x98",
      // Not mentions: an open name, letters among the digits, too many digits, nested "@".
      "@name without close",
      "@Li(1a2) x",
      "@Li(11111111111111111111111111111111111111111) x",
      "@a@b(3)c",
      "x(3)@",
      "a@b(12)c@d(34)e",
      "@(7)",
      "@Li()z",
      " \t ",
      "\n@Li(1)\n",
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    const std::size_t units = base::utf16Length(text);
    for (std::size_t limit = 0; limit <= units + 2; ++limit) {
      SCOPED_TRACE(limit);
      const auto expected = split16(text, limit);
      const auto actual = MentionSplit::split(text, limit);
      ASSERT_EQ(actual.has_value(), expected.has_value());
      if (expected) {
        EXPECT_EQ(actual->netText, expected->netText);
        EXPECT_EQ(actual->atText, expected->atText);
      }
      EXPECT_EQ(MentionSplit::splitPoint(text, limit), splitPoint16(text, limit));
    }
  }
}

}  // namespace
}  // namespace mention_split_test
