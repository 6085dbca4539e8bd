// The feed's page files read from their text: the records (every field the tiles and a tap use,
// the letter paper, the post as a value) and the paging mark are those the record reader makes
// from the same text parsed, for files as the ball page, the home feed and the activity wall
// write them and for texts with repeated keys, numbers in place of texts, wrong kinds, a
// channel post and broken JSON; the caches read their files as they did through the parse; a
// page's bytes come with room behind them and read in place as a copy would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Activity/Controllers/ActivityWallCache.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/Controller/PageFileText.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "Toolkit/PageFiles.h"
#include "tests/UI/NewsFieldsSupport.h"

namespace page_file_text_test {
namespace {

using base::Value;

using news_fields_support::fieldsOf;

void expectSameRecords(const std::vector<std::shared_ptr<News>>& a, const std::vector<std::shared_ptr<News>>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(fieldsOf(*a[i]), fieldsOf(*b[i]));
  }
}

// The text road against the record reader over the same text parsed.
void expectSameAsRecordReader(const std::string& text) {
  SCOPED_TRACE(text.substr(0, 300));
  std::string bytes = text;
  const pagefiletext::Page page =
      pagefiletext::read(bytes, pagefiletext::Rules::Feed, {"campusSpaceMessage", "news"}, {"area", "before"});
  const Value file = base::Json::parse(text);
  if (!page.parsed) {
    // Only texts the parse refuses too, or reads only with its integers beyond 64 bits.
    EXPECT_TRUE(!file.isPresent() || text.find("123456789012345678901234567890") != std::string::npos);
    return;
  }
  ASSERT_EQ(page.object, file.isDictionary());
  if (!page.object) return;
  // The featured page reads both lists in file order, through the record reader.
  HomeFeedCache inFileOrder(HomeFeedCache::kFeaturedPage);
  expectSameRecords(page.records, inFileOrder.parseNovelNewsData(file));
  const Value mark = file["area"]["before"];
  EXPECT_EQ(page.markPresent, mark.isPresent());
  EXPECT_EQ(page.mark, page.markPresent ? mark.stringValue() : "");
}

Value objectText(const Value& object) { return Value(base::Json::write(object)); }

// A post as the server sends it, with a picture, a letter paper or a duel's pictures.
Value post(int n, const std::string& time, Value parts, int messageType = 0) {
  return Value::dictionary(
      {{"message", Value(std::to_string(n))},
       {"message_type", messageType},
       {"space_type", "0"},
       {"owner", "20002"},
       {"messageInfo", Value::dictionary({{"1", n % 3}, {"19", "true"}})},
       {"realtimeInfo", Value::dictionary({{"commendation_count", n}, {"comment_count", "3"}})},
       {"content", Value::dictionary({{"time", Value(time)}, {"name", "演示同学乙"}, {"avatar", "/a.jpg"},
                                      {"publisher", "20002"}, {"flag", "1"}, {"content", parts}})}});
}
Value picture(int n, int h, const char* user = "20002") {
  return Value::dictionary(
      {{"type", 7},
       {"object_data",
        objectText(Value::dictionary({{"type", 3}, {"uri", Value("/p/" + std::to_string(n) + ".jpg")},
                                      {"user_id", user},
                                      {"meta_data", objectText(Value::dictionary(
                                                        {{"thumbnailWidth", 143}, {"thumbnailHeight", h}}))}}))}});
}
Value text(const char* message, int type = 0) { return Value::dictionary({{"type", type}, {"message", message}}); }

Value posts() {
  Value list = Value::array();
  list.append(post(1, "1766000000000", Value::array({text("@A(11)图片一"), picture(1, 1300)})));
  list.append(post(2, "1766000300000", Value::array({text("只有文字")})));
  list.append(post(3, "1766000100000",
                   Value::array({Value::dictionary(
                       {{"type", 28},
                        {"object_data", objectText(Value::dictionary({{"type", 28}, {"name", "paper2"}, {"fontSize", "18"}}))}})})));
  list.append(post(4, "1766000200000",
                   Value::array({Value::dictionary({{"type", 25}, {"item", "77"}}), picture(4, 200, "77"),
                                 picture(5, 300, "78"), text("挑战")}),
                   4000));
  list.append(post(5, "1766000250000",
                   Value::array({Value::dictionary(
                       {{"type", 7},
                        {"object_data", objectText(Value::dictionary({{"type", 5}, {"uri", "/v.mp4"}, {"local_uri", "/l/v.mp4"},
                                                                      {"meta_data", "{\"thumbnailHeight\":-1}"}}))}})})));
  return list;
}

class PageFileTextTest : public ::testing::Test {
 protected:
  void SetUp() override { session_->setAccount(Value::dictionary({{"userID", "42"}})); }
  void TearDown() override { session_->setAccount(Value::dictionary()); }
  base::test::TaskEnvironment env_;
  gfx::ScopedTextMeasurer measurer_{std::make_shared<gfx::FakeTextMeasurer>()};
  std::shared_ptr<CampusSingleton> session_ = CampusSingleton::sharedInstance();
};

TEST_F(PageFileTextTest, FilesAsTheFeedsWriteThemReadAsTheRecordReaderReadsThem) {
  HomeFeedCache ball(HomeFeedCache::kBallPage);
  expectSameAsRecordReader(
      base::Json::write(ball.parserUIStruct(Value::dictionary({{"area", Value::dictionary({{"infos", posts()}, {"before", 7}})}}))));
  HomeFeedCache latest(HomeFeedCache::kLatestPage);
  const Value news = Value::array({Value::dictionary({{"cid", "30"}, {"id", "77"}, {"title", "校园新闻"},
                                                      {"time", "1766000150000"}, {"image", "<img src=\"/n/77.jpg\"/>"},
                                                      {"md_w", 300}, {"md_h", 200}, {"sm_w", 120}, {"sm_h", 80}})});
  expectSameAsRecordReader(base::Json::write(latest.parserUIStruct(
      Value::dictionary({{"homePage", Value::dictionary({{"campusSpaceMessage", posts()}, {"news", news}})}}))));
  ActivityWallCache wall("42", "91001");
  expectSameAsRecordReader(base::Json::write(
      wall.parserUIStruct(Value::dictionary({{"myspace", Value::dictionary({{"messages", posts()}})}}))));
}

TEST_F(PageFileTextTest, OddTextsReadAsTheRecordReaderReadsThem) {
  const char* texts[] = {
      // Repeated keys keep their last value: of the file, of a wrapper, its display keys, the post.
      R"({"news":[{"DispalyData":{"cid":"1","title":"old"}}],"area":{"before":"1"},"news":[{"DispalyData":{"cid":"2","title":"a","title":"b","time":"5"},"CampusSpace":{"owner":"x","owner":"y"}}],"area":{"before":"2"}})",
      R"({"campusSpaceMessage":[{"DispalyData":{"time":"3"},"DispalyData":{"time":"4","newsId":"n","flag":"a","flag":7},"CampusSpace":1,"CampusSpace":{"messageInfo":{"1":"2","1":3}}}]})",
      // Numbers, bools and nulls where texts stand.
      R"({"campusSpaceMessage":[{"DispalyData":{"newsId":12,"time":1.5e12,"titleLines":"3","news_h":200,"news_w":143.0,"news_long_pic":1,"commendationCount":true,"commentCount":false,"shareCount":null,"cid":null,"displayType":"28","object_data":{"object_data":"{\"name\":\"p\",\"fontSize\":16.5}"},"attachmentType":5,"avatar":-0,"name":1e2,"publisher":18446744073709551615,"flag":null,"pkChallengerImgURLString":false},"CampusSpace":{"message_type":0,"space_type":2.5,"owner":20002,"messageInfo":{"1":true}}}],"area":{"before":12}})",
      // Wrong kinds: wrappers, display keys, posts, paper, local file, marks.
      R"({"campusSpaceMessage":["text",7,null,[],{"DispalyData":[1]},{"DispalyData":"x"},{"DispalyData":{"displayType":28,"object_data":"{}","local_uri":5},"CampusSpace":"a post as text"},{"DispalyData":{"displayType":28,"object_data":{"object_data":7},"local_uri":"","news_long_pic":"1"},"CampusSpace":null},{"DispalyData":{"local_uri":"/l.jpg","title":{"a":1},"time":[1]},"CampusSpace":{"messageInfo":[1]}}],"news":{"a":1},"area":{"before":null}})",
      R"({"campusSpaceMessage":{"DispalyData":{}},"news":"x","area":{"before":[1,2]}})",
      R"({"campusSpaceMessage":[],"area":"before"})",
      // A channel post: its record comes from its programmes.
      R"({"campusSpaceMessage":[{"DispalyData":{"newsId":"c","object_data":{"type":29,"object_data":"{\"channel_id\":\"9\",\"channel_name\":\"频道\",\"schedule_list\":[{\"time\":\"12\",\"start_time\":\"1766000000000\",\"video\":{\"name\":\"节目\",\"cover\":\"/c.jpg\"}}]}"},"news_h":"100"},"CampusSpace":{"owner":"o","message_type":"5"}}]})",
      // An integer beyond 64 bits: the parse reads it, the text road leaves it to the parse.
      R"({"news":[{"DispalyData":{"cid":"9","newsId":123456789012345678901234567890}}]})",
      // No records, no object, no JSON.
      R"({})", R"([{"DispalyData":{}}])", R"("text")", "", R"({"news":[{"DispalyData":{"cid":"1"}}],)",
      "{\"news\":[{\"DispalyData\":{\"cid\":\"1\"},\"CampusSpace\":{\"a\":\"\xC3\x28\"}}]}",
  };
  for (const char* t : texts) expectSameAsRecordReader(t);
}

TEST_F(PageFileTextTest, TheCachesReadTheirFilesAsTheParsedFileReads) {
  // The ball page: newest first, the cursor from the file, the post read when a tap asks.
  HomeFeedCache ball(HomeFeedCache::kBallPage);
  ASSERT_TRUE(ball.saveToFile(Value::dictionary({{"area", Value::dictionary({{"infos", posts()}, {"before", "9"}})}}), 1));
  const auto bytes = base::FileUtil::readFile(ball.folder() + "/1.txt");
  ASSERT_TRUE(bytes);
  HomeFeedCache reader(HomeFeedCache::kBallPage);
  std::vector<std::shared_ptr<News>> read;
  ASSERT_TRUE(reader.readFile(1, read));
  HomeFeedCache parsed(HomeFeedCache::kBallPage);
  expectSameRecords(read, parsed.parseNovelNewsData(base::Json::parse(*bytes)));
  EXPECT_EQ(reader.beforeTime(), "9");
  ASSERT_EQ(read.size(), 5u);
  EXPECT_EQ(read[0]->newsId, "2");
  EXPECT_EQ(read[0]->novelSpaceDic["content"]["content"][0]["message"].stringValue(), "只有文字");
  // A file the text road leaves to the parse still reads, and one with no records keeps the
  // cursor.
  ASSERT_TRUE(base::FileUtil::writeFile(ball.folder() + "/2.txt",
                                        R"({"campusSpaceMessage":[{"DispalyData":{"newsId":123456789012345678901234567890,"time":"1"}}],"area":{"before":"8"}})"));
  ASSERT_TRUE(reader.readFile(2, read));
  ASSERT_EQ(read.size(), 6u);
  EXPECT_EQ(read[5]->newsId, "1.2345678901234568e+29");
  EXPECT_EQ(reader.beforeTime(), "8");
  ASSERT_TRUE(base::FileUtil::writeFile(ball.folder() + "/3.txt", R"({"area":{"before":"1"}})"));
  ASSERT_TRUE(reader.readFile(3, read));
  EXPECT_EQ(reader.beforeTime(), "8");

  // The wall reads its display list alone, newest first.
  ActivityWallCache wall("42", "91001");
  ASSERT_TRUE(wall.saveToFile(Value::dictionary({{"myspace", Value::dictionary({{"messages", posts()}})}})));
  std::vector<std::shared_ptr<base::Object>> records;
  ASSERT_TRUE(wall.readFile(records));
  const auto wallBytes = base::FileUtil::readFile(
      base::AppFolders::caches() + "/" + ActivityWallCache::kFolder + "/42/91001/1.txt");
  ASSERT_TRUE(wallBytes);
  const auto expected = ActivityWallCache::parseMajorActivitysData(base::Json::parse(*wallBytes));
  std::vector<std::shared_ptr<News>> wallRecords;
  for (const auto& record : records) wallRecords.push_back(std::dynamic_pointer_cast<News>(record));
  expectSameRecords(wallRecords, expected);
}

TEST_F(PageFileTextTest, PagesComeWithRoomBehindAndReadAsTheCommonReaderReads) {
  const std::string dir = base::AppFolders::caches() + "/page_room";
  ASSERT_TRUE(base::FileUtil::createDirectory(dir));
  std::string big(200000, 'x');  // more than one read of the common reader
  big[70000] = '\0';
  const std::string texts[] = {"", "{}", std::string("a\0b", 3), big};
  for (int n = 1; n <= 4; ++n)
    ASSERT_TRUE(base::FileUtil::writeFile(dir + "/" + std::to_string(n) + ".txt", texts[n - 1]));
  // Each page read fresh, then each read into the text of the page read before it and handed
  // back (the big page first, so a short page lands in a text that held more): a page holds its
  // own bytes alone, with zeros behind them.
  for (const bool handBack : {false, true}) {
    for (const int n : {1, 2, 3, 4, 4, 3, 1, 2}) {
      const std::string& text = texts[n - 1];
      SCOPED_TRACE("page " + std::to_string(n) + (handBack ? ", read into a handed-back text" : ""));
      auto bytes = pagefiles::read(dir, n);
      ASSERT_TRUE(bytes);
      EXPECT_EQ(text, *bytes);
      ASSERT_GE(bytes->capacity() - bytes->size(), pagefiles::kSpare);
      EXPECT_EQ(std::string(pagefiles::kSpare, '\0'), std::string(bytes->data() + bytes->size(), pagefiles::kSpare));
      if (handBack) pagefiles::recycle(std::move(*bytes));
    }
  }
  EXPECT_FALSE(pagefiles::read(dir, 9)) << "no such page";
  EXPECT_FALSE(pagefiles::read("", 1));
  ASSERT_TRUE(base::FileUtil::createDirectory(dir + "/5.txt"));
  EXPECT_FALSE(pagefiles::read(dir, 5)) << "a folder is no page";

  // A text read in place and the same text without room behind it give the same records.
  HomeFeedCache ball(HomeFeedCache::kBallPage);
  ASSERT_TRUE(ball.saveToFile(Value::dictionary({{"area", Value::dictionary({{"infos", posts()}, {"before", "9"}})}}), 1));
  auto roomy = pagefiles::read(ball.folder(), 1);
  ASSERT_TRUE(roomy);
  std::string tight(roomy->data(), roomy->size());
  tight.shrink_to_fit();
  const auto a = pagefiletext::read(*roomy, pagefiletext::Rules::Feed, {"campusSpaceMessage", "news"}, {"area", "before"});
  const auto b = pagefiletext::read(tight, pagefiletext::Rules::Feed, {"campusSpaceMessage", "news"}, {"area", "before"});
  ASSERT_TRUE(a.parsed);
  ASSERT_TRUE(b.parsed);
  EXPECT_EQ(a.mark, b.mark);
  expectSameRecords(a.records, b.records);
}

// A page's records keep the file their text was read from, not the text: their posts are the
// text's even after the page was written anew or removed, the file is closed with the last of
// them, and past the limit of open files the records keep the text as before.
TEST_F(PageFileTextTest, RecordsOfAKeptFileReadTheirPostsFromItsTextAfterThePageChanged) {
  const auto postsOf = [](const std::vector<std::shared_ptr<News>>& records) {
    std::vector<std::string> out;
    for (const auto& record : records) out.push_back(base::Json::write(record->novelSpaceDic.value()));
    std::sort(out.begin(), out.end());  // the ball page shows its posts newest first
    return out;
  };
  const auto page = [](int first) {
    Value list = Value::array();
    for (int i = first; i < first + 3; ++i) list.append(post(i, std::to_string(1766000000000LL + i), Value::array({text(("第" + std::to_string(i) + "条").c_str())})));
    return Value::dictionary({{"area", Value::dictionary({{"infos", list}, {"before", "9"}})}});
  };
  const int keptBefore = pagefiles::KeptFile::keptCount();
  HomeFeedCache feed(HomeFeedCache::kBallPage);
  ASSERT_TRUE(feed.saveToFile(page(1), 1));
  ASSERT_TRUE(feed.saveToFile(page(11), 2));
  auto text1 = pagefiles::read(feed.folder(), 1);
  auto text2 = pagefiles::read(feed.folder(), 2);
  ASSERT_TRUE(text1 && text2);
  const auto expected1 = postsOf(pagefiletext::read(*text1, pagefiletext::Rules::Feed, {"campusSpaceMessage", "news"}, {"area", "before"}).records);
  const auto expected2 = postsOf(pagefiletext::read(*text2, pagefiletext::Rules::Feed, {"campusSpaceMessage", "news"}, {"area", "before"}).records);
  ASSERT_EQ(expected1.size(), 3u);

  std::vector<std::shared_ptr<News>> first;
  std::vector<std::shared_ptr<News>> second;
  ASSERT_TRUE(feed.readFile(1, first));
  ASSERT_TRUE(feed.readFile(2, second));
  EXPECT_EQ(pagefiles::KeptFile::keptCount(), keptBefore + 2);
  // Page 1 written anew, page 2 removed, before any post was asked for.
  ASSERT_TRUE(feed.saveToFile(page(21), 1));
  base::FileUtil::removeItem(feed.folder() + "/2.txt");
  EXPECT_EQ(postsOf(first), expected1);
  EXPECT_EQ(postsOf(second), expected2);
  EXPECT_EQ(pagefiles::KeptFile::keptCount(), keptBefore) << "read once, the files are closed";
  first.clear();
  second.clear();

  // At the limit, a page's records keep its text.
  ASSERT_TRUE(feed.saveToFile(page(1), 1));
  std::vector<pagefiles::KeptFile> held;
  while (pagefiles::KeptFile::keptCount() < pagefiles::KeptFile::kMaxKept) {
    held.emplace_back();
    ASSERT_TRUE(pagefiles::read(feed.folder(), 1, &held.back()));
    ASSERT_TRUE(held.back().isOpen());
  }
  pagefiles::KeptFile over;
  ASSERT_TRUE(pagefiles::read(feed.folder(), 1, &over));
  EXPECT_FALSE(over.isOpen());
  std::vector<std::shared_ptr<News>> atLimit;
  ASSERT_TRUE(feed.readFile(1, atLimit));
  ASSERT_TRUE(feed.saveToFile(page(21), 1));
  EXPECT_EQ(postsOf(atLimit), expected1);
  held.clear();
  EXPECT_EQ(pagefiles::KeptFile::keptCount(), keptBefore);
}

TEST_F(PageFileTextTest, AWallThatReadBeforeItsFolderWasMadeReadsThePagesWrittenLater) {
  ActivityWallCache wall("42", "91002");
  std::vector<std::shared_ptr<base::Object>> records;
  EXPECT_FALSE(wall.readFile(records)) << "no folder, no page";
  ASSERT_TRUE(wall.saveToFile(Value::dictionary({{"myspace", Value::dictionary({{"messages", posts()}})}})));
  ASSERT_TRUE(wall.readFile(records));
  EXPECT_EQ(5u, records.size());
  wall.deleteOldData();
  wall.fileReadNumber = 1;
  records.clear();
  EXPECT_FALSE(wall.readFile(records)) << "a refresh removed the page";
  EXPECT_TRUE(records.empty());
}

}  // namespace
}  // namespace page_file_text_test
