// Toneless pinyin of Chinese text, from the bundled tables ("pinyin_index.txt", "pinyin.txt"),
// and the search key that lists store with every name.
//
// The tables load on first use; conversions may run on any thread. Before loading, or when it
// failed, every character stands for itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class FullPinyin {
 public:
  FullPinyin() = delete;

  // Loads the tables from the bundle once; a failure is logged and leaves no readings.
  static void initialize();

  // The main reading's syllable, or the character itself when it has none.
  static std::string pinyinForChar(char16_t c);
  // pinyinForChar() of every UTF-16 unit, joined with nothing between.
  static std::string pinyinForString(std::string_view s);
  // Every reading of the character in table order; the character itself for a reading without
  // a syllable, or as the only entry when it has no readings.
  static std::vector<std::string> multiPinyinForChar(char16_t c);
  // Every way to read the text, the first character varying slowest ("" gives {""}).
  static std::vector<std::string> multiPinyinForString(std::string_view s);
  static std::string combinedMultiPinyinForString(std::string_view s,
                                                  std::string_view separator = ",");

  // The search key of a name: " " initials " " full " " mixed " ", where for each character c
  // with reading p the initials take p's first letter, full takes p, and mixed takes p followed
  // by " " and c when p is not c itself. `readings` holds one reading per UTF-16 unit of the
  // name (a surrogate pair is one character that reads as itself).
  static std::string mixedPinyin(std::string_view name, const std::vector<std::string>& readings);
  // The same with the readings spelled out as blank-separated syllables, one per character
  // (the bundled school list); when the count does not match, every character reads as itself.
  static std::string mixedPinyin(std::string_view name, std::string_view syllables);
  // The search key of a name from the tables.
  static std::string stringByMixingWithPinyin(std::string_view name);
};
