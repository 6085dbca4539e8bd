// Campus news items: conversions from the server and from "_entertainment" rows, the news
// queries, sharing into a space and onto the share pad; and fun tests read from their posts.
#include "tests/Core/ShareTestSupport.h"
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "TabrinCampusDatabase/DAO/EntertainmentDAO.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMGame.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "UI/Weibo/Models/ShareObject.h"
#include "tests/Core/StoreTestSupport.h"

namespace news_test {
namespace {

using base::Value;

Value json(const char* text) { return base::Json::parse(text); }

// Mixes number and text sizes ("md_w" is a number, "md_h" a text) and wraps the picture address in
// an image tag, so the conversion has both to deal with.
Value serverNews() {
  return json(R"({"cid":"3","id":"n1","image":"<img src=\"http://x/a.jpg\" />","md_h":"120",
      "md_w":160,"sm_h":"60","sm_w":"80","summary":"sum","time":"1400000000000","title":"T"})");
}

TEST(NewsItem, ConvertsFromServerAndRows) {
  auto news = base::make<DMNews>();
  // Set before the conversion, to show that a server item without a show type leaves the old value
  // alone.
  news->showType = "keep";
  news->convertDataFromDic(serverNews());
  EXPECT_EQ(news->cid, "3");
  EXPECT_EQ(news->newsId, "n1");
  EXPECT_EQ(news->image(), "http://x/a.jpg");
  EXPECT_EQ(news->md_w, "160") << "a number keeps its text";
  EXPECT_EQ(news->summary, "sum");
  EXPECT_EQ(news->title, "T");
  EXPECT_EQ(news->showType, "keep") << "not a server field";

  auto stored = base::make<DMNews>();
  EXPECT_TRUE(stored->updateFromDBDic(Value::dictionary({{"_entertainment_id", "n2"},
                                                         {"_entertainment_image", "http://x/b.jpg"},
                                                         {"_entertainment_sm_h", "9"},
                                                         {"_entertainment_show_type", "2"}})));
  EXPECT_EQ(stored->newsId, "n2");
  EXPECT_EQ(stored->image(), "http://x/b.jpg");
  EXPECT_EQ(stored->sm_h, "9");
  EXPECT_EQ(stored->showType, "2");
  // Reuses the object that holds show type "2": a row without that column clears the field,
  // whereas the server conversion above keeps it.
  stored->convertFromDBDic(Value::dictionary({{"_entertainment_id", "n3"}}));
  EXPECT_TRUE(stored->showType.empty());

  // setImage keeps what stands between the first two quotes. Text without a quote is kept whole,
  // and with a single quote everything after it is kept, so the last case gives "one quote".
  struct Case {
    const char* text;
    const char* kept;
  } images[] = {
      {R"(<img src="http://x/c.jpg">)", "http://x/c.jpg"},
      {"http://x/plain.jpg", "http://x/plain.jpg"},
      {"", ""},
      {R"(only "one quote)", "one quote"},
  };
  for (auto& c : images) {
    SCOPED_TRACE(c.text);
    news->setImage(c.text);
    EXPECT_EQ(news->image(), c.kept);
  }
}

TEST(NewsItem, ShareObjectDescribesTheItem) {
  auto news = base::make<DMNews>();
  news->convertDataFromDic(serverNews());
  auto share = news->shareObject();
  EXPECT_TRUE(share->isNews);
  EXPECT_EQ(share->shareMessageType, 3);
  EXPECT_EQ(share->shareTitle, "T");
  EXPECT_EQ(share->shareText, "sum");
  EXPECT_EQ(share->shareMessageID, "n1");
  ASSERT_TRUE(share->attachment);
  EXPECT_EQ(share->attachment->itemType, "3");
  EXPECT_EQ(share->attachment->itemURL, "http://x/a.jpg");
  EXPECT_EQ(share->attachment->itemSubURL, "http://x/a.jpg");

  // An item with no fields set still gives a share object, but with no attachment and message type
  // 0.
  auto bare = base::make<DMNews>()->shareObject();
  EXPECT_FALSE(bare->attachment);
  EXPECT_EQ(bare->shareMessageType, 0);
}

using NewsShareTest = sharetest::ShareTest;

// The handle records each share as a message number with its arguments: first the address, then
// the body. The two shares differ in number and in the group "g5" at the end of the campus
// address, while their bodies are equal.
TEST_F(NewsShareTest, SharesCarryThePostForm) {
  auto news = base::make<DMNews>();
  news->convertDataFromDic(serverNews());
  news->shareToPersonalSpace();
  news->shareToCampusSpace();
  // Fatal, since the lines below index both entries.
  ASSERT_EQ(handle_->sent.size(), 2u);
  EXPECT_EQ(handle_->sent[0].first, 700344);
  EXPECT_EQ(handle_->sent[0].second[0], Value("https://api.test:8443/u9/information/share/n1"));
  EXPECT_EQ(handle_->sent[1].first, 700345);
  EXPECT_EQ(handle_->sent[1].second[0], Value("https://api.test:8443/u9/information/share/n1/g5"));
  const Value body = handle_->sent[0].second[1];
  EXPECT_EQ(body, json(R"({"message":"n1",
      "content":{"content":[{"message":"sum","type":0}],"time":"1400000000000"},
      "delete":"false","enterprise_id":1,"comments":[]})"));
  EXPECT_EQ(handle_->sent[1].second[1], body);

  // The added words follow the summary as a type-42 entry. The mentioned users come last, in a
  // type-23 entry whose object_data is JSON text, not a nested object.
  const Value withMentions = news->generateSpaceMessageData("look", Value::array({"u1", "u2"}));
  EXPECT_EQ(withMentions.valueForKeyPath("content.content"),
            json(R"([{"message":"sum","type":0},{"message":"look","type":42},
                     {"type":23,"item":"u9","object_data":"{\"ids\":[\"u1\",\"u2\"]}"}])"));
}

class NewsStoreTest : public store_test::StoreTest {
 protected:
  // The base set-up has to run before the store is opened.
  void SetUp() override {
    StoreTest::SetUp();
    openStore();
  }
  // Builds a stored row. A null image leaves the column out and "" stores an empty text; the head
  // query has to pass over both.
  static Value row(const std::string& id, const char* showType, const std::string& time, const char* image,
                   const char* cid = "c1", const char* group = "g1") {
    Value r = Value::dictionary({{"_entertainment_id", id},
                                 {"_entertainment_show_type", showType},
                                 {"_entertainment_time", time},
                                 {"_entertainment_cid", cid},
                                 {"_entertainment_group_id", group}});
    if (image) r.set("_entertainment_image", image);
    return r;
  }
  static std::vector<std::string> ids(const Value& rows) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows.count(); ++i) out.push_back(rows[i]["_entertainment_id"].stringValue());
    return out;
  }
};

TEST_F(NewsStoreTest, NewsQueriesAndStoredItemsReadBack) {
  auto dao = std::make_shared<EntertainmentDAO>();
  Value rows = Value::array();
  for (int i = 0; i < 20; ++i) {
    // The suffix runs from 10 to 29, so every time has 13 digits and sorts the same as text or as
    // a number. Odd rows have a picture, even rows have no image column, and s19 has an empty one.
    rows.append(row("s" + std::to_string(i), "1", "14000000000" + std::to_string(10 + i),
                    i == 19 ? "" : (i % 2 ? "http://x/i.jpg" : nullptr)));
  }
  rows.append(row("other", "2", "1500000000000", "http://x/o.jpg", "c2", "g2"));
  dao->save(rows, 7, false);
  // The save reports under the number 7 passed to it; the queries must wait for that report or
  // they could run before the rows are there.
  ASSERT_TRUE(waitForReports(7));

  // The newest with a picture: s19 has an empty one, s18 none, s17 has one.
  EXPECT_EQ(ids(dao->searchNewsHead(Value("1"))), std::vector<std::string>{"s17"});
  EXPECT_EQ(ids(dao->searchNewsHead(Value(2))), std::vector<std::string>{"other"}) << "a number as text";
  EXPECT_EQ(dao->searchNewsHead(Value("9")).count(), 0u);
  const std::vector<std::string> newest = ids(dao->searchNewsDataWithHead(Value("1")));
  // The query stops at 17 rows, newest first: s19 down to s3, with s0 to s2 left out.
  ASSERT_EQ(newest.size(), 17u);
  EXPECT_EQ(newest.front(), "s19");
  EXPECT_EQ(newest.back(), "s3");
  EXPECT_EQ(ids(dao->searchNewsListData(Value("c2"))), std::vector<std::string>{"other"});
  // The channel list has no such limit at this size and gives all 20 rows.
  EXPECT_EQ(dao->searchNewsListData(Value("c1")).count(), 20u);
  EXPECT_EQ(ids(dao->searchNewsListDataByGroupID(Value("g2"))), std::vector<std::string>{"other"});
  // The value is compared as one text. Were it read as part of the condition, it would match every
  // row.
  EXPECT_EQ(dao->searchNewsListData(Value("c1' OR '1'='1")).count(), 0u);

  auto news = base::make<DMNews>();
  // Feeds a row from a real query to the conversion, so the stored column names and those the item
  // reads must agree.
  news->convertFromDBDic(dao->searchNewsHead(Value("2"))[0]);
  EXPECT_EQ(news->newsId, "other");
  EXPECT_EQ(news->cid, "c2");
  EXPECT_EQ(news->showType, "2");
  EXPECT_EQ(news->image(), "http://x/o.jpg");
}

// ---- fun tests ----

Value testPost(Value items, Value realtime) {
  Value post = Value::dictionary({{"message", "m1"}, {"owner", "o1"},
                                  {"content", Value::dictionary({{"content", items}})}});
  // An absent value leaves the key out altogether, which is how the third post below has no
  // realtimeInfo.
  if (realtime.isPresent()) post.set("realtimeInfo", realtime);
  return post;
}

TEST(FunTest, ReadsTheTestFromItsPost) {
  const Value data = json(R"({"title":"Who are you","url":"http://t/1","logo":"/l.png","cover":"/c.png"})");
  // The test's entry comes second, after a plain text one, so it has to be found beyond the first
  // entry. Its data travels as JSON text in object_data.
  const Value items = Value::array({Value::dictionary({{"type", 0}, {"message", "x"}}),
                                    Value::dictionary({{"type", 34}, {"item", "g7"},
                                                       {"object_data", base::Json::write(data)}})});
  const auto games = DMGame::parseObjectDataArr(Value::array(
      {testPost(items, json(R"({"commendation_count":5,"comment_count":"2","share_flag":"1"})")),
       testPost(Value::array(), json(R"({"commendation_count":1})")),
       testPost(Value::array({Value::dictionary({{"item", "g8"}, {"object_data", "{not json"}})}), Value())}));
  // One game for each post, in order, even where the post has no entries or its data cannot be
  // parsed.
  ASSERT_EQ(games.size(), 3u);
  const auto& game = *games[0];
  EXPECT_EQ(game.gameId, "g7");
  EXPECT_EQ(game.title, "Who are you");
  EXPECT_EQ(game.url, "http://t/1");
  EXPECT_EQ(game.logo, "/l.png");
  EXPECT_EQ(game.cover, "/c.png");
  // The count came as a number and is kept as text, like the one that came as text.
  EXPECT_EQ(game.commendation_count, "5");
  EXPECT_EQ(game.comment_count, "2");
  EXPECT_EQ(game.spaceId, "m1");
  EXPECT_EQ(game.ownerId, "o1");
  EXPECT_TRUE(game.shareFlag);

  const auto& empty = *games[1];
  EXPECT_TRUE(empty.gameId.empty());
  EXPECT_TRUE(empty.title.empty());
  EXPECT_TRUE(empty.cover.empty());
  EXPECT_EQ(empty.commendation_count, "1");
  EXPECT_EQ(empty.spaceId, "m1");
  // The entry has no type, and its id is still read although the data beside it does not parse.
  EXPECT_EQ(games[2]->gameId, "g8");
  EXPECT_TRUE(games[2]->url.empty()) << "object data that is not JSON";

  // The flag may come as text or as a number; 1 in either form sets it, while 0 or an absent value
  // does not.
  struct Flag {
    Value value;
    bool set;
  } flags[] = {{Value("1"), true}, {Value(1), true}, {Value("0"), false}, {Value(0), false}, {Value(), false}};
  for (auto& f : flags) {
    SCOPED_TRACE(f.value.description());
    // A new object each time, so a flag set by one case cannot carry over to the next.
    DMGame g;
    Value realtime = Value::dictionary();
    realtime.set("share_flag", f.value);
    g.parseSingleGame(testPost(Value::array(), realtime));
    EXPECT_EQ(g.shareFlag, f.set);
  }
  // An absent list gives no games.
  EXPECT_TRUE(DMGame::parseObjectDataArr(Value()).empty());
}

}  // namespace
}  // namespace news_test
