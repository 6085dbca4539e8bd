// The news article page on the demo server's session: the bar-title table; a notice that names
// a stored article opens that row, and its header is laid out by the rules (picture height,
// "组图(3张)", the title's top and its 60-point box, the bar's y, the text's height) with the
// moved views kept single over a rebuild; "进入专区" only for zone catalogs outside the zone;
// a notice without a news id takes no stored row and asks for nothing, one with unreadable
// object data opens nothing; comment rows by author; then a news notice of the reminder list
// opened end to end with the article's comments and counters, and a render.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Graphics/FakeTextMeasurer.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Kit/Window.h"
#include "TabrinCampusDatabase/DAO/EntertainmentDAO.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMNewsComments.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/News/Controllers/NewsDetailChildController.h"
#include "UI/News/Controllers/NewsDetailController.h"
#include "UI/News/NewsDetailCell.h"
#include "UI/Space/Controllers/SpaceRemindController.h"
#include "tests/Core/CoreTestEnvironment.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/NavigationWindowSupport.h"

namespace news_article_test {
namespace {

using base::Value;

// The object data goes in as raw text, so a test can also pass something that does not parse. With
// the default type 3 the reminder list routes a readable notice to the article page.
std::shared_ptr<DMNotice> notice(const std::string& objectJson, int type = 3) {
  auto n = base::make<DMNotice>();
  n->notice_id = "t1";
  n->type = type;
  n->object_json = objectJson;
  return n;
}

class NewsArticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen height is global and is set before the window is created; TearDown puts the tall
    // height back for the tests that follow.
    gfx::Screen::setHeight(gfx::Screen::kShortHeight);
    ASSERT_TRUE(core_.startServer());
    // The account comes from the running server, so the server has to start before the app does.
    coretest::CoreTestEnvironment::App app{core_.server().accounts().front()};
    core_.startApp(app);
    me_ = app.account.userId;
    StandInScreen::registerStandIns();
    navtest::openNavigationWindow(window_, driver_, nav_);
    core_.task().runUntilIdle();
  }
  void TearDown() override {
    navtest::closeNavigationWindow(window_, driver_, nav_);
    gfx::Screen::setHeight(gfx::Screen::kTallHeight);
  }

  // Writes the row with its picture size as strings, 150 by 100, then drains the task queue so
  // that a page opened next finds it in the database.
  void storeRow(const std::string& id, const std::string& cid, const std::string& title) {
    EntertainmentDAO().save(Value::dictionary({{"_entertainment_id", Value(id)},
                                               {"_entertainment_cid", Value(cid)},
                                               {"_entertainment_title", Value(title)},
                                               {"_entertainment_image", Value("/files/news1")},
                                               {"_entertainment_sm_w", Value("150")},
                                               {"_entertainment_sm_h", Value("100")}}),
                            0, false);
    core_.task().runUntilIdle();
  }
  // Opened by name with the argument an opener gives.
  std::shared_ptr<NewsDetailController> open(const Value& argument) {
    // Going through the class name also checks that the page is registered. EXPECT is used because
    // the ASSERT macros cannot return from a function with a result; on failure the caller gets
    // null and asserts on that.
    const base::Class* cls = base::Class::named("NewsDetailController");
    EXPECT_TRUE(cls);
    auto page = std::dynamic_pointer_cast<NewsDetailController>(cls ? cls->createInstance() : nullptr);
    if (!page) return nullptr;
    // The argument goes in before the push, so the article is known by the time the page's view is
    // built.
    page->initWithJS(argument);
    nav_->pushViewController(page, false);
    settle();
    return page;
  }
  void settle() { core_.task().fastForwardBy(1.0); }
  // Stops as soon as the condition holds and gives false after 20 seconds, whereas settle passes a
  // fixed second whatever happens.
  bool waitFor(const std::function<bool()>& condition) { return core_.task().runUntil(condition, 20.0); }
  // Lists the paths asked for since the server started, so a test compares the count before and
  // after a step instead of expecting zero.
  std::vector<std::string> articleRequests() {
    std::vector<std::string> out;
    for (const auto& r : core_.server().requests())
      if (r.path.find("/information/") != std::string::npos) out.push_back(r.path);
    return out;
  }
  // The table owns the header and a new article reply replaces it, so fetch it again after each
  // reply.
  ui::View* header(NewsDetailChildController& page) { return page.loadMoreTableView()->tableHeaderView(); }

  coretest::CoreTestEnvironment core_;
  std::string me_;
  std::shared_ptr<ui::Window> window_;
  std::unique_ptr<ui::TouchDriver> driver_;
  std::shared_ptr<TabrinNavigationController> nav_;
};

TEST_F(NewsArticleTest, BarTitlesByCatalog) {
  const std::vector<std::pair<int, std::string>> table = {
      {0, "校园大厅"},   {30, "新闻娱乐"},  {31, "新闻娱乐"},  {33, "新闻娱乐"},  {34, "新闻娱乐"}, {32, "开心一刻"},
      {35, "兼职"},      {36, "出国留学"},  {435, "美图show"}, {441, "猎奇"},    {442, "猎奇"},     {453, "绘声绘影"},
      {465, "绘声绘影"}, {469, "绘声绘影"}, {470, "萌宠萌物"}, {471, "萌宠萌物"}, {631, "校园新闻"}, {37, ""},
      {464, ""}};
  auto page = base::make<NewsDetailController>();
  // The lookup needs no view, so the page is never pushed. Catalogs 37 and 464 lie beside known
  // ones and must give an empty name, which shows that the table is not read as ranges.
  for (const auto& [cid, title] : table) EXPECT_EQ(page->getNewsNameByCID(std::to_string(cid)), title) << cid;
  page->setTitle("西岭大学新闻");
  EXPECT_EQ(page->getNewsNameByCID("631"), "西岭大学新闻") << "school news takes the page's own title";
  EXPECT_EQ(page->getNewsNameByCID("30"), "新闻娱乐");
}

TEST_F(NewsArticleTest, ANoticeOpensTheStoredRowAndItsHeaderFollowsTheRules) {
  // Replaces the text measurer for this scope, so line heights do not depend on the fonts of the
  // machine and the exact frames below hold.
  gfx::ScopedTextMeasurer measurer(std::make_shared<gfx::FakeTextMeasurer>());
  // The stored title differs from the one in the reply, so the checks can tell which source the
  // page is showing.
  storeRow("a77", "30", "旧的标题");
  auto page = open(Value::dictionary({{"notice", Value(notice(R"({"message_id":"a77","catalog_id":"30"})"))}}));
  ASSERT_TRUE(page && page->detailNews());
  EXPECT_EQ(page->detailNews()->title, "旧的标题") << "the stored row";
  EXPECT_EQ(page->tabrinNavigationItem()->title(), "新闻娱乐");
  EXPECT_TRUE(page->isInSpecialArea());
  auto child = page->childPage();
  ASSERT_TRUE(child && child->loadMoreTableView());
  // Widths are compared with the table's own, because the header is laid out to the table and not
  // to the screen.
  const double W = child->loadMoreTableView()->bounds().size.width;
  ASSERT_GT(W, 100);
  // Before the article: the stored picture (⌊286 × 100 ÷ 150⌋ = 190), no count line, "喜欢".
  ASSERT_TRUE(child->detailImageView());
  EXPECT_EQ(child->detailImageView()->frame(), gfx::Rect(0, 40, W, 190));
  // The empty count line sits right at the picture's bottom, 40 + 190 = 230, and takes no height;
  // the title follows 5 lower at 235.
  EXPECT_EQ(child->countLabel()->frame(), gfx::Rect(0, 230, W, 0));
  EXPECT_EQ(child->titleLabel()->frame().minY(), 235);
  EXPECT_EQ(child->functionView()->loveBtn()->titleForState(ui::kControlStateNormal), "喜欢");
  EXPECT_TRUE(child->enterFieldBtn()->isHidden()) << "every opener leaves the page inside the zone";

  // The article arrives: three pictures, a title past the 60-point box, the text.
  std::string title;
  for (int i = 0; i < 60; ++i) title += "长";
  Value pictures = Value::array();
  for (int i = 0; i < 3; ++i)
    pictures.append(Value::dictionary({{"img", Value("/files/news1")}, {"sm_w", Value("150")}, {"sm_h", Value("100")}}));
  const std::string text = "第一段文字。\n第二段文字，写得比较长一些，好让它折成好几行来显示。";
  // The flag and the commendation count are strings while the comment count is a number, so both
  // forms have to be read. There is no share count, which must show as 0.
  Value content = Value::dictionary({{"id", Value("a77")},
                                     {"title", Value(title)},
                                     {"content", Value(text)},
                                     {"allimg", pictures},
                                     {"realtimeInfo", Value::dictionary({{"commendation_flag", Value("true")},
                                                                         {"commendation_count", Value("7")},
                                                                         {"comment_count", Value(2)}})}});
  const Value reply = Value::dictionary(
      {{"newsContent", content}, {"VxUploadModule_url", Value(ApiURL::user("/information/a77?version=1"))}});
  // The reply is handed straight to the page without the server, and the header is rebuilt within
  // the call, so the frames can be read at once.
  child->handleMessage(kTaskMsgPostDetail, 0, reply);
  ui::View* first = header(*child);
  ASSERT_TRUE(first);
  EXPECT_EQ(child->detailImageView()->frame(), gfx::Rect(0, 40, W, 190));
  EXPECT_EQ(child->countLabel()->text(), "组图(3张)");
  // With several pictures the line starts 3 under the picture, 230 + 3 = 233, and is 20 high. It
  // ends at 253, which puts the title at 258.
  EXPECT_EQ(child->countLabel()->frame(), gfx::Rect(0, 233, W, 20));
  const gfx::Rect titleFrame = child->titleLabel()->frame();
  EXPECT_EQ(titleFrame.minY(), 258) << "5 under the count line";
  EXPECT_EQ(titleFrame.minX(), 5);
  EXPECT_EQ(titleFrame.width(), W - 10);
  EXPECT_EQ(titleFrame.height(), 54) << "three 18-point lines fit the 60-point box";
  // The bar starts 10 under the title, 258 + 54 + 10 = 322, with the fraction cut off.
  EXPECT_EQ(child->functionView()->frame(), gfx::Rect(0, std::trunc(258 + 54 + 10), W, 36));
  EXPECT_EQ(child->functionView()->loveBtn()->titleForState(ui::kControlStateNormal), "已喜欢");
  EXPECT_EQ(child->functionView()->getCommendationCount(), 7);
  EXPECT_EQ(child->functionView()->getCommentCount(), 2);
  EXPECT_EQ(child->functionView()->getShareCount(), 0);
  // The expected height comes from a separate text view with the same font, text and width; 200000
  // is only a height the text will not reach. A change of the page's font has to be made here too.
  auto measure = ui::TextView::create();
  measure->setFont(gfx::Font::systemFont(15));
  measure->setText(text);
  const double textHeight = measure->sizeThatFits(gfx::Size(W, 200000)).height;
  EXPECT_GT(textHeight, 18) << "more than one line";
  // The text starts 6 under the bar, 322 + 36 + 6 = 364, and the header ends 20 below the text.
  EXPECT_EQ(child->summaryText()->frame(), gfx::Rect(0, child->functionView()->frame().maxY() + 6, W, textHeight));
  EXPECT_EQ(first->frame().height(), child->summaryText()->frame().maxY() + 20);

  // A second reply builds a new header; picture, bar and text move into it, one of each.
  child->handleMessage(kTaskMsgPostDetail, 0, reply);
  ui::View* second = header(*child);
  // The header must be a new view, or the checks on the moved views would prove nothing.
  ASSERT_TRUE(second && second != first);
  // The casts give the three views one pointer type, which the braced list needs.
  for (const auto* moved : {static_cast<const ui::View*>(child->detailImageView().get()),
                            static_cast<const ui::View*>(child->functionView().get()),
                            static_cast<const ui::View*>(child->summaryText().get())}) {
    EXPECT_EQ(moved->superview(), second);
    int count = 0;
    // Counts the entries in the subview list, since the superview alone would not show a view that
    // was listed twice.
    for (const auto& sub : second->subviews()) count += sub.get() == moved;
    EXPECT_EQ(count, 1);
  }
  // The picture view survives the rebuild, so a cover added each time without removing the old one
  // would give 2 here.
  int covers = 0;
  for (const auto& sub : child->detailImageView()->subviews()) covers += dynamic_cast<ui::Button*>(sub.get()) != nullptr;
  EXPECT_EQ(covers, 1) << "one tap cover on the picture";
}

TEST_F(NewsArticleTest, ZoneEntryNamesAndUnusablePictures) {
  // The zone button shows when the page is outside the zone and the catalog has one: 30, 441 and
  // 470 do, 33 and 631 do not. The name is a separate matter: 441 has the button but an empty
  // name.
  struct Case {
    std::string cid;
    bool inZone;
    bool shown;
    std::string name;
  } cases[] = {{"30", true, false, "娱乐八卦"}, {"30", false, true, "娱乐八卦"},  {"33", false, false, "星语心愿"},
               {"441", false, true, ""},      {"470", false, true, "萌物"},     {"631", false, false, "校园新闻"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cid + (c.inZone ? " in the zone" : " outside"));
    auto news = base::make<DMNews>();
    news->newsId = "z1";
    news->cid = c.cid;
    news->title = "标题";
    auto page = base::make<NewsDetailController>();
    page->initWithNewsDetailData(news);
    // Set before the push, as the header is built from it. A page starts out inside the zone, so
    // without this line the button would stay hidden in all cases.
    page->setIsInSpecialArea(c.inZone);
    nav_->pushViewController(page, false);
    settle();
    auto child = page->childPage();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->enterFieldBtn()->isHidden(), !c.shown);
    EXPECT_EQ(child->enterFieldBtn()->titleForState(ui::kControlStateNormal), "进入专区");
    // The name label is found by its place as the header's second subview, so adding a view before
    // it breaks this check.
    auto* name = dynamic_cast<ui::Label*>(header(*child)->subviews()[1].get());
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), c.name);
    // Takes the page off again, so every case starts from the same stack.
    nav_->popViewControllerAnimated(false);
    settle();
  }

  // No picture without a usable size or an image longer than 6 characters: the title at 36.
  struct Picture {
    // Sizes are strings as in the stored row, so an empty or unreadable one can occur. The cases
    // are a zero, empty, negative and NaN size, a path of exactly 6 characters, and a width that
    // is positive but tiny: 286 × 100 ÷ 1e-300 is about 2.9e304, no height for a picture.
    std::string image, w, h;
  } pictures[] = {{"/files/news1", "0", "100"}, {"/files/news1", "", "100"}, {"/files/news1", "150", "-3"},
                  {"/files/news1", "nan", "100"}, {"/f/abc", "150", "100"}, {"/files/news1", "1e-300", "100"}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(p.image + " " + p.w + " x " + p.h);
    auto news = base::make<DMNews>();
    news->setImage(p.image);
    news->sm_w = p.w;
    news->sm_h = p.h;
    EXPECT_FALSE(NewsDetailChildController::showsPicture(*news));
  }
  auto news = base::make<DMNews>();
  news->newsId = "z2";
  news->cid = "30";
  news->setImage("/f/abc");
  auto page = base::make<NewsDetailController>();
  page->initWithNewsDetailData(news);
  nav_->pushViewController(page, false);
  settle();
  // Without a picture the title has its own fixed top and does not follow the count line, which
  // stays at 40 with no height.
  EXPECT_EQ(page->childPage()->titleLabel()->frame().minY(), 36);
  EXPECT_EQ(page->childPage()->countLabel()->frame(), gfx::Rect(0, 40, page->childPage()->loadMoreTableView()->bounds().size.width, 0));
}

TEST_F(NewsArticleTest, NoticesWithoutANewsIdOrReadableObjectOpenNoOtherArticle) {
  // The stored row shares catalog 30 with the notice below, so a lookup by catalog alone would
  // wrongly find it.
  storeRow("a88", "30", "不相干的文章");
  const std::size_t before = articleRequests().size();
  // No news id: the catalog only, no stored row, nothing asked.
  auto page = open(Value(std::static_pointer_cast<base::Object>(notice(R"({"catalog_id":"30"})"))));
  ASSERT_TRUE(page && page->detailNews());
  EXPECT_EQ(page->detailNews()->cid, "30");
  EXPECT_EQ(page->detailNews()->newsId, "");
  EXPECT_EQ(page->detailNews()->title, "");
  // Allows one more second, so that a late request would still be counted.
  settle();
  EXPECT_EQ(articleRequests().size(), before) << "no article is asked for";
  ASSERT_TRUE(page->childPage());
  EXPECT_EQ(page->childPage()->titleLabel()->text(), "");

  // Unreadable object data: no article, no child page; the reminder list routes it nowhere.
  for (const char* bad : {"not json", "", "[1,2]"}) {
    // The last text is valid JSON but an array, so parsing alone is not enough: the data has to be
    // an object.
    SCOPED_TRACE(bad);
    auto unusable = base::make<NewsDetailController>();
    unusable->initWithJS(Value::dictionary({{"notice", Value(notice(bad))}}));
    EXPECT_FALSE(unusable->detailNews());
    EXPECT_FALSE(NewsDetailController::newsForNotice(*notice(bad)));
    EXPECT_EQ(SpaceRemindController::routeFor(notice(bad), me_).kind, SpaceRemindController::Route::Kind::Nothing);
  }
  // A catalog without a news id is readable, so the notice still leads to the article page.
  EXPECT_EQ(SpaceRemindController::routeFor(notice(R"({"catalog_id":"30"})"), me_).screen, "NewsDetailController");
}

TEST_F(NewsArticleTest, CommentRowsAreDeletableOnlyByTheirAuthor) {
  // A row is deletable when its publisher is the signed-in user, shows the reply part when it
  // answers somebody, and is warm only when that somebody is the signed-in user. So 20002
  // answering me_ is warm, and 20002 answering 20003 is not.
  struct Case {
    std::string publisher, replyTo;
    bool deletable, replyShown, warm;
  } cases[] = {{me_, "", true, false, false}, {"20002", me_, false, true, true}, {"20002", "20003", false, true, false}};
  // One cell serves all the cases, as a table reuses its cells, so each update must also clear
  // what the row before it set, such as the warm background.
  auto cell = base::make<NewsDetailCell>(ui::TableViewCellStyle::Default, "detailCell");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.publisher + " replying to " + c.replyTo);
    auto comment = base::make<DMNewsComments>();
    comment->messageId = "n1";
    comment->commentId = "nc9";
    comment->publisher = c.publisher;
    comment->name = "读者";
    comment->reply_userid = c.replyTo;
    comment->reply_username = "某人";
    comment->setContent("说得好");
    // The height is worked out for the same width of 296 that the frame gets; the comment must be
    // filled in before this.
    cell->setFrame(gfx::Rect(0, 0, 296, NewsDetailCell::cellHeightForData(comment, 296)));
    cell->updateWithData(comment);
    cell->layoutIfNeeded();
    EXPECT_EQ(!cell->canNotBeDeleted(), c.deletable);
    EXPECT_EQ(!cell->replyView()->isHidden(), c.replyShown);
    EXPECT_EQ(cell->contentView().backgroundColor() == gfx::Color::fromRGB255(248, 240, 229), c.warm);
    EXPECT_EQ(cell->messageId(), "n1");
  }
  // Without a comment the cell must drop the id of the last row and refuse deletion, so a reused
  // cell cannot act on an old comment.
  cell->updateWithData(nullptr);
  EXPECT_TRUE(cell->canNotBeDeleted());
  EXPECT_EQ(cell->messageId(), "");
}

TEST_F(NewsArticleTest, ANewsNoticeOfTheReminderListOpensTheArticleWithItsCommentsEndToEnd) {
  const auto route = SpaceRemindController::routeFor(notice(R"({"message_id":"n1","catalog_id":"30"})"), me_);
  ASSERT_EQ(route.screen, "NewsDetailController");
  // The route's own arguments are passed on unchanged, so a mismatch between what the list hands
  // over and what the page reads would show here.
  auto page = open(route.args);
  ASSERT_TRUE(page && page->childPage());
  auto child = page->childPage();
  // Waits for both the article and its comments, because having one does not mean the other is
  // there.
  ASSERT_TRUE(waitFor([&] { return child->newsDetailDic().isDictionary() && !child->commentsArray().empty(); }));
  EXPECT_EQ(child->titleLabel()->text(), "校园新闻：图书馆延长开放时间");
  EXPECT_EQ(child->countLabel()->text(), "组图(2张)");
  EXPECT_EQ(child->functionView()->getCommendationCount(), 5);
  EXPECT_FALSE(child->summaryText()->text().empty());
  // Gives the picture and the layout time to finish before the screen is rendered.
  settle();

  auto image = controls_test::renderScreen("news-article");
  ASSERT_TRUE(image);
  // Converting to a null view gives window coordinates, which are used to find the views in the
  // rendered image.
  const auto on = [&](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  const gfx::Rect title = on(*child->titleLabel());
  EXPECT_TRUE(controls_test::hasInk(*image, title, 85, 85, 85, 60)) << "the dark grey title";
  const gfx::Rect picture = on(*child->detailImageView());
  // The centre only has to differ from white, so the check does not depend on what the picture
  // shows.
  EXPECT_FALSE(controls_test::probe(*image, picture.midX(), picture.midY()).near(255, 255, 255, 10)) << "the picture shows";
  const gfx::Rect bar = on(*child->functionView());
  EXPECT_GT(bar.minY(), picture.maxY());
}

}  // namespace
}  // namespace news_article_test
