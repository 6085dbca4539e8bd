// Builds the two pinyin tables the app bundles ("pinyin_index.txt" and "pinyin.txt") from the
// Unihan readings file (the text form of Unihan_Readings.txt, read from standard input).
//
//   pinyin-tables <output folder> < Unihan_Readings.txt
//
// Each character of U+4E00..U+9FA5 gets up to eight toneless readings: the
// common readings first (kMandarin, then kHanyuPinlu by frequency), then the readings of the
// dictionaries (kTGHZ2013, kXHC1983, kHanyuPinyin), each syllable once. Syllables are written
// in alphabetical order; a reading number is a syllable's line in "pinyin.txt". "ü" is written
// "v", as pinyin input does. U+3007 (the zero numeral), which the tables must list first and
// Unihan does not read, takes the readings of its twin U+96F6.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr char32_t kZero = 0x3007;
constexpr char32_t kZeroTwin = 0x96F6;
constexpr char32_t kFirst = 0x4E00;
constexpr char32_t kLast = 0x9FA5;
constexpr std::size_t kMaxReadings = 8;
constexpr std::size_t kMaxSyllables = 420;

// Sources in the order their readings are taken.
const std::vector<std::string> kFields = {"kMandarin", "kHanyuPinlu", "kTGHZ2013", "kXHC1983",
                                          "kHanyuPinyin"};

// Decodes UTF-8 into code points; bytes that do not form a character are dropped.
std::u32string decode(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// One toned syllable ("zhòng", "lǜ") in toneless ASCII ("zhong", "lv"); "" when it holds a
// letter outside pinyin.
std::string toneless(const std::string& syllable) {
  static const std::map<char32_t, char> kBase = {
      {U'ā', 'a'}, {U'á', 'a'}, {U'ǎ', 'a'}, {U'à', 'a'}, {U'ē', 'e'}, {U'é', 'e'}, {U'ě', 'e'},
      {U'è', 'e'}, {U'ê', 'e'}, {U'ế', 'e'}, {U'ề', 'e'}, {U'ī', 'i'}, {U'í', 'i'}, {U'ǐ', 'i'},
      {U'ì', 'i'}, {U'ō', 'o'}, {U'ó', 'o'}, {U'ǒ', 'o'}, {U'ò', 'o'}, {U'ū', 'u'}, {U'ú', 'u'},
      {U'ǔ', 'u'}, {U'ù', 'u'}, {U'ü', 'v'}, {U'ǖ', 'v'}, {U'ǘ', 'v'}, {U'ǚ', 'v'}, {U'ǜ', 'v'},
      {U'ḿ', 'm'}, {U'ń', 'n'}, {U'ň', 'n'}, {U'ǹ', 'n'}};
  std::string out;
  for (char32_t c : decode(syllable)) {
    if (c >= U'a' && c <= U'z') {
      out.push_back(static_cast<char>(c));
    } else if (auto it = kBase.find(c); it != kBase.end()) {
      out.push_back(it->second);
    } else if (c == 0x0304 || c == 0x0301 || c == 0x030C || c == 0x0300) {
      continue;  // a combining tone mark
    } else {
      return {};
    }
  }
  return out;
}

// The toned syllables of one field's value, in the order written.
std::vector<std::string> syllablesOf(const std::string& field, const std::string& value) {
  std::vector<std::string> out;
  std::istringstream words(value);
  std::string word;
  while (words >> word) {
    if (field == "kMandarin") {
      out.push_back(word);
    } else if (field == "kHanyuPinlu") {
      out.push_back(word.substr(0, word.find('(')));  // "zhòng(1823)"
    } else {
      // "63680.020:zhòng,chóng,tóng": readings after the colon, separated by commas.
      const auto colon = word.find(':');
      if (colon == std::string::npos) continue;
      std::istringstream list(word.substr(colon + 1));
      std::string one;
      while (std::getline(list, one, ',')) out.push_back(one);
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pinyin-tables <output folder> < Unihan_Readings.txt\n";
    return 2;
  }
  const std::string folder = argv[1];
  // code point -> field -> value
  std::map<char32_t, std::map<std::string, std::string>> fields;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.rfind("U+", 0) != 0) continue;
    const auto tab1 = line.find('\t');
    const auto tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) continue;
    const char32_t cp = static_cast<char32_t>(std::stoul(line.substr(2, tab1 - 2), nullptr, 16));
    if (cp != kZero && (cp < kFirst || cp > kLast)) continue;
    fields[cp][line.substr(tab1 + 1, tab2 - tab1 - 1)] = line.substr(tab2 + 1);
  }

  std::map<char32_t, std::vector<std::string>> readings;
  std::set<std::string> all;
  for (const auto& [cp, byField] : fields) {
    std::vector<std::string> list;
    for (const std::string& field : kFields) {
      auto it = byField.find(field);
      if (it == byField.end()) continue;
      for (const std::string& toned : syllablesOf(field, it->second)) {
        const std::string plain = toneless(toned);
        if (plain.empty() || std::find(list.begin(), list.end(), plain) != list.end()) continue;
        if (list.size() < kMaxReadings) list.push_back(plain);
      }
    }
    if (list.empty()) continue;
    all.insert(list.begin(), list.end());
    readings[cp] = std::move(list);
  }
  if (!readings.count(kZero) && readings.count(kZeroTwin)) readings[kZero] = readings[kZeroTwin];
  if (!readings.count(kZero)) {
    std::cerr << "pinyin-tables: no reading for U+3007 in the input\n";
    return 1;
  }
  if (all.size() > kMaxSyllables) {
    std::cerr << "pinyin-tables: " << all.size() << " syllables, more than " << kMaxSyllables << "\n";
    return 1;
  }
  const std::vector<std::string> syllables(all.begin(), all.end());
  std::map<std::string, std::size_t> number;
  for (std::size_t i = 0; i < syllables.size(); ++i) number[syllables[i]] = i;

  std::ofstream index(folder + "/pinyin_index.txt", std::ios::trunc);
  std::ofstream names(folder + "/pinyin.txt", std::ios::trunc);
  auto record = [&](char32_t cp) {
    index << static_cast<unsigned long>(cp) << ':';
    const auto& list = readings[cp];
    for (std::size_t i = 0; i < list.size(); ++i) index << (i ? "," : "") << number[list[i]];
    index << '\n';
  };
  record(kZero);
  for (const auto& [cp, list] : readings) {
    if (cp != kZero) record(cp);
  }
  for (const std::string& s : syllables) names << s << '\n';
  index.close();
  names.close();
  if (!index || !names) {
    std::cerr << "pinyin-tables: cannot write to " << folder << "\n";
    return 1;
  }
  return 0;
}
