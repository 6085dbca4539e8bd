/*
 * Registers one extension object and serves it from two lists of message types: localWork maps a
 * type to store work, and handleOnRootController switches on the type of a result that has reached
 * the root. The two meet where the root sends a reply on under a second type that localWork
 * handles, as it does for a first journey page and for the rank pages, while a further journey
 * page and a progress reply are stored straight from the root. What a journey or progress reply
 * was asked for is read back from the request it carries, so no call depends on an earlier one.
 */
#include "UI/MasterDisciple/MasterDiscipleExtension.h"

#include <functional>
#include <unordered_map>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/MessageHandle/ResourceHandle/RankHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TFMessage.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/GrabDiscipleBoard.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/MasterDisciple/DAO/TaskUserDAO.h"
#include "UI/MasterDisciple/Handlers/TaskUserDeleteHandler.h"
#include "UI/MasterDisciple/Handlers/TaskUserInfoHandler.h"
#include "UI/MasterDisciple/Models/MasterTaskProgress.h"
#include "UI/MasterDisciple/Views/TaskFinishAlert.h"
#include "UI/PersonalMessage/Handlers/FriendHandler.h"
#include "UI/PersonalMessage/Handlers/PersonalMessageHandler.h"

namespace {

// The trailing () runs the lambda, so registering the extension is a side effect of working out
// the bool the macro is given.
BASE_REGISTER_AT_START([] {
  TabrinExtension::registerExtension(std::make_shared<MasterDiscipleExtension>());
  return true;
}());

// The partners' latest messages that came with a journey page go to the message store.
void storeTaskMessages(const base::Value& reply) {
  const base::Value messages = TaskUserInfoHandler::taskMessagesOf(reply);
  // A page without partner messages ends here, so nothing is saved under
  // kTaskMsgJourneyMessagesStored for it.
  if (messages.count() == 0) return;
  base::make<PersonalMessageHandler>()->saveResultFromTaskUserInfos(messages, kTaskMsgJourneyMessagesStored, false);
}

// Tasks are saved before the partners' messages. `refresh` is true for a first page and false for
// a further one; the completion state is taken from the reply's own request and is "" when that
// request had no status.
void storeJourneyPage(const base::Value& reply, int type, bool refresh) {
  base::make<TaskUserInfoHandler>()->saveResultFromDic(reply, type, refresh,
                                                       MasterDiscipleExtension::stateOfJourneyReply(reply));
  storeTaskMessages(reply);
}

// A reply of the request engine carries its request's address; a store's announcement does not.
bool isServerReply(const base::Value& arg) { return arg[UpLoadResource::kKeyURL].isString(); }

// The reply's dictionary does not name the partner, so userId is filled from the request path
// after the conversion. Here the field holds the partner, whereas parseDataFromRow fills it from
// the row's owner column. Without a partner the reply is dropped, as there is no task to update.
void storeProgress(const base::Value& reply) {
  auto progress = base::make<MasterTaskProgress>();
  progress->convertFromServrDic(reply["taskProgressInfo"]);
  progress->userId = MasterDiscipleExtension::partnerOfProgressReply(reply);
  if (progress->userId.empty()) return;
  // The reply answers the signed-in user's own request: only that user's task takes it.
  std::make_shared<TaskUserDAO>()->updateTaskProgressInfo(*progress, CampusSingleton::signedInUserID());
}

// The user's own rank of a master-rank page is kept per user before the page is saved.
void rememberOwnRankAndSave(const base::Value& reply, int saveType) {
  // A page without "userranks" leaves the kept rank alone. The page's own type ends the key, so
  // type 3 is kept under "userranks_self_rank_3" and ranks of different types do not overwrite
  // each other.
  if (reply["userranks"].isPresent()) {
    CampusSingleton::sharedInstance()->saveCurrentUserData(
        reply.valueForKeyPath("userranks.self_rank"),
        base::format("userranks_self_rank_%d", reply.valueForKeyPath("userranks.type").intValue()));
  }
  Global::sendMessage(saveType, reply);
}

void showTaskFinished(const base::Value& notice) {
  auto alert = base::make<TaskFinishAlert>(ui::Screen::mainScreen().applicationFrame());
  alert->loadData(notice);
  alert->show();
}

using Work = std::function<base::Value(int type, const base::Value& arg)>;

// The table is built on the first call and never freed, so it stays usable while other static
// objects are destroyed at exit. An entry that only does work returns an empty Value. Each type
// may stand here once, since the map keeps a single entry per key.
const std::unordered_map<int, Work>& localWork() {
  static const auto* table = new std::unordered_map<int, Work>{
      {kTaskMsgReadDisciples, [](int, const base::Value&) { return base::make<FriendHandler>()->getDisciple(); }},
      {kTaskMsgReadUndisciples, [](int, const base::Value&) { return base::make<FriendHandler>()->getUndisciple(); }},
      {kTaskMsgReadFinishedDisciples,
       [](int, const base::Value&) { return base::make<FriendHandler>()->getFinishedDisciple(); }},
      {kTaskMsgJourneyStored, [](int type, const base::Value& arg) {
         storeJourneyPage(arg, type, true);
         return base::Value();
       }},
      {kTaskMsgReadJourneyTasks, [](int, const base::Value& arg) {
         return base::make<TaskUserInfoHandler>()->getTaskUserInfoWith(arg.stringValue());
       }},
      {kTaskMsgReadJourneyLatestPM, [](int type, const base::Value& arg) {
         return base::make<PersonalMessageHandler>()->getTaskUserLatestPM(arg.stringValue(), type);
       }},
      {kTaskMsgDiscipleTaskUserGone, [](int type, const base::Value& arg) {
         // The argument is the partner's user id, as GrabPersonCell::deleteCell sends it. The
         // handler gets two types: the one that asked for the delete and
         // kTaskMsgJourneyTaskDeleted.
         TaskUserDeleteHandler::deleteTask(arg.stringValue(), type, kTaskMsgJourneyTaskDeleted);
         return base::Value();
       }},
      {kTaskMsgSaveMasterRankRefresh, [](int type, const base::Value& arg) {
         base::make<RankHandler>()->saveResultFromDic(arg, type, true);
         return base::Value();
       }},
      {kTaskMsgSaveMasterRankMore, [](int type, const base::Value& arg) {
         base::make<RankHandler>()->saveResultFromDic(arg, type, false);
         return base::Value();
       }},
  };
  return *table;
}

}  // namespace

// storeProgress updates rows through the same DAO, so the table has to exist before the first
// progress reply comes in.
void MasterDiscipleExtension::updateDBOnLaunching(TFDatabase& db) { TaskUserDAO::createTable(db); }

// A type listed here also needs a case in handleOnRootController if its reply is to be followed up
// there; kTaskMsgRecommendDisciples and kTaskMsgJourneyCount have none, so the root switch returns
// false for them.
bool MasterDiscipleExtension::autoHttpGetTaskMsg(int type) {
  switch (type) {
    case kTaskMsgRecommendDisciples:
    case kTaskMsgJourneyFirst:
    case kTaskMsgJourneyCount:
    case kTaskMsgJourneyMore:
    case kTaskMsgMasterTaskProgress:
    case kTaskMsgMasterRank:
    case kTaskMsgMasterRankMore:
      return true;
    default:
      return false;
  }
}

// The return value tells whether localWork knows the type, not whether the work produced anything:
// a save or a delete returns true and sets no result.
bool MasterDiscipleExtension::handleResourceMessage(TFMessage& message) {
  const auto& work = localWork();
  auto it = work.find(message.taskMsg());
  if (it == work.end()) return false;
  base::Value result = it->second(message.taskMsg(), message.argument());
  if (result.isPresent()) message.setReturnResult(std::move(result));
  return true;
}

std::string MasterDiscipleExtension::stateOfJourneyReply(const base::Value& reply) {
  return requestQueryValue(reply, "status").value_or(std::string());
}

std::string MasterDiscipleExtension::partnerOfProgressReply(const base::Value& reply) {
  const std::vector<std::string> segments = requestPathSegments(reply);
  // A path split into "a", "57" and "b" has 3 segments, so index 1 gives "57". The size is tested
  // first because size() - 2 is unsigned and would wrap round to a huge index for a shorter path.
  return segments.size() >= 2 ? segments[segments.size() - 2] : std::string();
}

// An empty text tells the caller to show nothing, so a successful result 0 is as silent as any
// code outside 434 to 436.
std::string MasterDiscipleExtension::grabRefusalText(int result) {
  switch (result) {
    case kGrabQuotaFull: return kGrabQuotaFullText;
    case kGrabBlocked: return kGrabBlockedText;
    case kGrabAlreadyTasked: return kGrabAlreadyTaskedText;
    default: return std::string();
  }
}

// True means that the type belongs here, even when nothing was done: a reply with a nonzero result
// is claimed but not stored.
bool MasterDiscipleExtension::handleOnRootController(const std::shared_ptr<BaseViewController>&, int type,
                                                     int result, base::Value arg) {
  switch (type) {
    case kTaskMsgGrabDisciple: {
      const std::string text = grabRefusalText(result);
      if (!text.empty()) TabrinToast::show(text, true);
      return true;
    }
    case kTaskMsgGrabBoardEnable:
      // In this case `result` is the switch itself and not an error code: 0 turns the board off
      // and any other value turns it on.
      GrabDiscipleBoard::enable(result != 0);
      return true;
    case kTaskMsgNoticeToRoot:
      showTaskFinished(arg);
      return true;
    case kTaskMsgJourneyFirst:
      // The save runs under kTaskMsgJourneyStored and not under this type, so an announcement made
      // under the save's own type does not come back to this case; the next case has to test for
      // that.
      if (result == 0) Global::sendMessage(kTaskMsgJourneyStored, arg);
      return true;
    case kTaskMsgJourneyMore:
      // The store announces a saved page under this same type, and that announcement reaches
      // the root too: only the server's reply is stored, or the save would announce itself
      // again and again.
      if (result == 0 && isServerReply(arg)) storeJourneyPage(arg, kTaskMsgJourneyMore, false);
      return true;
    case kTaskMsgMasterTaskProgress:
      if (result == 0) storeProgress(arg);
      return true;
    case kTaskMsgMasterRank:
      if (result == 0) rememberOwnRankAndSave(arg, kTaskMsgSaveMasterRankRefresh);
      return true;
    case kTaskMsgMasterRankMore:
      if (result == 0) rememberOwnRankAndSave(arg, kTaskMsgSaveMasterRankMore);
      return true;
    default:
      return false;
  }
}
