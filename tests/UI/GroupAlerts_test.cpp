/*
 * Drives the notice card and the join-request card in the fixture's window and checks their
 * titles, layout, pictures and answers. Pictures travel the whole way: the fixture points the
 * download_host setting at a loopback server, a card asks that server for its avatar or logo, and
 * the path asked is recorded. A button press ends in the shared Answers delegate as an accept or a
 * reject with its data. Cards open, close and download over time, so the tests advance env_ or
 * wait on it before they look at the result.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Net/ImageDownloader.h"
#include "Platform/Net/LoopbackServer.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "UI/MyGroup/GroupNoticeAlertView.h"
#include "UI/MyGroup/GroupRequestAlertView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace group_alerts_test {
namespace {

using controls_test::ControlsTest;
using Strings = std::vector<std::string>;

// Keeps the calls in the order they came, so a test can check how many answers there were as well
// as what each carried.
class Answers : public AdvanceAlertDelegate {
 public:
  void AcceptClick(const base::Value& data) override { got.push_back({"accept", data}); }
  void RejectClick(const base::Value& data) override { got.push_back({"reject", data}); }
  std::vector<std::pair<std::string, base::Value>> got;
};

std::string pngOf(const gfx::Color& color) {
  gfx::ImageContext context(gfx::Size(30, 30), false, 2.0);
  context.setFillColor(color);
  context.fillRect(gfx::Rect(0, 0, 30, 30));
  const base::Bytes bytes = context.image()->pngData();
  return std::string(bytes.begin(), bytes.end());
}

// A download host that serves every picture path in one colour and counts the paths asked.
class GroupAlertsTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // This blue is the colour the render tests search for inside the avatar. It is written without
    // the lock, so it has to be ready before start() lets the handler read it.
    picture_ = pngOf(gfx::Color::fromRGB255(30, 90, 220));
    server_ = std::make_unique<net::LoopbackServer>([this](const net::LoopbackRequest& r) {
      std::lock_guard<std::mutex> lock(mutex_);
      // mutex_ guards paths_ between this handler and paths(), which returns a copy so the caller
      // holds no reference into the list.
      paths_.push_back(r.path);
      return net::LoopbackResponse::text(200, picture_, "image/png");
    });
    ASSERT_TRUE(server_->start(47300, 47399));
    // start() is given a range of ports, so the address is read once it has succeeded.
    base::Settings::set("download_host", base::Value(server_->baseUrl()));
    // The downloader is shared by the whole process; failures remembered from an earlier test must
    // not hold back a request here.
    net::ImageDownloader::shared().forgetFailedUrls();
  }
  void TearDown() override {
    // Lets closing cards and running downloads finish while the server still answers. The handler
    // captures this, and mutex_ and paths_ are declared after server_ and so destroyed before it,
    // which is why the server is stopped here and not left to its destructor.
    env_.fastForwardBy(1);
    env_.runUntilIdle();
    server_->stop();
    base::Settings::reset();
    ControlsTest::TearDown();
  }
  Strings paths() {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
  }
  // A path of this test alone, so the process-wide image cache never answers.
  std::string unique(const std::string& name) const {
    // There is no leading slash: a case adds "/" itself or leaves it out, so both forms of a
    // stored path get tested.
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/" + name;
  }
  bool waitForPicture(ui::Button& button) {
    return env_.runUntil([&] { return button.imageForState(ui::kControlStateNormal) != nullptr; });
  }

  std::string picture_;
  std::unique_ptr<net::LoopbackServer> server_;
  std::mutex mutex_;
  Strings paths_;
  std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
};

// The type decides which title, reason and picture the card shows. Avatar and logo are left for
// the caller to fill in, and data is a raw string so that a case can pass an empty or malformed
// one.
std::shared_ptr<DMGroupNotice> notice(int type, const std::string& message, const std::string& data) {
  auto n = base::make<DMGroupNotice>();
  n->type = type;
  n->noticeId = "n1";
  n->groupName = "摄影小组";
  n->message = message;
  n->object_dataStr = data;
  return n;
}

TEST_F(GroupAlertsTest, NoticeCardTitlesReasonsAndPictures) {
  struct Case {
    const char* what;
    int type;
    std::string message;
    std::string objectData;
    std::string avatar;
    std::string logo;
    std::string title;    // "" = the base's
    std::string content;
    std::string askedPath;  // the picture asked of the download host
  };
  const std::string a = unique("a.png");
  const std::string l = unique("l.png");
  // The rows that share a.png stand together. Whether a later one downloads it again or takes it
  // from the cache, the last path recorded is still a.png; a logo row in between would break that
  // check.
  const Case cases[] = {
      {"join request", 11, "想学拍照", R"({"message":"想学拍照"})", "/" + a, "/" + l, "请求加入", "理由：想学拍照", "/" + a},
      {"invitation, avatar without slash", 13, "", "{}", a, "/" + l, "邀请加入", "", "/" + a},
      {"recommendation", 14, "", "", "/" + a, l, "推荐小组", "", "/" + a},
      {"empty reason", 11, "", R"({"message":""})", "/" + a, l, "请求加入", "理由：", "/" + a},
      {"renamed group shows the logo", 16, "", "not json", "/" + a, l, "", "", "/" + l},
      {"a full URL stays as it is", 12, "", "", "", "", "", "", "/" + unique("full.png")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto n = notice(c.type, c.message, c.objectData);
    n->avatar = c.avatar;
    // The row of type 12 gets an absolute address. The server records the path part, so the host
    // put in front a second time would show up as a different path.
    n->logo = c.type == 12 ? server_->baseUrl() + "/" + unique("full.png") : c.logo;
    auto card = GroupNoticeAlertView::create(window_->bounds());
    // Read before setAlterView, because the rows with an empty title (types 16 and 12) expect the
    // title the card was created with.
    const std::string baseTitle = card->title().text();
    card->setDelegate(answers_);
    card->show();
    card->setAlterView(n);
    EXPECT_EQ(c.title.empty() ? baseTitle : c.title, card->title().text());
    EXPECT_EQ(c.content, card->content().text());
    EXPECT_EQ("摄影小组", card->groupNameLabel().text());
    ASSERT_TRUE(waitForPicture(card->avatarButton()));
    EXPECT_EQ(c.askedPath, paths().back()) << "never the host glued to a full URL";
    EXPECT_EQ(n, card->dataDic().object());
    // Closes the card before the next row opens its own. Answers are not cleared in this loop, so
    // the six rows must leave six rejects at the end.
    card->buttonCancel();
    env_.fastForwardBy(1);
  }
  ASSERT_EQ(answers_->got.size(), 6u);
  for (const auto& [what, data] : answers_->got) EXPECT_EQ("reject", what);
}

TEST_F(GroupAlertsTest, NoticeCardReasonGrowsToSixtyPointsAtMost) {
  auto card = GroupNoticeAlertView::create(window_->bounds());
  const gfx::Rect before = card->content().frame();
  const gfx::Rect t = card->title().frame();
  // The group name takes the right 60% of the title's frame: with a title 200 wide it starts 200 /
  // 2.5 = 80 points in and is 120 wide.
  EXPECT_EQ(gfx::Rect(t.minX() + t.width() / 2.5, t.minY(), t.width() - t.width() / 2.5, t.height()),
            card->groupNameLabel().frame());
  card->setAlterView(notice(11, "好", "{}"));
  EXPECT_EQ(GroupNoticeAlertView::kMinContentHeight, card->content().frame().height());
  EXPECT_EQ(before.origin, card->content().frame().origin);
  EXPECT_EQ(before.width(), card->content().frame().width());
  // The same card is filled again, now with more text than the limit can hold, so the height has
  // to be worked out anew.
  card->setAlterView(notice(11, std::string(60, 'x') + " " + std::string(300, 'y'), "{}"));
  // Whole lines only, as many as fit in 60 points.
  const double tall = card->content().frame().height();
  EXPECT_LE(tall, GroupNoticeAlertView::kMaxContentHeight);
  // Whole lines may stop short of 60, but a height above 40 shows that the reason really grew and
  // did not stay at the minimum.
  EXPECT_GT(tall, GroupNoticeAlertView::kMaxContentHeight * 2 / 3);
}

TEST_F(GroupAlertsTest, NoticeCardRendersTheSenderKindGroupAndReason) {
  auto n = notice(11, "想学拍照", R"({"message":"想学拍照"})");
  n->avatar = "/" + unique("sender.png");
  auto card = GroupNoticeAlertView::create(window_->bounds());
  card->setDelegate(answers_);
  card->show();
  card->setAlterView(n);
  ASSERT_TRUE(waitForPicture(card->avatarButton()));
  // Gives the opening animation time to end, so the frames and the rendered pixels agree.
  env_.fastForwardBy(0.5);
  auto image = controls_test::renderScreen("group-notice-alert");
  ASSERT_TRUE(image);
  auto onScreen = [](const ui::View& v) { return v.convertRectToView(v.bounds(), nullptr); };
  const gfx::Rect title = onScreen(card->title());
  // Only the left 40% of the title is searched. The group name lies over the rest in the same grey
  // and would satisfy the check even if the kind were not drawn.
  const gfx::Rect left(title.minX(), title.minY(), title.width() / 2.5, title.height());
  EXPECT_TRUE(controls_test::hasInk(*image, left, 0x69, 0x69, 0x69, 30)) << "the kind, in grey";
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(card->groupNameLabel()), 0x69, 0x69, 0x69, 30));
  EXPECT_TRUE(controls_test::hasInk(*image, onScreen(card->content()), 128, 128, 128, 30)) << "the reason";
  const gfx::Rect avatar = onScreen(card->avatarButton());
  // The inset of 15 points a side keeps to the middle of the avatar, away from its edge.
  EXPECT_TRUE(controls_test::hasInk(*image, avatar.insetBy(gfx::EdgeInsets(15, 15, 15, 15)), 30, 90, 220, 30));
  card->buttonSend();
  env_.fastForwardBy(1);
  ASSERT_EQ(1u, answers_->got.size());
  EXPECT_EQ("accept", answers_->got[0].first);
  EXPECT_EQ(n, answers_->got[0].second.object());
}

TEST_F(GroupAlertsTest, ReasonOfThirtyUnitsIsSentAndThirtyOneRefused) {
  const std::string han = "字";           // one UTF-16 unit
  const std::string emoji = "\xF0\x9F\x98\x80";  // two units: a surrogate pair
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  struct Case {
    const char* what;
    std::string text;
    bool sent;
    std::string counter;
    bool red;
  };
  // The counter is 30 minus the UTF-16 units typed. 28 + 2 gives 30 units and "0/30", still grey
  // and still sent; 29 + 2 gives 31 and "-1/30", although that is only 30 characters.
  const Case cases[] = {
      {"empty", "", true, "30/30", false},
      {"thirty", repeat(han, 30), true, "0/30", false},
      {"thirty-one", repeat(han, 31), false, "-1/30", true},
      {"pair ending at thirty", repeat(han, 28) + emoji, true, "0/30", false},
      {"pair crossing thirty", repeat(han, 29) + emoji, false, "-1/30", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The delegate is shared by all rows, and each row expects exactly one answer of its own.
    answers_->got.clear();
    auto group = base::make<DMGroup>();
    group->name = "摄影小组";
    group->logo = "/" + unique("logo.png");
    auto card = GroupRequestAlertView::create(window_->bounds());
    card->setDelegate(answers_);
    card->show();
    card->setAlterView(group);
    EXPECT_EQ("申请加入 摄影小组", card->title().text());
    EXPECT_EQ("申请", card->send()->titleForState(ui::kControlStateNormal));
    EXPECT_EQ("取消", card->reject()->titleForState(ui::kControlStateNormal));
    card->message().becomeFirstResponder();
    if (!c.text.empty()) ui::Keyboard::shared().typeText(c.text);
    // A text over the limit stays in the field uncut; the limit is enforced when sending, not
    // while typing.
    EXPECT_EQ(c.text, card->message().text());
    EXPECT_EQ(c.counter, card->limit().text());
    EXPECT_EQ(c.red ? gfx::Color::red() : gfx::Color::gray(), card->limit().textColor());
    ASSERT_TRUE(driver_->tap(*card->send()));
    env_.fastForwardBy(1);
    if (c.sent) {
      ASSERT_EQ(1u, answers_->got.size());
      EXPECT_EQ("accept", answers_->got[0].first);
      // Accepting carries the typed reason as a string, while cancelling carries the group object.
      EXPECT_EQ(c.text, answers_->got[0].second.stringValue()) << "the reason whole, never cut";
      EXPECT_EQ(nullptr, card->window());
      EXPECT_FALSE(ui::Keyboard::shared().isVisible()) << "the keys go with the dialog";
    } else {
      // A refused tap reaches the delegate neither as accept nor as reject. The card is then
      // cancelled, so the next row starts without it or its keyboard.
      EXPECT_TRUE(answers_->got.empty());
      EXPECT_NE(nullptr, card->window()) << "stays open";
      card->buttonCancel();
      env_.fastForwardBy(1);
      ASSERT_EQ(1u, answers_->got.size());
      EXPECT_EQ("reject", answers_->got[0].first);
      EXPECT_EQ(group, answers_->got[0].second.object());
      EXPECT_FALSE(ui::Keyboard::shared().isVisible()) << "the keys go with the dialog";
    }
  }
}

TEST_F(GroupAlertsTest, RequestCardSitsAboveTheKeyboardAndShowsTheLogo) {
  auto group = base::make<DMGroup>();
  group->name = "读书会";
  group->logo = unique("logo.png");
  auto card = GroupRequestAlertView::create(window_->bounds());
  card->setDelegate(answers_);
  card->show();
  card->setAlterView(group);
  env_.fastForwardBy(0.5);
  const gfx::Rect box = card->alter().frame();
  EXPECT_EQ((window_->bounds().width() - box.width()) / 2, box.minX());
  // A quarter of the free height goes above the box, which leaves the larger part below for the
  // keys. On a screen 568 high, a box of 200 would start at (568 - 20 - 200) / 4 = 87.
  EXPECT_EQ((gfx::Screen::height() - 20 - box.height()) / 4, box.minY());
  const gfx::Rect c = card->content().frame();
  // The input field covers the content label exactly, and the counter is a strip 12 points high
  // right below it.
  EXPECT_EQ(c, card->message().frame());
  EXPECT_EQ(gfx::Rect(c.minX(), c.maxY(), c.width(), 12), card->limit().frame());
  // The card takes the focus by itself here, and the typing further down depends on it.
  EXPECT_TRUE(card->message().isFirstResponder());
  ASSERT_TRUE(waitForPicture(card->avatarButton()));
  EXPECT_EQ("/" + unique("logo.png"), paths().back());
  env_.runUntilIdle();
  ui::Keyboard::shared().typeText("想一起读书");
  auto image = controls_test::renderScreen("group-request-alert");
  ASSERT_TRUE(image);
  const gfx::Rect avatar = card->avatarButton().convertRectToView(card->avatarButton().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, avatar.insetBy(gfx::EdgeInsets(15, 15, 15, 15)), 30, 90, 220, 30))
      << "the logo from the download host";
  const gfx::Rect counter = card->limit().convertRectToView(card->limit().bounds(), nullptr);
  EXPECT_TRUE(controls_test::hasInk(*image, counter, 170, 170, 170, 40)) << "the grey counter";
  // The second that TearDown advances lets this dismissal finish.
  card->buttonCancel();
}

}  // namespace
}  // namespace group_alerts_test
