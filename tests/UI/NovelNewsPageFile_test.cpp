// A waterfall page file read from its text: the items (every field the page and its tiles use,
// the letter paper, the post as a value) and the paging mark are those of the same text parsed
// into a record and read from it, for files as the page writes them and for texts with repeated
// keys, numbers in place of texts, wrong kinds, integers beyond 64 bits and broken JSON; each
// post is read from the file only when asked for, once for the whole file, and an assigned
// value replaces it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/NovelThings/Controllers/NovelNewsPageCache.h"
#include "tests/UI/NewsFieldsSupport.h"

namespace novel_news_page_file_test {
namespace {

using base::Value;

using news_fields_support::fieldsOf;

// The text road against the record road for the same text.
void expectSameAsRecord(const std::string& text) {
  SCOPED_TRACE(text.substr(0, 300));
  std::string before = "unchanged";
  const auto fromText = NovelNewsPageCache::parseNovelNewsText(text, &before);
  const Value record = base::Json::parse(text);
  std::string beforeOfRecord = "unchanged";
  std::vector<std::shared_ptr<News>> fromRecord;
  if (record.isDictionary()) {
    if (record["before"].isPresent()) beforeOfRecord = record["before"].stringValue();
    fromRecord = NovelNewsPageCache::parseNovelNewsData(record);
  }
  EXPECT_EQ(before, beforeOfRecord);
  ASSERT_EQ(fromText.size(), fromRecord.size());
  for (std::size_t i = 0; i < fromText.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(fieldsOf(*fromText[i]), fieldsOf(*fromRecord[i]));
    EXPECT_TRUE(fromText[i]->novelSpaceDic.value() == fromRecord[i]->novelSpaceDic.value());
    EXPECT_EQ(fromText[i]->letterPaper != nullptr, fromRecord[i]->letterPaper != nullptr);
  }
}

// A reply part as the server sends it: picture posts, a letter-paper post, text-only posts,
// a video post and news items.
Value replyPart() {
  const auto picture = [](int n, int h) {
    return Value::dictionary(
        {{"type", 7},
         {"object_data", Value(base::Json::write(Value::dictionary(
                             {{"type", 3}, {"uri", Value("/p/" + std::to_string(n) + ".jpg")},
                              {"meta_data", Value(base::Json::write(Value::dictionary(
                                                {{"thumbnailWidth", 400}, {"thumbnailHeight", h}})))}})))}});
  };
  const auto post = [](int n, const std::string& time, Value parts) {
    return Value::dictionary(
        {{"message", Value(std::to_string(n))},
         {"message_type", "0"},
         {"space_type", "2"},
         {"owner", "20002"},
         {"messageInfo", Value::dictionary({{"19", "true"}})},
         {"realtimeInfo", Value::dictionary({{"commendation_count", n}, {"comment_count", "3"}})},
         {"content", Value::dictionary({{"time", Value(time)}, {"name", "演示同学乙"}, {"avatar", "/a.jpg"},
                                        {"publisher", "20002"}, {"flag", "1"}, {"content", parts}})}});
  };
  Value posts = Value::array();
  posts.append(post(1, "1766000000000",
                    Value::array({Value::dictionary({{"type", 0}, {"message", "图片一"}}), picture(1, 300)})));
  posts.append(post(2, "1766000300000", Value::array({Value::dictionary({{"type", 0}, {"message", "只有文字"}})})));
  posts.append(post(3, "1766000100000",
                    Value::array({Value::dictionary(
                        {{"type", 28},
                         {"object_data", Value(base::Json::write(Value::dictionary(
                                             {{"type", 28}, {"name", "paper2"}, {"fontSize", "18"}})))}})})));
  posts.append(post(4, "1766000200000",
                    Value::array({Value::dictionary(
                        {{"type", 7},
                         {"object_data", Value(base::Json::write(Value::dictionary(
                                             {{"type", 5}, {"uri", "/v.mp4"}, {"local_uri", "/local/v.mp4"},
                                              {"meta_data", "{\"thumbnailWidth\":300,\"thumbnailHeight\":-1}"}})))}})})));
  posts.append(post(5, "1766000250000", Value::array({Value::dictionary({{"type", 0}, {"message", "又一条文字"}})})));
  Value news = Value::array();
  news.append(Value::dictionary({{"cid", "30"}, {"id", "77"}, {"title", "校园新闻"}, {"time", "1766000150000"},
                                 {"summary", "摘要"}, {"image", "<img src=\"/n/77.jpg\"/>"}, {"md_w", 300},
                                 {"md_h", 200}, {"sm_w", 120}, {"sm_h", 80}}));
  return Value::dictionary({{"news", news}, {"campusSpaceMessage", posts}, {"before", "1765999999999"}});
}

class NovelNewsPageFileTest : public ::testing::Test {
 protected:
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
};

TEST_F(NovelNewsPageFileTest, AFileAsThePageWritesItReadsAsItsRecord) {
  NovelNewsPageCache cache;
  const std::string text = base::Json::write(cache.parserUIStruct(replyPart()));
  expectSameAsRecord(text);
  const auto items = NovelNewsPageCache::parseNovelNewsText(text);
  ASSERT_EQ(items.size(), 6u);
  // Newest first, the news item among the posts; the text-only posts on their letter papers.
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item->newsId);
  EXPECT_EQ(ids, (std::vector<std::string>{"2", "5", "4", "77", "3", "1"}));
  ASSERT_TRUE(items[0]->letterPaper);
  EXPECT_EQ(items[0]->letterPaper->name, "default0");
  ASSERT_TRUE(items[4]->letterPaper);
  EXPECT_EQ(items[4]->letterPaper->name, "paper2");
  EXPECT_EQ(items[4]->letterPaper->fontsize, "18.000000");
  // Two posts on the same paper get papers of their own.
  ASSERT_TRUE(items[1]->letterPaper);
  EXPECT_NE(items[0]->letterPaper, items[1]->letterPaper);
  EXPECT_EQ(items[1]->letterPaper->name, "default0");
  EXPECT_EQ(items[1]->letterPaper->fontsize, items[0]->letterPaper->fontsize);
  EXPECT_EQ(items[2]->localURL(), "/local/v.mp4");
  EXPECT_EQ(items[3]->cid, "30");
  EXPECT_TRUE(items[5]->isSHowLuckyNumber());
}

TEST_F(NovelNewsPageFileTest, OddTextsReadAsTheirRecords) {
  const char* texts[] = {
      // Repeated keys keep their last value: of the record, of a wrapper, of its display keys
      // and of the post.
      R"({"news":[{"DispalyData":{"cid":"1","title":"old"}}],"before":"1","news":[{"DispalyData":{"cid":"2","title":"a","title":"b","time":"5"},"CampusSpace":{"owner":"x","owner":"y"}}],"before":"2"})",
      R"({"campusSpaceMessage":[{"DispalyData":{"time":"3"},"DispalyData":{"time":"4","newsId":"n"},"CampusSpace":1,"CampusSpace":{"content":{"flag":"a","flag":"b"}}}]})",
      // Numbers, bools and nulls where texts stand.
      R"({"campusSpaceMessage":[{"DispalyData":{"newsId":12,"time":1.5e12,"titleLines":"3","news_h":200,"news_w":143.0,"commendationCount":true,"commentCount":false,"shareCount":null,"cid":null,"displayType":"28","object_data":{"object_data":"{\"name\":\"p\",\"fontSize\":16.5}"},"attachmentType":5,"avatar":-0,"name":1e2,"publisher":18446744073709551615},"CampusSpace":{"message_type":0,"space_type":2.5,"owner":20002,"content":{"flag":true}}}],"before":12})",
      // An integer beyond 64 bits, read as a double.
      R"({"news":[{"DispalyData":{"cid":"9","newsId":123456789012345678901234567890,"time":"7"},"CampusSpace":{"id":123456789012345678901234567890}}],"before":99999999999999999999999})",
      // Wrong kinds: wrappers, display keys, posts, paper and local file.
      R"({"campusSpaceMessage":["text",7,null,[],{"DispalyData":[1]},{"DispalyData":"x"},{"DispalyData":{"displayType":28,"object_data":"{}","local_uri":5},"CampusSpace":"a post as text"},{"DispalyData":{"displayType":28,"object_data":{"object_data":7},"local_uri":""},"CampusSpace":null},{"DispalyData":{"local_uri":"/l.jpg","title":{"a":1},"time":[1]}}],"news":{"a":1},"before":null})",
      R"({"campusSpaceMessage":{"DispalyData":{}},"news":"x","before":[1,2]})",
      // Times that are no numbers sort as 0 and keep their order.
      R"({"campusSpaceMessage":[{"DispalyData":{"newsId":"a","time":"x"}},{"DispalyData":{"newsId":"b","time":"2"}},{"DispalyData":{"newsId":"c"}},{"DispalyData":{"newsId":"d","time":"1e400"}}]})",
      // No items, no object, no JSON.
      R"({})", R"([{"DispalyData":{}}])", R"("text")", "12", "", "   ",
      R"({"news":[{"DispalyData":{"cid":"1"}}],)", R"({"news":[{"DispalyData":{"cid":"1"},"CampusSpace":{"a":1,}}]})",
      "{\"news\":[{\"DispalyData\":{\"cid\":\"1\"},\"CampusSpace\":{\"a\":\"\xC3\x28\"}}]}",
      R"({"news":[{"DispalyData":{"cid":"1"}}]} trailing)",
      R"({"news":[{"DispalyData":{"cid":"1","md":1e400}}]})",
  };
  for (const char* text : texts) expectSameAsRecord(text);
}

TEST_F(NovelNewsPageFileTest, APostIsReadFromTheFileWhenAskedFor) {
  NovelNewsPageCache cache;
  const Value part = replyPart();
  auto items = NovelNewsPageCache::parseNovelNewsText(base::Json::write(cache.parserUIStruct(part)));
  ASSERT_EQ(items.size(), 6u);
  // The file's other items go first: its text stays with the items still shown.
  const auto last = items[5];
  const auto other = items[2];
  const auto text = items[0];
  items.clear();
  EXPECT_EQ(last->novelSpaceDic["message"].stringValue(), "1");
  EXPECT_TRUE(last->novelSpaceDic.value() == part["campusSpaceMessage"][0]);
  EXPECT_EQ(other->novelSpaceDic["message"].stringValue(), "4");
  EXPECT_TRUE(other->novelSpaceDic.value() == part["campusSpaceMessage"][3]);
  // One parse serves the file: its posts are parts of one record.
  EXPECT_TRUE(other->novelSpaceDic.isDictionary());
  // A value set replaces the file's post, before or after it was read.
  other->novelSpaceDic = Value();
  EXPECT_FALSE(other->novelSpaceDic.isPresent());
  EXPECT_TRUE(other->novelSpaceDic.value().isNil());
  text->novelSpaceDic = Value::dictionary({{"id", "9001"}});
  EXPECT_EQ(text->novelSpaceDic["id"].stringValue(), "9001");
  EXPECT_FALSE(text->isSHowLuckyNumber());
  EXPECT_TRUE(last->isSHowLuckyNumber());
  // A value read as a reference stays the item's own.
  const Value& post = last->novelSpaceDic;
  EXPECT_EQ(post["owner"].stringValue(), "20002");
  // The news item has no post of its own.
  auto again = NovelNewsPageCache::parseNovelNewsText(base::Json::write(cache.parserUIStruct(part)));
  ASSERT_EQ(again.size(), 6u);
  EXPECT_FALSE(again[3]->novelSpaceDic.isPresent());
  EXPECT_TRUE(again[3]->novelSpaceDic.value().isNil());
}

}  // namespace
}  // namespace novel_news_page_file_test
