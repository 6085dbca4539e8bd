// The space post page and its detail screen: the picture sizes (a table cross-checked against
// the built header), the header's blocks (count badges, music controls with their own parts,
// one voice control, letter paper with and without a mention), the dig button's rules and the
// dig answers, the dialog's choices, the screen's titles and notices, and renders of a post
// with pictures, letter paper, music and voice.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinMusicControl.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/NaviBarAlertView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMLetterPager.h"
#include "UI/Main/View/TMQuiltView/TextView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/Space/Controllers/SpaceDetailChildController.h"
#include "UI/Space/Controllers/SpaceMessageDetailController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingPostsEngine.h"

namespace space_detail_page_test {
namespace {

using base::Value;

// The signed-in account in SetUp uses this id, while post() defaults to kOwner, so a post counts
// as someone else's unless a test passes kMe as its publisher.
constexpr const char* kMe = "20001";
constexpr const char* kOwner = "20002";
// Both the fixture part and the expected height in the letter paper test are made from this one
// string, so the measured and the built paper share font and colour.
constexpr const char* kPaper = R"({"name":"default3","fontSize":14,"textColor":"333333"})";
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Takes the place of the message handler behind the screens. Reads of comment rows are answered
// with a copy of rows and not recorded; other messages are appended to sent and get an empty Value
// back. The task hook is ignored.
class Bus : public MessageHandle {
 public:
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kSpaceMsgReadCommentRows) return rows.copy();
    sent.push_back({type, arg});
    return {};
  }
  std::vector<std::pair<int, Value>> sent;
  Value rows = Value::array();
};

using Engine = screen_test::RecordingPostsEngine;


// Builds the metaData of a picture part. An argument of -1 leaves its key out altogether, which is
// different from storing zero; that is why the negative case in the size table uses -5. NaN
// compares unequal to -1, so it is stored like an ordinary number.
Value sizes(double tw, double th, double sw, double sh) {
  Value meta = Value::dictionary();
  auto put = [&meta](const char* key, double v) { meta.set(key, Value(v)); };
  if (tw != -1) put("thumbnailWidth", tw);
  if (th != -1) put("thumbnailHeight", th);
  if (sw != -1) put("srcWidth", sw);
  if (sh != -1) put("srcHeight", sh);
  return meta;
}

// Builds one attachment. The tests use kind 3 for a picture, 4 for music, 5 for a video and 6 for
// a voice clip. The name goes into both URLs, so a test can tell from a URL which part it came
// from.
std::shared_ptr<ContentInfo> part(int kind, const std::string& name, Value meta = Value::dictionary()) {
  auto info = base::make<ContentInfo>();
  info->contentType = "7";
  info->itemType = std::to_string(kind);
  info->itemURL = "/files/" + name;
  info->itemSubURL = "/files/" + name + "_s";
  info->name = name;
  info->metaData = meta;
  return info;
}

// Letter paper is told apart by contentType 28 and carries its JSON in object_data; it has no
// itemType, name or URL.
std::shared_ptr<ContentInfo> paperPart() {
  auto info = base::make<ContentInfo>();
  info->contentType = "28";
  info->object_data = kPaper;
  return info;
}

// Makes post "p1" with owner and publisher set to the same user. The id matters: dig replies,
// control identifiers and the expected dig URL are all checked against it. The defaults give a
// plain post by another user that is not on the home page.
std::shared_ptr<DMPersonalSpace> post(std::vector<std::shared_ptr<ContentInfo>> parts, const std::string& text = "今天的晚霞真好看",
                                      bool home = false, const std::string& publisher = kOwner, int messageType = 0) {
  auto p = base::make<DMPersonalSpace>();
  p->messageId = "p1";
  p->owner = publisher;
  p->publisher = publisher;
  p->name = "小红";
  p->setTime("1400000700000");
  p->setContent(text);
  p->isHome = home;
  p->messageType = messageType;
  p->commentCount = 2;
  p->commendationCount = 3;
  Value items = Value::array();
  // The cast to base::Object is what lets a Value hold the part. Order is kept, and the header
  // tests depend on it for the music tags and for which voice clip is the first.
  for (auto& item : parts) items.append(Value(std::static_pointer_cast<base::Object>(item)));
  p->contentArray = items;
  return p;
}

// Walks the view tree depth first, parent before children, and tests the root itself too. Hits are
// appended to out without clearing it, so a caller that reuses a vector has to empty it first. A
// null root adds nothing.
template <class T>
void collect(const std::shared_ptr<ui::View>& root, std::vector<std::shared_ptr<T>>& out) {
  if (!root) return;
  if (auto hit = std::dynamic_pointer_cast<T>(root)) out.push_back(hit);
  for (const auto& child : root->subviews()) collect(child, out);
}

// Sets up a signed-in user, a recording message handler, a recording request engine and a captured
// toast presenter, then shows a plain root screen. Pages under test are pushed on top of that root
// with open() and taken off with closeTop().
class SpaceDetailPageTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Drop the singleton left by an earlier test before filling in the account, so no session
    // state carries over.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(kMe)}, {"name", Value("小周")}}));
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    engine_ = std::make_shared<Engine>();
    RequestEngineCalls::setBackendForTesting(engine_);
    // The setter returns the presenter it replaces, which is kept for TearDown. The lambda
    // captures this, so it must not stay installed after the fixture is gone.
    previousToasts_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts_.push_back(text); });
    StandInScreen::registerStandIns();
    // The root screen gives closeTop() something to pop back to.
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    RequestEngineCalls::setBackendForTesting(nullptr);
    ResourceHandler::setToastPresenter(previousToasts_);
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // Pushes a page for the post and loads its content at 296 by 400. The call to
  // viewDidLoadWithMaxSize is made by hand because the page is pushed without its container
  // screen. The width of 296 is the base of the later sums, such as 296 - 10 for the paper and 296
  // - 180 for the voice control.
  template <class Page = SpaceDetailChildController>
  std::shared_ptr<Page> open(std::shared_ptr<DMPersonalSpace> p) {
    auto page = base::make<Page>(p, UserInfo::userInfoWithUserID(p->publisher, "小红", ""));
    nav_->pushViewController(page, false);
    page->viewDidLoadWithMaxSize(gfx::Size(296, 400));
    // Let pending work finish, so callers see a built header.
    settle();
    return page;
  }
  void closeTop() {
    nav_->popViewControllerAnimated(false);
    settle();
  }
  // A dig reply as the engine hands it on.
  static Value digReply(const std::string& id, Value body) {
    // The reply is tied to its post only through the id in this URL. The URL is written into the
    // body, so callers that share a body between cases pass a copy.
    body.set("VxUploadModule_url", Value(ApiURL::user("/myspace/message/%@/dig?limit=4", {id})));
    return body;
  }
  std::string lastToast() const { return toasts_.empty() ? "" : toasts_.back(); }
  // Class name of the top screen, or an empty string when there is none or it is not a
  // BaseViewController.
  std::string topName() const {
    auto* screen = dynamic_cast<BaseViewController*>(nav_->topViewController().get());
    return screen ? screen->getClass()->name() : "";
  }

  std::shared_ptr<Bus> bus_;
  std::shared_ptr<Engine> engine_;
  std::vector<std::string> toasts_;
  // Whatever presenter was active before SetUp; put back in TearDown.
  ResourceHandler::ToastPresenter previousToasts_;
};

// Checks the size rule twice for each row: first on the static functions alone, then on the frame
// of a page built from the same part. A header that worked out its own height would pass the first
// half and fail the second.
TEST_F(SpaceDetailPageTest, PictureSizesAndTheBuiltBlock) {
  struct Case {
    const char* name;
    Value meta;
    double height;
    // True when the choice falls on the full picture, false when the thumbnail is used.
    bool full;
  };
  // Widths above 286 are scaled down to 286. A 1000x500 source gives 500 * 286 / 1000 = 143, and a
  // 400x300 thumbnail gives 300 * 286 / 400 = 214.5. Narrower pictures keep their height, so
  // 100x50 stays 50. With no usable size the height is 160, and a huge one stops at 100000. A
  // source width of zero leaves the height of 500 unscaled instead of dividing by it.
  const Case cases[] = {
      {"narrow thumbnail, source known", sizes(200, 150, 1000, 500), 143, true},
      {"wide thumbnail", sizes(400, 300, 1000, 500), 214.5, false},
      {"no sizes", sizes(-1, -1, -1, -1), 160, true},
      {"source only, narrow", sizes(-1, -1, 100, 50), 50, true},
      {"narrow thumbnail, no source", sizes(200, 150, -1, -1), 150, false},
      {"zero thumbnail width", sizes(0, 150, 572, 760), 760 * 286.0 / 572, true},
      {"zeros everywhere", sizes(0, 0, 0, 0), 160, true},
      {"source width zero", sizes(-1, -1, 0, 500), 500, true},
      {"not finite", sizes(kNaN, kInf, kInf, kNaN), 160, true},
      {"negative", sizes(-5, -5, -5, -5), 160, true},
      {"huge", sizes(-1, -1, 286, 1e9), 100000, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto info = part(3, "a", c.meta);
    const auto choice = SpaceDetailChildController::choosePicture(*info);
    EXPECT_DOUBLE_EQ(SpaceDetailChildController::displayHeight(choice), c.height);
    EXPECT_EQ(choice.fullPicture, c.full);
    auto page = open(post({info}));
    auto picture = page->detailImageView();
    ASSERT_TRUE(picture);
    EXPECT_DOUBLE_EQ(picture->frame().height(), c.height) << "the block is built at the rule's height";
    // The block spans the whole page width, although the picture's height is worked out for 286.
    EXPECT_DOUBLE_EQ(picture->frame().width(), 296);
    closeTop();
  }
}

TEST_F(SpaceDetailPageTest, HeaderBlocks) {
  // One picture: no badge; three: "组图(3张)"; videos below the pictures with their own badge.
  auto one = open(post({part(3, "a")}));
  std::vector<std::shared_ptr<TabrinLabel>> badges;
  collect<TabrinLabel>(one->detailImageView(), badges);
  EXPECT_TRUE(badges.empty());
  closeTop();

  // Videos are mixed in between the pictures on purpose: the counts of 3 and 2 come out right only
  // if parts are grouped by kind and not by runs of neighbours.
  auto many = open(post({part(3, "a"), part(5, "v1"), part(3, "b"), part(3, "c"), part(5, "v2")}));
  // collect() appends, so the hits of the previous view must go first.
  badges.clear();
  collect<TabrinLabel>(many->detailImageView(), badges);
  ASSERT_EQ(badges.size(), 1u);
  EXPECT_EQ(badges[0]->text(), "组图(3张)");
  ASSERT_TRUE(many->videoImageView());
  EXPECT_GT(many->videoImageView()->frame().y(), many->detailImageView()->frame().y());
  badges.clear();
  collect<TabrinLabel>(many->videoImageView(), badges);
  ASSERT_EQ(badges.size(), 1u);
  EXPECT_EQ(badges[0]->text(), "视频(2个)");
  closeTop();

  // Two songs: tags 3000 and 3001, each naming and timing its own part.
  auto songs = open(post({part(4, "first.mp3", Value::dictionary({{"duration", Value(180000)}})),
                          part(4, "second.mp3", Value::dictionary({{"duration", Value(95000)}}))}));
  ASSERT_EQ(songs->musicControls().size(), 2u);
  // Asking with the second control must lead to the second part in name, metadata and URL; a
  // lookup that ignored the control would answer with first.mp3.
  auto& second = *songs->musicControls()[1];
  EXPECT_EQ(songs->musicControls()[0]->tag(), 3000);
  EXPECT_EQ(second.tag(), 3001);
  EXPECT_EQ(songs->musicName(second), "second.mp3");
  EXPECT_EQ(songs->musicMetaData(second)["duration"].intValue(), 95000);
  // The identifier joins the post id, the item type and a position: post p1, kind 4, position 0.
  EXPECT_EQ(songs->musicControls()[0]->identifier(), "p1_4_0");
  EXPECT_NE(songs->musicURL(second).find("second"), std::string::npos);
  closeTop();

  // Three clips: one control, for the first; 4.2 s reads 5''.
  auto first = part(6, "v1.amr");
  // The seconds are rounded up; rounding to the nearest would show 4 here.
  first->setDuration("4.2");
  auto voices = open(post({first, part(6, "v2.amr"), part(6, "v3.amr")}));
  ASSERT_TRUE(voices->voiceControl());
  std::vector<std::shared_ptr<VoiceControl>> controls;
  // The header view is turned back into a shared pointer because collect() takes one. Without a
  // header, null is passed, nothing is collected and the count check below fails instead of
  // crashing.
  collect<VoiceControl>(voices->loadMoreTableView()->tableHeaderView() ? std::static_pointer_cast<ui::View>(
                            voices->loadMoreTableView()->tableHeaderView()->shared_from_this())
                                                                         : nullptr,
                        controls);
  EXPECT_EQ(controls.size(), 1u);
  EXPECT_EQ(voices->voiceControl()->titleLabel()->text(), "5''");
  EXPECT_EQ(voices->voiceControl()->identifier(), "p1_6_0");
  EXPECT_DOUBLE_EQ(voices->voiceControl()->frame().width(), 296 - 180);
  closeTop();
}

// The text is split when the post opens with a mention: the mention goes to the styled label and
// the rest to the paper. Without a mention the whole text is on the paper and no label is built.
TEST_F(SpaceDetailPageTest, LetterPaperTakesTheTextAfterAMention) {
  struct Case {
    const char* name;
    std::string text;
    // The part of the text expected on the paper. The space after the mention is not part of it,
    // and the height check measures exactly this string.
    std::string onPaper;
    std::string styled;  // "" for no styled text under the publisher row
  };
  const Case cases[] = {
      {"with a mention", "@小刚(20003) 今天天气真好", "今天天气真好", "@小刚(20003)"},
      {"without", "今天天气真好，我们去操场跑步吧。", "今天天气真好，我们去操场跑步吧。", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = open(post({paperPart()}, c.text));
    ASSERT_TRUE(page->textView());
    EXPECT_NE(page->textView()->superview(), nullptr);
    EXPECT_DOUBLE_EQ(page->textView()->frame().width(), 296 - 10);
    // The expected height comes from the same measuring function, given the paper's text, the
    // shown width of 286 and the same paper settings. Measuring the full text or another width
    // could wrap differently and give another height.
    EXPECT_DOUBLE_EQ(page->textView()->frame().height(),
                     TextView::getViewHeight(c.onPaper, 296 - 10, DMLetterPager::convertJson(kPaper)))
        << "measured at the width it is shown at";
    EXPECT_EQ(page->textLabel() != nullptr, !c.styled.empty());
    EXPECT_GT(page->topView()->frame().y(), page->textView()->frame().y()) << "the paper above the publisher row";
    closeTop();
  }
  // A rebuild keeps the paper view; a post without paper has none.
  auto page = open(post({paperPart()}, "纸上的字"));
  auto paper = page->textView();
  const int builds = page->headerBuilds();
  page->refreshHeader();
  // One refresh must cause exactly one build, so the unchanged pointer checked next is proof of
  // reuse across a real rebuild.
  EXPECT_EQ(page->headerBuilds(), builds + 1);
  EXPECT_EQ(page->textView(), paper);
  closeTop();
  EXPECT_FALSE(open(post({part(3, "a")}))->textView());
}

// Separates whether the button is built from whether it can be seen, and for the visible case
// follows a tap through to the request it posts.
TEST_F(SpaceDetailPageTest, DigButtonRulesAndTheDigRequest) {
  struct Case {
    const char* name;
    bool home;
    std::string publisher;
    int messageType;
    // Whether digBtn() gives a button at all. It can exist and still be hidden, as it does for
    // one's own post and for a ball post.
    bool exists;
    bool shown;
  };
  // Only the second row shows the button: the post is on the home page, belongs to someone else
  // and is not of type 14. Each other row breaks one of these conditions.
  const Case cases[] = {
      {"not on the home page", false, kOwner, 0, false, false},
      {"someone else's home post", true, kOwner, 0, true, true},
      {"one's own", true, kMe, 0, true, false},
      {"a ball post", true, kOwner, 14, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto page = open(post({}, "挖我", c.home, c.publisher, c.messageType));
    // The post detail makes the record complete, so the row shows the name, time and button.
    page->handleMessage(kSpaceMsgPost, 0, Value::dictionary({{"spacemessage", Value::dictionary({
        {"message", Value("p1")}, {"owner", Value(c.publisher)}, {"message_type", Value(c.messageType)},
        {"content", Value::dictionary({{"publisher", Value(c.publisher)}, {"home", Value(c.home)},
                                       {"time", Value("1400000700000")}})}})}}));
    // Asserted rather than expected, because the checks that follow depend on the button being
    // there when shown is true.
    ASSERT_EQ(page->digBtn() != nullptr, c.exists);
    if (page->digBtn()) {
      EXPECT_EQ(!page->digBtn()->isHidden(), c.shown);
      EXPECT_EQ(page->digBtn()->titleForState(ui::kControlStateNormal), "挖");
    }
    if (c.shown) {
      // Opening the page may have posted requests of its own; clearing them makes the count of one
      // stand for the tap alone.
      engine_->posts.clear();
      ASSERT_TRUE(driver_->tap(*page->digBtn()));
      ASSERT_EQ(engine_->posts.size(), 1u);
      EXPECT_EQ(engine_->posts[0].first, kTaskMsgDigSpacePost);
      EXPECT_EQ(engine_->posts[0].second, ApiURL::user("/myspace/message/p1/dig?limit=4"));
    }
    closeTop();
  }
}

// Runs dig replies through one page that stays open, so each case has to leave it without a dialog
// and with the toast text blank for the next.
TEST_F(SpaceDetailPageTest, DigAnswers) {
  auto page = open(post({}, "挖我", true));
  // A now_credit other than zero opens the dialog, even a negative one like -3, while zero means
  // the post was dug before and gives a toast. The all_credit of 120 is the number in the dialog's
  // title.
  const Value credits = Value::dictionary({{"all_credit", Value(120)}, {"now_credit", Value(-3)}});
  struct Case {
    const char* name;
    std::string id;
    int result;
    Value body;
    // The expected return value of handleMessage: true when the page takes the reply as its own.
    // Failures are claimed as well, even a code such as 5 that shows nothing.
    bool claimed;
    std::string toast;
    bool dialog;
  };
  // The last row uses p12, which begins with p1, so comparing ids by prefix would wrongly claim
  // another post's reply. A creditMessage that is missing or is a string is claimed quietly, with
  // neither toast nor dialog.
  const Case cases[] = {
      {"credits earned", "p1", 0, Value::dictionary({{"creditMessage", credits}}), true, "", true},
      {"dug already", "p1", 0, Value::dictionary({{"creditMessage", Value::dictionary({{"now_credit", Value(0)}})}}), true, "亲，你已经挖过这个帖咯~", false},
      {"no creditMessage", "p1", 0, Value::dictionary(), true, "", false},
      {"creditMessage of the wrong shape", "p1", 0, Value::dictionary({{"creditMessage", Value("x")}}), true, "", false},
      {"failed", "p1", 1, Value::dictionary(), true, "操作执行失败", false},
      {"gone", "p1", 19, Value::dictionary(), true, "该空间消息不存在或者已删除", false},
      {"not on the home page", "p1", 97, Value::dictionary(), true, "该空间消息不是首页消息", false},
      {"another code", "p1", 5, Value::dictionary(), true, "", false},
      {"another post's dig", "p12", 0, Value::dictionary({{"creditMessage", credits}}), false, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The toast is one shared instance that keeps its last text, so without this a case expecting
    // no toast would see the one before it.
    TabrinToast::instance()->msgLabel().setText("");
    EXPECT_EQ(page->handleMessage(kTaskMsgDigSpacePost, c.result, digReply(c.id, c.body.copy())), c.claimed);
    settle();
    EXPECT_EQ(TabrinToast::instance()->msgLabel().text(), c.toast);
    ASSERT_EQ(page->curalertView() != nullptr, c.dialog);
    if (c.dialog) {
      EXPECT_EQ(page->curalertView()->naviTitleLabel().text(), "当前积分120");
      // Close the dialog, or the next case would find it still open.
      page->dissmissView();
    }
  }
  // Other results go on to older screens whatever the base did with them.
  EXPECT_FALSE(page->handleMessage(kTaskMsgPraiseNewsAgain, 0, digReply("p1", Value::dictionary())));
}

// Calls the selection handler directly with both kinds of item. The type of the object decides: a
// DMNews pushes nothing, while a DMPersonalSpace opens its own detail screen.
TEST_F(SpaceDetailPageTest, DialogChoices) {
  auto page = open(post({}, "挖我", true));
  auto news = base::make<DMNews>();
  page->didSelectView(news);
  settle();
  EXPECT_EQ(topName(), "SpaceDetailChildController") << "a news item only closes the dialog";
  auto recommended = post({}, "推荐的帖子");
  // A different id from the open post, so the check below shows that the chosen record was passed
  // on and not the page's own.
  recommended->messageId = "p77";
  page->didSelectView(recommended);
  settle();
  ASSERT_EQ(topName(), "SpaceMessageDetailController");
  auto screen = std::dynamic_pointer_cast<SpaceMessageDetailController>(nav_->topViewController());
  EXPECT_EQ(screen->msg()->messageId, "p77");
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "帖子详情");
  page->dissmissView();
  EXPECT_FALSE(page->curalertView());
}

TEST_F(SpaceDetailPageTest, DetailScreenTitlesAndNotices) {
  struct Case {
    const char* name;
    int messageType;
    // Empty means the caller sets no title, and the screen picks one from the message type.
    std::string preset;
    std::string title;
  };
  const Case cases[] = {
      {"a post", 0, "", "帖子详情"},
      {"a topic", 15, "", "话题详情"},
      {"a title set by the caller", 0, "小组帖子", "小组帖子"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = base::make<SpaceMessageDetailController>(post({}, "x", false, kOwner, c.messageType),
                                                           UserInfo::userInfoWithUserID(kOwner, "小红", ""), "g9");
    // Set before the push, so the title must survive the screen's loading.
    if (!c.preset.empty()) screen->setTitle(c.preset);
    nav_->pushViewController(screen, false);
    settle();
    EXPECT_EQ(screen->tabrinNavigationItem()->title(), c.title);
    auto child = screen->childPage();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->groupId(), "g9");
    // A screen opened with a post gives its child type 0; one opened from a notice gives -1, as
    // checked further down.
    EXPECT_EQ(child->usedForType(), 0);
    EXPECT_EQ(child->parentViewController(), screen) << "shown as the container's content";
    closeTop();
  }
  // Notices of posts not stored open on a bare record of the notice's kind, owner and id.
  struct NoticeCase {
    int spaceType;
    // Whether the child has a comment URL for this space type: it does for 0 and 4, and has an
    // empty one for 2 and 7.
    bool comments;
  };
  for (const NoticeCase& c : {NoticeCase{0, true}, NoticeCase{4, true}, NoticeCase{2, false}, NoticeCase{7, false}}) {
    SCOPED_TRACE(c.spaceType);
    auto notice = base::make<DMNotice>();
    // The owner id is a number in the JSON, yet the record must hold it as the string "20002".
    notice->object_json = base::format(R"({"space_type":%d,"space_owner_id":20002,"message_id":"m5"})", c.spaceType);
    auto screen = base::make<SpaceMessageDetailController>();
    // Takes the route by which a screen is opened from a dictionary, with the notice under the
    // "notice" key. The broken notice below goes straight to initWithNotice.
    screen->initWithJS(Value::dictionary({{"notice", Value(std::static_pointer_cast<base::Object>(notice))}}));
    EXPECT_EQ(screen->usedForType(), SpaceMessageDetailController::kFromNotice);
    ASSERT_TRUE(screen->msg());
    EXPECT_EQ(screen->msg()->messageId, "m5");
    EXPECT_EQ(screen->msg()->owner, "20002");
    EXPECT_EQ(screen->msg()->spaceType, c.spaceType);
    // The notice here carries only a kind, an owner id and a message id, so there is no user
    // record to show yet.
    EXPECT_FALSE(screen->userInfo());
    nav_->pushViewController(screen, false);
    settle();
    EXPECT_EQ(screen->tabrinNavigationItem()->title(), "帖子详情");
    auto child = screen->childPage();
    ASSERT_TRUE(child);
    EXPECT_EQ(child->usedForType(), -1);
    EXPECT_FALSE(child->spaceMessageCompleted()) << "no publisher until the server answers";
    EXPECT_EQ(child->commentUrl().empty(), !c.comments);
    closeTop();
  }
  // A notice of the wrong shape still gives a screen, asking for nothing it cannot name.
  auto broken = base::make<DMNotice>();
  // Text that does not parse must still leave a record, with an empty message id.
  broken->object_json = "not json";
  auto screen = base::make<SpaceMessageDetailController>();
  screen->initWithNotice(*broken);
  ASSERT_TRUE(screen->msg());
  EXPECT_TRUE(screen->msg()->messageId.empty());
}

// Draws the whole detail screen once for each kind of post and probes single pixels. Unlike the
// tests above it pushes the container screen, so the child page is sized by its real parent and
// not by open().
TEST_F(SpaceDetailPageTest, RendersPicturesLetterPaperMusicAndVoice) {
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<ContentInfo>> parts;
    std::string text;
  };
  // Built ahead of the table because the duration is set by a separate call.
  auto voice = part(6, "v1.amr");
  voice->setDuration("7");
  const Case cases[] = {
      {"pictures", {part(3, "a", sizes(400, 300, 800, 600)), part(3, "b"), part(3, "c")}, "晚霞 #校园#"},
      {"letter_paper", {paperPart()}, "@小刚(20003) 今天天气真好，我们去操场跑步吧。"},
      {"music", {part(4, "校歌.mp3", Value::dictionary({{"duration", Value(180000)}}))}, "分享一首歌"},
      {"voice", {voice}, "听我说"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = post(c.parts, c.text, true);
    auto screen = base::make<SpaceMessageDetailController>(p, UserInfo::userInfoWithUserID(kOwner, "小红", ""));
    nav_->pushViewController(screen, false);
    settle();
    auto page = screen->childPage();
    ASSERT_TRUE(page);
    // The first page of comments must carry the page's own comment URL. Its realtimeInfo replaces
    // the counts on the record, so the praise count checked below is 12 and not the 3 set by
    // post().
    page->handleMessage(kSpaceMsgCommentsFirst, 0, Value::dictionary({
        {"VxUploadModule_url", Value(page->commentUrl())},
        {"spacemessage", Value::dictionary({{"message", Value("p1")},
                                            {"realtimeInfo", Value::dictionary({{"commendation_count", Value(12)},
                                                                                {"comment_count", Value(3)},
                                                                                {"share_count", Value(1)}})}})}}));
    // The reply changes the header, so layout and pending work have to finish before the picture
    // is taken.
    screen->view()->layoutIfNeeded();
    settle();
    auto image = controls_test::render(*screen->view(), std::string("space_post_page_") + c.name);
    ASSERT_TRUE(image);
    auto& header = *page->loadMoreTableView()->tableHeaderView();
    const gfx::Point origin = header.convertPointToView(gfx::Point(0, 0), screen->view().get());
    // Reads the colour at a point given in a view's own coordinates. The point is converted to the
    // screen's view first, because that is the view that was rendered.
    auto at = [&](const ui::View& v, double dx, double dy) {
      const gfx::Point spot = v.convertPointToView(gfx::Point(dx, dy), screen->view().get());
      return controls_test::probe(*image, spot.x, spot.y);
    };
    EXPECT_EQ(page->functionView()->getCommendationCount(), 12);
    // A point inside the bar, near its left end; plain white there would mean that no button was
    // drawn.
    const auto bar = at(*page->functionView(), 20, 18);
    EXPECT_FALSE(bar.near(255, 255, 255, 4)) << "the bar's buttons " << bar;
    if (std::string(c.name) == "pictures") {
      std::vector<std::shared_ptr<TabrinLabel>> badges;
      collect<TabrinLabel>(page->detailImageView(), badges);
      ASSERT_EQ(badges.size(), 1u);
      // Only its lower half shows, red at 0.7 over the picture.
      const gfx::Point corner = badges[0]->convertPointToView(gfx::Point(0, 15), screen->view().get());
      EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(corner.x, corner.y, 60, 15), 186, 66, 68, 30))
          << "the red count badge";
      // The 400x300 thumbnail again gives 300 * 286 / 400, now with the page inside its real
      // container.
      EXPECT_DOUBLE_EQ(page->detailImageView()->frame().height(), 214.5);
    } else if (std::string(c.name) == "letter_paper") {
      ASSERT_TRUE(page->textView());
      // Probed at mid width and 40 down; the tolerance of 2 is tight because the paper may be only
      // slightly off white.
      const auto paper = at(*page->textView(), page->textView()->bounds().width() / 2, 40);
      EXPECT_FALSE(paper.near(255, 255, 255, 2)) << "the paper's picture " << paper;
      EXPECT_TRUE(page->textLabel());
    } else if (std::string(c.name) == "music") {
      ASSERT_EQ(page->musicControls().size(), 1u);
      const auto panel = at(*page->musicControls()[0], 150, 2);
      EXPECT_TRUE(panel.near(255, 251, 255, 6)) << "the player's panel " << panel;
    } else {
      ASSERT_TRUE(page->voiceControl());
      // At 0.4 below the top edge the probe lands on the border line itself and not on the fill
      // under it.
      const auto border = at(*page->voiceControl(), 50, 0.4);
      EXPECT_TRUE(border.near(231, 227, 231, 16)) << "the clip's border " << border;
      EXPECT_EQ(page->voiceControl()->titleLabel()->text(), "7''");
    }
    // The header's top must not lie above the screen's, or the probes could read points that are
    // scrolled out of view.
    EXPECT_GE(origin.y, 0);
    closeTop();
  }
}

}  // namespace
}  // namespace space_detail_page_test
