// The root's table of result rules, walked row by row: every save after a fetch and every
// local delete is checked for success and failure, every other rule by its cases below (a row
// without a case fails the walk). For each case: the task messages the root sends on, the
// toasts, whether the result is claimed and whether the common tail ran.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "App/RootRules.h"
#include "App/RootViewController.h"
#include "Platform/Base/AddressBook.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Net/Reachability.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/TaskOutcomeHandler.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "tests/Core/AppRunSupport.h"
#include "tests/Core/RootTestSupport.h"

namespace root_rules_test {
namespace {

using base::Value;

using roottest::kApiBase;

// Counts the tails: the tail hands every result to a fresh object of the recorded class.
class TailWitness : public TaskOutcomeHandler {
  // Gives the class a name the registry can build it from, because the tail is told what to create
  // by a string and not by a C++ type.
  BASE_DECLARE_CLASS(TailWitness)

 public:
  // Success and failure raise the same counter, so a count of 1 says that the tail ran, not which
  // way the result went. The failing cases rely on this as much as the successful ones.
  void sentTaskSuccessed(const Value&, int) override { ++runs(); }
  void sentTaskFailedwithData(const Value&, int) override { ++runs(); }
  // The counter belongs to the class and not to an object: the test never holds the instance the
  // tail creates, so a count kept in a member could not be read back. Returning a reference lets
  // run() set it to zero as well as read it.
  static int& runs() {
    static int n = 0;
    return n;
  }
};
// Ties the string "TailWitness" to the class. run() records that same string in the handler
// dictionary, so the two spellings must stay equal.
BASE_REGISTER_CLASS(TailWitness, TaskOutcomeHandler)

Value reply(std::initializer_list<std::pair<std::string_view, Value>> entries = {},
            const std::string& path = "/20001/x") {
  // Builds the argument of a result as the root receives it: the given entries plus a request URL.
  // Rules that read ids or bets take them from this URL, which is why some cases pass a path of
  // their own, such as "/20001/pm/20002/all", from which 20002 is expected to be sent on.
  Value arg = Value::dictionary(entries);
  // The URL is filled in only where the entries bring none, so an entry under kKeyURL wins over
  // the path argument. A case that needs a URL without the API base, like "a/b", builds its
  // dictionary directly instead.
  if (!arg[UpLoadResource::kKeyURL].isPresent()) arg.set(UpLoadResource::kKeyURL, std::string(kApiBase) + path);
  return arg;
}

// A reply that carries a nested error dictionary, {"code": code}, beside the usual URL. The cases
// pair it with result -1; the code inside it is a separate number from the result.
Value networkFailure(int code) {
  return reply({{UpLoadResource::kKeyNetworkError, Value::dictionary({{"code", code}})}});
}

// The table below fills this struct by position, so a new field belongs at the end with a default
// value; put in the middle, it would shift the values of the existing entries. The defaults
// describe a result that is not claimed, runs the tail and needs no further check.
struct Case {
  const char* what;
  int type;
  // The code handed in with the message: 0 is success, and 5 serves as a failure no rule has a
  // special text for. It does not settle the outcome alone, since the gift rules go by the status
  // inside the reply and some push rules send on even with 5.
  int result;
  Value arg;
  // Message types in the order they are sent. Synchronous reads count too, so a type listed in
  // answers also appears here, as kTaskMsgUnreadNoticeCount does in "notices saved".
  std::vector<int> sends;
  std::vector<std::string> toasts;
  // What handleMessage returns. It is kept apart from tail because the two are not opposites:
  // "unlock 250" and "relations saved" are not claimed, yet the tail does not run for them either.
  bool claimed = false;
  bool tail = true;
  std::map<int, Value> answers = {};          // synchronous reads answered by the plug-in
  // Runs after the common expectations, while the sent messages, popups and session still stand as
  // this result left them.
  std::function<void()> check = nullptr;      // anything else the case shows
};

// The root, the plug-in, the session and the recorded toasts and popups come from the fixture and
// live for the whole test. Since one test walks the entire table, whatever run() does not reset
// passes from one case to the next.
class RootRulesTest : public roottest::RootFixture {
 protected:
  // Runs one result through the root; what it sent, toasted, claimed, and whether the tail ran.
  void run(const Case& c) {
    // Puts the type, the description and the result into the message of any expectation that fails
    // below, including those inside check. Without it a failure would point at the same few lines
    // for every case.
    SCOPED_TRACE(base::format("%d %@ (result %d)", c.type, c.what, c.result));
    // Records the witness under the type's decimal string, replacing a handler recorded there
    // before. This has to happen before the result is handled, or the tail would have no witness
    // to create and the count would stay 0.
    CampusSingleton::sharedInstance()->messageHandlerDic().set(base::format("%d", c.type), "TailWitness");
    // Sent messages, toasts and the tail count are emptied for each result, so the comparisons
    // below see this result alone. Popups are not among them: a case that shows one has to clear
    // the list itself.
    plugin->sent.clear();
    // Switched on for the handling of this one result and off again before the expectations, which
    // therefore run with the plug-in back in its ordinary state.
    plugin->claimAll = true;
    plugin->answers = c.answers;
    app.toasts.clear();
    TailWitness::runs() = 0;
    const bool claimed = root->handleMessage(c.type, c.result, c.arg);
    plugin->claimAll = false;
    // Whole lists are compared, so a missing message, an extra one or a changed order each fails.
    // These are EXPECT checks, so one mismatch still lets the others report and the walk go on.
    EXPECT_EQ(plugin->types(), c.sends);
    EXPECT_EQ(app.toasts, c.toasts);
    EXPECT_EQ(claimed, c.claimed);
    // Exactly one run is required, so a tail that ran twice for the same result fails just like
    // one that never ran.
    EXPECT_EQ(TailWitness::runs(), c.tail ? 1 : 0);
    if (c.check) c.check();
  }
};

// Works in two passes. The first goes over the rows: save rows are run right there with generated
// replies, and the remaining ones are only checked for having a case. The second goes over the
// cases, demands a row for each and runs it. Together they keep table and cases in step in both
// directions.
TEST_F(RootRulesTest, EveryRowOfTheTableRoutesAsItSays) {
  // The rule files the own rank under a key ending in the ranking's type: self_rank "12" with type
  // "3" becomes "userranks_self_rank_3" = "12". The same reply is used with result 5, where
  // nothing may be sent.
  const Value rankReply = reply({{"userranks", Value::dictionary({{"self_rank", "12"}, {"type", "3"}})}});
  // The list sits two levels deep, under "relations" inside "relations". The save must receive the
  // inner array alone, which the case checks through the key path.
  const Value relationsReply =
      reply({{"relations", Value::dictionary({{"relations", Value::array({Value::dictionary({{"id", "7"}})})}})}});
  // A pushed record is a bare dictionary without a URL. The relation push has to wrap it in an
  // array of one before saving, so its case compares with an array around this value.
  const Value pushed = Value::dictionary({{"id", "9"}});
  // An array of two dictionaries that the popup must receive unchanged and in this order.
  const Value gift = Value::array({Value::dictionary({{"item", "rose"}}), Value::dictionary({{"friend", "20002"}})});

  // The order of the entries matters, because credits, popups, the alert view and the posted
  // notifications carry over. A case inserted among the duels or festival items can change what
  // later ones should expect. A type may have several cases, but a type whose row is a save row
  // may have none here.
  const std::vector<Case> cases = {
      // ---- follow-ups that end otherwise or do more ----
      {"channels, first page", kTaskMsgChannels430, 0, reply({{"refresh_flag", true}}), {kTaskMsgSaveHotChannels}, {}},
      {"channels, later page", kTaskMsgChannels430, 0, reply(), {kTaskMsgSaveChannels437}, {}},
      {"channels failed", kTaskMsgChannels430, 5, reply(), {}, {}},
      {"news comments", kTaskMsgNewsComments, 0, reply({{"spacemessage", Value::dictionary()}}),
       {kTaskMsgSaveFirstCommentPage}, {}},
      {"news comments without posts", kTaskMsgNewsComments, 0, reply(), {}, {}},
      {"campus activities saved", kTaskMsgSaveMajorActivities, 0, reply(), {}, {}},
      {"credits actions", kTaskMsgCreditsActions, 0, reply(), {kTaskMsgSaveCreditsRules}, {}, true, false},
      {"credits actions failed", kTaskMsgCreditsActions, 5, reply(), {}, {}, true, false},
      {"friends", kTaskMsgFriends, 0, reply(), {kTaskMsgSaveFriends}, {}, true, false},
      {"friends failed", kTaskMsgFriends, 5, reply(), {}, {}},
      {"friend push", kTaskMsgFriendEventPush, 0, pushed, {kTaskMsgSaveMoreFriends}, {}, true, false},
      {"friend push failed", kTaskMsgFriendEventPush, 5, pushed, {}, {}},
      {"relations", kTaskMsgRelations, 0, relationsReply, {kTaskMsgSaveRelations}, {}, true, false, {},
       [&] { EXPECT_EQ(plugin->sent[0].second, relationsReply.valueForKeyPath("relations.relations")); }},
      {"relations failed", kTaskMsgRelations, 5, reply(), {}, {"亲,网络超时,请稍后再试!"}},
      {"relations saved", kTaskMsgSaveRelations, 0, reply(), {kTaskMsgRelationsByOwner}, {}, false, false},
      {"relations not saved", kTaskMsgSaveRelations, 5, reply(), {}, {}},
      {"one relation saved", kTaskMsgSaveMoreRelations, 0, reply(), {kTaskMsgRelationsByOwner}, {}, true, false},
      {"one relation not saved", kTaskMsgSaveMoreRelations, 5, reply(), {}, {}},
      {"relation push, even failed", kTaskMsgRelationPush, 5, pushed, {kTaskMsgSaveMoreRelations}, {}, true, false, {},
       [&] { EXPECT_EQ(plugin->sent[0].second, Value::array({pushed})); }},
      {"relation unlocked", kTaskMsgRelationUnlock, 0, reply({{"relation", Value::dictionary()}}),
       {kTaskMsgSaveUnlockResult}, {}, true, false},
      {"unlocked without a relation", kTaskMsgRelationUnlock, 0, reply(), {}, {}, true, false},
      {"unlock 250", kTaskMsgRelationUnlock, 250, reply(), {}, {}, false, false},
      {"unlock: credits short", kTaskMsgRelationUnlock, 96, reply(), {}, {"亲,解锁积分不够啦,快去赚积分吧!"}},
      {"unlock: request failed", kTaskMsgRelationUnlock, -1, reply(), {}, {"亲,网络超时,请稍后再试!"}},
      {"unlock: other code", kTaskMsgRelationUnlock, 7, reply(), {}, {}},
      {"ranking", kTaskMsgRanking, 0, rankReply, {kTaskMsgSaveRankRefresh}, {}, false, true, {},
       [&] { EXPECT_EQ(session()->currentUserDataForKey("userranks_self_rank_3").stringValue(), "12"); }},
      {"ranking failed", kTaskMsgRanking, 5, rankReply, {}, {}},
      {"more ranking without own rank", kTaskMsgRankingMore, 0, reply(), {kTaskMsgSaveRankMore}, {}},
      {"group chat push", kTaskMsgGroupChatPush, 5, pushed,
       {kTaskMsgSavePushedGroupChat, kTaskMsgCountPushedGroupChat}, {}},
      {"push 566", kTaskMsgPush566, 0, pushed, {}, {}},
      {"message push", kTaskMsgPersonalMessagePush, 0, Value::dictionary({{"message_type", "0"}}),
       {kTaskMsgSavePushPM}, {}, false, false},
      {"recommended contact unknown to the phone", kTaskMsgPersonalMessagePush, 0,
       Value::dictionary({{"message_type", "1"}, {"enterprise_id", "1"}, {"mobile", "13900000002"}}), {}, {},
       false, false},
      {"recommended contact the phone knows", kTaskMsgPersonalMessagePush, 0,
       Value::dictionary({{"message_type", "1"}, {"enterprise_id", "1"}, {"mobile", "13900000003"}}),
       {kTaskMsgSaveRecommendedMessage}, {}, false, false},
      {"recommended message", kTaskMsgPersonalMessagePush, 0,
       Value::dictionary({{"message_type", "1"}, {"enterprise_id", "2"}}), {kTaskMsgSaveRecommendedMessage}, {},
       false, false},
      {"message push of another kind", kTaskMsgPersonalMessagePush, 0, Value::dictionary({{"message_type", "2"}}),
       {}, {}, false, false},
      {"message push failed", kTaskMsgPersonalMessagePush, 5, Value::dictionary({{"message_type", "0"}}), {}, {}},
      {"festival reward notice", kTaskMsgNoticePush, 0,
       Value::dictionary({{"type", "105"}, {"object_data", R"({"bgImg":"b.png","message":"粽子","type":2})"}}), {},
       {}, false, true, {},
       [&] {
         // Guards the index below: with an empty list the assertion leaves the lambda before
         // popups[0] is touched.
         ASSERT_EQ(popups.size(), 1u);
         EXPECT_EQ(popups[0].first, "RiceGift");
         // The rule takes object_data apart, which arrives as JSON text, and arranges it anew:
         // bgImg and message move under "base", message being renamed to desc; the inner type
         // stays the number 2, and the notice's own type "105" is kept as "Pretype".
         EXPECT_EQ(popups[0].second, Value::dictionary({{"base", Value::dictionary({{"bgImg", "b.png"}, {"desc", "粽子"}})},
                                                         {"type", 2},
                                                         {"Pretype", "105"}}));
         // The next case, "other notice", expects an empty list, so the popup recorded here must
         // not stay behind.
         popups.clear();
       }},
      {"other notice", kTaskMsgNoticePush, 0, Value::dictionary({{"type", "3"}}), {}, {}, false, true, {},
       [&] { EXPECT_TRUE(popups.empty()); }},
      {"disciple board push", kTaskMsgUePush, 5, Value::dictionary(), {}, {}},
      // The messages plug-in first has the core finish the delete (700271), then the root goes on.
      {"conversation deleted", kTaskMsgConversationDeleted, 0, reply({}, "/20001/pm/20002/all"),
       {kTaskMsgDeleteConfirmed, kTaskMsgDiscipleTaskUserGone}, {}, false, true, {},
       [&] { EXPECT_EQ(plugin->sent[1].second.stringValue(), "20002"); }},
      {"conversation URL of two parts", kTaskMsgConversationDeleted, 0,
       Value::dictionary({{UpLoadResource::kKeyURL, "a/b"}}), {kTaskMsgDeleteConfirmed}, {}},
      {"post put on top", kTaskMsgPostPutOnHomePageTop, 0,
       reply({{"status", "0"}}, "/20001/myspace/top/homepage/55?credit=10"),
       {kTaskMsgReadPersonalSpacePost, kTaskMsgSchoolRebroadcast}, {}, false, true,
       {{kTaskMsgReadPersonalSpacePost, Value::array({Value::dictionary({{"_personal_space_id", "55"}})})}},
       [&] { EXPECT_EQ(plugin->sent[0].second.stringValue(), "55"); }},
      {"put on top refused", kTaskMsgPostPutOnHomePageTop, 0,
       reply({{"status", "3"}}, "/20001/myspace/top/homepage/55?credit=10"), {}, {}},
      {"put on top without markers", kTaskMsgPostPutOnHomePageTop, 0, reply({{"status", "0"}}, "/20001/top/55"), {},
       {}},
      {"notices saved", kTaskMsgSaveNotices, 0, Value(), {kTaskMsgUnreadNoticeCount, kTaskMsgReadNotices}, {}, false,
       true, {{kTaskMsgUnreadNoticeCount, Value(2)}, {kTaskMsgReadNotices, Value::array()}},
       [&] { EXPECT_EQ(CampusSingleton::appComponentDataForType(5).intValue(), 2); }},
      {"notice count", kTaskMsgNoticeCount, 5, Value(), {kTaskMsgUnreadNoticeCount}, {}, false, true,
       {{kTaskMsgUnreadNoticeCount, Value(4)}},
       [&] { EXPECT_EQ(CampusSingleton::appComponentDataForType(5).intValue(), 4); }},
      {"group notices saved", kTaskMsgSaveGroupNotices, 0, Value(), {kTaskMsgUnreadGroupNoticeCount}, {}, false, true,
       {{kTaskMsgUnreadGroupNoticeCount, Value(3)}},
       [&] { EXPECT_EQ(CampusSingleton::appComponentDataForType(7).intValue(), 3); }},
      {"group notice count", kTaskMsgGroupNoticePushSaved, 0, Value(), {kTaskMsgUnreadGroupNoticeCount}, {}, false,
       true, {{kTaskMsgUnreadGroupNoticeCount, Value(0)}},
       [&] { EXPECT_EQ(CampusSingleton::appComponentDataForType(7).intValue(), 0); }},

      // ---- outside accounts ----
      // Without an authorised account of that kind the signed-in account has nothing bound to it:
      // no campus login is sent (the failure comes back as 700012 -1, a broadcast).
      {"outside account authorised, not bound", kTaskMsgOutsideAuthorized, 1, Value(), {}, {}},
      // The authorisation is the manager's (without the service's key it shows no page).
      {"outside account asked for", kTaskMsgOutsideAccountLinked, 1, Value(), {}, {}},

      // ---- outcomes: groups ----
      {"group created, under review", kTaskMsgCreateGroup, 0, reply({{"group", Value::dictionary({{"verify", "1"}})}}),
       {}, {"社团创建成功，请等待审核!"}},
      {"group created", kTaskMsgCreateGroup, 0, reply({{"group", Value::dictionary({{"verify", "0"}})}}), {},
       {"创建成功"}},
      {"too many groups", kTaskMsgCreateGroup, 102, reply(), {}, {"一个人最多创建5个小组"}},
      {"level too low", kTaskMsgCreateGroup, 109, reply(), {}, {"创建失败，您的等级不够"}},
      {"illegal word", kTaskMsgCreateGroup, 1002, reply({{"response", "坏词"}}), {},
       {"抱歉，创建失败，系统检测到非法字符\"坏词\""}},
      {"group not created", kTaskMsgCreateGroup, 5, reply(), {}, {"创建失败"}},
      {"joined", kTaskMsgPostRequest, 0, reply(), {}, {"加入成功"}},
      {"already a member", kTaskMsgPostRequest, 104, reply(), {}, {"您已经是成员了！"}},
      {"group full", kTaskMsgPostRequest, 107, reply(), {}, {"该小组人员已满，请联系组长"}},
      {"not joined", kTaskMsgPostRequest, 5, reply(), {}, {"申请加入失败"}},
      {"asked to join", kTaskMsgRequestEnterGroup, 0, reply(), {}, {"申请已经发送成功！"}},
      {"asked while a member", kTaskMsgRequestEnterGroup, 104, reply(), {}, {"您已经是小组成员了！"}},
      {"asked, group full", kTaskMsgRequestEnterGroup, 107, reply(), {}, {"该小组人员已满，请联系组长"}},
      {"ask failed", kTaskMsgRequestEnterGroup, -1, reply(), {}, {"申请加入失败"}},
      {"details under review", kTaskMsgModifyGroup, 0, reply({{"group", Value::dictionary({{"verify", 2}})}}),
       {}, {"修改已经提交审核"}},
      {"details saved", kTaskMsgModifyGroup, 0, reply(), {}, {"修改保存成功！"}},
      {"details pending", kTaskMsgModifyGroup, 480, reply(), {}, {"正在审核中，请稍后再试"}},
      {"details not saved", kTaskMsgModifyGroup, 5, reply(), {}, {"修改保存失败！"}},
      {"members invited", kTaskMsgInviteGroupMembers, 0, reply(), {}, {"邀请发送成功！"}},
      {"invitation not allowed", kTaskMsgInviteGroupMembers, 4, reply(), {}, {"sorry,权限不够！"}},
      {"invitation failed", kTaskMsgInviteGroupMembers, 5, reply(), {}, {"邀请发送失败！"}},
      // ---- sharing to the campus hall: claimed whatever the code ----
      {"news shared", kTaskMsgShareNewsToPersonalSpace, 0, reply(), {}, {"已经成功分享"}, true, false},
      {"own post", kTaskMsgShareNewsToCampusSpace, 62, reply(), {}, {"不能分享自己发表的空间信息到校园大厅"}, true, false},
      {"shared before", kTaskMsgShareToCampusSpace, 63, reply(), {}, {"该空间信息的分享在校园大厅内已存在"}, true, false},
      {"share failed", kTaskMsgShareToPersonalSpace, -1, networkFailure(2), {}, {"分享到校园大厅失败"}, true, false},
      // ---- posts and duels ----
      {"shown in own space", kTaskMsgPostShownInOwnSpace, 0, reply(), {}, {"帖子成功show到个人空间"}},
      {"not shown", kTaskMsgPostShownInOwnSpace, 5, reply(), {}, {}},
      {"campus post sent", kTaskMsgPublishCampusPost, 0, reply(), {}, {"发帖成功"}},
      {"campus post kept", kTaskMsgPublishCampusPost, -1, networkFailure(2), {}, {"网络请求超时，请稍后重试~"}},
      {"group post sent", kTaskMsgPublishGroupPost, 0, reply(), {}, {"发帖成功"}},
      {"guest book note sent", kSpaceMsgPublishToOtherSpace, 0, reply(), {}, {"留言成功"}},
      {"comment sent", kTaskMsgPublishSpaceComment, 0, reply(), {}, {"评论成功"}},
      {"comment not sent", kTaskMsgPublishSpaceComment, 5, reply(), {}, {}},
      {"news comment sent", kTaskMsgPublishComment, 0, reply(), {}, {"评论成功"}},
      {"test comment sent", kTaskMsgPublishTestComment, 0, reply(), {}, {"评论成功"}},
      {"duel answered", kTaskMsgPersonalPostAtURL, 0, reply({}, "/20001/pk/1?bet_score=30"), {kTaskMsgStoreDuelPost},
       {"发帖成功"}, false, true, {},
       [&] { EXPECT_EQ(base::cast<DMCreditsInfo>(session()->creditInfo())->currentCredits(), 70); }},
      {"duel: credits short", kTaskMsgPersonalPostAtURL, 96, reply(), {}, {"积分不够，应战失败"}},
      {"duel not answered", kTaskMsgPersonalPostAtURL, 5, reply(), {}, {"应战失败"}},
      {"home-page show posted", kTaskMsgHomePageShowPosted, 0, reply({}, "/20001/pk?bet_score=100"), {}, {}, false,
       true, {}, [&] { EXPECT_EQ(base::cast<DMCreditsInfo>(session()->creditInfo())->currentCredits(), 70); }},
      {"duel posted", kTaskMsgDuelPosted, 0, reply({}, "/20001/pk?bet_score=20"), {}, {}, false, true, {},
       [&] { EXPECT_EQ(base::cast<DMCreditsInfo>(session()->creditInfo())->currentCredits(), 50); }},
      // A bet of the whole balance is covered by it.
      {"duel bet", kTaskMsgDuelBet, 0, reply({}, "/20001/pk/7/20002/bet?bet_score=50"), {}, {}, false, true, {},
       [&] { EXPECT_EQ(base::cast<DMCreditsInfo>(session()->creditInfo())->currentCredits(), 0); }},
      // ---- videos and programmes ----
      {"video uploaded", kTaskMsgUploadVideo, 0, reply(), {}, {"上传视频成功"}},
      {"video not uploaded", kTaskMsgUploadVideo, 5, reply(), {}, {"上传视频失败"}},
      {"video scheduled", kTaskMsgVideoScheduled, 0, reply(), {kTaskMsgScheduleReply}, {}},
      {"video gone", kTaskMsgVideoScheduled, 413, reply(), {}, {"视频不存在或者已删除"}},
      {"start too early", kTaskMsgVideoScheduled, 416, reply(), {}, {"计划的起始时间太低"}},
      {"slot taken", kTaskMsgVideoScheduled, 417, reply(), {}, {"设定的该时间段已被占用"}},
      {"schedule: other code", kTaskMsgVideoScheduled, 414, reply(), {}, {}},
      // ---- single outcomes ----
      {"reported", kTaskMsgReportPost, 0, reply(), {}, {"举报成功"}},
      {"report refused", kTaskMsgReportPost, 5, reply(), {}, {}},
      {"report lost on the way", kTaskMsgReportPost, -1, networkFailure(2), {}, {"网络请求超时，请稍后重试~"}},
      {"label subscribed", kTaskMsgNewsAction, 0, reply(), {}, {"订阅成功!"}},
      {"label not subscribed", kTaskMsgNewsAction, 5, reply(), {}, {"订阅失败!"}},
      {"remark name changed", kTaskMsgFriendAlias, 0, reply(), {}, {}},
      {"remark name not changed", kTaskMsgFriendAlias, 5, reply(), {}, {"备注名修改失败~~"}},
      {"invitation sent", kTaskMsgNewInviteRecord, 0, reply(), {}, {"邀请已经发送成功"}},
      {"invitation not sent", kTaskMsgNewInviteRecord, 5, reply(), {}, {}},
      // ---- gifts and purchases: the reply's status decides; claimed whatever the code ----
      {"send-gift popup", kTaskMsgSendGiftPopup, 0, gift, {}, {}, false, true, {},
       [&] {
         ASSERT_EQ(popups.size(), 1u);
         EXPECT_EQ(popups[0].second, gift);
         // The root keeps hold of the popup it showed. Clearing the list below leaves that hold in
         // place, and the next case needs it to show that a sent gift lets the popup go.
         EXPECT_EQ(root->alertView(), popup);
         popups.clear();
       }},
      {"gift sent although the request failed", kTaskMsgSendGiftForCredits, 5,
       reply({{"status", "0"}, {"response", "88"}}), {}, {"赠送成功"}, true, false, {},
       [&] {
         // The response "88" is the new balance itself and not an amount to subtract: the duel
         // bets had brought the credits down to 0. The request's result of 5 plays no part,
         // because the status is "0".
         EXPECT_EQ(base::cast<DMCreditsInfo>(session()->creditInfo())->currentCredits(), 88);
         // The popup set by the preceding case must be gone once the gift is sent, so these two
         // cases have to stay in this order.
         EXPECT_FALSE(root->alertView());
       }},
      {"credits short", kTaskMsgSendGiftForCredits, 0, reply({{"status", "96"}}), {}, {"您当前积分不足，赶紧发帖赚积分吧！"},
       true, false},
      {"no status after a network failure", kTaskMsgSendGiftForCredits, -1, networkFailure(1), {}, {"赠送礼物失败"}, true,
       false},
      {"item gone", kTaskMsgSendFreeGift, 0, reply({{"status", "254"}}), {}, {"物品已不存在"}, true, false},
      {"item owned", kTaskMsgSendFreeGift, 0, reply({{"status", "255"}}), {}, {"您已拥有此物品"}, true, false},
      {"purchase failed", kTaskMsgSendFreeGift, 0, reply({{"status", "98"}}), {}, {"购买失败"}, true, false},
      {"conditions", kTaskMsgSendFreeGift, 0, reply({{"status", "257"}}), {}, {"条件不足"}, true, false},
      {"too many gifts", kTaskMsgSendGiftWithCount, 0, reply({{"status", "259"}}), {}, {"送礼次数超过限制"}, true, false},
      {"not voting", kTaskMsgSendGiftWithCount, 0, reply({{"status", "68"}}), {}, {"活动不在投票期，无法送礼!"}, true,
       false},
      {"player out", kTaskMsgSendGiftWithCount, 0, reply({{"status", "666"}}), {}, {"该选手已被淘汰，无法送礼!"}, true,
       false},
      // ---- festival items ----
      {"rice and scissors", kTaskMsgRiceAndScissors, 0, reply(), {}, {}, false, true, {},
       [&] {
         ASSERT_EQ(popups.size(), 1u);
         // Only the kind of popup is checked here; the data it was given is left open.
         EXPECT_EQ(popups[0].first, "ScissorsRiceView");
         popups.clear();
       }},
      {"rice and scissors failed", kTaskMsgRiceAndScissors, 5, reply(), {}, {}, false, true, {},
       [&] { EXPECT_TRUE(session()->modeSynData().isNil()); }},
      {"item opened", kTaskMsgOpenFestivalItem, 0, reply({{"reward", Value::dictionary({{"k", 1}})}}), {}, {}, false,
       true, {},
       [&] {
         ASSERT_EQ(popups.size(), 1u);
         // The popup gets the dictionary under "reward", not the whole reply with its URL.
         EXPECT_EQ(popups[0].second, Value::dictionary({{"k", 1}}));
         popups.clear();
       }},
      {"item 431", kTaskMsgOpenFestivalItem, 431, reply(), {}, {}},
      {"item: credits short", kTaskMsgOpenFestivalItem, 96, reply(), {}, {"积分不够"}},
      {"item failed", kTaskMsgOpenFestivalItem, 5, reply(), {}, {"sorry,i am wrong!"}},
      {"chest opened", kTaskMsgOpenChest, 7, reply(), {}, {}},
  };

  // The festival rules post notifications of their own.
  std::vector<std::string> posted;
  // The observers add to one list in the order the notifications arrive. The final comparison
  // covers the whole walk, so a chest or alert notification posted by some other rule would show
  // up there as an extra entry.
  auto& center = base::NotificationCenter::defaultCenter();
  // The status is read back from the notification, so the chest case with result 7 yields "chest
  // 7".
  auto chest = center.addObserver({}, "OpenChestNotify", nullptr, [&](const base::Notification& n) {
    posted.push_back(base::format("chest %d", n.userInfo["status"].intValue()));
  });
  // Observed by its name as a string, so the spelling has to match the posted one letter by
  // letter. It is expected twice, once for the rice-and-scissors success and once for its failure.
  auto alertsGone = center.addObserver({}, "RemoveAlertViewAndStartHanldEvets", nullptr,
                                       [&](const base::Notification&) { posted.push_back("alerts gone"); });

  // The phone's address book files a person under 13900000003 (written with separators).
  base::AddressBook::setPeopleForTesting(std::vector<base::AddressBookPerson>{{"老王", {"139-0000-0003"}}});
  auto credits = base::make<DMCreditsInfo>();
  // The starting balance the duel cases count down from: a bet of 30 leaves 70, a bet of 100
  // exceeds that and leaves 70, a bet of 20 leaves 50, and a bet of 50 leaves 0. Changing this
  // number or one of the bets means adjusting the balances after it.
  credits->setCurrentCredits(100);
  session()->setCreditInfo(credits);
  // A value that is not nil, so that the failed rice-and-scissors case, which expects nil, proves
  // that the rule cleared it and not merely that nothing was ever set.
  session()->setModeSynData(Value("handed over"));

  // A set, so a type with several cases counts once and the lookups below give either 0 or 1.
  std::set<int> casesOf;
  for (const Case& c : cases) casesOf.insert(c.type);
  // The login chain's rows are walked by the routing test's table of the login chain.
  std::set<int> loginTypes;
  for (const auto& row : RootViewController::loginRules()) loginTypes.insert(row.type);
  const auto rows = RootRules::rows();
  // A second row for the same type is refused and counted by the table. Without this check such a
  // row would simply be absent from rows() and its rule would go unnoticed.
  EXPECT_EQ(RootRules::refusedCount(), 0u) << "a type has one row";
  for (const auto& row : rows) {
    // Save rows share one pattern, so their expectations come from the row itself: the follow-up
    // type and whether it is also sent on failure. A new save row is covered without adding a
    // case.
    if (row.kind == RootRules::Kind::Save) {
      // Sent on with the reply itself; a failed fetch sends nothing unless the row says any.
      const Value arg = reply({{"marker", row.type}});
      // Leaves claimed and tail at their defaults, so a save row must also pass the result on
      // unclaimed and let the tail run once.
      run({"save after success", row.type, 0, arg, {row.followUp}, {}});
      // run() only records a mismatch and returns, so the list may be empty here; the assertion
      // stops before sent[0] is read.
      ASSERT_FALSE(plugin->sent.empty());
      // Stricter than equality: a copy with the same entries would not do, the save has to be
      // given the very reply that came in.
      EXPECT_TRUE(plugin->sent[0].second.isIdenticalTo(arg)) << row.type;
      // Stays empty unless the row's condition is Any, in which case the follow-up is expected for
      // the failing result 5 as well.
      std::vector<int> onFailure;
      if (row.when == RootRules::When::Any) onFailure.push_back(row.followUp);
      run({"save after failure", row.type, 5, arg, onFailure, {}});
      // Keeps a save row from also having a handwritten case, which would state the same rule in
      // two places.
      EXPECT_EQ(casesOf.count(row.type), 0u) << row.type << " is walked as a save row";
      continue;
    }
    // Placed after the save branch on purpose: a login row that is a save row is still run above,
    // and only the other login rows are skipped.
    if (loginTypes.count(row.type)) continue;
    // An EXPECT, so a single run names all the rows that lack a case instead of stopping at the
    // first.
    EXPECT_EQ(casesOf.count(row.type), 1u) << "no case for the rule of " << row.type;
  }
  for (const Case& c : cases) {
    const RootRules::Row* row = RootRules::find(c.type);
    // Catches a case left behind after its row was removed or its type changed. It stops the test,
    // since running such a case would say nothing about the table.
    ASSERT_TRUE(row) << "a case for " << c.type << ", which has no row";
    run(c);
  }
  // The people were set through a static call and do not go away with the fixture, so the override
  // is lifted here before other tests use the address book.
  base::AddressBook::setPeopleForTesting(std::nullopt);
  // Whatever the code, the rice-and-scissors rule first clears the alerts; the chest's outcome
  // goes out with its code.
  EXPECT_EQ(posted, (std::vector<std::string>{"alerts gone", "alerts gone", "chest 7"}));
}

}  // namespace
}  // namespace root_rules_test
