// What the friend lists match a typed search text against, prepared once per list so that a
// keystroke costs one fold of the text and plain substring finds over the rows.
//
// A row matches a non-empty text when its "_friends_name" contains the text ignoring case and
// diacritics, when its "_friends_mobile" contains it exactly, or when its "_friends_pinyin"
// key (" initials full mixed ") contains a blank followed by the text, ignoring case and
// diacritics, i.e. the text starts one of the key's words. The text is literal: quotes,
// backslashes and wildcards mean themselves. A missing field never matches. Lists that offer
// friends to pick or invite leave the pinyin key out (Keys::NameAndMobile).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Value.h"

class FriendSearchIndex {
 public:
  enum class Keys { NameMobileAndPinyin, NameAndMobile };

  FriendSearchIndex() = default;
  explicit FriendSearchIndex(const std::vector<base::Value>& rows, Keys keys = Keys::NameMobileAndPinyin) {
    assign(rows, keys);
  }

  void assign(const std::vector<base::Value>& rows, Keys keys = Keys::NameMobileAndPinyin);
  std::size_t size() const { return entries_.size(); }

  // The positions of the matching rows, in row order; none for an empty text.
  std::vector<std::size_t> match(std::string_view text) const;

 private:
  struct Entry {
    std::string name;    // folded
    std::string mobile;  // as stored
    std::string pinyin;  // folded
  };
  std::vector<Entry> entries_;
};
