/*
 * Folds the searchable text of each row once in assign, so that match folds only the typed text
 * and then runs substring finds over the stored entries.
 */
#include "UI/PersonalMessage/Models/FriendSearchIndex.h"

#include "Platform/Base/TextBoundary.h"

void FriendSearchIndex::assign(const std::vector<base::Value>& rows, Keys keys) {
  entries_.clear();
  entries_.reserve(rows.size());
  for (const base::Value& row : rows) {
    // One entry is pushed per row, in order, so the positions match returns index the list given
    // here until that list changes.
    entries_.push_back(Entry{base::foldCaseAndDiacritics(row["_friends_name"].stringValue()),
                             row["_friends_mobile"].stringValue(),
                             keys == Keys::NameMobileAndPinyin
                                 ? base::foldCaseAndDiacritics(row["_friends_pinyin"].stringValue())
                                 : std::string()});
  }
}

std::vector<std::size_t> FriendSearchIndex::match(std::string_view text) const {
  std::vector<std::size_t> out;
  if (text.empty()) return out;
  // Folding keeps UTF-8 whole characters, so a byte find on folded texts is a character find.
  const std::string folded = base::foldCaseAndDiacritics(text);
  // With the key " zs zhangsan " the text "zh" is found as " zh", while "san" is not, since no
  // word starts with it.
  const std::string word = " " + folded;
  const std::string exact(text);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    if ((!folded.empty() && e.name.find(folded) != std::string::npos) ||
        e.mobile.find(exact) != std::string::npos || e.pinyin.find(word) != std::string::npos) {
      out.push_back(i);
    }
  }
  return out;
}
