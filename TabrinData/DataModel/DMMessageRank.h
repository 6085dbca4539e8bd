// One post's entry of a post ranking, as `_message_rank` stores it: the post's whole server
// dictionary is kept as JSON text and turned back into the post record of its kind.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Object.h"
#include "Platform/Base/Value.h"

class DMPersonalSpace;

class DMMessageRank : public base::Object {
  BASE_DECLARE_CLASS(DMMessageRank)

 public:
  int type = 0;                                   // "_message_rank_type"
  std::string messageId;                          // "_message_rank_messageId"
  std::shared_ptr<DMPersonalSpace> spaceMessage;  // "_message_rank_spaceMessage"
  int score = 0;                                  // "_message_rank_score"
  std::string updatetime;                         // "_message_rank_updatetime"

  // The rows of a "messageRanks" reply for rank type 2.
  static base::Value parseObjects(const base::Value& reply);
  // One row per post that has a message id and a JSON form, in the reply's order, keyed by the
  // columns' bare names ("type", "messageId", "spaceMessage", "score", "updatetime").
  static base::Value parseObjects(const base::Value& reply, int rankType);
  // The post record for a post dictionary by its space and message kinds: a personal post
  // (0, 0), a duel post (0, 4000), a hand-holding post (0, 13), a campus post (4, any);
  // null for any other pair.
  static std::shared_ptr<DMPersonalSpace> makeSpaceMessageFromServerDictionary(
      const base::Value& post);

  void convertFromDBDictionary(const base::Value& row);
};
