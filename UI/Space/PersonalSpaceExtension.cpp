/*
 * Routes the messages of the personal space, its comments, guest book, summary, entries and
 * topics. spacePlainGets names the types fetched by a plain GET; handleOnRootController takes the
 * server's answers and stores them, either directly through a handler or by sending a matching
 * save message. Such messages, like the local reads and the deletes, run in handleResourceMessage
 * through the spaceLocalWork table. There, reads called with 0 and true return their rows as the
 * message's result, while work started with the message's own type returns nil.
 */
#include "UI/Space/PersonalSpaceExtension.h"

#include <functional>
#include <set>
#include <unordered_map>

#include "Platform/Base/Json.h"
#include "TabrinCampusDatabase/DAO/AmbassadorDAO.h"
#include "TabrinCampusDatabase/DAO/GroupDAO.h"
#include "TabrinCampusDatabase/DAO/PersonalSpaceDAO.h"
#include "TabrinCampusDatabase/DAO/SpaceCommentDAO.h"
#include "TabrinCampusDatabase/DAO/SpaceInfoDao.h"
#include "TabrinCampusDatabase/DAO/SpaceRealDao.h"
#include "TabrinCampusDatabase/DAO/TopicDAO.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/RecordFields.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/SignatureHistoryHandler.h"
#include "TabrinFoundation/BaseViewController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "Toolkit/StringExtends.h"
#include "UI/Space/Handlers/PersonalSpaceHandler.h"
#include "UI/Space/Handlers/SpaceCommentHandle.h"
#include "UI/Space/Handlers/SpaceDeleteHandler.h"
#include "UI/Space/Handlers/TopicHandler.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Space/Models/DMSpaceInfo.h"
#include "UI/Space/Models/UserEntity.h"

namespace {

// Built once, on first use. Listing a type here does not store its answer: that takes a case in
// handleOnRootController, and a listed type without one, such as kSpaceMsgTimelineOlder, falls to
// the default there and returns false.
const std::set<int>& spacePlainGets() {
  static const std::set<int> types = {
      kSpaceMsgTimelineFirst,    kSpaceMsgTimelineOlder,    kSpaceMsgPost,
      kSpaceMsgCredit,           kSpaceMsgCommentsFirst,    kSpaceMsgCommentsOlder,
      kSpaceMsgSignaturesFirst,  kSpaceMsgSignaturesOlder,  kSpaceMsgUnused27,
      kSpaceMsgGroupsOfUser,     kSpaceMsgUnused29,         kSpaceMsgGuestBookFirst,
      kSpaceMsgGuestBookMessage, kSpaceMsgGuestBookOlder,   kSpaceMsgGuestBookComments,
      kSpaceMsgGuestBookCommentsOlder, kSpaceMsgSummary,   kSpaceMsgVisit,
      kSpaceMsgEntries,          kSpaceMsgEntryInfo,
  };
  return types;
}

// A delete through the outbox: the row named by `resource` in `table` is marked, the server
// asked at `url`, and `sent` handed to the handler.
void startSpaceDelete(const char* table, const base::Value& resource, int refreshType, const std::string& url,
                 const base::Value& sent, int type) {
  auto handler = base::make<SpaceDeleteHandler>();
  // The handler learns its table, row, refresh message and address here, so this must come before
  // the request is handed over.
  handler->initWithTableName(table, resource, refreshType, url);
  handler->handleCommonResource(sent, type);
}

// Takes a user record, a dictionary with "user_id" or a bare id, so senders may pass whichever
// they hold: {"user_id": "42"} and "42" both give "42".
std::string spaceUserIdOf(const base::Value& arg) {
  if (auto user = arg.objectAs<UserEntity>()) return user->user_id;
  if (arg.isDictionary()) return arg["user_id"].stringValue();
  return arg.stringValue();
}

// Accepts a post record or its bare id.
std::string spacePostIdOf(const base::Value& arg) {
  if (auto post = arg.objectAs<DMSpace>()) return post->messageId;
  return arg.stringValue();
}

using SpaceWork = std::function<base::Value(int type, const base::Value& arg)>;

// The table is allocated once and never freed, so no destructor runs on it at exit while a late
// message might still look something up. Each type may appear once: of two entries with the same
// key the map keeps one and drops the other without an error.
const std::unordered_map<int, SpaceWork>& spaceLocalWork() {
  static const auto* table = new std::unordered_map<int, SpaceWork>{
      {kSpaceMsgSaveTimelineFirst, [](int type, const base::Value& arg) {
         // The flag tells the first page (true) from an older one (false); the comment and
         // signature saves below use it the same way.
         base::make<PersonalSpaceHandler>()->saveResultFromDic(arg, type, true);
         return base::Value();
       }},
      {kSpaceMsgSaveTimelineOlder, [](int type, const base::Value& arg) {
         base::make<PersonalSpaceHandler>()->saveResultFromDic(arg, type, false);
         return base::Value();
       }},
      {kSpaceMsgSavePost, [](int type, const base::Value& arg) {
         base::make<PersonalSpaceHandler>()->saveSingleResultFromDic(arg, type, true);
         return base::Value();
       }},
      {kSpaceMsgReadPostsOfPublisher, [](int type, const base::Value& arg) {
         // Latest first; of equal times the row written last.
         std::make_shared<PersonalSpaceDAO>()->searchWithSQL(
             "SELECT * FROM _space_personal WHERE _space_personal_publisher = :publisher AND "
             "IFNULL(_space_personal_message_type, '') <> '15' "
             "ORDER BY _space_personal_time DESC, rowid DESC",
             base::Value::dictionary({{"publisher", arg.stringValue()}}), type, false);
         // The sender gets nil, as the query ran under the message's type with false. IFNULL in it
         // keeps posts that have no message type: NULL <> '15' is NULL, which WHERE treats as not
         // true, so those rows would vanish.
         return base::Value();
       }},
      {kSpaceMsgPublishOwnPost, [](int type, const base::Value& arg) {
         base::make<PersonalSpaceHandler>()->handleCommonResource(arg, type);
         return base::Value();
       }},
      {kSpaceMsgDeleteOwnPost, [](int type, const base::Value& arg) {
         const std::string id = arg.stringValue();
         // The one id serves as the row to mark, the end of the address and the value sent on. The
         // refresh type is what differs from the guest-book delete below, which uses the same
         // table and path.
         startSpaceDelete(PersonalSpaceHandler::kTableName, base::Value(id), kSpaceMsgPostsChanged,
                     ApiURL::user("/myspace/%@", {id}), base::Value(id), type);
         return base::Value();
       }},
      {kSpaceMsgDeleteCampusPost, [](int type, const base::Value& arg) {
         auto post = arg.objectAs<DMSpace>();
         // The whole post is needed, not just its id, because the path names the owner as well:
         // owner 7 and post 12 give "/campus/myspace/7/12". Anything else is ignored.
         if (!post) return base::Value();
         startSpaceDelete("_group_space", base::Value(post->messageId), 0,
                     ApiURL::user("/campus/myspace/%@/%@", {post->owner, post->messageId}),
                     base::Value(post->messageId), type);
         return base::Value();
       }},
      {kSpaceMsgSaveCommentsFirst, [](int type, const base::Value& arg) {
         base::make<SpaceCommentHandle>()->saveResultFromDic(arg, type, true);
         return base::Value();
       }},
      {kSpaceMsgSaveCommentsOlder, [](int type, const base::Value& arg) {
         base::make<SpaceCommentHandle>()->saveResultFromDic(arg, type, false);
         return base::Value();
       }},
      {kSpaceMsgReadCommentRows, [](int, const base::Value& arg) {
         // Without an id no query runs and the result is nil.
         if (!arg.isPresent() || arg.isNull()) return base::Value();
         return std::make_shared<SpaceCommentDAO>()->searchWithSQL(
             "SELECT * FROM _space_comments WHERE _space_comments_message = :id "
             "ORDER BY _space_comments_time DESC",
             base::Value::dictionary({{"id", arg.stringValue()}}), 0, true);
       }},
      {kSpaceMsgReadRealtime, [](int, const base::Value& arg) {
         auto post = arg.objectAs<DMSpace>();
         // The post is changed in place and handed back as the same argument, so the sender's own
         // record is updated. An argument that is no post gives nil.
         if (!post) return base::Value();
         const base::Value rows = std::make_shared<SpaceRealDao>()->search(
             base::Value::dictionary({{"_space_real_id", post->messageId}}), 0, true);
         if (rows.count() > 0) {
           const base::Value info = record_fields::decodeJson(rows[0]["_space_real_messageinfo"]);
           // The post keeps the messageInfo it came with unless the stored row holds a dictionary;
           // a missing row or unreadable JSON does not clear it.
           if (info.isDictionary()) post->messageInfo = info.copy();
         }
         return arg;
       }},
      {kSpaceMsgDeleteComment, [](int type, const base::Value& arg) {
         // The argument is a pair, post id first and comment id second: ["12", "c5"] marks row
         // "c5" and asks for "/myspace/12/c5". Swapping them would address the wrong row and path.
         const std::string commentId = arg[1].stringValue();
         startSpaceDelete(SpaceCommentHandle::kTableName, base::Value(commentId), kSpaceMsgCommentsChanged,
                     ApiURL::user("/myspace/%@/%@", {arg[0].stringValue(), commentId}), base::Value(commentId),
                     type);
         return base::Value();
       }},
      {kSpaceMsgReadPost, [](int, const base::Value& arg) {
         return std::make_shared<PersonalSpaceDAO>()->searchWithSQL(
             "SELECT * FROM _space_personal WHERE _space_personal_message = :id",
             base::Value::dictionary({{"id", arg.stringValue()}}), 0, true);
       }},
      {kSpaceMsgReadSignatures, [](int, const base::Value& arg) {
         // Signatures share the table of the posts and are told apart by message type '1000'. They
         // are found by owner, whereas kSpaceMsgReadPostsOfPublisher goes by publisher.
         return std::make_shared<PersonalSpaceDAO>()->searchWithSQL(
             "SELECT * FROM _space_personal WHERE _space_personal_owner = :owner AND "
             "_space_personal_message_type = '1000' ORDER BY _space_personal_time DESC",
             base::Value::dictionary({{"owner", arg.stringValue()}}), 0, true);
       }},
      {kSpaceMsgSaveSignaturesFirst, [](int type, const base::Value& arg) {
         base::make<SignatureHistoryHandler>()->saveResultFromDic(arg, type, true);
         return base::Value();
       }},
      {kSpaceMsgSaveSignaturesOlder, [](int type, const base::Value& arg) {
         base::make<SignatureHistoryHandler>()->saveResultFromDic(arg, type, false);
         return base::Value();
       }},
      {kSpaceMsgSaveGroupsOfUser, [](int type, const base::Value& arg) {
         auto handler = base::make<MyGroupHandler>();
         // The user whose groups these are is taken from the request address carried in the
         // answer: "/group/42/enter" gives "42", and an address that does not match gives an empty
         // id. It is set before the save so that the handler has it while storing.
         handler->setGroup_user_id(StringExtends::subStringGroupedInExpression(
                                       arg["VxUploadModule_url"].stringValue(), "/group/(\\d+)/enter")
                                       .value_or(std::string()));
         handler->saveResultFromDic(arg, type, true);
         return base::Value();
       }},
      {kSpaceMsgReadGroupsOfUser, [](int, const base::Value& arg) {
         return base::make<MyGroupHandler>()->getEnteredGroupsWithUserID(arg.stringValue());
       }},
      {kSpaceMsgReadOrganisationsOfUser, [](int, const base::Value& arg) {
         return std::make_shared<GroupDAO>()->getEnteredLeagueWithUserID(arg.stringValue());
       }},
      {kSpaceMsgDeleteGuestBookMessage, [](int type, const base::Value& arg) {
         const std::string id = arg.stringValue();
         startSpaceDelete(PersonalSpaceHandler::kTableName, base::Value(id), kSpaceMsgGuestBookChanged,
                     ApiURL::user("/myspace/%@", {id}), base::Value(id), type);
         return base::Value();
       }},
      {kSpaceMsgPublishToOtherSpace, [](int type, const base::Value& arg) {
         auto post = arg.objectAs<DMSpace>();
         if (!post) return base::Value();
         auto handler = base::make<PersonalSpaceHandler>();
         // The address is replaced before the post is handed over: owner 7 gives
         // "/myspace/7/personal". kSpaceMsgPublishOwnPost sets none and relies on the handler's
         // own.
         handler->setUrl(ApiURL::user("/myspace/%@/personal", {post->owner}));
         handler->handleCommonResource(arg, type);
         return base::Value();
       }},
      {kSpaceMsgReadGuestBook, [](int, const base::Value& arg) {
         return std::make_shared<PersonalSpaceDAO>()->searchLeaveMessagListByUserId(spaceUserIdOf(arg), 0, true);
       }},
      {kSpaceMsgReadComments, [](int, const base::Value& arg) {
         return std::make_shared<SpaceCommentDAO>()->searchLeaveMessageCommentByComments(spacePostIdOf(arg), 0, true);
       }},
      {kSpaceMsgDeleteGuestBookComment, [](int type, const base::Value& arg) {
         // The same pair, table and path as kSpaceMsgDeleteComment; only the refresh type differs,
         // so the guest-book comments are told instead of the post's.
         const std::string commentId = arg[1].stringValue();
         startSpaceDelete(SpaceCommentHandle::kTableName, base::Value(commentId), kSpaceMsgGuestBookCommentsStored,
                     ApiURL::user("/myspace/%@/%@", {arg[0].stringValue(), commentId}), base::Value(commentId),
                     type);
         return base::Value();
       }},
      {kSpaceMsgReadSummary, [](int, const base::Value& arg) {
         return base::Value(std::make_shared<SpaceInfoDao>()->getSpaceInfoWithUserID(arg.stringValue()));
       }},
      {kSpaceMsgSaveSummary, [](int type, const base::Value& arg) {
         const base::Value summary = arg["spaceInfo"];
         auto dao = std::make_shared<SpaceInfoDao>();
         // The user id is attached before the save starts, so it is already in place as the DAO's
         // update result when the save runs.
         dao->setUpdateResult(summary["user_id"]);
         // A summary that is not a dictionary is passed as nil, yet the save is still called.
         dao->save(summary.isDictionary() ? summary : base::Value(), type, false);
         return base::Value();
       }},
      {kSpaceMsgDropSummary, [](int, const base::Value& arg) {
         const std::optional<std::string> user = StringExtends::subStringGroupedInExpression(
             arg["VxUploadModule_url"].stringValue(), "/myspace/(\\d+)/spaceinfo");
         auto dao = std::make_shared<SpaceInfoDao>();
         // The answer names no user itself, so the id comes from the request address:
         // "/myspace/42/spaceinfo" drops the row of user 42. Both branches use
         // kSpaceMsgSummaryDropped, so listeners need one case for either.
         if (user) {
           dao->setUpdateResult(base::Value(*user));
           dao->deleteByPrimeKey(base::Value(*user), kSpaceMsgSummaryDropped, false);
         } else {
           // Nothing to delete, but the page still hears that its summary is gone.
           Global::sendMessageToControllers(kSpaceMsgSummaryDropped, 0, base::Value());
         }
         return base::Value();
       }},
      {kSpaceMsgReadEntries, [](int type, const base::Value& arg) {
         std::make_shared<AmbassadorDAO>()->searchWityType(type, arg.stringValue(), false);
         return base::Value();
       }},
      {kTaskMsgTopicRows, [](int type, const base::Value&) {
         std::make_shared<TopicDAO>()->searchTopicWihtType(type, false);
         return base::Value();
       }},
      {kTaskMsgDeleteTopic, [](int type, const base::Value& arg) {
         const std::string id = arg.stringValue();
         // A topic is deleted under the same server path as a post, but its row lives in the topic
         // table and has its own refresh message.
         startSpaceDelete(TopicDAO::kTableName, base::Value(id), kTaskMsgTopicRowsChanged,
                     ApiURL::user("/myspace/%@", {id}), base::Value(id), type);
         return base::Value();
       }},
  };
  return *table;
}

void sendSpaceMessageFrom(const std::shared_ptr<BaseViewController>& root, int type, const base::Value& arg) {
  // The root controller may be absent; the message then goes out through Global, so the answer is
  // not lost.
  if (root) {
    root->sendMessage(type, arg);
  } else {
    Global::sendMessage(type, arg);
  }
}

// A delete the server refused: the row goes back to its earlier state.
void undoSpaceDelete(int type, const base::Value& arg) { base::make<SpaceDeleteHandler>()->sentTaskFailedwithData(arg, type); }

}  // namespace

// Runs at launch so that the tables exist before the first message above reads or writes them. A
// new DAO used by this module with a table of its own needs its call here.
void PersonalSpaceExtension::updateDBOnLaunching(TFDatabase& db) {
  PersonalSpaceDAO::createTable(db);
  SpaceCommentDAO::createTable(db);
  SpaceRealDao::createTable(db);
  SpaceInfoDao::createTable(db);
  TopicDAO::createTable(db);
  AmbassadorDAO::createTable(db);
}

bool PersonalSpaceExtension::autoHttpGetTaskMsg(int type) { return spacePlainGets().count(type) > 0; }

bool PersonalSpaceExtension::handleResourceMessage(TFMessage& message) {
  const auto& table = spaceLocalWork();
  auto it = table.find(message.taskMsg());
  // False leaves the message and its return result untouched for types outside the table.
  if (it == table.end()) return false;
  // The work runs inside this call, and its result is set even when it is nil, so nil can mean
  // "started" as well as "nothing found".
  message.setReturnResult(it->second(message.taskMsg(), message.argument()));
  return true;
}

// Receives the answer to a request, with result 0 for success. True reports the answer as dealt
// with, also when a failure was merely ignored; false passes it on, which some cases do on purpose
// after doing their own part.
bool PersonalSpaceExtension::handleOnRootController(const std::shared_ptr<BaseViewController>& root, int type,
                                                    int result, base::Value arg) {
  switch (type) {
    case kSpaceMsgTimelineFirst:
      // A failed fetch stores nothing and leaves the saved posts alone, but still counts as
      // handled.
      if (result == 0) Global::sendMessage(kSpaceMsgSaveTimelineFirst, arg);
      return true;
    case kSpaceMsgPost:
      if (result == 0) Global::sendMessage(kSpaceMsgSavePost, arg);
      return true;
    case kSpaceMsgDeleteOwnPost:
    case kSpaceMsgDeleteCampusPost:
    case kSpaceMsgDeleteComment:
      // The row was already marked when the delete was queued, so both outcomes need a step:
      // success confirms the removal, and a failure must take the mark back or the row would stay
      // in its half-deleted state.
      if (result == 0) {
        Global::sendMessage(kTaskMsgDeleteConfirmed, arg);
      } else {
        undoSpaceDelete(type, arg);
      }
      return true;
    case kSpaceMsgCommentsFirst:
      // Forwarded whatever the result, so the save has to cope with the answer of a failed fetch;
      // the first page of guest-book comments below is passed on in the same way.
      sendSpaceMessageFrom(root, kSpaceMsgSaveCommentsFirst, arg);
      return true;
    case kSpaceMsgCommentsOlder:
      sendSpaceMessageFrom(root, kSpaceMsgSaveCommentsOlder, arg);
      return true;
    case kSpaceMsgSignaturesFirst:
      if (result == 0) Global::sendMessage(kSpaceMsgSaveSignaturesFirst, arg);
      // False even after a successful save, unlike the timeline case, so the answer is still open
      // to whoever comes next.
      return false;
    case kSpaceMsgGuestBookFirst:
      // Saved here directly, under kSpaceMsgGuestBookStored instead of the request's type. The
      // single message and the older pages use that type too, so a listener needs one case for all
      // three.
      if (result == 0) base::make<PersonalSpaceHandler>()->saveResultFromDic(arg, kSpaceMsgGuestBookStored, true);
      return true;
    case kSpaceMsgGuestBookMessage:
      if (result == 0) {
        base::make<PersonalSpaceHandler>()->saveSingleResultFromDic(arg, kSpaceMsgGuestBookStored, true);
      }
      return true;
    case kSpaceMsgGuestBookOlder:
      if (result == 0) base::make<PersonalSpaceHandler>()->saveResultFromDic(arg, kSpaceMsgGuestBookStored, false);
      return true;
    case kSpaceMsgGuestBookComments:
      base::make<SpaceCommentHandle>()->saveResultFromDic(arg, kSpaceMsgGuestBookCommentsStored, true);
      return true;
    case kSpaceMsgGuestBookCommentsOlder:
      // Added to what is stored; the engine's answer for a thread read to its end stores nothing.
      if (result == 0 && arg.isDictionary() && !UpLoadResource::isCompleteListAnswer(arg)) {
        base::make<SpaceCommentHandle>()->saveResultFromDic(arg, kSpaceMsgGuestBookCommentsStored, false);
      }
      return true;
    case kSpaceMsgSummary:
      if (result == 0) Global::sendMessage(kSpaceMsgSaveSummary, arg);
      // Only this result drops the stored summary; after another failure, such as a lost
      // connection, the old one stays.
      if (result == kNoSummaryResult) Global::sendMessage(kSpaceMsgDropSummary, arg);
      return true;
    case kSpaceMsgEntries:
      // A failed fetch keeps the entrant's stored posts as they are.
      if (result == 0 && arg.isDictionary() && !UpLoadResource::isCompleteListAnswer(arg))
        std::make_shared<AmbassadorDAO>()->saveList(arg, kSpaceMsgEntriesStored, false);
      return true;
    case kTaskMsgFeedFirstPage:
    case kTaskMsgFeedNextPage:
      // The handler gets no result code, so it has to judge the page from the answer alone, and
      // its return value decides whether the answer counts as handled.
      return TopicHandler::handleListResult(type, arg);
    case kTaskMsgPublishTopic:
      // The queued toast; the root then hands the outcome to the topic handler.
      ResourceHandler::showToast(result == 0                  ? kTopicInReviewText
                                 : result == kMayNotPostResult ? kMayNotPostText
                                                               : kTopicFailedText);
      return false;
    default:
      return false;
  }
}

namespace {

// The closing () runs the lambda on the spot: registration is its side effect, and the returned
// true merely gives the macro a value to take.
BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<PersonalSpaceExtension>());
  return true;
}());

}  // namespace
