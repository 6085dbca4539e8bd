// The news detail pages on a recording bus: what leaves at creation (typed and by name), the
// merge of the detail reply and the disk copy named by the checked id without the viewer's
// flags, results that name another item ("123" for the page of "12"), likes with title, flag
// and count in step, comment paging, replies and the area of each category, then the school
// news page's header (picture heights, badge, dig button, school-news order), its report, and
// renders with and without a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Json.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMNewsComments.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/DigPost/Controllers/ItemedNewsDetailChildController.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "UI/DigPost/Controllers/NewsDetailBaseChildController.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/News/NewsDetailCell.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingPostsEngine.h"

// A bare header over the base: the like/comment/share bar only.
class NewsDetailPageTestBarePage : public NewsDetailBaseChildController {
  BASE_DECLARE_CLASS(NewsDetailPageTestBarePage)

 public:
  using NewsDetailBaseChildController::NewsDetailBaseChildController;
  // Runs for each rebuild of the header. The bar is made once and moved into every new header, so
  // a button pointer, title or count that a test holds still belongs to the bar on the page
  // afterwards.
  std::shared_ptr<ui::View> createHeader() override {
    ++headers;
    auto header = ui::View::create(gfx::Rect(0, 0, 296, 40));
    if (!functionView()) setFunctionView(SocialFunctionView::create(gfx::Rect(0, 0, 296, 36)));
    header->addSubview(functionView());
    return header;
  }
  // Opening a page already builds headers, so tests compare this with the value they noted before
  // and not with a fixed number.
  int headers = 0;
};
// Registering the class gives it the name that topName() returns, which the tests compare to see
// that no other screen was opened.
BASE_REGISTER_CLASS(NewsDetailPageTestBarePage, NewsDetailBaseChildController)

namespace news_detail_page_test {
namespace {

using base::Value;
using controls_test::probe;
using controls_test::render;

// The account, the student record and a comment's publisher all use this id; a comment row with it
// counts as the reader's own.
constexpr const char* kMe = "20001";

// Takes the place of the real message handler. Every message is recorded in order and nothing is
// carried out, so a test hands the matching result to the page itself. The stored comments are the
// one thing answered at once.
class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    sent.push_back({type, arg});
    // A copy goes out, so whatever the page does to its rows cannot change the list that a later
    // read returns.
    if (type == kTaskMsgReadNewsComments) return stored.copy();
    return {};
  }
  std::vector<int> types() const {
    std::vector<int> out;
    for (const auto& [t, a] : sent) out.push_back(t);
    return out;
  }
  // Gives the arguments of one message type in sending order; its size tells how often that type
  // was sent.
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
  Value stored = Value::array();
};

// The record starts with an old title and no realtimeInfo, so a test can see that a detail reply
// filled them in.
std::shared_ptr<DMNews> news(const std::string& id, const std::string& cid = "30") {
  auto n = base::make<DMNews>();
  n->newsId = id;
  n->cid = cid;
  n->title = "旧标题";
  return n;
}

// Each row belongs to news item "12". The publisher decides whether the reader may delete or
// answer it, and the time, milliseconds as text, is what older pages are asked by. An empty time
// is allowed.
Value commentRow(const std::string& id, const std::string& publisher, const std::string& time,
                 const std::string& text = "说得好") {
  return Value::dictionary({{"_news_comments_id", Value(id)},
                            {"_news_comments_message", Value("12")},
                            {"_news_comments_publisher", Value(publisher)},
                            {"_news_comments_name", Value("读者" + publisher)},
                            {"_news_comments_content_message", Value(text)},
                            {"_news_comments_time", Value(time)}});
}

std::string url(const std::string& path) { return ApiURL::user(path); }

// A reply as the engine hands it on: the members and the request's address.
Value reply(const std::string& path, Value members = Value::dictionary()) {
  // Anything but a dictionary, such as an empty Value, yields a reply with the address alone. The
  // members are copied first, so adding the address does not alter the caller's value.
  Value out = members.isDictionary() ? members.copy() : Value::dictionary();
  out.set("VxUploadModule_url", Value(url(path)));
  return out;
}

// Numbers and numeric text are mixed on purpose, as in share_count 2 beside comment_count "3"; the
// record must end up with text for both kinds. The address is built from the same id, so a test
// that wants them to differ sets it again afterwards.
Value detailReply(const std::string& id, const char* flag = "false") {
  Value content = Value::dictionary(
      {{"id", Value(id)},
       {"title", Value("图书馆延长开放时间")},
       {"content", Value("期末周图书馆开放到23点。")},
       {"addtime", Value("2014-05-14 08:00:00")},
       {"allimg", Value::array({Value::dictionary({{"img", Value("/files/news1")},
                                                   {"sm_img", Value("/files/news1_sm")},
                                                   {"img_h", Value(400)},
                                                   {"img_w", Value(572)},
                                                   {"md_h", Value("200")},
                                                   {"md_w", Value("286")},
                                                   {"sm_h", Value("100")},
                                                   {"sm_w", Value("143")}})})},
       {"realtimeInfo", Value::dictionary({{"share_count", Value(2)},
                                           {"comment_count", Value("3")},
                                           {"commendation_count", Value(5)},
                                           {"commendation_flag", Value(flag)},
                                           {"share_flag", Value("false")}})}});
  return reply("/information/" + id + "?version=1", Value::dictionary({{"newsContent", content}}));
}

std::string cacheDir() { return base::AppFolders::caches() + "/Detail_News"; }

class NewsDetailPageTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session is shared by the whole process. It is dropped before the new account is set, so
    // nothing from an earlier test is left in it.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("小周")}}));
    bus_ = std::make_shared<Bus>();
    // The handler must be in place before any page is made, because a page sends its first
    // requests while it is being constructed.
    Global::registerMessageHandle(bus_);
    StandInScreen::registerStandIns();
    // A copy left by an earlier run could otherwise be read by a page or be counted as one this
    // test wrote.
    base::FileUtil::removeItem(cacheDir());
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    base::FileUtil::removeItem(cacheDir());
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // The area flag is set before the view loads, because the header is built from it. On return the
  // three messages of the page's creation are already on the bus, which is why tests clear the
  // record before they count their own.
  template <class Page = NewsDetailPageTestBarePage>
  std::shared_ptr<Page> open(std::shared_ptr<DMNews> item, bool inSpecialArea = true) {
    auto page = base::make<Page>(std::move(item));
    page->setIsInSpecialArea(inSpecialArea);
    nav_->pushViewController(page, false);
    page->viewDidLoadWithMaxSize(gfx::Size(296, 480));
    settle();
    return page;
  }
  std::string topName() const {
    // The cast gives null both for an empty stack and for a screen of another kind, and the name
    // is then empty.
    auto* screen = dynamic_cast<BaseViewController*>(nav_->topViewController().get());
    return screen ? screen->getClass()->name() : "";
  }
  LoadMoreTableFooterView& footer(NewsDetailBaseChildController& page) {
    return *page.loadMoreTableView()->loadMoreFooter();
  }
  std::shared_ptr<Bus> bus_;
};

// ---- creation ----

TEST_F(NewsDetailPageTest, CreationAsksForDetailReadsStoredCommentsThenAsksForNewest) {
  // The order is part of the contract: the stored comments are read before the newest are asked
  // for. Both ways of making a page must send this same list.
  const std::vector<int> expected{kTaskMsgPostDetail, kTaskMsgReadNewsComments, kTaskMsgNewsComments};
  auto typed = base::make<NewsDetailPageTestBarePage>(news("12"));
  // Construction alone has sent all three; the page's view has not been loaded here.
  EXPECT_EQ(bus_->types(), expected);
  EXPECT_EQ(bus_->sent[0].second.stringValue(), url("/information/12?version=1"));
  EXPECT_EQ(bus_->sent[1].second.stringValue(), "12");
  EXPECT_EQ(bus_->sent[2].second.stringValue(), url("/information/12/comments?after=1&limit=20"));
  // These are the values of a page given nothing but its item. The form by class name below passes
  // the opposite ones, so arguments that were ignored would show.
  EXPECT_TRUE(typed->isInSpecialArea());
  EXPECT_EQ(typed->usedForType(), 0);

  // The post browser's form, by class name.
  bus_->sent.clear();
  const base::Class* cls = base::Class::named("ItemedNewsDetailChildController");
  ASSERT_TRUE(cls);
  // The instance made by name has no item yet, so it has to stay silent until initWithJS brings
  // one; a request sent now would have no id for its address.
  auto byName = std::dynamic_pointer_cast<ItemedNewsDetailChildController>(cls->createInstance());
  ASSERT_TRUE(byName);
  EXPECT_TRUE(bus_->sent.empty()) << "nothing before the item arrives";
  byName->initWithJS(Value::dictionary({{"messageData", Value(std::static_pointer_cast<base::Object>(news("77")))},
                                        {"usedForType", Value(1)},
                                        {"isInSpecialArea", Value(false)}}));
  EXPECT_EQ(bus_->types(), expected);
  EXPECT_EQ(bus_->sent[0].second.stringValue(), url("/information/77?version=1"));
  EXPECT_FALSE(byName->isInSpecialArea());
  EXPECT_EQ(byName->usedForType(), 1);
}

// ---- the detail reply and its copy ----

TEST_F(NewsDetailPageTest, FirstDetailReplyFillsTheRecordLaterOnesOnlyRebuildTheHeader) {
  // Test and page share this one record, so the checks read directly what the page wrote into it.
  auto item = news("12");
  auto page = open(item);
  const int before = page->headers;
  page->handleMessage(kTaskMsgPostDetail, 0, detailReply("12"));
  EXPECT_TRUE(page->newsMessageCompleted());
  EXPECT_EQ(page->headers, before + 1);
  EXPECT_EQ(item->image(), "/files/news1");
  EXPECT_EQ(item->sm_w, "143");
  EXPECT_EQ(item->md_h, "200");
  EXPECT_EQ(item->title, "图书馆延长开放时间");
  // The reply gives a local date and the record keeps milliseconds as text. The expected value
  // goes through the same converter, so the check holds in any time zone.
  EXPECT_EQ(item->time, std::to_string(*base::DateFormatter::millisecondsFromLocalString("2014-05-14 08:00:00")));
  ASSERT_TRUE(item->realtimeInfo);
  EXPECT_EQ(item->realtimeInfo->comment_count, "3");
  EXPECT_EQ(item->realtimeInfo->commendation_count, "5");

  // The second reply lacks the title and counts 99 comments. The page's own dictionary takes the
  // 99, while the record stays at "3" and keeps its title.
  Value second = detailReply("12");
  second["newsContent"].removeKey("title");
  second["newsContent"]["realtimeInfo"].set("comment_count", Value(99));
  page->handleMessage(kTaskMsgPostDetail, 0, second);
  EXPECT_EQ(page->headers, before + 2);
  EXPECT_EQ(item->title, "图书馆延长开放时间") << "the record keeps what the first reply set";
  EXPECT_EQ(item->realtimeInfo->comment_count, "3");
  EXPECT_EQ(page->newsDetailDic()["realtimeInfo"]["comment_count"].intValue(), 99);

  // A failure or a reply without the object changes nothing.
  auto other = open(news("13"));
  const int built = other->headers;
  // First a full reply with a failure code, then a success without newsContent. Either one alone
  // must leave the header, the completed flag and the disk untouched.
  other->handleMessage(kTaskMsgPostDetail, 1, detailReply("13"));
  other->handleMessage(kTaskMsgPostDetail, 0, reply("/information/13?version=1"));
  EXPECT_FALSE(other->newsMessageCompleted());
  EXPECT_EQ(other->headers, built);
  EXPECT_FALSE(base::FileUtil::exists(cacheDir() + "/13.txt"));
}

TEST_F(NewsDetailPageTest, CopyIsNamedByTheCheckedIdAndHoldsNoFlags) {
  struct Case {
    const char* id;
    const char* file;  // "" nothing written
  };
  // Ids of letters and digits name a file. A slash, a dot or an empty id writes nothing, so an id
  // such as "12/.." cannot lead out of the folder.
  const Case cases[] = {
      {"12", "12.txt"}, {"n1", "n1.txt"}, {"12/..", ""}, {"a/b", ""}, {"..", ""}, {"a.b", ""}, {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Emptying the folder in every round lets the size check below mean that this page wrote
    // exactly one file.
    base::FileUtil::removeItem(cacheDir());
    auto page = base::make<NewsDetailPageTestBarePage>(news(c.id));
    // The reply names itself "99": the copy is still the page's own item's.
    Value answer = detailReply("99", "true");
    // The address names the page's item while the content says "99". The address makes the page
    // accept the reply, and the file name still has to come from the page's own id.
    answer.set("VxUploadModule_url", Value(url(std::string("/information/") + c.id + "?version=1")));
    page->handleMessage(kTaskMsgPostDetail, 0, answer);
    const auto files = base::FileUtil::contentsOfDirectory(cacheDir());
    if (!*c.file) {
      EXPECT_TRUE(files.empty());
      // For a refused id reading fails as well as writing, so the page gets no value back.
      EXPECT_FALSE(page->readFile().isPresent());
      continue;
    }
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].find(c.file), std::string::npos) << files[0];
    const Value copy = page->readFile();
    ASSERT_TRUE(copy.isDictionary());
    EXPECT_EQ(copy["title"].stringValue(), "图书馆延长开放时间");
    EXPECT_EQ(copy["realtimeInfo"]["commendation_count"].intValue(), 5);
    EXPECT_FALSE(copy["realtimeInfo"]["commendation_flag"].isPresent());
    EXPECT_FALSE(copy["realtimeInfo"]["share_flag"].isPresent());
    // The raw text is searched as well as the two keys, which catches a flag saved at another
    // level or under another prefix. The reply had the like flag set to "true", so there was
    // something to strip.
    const std::string text = *base::FileUtil::readText(cacheDir() + "/" + c.file);
    EXPECT_EQ(text.find("_flag"), std::string::npos) << text;
    // The flags are removed from what is written, not from the dictionary the page goes on
    // showing.
    EXPECT_TRUE(page->newsDetailDic()["realtimeInfo"]["commendation_flag"].isPresent()) << "the page keeps them";
  }
}

// ---- whose results ----

TEST_F(NewsDetailPageTest, ResultsForAnotherItemLeaveThePageAlone) {
  struct Case {
    const char* name;
    int type;
    int result;
    std::string path;
    Value members;
    // What handleMessage returns for the page's own item; for another item it is false in every
    // row.
    bool claimed;
  };
  // The same rows are built for "123" and for "12". As "123" begins with "12", a page that only
  // looked for its id somewhere in the address would take the other item's results.
  auto table = [](const std::string& id) {
    const Value page = Value::dictionary({{"spacemessage", Value::dictionary({{"message", Value(id)},
                                                                              {"all", Value("true")},
                                                                              {"comments", Value::array({Value::dictionary()})}})}});
    // All rows run one after another on a single page and the totals are checked at the end, so
    // adding or removing a row changes the expected counts and sends.
    return std::vector<Case>{
        {"detail", kTaskMsgPostDetail, 0, "/information/" + id + "?version=1", detailReply(id)["newsContent"].isPresent()
             ? Value::dictionary({{"newsContent", detailReply(id)["newsContent"]}}) : Value(), false},
        {"newest comments", kTaskMsgNewsComments, 0, "/information/" + id + "/comments?after=1&limit=20", page, false},
        {"older comments", kTaskMsgOlderNewsComments, 0, "/information/" + id + "/comments?before=5&limit=20", page, false},
        {"like", kTaskMsgPraiseNews, 0, "/information/praise/" + id + "?version=1", Value(), true},
        {"share to own space", kTaskMsgShareNewsToPersonalSpace, 0, "/information/share/" + id, Value(), false},
        {"share to the hall", kTaskMsgShareNewsToCampusSpace, 0, "/information/share/" + id + "/1001", Value(), false},
        {"outside share", kTaskMsgShareReported, 0, "/campus/myspace/newshare/" + id + "?type=1&share_value=2", Value(), false},
        {"comment posted", kTaskMsgPublishComment, 0, "/information/" + id + "/comment", Value(), false},
        {"comment deleted", kTaskMsgDeleteNewsComment, 0, "/information/" + id + "/c9", Value(), true},
    };
  };
  auto page = open(news("12"));
  for (const auto& c : table("123")) {
    SCOPED_TRACE(std::string("123: ") + c.name);
    bus_->sent.clear();
    // Even the kinds of result the page claims for its own item are refused here, and nothing goes
    // out on the bus.
    EXPECT_FALSE(page->handleMessage(c.type, c.result, reply(c.path, c.members)));
    EXPECT_TRUE(bus_->sent.empty());
  }
  EXPECT_FALSE(page->newsDetailDic().isPresent());
  EXPECT_FALSE(page->newsMessageCompleted());
  EXPECT_EQ(page->functionView()->getCommendationCount(), 0);
  EXPECT_EQ(page->functionView()->getShareCount(), 0);
  EXPECT_EQ(page->functionView()->getCommentCount(), 0);
  EXPECT_FALSE(footer(*page).noMoreData() && !page->commentsArray().empty());
  EXPECT_FALSE(base::FileUtil::exists(cacheDir() + "/12.txt"));

  // The same results for this page's own item.
  const std::vector<int> sends{kTaskMsgSaveFirstCommentPage, kTaskMsgSaveNextCommentPage, kTaskMsgDeleteConfirmed};
  bus_->sent.clear();
  for (const auto& c : table("12")) {
    SCOPED_TRACE(std::string("12: ") + c.name);
    EXPECT_EQ(page->handleMessage(c.type, c.result, reply(c.path, c.members)), c.claimed);
  }
  EXPECT_TRUE(page->newsMessageCompleted());
  // The bar starts at 0, since this bare page does not copy the reply's counts into it:
  // share_count 2 and commendation_count 5 take no part. One share each from own space, hall and
  // outside gives 3.
  EXPECT_EQ(page->functionView()->getShareCount(), 3) << "two in-app shares and the outside record";
  EXPECT_EQ(page->functionView()->getCommendationCount(), 1);
  EXPECT_EQ(page->functionView()->getCommentCount(), 0) << "one posted, one deleted";
  EXPECT_EQ(page->functionView()->shareBtn()->titleForState(ui::kControlStateNormal), "已分享");
  std::vector<int> sent;
  // Reading the stored comments again is left out, as how often the page does so is not what is
  // tested here.
  for (int t : bus_->types())
    if (t != kTaskMsgReadNewsComments) sent.push_back(t);
  EXPECT_EQ(sent, sends);
}

// ---- likes ----

TEST_F(NewsDetailPageTest, LikeResultsKeepTitleFlagAndCountInStep) {
  struct Case {
    const char* name;
    const char* title;  // before the result
    int result;
    const char* titleAfter;
    int countAfter;
  };
  // The count starts at 5 and the title before the result decides. "喜欢" with success gives 6,
  // "已喜欢" with success stays at 5 so that one like is not counted twice, and a failure changes
  // neither title nor count.
  const Case cases[] = {
      {"liked now", "喜欢", 0, "已喜欢", 6},
      {"already liked", "已喜欢", 0, "已喜欢", 5},
      {"failed", "喜欢", 1, "喜欢", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = open(news("12"));
    page->functionView()->setcommendationCount(5);
    auto* love = page->functionView()->loveBtn();
    love->setTitle(c.title, ui::kControlStateNormal);
    // This is the state a tap leaves the button in while its request is under way. Every outcome
    // has to enable it again, the failure included, or the reader could not try once more.
    love->setEnabled(false);
    EXPECT_TRUE(page->handleMessage(kTaskMsgPraiseNews, c.result, reply("/information/praise/12?version=1")));
    EXPECT_EQ(love->titleForState(ui::kControlStateNormal), c.titleAfter);
    EXPECT_EQ(page->functionView()->getCommendationCount(), c.countAfter);
    // The record starts without realtimeInfo, and then "5" is used in its place. That matches the
    // two rows where the count stays, but "liked now" passes only if the record really holds "6".
    EXPECT_EQ(page->detailNews()->realtimeInfo ? page->detailNews()->realtimeInfo->commendation_count : "5",
              std::to_string(c.countAfter));
    EXPECT_TRUE(love->isEnabled());
    // Leaves the root screen on top, so the next case opens its page on the same stack.
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(NewsDetailPageTest, LikeTapSendsOnceForAnItemNotLikedAndAsksAGuestToLogIn) {
  auto page = open(news("12"));
  auto* love = page->functionView()->loveBtn();
  love->setTitle("喜欢", ui::kControlStateNormal);
  bus_->sent.clear();
  page->likeTheNews();
  ASSERT_EQ(bus_->args(kTaskMsgPraiseNews).size(), 1u);
  EXPECT_EQ(bus_->args(kTaskMsgPraiseNews)[0].stringValue(), url("/information/praise/12?version=1"));
  // The button stays off until the result comes, which keeps a second tap from sending a second
  // like.
  EXPECT_FALSE(love->isEnabled());
  love->setTitle("已喜欢", ui::kControlStateNormal);
  // The title is where the page looks to tell whether the item is liked; changing it is enough to
  // stop the request.
  page->likeTheNews();
  EXPECT_EQ(bus_->args(kTaskMsgPraiseNews).size(), 1u) << "a liked item sends nothing";

  // A student record with user id "0" makes the reader a guest. Both the like and the comment must
  // then end in a refusal at the root, hence two of them, with no request sent and no screen
  // opened.
  CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value("0")}}));
  love->setTitle("喜欢", ui::kControlStateNormal);
  page->likeTheNews();
  page->actionComment();
  settle();
  EXPECT_EQ(bus_->args(kTaskMsgPraiseNews).size(), 1u);
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), 2u);
  EXPECT_EQ(topName(), "NewsDetailPageTestBarePage");
}

// ---- comments ----

TEST_F(NewsDetailPageTest, CommentPagingMarksTheEndAndLoadsOlderPagesByTime) {
  // No stored comments: the footer starts at its end and a pull asks nothing.
  auto empty = open(news("12"));
  EXPECT_TRUE(footer(*empty).noMoreData());
  bus_->sent.clear();
  // The end mark is what holds the request back: without comments there is no time from which to
  // ask for older ones.
  empty->loadMoreTableFooterDidTriggerLoadMore(footer(*empty));
  EXPECT_TRUE(bus_->sent.empty());

  // Newest first, so the last row, c1, has the oldest time, 1400000100000. The requests for older
  // pages below start from it.
  bus_->stored = Value::array({commentRow("c2", "20002", "1400000200000"), commentRow("c1", "20003", "1400000100000")});
  auto page = open(news("12"));
  EXPECT_FALSE(footer(*page).noMoreData());
  ASSERT_EQ(page->commentsArray().size(), 2u);
  EXPECT_EQ(page->loadMoreTableView()->numberOfRowsInSection(0), 2u);

  // The newest page goes to the store; its "before" is kept, its "all" "true" ends the list.
  bus_->sent.clear();
  // "all" is the text "true" here and a real boolean in the table below; the page has to
  // understand both.
  const Value newest = reply("/information/12/comments?after=1&limit=20",
                             Value::dictionary({{"spacemessage", Value::dictionary({{"message", Value("12")},
                                                                                    {"before", Value("1400000100000")},
                                                                                    {"all", Value("true")}})}}));
  page->handleMessage(kTaskMsgNewsComments, 0, newest);
  // The reply is passed on to be saved and not shown directly. The page reads the store again when
  // the result of the save arrives.
  EXPECT_EQ(bus_->types(), std::vector<int>{kTaskMsgSaveFirstCommentPage});
  EXPECT_EQ(page->commentsBefore(), "1400000100000");
  EXPECT_TRUE(footer(*page).noMoreData());
  // The bus saves nothing and reports nothing, so the test delivers the save's result itself. It
  // carries no value; the page takes the rows from its own read of the store.
  page->handleMessage(kTaskMsgSaveFirstCommentPage, 0, Value());
  EXPECT_FALSE(footer(*page).noMoreData()) << "a store read with comments clears the mark";

  struct Case {
    const char* name;
    int result;
    Value all;
    // 0 sends an empty list and -1 leaves the key out altogether. Both must end the list and save
    // nothing.
    int comments;  // -1 none
    bool stored;
    bool end;
  };
  // A page with rows is saved, and with "all" set it also ends the list. A failure neither saves
  // nor ends it, so the next pull can ask again for the same page.
  const Case cases[] = {
      {"a page", 0, Value(), 2, true, false},
      {"the last page", 0, Value(true), 2, true, true},
      {"an empty page", 0, Value(), 0, false, true},
      {"no comments", 0, Value(), -1, false, true},
      {"failed", 1, Value(), 2, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the end mark of the case before. After "the last page" the footer would otherwise
    // refuse the pull, and the next case would find no request.
    page->handleMessage(kTaskMsgSaveFirstCommentPage, 0, Value());
    bus_->sent.clear();
    page->loadMoreTableFooterDidTriggerLoadMore(footer(*page));
    ASSERT_EQ(bus_->args(kTaskMsgOlderNewsComments).size(), 1u);
    EXPECT_EQ(bus_->args(kTaskMsgOlderNewsComments)[0].stringValue(),
              url("/information/12/comments?before=1400000100000&limit=20"));
    // The loading state goes on with the request and must go off with any result. If a failure
    // left it on, the table would go on showing that it loads.
    EXPECT_TRUE(page->pullTableIsLoadingMore());
    Value spacemessage = Value::dictionary({{"message", Value("12")}});
    if (c.all.isPresent()) spacemessage.set("all", c.all);
    if (c.comments >= 0) {
      Value list = Value::array();
      for (int i = 0; i < c.comments; ++i) list.append(Value::dictionary({{"id", Value("o" + std::to_string(i))}}));
      spacemessage.set("comments", list);
    }
    // The record is cleared a second time, so that only what the result sets off is counted and
    // not the pull's own request.
    bus_->sent.clear();
    page->handleMessage(kTaskMsgOlderNewsComments, c.result,
                        reply("/information/12/comments?before=1400000100000&limit=20",
                              Value::dictionary({{"spacemessage", spacemessage}})));
    EXPECT_EQ(bus_->args(kTaskMsgSaveNextCommentPage).size(), c.stored ? 1u : 0u);
    EXPECT_EQ(footer(*page).noMoreData(), c.end);
    EXPECT_FALSE(page->pullTableIsLoadingMore());
  }

  // The oldest comment shown without a time: nothing is asked.
  bus_->stored = Value::array({commentRow("c3", "20002", "")});
  // Reads the store again, so that c3, which has no time, becomes the only comment. With nothing
  // to put after "before=", the pull must send no request.
  page->refreshCommentData();
  bus_->sent.clear();
  page->loadMoreTableFooterDidTriggerLoadMore(footer(*page));
  EXPECT_TRUE(bus_->args(kTaskMsgOlderNewsComments).empty());
}

TEST_F(NewsDetailPageTest, TappingAnotherReadersCommentOpensTheReplyOwnCommentsNothing) {
  // Row 0 is another reader's comment and row 1 the reader's own; the taps and the delete checks
  // below go by these positions.
  bus_->stored = Value::array({commentRow("c2", "20002", "1400000200000"), commentRow("c1", kMe, "1400000100000")});
  auto page = open(news("12"));
  auto& table = *page->loadMoreTableView();
  // The reader's own comment is tapped first, while the page is still on top. After the other tap
  // the writing screen covers it, and a tap that does nothing could no longer be told apart.
  page->didSelectRowAtIndexPath(table, ui::IndexPath(0, 1));
  settle();
  EXPECT_EQ(topName(), "NewsDetailPageTestBarePage") << "one's own comment";
  page->didSelectRowAtIndexPath(table, ui::IndexPath(0, 0));
  settle();
  EXPECT_EQ(topName(), "WriteCommentController");

  // Rows: only the author may delete; the delete names the news item and the comment.
  auto mine = std::dynamic_pointer_cast<NewsDetailCell>(page->cellForRowAtIndexPath(table, ui::IndexPath(0, 1)));
  auto theirs = std::dynamic_pointer_cast<NewsDetailCell>(page->cellForRowAtIndexPath(table, ui::IndexPath(0, 0)));
  ASSERT_TRUE(mine && theirs);
  EXPECT_FALSE(mine->canNotBeDeleted());
  EXPECT_TRUE(theirs->canNotBeDeleted());
  // The table's height and the cell's own calculation must use the same width, or long comments
  // would be cut or leave a gap.
  EXPECT_EQ(page->heightForRowAtIndexPath(table, ui::IndexPath(0, 0)),
            NewsDetailCell::cellHeightForData(page->commentsArray()[0], table.bounds().size.width));
  bus_->sent.clear();
  mine->deleteCell();
  ASSERT_EQ(bus_->args(kTaskMsgDeleteNewsComment).size(), 1u);
  // The argument is the news id followed by the comment id. The two are plain text, so swapping
  // them would not be noticed by type.
  EXPECT_EQ(bus_->args(kTaskMsgDeleteNewsComment)[0], Value::array({Value("12"), Value("c1")}));
}

TEST_F(NewsDetailPageTest, PhotoTapListsTheReplysPicturesOrTheRecordsOwn) {
  auto item = news("12");
  // One picture set on the record alone gives the first tap, made before any reply, something to
  // list.
  item->setImage("/files/news1");
  item->md_h = "200";
  item->md_w = "286";
  auto page = open(item);
  page->clickToPhotoBrower();
  // Three taps, three sources: the record's one picture, the two of the first reply, and then a
  // reply without "allimg". The last gives an empty list; once a reply is there, the page does not
  // go back to the record's picture.
  Value noPictures = detailReply("12");
  noPictures["newsContent"].removeKey("allimg");
  Value two = detailReply("12");
  two["newsContent"]["allimg"].append(Value::dictionary({{"img", Value("/files/f1.jpg")}, {"sm_img", Value("/files/f1_s.jpg")}}));
  page->handleMessage(kTaskMsgPostDetail, 0, two);
  page->clickToPhotoBrower();
  page->handleMessage(kTaskMsgPostDetail, 0, noPictures);
  page->clickToPhotoBrower();
  settle();
  // The lists are gathered once at the end, in the order of the taps, so the index tells which tap
  // made which list.
  std::vector<Value> lists;
  for (const auto& r : root_->results)
    if (r.type == kTaskMsgBrowseResource) lists.push_back(r.arg);
  ASSERT_EQ(lists.size(), 3u);
  ASSERT_EQ(lists[0].count(), 1u);
  // The typed zero picks the lookup by position. A bare 0 could also convert to a null pointer and
  // be taken for a text key.
  auto first = lists[0][std::size_t{0}].objectAs<ResourceItem>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->uri, "/files/news1");
  // The width comes from the record's md_w, as no reply had arrived at the first tap.
  EXPECT_EQ(first->meta_data["srcWidth"].stringValue(), "286");
  ASSERT_EQ(lists[1].count(), 2u);
  auto second = lists[1][std::size_t{1}].objectAs<ResourceItem>();
  EXPECT_EQ(second->type, ResourceItem::kImage);
  EXPECT_EQ(second->sub_uri, "/files/f1_s.jpg");
  EXPECT_EQ(lists[2].count(), 0u) << "a reply without pictures";
}

// ---- categories ----

TEST_F(NewsDetailPageTest, CategoriesNameTheirAreaAndOpenIt) {
  struct Case {
    int cid;
    const char* name;  // "" none
    bool icon;
    const char* opens;  // "" nothing
    // Text for the news list and a number for the novel pages. The comparison keeps the two kinds
    // apart, so a new row must use the one its screen expects.
    Value argument;
  };
  // Name, icon and screen are looked up separately and need not go together: 54 has a name and an
  // icon but opens nothing, while 441 opens a screen without either. A new category has to be
  // entered in each lookup it needs.
  const Case cases[] = {
      {30, "娱乐八卦", true, "NewsListController", Value("30")},
      {54, "娱乐八卦", true, "", Value()},
      {34, "天下大事", true, "NewsListController", Value("34")},
      {32, "开心一刻", true, "", Value()},
      {435, "美图", true, "NovelNewsPageController", Value(58)},
      {442, "猎奇", true, "NovelNewsPageController", Value(56)},
      {630, "猎奇", true, "NovelNewsPageController", Value(56)},
      {470, "萌物", true, "NovelNewsPageController", Value(57)},
      {441, "", false, "NovelNewsPageController", Value(0)},
      {466, "", false, "NovelNewsPageController", Value(0)},
      {472, "", false, "", Value()},
      {631, "校园新闻", true, "", Value()},
      {12, "", false, "", Value()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cid);
    EXPECT_EQ(NewsDetailBaseChildController::getNewsNameByCID(c.cid).stringValue(), c.name);
    EXPECT_EQ(NewsDetailBaseChildController::getNewsTypeImage(c.cid) != nullptr, c.icon);
    const auto route = NewsDetailBaseChildController::specialAreaFor(c.cid);
    EXPECT_EQ(route.screen, c.opens);
    EXPECT_EQ(route.argument["newsType"], c.argument);
    // The lookups above take a number while the record holds its cid as text, so opening the page
    // also covers that conversion.
    auto page = open(news("12", std::to_string(c.cid)));
    page->enterSpecialArea();
    settle();
    // The stack itself is checked as well as the route, because a category without a screen must
    // leave the page on top.
    EXPECT_EQ(topName(), *c.opens ? c.opens : "NewsDetailPageTestBarePage");
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

// ---- the school news page ----

TEST_F(NewsDetailPageTest, PictureHeightTakesTheSmallSizeThenTheMediumThenTheDefault) {
  struct Case {
    const char* name;
    const char* image;
    const char* sm_w;
    const char* sm_h;
    const char* md_w;
    const char* md_h;
    double height;  // 0: no picture
  };
  const double fallback = ItemedNewsDetailChildController::kDefaultPictureHeight;
  // The height is 320 times height over width: 100 by 200 gives 640 and 160 by 80 gives 160. A
  // size that is missing, zero, negative or not finite is passed over for the next one, and a
  // picture address of six characters or fewer counts as no picture.
  const Case cases[] = {
      {"small size", "/files/news1", "100", "200", "", "", 640},
      {"small width 0", "/files/news1", "0", "200", "160", "80", 160},
      {"no small size", "/files/news1", "", "", "320", "320", 320},
      {"no sizes", "/files/news1", "", "", "", "", fallback},
      {"not numbers", "/files/news1", "nan", "inf", "-3", "40", fallback},
      {"seven characters", "/f/news", "100", "50", "", "", 160},
      {"six characters", "/f/new", "100", "50", "", "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = news("12");
    item->setImage(c.image);
    item->sm_w = c.sm_w;
    item->sm_h = c.sm_h;
    item->md_w = c.md_w;
    item->md_h = c.md_h;
    auto page = open<ItemedNewsDetailChildController>(item);
    auto picture = page->detailImageView();
    if (c.height == 0) {
      EXPECT_FALSE(picture);
    } else {
      ASSERT_TRUE(picture);
      // The picture is 320 wide on a page of 296. Starting at -12 it ends at 308, so it stands out
      // 12 points on either side.
      EXPECT_EQ(picture->frame(), gfx::Rect(-12, 0, 320, c.height));
      // A "nan" or "inf" taken over from the record would spread into the height of the whole
      // header and upset the table's layout.
      EXPECT_TRUE(std::isfinite(page->loadMoreTableView()->tableHeaderView()->frame().size.height));
    }
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}

TEST_F(NewsDetailPageTest, HeaderOffersTheAreaAndTheDigOnlyOutsideItAndOrdersSchoolNews) {
  struct Case {
    const char* name;
    const char* cid;
    bool inArea;
    bool dig;
    // Rows that stop after four values get this title and no zone name of their own; only the
    // untitled page sets both.
    const char* holderTitle = "演示大学新闻";
    const char* zoneName = nullptr;  // the holder's title for school news, else the channel's
  };
  // The dig button needs two things, a page outside its area and an item that is not school news,
  // so one row in five shows it.
  const Case cases[] = {
      {"entertainment outside its area", "30", false, true},
      {"entertainment inside its area", "30", true, false},
      {"school news outside", "631", false, false},
      {"school news inside", "631", true, false},
      // Opened from the home feed, whose post browser has no title: the zone is still named.
      {"school news from an untitled page", "631", false, false, "", "校园新闻"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto holder = base::make<TabrinContainerController>();
    // The title is set before the page becomes a child and builds its header, because school news
    // takes its zone name from the holder.
    holder->setTitle(c.holderTitle);
    auto page = base::make<ItemedNewsDetailChildController>(news("12", c.cid));
    page->setIsInSpecialArea(c.inArea);
    holder->addChildViewController(page);
    page->viewDidLoadWithMaxSize(gfx::Size(296, 480));
    // The flag "true" is what later makes the button read "已喜欢"; with the helper's default the
    // title check would fail.
    page->handleMessage(kTaskMsgPostDetail, 0, detailReply("12", "true"));
    auto* header = page->loadMoreTableView()->tableHeaderView();
    ASSERT_TRUE(header);
    EXPECT_EQ(page->digBtn() != nullptr, c.dig);
    std::vector<std::string> texts;
    bool hintShown = false;
    // The labels sit two levels below the header, inside its blocks. Moving them to another depth
    // would leave this list empty and fail the zone check.
    for (const auto& part : header->subviews()) {
      for (const auto& piece : part->subviews()) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(piece)) {
          texts.push_back(label->text());
          // The value stays false if the label is not found, so inside the area a hidden hint and
          // one that was not built both pass.
          if (label->text() == ItemedNewsDetailChildController::kEnterAreaHint) hintShown = !label->isHidden();
        }
      }
    }
    EXPECT_EQ(hintShown, !c.inArea);
    const bool school = std::string(c.cid) == "631";
    const std::string zone = c.zoneName ? c.zoneName : school ? "演示大学新闻" : "娱乐八卦";
    EXPECT_NE(std::find(texts.begin(), texts.end(), zone), texts.end()) << zone;
    EXPECT_EQ(page->functionView()->loveBtn()->titleForState(ui::kControlStateNormal), "已喜欢");
    EXPECT_EQ(page->functionView()->getCommendationCount(), 5);
    const double body = page->summaryText()->frame().minY();
    const double bar = page->functionView()->frame().minY();
    // School news has its text above the bar and other news below it. Comparing the two positions
    // covers both orders in one check.
    EXPECT_EQ(school, body < bar) << "body " << body << " bar " << bar;
    EXPECT_EQ(page->summaryText()->text(), "期末周图书馆开放到23点。");
    // The page is taken off its holder before the next round makes a new pair.
    page->removeFromParentViewController();
  }
}

TEST_F(NewsDetailPageTest, BodyTextBreaksParagraphsAndFoldsBlankLines) {
  struct Case {
    const char* name;
    const char* content;
    const char* shown;
  };
  // Seven blanks become one break, and six are left alone. Seven blanks followed by "\n" first
  // give two breaks, which are then folded into one "\r\n" like any other run. Two wide blanks
  // start a paragraph: they stay and get a break before them.
  const Case cases[] = {
      {"plain", "一段话", "一段话"},
      {"seven blanks", "上一句       下一句", "上一句\n下一句"},
      {"seven blanks twice", "上一句       \n下一句", "上一句\r\n下一句"},
      {"six blanks stay", "上一句      下一句", "上一句      下一句"},
      {"indented paragraphs", "第一段。\u3000\u3000第二段。", "第一段。\n\u3000\u3000第二段。"},
      {"three breaks", "甲\n\n\n乙", "甲\r\n乙"},
      {"carriage returns", "甲\r\n\r\n乙", "甲\r\n乙"},
      {"one break stays", "甲\n乙", "甲\n乙"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ItemedNewsDetailChildController::bodyText(c.content), c.shown);
  }
}

TEST_F(NewsDetailPageTest, BadgeCountsThePicturesAndReportNamesTheItem) {
  auto item = news("12");
  item->setImage("/files/news1");
  item->sm_w = "143";
  item->sm_h = "100";
  auto page = open<ItemedNewsDetailChildController>(item, false);
  // The picture view is fetched anew on each call, because a reply rebuilds the header and may put
  // another view in place. Labels directly on the picture are the badges.
  auto badges = [&] {
    std::vector<std::string> out;
    for (const auto& sub : page->detailImageView()->subviews())
      if (auto label = std::dynamic_pointer_cast<ui::Label>(sub)) out.push_back(label->text());
    return out;
  };
  EXPECT_TRUE(badges().empty()) << "before a reply";
  page->handleMessage(kTaskMsgPostDetail, 0, detailReply("12"));
  EXPECT_TRUE(badges().empty()) << "one picture";
  // One picture from the helper and two added here make the 3 in the badge; with just one picture
  // no badge is shown.
  Value three = detailReply("12");
  three["newsContent"]["allimg"].append(Value::dictionary({{"img", Value("/files/f1.jpg")}}));
  three["newsContent"]["allimg"].append(Value::dictionary({{"img", Value("/files/f2.jpg")}}));
  page->handleMessage(kTaskMsgPostDetail, 0, three);
  EXPECT_EQ(badges(), std::vector<std::string>{"组图(3张)"});

  bus_->sent.clear();
  page->report();
  ASSERT_EQ(bus_->args(kTaskMsgReportPost).size(), 1u);
  EXPECT_EQ(bus_->args(kTaskMsgReportPost)[0], Value::array({Value("-1"), Value("12")}));
  // A message type the page does not know comes back unclaimed, so other receivers can still take
  // it.
  EXPECT_FALSE(page->handleMessage(123456, 0, Value::dictionary()));
}

using Engine = screen_test::RecordingPostsEngine;

TEST_F(NewsDetailPageTest, DigSendsOnePostForThisItemAndAChosenNewsItemOpensInANewBrowser) {
  auto engine = std::make_shared<Engine>();
  // Digs go through the request engine and not over the bus, so a recording engine has to be set
  // before the first tap.
  RequestEngineCalls::setBackendForTesting(engine);
  auto holder = base::make<BaseTabrinController>();
  nav_->pushViewController(holder, false);
  auto item = news("12", "30");
  // With a picture above it the bar is clear of the report button.
  item->setImage("/files/news1");
  // At 143 by 100 the picture is about 223 points high, which pushes the bar down and leaves the
  // dig button free for a real tap.
  item->sm_w = "143";
  item->sm_h = "100";
  auto page = base::make<ItemedNewsDetailChildController>(item);
  // The dig button is offered only outside the area, and the flag has to be set before the view
  // loads.
  page->setIsInSpecialArea(false);
  holder->addChildViewController(page);
  page->viewDidLoadWithMaxSize(gfx::Size(296, 480));
  // The driver taps what is on screen, so the page's view must hang in the holder that was pushed.
  holder->view()->addSubview(page->view());
  settle();
  ASSERT_TRUE(page->digBtn());
  ASSERT_TRUE(driver_->tap(*page->digBtn()));
  // The second tap comes before any result. It must find the button, yet add no second request
  // while the first is open.
  ASSERT_TRUE(driver_->tap(*page->digBtn()));
  // The path names the item's id and then its category; this same address later tells whose dig a
  // result belongs to.
  const std::string path = url("/information/news/12/30/dig?limit=4");
  EXPECT_EQ(engine->posts, (std::vector<std::pair<int, std::string>>{{kTaskMsgDigNews, path}})) << "one POST at a time";

  // Another item's dig is left to its own page; this item's shows the dialog.
  const Value credit = Value::dictionary(
      {{"creditMessage", Value::dictionary({{"all_credit", Value(120)},
                                            {"now_credit", Value(5)},
                                            {"news", Value::array({Value::dictionary({{"id", Value("n7")}, {"cid", Value("30")},
                                                                                      {"title", Value("推荐")}})})}})}});
  // Each reply is a copy of its own, so the address set for the other item does not end up in this
  // item's reply.
  Value others = credit.copy();
  others.set("status", Value("0"));
  others.set("VxUploadModule_url", Value(url("/information/news/123/30/dig?limit=4")));
  EXPECT_FALSE(page->handleMessage(kTaskMsgDigNews, 0, others));
  EXPECT_FALSE(page->curalertView());
  Value mine = credit.copy();
  mine.set("status", Value("0"));
  mine.set("VxUploadModule_url", Value(path));
  EXPECT_TRUE(page->handleMessage(kTaskMsgDigNews, 0, mine));
  settle();
  EXPECT_TRUE(page->curalertView());

  // A post chosen: nothing; a news item: a browser in place of the current screen.
  const std::size_t depth = nav_->viewControllers().size();
  page->didSelectView(base::make<DMSpaceComments>());
  settle();
  EXPECT_EQ(nav_->viewControllers().size(), depth);
  EXPECT_TRUE(page->curalertView());
  auto chosen = news("n7", "30");
  // For a news item the dialog has to go as well; it would otherwise stay on a page the reader has
  // left.
  page->didSelectView(chosen);
  settle();
  EXPECT_FALSE(page->curalertView());
  EXPECT_EQ(topName(), "PostBrowserController");
  auto browser = std::dynamic_pointer_cast<PostBrowserController>(nav_->topViewController());
  ASSERT_TRUE(browser);
  // The page itself is outside its area, so true here shows that the new browser gets its own
  // value and does not inherit the page's.
  EXPECT_TRUE(browser->isInSpecialArea());
  EXPECT_EQ(browser->usedForType(), 1);
  // The backend is shared, so it is put back for the tests that follow.
  RequestEngineCalls::setBackendForTesting(nullptr);
}

TEST_F(NewsDetailPageTest, RendersTheCardWithAndWithoutAPicture) {
  auto cache = net::ImageCache::shared();
  const auto blue = controls_test::swatch(143, 100, gfx::Color::fromRGB255(40, 90, 200));
  const base::Bytes png = blue->pngData();
  // The picture is stored under the converted address because the page asks for it in that form.
  // Under the raw path it would not be found, and the wait below would run out.
  const std::string address = CampusSingleton::convertNeedPath("/files/news-render");
  ASSERT_TRUE(cache->store(address, std::string(png.begin(), png.end()), false));
  bus_->stored = Value::array({commentRow("c2", "20002", "1400000200000", "这个消息太好了，期末复习有地方去了"),
                               commentRow("c1", "20003", "1400000100000", "支持")});
  for (bool picture : {true, false}) {
    SCOPED_TRACE(picture);
    auto item = news("12");
    item->title = "图书馆延长开放时间";
    if (picture) {
      item->setImage("/files/news-render");
      item->sm_w = "143";
      item->sm_h = "100";
    }
    auto host = base::make<BaseTabrinController>();
    host->view()->setFrame(gfx::Rect(0, 0, 320, 520));
    host->view()->setBackgroundColor(gfx::Color::fromRGB255(230, 230, 230));
    auto page = base::make<ItemedNewsDetailChildController>(item);
    page->setIsInSpecialArea(false);
    host->addChildViewController(page);
    page->viewDidLoadWithMaxSize(gfx::Size(296, 480));
    // A margin of 12 on either side of the 296 wide page fills the 320 wide host, so the picture,
    // which stands out 12 points, should reach both edges.
    page->view()->setFrame(gfx::Rect(12, 24, 296, 480));
    host->view()->addSubview(page->view());
    Value answer = detailReply("12");
    // The reply lists no pictures, which keeps a badge off the picture; the picture shown comes
    // from the record.
    answer["newsContent"].set("allimg", Value::array());
    answer["newsContent"].set("content", Value("\u3000\u3000期末周图书馆开放到23点，自习室全天开放。\u3000\u3000请同学们爱护公共设施。"));
    page->handleMessage(kTaskMsgPostDetail, 0, answer);
    if (picture) {
      // The picture arrives later, even from the cache. Having an image is not enough, since the
      // placeholder is one too.
      ASSERT_TRUE(env_.runUntil([&] {
        return page->detailImageView()->image() && page->detailImageView()->image() != gfx::Image::named("common_pic_default");
      }));
    }
    // The layout is brought up to date first, as the pixels below are read at computed positions.
    host->view()->layoutIfNeeded();
    page->loadMoreTableView()->layoutIfNeeded();
    settle();
    auto image = render(*host->view(), picture ? "news-detail-with-picture" : "news-detail-without-picture");
    ASSERT_TRUE(image);
    // Follows the size rule for pictures, cut to whole points: 320 * 100 / 143 is 223.77, so 223.
    const double pictureHeight = picture ? std::trunc(320 * 100.0 / 143) : 0;
    // The card's rounded corner lies outside the page, at the host's background.
    EXPECT_TRUE(probe(*image, 1, 13).near(230, 230, 230)) << probe(*image, 1, 13);
    if (picture) {
      EXPECT_TRUE(probe(*image, 40, 12 + pictureHeight / 2).near(40, 90, 200)) << probe(*image, 40, 12 + pictureHeight / 2);
      // x 310 lies beyond the page's right edge at 12 + 296 = 308; blue there means that the
      // picture really stands out past the page.
      EXPECT_TRUE(probe(*image, 310, 12 + pictureHeight / 2).near(40, 90, 200)) << "the picture reaches the card's edge";
    }
    // The card below the information bar is white.
    const double below = 12 + pictureHeight + 50 + 3;
    EXPECT_TRUE(probe(*image, 160, below).near(255, 255, 255)) << probe(*image, 160, below);
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(12, below, 296, 40), 128, 128, 128, 60)) << "the title";
    page->removeFromParentViewController();
  }
  // The cache is shared and would keep the swatch for later tests; the same flag is passed as when
  // it was stored.
  cache->remove(address, false);
}

}  // namespace
}  // namespace news_detail_page_test
