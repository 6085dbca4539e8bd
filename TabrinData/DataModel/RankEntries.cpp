/*
 * Makes ranking entries from stored rows on first access and keeps them by row index.
 */
#include "TabrinData/DataModel/RankEntries.h"

#include "TabrinData/DataModel/DMRank.h"

RankEntries::RankEntries(base::Value rows) : rows_(std::move(rows)) {
  if (rows_.isArray()) made_.resize(rows_.count());
}

const std::shared_ptr<DMRank>& RankEntries::operator[](std::size_t index) const {
  // The return type is a reference, so an index past the end needs a lasting null to refer to.
  static const std::shared_ptr<DMRank> kNone;
  if (index >= made_.size()) return kNone;
  std::shared_ptr<DMRank>& entry = made_[index];
  if (!entry) {
    entry = base::make<DMRank>();
    entry->convertFromDBDictionary(rows_[index]);
  }
  return entry;
}

void RankEntries::clear() {
  rows_ = base::Value();
  made_.clear();
}
