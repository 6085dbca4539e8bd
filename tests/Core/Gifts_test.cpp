// Gifts, credits and the store's records; the gift handler's sends through the outbox to the
// demo server over loopback, and the received-gift lists it stores and reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/DAO/CreditsTitleDAO.h"
#include "TabrinCampusDatabase/DAO/GiftDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMCondition.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMGTypes.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/GenerateJson.h"
#include "TabrinData/MessageHandle/ResourceHandle/SendGiftHandler.h"
#include "TabrinFoundation/Database/DataBaseManager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "tests/Core/OutboxTestSupport.h"

namespace gifts_test {
namespace {

using base::Value;
using outboxtest::Seen;
using outboxtest::WatchScreen;

Value json(const char* text) { return base::Json::parse(text); }

// ---- gift records ----

const char* kGiftPost = R"({"messageInfo":{"52":"3"},"content":{
    "publisher":"p1","name":"送礼人","avatar":"pa","content":[
      {"type":0,"message":"first words"},
      {"type":24,"object_data":"{\"id\":\"g1\",\"src\":\"s1\",\"name\":\"玫瑰\",\"attribute\":4,\"type\":2,\"time\":\"t1\"}"},
      {"type":"0","message":"送你的"},
      {"type":7,"message":"a file, skipped"},
      {"type":24,"object_data":"{\"id\":\"g2\",\"src\":\"s2\",\"name\":\"巧克力\",\"attribute\":\"8\",\"type\":\"5\",\"time\":\"t2\"}"}]}})";

// The post's items are read in order and later ones overwrite earlier ones of the same kind: "送你的"
// replaces "first words", and g2 replaces g1 in every field. Item types and numbers may arrive as
// numbers or as text, so type "0" counts as a text item and attribute "8" becomes 8. The count of
// 3 comes from key "52" of messageInfo, outside the content.
TEST(GiftRecord, FromAPostANoticeAndARow) {
  auto gift = base::make<DMGift>();
  gift->convertFromServerDictionary(json(kGiftPost));
  EXPECT_EQ(gift->student->user_id, "p1");
  EXPECT_EQ(gift->student->name, "送礼人");
  EXPECT_EQ(gift->student->avatar, "pa");
  EXPECT_EQ(gift->message, "送你的");
  EXPECT_EQ(gift->giftId, "g2") << "the later goods item wins";
  EXPECT_EQ(gift->src, "s2");
  EXPECT_EQ(gift->name, "巧克力");
  EXPECT_EQ(gift->attribute, 8);
  EXPECT_EQ(gift->type, 5);
  EXPECT_EQ(gift->time, "t2");
  EXPECT_EQ(gift->giftCount, 3);

  // A post with empty words and no goods item still yields the sender, while the other fields keep
  // their empty values. The message stays "" here, unlike a stored row, where empty words are
  // replaced by kNoWords.
  auto wordsOnly = base::make<DMGift>();
  wordsOnly->convertFromServerDictionary(
      json(R"({"content":{"publisher":"p1","content":[{"type":0,"message":""}]}})"));
  EXPECT_EQ(wordsOnly->student->user_id, "p1");
  EXPECT_EQ(wordsOnly->message, "") << "no default words for a post";
  EXPECT_EQ(wordsOnly->giftId, "");
  EXPECT_EQ(wordsOnly->giftCount, 0);

  // The pushed notice splits the gift in two: id, time and sender sit at the top level, while src,
  // name, message, attribute and type are inside object_data, which is itself JSON written as a
  // string and needs a second parse.
  auto pushed = DMGift::generateGiftFromServerDic(json(R"({"id":"g9","time":"t9","user_id":"u7",
      "user_name":"小李","avatar":"av","object_data":"{\"src\":\"s9\",\"name\":\"花\",\"message\":\"\",\"attribute\":1,\"type\":3}"})"));
  EXPECT_EQ(pushed->giftId, "g9");
  EXPECT_EQ(pushed->src, "s9");
  EXPECT_EQ(pushed->name, "花");
  EXPECT_EQ(pushed->message, "");
  EXPECT_EQ(pushed->attribute, 1);
  EXPECT_EQ(pushed->type, 3);
  EXPECT_EQ(pushed->time, "t9");
  EXPECT_EQ(pushed->student->name, "小李");
  EXPECT_EQ(pushed->msgId, "");

  // A nil column and an empty one must both show the default words, since a row can hold either;
  // any other text passes through unchanged.
  const std::pair<Value, std::string> words[] = {
      {Value(), DMGift::kNoWords}, {Value(""), DMGift::kNoWords}, {Value("谢谢"), "谢谢"}};
  for (const auto& [stored, shown] : words) {
    // Two columns are easy to mix up: _received_gift_name is the sender's name ("n"), and
    // _received_gift_gift_name is that of the goods ("goods"). Type and attribute are given as
    // text and must come out as integers.
    Value row = Value::dictionary({{"_received_gift_message", "m1"}, {"_received_gift_item", "g1"},
                                   {"_received_gift_type", "2"}, {"_received_gift_attribute", "6"},
                                   {"_received_gift_publisher", "p1"}, {"_received_gift_name", "n"},
                                   {"_received_gift_gift_name", "goods"}});
    row.set("_received_gift_gift_message", stored);
    auto fromRow = DMGift::generateGiftFromDic(row);
    EXPECT_EQ(fromRow->message, shown);
    EXPECT_EQ(fromRow->msgId, "m1");
    EXPECT_EQ(fromRow->giftId, "g1");
    EXPECT_EQ(fromRow->type, 2);
    EXPECT_EQ(fromRow->attribute, 6);
    EXPECT_EQ(fromRow->name, "goods");
    EXPECT_EQ(fromRow->student->user_id, "p1");
    EXPECT_EQ(fromRow->student->name, "n");
  }
}

// ---- credits ----

class CreditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Global::resetForTesting();
    screen_ = base::make<WatchScreen>();
  }
  // The screen is released before the global state is reset, so it does not outlive the state it
  // was created under.
  void TearDown() override {
    screen_.reset();
    Global::resetForTesting();
  }
  // Runs the queued tasks first, because a broadcast is delivered through them and would otherwise
  // be missed. The result is the total since SetUp, not since the previous call, so the expected
  // counts in a test only grow.
  std::size_t broadcasts() {
    env_.runUntilIdle();
    return screen_->of(DMCreditsInfo::kCreditsChangedMessage).size();
  }
  base::test::TaskEnvironment env_;
  std::shared_ptr<WatchScreen> screen_;
};

TEST_F(CreditsTest, CreditsReplySetsEveryFieldAndBroadcastsOnce) {
  // The arguments are the title, the spendable credits and the level, in that order: 5 is read
  // back as currentCredits() and 2 as level.
  auto info = std::make_shared<DMCreditsInfo>("新手", 5, 2);
  EXPECT_EQ(broadcasts(), 1u) << "creating one sets the spendable credits";
  EXPECT_EQ(info->currentCredits(), 5);

  // The refused reply carries a level and credits unlike the present ones (9 and 900), so a field
  // copied before the status check would show up below.
  info->convertFromDic(json(R"({"status":"3","creditManage":{"level":9,"all_credit":900}})"));
  EXPECT_EQ(broadcasts(), 1u) << "a refused reply changes nothing";
  EXPECT_EQ(info->level, 2);
  EXPECT_EQ(info->currentCredits(), 5);
  EXPECT_EQ(info->levelTitle, "新手");

  // The reply's names cross over: add_credit_sum (700) is the total earned and goes to allCredits,
  // while all_credit (350) is what can be spent and goes to currentCredits(). Swapping them would
  // fail both checks. Eight fields change, yet the broadcast total rises by one, from 1 to 2.
  info->convertFromDic(json(R"({"status":"0","creditManage":{"level":"7","add_credit_sum":"700",
      "all_credit":"350","next_level_credit":-1,"own_honorary_sum":2,"honorary_title":"达人",
      "own_props_sum":"4","own_gift_sum":6}})"));
  EXPECT_EQ(broadcasts(), 2u);
  EXPECT_EQ(info->level, 7);
  EXPECT_EQ(info->allCredits, 700);
  EXPECT_EQ(info->currentCredits(), 350);
  EXPECT_EQ(info->nextLevelCredit, -1);
  EXPECT_EQ(info->titleSum, 2);
  EXPECT_EQ(info->levelTitle, "达人");
  EXPECT_EQ(info->itemSum, 4);
  EXPECT_EQ(info->giftSum, 6);

  // The setter does not compare with the old value: 350 over 350 still broadcasts, so a receiver
  // cannot take the message as proof of a change.
  info->setCurrentCredits(350);
  EXPECT_EQ(broadcasts(), 3u) << "also when unchanged";

  // The level reply follows other rules than the credits reply. Its status is not consulted ("9"
  // is still applied), only the level, the earned total and the next level's credit are taken, and
  // own_gift_sum 99 and all_credit 1 are ignored. As the spendable credits are untouched, nothing
  // is broadcast.
  info->convertFromLevelInfo(json(R"({"status":"9","levelInfo":{"level":8,"add_credit_sum":800,
      "next_level_credit":1000,"own_gift_sum":99,"all_credit":1}})"));
  EXPECT_EQ(info->level, 8);
  EXPECT_EQ(info->allCredits, 800);
  EXPECT_EQ(info->nextLevelCredit, 1000);
  EXPECT_EQ(info->giftSum, 6);
  EXPECT_EQ(info->currentCredits(), 350);
  EXPECT_EQ(broadcasts(), 3u);
  // The message carries no amount: its argument is nil, so a receiver has to read the credits from
  // the record.
  const Seen last = screen_->of(DMCreditsInfo::kCreditsChangedMessage).back();
  EXPECT_EQ(last.result, 0);
  EXPECT_TRUE(last.arg.isNil());
}

// The table fits n = (level + 1) / 3 in integer division. Remainder 0 gives {n}, remainder 1 gives
// {n, n - 1} and remainder 2 gives {n, n}: level 6 is 7 / 3 = 2 remainder 1, so {2, 1}. Level 0
// would need a badge below 0 and shows {0} alone. From level 30 the result stays at {10, 10}.
// Division rounds toward zero, so -3 still gives {0} and -4 is the first to give {-1}.
TEST(CreditsLevel, BadgesOfALevel) {
  const std::pair<int, std::vector<int>> cases[] = {
      {0, {0}},      {1, {0, 0}},   {2, {1}},       {3, {1, 0}},     {4, {1, 1}},
      {5, {2}},      {6, {2, 1}},   {29, {10}},     {30, {10, 10}},  {31, {10, 10}},
      {100, {10, 10}}, {-1, {0}},   {-3, {0}},      {-4, {-1}},      {-6, {-1}},
  };
  for (const auto& [level, badges] : cases) {
    DMCreditsInfo info;
    info.level = level;
    EXPECT_EQ(info.levelRepresentations(), badges) << level;
  }
}

TEST(StoreRecords, ConditionsAndCategories) {
  // Text is read up to its first non-digit, so "7x" counts as 7, and a key the reply leaves out
  // (unknowLovers) stays 0. Numbers and numeric text are equally accepted.
  DMCondition condition(json(R"({"condition_add_credit_sum":"100","chestSum":3,"costCreditsSum":"7x",
      "condition_level":5,"condition_praise_rank":"2","condition_praise_sum":50,"condition_sex":1})"));
  const std::pair<int, int> values[] = {
      {condition.earnedCreditsSum, 100}, {condition.chestSum, 3}, {condition.costCreditsSum, 7},
      {condition.level, 5}, {condition.praiseRank, 2}, {condition.praiseSum, 50},
      {condition.sex, 1}, {condition.unknowLovers, 0}};
  for (const auto& [got, want] : values) EXPECT_EQ(got, want);

  auto category = base::make<DMGTypes>();
  // The numeric id is kept as text, and the missing time reads as an empty string.
  category->convertFromDic(json(R"({"id":3,"name":"鲜花"})"));
  EXPECT_EQ(category->gTypeId, "3");
  EXPECT_EQ(category->gTypeName, "鲜花");
  EXPECT_EQ(category->gTypeTime, "");
}

// ---- the gift handler against the demo server, with the store ----

class GiftHandlerTest : public outboxtest::OutboxTest {
 protected:
  GiftHandlerTest() : OutboxTest(outboxtest::TimeSource::Virtual) {}

  void SetUp() override {
    // A fatal failure inside the base SetUp only returns from that function. The wrapper makes
    // this one return too, before it uses a server that may not have started.
    ASSERT_NO_FATAL_FAILURE(OutboxTest::SetUp());
    // The two routes differ by the extra "gift" segment: sends for credits are accepted with
    // status 0, free sends are refused with 255. Both are in place before the app starts.
    routeJson("POST", "/{uid}/commodity/gift/{gift}/to/{friend}", R"({"status":"0","response":"88"})");
    routeJson("POST", "/{uid}/commodity/{gift}/to/{friend}", R"({"status":"255"})");
    startApp();
  }

  // Builds the smallest post a gift can carry: one text item of type "0" holding the words, which
  // may be empty.
  static std::shared_ptr<DMSpace> giftPost(const std::string& words) {
    auto text = base::make<ContentInfo>();
    text->contentType = "0";
    text->contentMessage = words;
    auto post = base::make<DMSpace>();
    post->contentArray = Value::array({Value(text)});
    return post;
  }
};

TEST_F(GiftHandlerTest, SendUrlsForCreditsFreeAndCountType) {
  const std::string prefix = server_->apiBase() + "/" + account_.userId;
  struct Case {
    const char* name;
    std::shared_ptr<SendGiftHandler> handler;
    std::string url;
  };
  // The type of the fifth argument picks the overload, so 0 and false are not interchangeable. An
  // int is the count type, and 0 leaves count_type out of the address. A bool says whether the
  // gift is free: true drops both the credit and the "gift" segment, while false keeps the price
  // but sends activity_id=0 in place of "a4". Ids are escaped one by one, so the slash in "../x"
  // cannot add a path segment and the "&" in "a&b=c" cannot start another parameter.
  const Case cases[] = {
      {"credits", SendGiftHandler::initWithFriendId("f2", "g3", 30, "a4"),
       prefix + "/commodity/gift/g3/to/f2?credit=30&activity_id=a4"},
      {"count type 0", SendGiftHandler::initWithFriendId("f2", "g3", 30, "a4", 0),
       prefix + "/commodity/gift/g3/to/f2?credit=30&activity_id=a4"},
      {"count type 2", SendGiftHandler::initWithFriendId("f2", "g3", 30, "a4", 2),
       prefix + "/commodity/gift/g3/to/f2?credit=30&activity_id=a4&count_type=2"},
      {"free", SendGiftHandler::initWithFriendId("f2", "g3", 30, "a4", true),
       prefix + "/commodity/g3/to/f2?activity_id=a4"},
      {"not free", SendGiftHandler::initWithFriendId("f2", "g3", 30, "a4", false),
       prefix + "/commodity/gift/g3/to/f2?credit=30&activity_id=0"},
      {"ids are escaped", SendGiftHandler::initWithFriendId("../x", "g 3", 1, "a&b=c"),
       prefix + "/commodity/gift/g%203/to/..%2Fx?credit=1&activity_id=a%26b%3Dc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.handler->url(), c.url);
    EXPECT_EQ(c.handler->command(), "POST");
    EXPECT_FALSE(c.handler->giftDao()) << "a sender has no table object";
  }
  // Only the handler made without ids, not those built for a send, holds the table object.
  EXPECT_TRUE(base::make<SendGiftHandler>()->giftDao());
  // Two entries where a send takes five: the short list is answered with nil.
  EXPECT_TRUE(SendGiftHandler::handleGiftMessage(SendGiftHandler::kSendGiftForCredits,
                                                 Value::array({"f2", "g3"})).isNil());
}

TEST_F(GiftHandlerTest, AGiftGoesThroughTheOutboxAndItsReplyReachesTheScreens) {
  auto post = giftPost("生日快乐");
  // The list is read by position: friend, gift, credit, post, activity. The credit is text here
  // and an integer in the free send below.
  SendGiftHandler::handleGiftMessage(SendGiftHandler::kSendGiftForCredits,
                                     Value::array({"f2", "g3", "30", Value(post), "a4"}));
  // The reply arrives asynchronously under the same number as the request. The assertion stops the
  // test if none comes, since the next line takes element 0.
  ASSERT_TRUE(waitFor(SendGiftHandler::kSendGiftForCredits));
  const Seen outcome = watch_->of(SendGiftHandler::kSendGiftForCredits)[0];
  EXPECT_EQ(outcome.result, 0) << outcome.arg.description();

  const auto sent = requestsContaining("/commodity/gift/g3/to/f2");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].user, account_.userId);
  EXPECT_EQ(sent[0].path, "/" + account_.userId + "/commodity/gift/g3/to/f2");
  EXPECT_EQ(sent[0].queryValue("credit"), "30");
  EXPECT_EQ(sent[0].queryValue("activity_id"), "a4");
  EXPECT_EQ(sent[0].queryValue("count_type"), "");
  const Value body = base::Json::parse(sent[0].body);
  // The expectation is generated from the very post that was sent, because its messageId has to
  // match the one in the body.
  Value expected = GenerateJson::generateSpaceMessageBaseJson(post);
  expected.set("message_id", Value(post->messageId));  // the UUID itself, never its leading digits
  EXPECT_EQ(body, expected);
  // The comparison above uses the generator on its expected side, so it would not notice words the
  // generator itself dropped; this check looks for them in the raw body.
  EXPECT_NE(sent[0].body.find("生日快乐"), std::string::npos);
  EXPECT_EQ(CampusSingleton::sharedInstance()->messageHandlerDic()["700606"].stringValue(),
            "SendGiftHandler");

  // A free gift the server refuses: the failure reaches the screens, no row changes.
  SendGiftHandler::handleGiftMessage(SendGiftHandler::kSendFreeGift,
                                     Value::array({"f2", "g5", 0, Value(giftPost("")), "a4"}));
  ASSERT_TRUE(waitFor(SendGiftHandler::kSendFreeGift));
  EXPECT_EQ(requestsContaining("/commodity/g5/to/f2").size(), 1u);
  // An absent parameter reads as "", so the 0 passed as credit was not put in the address.
  EXPECT_EQ(requestsContaining("/commodity/g5/to/f2")[0].queryValue("credit"), "");
}

// Builds a page of received gifts that differ only in message id and owner. The message's own type
// is 99 and the gift's is 2, so reading the type from the wrong level would be visible.
Value receivedPage(const std::vector<std::pair<const char*, const char*>>& gifts) {
  Value messages = Value::array();
  for (const auto& [id, owner] : gifts) {
    Value message = Value::dictionary({{"message", id}, {"time", "t"}, {"type", 99}});
    // A null owner leaves the key out altogether instead of storing an empty one.
    if (owner) message.set("owner", owner);
    message.set("content", json(R"({"publisher":"p1","name":"送礼人","avatar":"pa","content":[
        {"type":24,"item":"goods-1","object_data":"{\"name\":\"玫瑰\",\"src\":\"s\",\"type\":2,\"attribute\":4}"},
        {"type":0,"message":"给你"}]})"));
    messages.append(message);
  }
  return Value::dictionary({{"myspace", Value::dictionary({{"messages", messages}})}});
}

TEST_F(GiftHandlerTest, ReceivedGiftsAreStoredReplacedOnRefreshAndRead) {
  struct Step {
    const char* name;
    int type;
    Value reply;
    std::vector<std::string> stored;  // message ids of u9's gifts
  };
  // The steps share one store, and each starts from the rows the previous one left. A refresh
  // takes the owner to clear from the last gift of the page: with m3 for u9 the old m1, m2 and m3
  // give way to the new m3. In the fifth step the last gift, m5, has no owner, so nothing is
  // cleared and m4 joins m3.
  const Step steps[] = {
      {"first page", SendGiftHandler::kStoreReceivedGifts, receivedPage({{"m1", "u9"}, {"m2", "u9"}}),
       {"m1", "m2"}},
      {"further page adds", SendGiftHandler::kStoreMoreReceivedGifts, receivedPage({{"m3", "u9"}}),
       {"m1", "m2", "m3"}},
      {"same page twice keeps one row each", SendGiftHandler::kStoreMoreReceivedGifts,
       receivedPage({{"m3", "u9"}}), {"m1", "m2", "m3"}},
      {"refresh replaces the owner's gifts", SendGiftHandler::kStoreReceivedGifts,
       receivedPage({{"m3", "u9"}}), {"m3"}},
      {"refresh whose last gift has no owner deletes nothing", SendGiftHandler::kStoreReceivedGifts,
       receivedPage({{"m4", "u9"}, {"m5", nullptr}}), {"m3", "m4"}},
      {"no list: nothing stored, still reported", SendGiftHandler::kStoreReceivedGifts,
       json(R"({"myspace":{}})"), {"m3", "m4"}},
  };
  // Waits are for the total number of messages so far, so this counter has to rise with every
  // store, including the one after the loop.
  int saved = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // Storing returns nil and finishes later, while reading returns its list directly. Reading
    // before the saved message could therefore still show the previous step's rows.
    EXPECT_TRUE(SendGiftHandler::handleGiftMessage(step.type, step.reply).isNil());
    ASSERT_TRUE(waitFor(SendGiftHandler::kReceivedGiftsSaved, ++saved));
    const Value gifts =
        SendGiftHandler::handleGiftMessage(SendGiftHandler::kReadReceivedGifts, Value("u9"));
    std::vector<std::string> ids;
    for (const auto& g : *gifts.arrayRef()) ids.push_back(g.objectAs<DMGift>()->msgId);
    // Sorted because the order of the rows read is not part of what is checked.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, step.stored);
  }

  // Either m3 or m4 may come first; both were built with the same content, so the checks below
  // hold for both.
  auto gift = SendGiftHandler::handleGiftMessage(SendGiftHandler::kReadReceivedGifts, Value("u9"))[0]
                  .objectAs<DMGift>();
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->giftId, "goods-1");
  EXPECT_EQ(gift->name, "玫瑰");
  EXPECT_EQ(gift->src, "s");
  EXPECT_EQ(gift->type, 2);
  EXPECT_EQ(gift->attribute, 4);
  EXPECT_EQ(gift->message, "给你");
  EXPECT_EQ(gift->time, "t");
  EXPECT_EQ(gift->student->user_id, "p1");
  EXPECT_EQ(gift->student->name, "送礼人");

  // Removing one of the current user's gifts.
  SendGiftHandler::handleGiftMessage(SendGiftHandler::kStoreMoreReceivedGifts,
                                     receivedPage({{"mine", account_.userId.c_str()}}));
  ASSERT_TRUE(waitFor(SendGiftHandler::kReceivedGiftsSaved, ++saved));
  // saved is 7 by now (six steps and the store above), so the wait is for a ninth message. The
  // total thus takes in the stores' messages along with the two removals, and the removal of "m3",
  // which leaves its row in place, is announced too.
  GiftDAO dao;
  dao.removeGiftByMessageId("m3", false);  // another owner's gift stays
  dao.removeGiftByMessageId("mine", false);
  ASSERT_TRUE(waitFor(GiftDAO::kGiftRemovedMessage, saved + 2));
  EXPECT_EQ(dao.getGfitByOwnerId(account_.userId).count(), 0u);
  EXPECT_EQ(dao.getGfitByOwnerId("u9").count(), 2u);
}

TEST_F(GiftHandlerTest, GoodsCountsOfTheCurrentUser) {
  // Each type is stored once for the current user and once for another, so a query that forgot the
  // user would return doubled counts.
  const int types[] = {0, 3, 5, 10, 11};
  Value rows = Value::array();
  for (int type : types) {
    rows.append(Value::dictionary({{"_goods_id", base::format("mine-%d", type)},
                                   {"_goods_type", type}, {"_goods_userId", account_.userId}}));
    rows.append(Value::dictionary({{"_goods_id", base::format("other-%d", type)},
                                   {"_goods_type", type}, {"_goods_userId", "someone"}}));
  }
  CreditsTitleDAO dao;
  // The number given to save is the message posted when the rows are written; the counts are read
  // only after it has arrived.
  dao.save(rows, 700950, false);
  ASSERT_TRUE(waitFor(700950));
  EXPECT_EQ(dao.getTitleNumberByType(5), 1);
  EXPECT_EQ(dao.getTitleNumberByType(4), 0);
  EXPECT_EQ(dao.getTitleNumberBetweenType(Value::array({0, 10})), 4) << "both ends included";
  // The ends may be text but must be compared as numbers: from 4 to 11 finds 5, 10 and 11.
  // Compared as text, "4" sorts after "11" and the range would be empty.
  EXPECT_EQ(dao.getTitleNumberBetweenType(Value::array({"4", "11"})), 3);
  // A range needs two ends; a list with one gives 0.
  EXPECT_EQ(dao.getTitleNumberBetweenType(Value::array({1})), 0);
  EXPECT_EQ(dao.getTitleBetweenType(Value::array({10, 11})).count(), 2u);
}

}  // namespace
}  // namespace gifts_test
