// The dig result: the credit record read from a reply, the recommended post row and the two
// recommendation blocks, each filled from records, with taps reaching the delegate with the
// chosen item, heights checked against the built views, and renders with pixel probes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ControlsTestSupport.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/DataModel/DMNews.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/DigPost/Models/UserCreditMessage.h"
#include "UI/DigPost/Views/AdditionalEntertainmentDelegate.h"
#include "UI/DigPost/Views/AdditionalEntertainmentView.h"
#include "UI/DigPost/Views/AdditionalNewsDelegate.h"
#include "UI/DigPost/Views/AdditionalNewsView.h"
#include "UI/DigPost/Views/DigResultCell.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"

namespace dig_result_test {
namespace {

using controls_test::hasInk;
using controls_test::probe;
using controls_test::render;

// Follows a dig's result from the reply to the screen. Replies written as JSON go through
// UserCreditMessage::fromReply, and the posts and news that come out are compared by id and class.
// The post row and the two news blocks are filled from records built in code, so a parsing error
// cannot disturb those tests. Taps go through the fixture's driver to a listener that keeps the
// chosen items in order. The views are then rendered and probed by pixel; the render with pictures
// first puts them into the shared image cache.
std::string postJson(const char* id, int spaceType, const char* text) {
  // The id and the text go in unescaped, so neither may hold a quote or a backslash. The space
  // type decides what becomes of the post: 0 gives a DMPersonalSpace, 4 a DMCampusSpace, and 7 is
  // left out.
  return std::string("{\"message\": \"") + id + "\", \"owner\": \"20001\", \"message_type\": 0, \"space_type\": " +
         std::to_string(spaceType) +
         ", \"content\": {\"publisher\": \"20001\", \"name\": \"演示同学甲\", \"time\": \"1399997300000\", "
         "\"content\": [{\"type\": 0, \"message\": \"" +
         text + "\"}]}}";
}

const std::string kNewsA = R"({"id": "n1", "cid": "30", "title": "校园歌手大赛", "summary": "决赛今晚开始", "time": "1399990000000", "image": "http://news.example/a", "sm_w": "286"})";
// Has no summary, unlike the item above, so the tests also show that a news record lacking a
// member is kept.
const std::string kNewsB = R"({"id": "n2", "cid": "12", "title": "图书馆延长开放", "time": "1399990000000", "image": "http://news.example/b", "sm_w": "120"})";

TEST(UserCreditMessageTest, ReadsEveryReplyShapeWithoutLosingEntries) {
  base::test::TaskEnvironment env;
  struct Case {
    const char* name;
    std::string creditMessage;
    std::int64_t all;
    std::int64_t now;
    std::vector<std::string> postIds;
    std::vector<std::string> postClasses;
    std::vector<std::string> newsIds;
  };
  // In the first row p3 is of another kind, while "junk" and 3 are no records, so p1 and p2 remain
  // and the news is ignored although it is there. The second row gives its credits as text, "88"
  // for 88, and has a null and a string among the news, which must be skipped. Members of the
  // wrong shape count as 0 or as an empty list.
  const std::vector<Case> cases = {
      {"posts win over news; other kinds and non-records are skipped",
       R"({"all_credit": 120, "now_credit": 5, "messages": [)" + postJson("p1", 0, "早安") + "," +
           postJson("p2", 4, "操场见") + "," + postJson("p3", 7, "群里") + R"(, "junk", 3], "news": [)" + kNewsA + "]}",
       120, 5, {"p1", "p2"}, {"DMPersonalSpace", "DMCampusSpace"}, {}},
      {"an empty post list gives way to news", R"({"all_credit": "88", "now_credit": "0", "messages": [], "news": [)" + kNewsA +
                                                   "," + kNewsB + R"(, null, "x"]})",
       88, 0, {}, {}, {"n1", "n2"}},
      {"neither", R"({"all_credit": 7, "now_credit": 0})", 7, 0, {}, {}, {}},
      {"credits taken back stay negative", R"({"all_credit": -3, "now_credit": -2})", -3, -2, {}, {}, {}},
      {"wrong shapes", R"({"all_credit": [1], "now_credit": {"a": 1}, "messages": "p1", "news": {"id": "n1"}})", 0, 0, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const base::Value reply = base::Json::parse("{\"status\": 0, \"creditMessage\": " + c.creditMessage + "}");
    // Stops at a mistake in the row's own JSON before fromReply can be blamed for it.
    ASSERT_TRUE(reply.isDictionary());
    auto record = UserCreditMessage::fromReply(reply);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->all_credit, c.all);
    EXPECT_EQ(record->now_credit, c.now);
    std::vector<std::string> ids, classes, newsIds;
    for (const auto& post : record->messages) {
      ids.push_back(post->messageId);
      // The list holds pointers to the base post type, so the class name is what shows which kind
      // of record was made.
      classes.push_back(post->className());
    }
    for (const auto& item : record->news) newsIds.push_back(item->newsId);
    EXPECT_EQ(ids, c.postIds);
    EXPECT_EQ(classes, c.postClasses);
    EXPECT_EQ(newsIds, c.newsIds);
  }
  // The posts keep what the server said of them.
  auto first = UserCreditMessage::fromReply(base::Json::parse(
      "{\"creditMessage\": {\"messages\": [" + postJson("p1", 0, "早安") + "]}}"));
  // Asserted, not just expected, because the lines below index the first post.
  ASSERT_EQ(first->messages.size(), 1u);
  EXPECT_EQ(first->messages[0]->content(), "早安");
  EXPECT_EQ(first->messages[0]->publisher, "20001");
  // Without a "creditMessage" dictionary there is no record.
  for (const char* json : {R"({"status": 0})", R"({"creditMessage": "none"})", R"([1, 2])", "garbage"}) {
    SCOPED_TRACE(json);
    EXPECT_FALSE(UserCreditMessage::fromReply(base::Json::parse(json)));
  }
}

// Makes one attachment of a post. Only itemType varies; the row test below counts "3" as a
// picture, "5" as a video and "4" as music, and expects no description for "6".
base::Value part(const char* itemType) {
  auto info = base::make<ContentInfo>();
  info->contentType = "7";
  info->itemType = itemType;
  return base::Value(info);
}

std::shared_ptr<DMPersonalSpace> post(const std::string& text, std::vector<base::Value> parts = {}) {
  auto p = base::make<DMPersonalSpace>();
  p->setContent(text);
  // Milliseconds as text: 1399997300000 is the 1399997300.0 seconds that the row's time label is
  // checked against.
  p->setTime("1399997300000");
  p->messageId = "m1";
  p->owner = "20001";
  p->publisher = "20001";
  p->name = "演示同学甲";
  // Without parts the member is nil, not an empty array.
  p->contentArray = parts.empty() ? base::Value() : base::Value::array(std::move(parts));
  return p;
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class DigResultViewsTest : public controls_test::ControlsTest {};

TEST_F(DigResultViewsTest, APostRowDescribesThePostInsideItsHeight) {
  auto cell = DigResultCell::loadFromLayout();
  ASSERT_TRUE(cell);
  // The layout's outlets are the cell's; the avatar lets the row take the tap.
  auto loaded = ui::InterfaceRegistry::load(DigResultCell::kLayout);
  ASSERT_TRUE(loaded.outlet<TabrinAvatarButton>("avatarBtn"));
  ASSERT_TRUE(cell->avatarBtn() && cell->nameLabel() && cell->timeLabel() && cell->descLabel());
  EXPECT_FALSE(cell->avatarBtn()->isUserInteractionEnabled());
  EXPECT_EQ(cell->nameLabel()->textLabel()->font().pointSize(), 12);

  struct Case {
    const char* name;
    std::shared_ptr<DMPersonalSpace> post;
    std::string description;
  };
  // Each of these characters takes three bytes in UTF-8, so the cut has to count characters, not
  // bytes. The row only tests the cut while 150 is more than kMaxDescriptionLength.
  const std::string longText = repeat("好", 150);
  // The first part decides what is described, and only parts of its kind are counted: 3, 5, 3, 3
  // gives three pictures and leaves the video out. Text is shown as it is, up to the limit.
  const std::vector<Case> cases = {
      {"text", post("周末一起去爬山吧"), "周末一起去爬山吧"},
      {"long text is cut", post(longText), repeat("好", DigResultCell::kMaxDescriptionLength)},
      {"pictures first", post("", {part("3"), part("5"), part("3"), part("3")}), "上传了3张图片"},
      {"videos", post("", {part("5"), part("5")}), "上传了2个视频"},
      {"music", post("", {part("4")}), "上传了1首音乐"},
      {"voice only", post("", {part("6"), part("6")}), ""},
      {"nothing", post(""), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same cell is filled again and again, as a table does with its rows. The rows with an
    // empty description show that the old text is really cleared.
    cell->descLabel()->setText("stale");
    cell->updateWithData(c.post);
    EXPECT_EQ(cell->descLabel()->text(), c.description);
    ASSERT_TRUE(cell->avatarBtn()->user());
    EXPECT_EQ(cell->avatarBtn()->user()->user_id, "20001");
    // The name label and the avatar must hold the very same user object, not two equal ones.
    EXPECT_EQ(cell->nameLabel()->user(), cell->avatarBtn()->user());
    EXPECT_EQ(cell->timeLabel()->text(),
              DateExtends::prettyDateWithReference(1399997300.0, base::Clock::now()));
    // Every view ends inside the row's height.
    cell->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(cell->frame().size.height, DigResultCell::cellHeight());
    for (const auto& view : cell->contentView().subviews()) {
      EXPECT_LE(view->frame().maxY(), DigResultCell::cellHeight());
      EXPECT_GE(view->frame().minY(), 0);
    }
  }
  // A record that is not a post leaves the row as it is.
  cell->updateWithData(post("留着"));
  // The news item has a title, so it would show up in the row if it were taken for a post.
  auto other = base::make<DMNews>();
  other->title = "不是帖子";
  cell->updateWithData(other);
  cell->updateWithData(nullptr);
  EXPECT_EQ(cell->descLabel()->text(), "留着");

  auto image = render(*cell, "dig-result-cell");
  ASSERT_TRUE(image);
  // The dark grey name and the description's ink on the white row.
  EXPECT_TRUE(hasInk(*image, cell->nameLabel()->frame(), 85, 85, 85, 40));
  EXPECT_TRUE(hasInk(*image, cell->descLabel()->frame(), 80, 80, 80, 40));
  // A point near the row's lower right corner, which no text or picture may reach.
  EXPECT_TRUE(probe(*image, 275, 55).near(255, 255, 255, 4)) << probe(*image, 275, 55);
}

class NewsListener : public AdditionalNewsDelegate, public AdditionalEntertainmentDelegate {
 public:
  // Both callbacks add to the same list, so one listener serves either block and the list keeps
  // the order of the taps.
  void didSelectView(const std::shared_ptr<DMNews>& news) override { chosen.push_back(news); }
  void tapView(const std::shared_ptr<DMNews>& news) override { chosen.push_back(news); }
  std::vector<std::shared_ptr<DMNews>> chosen;
};

// The default width of "120" makes the picture the "_md" one; see the width checks in the news
// block test.
std::shared_ptr<DMNews> newsItem(const std::string& id, const std::string& title, const std::string& image,
                                 const std::string& smallWidth = "120") {
  auto n = base::make<DMNews>();
  n->newsId = id;
  n->title = title;
  n->summary = title + "的详细内容，欢迎同学们参加";
  n->time = "1399990000000";
  n->setImage(image);
  n->sm_w = smallWidth;
  return n;
}

// Looks below TABRIN_SOURCE_DIR, or below the current directory when that is not set. A file that
// cannot be read gives an empty string.
std::string fixturePicture(const std::string& name) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  auto bytes = base::FileUtil::readFile(std::string(root ? root : ".") + "/tools/demo-server/fixtures/files/files/" + name);
  return bytes ? *bytes : std::string();
}

TEST_F(DigResultViewsTest, TheNewsBlockShowsTwoPicturedItemsAndTapsChooseThem) {
  // The width decides the suffix, and 286 is the first to give "_sm"; 285 and an empty width give
  // "_md".
  EXPECT_EQ(AdditionalNewsView::pictureURL(*newsItem("a", "a", "http://h/p", "286")), "http://h/p_sm");
  EXPECT_EQ(AdditionalNewsView::pictureURL(*newsItem("a", "a", "http://h/p", "285")), "http://h/p_md");
  EXPECT_EQ(AdditionalNewsView::pictureURL(*newsItem("a", "a", "http://h/p", "")), "http://h/p_md");

  struct Case {
    const char* name;
    std::vector<std::shared_ptr<DMNews>> items;
    std::vector<std::string> shown;  // ids, left first
  };
  // Items without a picture are passed over and later ones move up, so 1 without a picture, 2 and
  // 3 show as 2 and 3. The last row also holds a null item, which must be skipped without being
  // read.
  const std::vector<Case> cases = {
      {"three pictured", {newsItem("1", "一", "http://h/1"), newsItem("2", "二", "http://h/2"), newsItem("3", "三", "http://h/3")}, {"1", "2"}},
      {"first without picture", {newsItem("1", "一", ""), newsItem("2", "二", "http://h/2"), newsItem("3", "三", "http://h/3")}, {"2", "3"}},
      {"one", {newsItem("1", "一", "http://h/1")}, {"1"}},
      {"none pictured", {newsItem("1", "一", ""), nullptr}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto block = AdditionalNewsView::loadFromLayout();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->leftImg()->tag(), 1000);
    EXPECT_EQ(block->rightImg()->tag(), 1001);
    auto listener = std::make_shared<NewsListener>();
    block->setDelegate(listener);
    block->updateView(c.items);
    std::vector<std::string> ids;
    for (const auto& item : block->news()) ids.push_back(item->newsId);
    EXPECT_EQ(ids, c.shown);
    // The size is checked before indexing, so a block that shows too few items fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(block->leftTitle()->text(), ids.size() > 0 ? block->news()[0]->title : "");
    EXPECT_EQ(block->rightTitle()->text(), ids.size() > 1 ? block->news()[1]->title : "");
    // The test stores nothing in the cache for these addresses, yet a side with an item must have
    // an image right after updateView. A side without an item has none.
    EXPECT_EQ(block->leftImg()->image() != nullptr, ids.size() > 0);
    EXPECT_EQ(block->rightImg()->image() != nullptr, ids.size() > 1);
    // Each picture chooses its own item; a picture without one does nothing.
    window_->addSubview(block);
    // The right picture is tapped first, so the expected list below starts with the right item
    // too.
    ASSERT_TRUE(driver_->tap(*block->rightImg()));
    ASSERT_TRUE(driver_->tap(*block->leftImg()));
    std::vector<std::shared_ptr<DMNews>> expected;
    if (ids.size() > 1) expected.push_back(block->news()[1]);
    if (ids.size() > 0) expected.push_back(block->news()[0]);
    EXPECT_EQ(listener->chosen, expected);
    // Takes the block out again, so the next row's taps cannot land on it.
    block->removeFromSuperview();
  }

  // The render: the "_sm" picture of a wide one and the "_md" picture of a narrow one, as the
  // cache holds them; each other size is left out of the cache, so a wrong pick shows the
  // placeholder's grey instead.
  auto& cache = *net::ImageCache::shared();
  // The cache is shared, so an entry from an earlier test could still be there and hide a wrong
  // choice of size.
  cache.remove("http://news.example/a_md");
  cache.remove("http://news.example/b_sm");
  // Stored before updateView, so that the block can find the picture at once.
  ASSERT_TRUE(cache.store("http://news.example/a_sm", fixturePicture("news1_sm")));
  ASSERT_TRUE(cache.store("http://news.example/b_md", fixturePicture("news1_md")));
  auto block = AdditionalNewsView::loadFromLayout();
  // Width 300 picks a_sm and width 100 picks b_md, the two entries that were just stored.
  block->updateView({newsItem("a", "校园歌手大赛", "http://news.example/a", "300"),
                     newsItem("b", "图书馆延长开放", "http://news.example/b", "100")});
  ASSERT_TRUE(block->leftImg()->image() && block->rightImg()->image());
  const auto placeholder = gfx::Image::named("common_pic_default");
  ASSERT_TRUE(placeholder);
  // Tells a real picture from the placeholder by size alone, so the fixture pictures must not have
  // the placeholder's size.
  EXPECT_NE(block->leftImg()->image()->size(), placeholder->size());
  EXPECT_NE(block->rightImg()->image()->size(), placeholder->size());
  auto image = render(*block, "dig-additional-news");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, block->leftTitle()->frame(), 51, 51, 51, 40));
  EXPECT_TRUE(hasInk(*image, block->rightTitle()->frame(), 51, 51, 51, 40));
  const gfx::Rect left = block->leftImg()->frame();
  // The colour is the placeholder's grey, so a left picture that fell back to it fails here as
  // well.
  EXPECT_FALSE(probe(*image, left.midX(), left.midY()).near(223, 227, 232, 6)) << probe(*image, left.midX(), left.midY());
  // Every view ends inside the block.
  for (const auto& view : block->subviews()) EXPECT_LE(view->frame().maxY(), block->frame().size.height);
}

TEST_F(DigResultViewsTest, TheEntertainmentBlockFillsUpToThreeItemsAndTapsChooseThem) {
  struct Case {
    const char* name;
    int given;
  };
  // The block has three places. The row with four items shows that the extra one is dropped
  // without disturbing the others.
  const std::vector<Case> cases = {{"none", 0}, {"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}};
  const std::vector<std::shared_ptr<DMNews>> all = {
      newsItem("1", "新歌榜单出炉", ""), newsItem("2", "电影节开幕", ""), newsItem("3", "综艺节目收视", ""),
      newsItem("4", "第四条", "")};
  // Holds the block with two items for the render after the loop. Without the "two" row it would
  // stay null.
  std::shared_ptr<AdditionalEntertainmentView> last;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto block = AdditionalEntertainmentView::loadFromLayout();
    ASSERT_TRUE(block);
    auto listener = std::make_shared<NewsListener>();
    block->setDelegate(listener);
    // Takes the first items of the list, so a row may not ask for more than the four in it.
    const std::vector<std::shared_ptr<DMNews>> given(all.begin(), all.begin() + c.given);
    block->updateWithDatas(given);
    // The items' time of 1399990000000 milliseconds, given in seconds.
    const std::string timeText = DateExtends::prettyDateWithReference(1399990000.0, base::Clock::now());
    for (int i = 0; i < 3; ++i) {
      // Covers both sides in one loop: places with an item must be filled, the rest must be empty.
      const bool filled = i < c.given;
      EXPECT_EQ(block->titleLabel(i)->text(), filled ? all[i]->title : "") << i;
      EXPECT_EQ(block->fromLabel(i)->text(), filled ? "来自网络" : "") << i;
      EXPECT_EQ(block->timeLabel(i)->text(), filled ? timeText : "") << i;
    }
    // Only the first item has its summary shown.
    EXPECT_EQ(block->content0Label()->text(), c.given > 0 ? all[0]->summary : "");
    EXPECT_EQ(block->content0Label()->numberOfLines(), 2);
    // Taps on the three areas, right first: each area with an item chooses it.
    window_->addSubview(block);
    ASSERT_TRUE(driver_->tap(*block->rightBackGroundView()));
    ASSERT_TRUE(driver_->tap(*block->leftBackGroundView()));
    ASSERT_TRUE(driver_->tap(*block->topBackgroundView()));
    std::vector<std::shared_ptr<DMNews>> expected;
    // Follows the order of the taps: right is item 2, left is item 1 and top is item 0. With two
    // items the tap on the right chooses nothing and the list is item 1, then item 0.
    for (int i : {2, 1, 0})
      if (i < c.given) expected.push_back(all[i]);
    EXPECT_EQ(listener->chosen, expected);
    block->removeFromSuperview();
    // Checks that the block's direct subviews end inside it, however many items were given.
    for (const auto& view : block->subviews()) EXPECT_LE(view->frame().maxY(), block->frame().size.height);
    if (c.given == 2) last = block;
  }
  // Two items: the right area stays empty.
  auto image = render(*last, "dig-additional-entertainment");
  ASSERT_TRUE(image);
  EXPECT_TRUE(hasInk(*image, last->titleLabel(0)->frame(), 51, 51, 51, 40));
  EXPECT_TRUE(hasInk(*image, last->content0Label()->frame(), 102, 102, 102, 40));
  // The first title's frame is used as it is, but this one is moved down by 100 before its ink is
  // looked for. The number has to follow the layout if the lower areas are moved.
  EXPECT_TRUE(hasInk(*image, last->titleLabel(1)->frame().offsetBy(0, 100), 51, 51, 51, 40));
  const gfx::Rect right = last->rightBackGroundView()->frame();
  // The inset of 2 leaves out the area's edge, so that only ink inside it counts.
  EXPECT_FALSE(hasInk(*image, right.insetBy(2, 2), 51, 51, 51, 60));
  // The grey between the areas.
  EXPECT_TRUE(probe(*image, 140, 150).near(230, 230, 230, 4)) << probe(*image, 140, 150);
}

}  // namespace
}  // namespace dig_result_test
