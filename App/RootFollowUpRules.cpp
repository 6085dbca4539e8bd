// The root's follow-ups of results no screen claimed: a fetched list is sent on to be saved,
// a save's completion becomes a read or a count, a confirmed delete removes the local copy,
// pushes are stored. The argument of a follow-up is the result's argument unless a row says
// otherwise.
#include <string>
#include <vector>

#include "App/RootRules.h"
#include "App/RootViewController.h"
#include "Platform/Base/AddressBook.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/NotificationCenter.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/GrabDiscipleBoard.h"
#include "UI/Space/Models/DMPersonalSpace.h"

namespace {

using Ending = RootRules::Ending;
using R = RootViewController;
constexpr auto kAny = RootRules::When::Any;

// The home components whose numbers these rules keep.
constexpr int kComponentNotices = 5;
constexpr int kComponentGroupNotices = 7;
// A pushed notice of this type carries a festival reward.
constexpr int kNoticeTypeFestivalReward = 105;
// Personal-message pushes: an ordinary message, a recommendation.
constexpr int kPushedMessagePlain = 0;
constexpr int kPushedMessageRecommended = 1;
// A recommendation of a contact in the phone's address book.
constexpr int kRecommendedContact = 4;

// Reads a count and stores it as the component's number when it changed.
void refreshComponentCount(R& root, int countType, int component) {
  // The count is read synchronously because it is compared at once. With 3 stored, a read of 5
  // stores 5, and a read of 3 leaves the component untouched.
  const int count = root.sendMessageSync(countType, base::Value()).intValue();
  if (count != CampusSingleton::appComponentDataForType(component).intValue()) {
    CampusSingleton::setAppComponentData(base::Value(count), component);
  }
}

// Shared by the rows for saved notices and for the notice count; the type tells them apart. Both
// refresh the number, but only a completed save goes on to show a notice.
Ending noticesCounted(R& root, int type) {
  refreshComponentCount(root, kTaskMsgUnreadNoticeCount, kComponentNotices);
  if (type != kTaskMsgSaveNotices) return Ending::Tail;
  const base::Value rows = root.sendMessageSync(kTaskMsgReadNotices, base::Value());
  // The first row is read by index below, so an empty or non-array answer has to stop here.
  if (rows.isArray() && rows.count() > 0) {
    auto notice = base::make<DMNotice>();
    notice->convertFromDBDictionary(rows[std::size_t{0}]);
    // The first row supplies the notice and the number of rows goes with it: four rows show row 0
    // together with the count 4.
    root.showSchoolNewsNotice(notice, static_cast<int>(rows.count()));
  }
  return Ending::Tail;
}

// The user's own rank in a ranking is kept per user before the ranking is saved.
Ending ranking(R& root, int result, const base::Value& arg, int saveType) {
  // A failed fetch neither touches the kept rank nor sends a save.
  if (result != 0) return Ending::Tail;
  base::Value ranks = arg["userranks"];
  if (ranks.isPresent()) {
    // The ranking's type is part of the key, so ranks of different rankings do not overwrite each
    // other: type 3 is kept under "userranks_self_rank_3". A reply without "userranks" skips this
    // step, yet the ranking itself is still sent to be saved.
    CampusSingleton::sharedInstance()->saveCurrentUserData(
        arg.valueForKeyPath("userranks.self_rank"),
        base::format("userranks_self_rank_%d", arg.valueForKeyPath("userranks.type").intValue()));
  }
  root.sendMessage(saveType, arg);
  return Ending::Tail;
}

// A successful push ends with False whether or not it was stored: kinds other than 0 and 1 send
// nothing and reach the same ending. Only a failed result ends with Tail.
Ending personalMessagePush(R& root, int result, const base::Value& message) {
  if (result != 0) return Ending::Tail;
  const int kind = message["message_type"].intValue();
  if (kind == kPushedMessagePlain) {
    root.sendMessage(kTaskMsgSavePushPM, message);
  } else if (kind == kPushedMessageRecommended) {
    // The parsed row serves only to test the recommendation's type; the message sent on to be
    // saved is the one that was pushed, not this row.
    base::Value row = MessageInfo::parseSinglePM(message);
    // A recommended contact is kept only when the phone's address book holds the number.
    if (row["_personal_messages_recomm_type"].intValue() == kRecommendedContact &&
        !base::AddressBook::findPersonWithMobile(message["mobile"].stringValue())) {
      // Returning here skips the save below, so the recommendation leaves no stored message.
      // Recommendations of other types do not consult the address book.
      return Ending::False;
    }
    root.sendMessage(kTaskMsgSaveRecommendedMessage, message);
  }
  return Ending::False;
}

Ending noticePush(R& root, int result, const base::Value& notice) {
  if (result != 0 || notice["type"].intValue() != kNoticeTypeFestivalReward) return Ending::Tail;
  // The reward's details arrive as JSON text inside the notice's "object_data" field, so they have
  // to be parsed before their fields can be read.
  base::Value object = base::Json::parse(notice["object_data"].stringValue());
  // Two types meet here. The one inside the parsed object becomes "type", and the notice's own,
  // 105 at this point, becomes "Pretype". The object's "message" is renamed "desc" and moves under
  // "base" beside "bgImg".
  base::Value reward = base::Value::dictionary(
      {{"base", base::Value::dictionary({{"bgImg", object["bgImg"]}, {"desc", object["message"]}})},
       {"type", object["type"]},
       {"Pretype", notice["type"]}});
  root.showOpenRiceReward(reward);
  return Ending::Tail;
}

// The other user of a deleted conversation is the second-to-last piece of the request URL.
Ending conversationDeleted(const base::Value& arg) {
  const std::string url = arg[UpLoadResource::kKeyURL].stringValue();
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  // Empty pieces are kept, so a trailing slash counts as a piece of its own: "a/42/b" and "a/42/"
  // both split into three, with "42" second to last.
  for (;;) {
    auto slash = url.find('/', start);
    parts.push_back(url.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  // At least three pieces are needed. "a/42" splits into two and sends nothing, although it does
  // have a second-to-last piece.
  if (parts.size() > 2) Global::sendMessage(kTaskMsgDiscipleTaskUserGone, base::Value(parts[parts.size() - 2]));
  return Ending::Tail;
}

// The space id of "/<user>/myspace/top/homepage/<id>?credit=<n>"; "" without the markers.
std::string spaceIdOfTopURL(const std::string& url) {
  static const std::string kStart = "homepage/";
  static const std::string kEnd = "?credit=";
  auto begin = url.find(kStart);
  if (begin == std::string::npos) return {};
  // Stepping past the marker makes begin the start of the id, and the end marker is searched for
  // from there, so an earlier "?credit=" is ignored. "/7/myspace/top/homepage/315?credit=20" gives
  // "315".
  begin += kStart.size();
  auto end = url.find(kEnd, begin);
  if (end == std::string::npos) return {};
  return url.substr(begin, end - begin);
}

Ending postPutOnTop(R& root, const base::Value& arg) {
  // Success is read from the "status" field of the reply; the row that calls this passes no result
  // code.
  if (arg["status"].intValue() != 0) return Ending::Tail;
  const std::string spaceId = spaceIdOfTopURL(arg[UpLoadResource::kKeyURL].stringValue());
  if (spaceId.empty()) return Ending::Tail;
  // The reply is used only for its status and URL, so the post itself is read back from local
  // storage by its id. Without a stored row there is nothing to send on.
  base::Value rows = root.sendMessageSync(kTaskMsgReadPersonalSpacePost, base::Value(spaceId));
  if (!rows.isArray() || rows.count() == 0) return Ending::Tail;
  auto space = base::make<DMPersonalSpace>();
  space->convertFromSpaceDBDic(rows[std::size_t{0}], 0);
  // The message carries the converted object itself, not the database row; the cast to
  // base::Object is what lets a Value hold it.
  root.sendMessage(kTaskMsgSchoolRebroadcast, base::Value(std::static_pointer_cast<base::Object>(space)));
  return Ending::Tail;
}

// The whole table goes to RootRules::add in one call. A save row names the result's type and then
// the message type sent on. A rule row gives a function that receives the root, the message type,
// the result and the argument, and returns the ending. Several rows form chains, because the
// message one row sends completes with a type that another row handles.
BASE_REGISTER_AT_START(RootRules::add({
    // ---- saves after fetches ----
    RootRules::save(kTaskMsgProvinces, kTaskMsgSaveProvinces, kAny),
    RootRules::save(kTaskMsgNoticeList, kTaskMsgSaveNotices),
    RootRules::save(kTaskMsgMyGroups, kTaskMsgSaveMyGroups),
    RootRules::save(kTaskMsgMyGroupCount, kTaskMsgSaveGroupCounters),
    RootRules::save(kTaskMsgGroupChatMessages, kTaskMsgSaveGroupChat),
    RootRules::save(kTaskMsgGroupPostsNewer, kTaskMsgSaveAnnouncements),
    RootRules::save(kTaskMsgGroupPostsOlder, kTaskMsgSaveAnnouncements),
    RootRules::save(kTaskMsgGroupNotices, kTaskMsgSaveGroupNotices),
    RootRules::save(kTaskMsgGroupMore, kTaskMsgSaveGroupNotices),
    RootRules::save(kTaskMsgCreditsTitles, kTaskMsgSaveGoods),
    RootRules::save(kTaskMsgEmoticonGoods, kTaskMsgSaveCreditsItems),
    RootRules::save(kTaskMsgCreditsItems, kTaskMsgSaveCreditsItems),
    RootRules::save(kTaskMsgFriendNews324, kTaskMsgSaveFriendNews),
    RootRules::save(kTaskMsgFriendNews325, kTaskMsgSaveMoreFriendNews),
    RootRules::save(kTaskMsgClassGroupPosts, kTaskMsgSaveClassGroupPosts),
    RootRules::save(kTaskMsgClassGroupPostsMore, kTaskMsgSaveMoreClassGroupPosts),
    RootRules::save(kTaskMsgActivityResultCategories, kTaskMsgSaveResultCategories),
    RootRules::save(kTaskMsgActivityUsers, kTaskMsgSaveActivityUsers),
    RootRules::save(kTaskMsgActivityUsersMore, kTaskMsgSaveMoreActivityUsers),
    RootRules::save(kTaskMsgActivityResultUsers, kTaskMsgSaveActivityResultUsers),
    RootRules::save(kTaskMsgActivityPlayers, kTaskMsgSaveActivityPlayers),
    RootRules::save(kTaskMsgActivityPlayersMore, kTaskMsgSaveMoreActivityPlayers),
    RootRules::save(kTaskMsgCampusActivities, kTaskMsgSaveMajorActivities),
    RootRules::save(kTaskMsgGiftsReceived, kTaskMsgStoreReceivedGifts),
    RootRules::save(kTaskMsgGiftsReceivedMore, kTaskMsgStoreMoreReceivedGifts),
    RootRules::save(kTaskMsgDuelPosts, kTaskMsgStoreDuelPost),
    RootRules::save(kTaskMsgVideos, kTaskMsgSaveVideos),
    RootRules::save(kTaskMsgHotChannels, kTaskMsgSaveHotProgrammes),
    RootRules::save(kTaskMsgHotChannelsMore, kTaskMsgSaveMoreHotProgrammes),
    RootRules::save(kTaskMsgChannels431, kTaskMsgSaveChannels437),
    RootRules::save(kTaskMsgMyChannels, kTaskMsgSaveChannels438),
    RootRules::save(kTaskMsgChannelSchedule, kTaskMsgSaveSchedule),
    RootRules::save(kTaskMsgChannelMembers, kTaskMsgSaveGroupMembers),
    RootRules::save(kTaskMsgPraisePerson, kTaskMsgPraisePersonReply, kAny),
    RootRules::rule(kTaskMsgChannels430, [](R& root, int, int result, const base::Value& arg) {
      if (result == 0) {
        // A reply with "refresh_flag" set goes to the hot channels' save. Without it the reply
        // goes to the same save that follows kTaskMsgChannels431.
        root.sendMessage(arg["refresh_flag"].boolValue() ? kTaskMsgSaveHotChannels : kTaskMsgSaveChannels437,
                         arg);
      }
      return Ending::Tail;
    }),
    RootRules::rule(kTaskMsgNewsComments, [](R& root, int, int result, const base::Value& arg) {
      // A successful reply that lacks "spacemessage" is not saved.
      if (result == 0 && arg["spacemessage"].isPresent()) root.sendMessage(kTaskMsgSaveFirstCommentPage, arg);
      return Ending::Tail;
    }),

    // ---- rows that end otherwise or do more ----
    RootRules::rule(kTaskMsgSaveMajorActivities, [](R&, int, int, const base::Value&) { return Ending::Tail; }),
    RootRules::rule(kTaskMsgCreditsActions, [](R& root, int, int result, const base::Value& arg) {
      // Only the save depends on the result; the ending is True for a failure as well.
      if (result == 0) root.sendMessage(kTaskMsgSaveCreditsRules, arg);
      return Ending::True;
    }),
    RootRules::rule(kTaskMsgFriends, [](R& root, int, int result, const base::Value& arg) {
      if (result != 0) return Ending::Tail;
      TLOG_TRACE("arg : %@", arg);
      root.sendMessage(kTaskMsgSaveFriends, arg);
      // True is reached only after a successful fetch; a failed one has already ended with Tail
      // and saved nothing.
      return Ending::True;
    }),
    RootRules::rule(kTaskMsgFriendEventPush, [](R& root, int, int result, const base::Value& arg) {
      if (result != 0) return Ending::Tail;
      // A pushed friend event goes through the save for more friends, not through
      // kTaskMsgSaveFriends, which a fetched list uses.
      root.sendMessage(kTaskMsgSaveMoreFriends, arg);
      return Ending::True;
    }),
    RootRules::rule(kTaskMsgRelations, [](R& root, int, int result, const base::Value& arg) {
      if (result != 0) {
        R::toast("亲,网络超时,请稍后再试!", true);
        return Ending::Tail;
      }
      // Only the inner list is sent on, not the whole reply. When that save completes, the
      // kTaskMsgSaveRelations row continues with the read by owner.
      root.sendMessage(kTaskMsgSaveRelations, arg.valueForKeyPath("relations.relations"));
      return Ending::True;
    }),
    RootRules::rule(kTaskMsgSaveRelations, [](R& root, int, int result, const base::Value& arg) {
      if (result != 0) return Ending::Tail;
      root.sendMessage(kTaskMsgRelationsByOwner, arg);
      // This row and the next send the same read after a successful save but end differently:
      // False here, True after kTaskMsgSaveMoreRelations.
      return Ending::False;
    }),
    RootRules::rule(kTaskMsgSaveMoreRelations, [](R& root, int, int result, const base::Value& arg) {
      if (result != 0) return Ending::Tail;
      root.sendMessage(kTaskMsgRelationsByOwner, arg);
      return Ending::True;
    }),
    RootRules::save(kTaskMsgAddRelationWrite, kTaskMsgAddRelation),
    RootRules::rule(kTaskMsgRelationPush, [](R& root, int, int, const base::Value& arg) {
      // The push brings a single relation, so it is wrapped in an array of one before it is sent
      // to the save. The completed save then reaches the kTaskMsgSaveMoreRelations row above,
      // which reads the relations by owner.
      root.sendMessage(kTaskMsgSaveMoreRelations, base::Value::array({arg}));
      return Ending::True;
    }),
    RootRules::rule(kTaskMsgRelationUnlock, [](R& root, int, int result, const base::Value& arg) {
      if (result == 0) {
        // An unlock that succeeded without a "relation" in its reply saves nothing, but still ends
        // with True.
        if (arg["relation"].isPresent()) root.sendMessage(kTaskMsgSaveUnlockResult, base::Value::array({arg}));
        return Ending::True;
      }
      // 250 leaves before the toasts, so it ends without a message. Of the remaining codes, 96 and
      // negative ones each show their own toast, other positive codes show none, and all of these
      // end with Tail.
      if (result == 250) return Ending::False;
      if (result == 96) R::toast("亲,解锁积分不够啦,快去赚积分吧!", true);
      if (result < 0) R::toast("亲,网络超时,请稍后再试!", true);
      return Ending::Tail;
    }),
    RootRules::rule(kTaskMsgRanking, [](R& root, int, int result, const base::Value& arg) {
      // This row and the next differ only in the save type they hand over; keeping the user's own
      // rank is common to both.
      return ranking(root, result, arg, kTaskMsgSaveRankRefresh);
    }),
    RootRules::rule(kTaskMsgRankingMore, [](R& root, int, int result, const base::Value& arg) {
      return ranking(root, result, arg, kTaskMsgSaveRankMore);
    }),
    RootRules::rule(kTaskMsgGroupChatPush, [](R& root, int, int, const base::Value& arg) {
      // One push feeds two messages with the same argument, and the save is sent ahead of the
      // count.
      root.sendMessage(kTaskMsgSavePushedGroupChat, arg);
      root.sendMessage(kTaskMsgCountPushedGroupChat, arg);
      return Ending::Tail;
    }),
    RootRules::save(kTaskMsgGroupAnnouncementPush, kTaskMsgSaveAnnouncement, kAny),
    RootRules::save(kTaskMsgSmsStatusPush, kTaskMsgSmsStatusPush, kAny),
    RootRules::rule(kTaskMsgPush566, [](R&, int, int, const base::Value&) { return Ending::Tail; }),

    // ---- local deletes after confirmed outbox deletes ----
    RootRules::localDelete(kTaskMsgDeleteCampusPost),
    RootRules::localDelete(kTaskMsgDeleteGroupPost138),
    RootRules::localDelete(kTaskMsgDeleteActivity),
    RootRules::localDelete(kTaskMsgDeleteActivityWallPost),
    RootRules::localDelete(kTaskMsgDeleteRelation),
    RootRules::localDelete(kTaskMsgDeleteFriend),
    RootRules::localDelete(kTaskMsgRemoveSmsStatus),
    RootRules::localDelete(kTaskMsgDeleteNewsComment),
    RootRules::localDelete(kTaskMsgDeleteGroupPost),
    RootRules::localDelete(kTaskMsgDeletePhoto),
    RootRules::localDelete(kTaskMsgDisbandGroup),
    RootRules::localDelete(kTaskMsgQuitGroup),
    RootRules::localDelete(kTaskMsgRemoveGroupMember),
    RootRules::localDelete(kTaskMsgDelete1900026),
    RootRules::localDelete(kTaskMsgDelete1900027),

    // ---- pushes, counts and the rest ----
    RootRules::rule(kTaskMsgPersonalMessagePush, [](R& root, int, int result, const base::Value& arg) {
      return personalMessagePush(root, result, arg);
    }),
    RootRules::rule(kTaskMsgNoticePush, [](R& root, int, int result, const base::Value& arg) {
      return noticePush(root, result, arg);
    }),
    RootRules::rule(kTaskMsgUePush, [](R&, int, int, const base::Value& arg) {
      // While IsChecking answers true the board is not shown; the ending is Tail either way.
      if (!CampusSingleton::IsChecking()) GrabDiscipleBoard::showBoard(arg);
      return Ending::Tail;
    }),
    RootRules::rule(kTaskMsgConversationDeleted, [](R&, int, int, const base::Value& arg) {
      return conversationDeleted(arg);
    }),
    RootRules::rule(kTaskMsgPostPutOnHomePageTop, [](R& root, int, int, const base::Value& arg) {
      return postPutOnTop(root, arg);
    }),
    RootRules::rule(kTaskMsgSaveNotices, [](R& root, int type, int, const base::Value&) {
      // The type passed on is kTaskMsgSaveNotices, which takes the helper past the count to the
      // notice. It is the last step of a chain: the fetched notice list is saved, and the
      // completed save arrives here.
      return noticesCounted(root, type);
    }),
    RootRules::rule(kTaskMsgNoticeCount, [](R& root, int type, int, const base::Value&) {
      // With this type the helper returns as soon as the number is refreshed.
      return noticesCounted(root, type);
    }),
    RootRules::rule(kTaskMsgSaveGroupNotices, [](R& root, int, int, const base::Value&) {
      // Group notices refresh only their number; unlike saved school notices, they show nothing on
      // the root.
      refreshComponentCount(root, kTaskMsgUnreadGroupNoticeCount, kComponentGroupNotices);
      return Ending::Tail;
    }),
    RootRules::rule(kTaskMsgGroupNoticePushSaved, [](R& root, int, int, const base::Value&) {
      // Pushed group notices have a completion type of their own, so this row repeats the refresh
      // that follows a fetched list.
      refreshComponentCount(root, kTaskMsgUnreadGroupNoticeCount, kComponentGroupNotices);
      return Ending::Tail;
    }),
}));

}  // namespace
