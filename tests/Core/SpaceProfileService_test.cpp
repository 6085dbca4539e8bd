// What a personal space page asks of the demo server, through the core messages that send it:
// profiles and live counters, the timeline pages (30 a page, "all" at the end, 61 for a closed
// space), the photo wall and gift lists, praise, crushes and their statuses, friend requests,
// aliases, credits, and the profile writes (signature, cover, voice) whose state lasts the run,
// with the uploaded files served back by the download host.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpRequest.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinCampusDatabase/model/MessageInfo.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMRelation.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/Extensions/MiscExtension.h"
#include "TabrinData/MessageHandle/ResourceHandle/UploadStudentAudioHandler.h"
#include "TabrinData/MessageHandle/ResourceHandle/WallPageHandler.h"
#include "TabrinFoundation/Database/BaseDAO.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "tests/Core/OutboxTestSupport.h"

namespace space_profile_service_test {
namespace {

using base::Value;
using outboxtest::Seen;

constexpr const char* kFriend = "20011";      // a friend of the demo user, open space
constexpr const char* kFriendsOnly = "20012";  // not a friend, friends-only space
constexpr const char* kClosed = "20013";       // closed space
constexpr const char* kVoice = "20014";        // voice introduction; has a crush on the demo user

// Fills just the id and a name derived from it. The crush test hands this record to the add
// message and, for a withdrawal, replaces it with a relation record.
std::shared_ptr<DMStudent> student(const std::string& userId) {
  auto s = base::make<DMStudent>();
  s->user_id = userId;
  s->name = "学生 " + userId;
  return s;
}

// Pairs a user URL with its HTTP method in one record, because the credit messages take the whole
// action as their argument, not a bare URL as the reads do.
Value creditsAction(const std::string& path, const std::string& method) {
  auto action = base::make<CreditsAction>();
  action->initWithUrl(ApiURL::user(path), method);
  return Value(action);
}

// The tests drive the core as the app does: send() posts a core message and watch_ collects the
// broadcasts that answer it. A write is then checked by reading the profile, counters or list
// again, so the assertions cover what the server kept and not just the reply to the write.
class SpaceProfileServiceTest : public outboxtest::OutboxTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp returns from that function alone. The wrapper turns it
    // into a return from here too, so the app is not started on a half-built fixture.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    startApp();
  }

  // Sends `type` with `arg` and waits for the next broadcast of `answer` (the same type unless
  // told); returns it.
  Seen send(int type, const Value& arg, int answer = 0) {
    // 0 means "the same type", so a message type of 0 cannot be asked for as a separate answer.
    const int wanted = answer ? answer : type;
    // Counted before sending, so an answer that arrives at once is not missed and an earlier
    // answer of the same type is not taken for this one. On the second praise of a loop the count
    // is already 1, and the wait is for 2.
    const int before = watch_->count(wanted);
    Global::sendMessage(type, arg);
    // EXPECT and not ASSERT, as a fatal assertion needs a void function. After a timeout the test
    // goes on with the latest older broadcast, or with an empty Seen if there was none, and the
    // failure is already recorded.
    EXPECT_TRUE(waitFor(wanted, before + 1)) << "no answer to " << type;
    auto seen = watch_->of(wanted);
    return seen.empty() ? Seen{} : seen.back();
  }
  Seen get(int type, const std::string& path) { return send(type, Value(ApiURL::user(path))); }
  // Asks the server anew on each call, so a counter read after a write shows the state that write
  // left.
  Value realtimeOf(const std::string& userId) {
    return get(kTaskMsgStudentRealtimeInfo, base::format("/campus/student/%@/realtime", userId)).arg["studentRealtimeInfo"];
  }
  // Keeps the reply's order and its repeats, so one comparison checks both the number and the
  // kinds of the posts. A reply without a message array gives an empty list.
  std::vector<int> messageTypes(const Value& reply) {
    std::vector<int> out;
    if (auto list = reply["myspace"]["messages"].arrayRef())
      for (const auto& m : list->items()) out.push_back(m["message_type"].intValue());
    return out;
  }
  // A file of the download host, or the HTTP status when it is not there.
  std::string download(const std::string& path, int* code = nullptr) {
    // Fetches with a client of its own, outside the core's message flow, and blocks until the
    // answer is there. The path is appended to the host as it stands, and the body comes back as a
    // byte string that can be compared with the uploaded file.
    net::HttpClient client;
    auto request = net::HttpRequest::create(server_->downloadBase() + path);
    client.startSynchronous(request);
    if (code) *code = request->responseStatusCode();
    return request->responseString();
  }
};

TEST_F(SpaceProfileServiceTest, ProfilesCountersAndListsInTheirRealShapes) {
  struct Case {
    const char* name;
    int type;
    std::string path;
    // The result expected in the broadcast. -999 is no server status but marks the case that is
    // sent as a POST and handled apart in the loop.
    int result;
    // Runs on a reply with result 0; null where the result alone is the whole expectation, as for
    // the 404 and the closed space.
    std::function<void(const Value&)> check;
  };
  const Case cases[] = {
      {"another's profile", kTaskMsgUserStudentProfile, base::format("/campus/student/%@", kVoice), 0,
       [](const Value& a) {
         EXPECT_EQ("苏婉清", a["student"]["name"].stringValue());
         EXPECT_EQ("files/media/voice2.amr", a["student"]["audio_url"].stringValue());
         EXPECT_EQ("/files/avatar_20014.jpg", a["student"]["avatar"].stringValue());
       }},
      {"an account holder's profile", kTaskMsgUserStudentProfile, "/campus/student/20002", 0,
       [](const Value& a) { EXPECT_EQ("演示同学乙", a["student"]["name"].stringValue()); }},
      {"the own profile", kTaskMsgUserStudentProfile, "/campus/student", 0,
       [](const Value& a) { EXPECT_EQ("20001", a["student"]["user_id"].stringValue()); }},
      {"nobody's profile", kTaskMsgUserStudentProfile, "/campus/student/29999", 404, nullptr},
      {"live counters", kTaskMsgStudentRealtimeInfo, base::format("/campus/student/%@/realtime", kFriend), 0,
       [](const Value& a) {
         const Value info = a["studentRealtimeInfo"];
         EXPECT_EQ(kFriend, info["user_id"].stringValue());
         EXPECT_FALSE(info["praise_flag"].boolValue());
         // The count before the demo user praises anyone; the praise test expects 7, one more than
         // this.
         EXPECT_EQ(6, info["praise_count"].intValue());
         EXPECT_EQ(0, info["relationed_count"].intValue());
       }},
      {"the photo wall", kTaskMsgUserPhotoWallPosts, base::format("/campus/myspace/%@/personal/1603?after=1&limit=500", kFriend), 0,
       [this](const Value& a) { EXPECT_EQ((std::vector<int>{1603, 1603, 1603}), messageTypes(a)); }},
      {"the gift messages", kTaskMsgGiftsReceived, base::format("/myspace/%@/messages/8?after=1&limit=50", kFriend), 0,
       [this](const Value& a) { EXPECT_EQ((std::vector<int>{8, 8}), messageTypes(a)); }},
      {"the newest praiser", kTaskMsgSpaceCreation, "/campus/myspace/praise/user?limit=1", 0,
       [](const Value& a) {
         // "sum" counts all praisers while "visitors" holds one page: with limit=1 the reply says
         // 7 but lists one.
         EXPECT_EQ(7, a["visitors"]["sum"].intValue());
         // A fatal failure inside a check leaves just this lambda, so the indexing below is
         // skipped and the remaining cases still run.
         ASSERT_EQ(1u, a["visitors"]["visitors"].count());
         EXPECT_EQ("20002", a["visitors"]["visitors"][0]["id"].stringValue());
         EXPECT_EQ("演示同学乙", a["visitors"]["visitors"][0]["name"].stringValue());
       }},
      {"the next page of praisers", kTaskMsgSpaceCreation, "/campus/myspace/praise/user?limit=1&index=1", 0,
       [](const Value& a) {
         // "index" is a page number counted from 0, not an offset: with limit=1, index 1 is the
         // second praiser. The next case shows the difference, as limit=20 with index=1 starts
         // behind the twentieth of 7 praisers and is empty, where an offset of 1 would leave six.
         ASSERT_EQ(1u, a["visitors"]["visitors"].count());
         EXPECT_EQ("20004", a["visitors"]["visitors"][0]["id"].stringValue());
       }},
      {"a page past the praisers", kTaskMsgSpaceCreation, "/campus/myspace/praise/user?limit=20&index=1", 0,
       [](const Value& a) { EXPECT_EQ(0u, a["visitors"]["visitors"].count()); }},
      {"a closed space's timeline", kSpaceMsgTimelineFirst, base::format("/myspace/%@/myspace?after=1&limit=30", kClosed), 61,
       nullptr},
      {"a friends-only space's timeline", kSpaceMsgTimelineFirst,
       base::format("/myspace/%@/myspace?after=1&limit=30", kFriendsOnly), 0,
       [this](const Value& a) { EXPECT_EQ(2u, messageTypes(a).size()); }},
      {"the visit", kSpaceMsgVisit, base::format("/statistics/visit/%@", kFriend), -999, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.result == -999) {
      // Counted on the server, answered with its status only (the page just logs it).
      auto request = UpLoadResource::sharedInstance();
      request->postRequest(Value(ApiURL::user(c.path)), c.type);
      // Waiting for the first broadcast is enough because this type occurs once in the table. A
      // second visit case would need the count taken beforehand, as send() does.
      ASSERT_TRUE(waitFor(c.type));
      EXPECT_EQ(0, watch_->of(c.type).back().result);
      continue;
    }
    const Seen seen = get(c.type, c.path);
    EXPECT_EQ(c.result, seen.result) << seen.arg.description();
    // An unexpected error reply is reported by the line above and not passed to the check, which
    // would add misleading failures about absent fields.
    if (c.check && seen.result == 0) c.check(seen.arg);
  }
}

TEST_F(SpaceProfileServiceTest, ATimelinePagesThirtyAtATimeUntilAll) {
  const Seen first = get(kSpaceMsgTimelineFirst, base::format("/myspace/%@/myspace?after=1&limit=30", kFriend));
  ASSERT_EQ(0, first.result);
  const std::vector<int> kinds = messageTypes(first.arg);
  EXPECT_EQ(30u, kinds.size());
  EXPECT_FALSE(first.arg["myspace"]["all"].boolValue());
  // The set folds the thirty posts into their distinct kinds. Equality fails for a kind that is
  // absent from the first page as well as for one that is not listed here.
  const std::set<int> every(kinds.begin(), kinds.end());
  EXPECT_EQ((std::set<int>{0, 13, 14, 1000, 1608, 4000}), every) << "plain, couple, ball, signature, letter paper, duel";

  // The friend's 36 posts split into 30 and 6. The older page is asked for with one less than the
  // first page's mark, and its posts must all be earlier than the mark itself, so a post standing
  // exactly at the mark cannot show up twice.
  const long long cursor = first.arg["myspace"]["before"].longLongValue();
  const Seen older = get(kSpaceMsgTimelineOlder, base::format("/myspace/%@/myspace?before=%lld&limit=30", kFriend, cursor - 1));
  ASSERT_EQ(0, older.result);
  EXPECT_EQ(6u, messageTypes(older.arg).size());
  EXPECT_TRUE(older.arg["myspace"]["all"].boolValue());
  for (const auto& m : older.arg["myspace"]["messages"].arrayRef()->items())
    EXPECT_LT(m["content"]["time"].longLongValue(), cursor);
}

TEST_F(SpaceProfileServiceTest, PraiseCountsOnceAndTheCountersFollow) {
  // The first round raises the count from 6 to 7, and the second must be answered with success and
  // still 7.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const Seen reply = send(kTaskMsgPraisePerson, Value(kFriend));
    ASSERT_EQ(0, reply.result) << reply.arg.description();
    // The root hands the reply on to be read as the praise result.
    const Seen praised = send(kTaskMsgPraisePersonReply, reply.arg);
    EXPECT_EQ(kFriend, praised.arg["praiseId"].stringValue());
    EXPECT_EQ(7, praised.arg["response"].intValue()) << "a second praise keeps the count";
  }
  const Value info = realtimeOf(kFriend);
  EXPECT_TRUE(info["praise_flag"].boolValue());
  EXPECT_EQ(7, info["praise_count"].intValue());
}

TEST_F(SpaceProfileServiceTest, CrushesAndWithdrawalsAnswerTheirStatuses) {
  // The demo user has one crush (on 20012) at the start and may have three.
  struct Case {
    const char* name;
    bool withdraw;
    std::string userId;
    int status;
  };
  // The cases build on each other and must keep this order. One crush exists at the start; the
  // friend makes two, and asking again gives 4 without using a place. The returned crush makes
  // three, so 20002 is refused with 58. Withdrawing the returned one is refused with 258 and frees
  // nothing; withdrawing the friend's leaves two, so 20002 now succeeds as the third.
  const Case cases[] = {
      {"a new crush", false, kFriend, 0},
      {"the same crush again", false, kFriend, 4},
      {"a crush that is returned", false, kVoice, 0},
      {"one crush past the limit", false, "20002", 58},
      {"withdrawing a returned crush", true, kVoice, 258},
      {"withdrawing a one-sided crush", true, kFriend, 0},
      {"a crush after the withdrawal", false, "20002", 0},
  };
  // Relation ids by user, filled by the crushes that succeed and read by the withdrawals. A
  // withdrawal placed before its crush would find no entry and send the id 0.
  std::map<std::string, long long> relationOf;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int type = c.withdraw ? kTaskMsgDeleteRelation : kTaskMsgAddRelationWrite;
    Value arg(student(c.userId));
    if (c.withdraw) {
      auto relation = base::make<DMRelation>();
      relation->relation_id = std::to_string(relationOf[c.userId]);
      arg = Value(relation);
    }
    const Seen seen = send(type, arg);
    // A result of 0 counts as status 0; otherwise the number to compare is the "status" in the
    // reply's body, since the result itself is not relied on to carry it.
    EXPECT_EQ(c.status, seen.result == 0 ? 0 : seen.arg["status"].intValue()) << seen.arg.description();
    if (!c.withdraw && c.status == 0) {
      relationOf[c.userId] = seen.arg["relation"]["id"].longLongValue();
      EXPECT_GT(relationOf[c.userId], 0);
      EXPECT_EQ(c.userId, seen.arg["relation"]["user_id"].stringValue());
    }
  }
  EXPECT_EQ(0, realtimeOf(kFriend)["relationed_count"].intValue()) << "withdrawn";
  // Still 1, because the refused withdrawal (258) left the returned crush in place.
  EXPECT_EQ(1, realtimeOf(kVoice)["relationed_count"].intValue());
  EXPECT_EQ(5, realtimeOf("20001")["relationed_count"].intValue())
      << "the seeded crush on the demo user, who is among the five admirers of the crush book";
  const Seen list = get(kTaskMsgRelations, "/campus/relation");
  // A set, because the order of the rows and a user listed twice do not matter here. 20011 is the
  // friend whose crush was withdrawn above; the id is still expected because of the crush book's
  // row, so its presence does not mean the withdrawal was lost.
  std::set<std::string> on;
  for (const auto& r : list.arg["relations"]["relations"].arrayRef()->items()) on.insert(r["user_id"].stringValue());
  // Beside these crushes the list carries the secret-crush book's rows of the demo user
  // (fixtures/relations.json: two crushes and the revealed admirer 20002).
  EXPECT_EQ((std::set<std::string>{"20002", kFriendsOnly, kVoice, "20011", "20013"}), on);
}

TEST_F(SpaceProfileServiceTest, FriendRequestsAndAliasesAreKept) {
  auto text = ContentInfo::generateContentWithMessage("你好，我是隔壁班的");
  auto message = MessageInfo::generateMessageInfo({text}, kFriendsOnly, "0", "1400400000000");
  const Seen request = send(kTaskMsgAddRecommendedFriend, Value::dictionary({{"friendId", kFriendsOnly}, {"arg", Value(message)}}));
  EXPECT_EQ(0, request.result) << request.arg.description();
  auto sent = requestsContaining("/friend/campus/");
  // Exactly one request: a request sent twice would fail here even if both were answered with 0.
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(userPath(base::format("/friend/campus/%@", kFriendsOnly)), sent[0].path);

  struct Case {
    const char* name;
    std::string to;
    int status;
  };
  // Close-friend invitations are the messages service's: a friend is invited, anyone else is not.
  for (const Case& c : {Case{"a close-friend request", kFriend, 0}, Case{"to someone who is no friend", kFriendsOnly, 404},
                        Case{"to nobody", "29999", 404}}) {
    SCOPED_TRACE(c.name);
    // "mobile" carries the invited user's id here, not a phone number.
    const Seen close = send(kTaskMsgSmsInviteRequest,
                            Value::dictionary({{"type", "1"},
                                               {"mobile", Value(c.to)},
                                               {"text", "你好"},
                                               {"mContents", Value::array({Value(ContentInfo::generateContentWithMessage("你好"))})}}));
    EXPECT_EQ(c.status, close.result == 0 ? 0 : close.arg["status"].intValue()) << close.arg.description();
  }

  const Seen alias = send(kTaskMsgFriendAlias, Value::dictionary({{"id", "f90001"}, {"friend", kFriend}, {"alias", "小雨"}}));
  EXPECT_EQ(0, alias.result) << alias.arg.description();
  const Seen friends = get(kTaskMsgFriends, "/friend?after=0&limit=500&version=1");
  ASSERT_EQ(0, friends.result);
  // Stays nil if no row has the id, which the assertion after the loop reports before its fields
  // are read. "f90001" is the id of the friendship row; the friend's user id stands in "friend".
  Value entry;
  friends.arg["friends"]["friends"].forEachItem([&](const Value& f) {
    if (f["id"].stringValue() == "f90001") entry = f;
  });
  ASSERT_TRUE(entry.isDictionary());
  EXPECT_EQ(kFriend, entry["friend"].stringValue());
  EXPECT_EQ("小雨", entry["alias"].stringValue()) << "the alias lasts";
  EXPECT_EQ("林晓雨", entry["name"].stringValue());

  // The stored search key follows the alias, and the name again once the alias is cleared.
  const Value stored = Value::dictionary({{"_friends_id", "f90001"},
                                          {"_friends_user", CampusSingleton::signedInUserID()},
                                          {"_friends_friend", kFriend},
                                          {"_friends_name", "林晓雨"},
                                          {"_friends_alias", "小雨"},
                                          {"_friends_pinyin", MiscExtension::mixedPinyin("小雨")}});
  // The join holds the test until the save call has returned, so the row can be read right after
  // it, and it keeps the thread from outliving "stored", which it captures by reference.
  std::thread([&] { BaseDAO("_friends").save(stored, 0, true); }).join();
  auto storedKey = [&] {
    const Value row = rows("SELECT _friends_pinyin FROM _friends WHERE _friends_id = 'f90001'");
    return row.count() == 1 ? row[0]["_friends_pinyin"].stringValue() : std::string("<none>");
  };
  // The row has to start with the alias's key; otherwise finding the name's key later would not
  // prove that clearing the alias changed it.
  ASSERT_EQ(storedKey(), MiscExtension::mixedPinyin("小雨"));
  const Seen cleared = send(kTaskMsgFriendAlias, Value::dictionary({{"id", "f90001"}, {"friend", kFriend}, {"alias", ""}}));
  EXPECT_EQ(0, cleared.result) << cleared.arg.description();
  // The reply to the alias write does not promise that the local row is updated yet, so the table
  // is polled until the key is the one made from the name.
  EXPECT_TRUE(core_.task().runUntil([&] { return storedKey() == MiscExtension::mixedPinyin("林晓雨"); }))
      << storedKey();
}

TEST_F(SpaceProfileServiceTest, CreditsAreCollectedAndSpentFromOneBalance) {
  const Seen waiting = get(kSpaceMsgCredit, "/myspace/user/message/credit");
  ASSERT_EQ(0, waiting.result);
  EXPECT_EQ(2u, waiting.arg["messageCredits"]["messageCredits"].count());

  // Balance 1200; 15 + 8 credits wait; a 10% fee; promoting costs what the client asks.
  struct Case {
    const char* name;
    int type;
    std::string path;
    const char* method;
    int status;
    // Compared after a success alone; the 0 of the refused cases is not looked at.
    long long balance;  // "response" after a success
  };
  // The order carries the balance along: 1200 - 100 = 1100, so 5000 is refused with 96 and takes
  // nothing. Collecting adds 15 + 8 = 23 less the fee, where 10% is 2.3 and 3 is charged, giving
  // 1120. The last case finds nothing waiting and is answered with 256.
  const Case cases[] = {
      {"promote a post", kTaskMsgPostPutOnHomePageTop, "/myspace/top/homepage/50001?credit=100", "PUT", 0, 1100},
      {"promote beyond the balance", kTaskMsgPostPutOnHomePageTop, "/myspace/top/homepage/50003?credit=5000", "PUT", 96, 0},
      {"collect everything", kTaskMsgCreditsAction601, "/credit/receive/all?credit=10", "GET", 0, 1100 + 23 - 3},
      {"nothing left to collect", kTaskMsgCreditsAction601, "/credit/receive/all?credit=10", "GET", 256, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Seen seen = send(c.type, creditsAction(c.path, c.method));
    EXPECT_EQ(c.status, seen.result == 0 ? 0 : seen.arg["status"].intValue()) << seen.arg.description();
    if (c.status == 0) {
      EXPECT_EQ(c.balance, seen.arg["response"].longLongValue());
    }
  }
  const Seen enter = get(kTaskMsgCreditsInformation, "/credit/enter");
  // 1120 also shows that neither refused action touched the balance.
  EXPECT_EQ(1120, enter.arg["creditManage"]["all_credit"].intValue()) << "the balance lasts";
  EXPECT_EQ(0u, get(kSpaceMsgCredit, "/myspace/user/message/credit").arg["messageCredits"]["messageCredits"].count());
}

TEST_F(SpaceProfileServiceTest, SignatureAndCoverWritesLastAndTheCoverIsServed) {
  // Each profile write carries the whole profile as the session knows it.
  const Seen signature = send(kTaskMsgUpdateStudent, Value::dictionary({{"signature", "今天也要加油"}}));
  EXPECT_EQ(0, signature.result) << signature.arg.description();
  // "pdata" is JSON kept as text inside the profile, so it has to be parsed once more before the
  // signature can be read.
  auto signatureOf = [](const Value& student) {
    return base::Json::parse(student["pdata"].stringValue())["signature"].stringValue();
  };
  EXPECT_EQ("今天也要加油", signatureOf(get(kTaskMsgUserStudentProfile, "/campus/student").arg["student"]));

  // The leading bytes stand in a literal of their own: written together with the text, the "a" of
  // "a picture" would be read as a further hex digit of the last escape.
  const std::string jpeg = std::string("\xff\xd8\xff\xe0", 4) + "a picture of the lake";
  base::make<WallPageHandler>()->handleCommonResource(Value(writeFile("cover.jpg", jpeg)), WallPageHandler::kMessage);
  ASSERT_TRUE(waitFor(WallPageHandler::kMessage));
  EXPECT_EQ(0, watch_->of(WallPageHandler::kMessage).back().result);
  Value own = get(kTaskMsgUserStudentProfile, "/campus/student").arg["student"];
  const std::string url = own["coverUrl"].stringValue();
  EXPECT_EQ("0", own["coverResId"].stringValue()) << "an own picture replaces the stock one";
  EXPECT_EQ("今天也要加油", signatureOf(own)) << "the upload changes the cover only";
  // rfind with position 0 tests for a prefix. The rest of the name is left open, and a wrong start
  // ends the test before the download is tried.
  ASSERT_EQ(0u, url.rfind("/files/cover/20001_", 0)) << url;
  int code = 0;
  // The whole body is compared, so a truncated or altered file fails even when the status is 200.
  EXPECT_EQ(jpeg, download(url, &code));
  EXPECT_EQ(200, code);
  // Reads the profile by user id, the path used for other users, where the reads above use the
  // path of the signed-in user.
  EXPECT_EQ(url, get(kTaskMsgUserStudentProfile, "/campus/student/20001").arg["student"]["coverUrl"].stringValue())
      << "others see the same profile";

  // A new voice introduction is served back from the download host.
  const std::string amr = "#!AMR\n" + std::string(64, '\x3c');
  base::make<UploadStudentAudioHandler>()->handleCommonResource(Value(writeFile("intro.amr", amr)),
                                                                UploadStudentAudioHandler::kMessage);
  ASSERT_TRUE(waitFor(UploadStudentAudioHandler::kMessage));
  const std::string audio = get(kTaskMsgUserStudentProfile, "/campus/student").arg["student"]["audio_url"].stringValue();
  // An empty path would make the download ask for the bare host, and its failure would hide that
  // the profile holds no voice file.
  ASSERT_FALSE(audio.empty());
  EXPECT_EQ(amr, download(audio, &code));
  EXPECT_EQ(200, code);

  // Goes back from the uploaded picture to a stock one: the upload had set "coverResId" to "0",
  // and this write must replace it with 13.
  const Seen stock = send(kTaskMsgUpdateStudent, Value::dictionary({{"coverResId", "13"}}));
  EXPECT_EQ(0, stock.result) << stock.arg.description();
  EXPECT_EQ("13", get(kTaskMsgUserStudentProfile, "/campus/student").arg["student"]["coverResId"].stringValue());
}

}  // namespace
}  // namespace space_profile_service_test
