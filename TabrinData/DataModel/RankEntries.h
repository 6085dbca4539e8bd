// The entries of a stored ranking, made from its rows only when asked for.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Platform/Base/Value.h"

class DMRank;

// The entries of a stored ranking (the rows 700588 answers, in ranking order), each made from
// its row by convertFromDBDictionary when it is first asked for and kept from then on, so an
// entry is one object however often it is asked for. A ranking holds thousands of users and a
// screen shows a dozen: the rest stay in the read's one block of rows rather than becoming
// thousands of objects that are made, never looked at, and released at the next read.
class RankEntries {
 public:
  RankEntries() = default;
  // `rows`: an array of row dictionaries; anything else holds no entries.
  explicit RankEntries(base::Value rows);

  std::size_t size() const { return made_.size(); }
  bool empty() const { return made_.empty(); }
  // The entry of row `index`; null past the end.
  const std::shared_ptr<DMRank>& operator[](std::size_t index) const;
  void clear();

 private:
  base::Value rows_;
  mutable std::vector<std::shared_ptr<DMRank>> made_;  // one slot a row, null until asked for
};
