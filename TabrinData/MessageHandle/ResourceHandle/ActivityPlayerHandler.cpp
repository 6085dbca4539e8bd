#include "TabrinData/MessageHandle/ResourceHandle/ActivityPlayerHandler.h"

#include <array>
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
constexpr std::string_view kColumnPrefix = "_activity_player_";

// The bare names of the table's columns, in its order; the handler fills these four itself.
constexpr std::size_t kRowColumns = 11;
constexpr std::size_t kActivityID = 0;
constexpr std::size_t kRecordID = 3;
constexpr std::size_t kUserName = 7;
constexpr std::size_t kPinyin = 9;
constexpr std::size_t kDisabled = 10;

constexpr std::size_t kUserID = 6;

// The place of a bare column name in the table's columns (rowColumns()); kRowColumns for a name
// that is no column. Each player object names them all, so a name is told by its length and
// compared with the one or three columns of that length.
std::size_t columnOfBareName(std::string_view name) {
  const auto is = [name](std::string_view column) { return name == column; };
  switch (name.size()) {
    case 4: return is("time") ? 5 : kRowColumns;
    case 6: return is("avatar") ? 1 : is("pinyin") ? kPinyin : kRowColumns;
    case 7: return is("user_id") ? kUserID : kRowColumns;
    case 8: return is("disabled") ? kDisabled : kRowColumns;
    case 9: return is("record_id") ? kRecordID : is("user_name") ? kUserName : kRowColumns;
    case 10: return is("vote_count") ? 8 : kRowColumns;
    case 11: return is("activity_id") ? kActivityID : is("depart_name") ? 2 : is("school_name") ? 4 : kRowColumns;
    default: return kRowColumns;
  }
}

// The stored form of "disabled": a listed player must read back as the text "false", whatever
// form the server gives the flag.
void addDisabled(RowList& rows, const base::Value& value) {
  if (value.isBool()) {
    rows.addText(value.boolValue() ? "true" : "false");
  } else if (!value.isPresent()) {
    rows.addNull();
  } else if (value.isString()) {
    rows.addText(value.stringView());
  } else {
    rows.addText(record_fields::textOf(value));
  }
}

}  // namespace

const std::vector<std::string>& ActivityPlayerHandler::rowColumns() {
  static const std::vector<std::string> columns = {
      "activity_id", "avatar",    "depart_name", "record_id", "school_name", "time",
      "user_id",     "user_name", "vote_count",  "pinyin",    "disabled"};
  return columns;
}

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
  parsed.rows.reserve(players.count());
  std::array<const base::Value*, kRowColumns> full{};
  std::array<const base::Value*, kRowColumns> bare{};
  static const base::Value kNone;
  for (const auto& player : players.arrayRef()->items()) {
    auto entries = player.dictionaryRef();
    if (!entries) continue;
    // Each column's value as a save of the player's dictionary would take it: the column's full
    // name first, then its bare name, the four the handler sets standing in for the server's.
    full.fill(nullptr);
    bare.fill(nullptr);
    const base::Value* id = nullptr;
    const base::Value* verifyState = nullptr;
    for (const auto& [key, value] : entries->entries()) {
      const std::string_view name = key;
      const bool isFull = name.starts_with(kColumnPrefix);
      const std::string_view bareKey = isFull ? name.substr(kColumnPrefix.size()) : name;
      const std::size_t column = columnOfBareName(bareKey);
      if (column < kRowColumns) {
        (isFull ? full : bare)[column] = &value;
      } else if (!isFull && bareKey == "id") {
        id = &value;
      } else if (!isFull && bareKey == "verifyState") {
        verifyState = &value;
      }
    }
    // The user id's text is made only for a player that carries a state.
    if (verifyState) {
      activity_store_rows::noteVerifyState(*verifyState,
                                           record_fields::textOf(bare[kUserID] ? *bare[kUserID] : kNone),
                                           parsed.verifyStates);
    }
    // Each hanzi becomes its pinyin and every other character stays; no name gives "".
    const base::Value& userName = bare[kUserName] ? *bare[kUserName] : kNone;
    const std::string nameText = userName.isString() ? std::string() : record_fields::textOf(userName);
    const std::string_view name = userName.isString() ? userName.stringView() : std::string_view(nameText);
    std::string pinyin = FullPinyin::pinyinForString(name);
    if (pinyin.empty() && !name.empty()) pinyin.push_back('#');
    if (id && !id->isPresent()) id = nullptr;
    for (std::size_t i = 0; i < kRowColumns; ++i) {
      if (full[i]) {
        parsed.rows.addValue(*full[i]);
      } else if (i == kActivityID) {
        parsed.rows.addText(activityID);
      } else if (i == kPinyin) {
        parsed.rows.addText(pinyin);
      } else if (i == kRecordID && id) {
        parsed.rows.addValue(*id);
      } else if (i == kDisabled) {
        addDisabled(parsed.rows, bare[i] ? *bare[i] : kNone);
      } else {
        parsed.rows.addValue(bare[i] ? *bare[i] : kNone);
      }
    }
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
  // The rows are handed over as one compact list, bound by position on the database queue.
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
