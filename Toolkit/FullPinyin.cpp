#include "Toolkit/FullPinyin.h"

#include <mutex>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Toolkit/PinyinTable.h"

namespace {

// Calls `visit` with each character of the text: a single UTF-16 unit, a surrogate pair kept
// whole.
template <class Visit>
void forEachCharacter(std::string_view s, const Visit& visit) {
  const std::u16string units = base::utf8ToUtf16(s);
  const std::u16string_view all(units);
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (base::isHighSurrogate(all[i]) && i + 1 < all.size() && base::isLowSurrogate(all[i + 1])) {
      visit(all.substr(i, 2));
      ++i;
    } else {
      visit(all.substr(i, 1));
    }
  }
}

std::vector<std::u16string> characters(std::string_view s) {
  std::vector<std::u16string> out;
  forEachCharacter(s, [&out](std::u16string_view character) { out.emplace_back(character); });
  return out;
}

// The character's pinyin, or the character itself when it has none (FullPinyin::initialize()
// already called).
void appendPinyinOf(std::string& out, std::u16string_view character) {
  if (character.size() == 1) {
    if (const char* syllable = hanzi2pinyin(character[0])) {
      out += syllable;
      return;
    }
  }
  out += base::utf16ToUtf8(character);
}

// pinyinForString() of a valid UTF-8 text, read straight from its bytes: a character without a
// reading is copied as it stands, which is what decoding it and encoding it again gives. False
// at the first invalid sequence (which UTF-16 decoding replaces), `out` then holding a part.
bool appendPinyinOfValidText(std::string& out, std::string_view s) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  const auto continuation = [bytes](std::size_t k, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return bytes[k] >= lo && bytes[k] <= hi;
  };
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b0 = bytes[i];
    if (b0 < 0x80) {
      std::size_t end = i + 1;
      while (end < n && bytes[end] < 0x80) ++end;
      out.append(s.data() + i, end - i);
      i = end;
      continue;
    }
    std::size_t length;
    char16_t unit = 0;  // the character's one UTF-16 unit; none for a 4-byte character
    if (b0 >= 0xE0 && b0 <= 0xEF) {
      // Every hanzi of the tables is here; U+D800..U+DFFF (ED A0..BF) are no characters.
      if (n - i < 3 || !continuation(i + 1, b0 == 0xE0 ? 0xA0 : 0x80, b0 == 0xED ? 0x9F : 0xBF) ||
          !continuation(i + 2)) {
        return false;
      }
      length = 3;
      unit = static_cast<char16_t>(((b0 & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      if (n - i < 2 || !continuation(i + 1)) return false;
      length = 2;
      unit = static_cast<char16_t>(((b0 & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      if (n - i < 4 || !continuation(i + 1, b0 == 0xF0 ? 0x90 : 0x80, b0 == 0xF4 ? 0x8F : 0xBF) ||
          !continuation(i + 2) || !continuation(i + 3)) {
        return false;
      }
      length = 4;
    } else {
      return false;
    }
    const char* syllable = unit ? hanzi2pinyin(unit) : nullptr;
    if (syllable) {
      out += syllable;
    } else {
      out.append(s.data() + i, length);
    }
    i += length;
  }
  return true;
}

std::string pinyinOf(std::u16string_view character) {
  FullPinyin::initialize();
  std::string out;
  appendPinyinOf(out, character);
  return out;
}

}  // namespace

void FullPinyin::initialize() {
  static std::once_flag once;
  std::call_once(once, [] {
    const auto index = base::Bundle::pathForResource("pinyin_index", "txt");
    const auto syllables = base::Bundle::pathForResource("pinyin", "txt");
    const int result = init_pinyin(index ? index->c_str() : nullptr,
                                   syllables ? syllables->c_str() : nullptr);
    if (result < 0) TLOG_ERROR("<ERROR>(%d): FullPinyin init failed, return value : %d", __LINE__, result);
  });
}

std::string FullPinyin::pinyinForChar(char16_t c) { return pinyinOf(std::u16string_view(&c, 1)); }

std::string FullPinyin::pinyinForString(std::string_view s) {
  // A list of thousands of names is read through here: no string per character, and a valid
  // text (nearly every name) not decoded into UTF-16 first.
  initialize();
  std::string out;
  out.reserve(s.size() * 2);
  if (appendPinyinOfValidText(out, s)) return out;
  out.clear();
  forEachCharacter(s, [&out](std::u16string_view character) { appendPinyinOf(out, character); });
  return out;
}

std::vector<std::string> FullPinyin::multiPinyinForChar(char16_t c) {
  initialize();
  const std::string itself = base::utf16ToUtf8(std::u16string(1, c));
  const pinyin_list list = hanzi2handle(c);
  if (!list) return {itself};
  std::vector<std::string> out;
  for (std::size_t i = 0; i < pinyin_count(list); ++i) {
    const char* syllable = pinyin_at(i, list);
    out.push_back(syllable ? std::string(syllable) : itself);
  }
  if (out.empty()) out.push_back(itself);
  return out;
}

std::vector<std::string> FullPinyin::multiPinyinForString(std::string_view s) {
  std::vector<std::string> out = {""};
  for (const auto& character : characters(s)) {
    const std::vector<std::string> readings =
        character.size() == 1 ? multiPinyinForChar(character[0])
                              : std::vector<std::string>{base::utf16ToUtf8(character)};
    std::vector<std::string> next;
    next.reserve(out.size() * readings.size());
    for (const std::string& prefix : out) {
      for (const std::string& reading : readings) next.push_back(prefix + reading);
    }
    out = std::move(next);
  }
  return out;
}

std::string FullPinyin::combinedMultiPinyinForString(std::string_view s, std::string_view separator) {
  return base::join(multiPinyinForString(s), separator);
}

std::string FullPinyin::mixedPinyin(std::string_view name, const std::vector<std::string>& readings) {
  const std::vector<std::u16string> chars = characters(name);
  std::string initials, full, mixed;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::string c = base::utf16ToUtf8(chars[i]);
    const std::string& p = i < readings.size() ? readings[i] : c;
    initials += p == c ? c : base::utf16Substring(p, 0, 1);
    full += p;
    mixed += p;
    if (p != c) mixed += " " + c;
  }
  return " " + initials + " " + full + " " + mixed + " ";
}

std::string FullPinyin::mixedPinyin(std::string_view name, std::string_view syllables) {
  std::vector<std::string> readings;
  for (auto& s : base::split(syllables, " ")) {
    if (!s.empty()) readings.push_back(std::move(s));
  }
  if (readings.size() != characters(name).size()) readings.clear();
  return mixedPinyin(name, readings);
}

std::string FullPinyin::stringByMixingWithPinyin(std::string_view name) {
  std::vector<std::string> readings;
  for (const auto& character : characters(name)) readings.push_back(pinyinOf(character));
  return mixedPinyin(name, readings);
}
