// The friend news feed: one reply holding every kind of item becomes "_friend_news" rows
// (kinds the feed cannot show dropped), the rows are stored, and each reads back into an item
// whose object is the right record.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "TabrinCampusDatabase/DAO/FriendNewsDAO.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMFriendNews.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/Core/StoreTestSupport.h"
#include "TabrinData/MessageHandle/ResourceHandle/FriendNewsHandler.h"
#include "TabrinFoundation/Global/MessageTypes.h"

namespace friend_news_test {
namespace {

using base::Value;

// A text item keeps its words in "message" and has no object_data, unlike the items made below.
Value text(const char* t) { return Value::dictionary({{"type", 0}, {"message", t}}); }
// The feed sends object_data as a string of JSON, so a dictionary is written out first while a
// string goes in as it is. Without data the key is left out.
Value item(int type, Value objectData = Value()) {
  Value i = Value::dictionary({{"type", type}});
  if (objectData.isPresent())
    i.set("object_data", objectData.isString() ? objectData : Value(base::Json::write(objectData)));
  return i;
}

// A space message as the feed sends it.
Value message(const std::string& id, int spaceType, int messageType, Value items,
              const char* contentDelete = "false") {
  // The publisher is "outer" on the message and "f1" in its content, so a test can tell which of
  // the two was read. One counter is a string and two are numbers, so both forms are covered.
  // contentDelete sets the inner flag alone; the outer one stays "false".
  return Value::dictionary(
      {{"message", id},
       {"space_type", spaceType},
       {"message_type", messageType},
       {"owner", "o-" + id},
       {"publisher", "outer"},
       {"delete", "false"},
       {"realtimeInfo", Value::dictionary({{"comment_count", 3}, {"commendation_count", "4"}, {"share_count", 5}})},
       {"content", Value::dictionary({{"content", items},
                                      {"time", "1400000000000"},
                                      {"update", "1400000000999"},
                                      {"publisher", "f1"},
                                      {"name", "Fay"},
                                      {"avatar", "/fay.jpg"},
                                      {"delete", contentDelete}})}});
}

// The type is the one after reading back, which can differ from the one sent. A null cls stands
// for an item whose object is a plain picture address and not a record.
struct Expected {
  const char* id;
  int type;  // as read back
  const char* cls;
};

// Adds two things to the store test: an account that the parsed rows belong to, and a log sink
// that collects debug lines so that a test can count what the parser reported.
class FriendNewsTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The parser puts the current account's id into each row, so the account has to be set before
    // anything is parsed.
    CampusSingleton::sharedInstance()->setAccount(Value::dictionary({{"userID", "me"}}));
    openStore();
    base::Logger::setMinimumLevel(base::LogLevel::Debug);
    base::Logger::setSink([this](base::LogLevel level, const std::string& line) {
      // A line may be logged from a worker thread, so adding to the list and counting in linesWith
      // both take this lock.
      std::lock_guard<std::mutex> lock(logMutex_);
      if (level == base::LogLevel::Debug) debugLines_.push_back(line);
    });
  }
  void TearDown() override {
    // The sink goes first because it holds a pointer to this fixture: a line logged after the
    // fixture is destroyed would write into freed memory. The level goes back too, since the
    // logger is shared with the tests that follow.
    base::Logger::setSink({});
    base::Logger::setMinimumLevel(previousLevel_);
    StoreTest::TearDown();
  }
  int linesWith(const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex_);
    int n = 0;
    // The condition is added as 0 or 1. A line counts when it holds the text and also starts with
    // the debug prefix, so the text quoted in some other line is not counted.
    for (const auto& l : debugLines_) n += l.find(text) != std::string::npos && l.starts_with("<DEBUG>(");
    return n;
  }

  // Initialised when the fixture is constructed, before SetUp lowers the level, so it holds the
  // value to go back to.
  base::LogLevel previousLevel_ = base::Logger::minimumLevel();
  std::mutex logMutex_;
  std::vector<std::string> debugLines_;
};

TEST_F(FriendNewsTest, EveryKindDecodesIntoItsRecord) {
  const Value group = Value::dictionary({{"id", "grp"}, {"name", "Chess"}});
  const Value activity = Value::dictionary({{"id", "act"}, {"name", "Run"}});
  // The goods have a "message" of their own to show that a gift takes its words from the text item
  // and not from here.
  const Value goods = Value::dictionary({{"name", "Rose"}, {"src", "/rose.png"}, {"message", "ignored"}});
  const Value picture = item(7, Value::dictionary({{"uri", "/p.jpg"}}));
  const Value reply = Value::dictionary({{"myspace", Value::dictionary({{"messages", Value::array({
      message("post", 0, 0, Value::array({text("hi")})),
      message("share", 0, 14, Value::array({text("look"), item(14)})),
      message("sign", 0, 1000, Value::array({text("motto")})),
      message("hall", 4, 0, Value::array({text("hall")})),
      message("photos", 4, 1603, Value::array({picture, item(14)})),
      message("gift", 0, 8, Value::array({text("for you"), picture, item(24, goods)})),
      message("giftFirst", 0, 8, Value::array({item(24, goods), text("late")})),
      message("hand", 0, 13, Value::array({text("hold")})),
      message("duel", 0, 4000, Value::array({text("fight"), item(14)})),
      message("duel2", 0, 4001, Value::array({text("again")})),
      message("avatar", 6, 512, Value::array({item(7, Value::dictionary({{"sub_uri", ""}, {"uri", "/a.jpg"}}))})),
      message("group", 6, 513, Value::array({item(32, group)})),
      message("activity", 6, 514, Value::array({item(32, activity)})),
      // dropped
      Value::dictionary({{"message", "gone"}, {"space_type", 0}, {"message_type", 0}, {"delete", "true"}}),
      message("goneInside", 0, 0, Value::array(), "true"),
      message("unknown", 0, 5, Value::array()),
      message("unknownRefresh", 6, 600, Value::array()),
      message("otherSpace", 7, 0, Value::array()),
  })}})}});

  // Of 18 messages 13 become rows. One is marked deleted on the outside, one within its content,
  // and three have a type or space that the feed does not know.
  const Value rows = DMFriendNews::parserFriendNews(reply);
  ASSERT_EQ(rows.count(), 13u);
  EXPECT_EQ(linesWith("get unkonwn space type"), 1);
  EXPECT_EQ(linesWith("get unkonwn friend refresh type"), 1);
  // Rows keep the order of the reply, so index 3 is "hall" and index 7 is "hand". "hall" was sent
  // with type 0 and must read 1, or it would look like a personal post once it is stored.
  EXPECT_EQ(rows[3]["message_type"].stringValue(), "1") << "a campus post of kind 0";
  EXPECT_EQ(rows[0]["_friend_news_userId"].stringValue(), "me");
  EXPECT_EQ(rows[0]["publisher"].stringValue(), "f1") << "the content's entries win";
  EXPECT_EQ(rows[7]["_friend_news_publisher"].stringValue(), "outer") << "a hand-holding post keeps its own";

  auto dao = std::make_shared<FriendNewsDAO>();
  dao->save(rows, 11, false);
  // The save finishes on its own time and reports under the number passed to it. Searching before
  // that report could find fewer rows.
  ASSERT_TRUE(waitForReports(11));
  const Value stored = dao->search(Value::dictionary({{"_friend_news_userId", "me"}}), 0, true);
  ASSERT_EQ(stored.count(), 13u);

  // Keyed by message id, so the checks below do not depend on the order in which the search
  // returns the rows.
  std::map<std::string, std::shared_ptr<DMFriendNews>> items;
  for (std::size_t i = 0; i < stored.count(); ++i) {
    auto news = base::make<DMFriendNews>();
    news->convertFromDBDic(stored[i]);
    items[stored[i]["_friend_news_message"].stringValue()] = news;
  }
  // Some types change on the way: "share" is sent as 14 and reads 5001, "photos" as 1603 and reads
  // 5000. Both hold an item of type 14. "duel" holds one as well and still keeps its 4000.
  const Expected expected[] = {
      {"post", 0, "DMPersonalSpace"},     {"share", 5001, "DMPersonalSpace"},
      {"sign", 1000, "DMPersonalSpace"},  {"hall", 1, "DMCampusSpace"},
      {"photos", 5000, "DMCampusSpace"},  {"gift", 8, "DMGift"},
      {"giftFirst", 8, "DMGift"},         {"hand", 13, "DMBreakSpace"},
      {"duel", 4000, "DMPKSpace"},        {"duel2", 4001, "DMPKSpace"},
      {"avatar", 512, nullptr},           {"group", 513, "DMGroup"},
      {"activity", 514, "DMActivity"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.id);
    ASSERT_TRUE(items.count(e.id));
    const auto& news = *items[e.id];
    EXPECT_EQ(news.type, e.type);
    EXPECT_EQ(news.commentCount, 3);
    EXPECT_EQ(news.commentdationCount, 4);
    EXPECT_EQ(news.shareCount, 5);
    // A std::string must not be made from a null pointer, so the item without a record gets an
    // empty name and matches none of the branches.
    const std::string cls = e.cls ? e.cls : "";
    // Duels and hand-holding posts keep the message's own entries, not its content's.
    if (cls != "DMPKSpace" && cls != "DMBreakSpace") {
      EXPECT_EQ(news.time, "1400000000000");
    }
    if (cls == "DMPersonalSpace") {
      auto post = news.objectData().objectAs<DMPersonalSpace>();
      ASSERT_TRUE(post);
      // Compares the exact class, because a cast that succeeds would also accept a class derived
      // from it.
      EXPECT_EQ(post->getClass()->name(), std::string("DMPersonalSpace"));
      EXPECT_EQ(post->messageId, e.id);
    } else if (cls == "DMCampusSpace") {
      ASSERT_TRUE(news.objectData().objectAs<DMCampusSpace>());
      EXPECT_EQ(news.objectData().objectAs<DMCampusSpace>()->messageId, e.id);
    } else if (cls == "DMBreakSpace") {
      ASSERT_TRUE(news.objectData().objectAs<DMBreakSpace>());
    } else if (cls == "DMPKSpace") {
      auto duel = news.objectData().objectAs<DMPKSpace>();
      ASSERT_TRUE(duel);
      // Hand-holding posts and duels have separate records; a duel that could be taken for the
      // other kind would be mistaken by code that asks for that kind first.
      EXPECT_FALSE(std::dynamic_pointer_cast<DMBreakSpace>(duel));
      EXPECT_EQ(duel->messageId, e.id);
    } else if (cls == "DMGift") {
      ASSERT_TRUE(news.objectData().objectAs<DMGift>());
    } else if (cls == "DMGroup") {
      ASSERT_TRUE(news.objectData().objectAs<DMGroup>());
    } else if (cls == "DMActivity") {
      ASSERT_TRUE(news.objectData().objectAs<DMActivity>());
    }
  }

  EXPECT_EQ(items["post"]->name, "Fay");
  EXPECT_EQ(items["post"]->publisher, "f1");
  EXPECT_EQ(items["post"]->avatar, "/fay.jpg");
  EXPECT_EQ(items["post"]->updateTime, "1400000000999");
  EXPECT_EQ(items["post"]->owner, "o-post");
  EXPECT_EQ(items["post"]->displayName(), "Fay");
  EXPECT_EQ(items["avatar"]->objectData(), Value("/a.jpg")) << "an empty small picture falls back";

  // In this gift the words stand before the goods and are taken. In "giftFirst" the text "late"
  // follows the goods and is not, so the message stays empty.
  auto gift = items["gift"]->objectData().objectAs<DMGift>();
  EXPECT_EQ(gift->message, "for you");
  EXPECT_EQ(gift->name, "Rose");
  EXPECT_EQ(gift->src, "/rose.png");
  EXPECT_TRUE(items["giftFirst"]->objectData().objectAs<DMGift>()->message.empty());

  auto madeGroup = items["group"]->objectData().objectAs<DMGroup>();
  EXPECT_EQ(madeGroup->groupId, "grp");
  // The group's own data holds just an id and a name, so its manager is filled in from the
  // publisher of the news.
  EXPECT_EQ(madeGroup->manager->user_id, "f1");
  EXPECT_EQ(madeGroup->manager->name, "Fay");
  EXPECT_EQ(madeGroup->manager->avatar, "/fay.jpg");
  EXPECT_EQ(items["activity"]->objectData().objectAs<DMActivity>()->activityId, "act");
}

TEST_F(FriendNewsTest, RowsWithoutUsableObjectsGiveEmptyItems) {
  // An item that cannot be made must come out empty without stopping the reading. The gift has a
  // text but no goods, and the unknown kind has a valid though empty object, so the type alone
  // decides there.
  struct Case {
    const char* name;
    Value row;
  } cases[] = {
      {"object not JSON", Value::dictionary({{"_friend_news_message_type", "512"}, {"_friend_news_object_data", "{"}})},
      {"no object", Value::dictionary({{"_friend_news_message_type", "512"}})},
      {"gift without goods",
       Value::dictionary({{"_friend_news_message_type", "8"},
                          {"_friend_news_object_data", R"({"content":{"content":[{"type":0,"message":"x"}]}})"}})},
      {"unknown kind", Value::dictionary({{"_friend_news_message_type", "77"}, {"_friend_news_object_data", "{}"}})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new item for each case, so an object made for one row cannot hide that the next row gives
    // none.
    DMFriendNews news;
    news.convertFromDBDic(c.row);
    EXPECT_TRUE(news.objectData().isNil());
  }
  // Input that is not a reply gives nil and not an empty list, so a caller can tell it from a
  // reply without news.
  EXPECT_TRUE(DMFriendNews::parserFriendNews(Value()).isNil());
  EXPECT_TRUE(DMFriendNews::parserSingleFriendNews(Value("x")).isNil());
}

// The type is settled when the row is read; the record is made on the first ask, once, and
// what is changed in it stays for the next ask (the screens read counters back from it).
TEST_F(FriendNewsTest, AnItemMakesItsRecordOnceWhenFirstAskedFor) {
  // Builds a row with just the type and the object, which is all that choosing and making the
  // record needs.
  auto stored = [](const char* type, const Value& object) {
    return Value::dictionary({{"_friend_news_message_type", type}, {"_friend_news_object_data", base::Json::write(object)}});
  };
  DMFriendNews news;
  // The row says type 0, but the item of type 14 in its content marks a share, so the type already
  // changes while the row is read.
  news.convertFromDBDic(stored("0", message("shared", 0, 0, Value::array({text("look"), item(14)}))));
  EXPECT_EQ(news.type, DMFriendNews::kSharedToPersonalSpace) << "known before the record is asked for";
  auto post = news.objectData().objectAs<DMPersonalSpace>();
  ASSERT_TRUE(post);
  EXPECT_EQ(post->messageId, "shared");
  post->commentCount = 42;
  // Compares pointers: a second ask must give the very same record. A new one made from the row
  // would have lost the 42.
  EXPECT_EQ(news.objectData().objectAs<DMPersonalSpace>(), post);
  EXPECT_EQ(news.objectData().objectAs<DMPersonalSpace>()->commentCount, 42);

  // Read again from another row, the item makes that row's record.
  news.convertFromDBDic(stored("4000", message("duel", 0, 4000, Value::array({text("vs")}))));
  // The post made above must not survive the second read; had it been kept, the item would show
  // the old record under a new type.
  ASSERT_TRUE(news.objectData().objectAs<DMPKSpace>());
  EXPECT_EQ(news.objectData().objectAs<DMPKSpace>()->messageId, "duel");
  // A value set from outside takes the place of the record made from the row. An item that never
  // read a row has nothing to make and gives nil.
  news.setObjectData(Value("/set.jpg"));
  EXPECT_EQ(news.objectData(), Value("/set.jpg"));
  EXPECT_TRUE(DMFriendNews().objectData().isNil());
}

TEST_F(FriendNewsTest, TheStoredFeedReadsNewestFirstWhateverTheOrderOfSaving) {
  auto page = [](std::vector<std::pair<const char*, const char*>> news) {
    Value messages = Value::array();
    for (const auto& [id, time] : news) {
      Value m = message(id, 0, 0, Value::array({text(id)}));
      // The builder gives every message the same time, so the content is copied, gets its own time
      // and is put back into the message.
      Value content = m["content"].copy();
      content.set("time", time);
      m.set("content", content);
      messages.append(m);
    }
    return Value::dictionary({{"myspace", Value::dictionary({{"messages", messages}})}});
  };
  auto handler = base::make<FriendNewsHandler>();
  // A first page, then an older page, then a page with news newer than all (saved last).
  handler->saveResultFromDic(page({{"b", "1400000000900"}, {"c", "1400000000800"}}), 0, true);
  // "d" has a 12-digit time starting with 9. Compared as text it would come before all the times
  // starting with 1 and give "dabce"; compared as a number it is the oldest and comes last.
  handler->saveResultFromDic(page({{"d", "999999999999"}, {"e", "1400000000100"}}), 0, false);
  handler->saveResultFromDic(page({{"a", "1400000001000"}}), 0, false);
  // Each of the three saves reports once, so the list is read after the third report, when all
  // five news are in the table.
  ASSERT_TRUE(waitForReports(kTaskMsgFriendNewsStored, 3));
  const Value list = handler->getFriendNews();
  // The ids are single letters, so joining them gives one string that shows the whole order, and a
  // missing or repeated news as well.
  std::string order;
  for (std::size_t i = 0; i < list.count(); ++i) order += list[i].objectAs<DMFriendNews>()->objectData().objectAs<DMPersonalSpace>()->messageId;
  EXPECT_EQ(order, "abced") << "by time, numerically: a 12-digit time is older than a 13-digit one";
}

}  // namespace
}  // namespace friend_news_test
