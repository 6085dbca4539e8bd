// A school as the school search sees it: the name and the search key stored with it (initials,
// full pinyin and pinyin mixed with the characters, separated by blanks).
#pragma once

#include <string>

struct SimpleSchool {
  std::string school_name;
  std::string school_pinyin;

  // Whether `text` occurs in the name or in the search key, ignoring case and diacritics; the
  // text is taken as typed, blanks included.
  bool matches(const std::string& text) const;
};
