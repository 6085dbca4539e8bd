#include "TabrinData/DataModel/DMGame.h"

#include "Platform/Base/Json.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/DataModel/SpaceRows.h"

BASE_REGISTER_CLASS(DMGame, base::Object)

namespace {

// Fields read from the post by key path.
const RecordField<DMGame> kGamePostFields[] = {
    {&DMGame::commendation_count, "realtimeInfo.commendation_count", nullptr},
    {&DMGame::comment_count, "realtimeInfo.comment_count", nullptr},
    {&DMGame::spaceId, "message", nullptr},
    {&DMGame::ownerId, "owner", nullptr},
};
// Fields of the test's own data.
const RecordField<DMGame> kObjectFields[] = {
    {&DMGame::title, "title", nullptr},
    {&DMGame::url, "url", nullptr},
    {&DMGame::logo, "logo", nullptr},
    {&DMGame::cover, "cover", nullptr},
};

}  // namespace

std::vector<std::shared_ptr<DMGame>> DMGame::parseObjectDataArr(const base::Value& posts) {
  std::vector<std::shared_ptr<DMGame>> games;
  if (auto list = posts.arrayRef()) {
    for (const base::Value& post : list->items()) {
      auto game = base::make<DMGame>();
      game->parseSingleGame(post);
      games.push_back(game);
    }
  }
  return games;
}

void DMGame::parseSingleGame(const base::Value& post) {
  base::Value last;
  if (auto items = SpaceRows::serverItems(post).arrayRef(); items && items->count() > 0)
    last = items->lastObject();
  parseSingleObjectData(last["object_data"]);
  for (const auto& field : kGamePostFields)
    this->*(field.member) = record_fields::textOf(post.valueForKeyPath(field.serverKey));
  gameId = record_fields::textOf(last["item"]);
  shareFlag = post.valueForKeyPath("realtimeInfo.share_flag").boolValue();
}

void DMGame::parseSingleObjectData(const base::Value& objectData) {
  if (!objectData.isString()) return;
  const base::Value data = base::Json::parse(objectData.stringValue());
  if (!data.isDictionary()) return;
  record_fields::read<DMGame>(*this, kObjectFields, &RecordField<DMGame>::serverKey, data);
}
