/*
 * Stores ranked posts as rows and brings them back as records. parseObjects keeps the whole post
 * as JSON text, and convertFromDBDictionary parses that text and lets
 * makeSpaceMessageFromServerDictionary pick the class. A stored post is thus read by the same code
 * as one fresh from the server.
 */
#include "TabrinData/DataModel/DMMessageRank.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(DMMessageRank, base::Object)

namespace {

constexpr int kDefaultRankType = 2;
// The key under "messageInfo" that holds the score, giving the path "messageInfo.12".
constexpr int kScoreInfo = 12;

}  // namespace

base::Value DMMessageRank::parseObjects(const base::Value& reply) {
  return parseObjects(reply, kDefaultRankType);
}

base::Value DMMessageRank::parseObjects(const base::Value& reply, int rankType) {
  base::Value rows = base::Value::array();
  auto posts = reply.valueForKeyPath("messageRanks.messages").arrayRef();
  if (!posts) return rows;
  for (const auto& post : *posts) {
    const base::Value messageId = post["message"];
    bool ok = false;
    const std::string json = base::Json::write(post, &ok);
    // A post without an id or without a JSON form is skipped; the others keep their order.
    if (!messageId.isPresent() || !ok) continue;
    base::Value row = base::Value::dictionary({
        {"type", base::Value(rankType)},
        {"messageId", messageId},
        {"spaceMessage", base::Value(json)},
        {"score", base::Value(post.valueForKeyPath(base::format("messageInfo.%d", kScoreInfo)).intValue())},
    });
    rows.append(CampusSingleton::addObject(post.valueForKeyPath("content.update"), "updatetime", row));
  }
  return rows;
}

std::shared_ptr<DMPersonalSpace> DMMessageRank::makeSpaceMessageFromServerDictionary(
    const base::Value& post) {
  if (!post.isDictionary()) return nullptr;
  const int spaceKind = post["space_type"].intValue();
  const int messageKind = post["message_type"].intValue();
  std::shared_ptr<DMPersonalSpace> space;
  // The message kind counts only in space 0: the pair (4, 13) is a campus post, not a hand-holding
  // one, and (1, 0) gives null.
  if (spaceKind == 0 && messageKind == 0) {
    space = base::make<DMPersonalSpace>();
  } else if (spaceKind == 0 && messageKind == DMPersonalSpace::kDuelMessageType) {
    space = base::make<DMPKSpace>();
  } else if (spaceKind == 0 && messageKind == DMPersonalSpace::kHandHoldingMessageType) {
    space = base::make<DMBreakSpace>();
  } else if (spaceKind == 4) {
    space = base::make<DMCampusSpace>();
  }
  // A virtual call, so each class reads the dictionary in its own way.
  if (space) space->convertFromServerDictionary(post);
  return space;
}

void DMMessageRank::convertFromDBDictionary(const base::Value& row) {
  type = row["_message_rank_type"].intValue();
  score = row["_message_rank_score"].intValue();
  messageId = record_fields::textOf(row["_message_rank_messageId"]);
  updatetime = record_fields::textOf(row["_message_rank_updatetime"]);
  // Text that yields no dictionary, or a pair of kinds without a class, leaves spaceMessage null
  // while the other fields are set, so users of the record must check it.
  spaceMessage = makeSpaceMessageFromServerDictionary(
      base::Json::parse(record_fields::textOf(row["_message_rank_spaceMessage"])));
}
