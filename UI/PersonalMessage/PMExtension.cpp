/*
 * Routes personal-message work by message type. Local work enters through handleResourceMessage,
 * which finds the type in a table and passes the argument to a handler made for that one message.
 * Server replies enter through handleOnRootController, which sends them on as save messages, so
 * they come back through the same table. For paged lists it also asks for a further page until an
 * "all" flag or pageMoved ends the loop. Between messages the paging loops share one locked map of
 * last cursors.
 */
#include "UI/PersonalMessage/PMExtension.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "Platform/Base/Logging.h"
#include "Platform/Base/Object.h"
#include "Platform/Base/StringUtil.h"
#include "TabrinCampusDatabase/DAO/PersonalMessageDAO.h"
#include "TabrinData/MessageHandle/ResourceHandle/DeleteResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/PutResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/UpdateResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskOutcomeHandler.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/PersonalMessage/Handlers/DeletePMConversationHandler.h"
#include "UI/PersonalMessage/Handlers/FriendHandler.h"
#include "UI/PersonalMessage/Handlers/PersonalMessageHandler.h"
#include "UI/PersonalMessage/Handlers/UpdatePersonalMessageHandler.h"
#include "UI/Space/Models/UserInfo.h"

namespace {

constexpr int kPageLimit = 500;
constexpr int kRecommendLimit = 40;

// Asked anew at each call, because the work table below lives as long as the program while the
// signed-in user can change.
std::string pluginOwner() { return CampusSingleton::signedInUserID(); }

// ---- paging ----

// The "before" cursor of each paging loop's last page, so a page that did not move it ends
// the loop. A loop's first page (a request without "before") starts it afresh.
struct Cursors {
  // Held by pageMoved over its whole compare and store, so two replies of one loop cannot both
  // pass against the same old cursor.
  std::mutex mutex;
  // Keyed by message type, so loops of different types do not end each other.
  std::map<int, std::string> last;
};
Cursors& cursors() {
  static Cursors c;
  return c;
}

// Tells a missing parameter (nullopt) from one without a value (""); pageMoved needs the
// difference to know a first page. The value is returned as it stands in the URL, with no percent
// decoding. For "/pm?before=0&limit=500" the name "before" gives "0".
std::optional<std::string> queryValue(const std::string& url, const std::string& name) {
  const auto query = url.find('?');
  if (query == std::string::npos) return std::nullopt;
  std::size_t at = query + 1;
  // The position may equal the size when the URL ends in "?" or "&"; substr then yields an empty
  // pair, and the next step moves past the end and stops the loop.
  while (at <= url.size()) {
    std::size_t end = url.find('&', at);
    if (end == std::string::npos) end = url.size();
    const std::string pair = url.substr(at, end - at);
    const auto eq = pair.find('=');
    // The whole name before "=" is compared, so a longer parameter name that merely contains the
    // wanted one is not taken for it. A pair without "=" is compared entire.
    if (pair.substr(0, eq) == name) return eq == std::string::npos ? std::string() : pair.substr(eq + 1);
    at = end + 1;
  }
  return std::nullopt;
}

// An absent cursor becomes "", which pageMoved and statusListPage both read as no cursor.
std::string cursorText(const base::Value& v) { return v.isPresent() ? v.stringValue() : std::string(); }

// Whether the next page of the loop `type` is worth asking for, after the page in `reply`
// (whose list is `page` and whose cursor is `before`).
bool pageMoved(int type, const base::Value& reply, const base::Value& page, const base::Value& before) {
  // An empty or missing list ends the loop before the stored cursor is touched.
  if (!page.isArray() || page.count() == 0) return false;
  const std::string requested = reply[UpLoadResource::kKeyRequestURL].stringValue();
  const std::string cursor = cursorText(before);
  auto& c = cursors();
  std::lock_guard<std::mutex> lock(c.mutex);
  const auto asked = queryValue(requested, "before");
  const bool firstPage = !asked.has_value();
  // The cursor of an earlier run must go, or a new run whose first pages end at the same place
  // would be taken for one that stands still.
  if (firstPage) c.last.erase(type);
  if (!cursor.empty()) {
    // The cursor the page was asked from, or the one the page before it ended at.
    if (asked && *asked != "0" && *asked == cursor) return false;
    // This catches loops whose requests repeat the same "before". If the first page ends at 900,
    // 900 is stored; when the next reply, asked with before=0, ends at 900 again, the loop stops,
    // and when it ends at 700, 700 is stored and the loop goes on.
    auto last = c.last.find(type);
    if (!firstPage && last != c.last.end() && last->second == cursor) return false;
    c.last[type] = cursor;
  }
  return true;
}

// An absent flag counts as false, so a reply without "all" does not by itself end a loop.
bool flagIsTrue(const base::Value& v) { return v.isPresent() && v.boolValue(); }

// ---- the work of each type ----

using Work = std::function<base::Value(int type, const base::Value& arg)>;

// Shared by the three single-message deletes, which differ in the refresh type they hand to the
// handler; the quiet one passes 0. An empty id does nothing, since the URL would otherwise name no
// message.
base::Value deleteMessage(int type, const base::Value& arg, int refreshType) {
  const std::string id = arg.stringValue();
  if (id.empty()) return {};
  auto handler = base::make<DeleteResourceHandler>();
  handler->initWithTableName(PersonalMessageDAO::kTableName, base::Value(id), refreshType, ApiURL::user("/pm/%@", {id}));
  handler->handleCommonResource(base::Value(id), type);
  return {};
}

// The table is built at the first call and is not changed afterwards. Each entry makes its handler
// afresh, so nothing a handler holds carries over to the next message. The message type is passed
// on where one handler method serves several types. Entries that only save or write return a null
// value, and reads return their rows or count.
const std::map<int, Work>& localWork() {
  static const std::map<int, Work> table = {
      // saves
      {kTaskMsgSaveRequestedPM, [](int t, const base::Value& a) { base::make<PersonalMessageHandler>()->saveResultFromDic(a, t, false); return base::Value(); }},
      {kTaskMsgSaveRecommandPM, [](int t, const base::Value& a) { base::make<PersonalMessageHandler>()->saveResultFromDic(a, t, false); return base::Value(); }},
      {kTaskMsgSavePMStatusList, [](int t, const base::Value& a) { base::make<PersonalMessageHandler>()->saveResultFromDic(a, t, false); return base::Value(); }},
      {kTaskMsgSavePMStatusListPaged, [](int t, const base::Value& a) { base::make<PersonalMessageHandler>()->saveResultFromDic(a, t, false); return base::Value(); }},
      {kTaskMsgSavePMConversationBefore, [](int t, const base::Value& a) { base::make<PersonalMessageHandler>()->saveResultFromDic(a, t, false); return base::Value(); }},
      {kTaskMsgSavePMConversation, [](int t, const base::Value& a) { base::make<PersonalMessageHandler>()->saveResultFromDic(a, t, true); return base::Value(); }},
      {kTaskMsgSavePushPM, [](int t, const base::Value& a) { base::make<PersonalMessageHandler>()->saveResultFromPushDic(a, t, false); return base::Value(); }},
      {kTaskMsgSaveRecommendedMessage, [](int t, const base::Value& a) { base::make<PersonalMessageHandler>()->saveResultFromPushDic(a, t, false); return base::Value(); }},
      // message reads
      {kTaskMsgReadPMList, [](int t, const base::Value& a) { return base::make<PersonalMessageHandler>()->getPMList(a.stringValue(), t); }},
      {kTaskMsgReadTmpPMList, [](int t, const base::Value&) { return base::make<PersonalMessageHandler>()->getTmpPMList(pluginOwner(), t); }},
      {kTaskMsgReadLatestTmpPM, [](int t, const base::Value&) { return base::make<PersonalMessageHandler>()->getLatestTmpPM(t); }},
      {kTaskMsgReadUnreadPM, [](int, const base::Value&) { return base::make<PersonalMessageHandler>()->getUnReadPM(); }},
      {kTaskMsgReadUnreadTmpPM, [](int, const base::Value&) { return base::make<PersonalMessageHandler>()->getUnReadTmpPMCount(); }},
      {kTaskMsgReadUnreadTmpPMCount, [](int, const base::Value&) { return base::make<PersonalMessageHandler>()->getAllUnReadTMPPMCount(); }},
      {kTaskMsgReadConversation, [](int, const base::Value& a) {
         // An argument that holds no UserInfo gives an empty array, so the reader still receives a
         // list.
         auto user = a.objectAs<UserInfo>();
         return user ? base::make<PersonalMessageHandler>()->getMessagesByFriend(*user) : base::Value::array();
       }},
      {kTaskMsgReadUnreadPMOfOther, [](int, const base::Value& a) { return base::make<UpdatePersonalMessageHandler>()->getPMByOtherId(a.stringValue()); }},
      {kTaskMsgPersonalMessageCount, [](int t, const base::Value& a) {
         // Anything but a non-empty array is dropped here, before a handler is made.
         if (a.isArray() && a.count() > 0) base::make<UpdatePersonalMessageHandler>()->handleCommonResource(a, t);
         return base::Value();
       }},
      {kTaskMsgReadPersonalMessageUnread, [](int, const base::Value&) { return base::make<PersonalMessageHandler>()->getUnReadPMCount(); }},
      {kTaskMsgReadRecommandPM, [](int t, const base::Value&) { return base::make<PersonalMessageHandler>()->getRecommPMWithType(t); }},
      {kTaskMsgReadRecommandPMUnread, [](int t, const base::Value&) { return base::make<PersonalMessageHandler>()->getRecommPMUnreadWithCount(10, t); }},
      {kTaskMsgReadRecommandPMUnreadCount, [](int t, const base::Value&) { return base::make<PersonalMessageHandler>()->getRecommPMUnreadCountWithType(t); }},
      // friend reads
      {kTaskMsgReadFriendsNotClose, [](int, const base::Value& a) { return base::make<FriendHandler>()->getFriendsWithUserId(a.stringValue()); }},
      {kTaskMsgReadFriends, [](int, const base::Value& a) { return base::make<FriendHandler>()->getAllFriendsWithUserId(a.stringValue()); }},
      {kTaskMsgReadStrangers, [](int, const base::Value& a) { return base::make<FriendHandler>()->getStrangersWithUserId(a.stringValue()); }},
      {kTaskMsgReadCloseFriends, [](int, const base::Value& a) { return base::make<FriendHandler>()->getsmsFriendsWithUserId(a.stringValue()); }},
      {kTaskMsgReadStrangeList, [](int, const base::Value&) { return base::make<FriendHandler>()->getStrangeList(); }},
      {kTaskMsgReadSMSRequests, [](int, const base::Value&) { return base::make<FriendHandler>()->getSMSrequest(); }},
      // writes
      {kTaskMsgSendPM, [](int t, const base::Value& a) { base::make<PersonalMessageHandler>()->handleCommonResource(a, t); return base::Value(); }},
      {kTaskMsgDeletePM, [](int t, const base::Value& a) { return deleteMessage(t, a, kTaskMsgRefreshPM); }},
      {kTaskMsgDeletePMQuietly, [](int t, const base::Value& a) { return deleteMessage(t, a, 0); }},
      {kTaskMsgDeleteRecommandPM, [](int t, const base::Value& a) { return deleteMessage(t, a, kTaskMsgRecommandPMChanged); }},
      {kTaskMsgConversationDeleted, [](int t, const base::Value& a) {
         // The argument has two forms: the party's id alone, or a dictionary with "id" and perhaps
         // "mobile". Only the second can narrow the deletion; with the plain id the filter stays a
         // null value.
         const std::string other = a.isDictionary() ? a["id"].stringValue() : a.stringValue();
         if (other.empty()) return base::Value();
         base::Value marks = CampusSingleton::sharedInstance()->deletingPmConversation();
         if (marks.isDictionary()) marks.set(other, base::Value(2));
         // A party known only by its number keeps the rows of other numbers.
         base::Value filter;
         if (a.isDictionary() && a["mobile"].isPresent()) filter = base::Value::dictionary({{"mobile", a["mobile"]}});
         auto handler = base::make<DeletePMConversationHandler>();
         handler->initWithTableName(PersonalMessageDAO::kTableName, base::Value(other), kTaskMsgConversationDeleteDone,
                                    ApiURL::user("/pm/%@/delete", {other}), filter);
         handler->handleCommonResource(base::Value(other), t);
         return base::Value();
       }},
      {kTaskMsgUpdateFriendPMFlag, [](int, const base::Value& a) {
         // handleOnRootController sends this dictionary after a shield reply, with the id cut from
         // the request's URL. A URL ending in a slash gives an empty id, and then no friend is
         // updated.
         const std::string friendId = a["friendID"].stringValue();
         if (!friendId.empty()) base::make<FriendHandler>()->updateFriend(friendId, a["pmFlag"].stringValue());
         return base::Value();
       }},
      {kTaskMsgPutRecommandPMAllRead, [](int t, const base::Value&) {
         auto handler = base::make<PutResourceHandler>();
         // The first dictionary describes the rows by message type, unread state and owner, and
         // the second holds the new column value. The owner is part of the condition because the
         // table can hold rows of more than one account.
         handler->initWithTableName(
             PersonalMessageDAO::kTableName,
             base::Value::dictionary({{"_personal_messages_message_type", "1"},
                                      {"_personal_messages_read", "false"},
                                      {"_personal_messages_userId", pluginOwner()}}),
             base::Value::dictionary({{"_personal_messages_read", "true"}}), kTaskMsgRecommandPMChanged,
             ApiURL::user("/pm/type?message_type=1"));
         handler->handleCommonResource(base::Value(), t);
         return base::Value();
       }},
      {kTaskMsgSharePostWithFriends, [](int t, const base::Value& a) {
         auto handler = base::make<UpdateResourceHandler>();
         // Table name, values and refresh type are left blank, so only the URL and the "ids" list
         // carry the work. The user learns the outcome from the toast in handleOnRootController.
         handler->initWithTableName("", base::Value(), base::Value(), 0,
                                    ApiURL::user("/campus/myspace/share/%@/others?type=%@",
                                                 {a["message_id"].stringValue(), a["type"].stringValue()}));
         handler->handleCommonResource(base::Value::dictionary({{"ids", a["ids"]}}), t);
         return base::Value();
       }},
  };
  return table;
}

// Each type listed here also has a case in handleOnRootController. A type added here needs one
// there too, or its reply is not saved by this extension.
const std::set<int>& plainGets() {
  static const std::set<int> types = {kTaskMsgPersonalMessages,    kTaskMsgPMStatusList, kTaskMsgPMStatusListPaged,
                                      kTaskMsgPMConversation,      kTaskMsgPMConversationBefore, kTaskMsgRecommandPM,
                                      kTaskMsgRecommandPMBefore};
  return types;
}

// ---- root follow-ups of successful GETs ----

void fullSyncPage(int type, const base::Value& reply) {
  // The page is saved before the checks that may end the loop, so the last page is kept as well.
  Global::sendMessage(kTaskMsgSaveRequestedPM, reply);
  const base::Value page = reply["pmessages"];
  if (flagIsTrue(page["all"])) return;
  if (!pageMoved(type, reply, page["messages"], page["before"])) return;
  Global::sendMessage(kTaskMsgPersonalMessages,
                      base::Value(ApiURL::user("/pm/enterprise/1/all?before=0&limit=%@", {std::to_string(kPageLimit)})));
}

// Here the next request carries the cursor itself: a page that ends at 700 leads to before=700. If
// the reply to that again ends at 700, pageMoved answers false and no more is asked.
void statusListPage(int type, const base::Value& reply) {
  const base::Value page = reply["pmessages"];
  const base::Value before = page["before"];
  // The next page is asked first, from the cursor this page gave (none: nothing is asked).
  if (!flagIsTrue(page["all"]) && before.isPresent() && !cursorText(before).empty() &&
      pageMoved(type, reply, page["messages"], before)) {
    Global::sendMessage(kTaskMsgPMStatusListPaged,
                        base::Value(ApiURL::user("/pm/enterprise/1/status?status=%@&before=%@&limit=%@",
                                                 {"0", cursorText(before), std::to_string(kPageLimit)})));
  }
  // This stands outside the condition, so the page is saved whether or not another one was asked
  // for.
  Global::sendMessage(kTaskMsgSavePMStatusListPaged, reply);
}

// The end flag is accepted at the top of the reply or inside "pmessages".
bool replyAll(const base::Value& reply) { return flagIsTrue(reply["all"]) || flagIsTrue(reply["pmessages"]["all"]); }

void recommendPage(int type, const base::Value& reply) {
  Global::sendMessage(kTaskMsgSaveRecommandPM, reply);
  if (replyAll(reply)) return;
  // The first request goes on only when "refresh_flag" is present and not "0", whatever its cursor
  // says. Replies to the follow-up requests carry on by pageMoved instead.
  if (type == kTaskMsgRecommandPM) {
    const base::Value flag = reply["refresh_flag"];
    if (flag.isPresent() && flag.stringValue() != "0") PMExtension::requestRecommandUserPMBefore();
    return;
  }
  if (pageMoved(type, reply, reply["pmessages"]["messages"], reply["pmessages"]["before"]))
    PMExtension::requestRecommandUserPMBefore();
}

// The last path component of a URL, without its query.
std::string lastPathComponent(const std::string& url) {
  // The query is cut first, because a slash inside it would otherwise be taken for the last
  // separator: "/a/42?u=x/y" gives "42".
  const std::string path = url.substr(0, url.find('?'));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The lambda is called in place, so the extension is registered while the macro's expression is
// evaluated; one shared object then serves all messages.
BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<PMExtension>());
  return true;
}());

}  // namespace

void PMExtension::updateDBOnLaunching(TFDatabase& db) { PersonalMessageDAO::createTables(db); }

bool PMExtension::autoHttpGetTaskMsg(int type) { return plainGets().count(type) > 0; }

// True means that the type belongs to this extension, not that the work succeeded: an entry that
// drops an empty id still sets its null value as the result. False leaves the message unclaimed
// and its result untouched.
bool PMExtension::handleResourceMessage(TFMessage& message) {
  const auto& table = localWork();
  auto it = table.find(message.taskMsg());
  if (it == table.end()) return false;
  message.setReturnResult(it->second(message.taskMsg(), message.argument()));
  return true;
}

// recommendPage calls this for the first follow-up and for later ones, with the same "before" each
// time, so it is the comparison in pageMoved that notices a repeated page.
void PMExtension::requestRecommandUserPMBefore() {
  Global::sendMessage(kTaskMsgRecommandPMBefore,
                      base::Value(ApiURL::user("/pm/type?before=%@&limit=%@&message_type=1",
                                               {"0", std::to_string(kRecommendLimit)})));
}

bool PMExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int type, int result,
                                         base::Value arg) {
  // A successful result without a reply (the engine's answer to a list already read to its
  // end) saves nothing.
  const bool reply = result == 0 && arg.isDictionary() && !UpLoadResource::isCompleteListAnswer(arg);
  // Returning true claims the result. The GET types are claimed even when they failed or brought
  // no reply; they then simply save nothing.
  switch (type) {
    case kTaskMsgPersonalMessages:
      if (reply) fullSyncPage(type, arg);
      return true;
    case kTaskMsgPMStatusList:
      if (reply) Global::sendMessage(kTaskMsgSavePMStatusList, arg);
      return true;
    case kTaskMsgPMStatusListPaged:
      if (reply) statusListPage(type, arg);
      return true;
    case kTaskMsgPMConversation:
      // Saved under a type of its own because the work table passes true as the last argument of
      // saveResultFromDic for this reply, and false for the page before it.
      if (reply) Global::sendMessage(kTaskMsgSavePMConversation, arg);
      return true;
    case kTaskMsgPMConversationBefore:
      if (reply) Global::sendMessage(kTaskMsgSavePMConversationBefore, arg);
      return true;
    case kTaskMsgRecommandPM:
    case kTaskMsgRecommandPMBefore:
      if (reply) recommendPage(type, arg);
      return true;
    case kTaskMsgDeletePM:
    case kTaskMsgConversationDeleted:
      if (result != 0) {
        // Claimed, so the outbox's failure step is run here: the row shows the failed delete.
        TaskOutcomeHandler::dispatchTaskOutcome(type, result, arg);
        return true;
      }
      // Success is announced but not claimed, so the normal handling of the result still runs;
      // returning true here would cut it off, as the failure branch does on purpose after running
      // its own step.
      Global::sendMessage(kTaskMsgDeleteConfirmed, arg);
      return false;
    case kTaskMsgShieldFriendReply:
      if (reply) {
        // The friend's id is read from the last path component of the request's URL, and the
        // reply's "response" value becomes the new flag.
        Global::sendMessage(kTaskMsgUpdateFriendPMFlag,
                            base::Value::dictionary({{"friendID", lastPathComponent(arg[UpLoadResource::kKeyURL].stringValue())},
                                                     {"pmFlag", arg["response"]}}));
      }
      return true;
    case kTaskMsgSharePostWithFriends:
      // Only the result code is looked at, so a success without a body still shows the done text.
      ResourceHandler::showToast(result == 0 ? kShareDoneText : kShareFailedText, true);
      return true;
    default:
      return false;
  }
}
