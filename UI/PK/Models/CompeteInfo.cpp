#include "UI/PK/Models/CompeteInfo.h"

#include <string_view>

#include "Platform/Base/Logging.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(CompeteInfo, base::Object)

namespace {

using record_fields::textOf;

// The reply keys that land on a field as they stand. Everything else, the nested post and the
// two user lists included, is an undefined key first and is read afterwards where it has a use.
struct CompeteInfoKey {
  std::string_view key;
  std::string CompeteInfo::*text;
  int CompeteInfo::*number;
};

constexpr CompeteInfoKey kCompeteInfoKeys[] = {
    {"vote_user_id", &CompeteInfo::vote_user_id, nullptr},
    {"bet_user_id", &CompeteInfo::bet_user_id, nullptr},
    {"bet_score", nullptr, &CompeteInfo::bet_score},
    {"create_time", &CompeteInfo::create_time, nullptr},
    {"compete_time", &CompeteInfo::compete_time, nullptr},
    {"remain_time", &CompeteInfo::remain_time, nullptr},
    {"owner_vote", nullptr, &CompeteInfo::owner_vote},
    {"challenger_vote", nullptr, &CompeteInfo::challenger_vote},
};

const CompeteInfoKey* competeInfoKey(std::string_view key) {
  for (const auto& entry : kCompeteInfoKeys) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace

CompeteInfo::CompeteInfo() = default;
CompeteInfo::~CompeteInfo() = default;

void CompeteInfo::convertFromDictionary(const base::Value& dic) {
  if (!dic.isDictionary()) return;
  dic.forEachEntry([this](std::string_view key, const base::Value& value) {
    const CompeteInfoKey* entry = competeInfoKey(key);
    if (!entry) {
      setValueForUndefinedKey(value, std::string(key));
      return;
    }
    // A null or a container leaves the field as it was, as a missing key does.
    if (!value.isNumber() && !value.isString()) return;
    if (entry->text) this->*(entry->text) = textOf(value);
    if (entry->number) this->*(entry->number) = value.intValue();
  });

  const base::Value post = dic["sm"];
  if (post.isDictionary()) {
    auto space = base::make<DMPKSpace>();
    space->convertFromServerDictionary(post);
    pkSpace = std::move(space);
  }
  if (!pkSpace) return;

  // The sides are the duel's owner and the other one. A copy held in the challenger's space
  // names the challenger as its `owner`, so the duel owner is taken from `pk_owner` when the
  // post has one; only then do the counts land on the sides they belong to.
  const std::string duelOwner = pkSpace->pk_owner.empty() ? pkSpace->owner : pkSpace->pk_owner;
  if (auto users = dic["otherUsers"].arrayRef()) {
    for (const auto& user : *users) {
      if (textOf(user["id"]) == duelOwner) continue;
      auto other = base::make<UserInfo>();
      other->convertFromDictionary(user);
      otherUser = std::move(other);
      break;
    }
  }
  const base::Value votes = dic["userVoteInfo"];
  if (votes.isDictionary() && otherUser) {
    owner_vote = votes[duelOwner].intValue();
    challenger_vote = votes[otherUser->user_id].intValue();
  }
}

void CompeteInfo::convertFromPKSpace(std::shared_ptr<DMPKSpace> space) {
  if (space) create_time = space->time();
  pkSpace = std::move(space);
}

void CompeteInfo::setValueForUndefinedKey(const base::Value& value, const std::string& key) {
  (void)value;
  TLOG_WARN("Class has no property : %@", key);
}
