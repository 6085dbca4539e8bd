#include "TabrinData/MessageHandle/ResourceHandle/ActivityPlayerHandler.h"

#include <string_view>

#include "TabrinCampusDatabase/DAO/ActivityPlayerDao.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinData/MessageHandle/ResourceHandle/ActivityStoreRows.h"
#include "TabrinFoundation/Database/TFResultSet.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "Toolkit/FullPinyin.h"
#include "UI/Activity/Models/DMActivityPlayer.h"

BASE_REGISTER_CLASS(ActivityPlayerHandler, ResourceHandler)

namespace {

constexpr std::string_view kPlayersMark = "/compete/users";

// The stored form of "disabled": a listed player must read back as the text "false", whatever
// form the server gives the flag.
base::Value activityPlayerDisabled(const base::Value& value) {
  if (value.isBool()) return base::Value(value.boolValue() ? "true" : "false");
  if (!value.isPresent() || value.isNull()) return base::Value();
  return base::Value(record_fields::textOf(value));
}

}  // namespace

ActivityPlayerHandler::ActivityPlayerHandler() : dao_(std::make_shared<ActivityPlayerDao>()) {}

ActivityPlayerHandler::~ActivityPlayerHandler() = default;

std::string ActivityPlayerHandler::activityIDFromURL(const std::string& url) {
  for (std::size_t at = url.find(kPlayersMark); at != std::string::npos;
       at = url.find(kPlayersMark, at + 1)) {
    std::size_t begin = at;
    while (begin > 0 && url[begin - 1] >= '0' && url[begin - 1] <= '9') --begin;
    if (begin < at && begin > 0 && url[begin - 1] == '/') return url.substr(begin, at - begin);
  }
  return {};
}

ActivityPlayerHandler::Reply ActivityPlayerHandler::parsePlayers(const base::Value& players,
                                                                 const std::string& activityID) {
  Reply parsed;
  parsed.activityID = activityID;
  parsed.hasList = players.isArray();
  if (!parsed.hasList) return parsed;
  for (const auto& player : players.arrayRef()->items()) {
    if (!player.isDictionary()) continue;
    activity_store_rows::noteVerifyState(player["verifyState"],
                                         record_fields::textOf(player["user_id"]),
                                         parsed.verifyStates);
    base::Value row = player.copy();
    row.dictionaryRef()->reserve(row.count() + 4);  // the four keys set below
    row.set("activity_id", activityID);
    // Each hanzi becomes its pinyin and every other character stays; no name gives "".
    const std::string name = record_fields::textOf(player["user_name"]);
    std::string pinyin = FullPinyin::pinyinForString(name);
    if (pinyin.empty() && !name.empty()) pinyin = "#";
    row.set("pinyin", pinyin);
    if (player["id"].isPresent()) row.set("record_id", player["id"]);
    row.set("disabled", activityPlayerDisabled(player["disabled"]));
    parsed.rows.append(row);
  }
  return parsed;
}

ActivityPlayerHandler::Reply ActivityPlayerHandler::parseReply(const base::Value& reply) {
  if (!reply.isDictionary()) return {};
  return parsePlayers(reply.valueForKeyPath("competeUsers.users"),
                      activityIDFromURL(record_fields::textOf(reply["VxUploadModule_url"])));
}

void ActivityPlayerHandler::saveActivityPlayer(const base::Value& reply, int type, bool refresh) {
  save(parseReply(reply), type, refresh);
}

void ActivityPlayerHandler::savePlayers(const base::Value& players, const std::string& activityID,
                                        int type, bool refresh) {
  save(parsePlayers(players, activityID), type, refresh);
}

void ActivityPlayerHandler::save(Reply parsed, int type, bool refresh) {
  // A reply without a list, or one that names no activity, belongs to no stored list: nothing
  // is deleted or written, and the completion still comes.
  if (!parsed.hasList || parsed.activityID.empty()) {
    dao_->save(base::Value(), type, false);
    return;
  }
  activity_store_rows::applyVerifyStates(parsed.verifyStates);
  // The rows are handed over, not shared: a queued save copies the rows a caller still holds.
  if (refresh) {
    // The activity's old rows go in the transaction that writes the new ones.
    dao_->saveReplacing(base::Value::dictionary({{"_activity_player_activity_id", parsed.activityID}}),
                        std::move(parsed.rows), type, false);
    return;
  }
  dao_->save(std::move(parsed.rows), type, false);
}

std::vector<std::shared_ptr<DMActivityPlayer>> ActivityPlayerHandler::playerListWithActivityID(
    const std::string& activityID) {
  // Read by position straight into the records: a list of thousands is read again after
  // every saved page, and row dictionaries would be built only to be copied and dropped.
  static const std::string sql = "SELECT " + DMActivityPlayer::storedColumnList() + " FROM " +
                                 ActivityPlayerDao::kTableName +
                                 " WHERE _activity_player_activity_id = ? AND "
                                 "_activity_player_disabled = 'false' ORDER BY _activity_player_pinyin ASC";
  std::vector<std::shared_ptr<DMActivityPlayer>> players;
  dao_->readRows(sql, base::Value::array({base::Value(activityID)}), [&players](const TFResultSet& row) {
    auto player = base::make<DMActivityPlayer>();
    player->convertFromColumns(row);
    players.push_back(std::move(player));
  });
  return players;
}

void ActivityPlayerHandler::updateUser(const base::Value& row) {
  if (!row.isDictionary()) {
    dao_->save(base::Value(), kTaskMsgActivityPlayersChanged, false);
    return;
  }
  dao_->save(row, kTaskMsgActivityPlayersChanged, false);
}

void ActivityPlayerHandler::deleteUser(const base::Value& match) {
  // An empty condition would match every player of every activity.
  if (!match.isDictionary() || match.count() == 0) {
    dao_->update(std::string(), base::Value(), kTaskMsgActivityPlayersChanged, false);
    return;
  }
  dao_->deleteByParam(match, kTaskMsgActivityPlayersChanged, false);
}

// ---- routes ----

namespace {

base::Value activityPlayerList(const base::Value& activityID) {
  base::Value list = base::Value::array();
  for (auto& player :
       base::make<ActivityPlayerHandler>()->playerListWithActivityID(record_fields::textOf(activityID))) {
    list.append(base::Value(player));
  }
  return list;
}

BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<ActivityPlayerHandler>(kTaskMsgSaveActivityPlayers, [](int type, const base::Value& arg) {
      base::make<ActivityPlayerHandler>()->saveActivityPlayer(arg, type, arg["refresh_flag"].boolValue());
    }),
    MessageRoutes::handler<ActivityPlayerHandler>(kTaskMsgSaveMoreActivityPlayers, [](int type, const base::Value& arg) {
      base::make<ActivityPlayerHandler>()->saveActivityPlayer(arg, type, false);
    }),
    MessageRoutes::read<ActivityPlayerHandler>(kTaskMsgReadActivityPlayers, [](int, const base::Value& arg) {
      return activityPlayerList(arg);
    }),
    MessageRoutes::handler<ActivityPlayerHandler>(kTaskMsgUpdateActivityPlayer, [](int, const base::Value& arg) {
      base::make<ActivityPlayerHandler>()->updateUser(arg);
    }),
    MessageRoutes::handler<ActivityPlayerHandler>(kTaskMsgRemoveActivityPlayer, [](int, const base::Value& arg) {
      base::make<ActivityPlayerHandler>()->deleteUser(arg);
    }),
}));

}  // namespace
