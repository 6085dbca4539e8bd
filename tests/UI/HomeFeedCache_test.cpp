// The home feed's page files: a page reply rewritten into its display form, written as a
// numbered file in the page's per-user folder, read back into feed records in tile order, and
// the record of the user's own new post.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Main/Controller/HomeFeedCache.h"
#include "UI/Main/Model/CampusSpaceContent.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"

namespace home_feed_cache_test {
namespace {

using base::Value;

// Shorthand that lets the cases below be written as raw JSON text.
Value json(const std::string& text) { return base::Json::parse(text); }

// A part carrying an object (as JSON text, its meta as JSON text inside it).
Value objectPart(int partType, Value object, const Value& meta = Value()) {
  // The meta goes in as text inside an object that is itself turned into text, so a reader has to
  // parse twice to reach a size. With no meta given, the "meta_data" key is left out altogether
  // rather than sent empty.
  if (meta.isPresent()) object.set("meta_data", Value(base::Json::write(meta)));
  return Value::dictionary({{"type", partType}, {"object_data", Value(base::Json::write(object))}});
}
// The address goes in as "sub_uri" with no "uri" beside it, and "user_id" tells whose picture it
// is, which the duel test relies on.
Value picture(const char* uri, const char* user, const Value& meta) {
  return objectPart(7, Value::dictionary({{"type", 3}, {"sub_uri", uri}, {"user_id", user}}), meta);
}
// Builds a post in the shape of a reply: "message" holds the id, and the parts sit in a "content"
// list inside the outer "content" object. The publisher is "pub" for each post built here, while
// the time is passed as text.
Value post(const char* id, const char* time, Value parts, int messageType = 0) {
  return Value::dictionary({{"message", id}, {"owner", "o"}, {"message_type", messageType},
                            {"space_type", 0},
                            {"content", Value::dictionary({{"publisher", "pub"}, {"name", "N"},
                                                           {"time", time}, {"content", parts}})}});
}
// Sends a single item through parserUIStruct and hands back the display half of its tile, so the
// tile tests need no file. The "homePage" wrapper suits the latest and featured pages; the ball
// page takes its posts from "area" and "infos" instead.
Value displayOf(HomeFeedCache& cache, const Value& item, const char* list = "campusSpaceMessage") {
  const Value page = cache.parserUIStruct(
      Value::dictionary({{"homePage", Value::dictionary({{list, Value::array({item})}})}}));
  return page[list][0]["DispalyData"];
}

// Signs in user 42 for each test. The id shows up in the cache's folder path, and the name and
// avatar end up in the record of the user's own post.
class HomeFeedCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_->setAccount(Value::dictionary({{"userID", "42"}, {"name", "Me"}}));
    session_->setStudent(Value::dictionary({{"user_id", "42"}, {"avatar", "http://a/me"}}));
  }
  void TearDown() override {
    // The session is one shared instance that outlives the test, so the account and student are
    // emptied again to keep user 42 out of whatever runs next.
    session_->setAccount(Value::dictionary());
    session_->setStudent(Value::dictionary());
  }
  // Declared before session_, so the environment is up before the shared session is first fetched
  // and is torn down after the pointer is released.
  base::test::TaskEnvironment env_;
  std::shared_ptr<CampusSingleton> session_ = CampusSingleton::sharedInstance();
};

// Tiles are 143 wide and heights are scaled to that width. A small picture at least 286 wide,
// twice the tile, is used as it is; a narrower one gives way to the medium size, and the address
// gets "_sm" or "_md" to match.
TEST_F(HomeFeedCacheTest, NewsPictureSizeAndVariant) {
  struct Case {
    const char* item;
    const char* h;
    const char* url;
  };
  // First row: 285 is one short of 286, so the medium size counts, and 450 * 143 / 300 = 214.5 is
  // cut to 214. Second row: 286 is enough, so 286 * 143 / 286 = 143. Where the medium width cannot
  // be divided by, or the result is not finite, the height falls back to 100. The last row shows
  // that an image without a quoted address loses only its address; the height is still worked out.
  const Case cases[] = {
      {R"({"sm_w":285,"md_w":300,"md_h":450,"image":"<img src=\"http://i/1\">"})", "214",
       "http://i/1_md"},
      {R"({"sm_w":286,"sm_h":286,"md_w":300,"md_h":450,"image":"\"http://i/1\""})", "143",
       "http://i/1_sm"},
      {R"({"sm_w":100,"md_h":450})", "100", nullptr},                   // no medium width
      {R"({"sm_w":100,"md_w":0,"md_h":450})", "100", nullptr},          // width 0
      {R"({"sm_w":100,"md_w":-5,"md_h":450})", "100", nullptr},         // negative width
      {R"({"sm_w":100,"md_w":300,"md_h":-450})", "0", nullptr},         // negative height clamps
      {R"({"sm_w":100,"md_w":1e-300,"md_h":1e300})", "100", nullptr},   // not finite
      {R"({"sm_w":100,"md_w":300,"md_h":450,"image":"no quotes"})", "214", nullptr},
  };
  HomeFeedCache cache(HomeFeedCache::kFeaturedPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    const Value d = displayOf(cache, json(c.item), "news");
    EXPECT_EQ(d["news_w"], Value("143"));
    EXPECT_EQ(d["news_h"], Value(c.h));
    // A null url in the table means the key must be missing, which is not the same as being
    // present with empty text.
    EXPECT_EQ(d["imageURLString"].isPresent(), c.url != nullptr);
    if (c.url) {
      EXPECT_EQ(d["imageURLString"], Value(c.url));
    }
  }
}

// Covers the height of a post's picture and the separate mark for very long pictures, which can
// come from the scaled height or from the source height alone.
TEST_F(HomeFeedCacheTest, PostPictureSizesAndLongMark) {
  struct Case {
    const char* name;
    Value part;
    const char* h;
    const char* longPic;  // nullptr: not set
  };
  // Tall: 1500 * 143 / 200 = 1072.5, cut to 1072 and marked long. Just below: 1398 * 143 / 200 =
  // 999.57, cut to 999 and not marked; rounding would have given 1000. With only a source height
  // of 1001 there is nothing to scale, so the height is the fallback 100 while the mark is still
  // set. A video with thumbnail height -1 also gets 100, not the 0 that a negative news height is
  // clamped to, and carries no mark at all.
  const Case cases[] = {
      {"tall", picture("p", "u", json(R"({"thumbnailWidth":200,"thumbnailHeight":1500})")), "1072",
       "1"},
      {"just below", picture("p", "u", json(R"({"thumbnailWidth":200,"thumbnailHeight":1398})")),
       "999", "0"},
      {"source height only", picture("p", "u", json(R"({"srcHeight":1001})")), "100", "1"},
      {"video without thumbnail",
       objectPart(7, Value::dictionary({{"type", 5}, {"uri", "v"}}),
                  json(R"({"thumbnailWidth":200,"thumbnailHeight":-1})")),
       "100", nullptr},
  };
  HomeFeedCache cache(HomeFeedCache::kFeaturedPage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Value d = displayOf(cache, post("m", "1", Value::array({c.part})));
    EXPECT_EQ(d["news_h"], Value(c.h));
    // "0" and a missing key are different answers: a picture that is not long says "0", while the
    // video tile has no such key.
    EXPECT_EQ(d["news_long_pic"].isPresent(), c.longPic != nullptr);
    if (c.longPic) {
      EXPECT_EQ(d["news_long_pic"], Value(c.longPic));
    }
  }
}

TEST_F(HomeFeedCacheTest, DuelPicturesCaptionsAndMarks) {
  HomeFeedCache cache(HomeFeedCache::kFeaturedPage);
  // Already 143 wide, so scaling leaves these pictures as they are and only the choice between
  // them is tested.
  const Value meta = json(R"({"thumbnailWidth":143,"thumbnailHeight":50})");
  // The type-25 part names user U. Text and pictures of X are placed ahead of U's on purpose, so
  // taking simply the first text or the first picture would give the wrong tile.
  const Value duel = post("d", "1",
                          Value::array({Value::dictionary({{"type", 25}, {"item", "U"}}),
                                        Value::dictionary({{"type", 0}, {"item", "X"}, {"message", "other"}}),
                                        Value::dictionary({{"type", 0}, {"item", "U"}, {"message", "mine"}}),
                                        picture("http://x/1", "X", meta), picture("http://u/1", "U", meta),
                                        picture("http://x/2", "X", meta)}),
                          4000);
  const Value d = displayOf(cache, duel);
  EXPECT_EQ(d["imageURLString"], Value("http://u/1"));
  EXPECT_EQ(d["pkChallengerImgURLString"], Value("http://x/1"));
  EXPECT_EQ(d["title"], Value("mine"));
  EXPECT_EQ(d["newsId"], Value("d"));

  // A type-53 part makes the plain text, uncut, the caption, over an earlier one.
  const std::string longText(150, 'a');
  const Value linked = post("l", "1", Value::array({Value::dictionary({{"type", 12}, {"message", "first"}}),
                                                    Value::dictionary({{"type", 0}, {"message", longText}}),
                                                    Value::dictionary({{"type", 53}, {"message", "http://l"}})}));
  const Value l = displayOf(cache, linked);
  EXPECT_EQ(l["title"], Value(longText));
  // Despite its name, "titleLines" holds a height, not a number of lines:
  // TitleHeightsFollowTheCurrentMeasurer compares it with getLableHeight.
  EXPECT_GT(l["titleLines"].intValue(), 0);

  // An activity reference is never a caption; a letter paper and music set their marks.
  const Value marked = post(
      "a", "1",
      Value::array({Value::dictionary({{"type", 56}, {"message", "act"}}),
                    objectPart(28, Value::dictionary({{"name", "paper"}})),
                    objectPart(7, Value::dictionary({{"type", 4}, {"uri", "m"}, {"local_uri", "/l"}}))}));
  const Value a = displayOf(cache, marked);
  EXPECT_FALSE(a["title"].isPresent());
  EXPECT_EQ(a["displayType"], Value(28));
  EXPECT_EQ(a["letterPaper"]["name"], Value("paper"));
  EXPECT_EQ(a["attachmentType"], Value(4));
  EXPECT_EQ(a["local_uri"], Value("/l"));

  // Hand-holding posts take the publisher's own text.
  const Value hand = post("h", "1",
                          Value::array({Value::dictionary({{"type", 0}, {"item", "z"}, {"message", "z says"}}),
                                        Value::dictionary({{"type", 0}, {"item", "pub"}, {"message", "own"}})}),
                          13);
  // The expected caption is that of the first text part, from item "z", although the second part's
  // item equals the publisher "pub".
  EXPECT_EQ(displayOf(cache, hand)["title"], Value("z says"));
}

// Follows one page through its whole life: saved from a reply, read back as records, then deleted.
// The steps build on each other, since the later reads keep adding their checks to the same folder
// and the same list of records.
TEST_F(HomeFeedCacheTest, FilesAreWrittenReadInOrderAndDeleted) {
  HomeFeedCache latest(HomeFeedCache::kLatestPage);
  const std::string folder = latest.folder();
  EXPECT_NE(folder.find("/42/main_page/new"), std::string::npos);
  EXPECT_NE(HomeFeedCache(HomeFeedCache::kFeaturedPage).folder().find("/42/main_page/hot"),
            std::string::npos);

  // The times are deliberately out of order and two of them are equal, so both the sorting and the
  // handling of ties show in the result.
  const Value reply = Value::dictionary(
      {{"homePage",
        Value::dictionary({{"before", "B1"}, {"after", "A1"}, {"news", Value::array()},
                           {"campusSpaceMessage",
                            Value::array({post("old", "100", Value::array()),
                                          post("new", "300", Value::array()),
                                          post("same", "100", Value::array())})}})}});
  ASSERT_TRUE(latest.saveToFile(reply, 1));
  EXPECT_EQ(latest.afterTime(), "A1");
  // Saving the latest page also stores its "after" value in the user's own data; the featured page
  // test checks that the featured page does not do this.
  EXPECT_EQ(session_->currentUserDataForKey("homepageNewAfter"), Value("A1"));
  const Value file = json(*base::FileUtil::readFile(folder + "/1.txt"));
  EXPECT_EQ(file["news"], Value::array());  // an empty list stays as sent
  // The file keeps the order of the reply, with "old" first. Sorting by time happens when the page
  // is read, not when it is written.
  EXPECT_EQ(file["campusSpaceMessage"][0]["CampusSpace"]["message"], Value("old"));

  std::vector<std::shared_ptr<News>> shown;
  EXPECT_TRUE(latest.readFile(1, shown));
  ASSERT_EQ(shown.size(), 3u);
  // Newest first; equal times keep the file's order.
  EXPECT_EQ(shown[0]->newsId, "new");
  // "old" and "same" both have time 100, so the sort has to be a stable one to keep them in file
  // order.
  EXPECT_EQ(shown[1]->newsId, "old");
  EXPECT_EQ(shown[2]->newsId, "same");
  EXPECT_EQ(shown[1]->spaceContent->publisher, "pub");
  EXPECT_EQ(latest.beforeTime(), "B1");

  // A missing file is no error but answers false; an unreadable one counts as read.
  EXPECT_FALSE(latest.readFile(2, shown));
  ASSERT_TRUE(base::FileUtil::writeFile(folder + "/3.txt", "{not json"));
  EXPECT_TRUE(latest.readFile(3, shown));
  EXPECT_EQ(shown.size(), 3u);

  // A reply without "homePage" writes nothing.
  EXPECT_FALSE(latest.saveToFile(json(R"({"x":1})"), 4));
  EXPECT_FALSE(base::FileUtil::readFile(folder + "/4.txt"));

  // Page 3 was put in the folder by hand rather than by saveToFile, and it has to go as well.
  latest.deleteOldData();
  EXPECT_FALSE(latest.readFile(1, shown));
  EXPECT_FALSE(latest.readFile(3, shown));
}

// The first start reads its page files before any was written: that makes no folders.
TEST_F(HomeFeedCacheTest, ReadingBeforeAnyWriteMakesNoFolder) {
  // The check is on the user's top folder, so making any folder beneath it, in the constructor or
  // in readFile, would also be caught. It needs a caches folder in which nothing was stored for
  // user 42 beforehand.
  const std::string user = base::AppFolders::caches() + "/42";
  for (int page : {HomeFeedCache::kLatestPage, HomeFeedCache::kFeaturedPage}) {
    SCOPED_TRACE(page);
    HomeFeedCache cache(page);
    std::vector<std::shared_ptr<News>> shown;
    EXPECT_FALSE(cache.readFile(0, shown));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(base::FileUtil::exists(user)) << "nothing made for the user";
  }
  // The other half of the rule: once a page is saved the folder exists, and the same page number 0
  // that could not be read above now gives its record.
  HomeFeedCache latest(HomeFeedCache::kLatestPage);
  const Value reply = Value::dictionary(
      {{"homePage", Value::dictionary({{"campusSpaceMessage",
                                        Value::array({post("p", "1", Value::array())})}})}});
  ASSERT_TRUE(latest.saveToFile(reply, 0));  // writing makes the folder
  std::vector<std::shared_ptr<News>> shown;
  EXPECT_TRUE(latest.readFile(0, shown));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->newsId, "p");
}

TEST_F(HomeFeedCacheTest, FeaturedPageKeepsFileOrderAndNewsFields) {
  HomeFeedCache hot(HomeFeedCache::kFeaturedPage);
  // The news item is newer (900) than the post (100), so sorting by time would put it first. Its
  // small picture is wide enough to be used directly: 150 * 143 / 300 = 71.5, cut to 71.
  const Value reply = json(R"({"homePage":{"after":"H","news":[
    {"id":"n1","cid":"12","title":"News","time":"900","summary":"S","sm_w":300,"sm_h":150,
     "image":"\"http://i/n\"","realtimeInfo":{"commendation_count":1,"comment_count":2,"share_count":3}}],
   "campusSpaceMessage":[{"message":"p1","owner":"o","message_type":0,"space_type":4,
     "messageInfo":{"1":"2"},"content":{"publisher":"u","time":"100","flag":"1","content":[]}}]}})");
  ASSERT_TRUE(hot.saveToFile(reply, 1));
  // Holds only while no latest page has been saved for this user in the same environment, since
  // that is what stores the key.
  EXPECT_FALSE(session_->currentUserDataForKey("homepageNewAfter").isPresent());
  std::vector<std::shared_ptr<News>> shown;
  ASSERT_TRUE(hot.readFile(1, shown));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->newsId, "p1");  // posts first, whatever the time
  // The status is taken from entry "1" of "messageInfo", here the text "2", and becomes a number
  // in the record.
  EXPECT_EQ(shown[0]->pk_status, 2);
  EXPECT_EQ(shown[0]->newerFlag, "1");
  // The reply sends a number here and the record holds text; the share count further down is
  // turned into text in the same way.
  EXPECT_EQ(shown[0]->space_type, "4");
  const News& n = *shown[1];
  EXPECT_EQ(n.cid, "12");
  EXPECT_EQ(n.title, "News");
  EXPECT_EQ(n.imageURL, "http://i/n_sm");
  EXPECT_EQ(n.sm_h, "71");
  // The reply has no medium width at all; the record's md_w is the tile width.
  EXPECT_EQ(n.md_w, "143");
  EXPECT_EQ(n.summary, "S");
  EXPECT_EQ(n.realtimeInfo->share_count, "3");
  EXPECT_GT(n.titleHeight, 0);
  EXPECT_EQ(hot.beforeTime(), "");  // no "before" in the file
}

// parsePersonSpaceData is static and takes a bare post, with no page around it and no file in
// between. The content names no publisher name or avatar, so those have to come from the signed-in
// session set up by the fixture.
TEST_F(HomeFeedCacheTest, OwnNewPostRecord) {
  const Value p = json(R"({"message":"m9","owner":"42","message_type":0,"space_type":0,
    "messageInfo":{"1":"3"},"realtimeInfo":{"commendation_count":0,"comment_count":5,"share_count":1},
    "content":{"time":"777","update":"778","flag":"1","content":[
      {"type":0,"message":"first"},{"type":0,"message":"@(Bob)(7) hello"},
      {"type":7,"object_data":"{\"type\":3,\"sub_uri\":\"/p/1\",\"meta_data\":\"{\\\"thumbnailWidth\\\":286,\\\"thumbnailHeight\\\":100}\"}"},
      {"type":7,"object_data":"{\"type\":3,\"sub_uri\":\"/p/2\",\"meta_data\":\"{\\\"thumbnailWidth\\\":143,\\\"thumbnailHeight\\\":300}\"}"},
      {"type":7,"object_data":"{\"type\":6,\"uri\":\"/v\",\"local_uri\":\"/tmp/v.amr\"}"}]}})");
  const auto news = HomeFeedCache::parsePersonSpaceData(p);
  EXPECT_EQ(news->newsId, "m9");
  EXPECT_EQ(news->pk_status, 3);
  // Written with a decimal here, unlike the plain "143" in the tiles of a page.
  EXPECT_EQ(news->sm_w, "143.0");
  // The first picture scales to 100 * 143 / 286 = 50, the second to 300 * 143 / 143 = 300. The
  // second size overwrites the first, while the address shown stays that of the first picture.
  EXPECT_EQ(news->sm_h, "300");  // the last picture's size stands
  EXPECT_EQ(news->attachmentType, "6");
  EXPECT_EQ(news->localURL(), "/tmp/v.amr");
  EXPECT_EQ(news->newerFlag, "1");
  EXPECT_NE(news->imageURL.find("/p/1"), std::string::npos);  // the first picture shows
  // The second text part wins over "first". The expected value is made with the same function the
  // session class offers, so this checks which text is chosen and not how a mention is stripped.
  EXPECT_EQ(news->title, CampusSingleton::removeBeginAtStr("@(Bob)(7) hello", 100));
  // "time" is used although the post also carries a later "update".
  EXPECT_EQ(news->time, "777");
  EXPECT_EQ(news->spaceContent->name, "Me");
  EXPECT_EQ(news->spaceContent->publisher, "42");
  EXPECT_EQ(news->spaceContent->avatar, "http://a/me");
  EXPECT_EQ(news->spaceContent->detailContentArr().count(), 5u);
  EXPECT_EQ(news->realtimeInfo->comment_count, "5");

  // A post with nothing but a letter paper part must still give a record: id, owner and times are
  // all absent here.
  const auto paper = HomeFeedCache::parsePersonSpaceData(
      json(R"({"content":{"content":[{"type":28,"object_data":"{\"name\":\"red\"}"}]}})"));
  EXPECT_EQ(paper->disPlayType, News::kLetterPaperDisplay);
  EXPECT_EQ(paper->imageURL, "");
}

// The same measurer with lines twice as tall.
class TallLinesMeasurer : public gfx::FakeTextMeasurer {
 public:
  // Only the line height changes; the other measurements are inherited, so any difference in a
  // title's height comes from here.
  double lineHeight(const gfx::Font& font) override { return 2 * FakeTextMeasurer::lineHeight(font); }
};

// A title's height is kept from one write to the next, but only while the measurer that gave
// it is current: a tile written after the measurer changed gets the new measurer's height.
TEST_F(HomeFeedCacheTest, TitleHeightsFollowTheCurrentMeasurer) {
  // Long enough to need wrapping, so the height depends on the measurer's line height as well as
  // on the text.
  const std::string title = "一个要折成两行的标题，字数够多才会换行";
  const Value item = post("1", "5", Value::array({Value::dictionary({{"type", 0}, {"message", Value(title)}})}));
  // Both caches live through all the measurer changes below, so a height held on to for too long
  // by either of them would show up.
  HomeFeedCache ball(HomeFeedCache::kBallPage);
  HomeFeedCache latest(HomeFeedCache::kLatestPage);
  // Sends the post in through "area" and "infos" and reads the tile under "campusSpaceMessage",
  // the key the ball page shares with the home feed.
  const auto heightWritten = [&] {
    const Value page = ball.parserUIStruct(Value::dictionary({{"area", Value::dictionary({{"infos", Value::array({item})}})}}));
    return page["campusSpaceMessage"][0]["DispalyData"]["titleLines"].intValue();
  };
  std::vector<std::int32_t> heights;
  // Goes from normal to tall and back to normal. The vector lives as long as the loop, so the
  // three measurers exist side by side and the third, though it measures like the first, is a
  // different object at a different address.
  for (const auto& measurer : std::vector<std::shared_ptr<gfx::TextMeasurer>>{
           std::make_shared<gfx::FakeTextMeasurer>(), std::make_shared<TallLinesMeasurer>(),
           std::make_shared<gfx::FakeTextMeasurer>()}) {
    // Has to come before the expected height is taken, since getLableHeight measures with whatever
    // measurer is current. It lasts for one round of the loop.
    gfx::ScopedTextMeasurer scoped(measurer);
    const std::int32_t expected = TMPhotoQuiltViewCell::getLableHeight(title);
    EXPECT_EQ(expected, heightWritten());
    // The first write may have to measure, the second may use a kept height, and the home feed's
    // tile comes from another cache object; all three must agree.
    EXPECT_EQ(expected, heightWritten()) << "written again";
    EXPECT_EQ(expected, displayOf(latest, item)["titleLines"].intValue()) << "the home feed's tile";
    heights.push_back(expected);
  }
  // If both measurers gave the same height, a stale one would pass the checks above unnoticed.
  EXPECT_NE(heights[0], heights[1]) << "the measurers must disagree for this to show anything";
}

// The ball page's posts are the area's, wrapped when the page is made: a list the reply itself
// carries under the page's key never reaches the file, where it would read as wrapped posts.
TEST_F(HomeFeedCacheTest, ABallPageHoldsOnlyTheAreasPosts) {
  HomeFeedCache ball(HomeFeedCache::kBallPage);
  // Already in the wrapped form a page file uses, with an odd height of -7, so it would pass for a
  // real tile if it were let through.
  const Value own = Value::array({Value::dictionary(
      {{"CampusSpace", post("9", "5", Value::array())}, {"DispalyData", Value::dictionary({{"news_h", "-7"}})}})});
  const Value item = post("1", "5", Value::array({Value::dictionary({{"type", 0}, {"message", "hi"}})}));
  const Value withArea = ball.parserUIStruct(Value::dictionary(
      {{"area", Value::dictionary({{"infos", Value::array({item})}})}, {"campusSpaceMessage", own}}));
  // One post, and it is the area's "1": the reply's own list is replaced, not joined to it. The
  // count stops the test before the first element is looked at.
  ASSERT_EQ(withArea["campusSpaceMessage"].count(), 1u);
  EXPECT_EQ(withArea["campusSpaceMessage"][0]["CampusSpace"]["message"].stringValue(), "1");
  // Without an area there is nothing to put in its place, yet the foreign list is still dropped.
  // The page stays a dictionary and reads as having no records.
  const Value withoutArea = ball.parserUIStruct(Value::dictionary({{"campusSpaceMessage", own}}));
  EXPECT_TRUE(withoutArea.isDictionary());
  EXPECT_TRUE(withoutArea["campusSpaceMessage"].isNil());
  EXPECT_TRUE(ball.parseNovelNewsData(withoutArea).empty());
}

// The bytes of the page files, kept in tests/UI/data: the same replies must give the same files
// whatever reads their carried objects and writes their text. The posts take every road of a
// tile (pictures and their sizes, videos, sounds, titled objects, letter papers, channels, duels,
// mentions and captions) with carried objects in every form: text, the object itself, text that
// does not parse or whose integers need widening, repeated keys, nulls, nested sizes, a list.
// TABRIN_RECORD_PAGE_FILES=1 writes the files again after a deliberate change of form.
TEST_F(HomeFeedCacheTest, PageFilesKeepTheirBytes) {
  // Title heights are part of the files, so the measurer is fixed; fonts of the machine running
  // the test must not change the bytes.
  gfx::ScopedTextMeasurer scoped(std::make_shared<gfx::FakeTextMeasurer>());
  // Scales to 1722 * 143 / 300 = 820.82, so 820 once cut.
  const Value sizes = Value::dictionary({{"thumbnailWidth", 300}, {"thumbnailHeight", 1722}, {"srcHeight", 4000}});
  // Passes the text on untouched. objectPart writes its text from a Value, and so could not carry
  // broken JSON or the exact spelling of a number.
  const auto carried = [](int partType, const char* text) {
    return Value::dictionary({{"type", partType}, {"object_data", Value(text)}});
  };
  const Value text0 = Value::dictionary({{"type", 0}, {"message", "@A(11)@B(12)\u7B2C1\u4E2A\u7EE3\u7403\uFF0C\u8C01\u6765\u63A5"}});
  // Post 2 repeats the key "type" (3, then 5). Post 3 has a type sent as text, one sent as 3.0,
  // and null "sub_uri" values beside a real "uri". Post 5 has broken JSON, a list in place of an
  // object, an integer too large for 64 bits, and 18446744073709551615, the largest unsigned
  // 64-bit value. Post 6 carries one object as a dictionary rather than text. Changing anything in
  // these posts changes the expected bytes, so the kept files must then be recorded again.
  const Value posts = Value::array({
      post("1", "1400000000000",
           Value::array({picture("/f/1_s.jpg", "7", sizes), Value::dictionary({{"type", "40"}, {"item", "3"}}),
                         carried(23, "{\"ids\":[11,12]}"), text0})),
      post("2", "1400000060000",
           Value::array({carried(7, "{\"type\":3,\"type\":5,\"uri\":\"/v.mp4\",\"local_uri\":\"/l/v\",\"meta_data\":"
                                    "\"{\\\"thumbnailHeight\\\":-1,\\\"thumbnailWidth\\\":9}\"}"),
                         Value::dictionary({{"type", 0}, {"message", "\u4F60\u597D@Li(5)\U0001F600 \"quoted\" \\ \t\x01 tail"}})})),
      post("3", "1400000120000",
           Value::array({carried(7, "{\"type\":4,\"sub_uri\":null,\"uri\":\"/a.mp3\"}"),
                         carried(7, "{\"type\":\"6\",\"local_uri\":\"\"}"),
                         carried(7, "{\"type\":3.0,\"sub_uri\":null,\"uri\":\"/p.jpg\",\"meta_data\":{\"thumbnailHeight\":50,"
                                    "\"thumbnailWidth\":100}}")})),
      post("4", "1400000180000",
           Value::array({carried(33, "{\"title\":\"@x(1)A titled object\",\"height\":200,\"width\":400,\"cover\":\"/c.jpg\"}"),
                         carried(28, "{\"paper_id\":\"p1\",\"type\":2,\"title\":\"paper\"}"),
                         Value::dictionary({{"type", 53}, {"message", "caption"}}),
                         Value::dictionary({{"type", 0}, {"message", "plain text"}})})),
      post("5", "1400000240000",
           Value::array({Value::dictionary({{"type", 29},
                                            {"object_data", "{\"channel_id\":\"c1\",\"channel_name\":\"Ch\",\"schedule_list\":[]}"}}),
                         carried(7, "{bad json"), carried(7, "[1,2]"),
                         carried(7, "{\"type\":3,\"uri\":\"/big.jpg\",\"n\":123456789012345678901234567890}"),
                         carried(7, "{\"type\":18446744073709551615,\"local_uri\":\"/u64\"}")})),
      post("6", "1400000300000",
           Value::array({Value::dictionary({{"type", 25}, {"item", "77"}, {"message", "duel"}}),
                         picture("/f/duel_own.jpg", "77", sizes), picture("/f/duel_other.jpg", "78", Value::dictionary()),
                         objectPart(7, Value::dictionary({{"type", 3}, {"uri", "/obj.jpg"}, {"user_id", "79"}})),
                         Value::dictionary({{"type", 7}, {"object_data", Value::dictionary({{"type", 5}, {"uri", "/dict.mp4"},
                                                                                            {"meta_data", "{\"thumbnailHeight\":30,\"thumbnailWidth\":60}"}})}}),
                         Value::dictionary({{"type", 0}, {"item", "77"}, {"message", "@C(3) challenger words"}})}),
           4000),
      post("7", "1400000360000",
           Value::array({Value::dictionary({{"type", 56}, {"message", "activity"}}),
                         Value::dictionary({{"type", 0}, {"item", "pub"}, {"message", "hand in hand"}})}),
           13),
  });
  // TABRIN_SOURCE_DIR has to be set when this test runs: getenv answers null for an unset name,
  // and a std::string cannot be made from null.
  const std::string dir = std::string(std::getenv("TABRIN_SOURCE_DIR")) + "/tests/UI/data/";
  // Only the presence of the variable counts, so setting it to 0 also records.
  const bool record = std::getenv("TABRIN_RECORD_PAGE_FILES") != nullptr;
  HomeFeedCache ball(HomeFeedCache::kBallPage);
  HomeFeedCache latest(HomeFeedCache::kLatestPage);
  // The summary holds a newline and quotes that must be escaped in the output, and the address has
  // to be taken out of an image tag. The height works out at 200 * 143 / 300 = 95.33, so 95.
  const Value news = Value::array({Value::dictionary({{"id", "n1"}, {"cid", "c9"}, {"sm_w", 300}, {"sm_h", 200},
                                                      {"image", "<img src=\"/n/1\"/>"}, {"title", "@Z(1)news \u6807\u9898"},
                                                      {"time", "1400000000000"}, {"summary", "s\n\"q\""}})});
  // The same posts go through both ways in, "area" for the ball page and "homePage" for the latest
  // one. The pages are taken straight from parserUIStruct, without saveToFile or the user's
  // folder.
  const std::pair<const char*, Value> files[] = {
      {"ball_page_file.json", ball.parserUIStruct(Value::dictionary({{"area", Value::dictionary({{"infos", posts}, {"before", "9"}})}}))},
      {"latest_page_file.json",
       latest.parserUIStruct(Value::dictionary({{"homePage", Value::dictionary({{"campusSpaceMessage", posts}, {"news", news},
                                                                                {"before", "1"}})}}))},
  };
  for (const auto& [name, page] : files) {
    SCOPED_TRACE(name);
    bool ok = false;
    const std::string bytes = base::Json::write(page, &ok);
    // Stops before the recording step, so a page that could not be written in full never replaces
    // a kept file.
    ASSERT_TRUE(ok);
    if (record) {
      ASSERT_TRUE(base::FileUtil::writeFile(dir + name, bytes));
    }
    const auto kept = base::FileUtil::readFile(dir + name);
    ASSERT_TRUE(kept.has_value());
    // Compares raw text, not parsed values, so key order, escapes and the form of numbers all
    // count. When recording, the file read back is the one just written, so a pass then says
    // nothing about the earlier files.
    EXPECT_EQ(bytes, *kept);
  }
}

}  // namespace
}  // namespace home_feed_cache_test
