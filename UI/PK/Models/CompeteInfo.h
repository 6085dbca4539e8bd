// One duel detail reply's "competeInfo" object as a record: what the current user voted and
// bet, the duel's times, the challenger, the duel post (from a nested "sm") and both sides'
// votes. Every key of the reply goes through one table of known keys; a key the record does
// not know is logged at warning level and skipped, and conversion goes on.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMPKSpace;
class UserInfo;

class CompeteInfo : public base::Object {
  BASE_DECLARE_CLASS(CompeteInfo)

 public:
  CompeteInfo();
  ~CompeteInfo() override;

  // Fills the record from one "competeInfo" dictionary (anything else changes nothing).
  void convertFromDictionary(const base::Value& dic);
  // The record of a post already at hand: the post, and its time as the creation time.
  void convertFromPKSpace(std::shared_ptr<DMPKSpace> space);
  // A key without a field: the warning line, nothing else.
  void setValueForUndefinedKey(const base::Value& value, const std::string& key);

  std::string vote_user_id;
  std::string bet_user_id;
  int bet_score = 0;
  std::string create_time;
  std::string compete_time;
  std::string remain_time;
  std::shared_ptr<UserInfo> otherUser;
  std::shared_ptr<DMPKSpace> pkSpace;
  int owner_vote = 0;
  int challenger_vote = 0;
};
