/*
 * Stores and reads the users attached to an activity, as lists told apart by activity id, category
 * id and user type. A reply is first parsed into a Reply without touching the database; save then
 * applies the real-name states, clears the old list on a refresh and writes the rows. Plain and
 * ranked lists differ in where their category and type come from, and share the rest of the path.
 * Calls that have nothing to change still go to the DAO with an empty value, so that the task is
 * completed.
 */
#include "TabrinData/MessageHandle/ResourceHandle/ActivityUserHandler.h"

#include "Platform/Net/Url.h"
#include "TabrinCampusDatabase/DAO/ActivityUserDao.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Global/MessageTypes.h"

BASE_REGISTER_CLASS(ActivityUserHandler, ResourceHandler)

namespace {

// Together these four values tell one stored row from another: the same user may stand in several
// activities, categories and types. updateUser finds its row by them.
const char* const kActivityUserKeyColumns[] = {
    "_activity_user_id", "_activity_user_activity_id", "_activity_user_catagory_id",
    "_activity_user_type"};

// The list's own three values, bound as the WHERE clause of a delete or a read.
base::Value activityUserListMatch(const std::string& activityID, const std::string& catagoryID,
                                  int userType) {
  // The delete of a refresh and the read both use this match, so a refresh clears just the list
  // that a screen reads back. The type is a number here, as in the rows parseUsers builds.
  return base::Value::dictionary({{"_activity_user_activity_id", activityID},
                                  {"_activity_user_catagory_id", catagoryID},
                                  {"_activity_user_type", userType}});
}

}  // namespace

ActivityUserHandler::ActivityUserHandler() : dao(std::make_shared<ActivityUserDao>()) {}

ActivityUserHandler::~ActivityUserHandler() = default;

ActivityUserHandler::Reply ActivityUserHandler::parseUsers(const base::Value& users,
                                                           const std::string& activityID,
                                                           const std::string& catagoryID,
                                                           int userType) {
  Reply parsed;
  parsed.activityID = activityID;
  parsed.catagoryID = catagoryID;
  parsed.userType = userType;
  // Keeps an empty list apart from a missing one: on a refresh, an empty list clears the stored
  // users, while a reply without a list leaves them alone.
  parsed.hasList = users.isArray();
  if (!parsed.hasList) return parsed;
  for (const auto& user : users.arrayRef()->items()) {
    if (!user.isDictionary()) continue;
    activity_store_rows::noteVerifyState(user["verifyState"], record_fields::textOf(user["id"]),
                                         parsed.verifyStates);
    // The copy keeps the reply's own objects unchanged. The three values set below replace any the
    // server sent under these names, since the list is later found by them.
    base::Value row = user.copy();
    row.set("activity_id", activityID);
    row.set("catagory_id", catagoryID);
    row.set("type", userType);
    parsed.rows.append(row);
  }
  return parsed;
}

ActivityUserHandler::Reply ActivityUserHandler::parseUserListReply(const base::Value& reply) {
  if (!reply.isDictionary()) return {};
  // The URL key drops everything from the first paging parameter on; the request as sent
  // keeps a "type" that follows them.
  const base::Value sent = reply["VxUploadModule_requestUrl"];
  const auto url = net::Url::parse(record_fields::textOf(sent.isPresent() ? sent : reply["VxUploadModule_url"]));
  const std::string type = url ? url->queryValue("type").value_or("") : std::string();
  // The user type comes from the request, not the reply's body: "...?page=1&type=2" gives 2. A URL
  // that cannot be parsed, or has no type, does not stop the save; the number is then made from an
  // empty text.
  const int userType = base::Value(type).intValue();
  // The category "0" marks a list that belongs to no result entry. The read without a category
  // uses the same "0", so the two must change together.
  return parseUsers(reply.valueForKeyPath("users.users"),
                    record_fields::textOf(reply.valueForKeyPath("users.activity_id")), "0", userType);
}

ActivityUserHandler::Reply ActivityUserHandler::parseResultReply(const base::Value& reply) {
  if (!reply.isDictionary()) return {};
  // A ranked list is filed under the message id as its category, which keeps the rankings of
  // several entries of one activity apart. Without that id, save writes nothing.
  return parseUsers(reply.valueForKeyPath("users.users"),
                    record_fields::textOf(reply.valueForKeyPath("users.activity_id")),
                    record_fields::textOf(reply.valueForKeyPath("users.message_id")), kRanked);
}

void ActivityUserHandler::saveActivityUserFromDic(const base::Value& reply, int type, bool refresh) {
  save(parseUserListReply(reply), type, refresh);
}

void ActivityUserHandler::saveActivityResultUserFromDic(const base::Value& reply, int type) {
  // Here the reply itself says whether it replaces the stored list, while the routes for plain
  // lists pass a fixed flag.
  save(parseResultReply(reply), type, reply["refresh_flag"].boolValue());
}

void ActivityUserHandler::saveResult(const base::Value& users, const std::string& activityID,
                                     const std::string& catagoryID, int userType, int type,
                                     bool refresh) {
  save(parseUsers(users, activityID, catagoryID, userType), type, refresh);
}

void ActivityUserHandler::save(const Reply& parsed, int type, bool refresh) {
  // A reply without a list, or one that names no activity or category, belongs to no stored
  // list: nothing is deleted or written, even on a refresh, and the completion still comes.
  if (!parsed.hasList || parsed.activityID.empty() || parsed.catagoryID.empty()) {
    dao->save(base::Value(), type, false);
    return;
  }
  activity_store_rows::applyVerifyStates(parsed.verifyStates);
  if (refresh) {
    // The delete has to come before the save: the new rows carry the same three values and would
    // be removed with the old ones. It passes 0 in place of the task's type, leaving the
    // completion to the save.
    dao->deleteByParam(activityUserListMatch(parsed.activityID, parsed.catagoryID, parsed.userType),
                       0, false);
  }
  dao->save(parsed.rows, type, false);
}

base::Value ActivityUserHandler::getActivityUsersWithActivityID(const std::string& activityID, int userType) {
  return getActivityUsersWithActivityID(activityID, userType, "0");
}

base::Value ActivityUserHandler::getActivityUsersWithActivityID(const std::string& activityID, int userType,
                                                  const std::string& catagoryID) {
  const base::Value match = activityUserListMatch(activityID, catagoryID, userType);
  const std::string sql = dao->generateQuerySQLWith(match);
  // Without a statement, the text sent to the database would be the bare "order by" clause.
  if (sql.empty()) return base::Value::array();
  // SQLite normally gives later inserts higher rowids, so users come back in the order they were
  // written, with later pages after earlier ones.
  base::Value rows = dao->databaseManager()->query(sql + " order by rowid asc", match, 0, true);
  return rows.isArray() ? rows : base::Value::array();
}

// The key is read from the row itself, so this changes a user within a list but cannot move one: a
// row whose activity id was changed from 9 to 10 is looked for under 10, and the one under 9 stays
// as it was.
void ActivityUserHandler::updateUser(const base::Value& row) {
  base::Value key = base::Value::dictionary();
  for (const char* column : kActivityUserKeyColumns) {
    // Full column name first, then the bare field name the generic save also accepts.
    base::Value value = row[column];
    // sizeof counts the literal's closing zero, hence the - 1: 15 characters are cut, and
    // "_activity_user_catagory_id" becomes "catagory_id".
    if (!value.isPresent()) value = row[std::string(column).substr(sizeof("_activity_user_") - 1)];
    // A missing key value matches no row (NULL never equals), so nothing changes.
    key.set(column, value.isPresent() ? value : base::Value::null());
  }
  if (!row.isDictionary() || row.count() == 0) {
    dao->save(base::Value(), kTaskMsgActivityUsersChanged, false);
    return;
  }
  dao->updateByPrimeKeyValue(row, key, kTaskMsgActivityUsersChanged, false);
}

void ActivityUserHandler::deleteUser(const base::Value& match) {
  // An empty condition would match every user of every activity.
  if (!match.isDictionary() || match.count() == 0) {
    dao->update(std::string(), base::Value(), kTaskMsgActivityUsersChanged, false);
    return;
  }
  // Each pair narrows the match, so fewer pairs delete more: an activity id alone removes its
  // users in every category and type.
  dao->deleteByParam(match, kTaskMsgActivityUsersChanged, false);
}

// ---- routes ----

namespace {

// Each route makes its own handler, so nothing is carried between tasks except through the
// database and the session's dictionary.
BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::handler<ActivityUserHandler>(kTaskMsgSaveActivityUsers, [](int type, const base::Value& arg) {
      // This route replaces the stored list and the next one adds to it; passing true there would
      // drop the pages already saved.
      base::make<ActivityUserHandler>()->saveActivityUserFromDic(arg, type, true);
    }),
    MessageRoutes::handler<ActivityUserHandler>(kTaskMsgSaveMoreActivityUsers, [](int type, const base::Value& arg) {
      base::make<ActivityUserHandler>()->saveActivityUserFromDic(arg, type, false);
    }),
    MessageRoutes::handler<ActivityUserHandler>(kTaskMsgSaveActivityResultUsers, [](int type, const base::Value& arg) {
      base::make<ActivityUserHandler>()->saveActivityResultUserFromDic(arg, type);
    }),
    // [activity id, user type]
    MessageRoutes::read<ActivityUserHandler>(kTaskMsgReadActivityUsers, [](int, const base::Value& arg) {
      return base::make<ActivityUserHandler>()->getActivityUsersWithActivityID(record_fields::textOf(arg[0]),
                                                                 arg[1].intValue());
    }),
    // {"activity_id", "type", "catagory_id"}
    MessageRoutes::read<ActivityUserHandler>(kTaskMsgReadActivityUsersOfCategory, [](int, const base::Value& arg) {
      return base::make<ActivityUserHandler>()->getActivityUsersWithActivityID(
          record_fields::textOf(arg["activity_id"]), arg["type"].intValue(),
          record_fields::textOf(arg["catagory_id"]));
    }),
    MessageRoutes::handler<ActivityUserHandler>(kTaskMsgUpdateActivityUser, [](int, const base::Value& arg) {
      // The task's own type is not passed on: updates and removals both complete with
      // kTaskMsgActivityUsersChanged.
      base::make<ActivityUserHandler>()->updateUser(arg);
    }),
    MessageRoutes::handler<ActivityUserHandler>(kTaskMsgRemoveActivityUser, [](int, const base::Value& arg) {
      base::make<ActivityUserHandler>()->deleteUser(arg);
    }),
}));

}  // namespace
