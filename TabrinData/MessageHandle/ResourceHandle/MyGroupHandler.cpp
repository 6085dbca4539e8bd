/*
 * Turns group records into upload tasks, stores the groups the server returns, and keeps one
 * unread counter row per group. A creation first writes a placeholder row under the record's own
 * id; that id travels as the task id, and the success or failure step uses it to find the row
 * again. Pictures pass a check against the files noted in this run or the bundled covers before a
 * body may carry them. Writes are queued without waiting, while the read methods wait for their
 * rows, and the routes at the end make a fresh handler for each message.
 */
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/MessageRoutes.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskEntity.h"
#include "Toolkit/PersistentDirectory.h"

BASE_REGISTER_CLASS(MyGroupHandler, ResourceHandler)

namespace {

// The photo picker's output folder (its files are read into request bodies).
constexpr const char* kPickerFolder = "image";

// Shared by all handlers of the process and kept only in memory, so it is empty again after a
// restart. Hold the mutex for every use of the set.
struct PickedPictures {
  std::mutex mutex;
  std::set<std::string> paths;  // canonical
};

PickedPictures& pickedPictures() {
  // Created on first use and never deleted, so a late caller during process exit still finds a
  // live mutex and set.
  static PickedPictures* pictures = new PickedPictures();
  return *pictures;
}

}  // namespace

// The file must already exist when this is called: canonical fails on a missing path, and the
// picture is then not noted. Storing the resolved form lets isPickedPictureFile match the same
// file reached through a link or a path with dots.
void MyGroupHandler::notePickedPicture(const std::string& path) {
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(path, error);
  if (error) return;
  PickedPictures& pictures = pickedPictures();
  std::lock_guard<std::mutex> lock(pictures.mutex);
  pictures.paths.insert(file.string());
}

bool MyGroupHandler::isPickedPictureFile(const std::string& path) {
  if (path.empty()) return false;
  const std::string folder = PersistentDirectory::persistentDirectoryPath(kPickerFolder);
  if (folder.empty()) return false;
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(path, error);
  if (error) return false;
  // The folder is resolved as well, because the file's path has its links followed; if the folder
  // itself sits behind a link, the two would otherwise never compare equal.
  const std::filesystem::path home = std::filesystem::canonical(folder, error);
  if (error) return false;
  // The picker writes its files straight into the folder; a link resolves first, so one that
  // points out of the folder is refused like any other outside path.
  if (file.parent_path() != home || !std::filesystem::is_regular_file(file, error)) return false;
  // A file of the folder that this run's picker did not hand over (an older picture whose path
  // a server copy of the record names) stays on the device.
  PickedPictures& pictures = pickedPictures();
  std::lock_guard<std::mutex> lock(pictures.mutex);
  return pictures.paths.count(file.string()) > 0;
}

const std::vector<std::string>& MyGroupHandler::bundledCoverNames() {
  static const std::vector<std::string> names = {
      "my_group_select_wallpage_01", "my_group_select_wallpage_02", "my_group_select_wallpage_03"};
  return names;
}

// Compares resolved paths rather than file names, so a file elsewhere that merely shares a cover's
// name is refused. A cover the bundle lacks is skipped and the others are still tried.
bool MyGroupHandler::isBundledCoverFile(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  const std::filesystem::path file = std::filesystem::canonical(path, error);
  if (error || !std::filesystem::is_regular_file(file, error)) return false;
  for (const std::string& name : bundledCoverNames()) {
    const auto cover = base::Bundle::pathForResource(name + "@2x", "png");
    if (!cover) continue;
    const std::filesystem::path own = std::filesystem::canonical(*cover, error);
    // The successful canonical call clears the error code, so a failure on one cover does not
    // carry over to the next.
    if (!error && own == file) return true;
  }
  return false;
}

MyGroupHandler::MyGroupHandler()
    : dao(std::make_shared<BaseDAO>(kTableName)), countDao(std::make_shared<BaseDAO>("_groups_count")) {
  setCommand("POST");
  setUrl(ApiURL::user("/enterprise/1/group"));
}

MyGroupHandler::~MyGroupHandler() = default;

// Builds the body from the record with its unattachable pictures blanked for a moment, then
// restores them before the local row is written. The row therefore keeps a server's logo path that
// the body left out.
void MyGroupHandler::handleCommonResource(base::Value resource, int type) {
  auto group = resource.objectAs<DMGroup>();
  if (!group) return;
  // Only a picture the picker wrote, or a cover that comes with the app, is read into the body:
  // a logo or cover the record brought from the server (a download path) or from anywhere else
  // never makes us read a local file. The record itself keeps its values.
  const std::string logo = group->logo;
  const std::string cover = group->cover;
  if (!isAttachablePictureFile(logo)) group->logo.clear();
  if (!isAttachablePictureFile(cover)) group->cover.clear();
  const std::string json = base::Json::write(GenerateJson::generateCreateGroupJson(group));
  // Taken while the cover is still filtered: after the restore below it could name a file that
  // must not be read. It is empty when the cover was refused.
  const std::string file = group->cover;
  group->logo = logo;
  group->cover = cover;
  // Written before the task is queued, so that the answer finds a row to update or delete. A
  // subclass that sends with PUT or turns writesLocalRow off gets no placeholder.
  if (writesLocalRow() && command() == "POST") {
    dao->save(group->concertToGroupDictionary(), kTaskMsgPushedGroupLeft, false);
  }
  TaskEntity task;
  setTask(task, resource, type);
  // The record's own id, the same one the placeholder row was saved under; changing it here would
  // cut the answer off from that row.
  task.taskId = group->groupId;
  task.tableName = kTableName;
  writeSingleUploadTask(task, json, file, type);
}

// Puts the server's copy over the placeholder. The row is looked up by the task id and not by the
// id in the reply, which may differ from the one the app chose. A reply without a usable group
// changes nothing.
void MyGroupHandler::sentTaskSuccessed(const base::Value& result, int) {
  if (!result.isPresent()) return;
  base::Value row = DMGroup::parseSingleGroup(result["group"]);
  if (!row.isDictionary()) return;
  // Status "0" is what getMyGroupDataWithArg asks for, so the group can now appear in the user's
  // list.
  row.set("_groups_status", "0");
  const std::string taskId = getTaskId(result);
  if (!taskId.empty()) {
    dao->updateByPrimeKeyValue(row, base::Value(taskId), kTaskMsgPushedGroupLeft, false);
  } else {
    // Without a task id there is no row to look for, so the group is stored as a row of its own.
    dao->save(row, kTaskMsgPushedGroupLeft, false);
  }
}

void MyGroupHandler::sentTaskFailedwithData(const base::Value& result, int type) {
  const std::string taskId = getTaskId(result);
  TLOG_WARN("group write failed: type %d, server status %@", type, result["status"].stringValue());
  // A refused or failed creation leaves no group behind: the form keeps its values and sends a
  // new group (with a new id) when the user tries again. A failed edit keeps the group's row as
  // it was: marking it failed would hide a real group from the user's lists.
  if (!writesLocalRow() || taskId.empty()) return;
  dao->deleteByParam(base::Value::dictionary({{"_groups_id", taskId}}), kTaskMsgPushedGroupLeft, false);
}

// The same user id selects the rows to delete and marks the new ones, so a list loaded for another
// user leaves the signed-in user's rows alone. The delete is queued before the save; the other way
// round it would remove the rows just stored.
void MyGroupHandler::saveResultFromDic(const base::Value& dic, int type, bool refresh) {
  const std::string user = groupUserId_.empty() ? CampusSingleton::signedInUserID() : groupUserId_;
  if (refresh) dao->deleteByParam(base::Value::dictionary({{"_groups_userId", user}}), 0, false);
  dao->save(DMGroup::parseGroup(dic, user), type, false);
}

void MyGroupHandler::saveResponseResultFromDic(const base::Value& dic, int) {
  dao->save(DMGroup::parseResponseGroup(dic), kTaskMsgPushedGroupLeft, false);
}

// A group the server marks as disabled is not written, so a row already stored for it stays as it
// was.
void MyGroupHandler::saveGroupUpdateDataFromDic(const base::Value& dic, int type, bool) {
  const base::Value group = dic["group"];
  if (!group.isDictionary() || group["disabled"].boolValue()) return;
  const base::Value row = DMGroup::parseSingleGroup(group);
  dao->setUpdateResult(row);
  dao->save(row, type, false);
}

// Sets status and verify itself, whatever the record says, because getMyGroupDataWithArg lists
// only rows where both are 0.
void MyGroupHandler::saveJoinedGroup(const DMGroup& group, int type) {
  if (group.groupId.empty()) return;
  base::Value row = group.concertToGroupDictionary();
  // Confirmed and not waiting for review: a direct join needs nobody's approval.
  row.set("_groups_status", "0");
  row.set("_groups_verify", "0");
  dao->save(row, type, false);
}

// The NULL test is needed because in SQL a comparison with NULL is never true: rows saved without
// a status would drop out of the list. Verify has no such test, so a row with a NULL verify is not
// listed.
base::Value MyGroupHandler::getMyGroupDataWithArg(const base::Value&) {
  return dao->searchWithSQL(
      "SELECT * FROM _groups WHERE _groups_userId = :user AND _groups_type IN ('0', '1', '2', '201') AND "
      "_groups_verify = 0 AND (_groups_status = 0 OR _groups_status IS NULL)",
      base::Value::dictionary({{"user", CampusSingleton::signedInUserID()}}), 0, true);
}

base::Value MyGroupHandler::searchGroupWithGroupId(const base::Value& groupId) {
  return dao->search(base::Value::dictionary({{"_groups_userId", CampusSingleton::signedInUserID()}, {"_groups_id", groupId.stringValue()}}),
                     0, true);
}

base::Value MyGroupHandler::searchGroupByManagerId(const base::Value& managerId) {
  return dao->search(
      base::Value::dictionary({{"_groups_userId", CampusSingleton::signedInUserID()}, {"_groups_manager_id", managerId.stringValue()}}), 0,
      true);
}

// Reads the stored rows and asks no server, so a group not yet saved gives kNotInGroup. If several
// rows come back the last one decides: with manager id "7" it gives kManager to user "7" and
// kMember to user "8".
int MyGroupHandler::getMyTypeInGroup(const base::Value& groupId) {
  const base::Value rows = searchGroupWithGroupId(groupId);
  if (rows.count() == 0) return kNotInGroup;
  return rows[rows.count() - 1]["_groups_manager_id"].stringValue() == CampusSingleton::signedInUserID() ? kManager : kMember;
}

base::Value MyGroupHandler::getEnteredGroupsWithUserID(const std::string& userId) {
  return std::make_shared<GroupDAO>()->getEnteredGroupsWithUserID(userId);
}

// The join drops counters whose group has no row for this user. The cast makes the type compare as
// a number: "201" becomes 201 and is left out here, although getMyGroupDataWithArg lists that
// type.
base::Value MyGroupHandler::getMyGroupUnreadCount() {
  return countDao->searchWithSQL(
      "SELECT * FROM _groups_count JOIN _groups ON _groups_count_server = _groups_id WHERE _groups_count_userId = "
      ":user AND _groups_userId = :user AND CAST(_groups_type AS INTEGER) <= 2",
      base::Value::dictionary({{"user", CampusSingleton::signedInUserID()}}), 0, true);
}

// ---- counters ----

void MyGroupHandler::setGroupCount(const base::Value& reply) {
  // Merges the reply's counts into the stored rows and saves all of them in one go. With a stored
  // row for g1 and a reply of g1: 3, g2: 5, g1: 4, the g1 row is set to 4 and a new g2 row gets 5.
  // Stored groups the reply does not name are saved back unchanged.
  const std::string user = CampusSingleton::signedInUserID();
  std::map<std::string, base::Value> counts;
  std::vector<std::string> order;
  if (auto list = reply.valueForKeyPath("recordidlist.idList").arrayRef()) {
    for (const auto& entry : *list) {
      const std::string group = entry["server"].stringValue();
      // Each group enters the order once, at its first place, while the line below lets its last
      // count win.
      if (!counts.count(group)) order.push_back(group);
      counts[group] = entry["time"];
    }
  }
  base::Value rows = base::Value::array();
  const base::Value stored =
      countDao->search(base::Value::dictionary({{"_groups_count_userId", user}}), 0, true);
  if (auto list = stored.arrayRef()) {
    for (const auto& row : *list) {
      base::Value copy = row.copy();
      auto it = counts.find(row["_groups_count_server"].stringValue());
      if (it != counts.end()) {
        copy.set("_groups_count_count", it->second.intValue());
        copy.set("_groups_count_isEnter", 0);
        // Erasing marks the group as done, so the loop over the order adds rows only for groups
        // that had none.
        counts.erase(it);
      }
      rows.append(copy);
    }
  }
  for (const auto& group : order) {
    auto it = counts.find(group);
    if (it == counts.end()) continue;
    rows.append(base::Value::dictionary({{"_groups_count_server", group},
                                         {"_groups_count_count", it->second},
                                         {"_groups_count_userId", user},
                                         {"_groups_count_isEnter", 0}}));
  }
  // With nothing stored and nothing in the reply there is no save, and so no report either.
  if (rows.count() > 0) countDao->save(rows, kTaskMsgGroupCountersStored, false);
}

base::Value MyGroupHandler::getGroupCount() {
  base::Value counts = base::Value::dictionary();
  const base::Value rows =
      countDao->search(base::Value::dictionary({{"_groups_count_userId", CampusSingleton::signedInUserID()}}), 0, true);
  if (auto list = rows.arrayRef()) {
    for (const auto& row : *list) {
      if (row["_groups_count_count"].intValue() != 0) {
        counts.set(row["_groups_count_server"].stringValue(), row["_groups_count_count"]);
      }
    }
  }
  return counts;
}

// The first update sets the entered flag on all the user's counters and leaves their counts; the
// second empties the opened group's count. Only the second carries the report type, so it has to
// come last for screens to read the finished state.
void MyGroupHandler::setGroupCountWithGroupId(const base::Value& groupId) {
  countDao->update("UPDATE _groups_count SET _groups_count_isEnter = 1 WHERE _groups_count_userId = :user",
                   base::Value::dictionary({{"user", CampusSingleton::signedInUserID()}}), 0, false);
  countDao->update(
      "UPDATE _groups_count SET _groups_count_count = 0, _groups_count_isEnter = 1 WHERE _groups_count_server = :group",
      base::Value::dictionary({{"group", groupId.stringValue()}}), kTaskMsgGroupCountersStored, false);
}

// The first line of a group inserts a count of 1. A stored 4 becomes 5 for the same user and 1 for
// another. The CASE still sees the old user id although the statement also changes it, since SQL
// evaluates the right-hand sides against the row as it was.
void MyGroupHandler::addPushedGroupChat(const base::Value& line, int type) {
  // One statement on the database queue, so lines arriving back to back each count once: a
  // row of another user (the key is the group alone) starts over for this user.
  countDao->update(
      "INSERT INTO _groups_count(_groups_count_server, _groups_count_count, _groups_count_userId, "
      "_groups_count_isEnter) VALUES(:group, 1, :user, 0) ON CONFLICT(_groups_count_server) DO UPDATE SET "
      "_groups_count_count = CASE WHEN _groups_count_userId = :user THEN _groups_count_count + 1 ELSE 1 END, "
      "_groups_count_userId = :user, _groups_count_isEnter = 0",
      base::Value::dictionary({{"group", line["owner"].stringValue()}, {"user", CampusSingleton::signedInUserID()}}), type, false);
}

// ---- routes ----

namespace {

// Takes a plain function pointer, so the lambdas passed below cannot capture anything; each read
// gets its own handler and works only from the message's argument.
MessageRoutes::Row read(int type, base::Value (*answer)(MyGroupHandler&, const base::Value&)) {
  return MessageRoutes::read<MyGroupHandler>(type, [answer](int, const base::Value& arg) {
    auto handler = base::make<MyGroupHandler>();
    return answer(*handler, arg);
  });
}

// Handlers that leave their type parameter unnamed store under a fixed type instead of the
// message's own. The invitation answer passes its type on, but saveResponseResultFromDic ignores
// it and reports kTaskMsgPushedGroupLeft.
BASE_REGISTER_AT_START(MessageRoutes::add({
    MessageRoutes::write<MyGroupHandler>(kTaskMsgCreateGroup),
    // the user's list, saved under the type the lists listen for
    MessageRoutes::handler<MyGroupHandler>(kTaskMsgSaveMyGroups, [](int, const base::Value& arg) {
      base::make<MyGroupHandler>()->saveResultFromDic(arg, kTaskMsgPushedGroupLeft, arg["refresh_flag"].boolValue());
    }),
    MessageRoutes::handler<MyGroupHandler>(kTaskMsgSaveInvitationAnswer, [](int type, const base::Value& arg) {
      base::make<MyGroupHandler>()->saveResponseResultFromDic(arg, type);
    }),
    MessageRoutes::handler<MyGroupHandler>(kTaskMsgSaveChangedGroup, [](int type, const base::Value& arg) {
      base::make<MyGroupHandler>()->saveGroupUpdateDataFromDic(arg, type, true);
    }),
    read(kTaskMsgReadMyGroups, [](MyGroupHandler& h, const base::Value& arg) { return h.getMyGroupDataWithArg(arg); }),
    read(kTaskMsgReadGroup, [](MyGroupHandler& h, const base::Value& arg) { return h.searchGroupWithGroupId(arg); }),
    read(kTaskMsgReadGroup158, [](MyGroupHandler& h, const base::Value& arg) { return h.searchGroupWithGroupId(arg); }),
    read(kTaskMsgReadGroupsOfManager, [](MyGroupHandler& h, const base::Value& arg) { return h.searchGroupByManagerId(arg); }),
    read(kTaskMsgReadGroupCounters, [](MyGroupHandler& h, const base::Value&) { return h.getGroupCount(); }),
    MessageRoutes::handler<MyGroupHandler>(kTaskMsgSaveGroupCounters, [](int, const base::Value& arg) {
      base::make<MyGroupHandler>()->setGroupCount(arg);
    }),
    MessageRoutes::handler<MyGroupHandler>(kTaskMsgClearGroupCounter, [](int, const base::Value& arg) {
      base::make<MyGroupHandler>()->setGroupCountWithGroupId(arg);
    }),
    MessageRoutes::handler<MyGroupHandler>(kTaskMsgCountPushedGroupChat, [](int type, const base::Value& arg) {
      base::make<MyGroupHandler>()->addPushedGroupChat(arg, type);
    }),
}));

}  // namespace
