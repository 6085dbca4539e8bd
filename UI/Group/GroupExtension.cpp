/*
 * Serves group task messages in two stages. handleResourceMessage looks the type up in a table of
 * local work, runs the entry and puts what it gives back into the message; handleOnRootController
 * later acts on the results that need a store step or a second message. Some tasks pass through
 * both stages: clearing notices starts as a request from the table and ends with a delete at the
 * root, and the latest chat records come in at the root and go back to the table to be saved. The
 * root steps that need a group id take it from the request URL carried in the reply, by its place
 * from the end of the path. Per-user keys and deletes use the id of the user signed in when they
 * run.
 */
#include "UI/Group/GroupExtension.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/DAO/ActivityDAO.h"
#include "TabrinCampusDatabase/DAO/GroupAnnouncementDao.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "TabrinCampusDatabase/DAO/GroupNoticeDAO.h"
#include "TabrinCampusDatabase/DAO/GroupSettingDao.h"
#include "TabrinCampusDatabase/DAO/GroupSpaceDAO.h"
#include "TabrinCampusDatabase/DAO/NoticeDAO.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinData/DataModel/GroupTag.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/GroupChatHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateResourceHandler.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"

namespace {

std::string pluginOwner() { return CampusSingleton::signedInUserID(); }

// The path of a request URL split at "/", its query left off.
std::vector<std::string> pathComponents(const base::Value& reply) {
  // With no "?" find gives npos and substr keeps the whole text. The query is cut before the
  // split, so a "/" inside it cannot shift the places counted from the end.
  const std::string url = reply[UpLoadResource::kKeyURL].stringValue();
  return base::split(url.substr(0, url.find('?')), "/");
}

// The path component `fromEnd` places from the end (1 = the last), "" when there is none.
std::string componentFromEnd(const base::Value& reply, std::size_t fromEnd) {
  // `fromEnd` starts at 1; a 0 would pass the size check and index one past the last part. For a
  // path ending in "a/b/c", 1 gives "c" and 3 gives "a". The size is compared before the
  // subtraction because an unsigned difference would wrap on a short path.
  const auto parts = pathComponents(reply);
  return parts.size() >= fromEnd ? parts[parts.size() - fromEnd] : std::string();
}

bool isRefresh(const base::Value& reply) {
  // A reply without the flag counts as no refresh, and so does a flag with another text than "1".
  const base::Value flag = reply[UpLoadResource::kKeyRefreshFlag];
  return flag.isPresent() && flag.stringValue() == "1";
}

std::shared_ptr<BaseViewController> screenNamed(const char* name) {
  // The screen is found by its class name at run time, so a misspelt name shows up as this warning
  // and a null result, not as a build error. The subclass check comes before an instance is made.
  const base::Class* cls = base::Class::named(name);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(name));
    return nullptr;
  }
  return std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
}

std::shared_ptr<BaseViewController> pushNamed(const char* name, const base::Value& argument,
                                              const std::shared_ptr<ui::ViewController>& from) {
  // The navigation controller is looked up first, so no screen is built when there is nowhere to
  // push it. The argument is handed over before the push, so the screen has it by the time the
  // navigation controller gets it.
  auto nav = from ? from->navigationController() : nullptr;
  if (!nav) return nullptr;
  auto screen = screenNamed(name);
  if (!screen) return nullptr;
  screen->initWithJS(argument);
  nav->pushViewController(screen, true);
  return screen;
}

// ---- local work ----

using Work = std::function<base::Value(int type, const base::Value& arg)>;

// The (group id, message id) pair of a delete; both empty when the argument is no such pair.
std::pair<std::string, std::string> groupAndMessage(const base::Value& arg) {
  if (!arg.isArray() || arg.count() < 2) return {};
  return {arg[std::size_t{0}].stringValue(), arg[std::size_t{1}].stringValue()};
}

// Both kinds of delete share this path and differ in the table and in the type announced for the
// refresh. Half a pair is refused, since both ids go into the URL: group 12 and message 34 give
// "/enterprise/1/group/12/spacemessage/34". The message id also names the row to the handler.
base::Value deleteGroupMessage(int type, const base::Value& arg, const char* table, int refreshType) {
  const auto [groupId, messageId] = groupAndMessage(arg);
  if (groupId.empty() || messageId.empty()) {
    TLOG_WARN("<WARN>(%d): delete %d without a group or message id", __LINE__, type);
    return {};
  }
  auto handler = base::make<DeleteResourceHandler>();
  handler->initWithTableName(table, base::Value(messageId), refreshType,
                             ApiURL::user("/enterprise/1/group/%@/spacemessage/%@", {groupId, messageId}));
  handler->handleCommonResource(base::Value(messageId), type);
  return {};
}

// `on` is true for kTaskMsgShieldGroup and false for kTaskMsgUnshieldGroup. The group id is set on
// the DAO as the update result before either call, and the value returned here is empty in both
// cases.
base::Value shield(int type, const base::Value& arg, bool on) {
  const std::string groupId = arg.stringValue();
  if (groupId.empty()) return {};
  auto dao = base::make<GroupSettingDao>();
  dao->setUpdateResult(base::Value(groupId));
  if (on) {
    dao->shieldOffWithGroupID(groupId, type);
  } else {
    dao->undoShieldWithGroupID(groupId, type);
  }
  return {};
}

// The argument is [kind, user id]: [1, "77"] reads the groups user 77 has entered. A malformed
// argument or a kind outside 0 to 2 gives an empty array, not an empty value, so the reader still
// gets a list.
base::Value userGroups(const base::Value& arg) {
  if (!arg.isArray() || arg.count() < 2) return base::Value::array();
  const int kind = arg[std::size_t{0}].intValue();
  const std::string userId = arg[std::size_t{1}].stringValue();
  GroupDAO dao;
  switch (kind) {
    case 0: return dao.getCreatedGroupListWithUserID(userId);
    case 1: return dao.getEnteredGroupListWithUserID(userId);
    case 2: return dao.getAllMyGroupListWithUserID(userId);
    default: return base::Value::array();
  }
}

// The return value is empty on both paths, so a refusal has to travel as a message of the same
// type to reach whoever waits for this task. The group id goes into the path and the whole
// location, as a dictionary, to the handler.
base::Value setLocation(int type, const base::Value& arg) {
  auto loc = arg.objectAs<GroupLoc>();
  if (!loc || loc->group_id.empty()) {
    // Without a group the change has nowhere to go: told like an unusable URL.
    Global::sendMessageToControllers(type, UpLoadResource::kResultBadURL, base::Value());
    return {};
  }
  auto handler = base::make<UpdateResourceHandler>();
  handler->initWithTableName("", base::Value(), base::Value(), 0, ApiURL::user("/group/tag/%@/loc", {loc->group_id}));
  handler->handleCommonResource(loc->dictionary(), type);
  return {};
}

// Sends the PUT and leaves the stored notices alone. They are deleted in handleOnRootController
// once this same type comes back with result 0, so a failed request keeps them.
base::Value clearAllNotices(int type, const char* query) {
  UpLoadResource::sharedInstance()->putRequest(base::Value(ApiURL::user(query)), type);
  return {};
}

// Built on the first call and shared afterwards; the entries capture nothing and so hold no state
// between messages. Work that answers at once returns its value, and work that ends in a request
// or a later message returns an empty one. A type listed twice would silently keep its first
// entry, as std::map drops later duplicates.
const std::map<int, Work>& localWork() {
  static const std::map<int, Work> table = {
      {kTaskMsgGroupLastAnnouncement, [](int t, const base::Value& a) {
         return GroupAnnouncementDao().getLastAnncouncementByGroupID(a.stringValue(), t);
       }},
      {kTaskMsgReadOrganisationActivities, [](int t, const base::Value& a) {
         // Filters on the group's id and sorts by time with the newest activity first.
         return ActivityDAO().search(base::Value::dictionary({{"_activity_community_group_id", base::Value(a.stringValue())}}),
                                     "_activity_time", "DESC", t, true);
       }},
      {kTaskMsgClearAllNotices, [](int t, const base::Value&) { return clearAllNotices(t, "/notice/all?type=1"); }},
      {kTaskMsgClearAllGroupNotices, [](int t, const base::Value&) { return clearAllNotices(t, "/notice/all?type=2"); }},
      {kTaskMsgReadUserGroups, [](int, const base::Value& a) { return userGroups(a); }},
      {kTaskMsgSetGroupLocation, [](int t, const base::Value& a) { return setLocation(t, a); }},
      {kTaskMsgShieldGroup, [](int t, const base::Value& a) { return shield(t, a, true); }},
      {kTaskMsgUnshieldGroup, [](int t, const base::Value& a) { return shield(t, a, false); }},
      {kTaskMsgReadEachGroupChatLatest, [](int t, const base::Value&) {
         // The records are not in the return value, which is empty; the handler is given the task
         // type instead.
         base::make<GroupChatHandler>()->getLatestChatRecordsWithType(t);
         return base::Value();
       }},
      {kTaskMsgSaveGroupChatLatest, [](int, const base::Value& a) {
         // The argument is the whole reply of kTaskMsgGroupChatLatestOfAll, sent on by
         // handleOnRootController.
         base::make<GroupChatHandler>()->saveGroupChatLastRecords(a);
         return base::Value();
       }},
      {kTaskMsgReadGroupChatNewest, [](int, const base::Value&) {
         return base::make<GroupChatHandler>()->getLatestOneChatRecord();
       }},
      {kTaskMsgDelete1900026, [](int t, const base::Value& a) {
         return deleteGroupMessage(t, a, GroupChatHandler::kTableName, kTaskMsgGroupChatLineDeleted);
       }},
      {kTaskMsgDelete1900027, [](int t, const base::Value& a) {
         return deleteGroupMessage(t, a, GroupSpaceDAO::kTableName, kTaskMsgGroupPostsStored);
       }},
  };
  return table;
}

// None of these types has an entry in localWork(). The two activity types and
// kTaskMsgGroupChatLatestOfAll still have a follow-up in handleOnRootController, so a change to
// their URLs or replies must be matched there.
const std::set<int>& plainGets() {
  static const std::set<int> types = {
      kTaskMsgGroupRealTimeInfo, kTaskMsgOrganisationActivities, kTaskMsgOrganisationActivitiesMore,
      kTaskMsgGroupChatSinceExit, kTaskMsgCreatedGroups, kTaskMsgCreatedGroupsMore, kTaskMsgGroupInfoOfNotice,
      kTaskMsgGroupsNearby, kTaskMsgGroupTags, kTaskMsgGroupsOfTag, kTaskMsgGroupChatLatestOfAll};
  return types;
}

// ---- root follow-ups ----

// The chat screen's closing fetch: the reply's "myspace.after" is the group's read mark.
void storeExitMark(const base::Value& reply) {
  // The group id is the third part from the end: a path ending in "12/x/y" gives "12". A reply
  // without a mark leaves the stored one as it is.
  const std::string groupId = componentFromEnd(reply, 3);
  const base::Value after = reply["myspace"]["after"];
  if (groupId.empty() || !after.isPresent()) return;
  auto& defaults = base::UserDefaults::standard();
  // User 5 and group 12 give the key "5ExitGroupChat12". exitGroupChatMark builds its key from the
  // same format and reads a string, so the mark is stored as text and the two must change
  // together.
  defaults.setObject(base::format(GroupExtension::kExitGroupChatKeyFormat, pluginOwner(), groupId),
                     base::Value(after.stringValue()));
  defaults.synchronize();
}

void saveActivities(int result, const base::Value& reply) {
  // A failed page (no reply to speak of) must not clear the stored activities on its refresh
  // flag: only a page the server gave replaces them.
  if (result != 0 || !reply.isDictionary()) return;
  // Here the group id is the second part from the end, so a path ending in "12/x" gives "12".
  // First and later pages run the same code; the refresh flag in the reply, not the task type,
  // tells saveList which one it has.
  const std::string groupId = componentFromEnd(reply, 2);
  if (groupId.empty()) return;
  ActivityDAO().saveList(reply["infoes"]["infoes"], groupId, kTaskMsgOrganisationActivitiesStored, isRefresh(reply));
}

// The filter on the user column keeps the rows of other accounts in the same table. The column's
// name differs between the two notice tables, so the caller passes it along with the type to
// announce.
void deleteOwnRows(const std::shared_ptr<BaseDAO>& dao, const char* userColumn, int doneType) {
  dao->deleteByParam(base::Value::dictionary({{userColumn, base::Value(pluginOwner())}}), doneType, false);
}

// The query is already cut off, so "entergroup?x=1" still matches, while a path with a further
// part after "entergroup" does not.
bool isDirectJoin(const base::Value& reply) { return componentFromEnd(reply, 1) == "entergroup"; }

// The lambda is called on the spot and its `true` merely gives the expression a value; the
// registration is the point.
BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<GroupExtension>());
  return true;
}());

}  // namespace

void GroupExtension::updateDBOnLaunching(TFDatabase& db) { GroupSettingDao::createTable(db); }

bool GroupExtension::autoHttpGetTaskMsg(int type) { return plainGets().count(type) > 0; }

bool GroupExtension::handleResourceMessage(TFMessage& message) {
  const auto& table = localWork();
  auto it = table.find(message.taskMsg());
  if (it == table.end()) return false;
  // The work runs before this returns, so the sender finds the result in the message. The type
  // counts as handled even when the work refused its argument: a delete without ids returns true
  // with an empty result.
  message.setReturnResult(it->second(message.taskMsg(), message.argument()));
  return true;
}

// True means the result is finished here, false leaves it to the root. The types with a store step
// return true on failure as well.
bool GroupExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int type, int result,
                                            base::Value arg) {
  // Steps that read the reply need a dictionary besides result 0. The two clearing types test the
  // result alone, because they take nothing from the reply.
  const bool success = result == 0 && arg.isDictionary();
  switch (type) {
    case kTaskMsgChat498:
      if (success) storeExitMark(arg);
      return true;
    case kTaskMsgOrganisationActivities:
    case kTaskMsgOrganisationActivitiesMore:
      saveActivities(result, arg);
      return true;
    case kTaskMsgClearAllNotices:
      if (result == 0) deleteOwnRows(base::make<NoticeDAO>(), "_notice_current_user_id", kTaskMsgSaveNotices);
      return true;
    case kTaskMsgClearAllGroupNotices:
      if (result == 0) deleteOwnRows(base::make<GroupNoticeDAO>(), "_group_notice_userID", kTaskMsgSaveGroupNotices);
      return true;
    case kTaskMsgGroupChatLatestOfAll:
      // The reply goes round once more as a message, and handleResourceMessage has its records
      // saved through localWork().
      if (success) Global::sendMessage(kTaskMsgSaveGroupChatLatest, arg);
      return true;
    // This type says nothing about which request was posted, so a join is recognised by the last
    // part of its URL.
    case kTaskMsgPostRequest:
      // A direct join makes the user a member: the user's groups are fetched again so the group
      // is stored, its lists show it and the launcher opens its main page. The root still
      // shows its toast.
      if (result == 0 && isDirectJoin(arg)) {
        Global::sendMessage(kTaskMsgMyGroups, base::Value(ApiURL::user("/enterprise/1/group?verify=-1&limit=500&after=0")));
      }
      return false;
    default:
      return false;
  }
}

std::shared_ptr<BaseViewController> GroupExtension::launchGroup(const std::shared_ptr<DMGroup>& group,
                                                               const std::shared_ptr<ui::ViewController>& from) {
  if (!group || group->groupId.empty()) return nullptr;
  // kNotInGroup alone leads to the detail screen; any other role opens the main page.
  const int role = base::make<MyGroupHandler>()->getMyTypeInGroup(base::Value(group->groupId));
  const char* screen = role == MyGroupHandler::kNotInGroup ? kDetailScreen : kMainPageScreen;
  return pushNamed(screen, base::Value::dictionary({{"group", base::Value(group)}}), from);
}

std::shared_ptr<BaseViewController> GroupExtension::launchCreateGroupFromController(
    const std::shared_ptr<ui::ViewController>& from, const std::shared_ptr<GroupTag>& groupTag) {
  // The guest check comes before the mobile check, and either one ends the launch with null. The
  // refusal carries `from`, so the receiver knows which screen asked.
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(std::static_pointer_cast<base::Object>(from)));
    return nullptr;
  }
  if (CampusSingleton::bindMobileIfNeeded()) return nullptr;
  return pushNamed(kCreateGroupScreen, base::Value::dictionary({{"groupTag", base::Value(groupTag)}}), from);
}

std::string GroupExtension::exitGroupChatMark(const std::string& groupId) {
  // An empty id would build a key that ends at "ExitGroupChat" and belongs to no group.
  if (groupId.empty()) return {};
  return base::UserDefaults::standard().stringForKey(base::format(kExitGroupChatKeyFormat, pluginOwner(), groupId));
}
