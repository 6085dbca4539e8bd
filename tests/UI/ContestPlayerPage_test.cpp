// The contestant page's base with its own header, against the demo server: the header of a
// visitor and of the player's own page; follow and a kiss raising the counters; the real-time
// replies that must change nothing; an SMS invitation to one of a contact's three numbers; the
// photo rotation waiting for its timer after a failed picture; and leaving during an upload.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/PeoplePickerNavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableView.h"
#include "Platform/Kit/TextView.h"
#include "App/SmsGatewayHandler.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Controllers/AddessBookInviter.h"
#include "UI/Common/Views/MusicPreviewControl.h"
#include "UI/Common/Views/AnimatedImageView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/Common/Views/SBTableView.h"
#include "Platform/Kit/TouchDriver.h"
#include "Platform/Net/ImageDownloader.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "UI/Common/Views/RollingLabel.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TSAlertView.h"
#include "UI/Common/Views/TabrinVerticalButton.h"
#include "UI/SingerCompetition/Controllers/SingerDetailJSWapperController.h"
#include "UI/SingerCompetition/Controllers/SingerDetailTabController.h"
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SingerDetailHeader.h"
#include "UI/SingerCompetition/Views/SingerInfoView.h"
#include "UI/SingerCompetition/Views/SupportSingerView.h"
#include "UI/Space/Models/UserInfo.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/DemoSmsGateway.h"

// A list that shows only its empty row; it counts its first requests.
class ContestPageTestTab : public SingerDetailTabController {
  BASE_DECLARE_CLASS(ContestPageTestTab)

 public:
  // Counted but not sent, so the lists add nothing to the server's request log, which the tests
  // below count exactly.
  void requestTabData() override { ++requests; }
  std::optional<std::string> dataEmptyString() const override { return std::string("暂无内容"); }
  int requests = 0;
};
BASE_REGISTER_CLASS(ContestPageTestTab, SingerDetailTabController)

// The base page with lists and, when given, photos of its own.
class ContestPageTestPage : public SingerDetailViewController {
  BASE_DECLARE_CLASS(ContestPageTestPage)

 public:
  const base::Class* tabControllerClassAtIndex(int) const override { return ContestPageTestTab::staticClass(); }
  // Hands out the field as it is at that moment: a test changes the list by assigning photos and
  // then sending the message that makes the page read again.
  std::vector<std::shared_ptr<DMSpace>> photoListFromDB() override { return photos; }
  std::vector<std::shared_ptr<DMSpace>> photos;
};
BASE_REGISTER_CLASS(ContestPageTestPage, SingerDetailViewController)

namespace contest_player_page_test {
namespace {

using base::Value;
constexpr const char* kZone = "72073";    // a school zone of the singer contest
constexpr const char* kPlayer = "20002";  // plays in it
constexpr const char* kVisitor = "20001";

// Builds a new post with a single content item on each call, so two calls with one uri give
// different objects for the same photo.
std::shared_ptr<DMSpace> photoPost(const std::string& uri) {
  auto item = base::make<ContentInfo>();
  item->itemType = "3";
  item->itemURL = uri;
  auto post = base::make<DMSpace>();
  post->messageType = 200;
  post->contentArray = Value::array({Value(item)});
  return post;
}

// Shared steps for the page tests: open the page, send results to it and find views on the screen.
// The tests log in themselves before openPage, since the viewer decides whether the page is in
// edit mode.
class ContestPlayerPageTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<ContestPageTestPage> openPage(const std::vector<std::string>& photoUris = {}) {
    auto page = base::make<ContestPageTestPage>();
    page->initWithUserID(kPlayer, kZone);
    // The photos go in before the push, so they are there when the page first reads its list.
    for (const auto& uri : photoUris) page->photos.push_back(photoPost(uri));
    // The record made by initWithUserID, kept to notice the moment the server's reply puts another
    // object in its place.
    const auto initial = page->telecomUser();
    app.navigation()->pushViewController(page, false);
    // The page claims its real-time reply; the player record is replaced by it.
    EXPECT_TRUE(waitFor([&] { return page->telecomUser() != initial; }));
    settle();
    // A timeout above is noted as a failure but does not stop here: gtest's ASSERT macros need a
    // void function, and this one returns the page.
    return page;
  }
  // A result sent to every screen with its request address, and what the page's player then
  // holds; a toast when one is named, else none at all.
  struct ResultCase {
    const char* what;
    int type;
    int result;
    std::string url;
    // Null demands silence: the toast list must then be empty after the result has been handled.
    const char* toast;
    std::function<bool(const DMTelecomUser&)> holds;
  };
  // Sends the cases one after another to the same page, so what one case changes is still there
  // for the next and the order of the list matters. Toasts are cleared before each case, so an
  // earlier one can't satisfy a later check.
  void deliverEach(const SingerDetailViewController& page, const std::vector<ResultCase>& cases) {
    for (const ResultCase& c : cases) {
      SCOPED_TRACE(c.what);
      app.toasts.clear();
      Global::sendMessageToControllers(c.type, c.result, Value::dictionary({{"VxUploadModule_url", Value(c.url)}}));
      settle();
      EXPECT_TRUE(c.holds(*page.telecomUser()));
      if (c.toast) {
        EXPECT_TRUE(toasted(c.toast));
      } else {
        EXPECT_TRUE(app.toasts.empty());
      }
    }
  }
  // For pages whose header is a SingerDetailHeader; the result refers into the page and must not
  // be kept after the page has gone.
  static SingerDetailHeader& headerOf(const SingerDetailViewController& page) {
    return *dynamic_cast<SingerDetailHeader*>(page.singerDetailHeader());
  }
  // The centre in the coordinates of the rendered screen, so that it can be used with probes of
  // the screen image.
  static gfx::Point centreOf(const ui::View& view) {
    const gfx::Rect r = view.convertRectToView(view.bounds(), nullptr);
    return {r.midX(), r.midY()};
  }
  // Searches the last window depth first for the support view, starting afresh on each try until
  // one turns up. It returns null when the wait runs out, so the caller has to check.
  std::shared_ptr<SupportSingerView> popup() {
    std::shared_ptr<SupportSingerView> found;
    waitFor([&] {
      std::vector<std::shared_ptr<ui::View>> stack{ui::Application::sharedApplication().windows().back()};
      while (!stack.empty() && !found) {
        auto v = stack.back();
        stack.pop_back();
        found = std::dynamic_pointer_cast<SupportSingerView>(v);
        for (const auto& sub : v->subviews()) stack.push_back(sub);
      }
      return found != nullptr;
    });
    settle();
    return found;
  }
};

TEST_F(ContestPlayerPageTest, TheHeaderOfAVisitorAndOfThePlayersOwnPage) {
  struct Case {
    const char* viewer;
    const char* png;
  };
  // The same player's page is seen by two viewers: 20001 gets the visitor's header, 20002 the
  // owner's. Each case logs in anew before its page is opened.
  for (const Case& c : {Case{kVisitor, "contest-singer-header-visitor"}, Case{kPlayer, "contest-singer-header-own"}}) {
    SCOPED_TRACE(c.png);
    logIn(c.viewer);
    auto page = openPage({"/files/contest/p1.jpg"});
    const bool own = std::string(c.viewer) == kPlayer;
    EXPECT_EQ(page->editMode(), own);
    // The picture arrives by download, after the page is up; rendering before it is there would
    // give a screen without it.
    ASSERT_TRUE(waitFor([&] { return headerOf(*page).photoView()->imageView()->image() != nullptr; }));
    settle(1.5);
    // Lays the table out now, so the frames read for the probes agree with what is drawn.
    page->tableView()->layoutIfNeeded();
    auto& header = headerOf(*page);
    const auto player = page->telecomUser();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->entity->user_id, kPlayer);
    EXPECT_EQ(header.signatureLabel()->text(), player->declaration);
    EXPECT_EQ(header.currentTabIndex(), 0);
    EXPECT_EQ(page->currentTabIndex(), 0) << "the header's tab is shown when the player arrives";
    auto image = controls_test::renderScreen(c.png);
    ASSERT_TRUE(image);
    const gfx::Point works = centreOf(*header.tabButton(0));
    // The tab's own bounds are converted because the image covers the whole screen, not just the
    // header.
    EXPECT_TRUE(controls_test::hasInk(*image, header.tabButton(0)->convertRectToView(header.tabButton(0)->bounds(), nullptr),
                                      221, 160, 94, 40))
        << "the selected tab's title";
    (void)works;
    // The two headers exclude each other's parts: the owner gets the gains strip, the edit button
    // and the operations, the visitor the info view with follow and vote. The missing parts are
    // expected to be null, not hidden, so code that uses them must check.
    if (own) {
      EXPECT_EQ(header.singerInfoView(), nullptr);
      EXPECT_EQ(header.helpVoteBtn(), nullptr);
      ASSERT_TRUE(header.myRealTimeLabel());
      EXPECT_EQ(header.myRealTimeLabel()->text(), "当前获得");
      // Here the counts carry a unit, so 12 votes read "12票"; the visitor's vote label further
      // down shows the bare number.
      EXPECT_EQ(header.voteCountLabel()->textLabel()->text(), std::to_string(player->vote_count) + "票");
      EXPECT_EQ(header.watchCountLabel()->textLabel()->text(), std::to_string(player->follow_count) + "关注");
      ASSERT_TRUE(header.editSignatureBtn());
      std::vector<std::string> titles;
      for (const auto& b : header.operationButtons()) titles.push_back(b->titleForState(ui::kControlStateNormal));
      // The order matters beyond the looks: the invitation test taps the second button by its
      // index.
      EXPECT_EQ(titles, (std::vector<std::string>{"一键拉票", "邀请粉丝", "上传新歌", "人气攻略"}));
      const gfx::Point strip = centreOf(*header.myRealTimeLabel());
      EXPECT_TRUE(controls_test::probe(*image, 5, strip.y).near(255, 255, 255, 40)) << "the gains strip is light";
    } else {
      ASSERT_TRUE(header.singerInfoView());
      EXPECT_EQ(header.myRealTimeLabel(), nullptr);
      EXPECT_EQ(header.editSignatureBtn(), nullptr);
      auto* watchBtn = header.singerInfoView()->watchBtn();
      ASSERT_TRUE(watchBtn);
      // Either title can be right, since the record the server sent decides whether this visitor
      // already follows the player.
      EXPECT_EQ(watchBtn->titleForState(ui::kControlStateNormal), player->follow_flag ? "已关注" : "加关注");
      const gfx::Rect follow = watchBtn->convertRectToView(watchBtn->bounds(), nullptr);
      // Sampled 2 points inside the left edge at half height, to meet the button's ground and not
      // its centred title.
      EXPECT_TRUE(controls_test::probe(*image, follow.minX() + 2, follow.midY()).near(169, 101, 9, 20))
          << controls_test::probe(*image, follow.minX() + 2, follow.midY());
      auto* vote = header.singerInfoView()->voteBtn();
      const gfx::Rect voteRect = vote->convertRectToView(vote->bounds(), nullptr);
      EXPECT_TRUE(controls_test::probe(*image, voteRect.minX() + 2, voteRect.midY()).near(74, 131, 37, 20));
      EXPECT_EQ(header.singerInfoView()->voteCountLabel()->textLabel()->text(), std::to_string(player->vote_count));
    }
    // The photo runs past the table's edge, into the page's margin.
    const gfx::Rect photo = header.photoView()->convertRectToView(header.photoView()->bounds(), nullptr);
    const gfx::Rect table = page->tableView()->convertRectToView(page->tableView()->bounds(), nullptr);
    EXPECT_LT(photo.minX(), table.minX() + 0.5);
    // The page leaves the stack before the next viewer logs in, so each case starts from the same
    // screen.
    app.navigation()->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(ContestPlayerPageTest, FollowAndAKissRaiseTheCounters) {
  logIn(kVisitor);
  core.server().clearRequests();
  auto page = openPage();
  auto player = page->telecomUser();
  ASSERT_TRUE(player);
  // The starting state this test needs: with a player already followed, the tap would not be a
  // first follow and the counter would have no reason to rise.
  ASSERT_FALSE(player->follow_flag);
  // Copied as a number before the tap, because the page may change its record or replace it when
  // the result comes.
  const int fans = player->follow_count;
  auto& header = headerOf(*page);
  tap(*header.singerInfoView()->watchBtn());
  const std::string followPath = std::string("/") + kVisitor + "/telecom/follow/" + kPlayer + "/follow";
  // The page is asked for its record again on each try; the player taken above could be an object
  // the page no longer uses.
  ASSERT_TRUE(waitFor([&] { return page->telecomUser()->follow_flag; }));
  ASSERT_EQ(requestsTo(followPath).size(), 1u);
  EXPECT_EQ(requestsTo(followPath)[0].method, "POST");
  // The zone travels in the query, and the page reads it back from the request address when the
  // result arrives: a follow with another activity_id is ignored, as a later test shows.
  EXPECT_EQ(requestsTo(followPath)[0].queryValue("activity_id"), kZone);
  EXPECT_EQ(page->telecomUser()->follow_count, fans + 1);
  EXPECT_EQ(header.singerInfoView()->watchBtn()->titleForState(ui::kControlStateNormal), "已关注");
  EXPECT_EQ(header.singerInfoView()->watchCountLabel()->textLabel()->text(), std::to_string(fans + 1));

  // The kiss: six items with the count type, the votes it is worth and one more gift.
  const int votes = page->telecomUser()->vote_count;
  const int gifts = page->telecomUser()->gift_count;
  // Messages seen before the tap. The wait below asks for more than this number, so a gift result
  // from earlier can't end it.
  const auto sent = watch->of(kTaskMsgSendGiftWithCount).size();
  tap(*header.singerInfoView()->voteBtn());
  auto support = popup();
  ASSERT_TRUE(support);
  support->button(2)->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return watch->of(kTaskMsgSendGiftWithCount).size() > sent; }));
  // A refused gift would also arrive as a message of this type, so the result is checked before
  // the counters are.
  ASSERT_EQ(watch->of(kTaskMsgSendGiftWithCount).back().result, 0);
  const std::string giftPath = std::string("/") + kVisitor + "/commodity/gift/7302/to/" + kPlayer;
  ASSERT_EQ(requestsTo(giftPath).size(), 1u);
  EXPECT_EQ(requestsTo(giftPath)[0].queryValue("count_type"), "2");
  EXPECT_EQ(requestsTo(giftPath)[0].queryValue("activity_id"), kZone);
  // One sending counts as one gift, whatever its number of items, while the votes rise by the
  // gift's worth: from 100 votes and 3 gifts the page would go to 120 and 4.
  ASSERT_TRUE(waitFor([&] { return page->telecomUser()->gift_count == gifts + 1; }));
  EXPECT_EQ(page->telecomUser()->vote_count, votes + 20);

  // A free vote of the same player in another zone leaves the page's votes alone.
  const int now = page->telecomUser()->vote_count;
  // The address names the same player by activity_user_id and differs from the page's own in the
  // zone, 79999 against 72073, so the page can tell the result is not its own by that part alone.
  Global::sendMessageToControllers(
      kTaskMsgCreditsAction270, 0,
      Value::dictionary({{"VxUploadModule_url",
                          Value("http://x/20001/campus/activity/0/79999/vote/" + player->activity_user_id)},
                         {"response", Value("9999")}}));
  settle();
  EXPECT_EQ(page->telecomUser()->vote_count, now);
}

TEST_F(ContestPlayerPageTest, RealTimeRepliesThatMustChangeNothing) {
  logIn(kVisitor);
  auto page = openPage();
  const auto player = page->telecomUser();
  ASSERT_TRUE(player);
  // Names viewer 20001, zone 72073 and player 20002. This is the address the page takes as its
  // own, so the cases that use it are turned down for their content or their result and not for
  // the address.
  const std::string own = std::string("http://x/") + kVisitor + "/telecom/" + kZone + "/user/" + kPlayer + "/realtimeinfo";
  struct Case {
    const char* what;
    int result;
    Value arg;
    const char* toast;
  };
  // The first three arrive as successes. One lacks the record, one has a string in its place, and
  // one holds a usable record with vote_count 1 but is addressed for player 20009. The last is a
  // refusal, which keeps the old record and tells the user why.
  const Case cases[] = {
      {"no telecomUser", 0, Value::dictionary({{"VxUploadModule_url", Value(own)}, {"users", Value::array()}}), nullptr},
      {"telecomUser not an object", 0,
       Value::dictionary({{"VxUploadModule_url", Value(own)}, {"telecomUser", Value("x")}}), nullptr},
      {"another player's reply", 0,
       Value::dictionary({{"VxUploadModule_url", Value(std::string("http://x/") + kVisitor + "/telecom/" + kZone +
                                                       "/user/20009/realtimeinfo")},
                          {"telecomUser", Value::dictionary({{"vote_count", Value(1)}})}}),
       nullptr},
      {"refused with 65", 65, Value::dictionary({{"VxUploadModule_url", Value(own)}}), "该用户已不再是活动选手"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app.toasts.clear();
    Global::sendMessageToControllers(kTaskMsgContestPlayerRealtime, c.result, c.arg);
    settle();
    // The same object, not just equal values: an accepted reply replaces the record, as openPage
    // relies on, so an unchanged pointer means the reply was dropped.
    EXPECT_EQ(page->telecomUser(), player);
    EXPECT_EQ(page->telecomUser()->vote_count, player->vote_count);
    if (c.toast) {
      EXPECT_TRUE(toasted(c.toast));
    }
  }
}

TEST_F(ContestPlayerPageTest, ResultsAreReadFromTheirRequestURL) {
  logIn(kVisitor);
  auto page = openPage();
  const std::string base = std::string("http://x/") + kVisitor;
  // The values the page opened with, whatever the server gave. The lambdas below copy them, so
  // each case is measured against the state before the first message and not against the one just
  // before it.
  const bool followed = page->telecomUser()->follow_flag;
  const int fans = page->telecomUser()->follow_count;
  const std::string declaration = page->telecomUser()->declaration;
  const std::string titleSong = page->telecomUser()->music_message_id;
  // Each address begins with the viewer, 20001, while the page shows 20002. Declaration and title
  // song name no other player, so they are the viewer's own and do not concern this page, even
  // when refused. A follow names its player and zone, and both must match: the failure toast comes
  // for 20002 in this zone but not for 20009.
  deliverEach(*page, {
      // The visitor's own declaration and title song are not this player's.
      {"the visitor's declaration", kTaskMsgContestDeclaration, 0,
       base + "/telecom/" + kZone + "/user/update?declaration=zz", nullptr,
       [=](const DMTelecomUser& u) { return u.declaration == declaration; }},
      {"the visitor's refused declaration", kTaskMsgContestDeclaration, 1,
       base + "/telecom/" + kZone + "/user/update?declaration=zz", nullptr,
       [=](const DMTelecomUser& u) { return u.declaration == declaration; }},
      {"the visitor's title song", kTaskMsgContestTitleSong, 0, base + "/telecom/music/778/titlesong", nullptr,
       [=](const DMTelecomUser& u) { return u.music_message_id == titleSong; }},
      {"a follow in another zone", kTaskMsgContestFollow, 0,
       base + "/telecom/follow/" + kPlayer + "/follow?activity_id=79999", nullptr,
       [=](const DMTelecomUser& u) { return u.follow_flag == followed && u.follow_count == fans; }},
      {"a failed follow of another player", kTaskMsgContestFollow, 1,
       base + "/telecom/follow/20009/follow?activity_id=" + kZone, nullptr,
       [=](const DMTelecomUser& u) { return u.follow_count == fans; }},
      {"a failed follow of this player", kTaskMsgContestFollow, 1,
       base + "/telecom/follow/" + kPlayer + "/follow?activity_id=" + kZone, "加关注失败!",
       [=](const DMTelecomUser& u) { return u.follow_count == fans; }},
  });
}

// The player's own page takes the declaration of its zone and the title song, read from their
// request addresses.
TEST_F(ContestPlayerPageTest, TheOwnPageTakesItsDeclarationAndTitleSong) {
  logIn(kPlayer);
  auto page = openPage();
  const std::string base = std::string("http://x/") + kPlayer;
  // These cases build on each other. The first stores "a&b=c #1", and the refused one and the one
  // for another zone must leave it there; likewise title song 778 survives the refusal for 9. In
  // the first address %26 is &, %3D is =, %20 a space and %23 is #. The query has to be split
  // before it is decoded, or the declaration would be cut at its own & and end as "a".
  deliverEach(*page, {
      {"the declaration, decoded", kTaskMsgContestDeclaration, 0,
       base + "/telecom/" + kZone + "/user/update?declaration=a%26b%3Dc%20%231", nullptr,
       [](const DMTelecomUser& u) { return u.declaration == "a&b=c #1"; }},
      {"a refused declaration", kTaskMsgContestDeclaration, 1, base + "/telecom/" + kZone + "/user/update?declaration=zz",
       "更新宣言失败!", [](const DMTelecomUser& u) { return u.declaration == "a&b=c #1"; }},
      {"a declaration in another zone", kTaskMsgContestDeclaration, 0,
       base + "/telecom/79999/user/update?declaration=zz", nullptr,
       [](const DMTelecomUser& u) { return u.declaration == "a&b=c #1"; }},
      {"the title song", kTaskMsgContestTitleSong, 0, base + "/telecom/music/778/titlesong", nullptr,
       [](const DMTelecomUser& u) { return u.music_message_id == "778"; }},
      {"a refused title song", kTaskMsgContestTitleSong, 1, base + "/telecom/music/9/titlesong",
       "设为主打歌失败", [](const DMTelecomUser& u) { return u.music_message_id == "778"; }},
  });
  // Checked after all cases, so it also shows that neither the refusal nor the other zone's "zz"
  // reached the label.
  EXPECT_EQ(headerOf(*page).signatureLabel()->text(), "a&b=c #1") << "the header shows the new declaration";
}

TEST_F(ContestPlayerPageTest, AGuestIsOfferedTheLoginInsteadOfAMemberAction) {
  // Opened by hand and without a login. It is given a second to settle rather than being held
  // until a new player record arrives, as openPage would do.
  auto page = base::make<ContestPageTestPage>();
  page->initWithUserID(kPlayer, kZone);
  app.navigation()->pushViewController(page, false);
  settle(1.0);
  // Everything below depends on this: for a member the same buttons would start the real actions.
  ASSERT_TRUE(CampusSingleton::sharedInstance()->isGuestUser());
  auto* info = headerOf(*page).singerInfoView();
  ASSERT_TRUE(info);
  // Cleared once the page is up, so the check at the end looks just at what the three taps caused.
  core.server().clearRequests();
  struct Case {
    const char* what;
    ui::Button* button;
  };
  for (const Case& c : {Case{"follow", info->watchBtn()}, Case{"vote", info->voteBtn()},
                        Case{"help canvass", headerOf(*page).helpVoteBtn()}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.button);
    // Read anew for each button, so every tap has to bring exactly one refusal of its own.
    const int offered = watch->count(kTaskMsgGuestRefused);
    c.button->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
    settle();
    EXPECT_EQ(watch->count(kTaskMsgGuestRefused), offered + 1);
    EXPECT_EQ(ui::AlertPresenter::currentAlert(), nullptr) << "no sheet";
  }
  // The refusal must come before anything is sent: no request of the whole round may touch a
  // follow, a gift or a canvassing text.
  for (const auto& r : core.server().requests()) {
    EXPECT_EQ(r.path.find("/telecom/follow/"), std::string::npos) << r.path;
    EXPECT_EQ(r.path.find("/gift"), std::string::npos) << r.path;
    EXPECT_EQ(r.path.find("/telecom/message/"), std::string::npos) << r.path;
  }
}

// Adds what an invitation by SMS needs: an address book with one contact and a gateway that takes
// the texts.
class ContestPageInviteTest : public ContestPlayerPageTest {
 protected:
  void SetUp() override {
    // The base goes first here and last in TearDown, because the contact file and the gateway both
    // use the app root it provides.
    ContestPlayerPageTest::SetUp();
    const std::string book = core.task().appRoot() + "/contacts.json";
    // Three numbers for one person, so the app can't simply take the number but has to ask which
    // one is meant.
    ASSERT_TRUE(base::FileUtil::writeFile(
        book, R"([{"name": "王五", "phones": ["13900000061", "13900000062", "13900000063"]}])"));
    // The setting is static and outlives the fixture, so TearDown overwrites it; otherwise a later
    // test could still be pointed at this file.
    base::Settings::set("address_book", Value(book));
    ASSERT_TRUE(gateway_.start(core.task().appRoot()));
    gateway_.name();
    ASSERT_TRUE(SmsGatewayHandler::install());
  }
  void TearDown() override {
    base::Settings::set("address_book", Value(""));
    ContestPlayerPageTest::TearDown();
  }
  // Keeps the texts it has taken, so the test can check the number sent and the recipients of
  // each.
  demo_sms_gateway::Gateway gateway_;
};

TEST_F(ContestPageInviteTest, AnSmsGoesToTheChosenNumberOnlyAndIsRecorded) {
  logIn(kPlayer);
  auto page = openPage();
  ASSERT_TRUE(page->editMode());
  // Opening the page makes requests of its own; from here on the log belongs to the invitation.
  core.server().clearRequests();
  tap(*headerOf(*page).operationButtons()[1]);  // "邀请粉丝"
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("邀请通讯录好友"));
  // The picker appears on the navigation controller, not on the page. By then the wording has been
  // asked for, which is why its single request can be checked right after.
  ASSERT_TRUE(waitFor([&] {
    return std::dynamic_pointer_cast<ui::PeoplePickerNavigationController>(app.navigation()->presentedViewController()) != nullptr;
  }));
  settle();
  EXPECT_EQ(page->usingTelecomMessageFlag(), SingerDetailViewController::kFlagInviteSms);
  ASSERT_EQ(requestsTo(std::string("/") + kPlayer + "/telecom/message/207").size(), 1u);
  EXPECT_EQ(requestsTo(std::string("/") + kPlayer + "/telecom/message/207")[0].queryValue("flag"), "2");
  auto picker = std::dynamic_pointer_cast<ui::PeoplePickerNavigationController>(app.navigation()->presentedViewController());
  picker->selectPerson(0);
  settle();

  // Three numbers: the list, one row each.
  auto* overlay = ui::Application::sharedApplication().windows().back().get();
  auto* alertView = dynamic_cast<TSAlertView*>(overlay->viewWithTag(AddessBookInviter::kChooseAlertTag));
  ASSERT_NE(alertView, nullptr);
  // The table's depth inside the alert is not fixed here, so the views are walked until the first
  // SBTableView turns up.
  SBTableView* table = nullptr;
  std::vector<ui::View*> stack{alertView};
  while (!stack.empty() && !table) {
    ui::View* v = stack.back();
    stack.pop_back();
    table = dynamic_cast<SBTableView*>(v);
    for (const auto& sub : v->subviews()) stack.push_back(sub.get());
  }
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->numberOfRowsInSection(0), 3u);
  // The driver wants a shared window, while overlay is a plain pointer; shared_from_this joins the
  // existing ownership instead of starting a second one.
  ui::TouchDriver finger(std::static_pointer_cast<ui::Window>(overlay->shared_from_this()));
  // Row 1 is the middle number, ending in 62. Taking the first or the last by default, or all
  // three, would fail the recipients check.
  ASSERT_TRUE(finger.tap(*table->cellForRowAtIndexPath(ui::IndexPath(0, 1))));
  settle();
  // Closes whatever alerts follow the choice by their first button, one at a time, until nothing
  // covers the composer.
  while (ui::AlertPresenter::currentAlert()) {
    ui::AlertPresenter::tapAlertButton(0);
    settle();
  }
  // Presented by the picker, so it lies two levels above the page; the navigation controller's own
  // presented screen is still the picker.
  auto composer = std::dynamic_pointer_cast<ui::MessageComposeViewController>(picker->presentedViewController());
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->recipients(), (std::vector<std::string>{"13900000062"}));
  const std::string me = CampusSingleton::sharedInstance()->student()["name"].stringValue();
  const std::string body = composer->bodyView().text();
  // A brace left in the text would be a placeholder that was not filled in. The player's name and,
  // if the account has one, the sender's must stand in it instead.
  EXPECT_EQ(body.find('{'), std::string::npos) << body;
  EXPECT_NE(body.find(page->telecomUser()->entity->name), std::string::npos) << body;
  if (!me.empty()) {
    EXPECT_NE(body.find(me), std::string::npos) << body;
  }
  // Taken just before sending, so the wait ends on this invitation's record and not on an earlier
  // one.
  const int recorded = watch->count(kTaskMsgNewInviteRecord);
  composer->sendButton().sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgNewInviteRecord) > recorded; }));
  // Sending has three effects that need not finish together, so each has its own wait: the record
  // message, the closing of picker and composer, and the text reaching the gateway.
  ASSERT_TRUE(waitFor([&] { return app.navigation()->presentedViewController() == nullptr; }));
  ASSERT_TRUE(waitFor([&] { return gateway_.texts().count() == 1; }));
  EXPECT_EQ(gateway_.texts()[0]["to"].count(), 1u);
  EXPECT_EQ(gateway_.texts()[0]["to"][0].stringValue(), "13900000062");
  // The server's record must name the number that was used, and be made once, not once for each
  // number of the contact.
  const auto records = requestsTo(std::string("/") + kPlayer + "/invite/record");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].body.find("13900000062"), std::string::npos) << records[0].body;

  // The same purpose and channel again: the text is known, nothing is asked.
  core.server().clearRequests();
  // The same button and the same choice as before, now with an empty log.
  tap(*headerOf(*page).operationButtons()[1]);
  ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("邀请通讯录好友"));
  ASSERT_TRUE(waitFor([&] { return app.navigation()->presentedViewController() != nullptr; }));
  // On the first round the request had gone out by the time the picker stood there, so an empty
  // log at the same point shows the kept wording was used.
  EXPECT_TRUE(requestsTo(std::string("/") + kPlayer + "/telecom/message/207").empty());
  auto again = std::dynamic_pointer_cast<ui::PeoplePickerNavigationController>(app.navigation()->presentedViewController());
  ASSERT_TRUE(again);
  // Cancelled and awaited, so the test does not end with a screen still presented.
  again->cancel();
  ASSERT_TRUE(waitFor([&] { return app.navigation()->presentedViewController() == nullptr; }));
}

// The photo list is read again on each reply that touches it; the header keeps the photo it
// shows while the list still holds it, and takes another only when that one has gone.
TEST_F(ContestPlayerPageTest, TheHeaderPhotoStaysWhenItsListIsReadAgain) {
  logIn(kVisitor);
  // Six photos and eight readings make chance agreement negligible: if every reading drew a photo
  // at random, all eight would match the first once in 6^8 = 1,679,616 runs.
  const std::vector<std::string> uris{"/files/contest/p1.jpg", "/files/contest/p2.jpg", "/files/contest/p3.jpg",
                                      "/files/contest/p4.jpg", "/files/contest/p5.jpg", "/files/contest/p6.jpg"};
  auto page = openPage(uris);
  ASSERT_TRUE(waitFor([&] { return headerOf(*page).photoView()->imageView()->image() != nullptr; }));
  // The uri of the photo being shown, or an empty string when the index points at none. The
  // negative index is ruled out before the cast, which would turn it into a huge number.
  auto shownUri = [&] {
    const int i = page->playingPhotoIndex();
    if (i < 0 || static_cast<std::size_t>(i) >= page->photoList().size()) return std::string();
    const auto& items = page->photoList()[static_cast<std::size_t>(i)]->contentArray;
    return items[items.count() - 1].objectAs<ContentInfo>()->itemURL;
  };
  // The uri is remembered and not the index, since an index means something only within the list
  // it was taken from.
  const std::string first = shownUri();
  ASSERT_FALSE(first.empty());
  for (int reading = 0; reading < 8; ++reading) {
    SCOPED_TRACE(reading);
    // Read from the store afresh, as the stored photos come back: other objects, the same posts.
    std::vector<std::shared_ptr<DMSpace>> again;
    for (const auto& uri : uris) again.push_back(photoPost(uri));
    page->photos = again;
    // This message makes the page read photoListFromDB again. The new list must be assigned before
    // it is sent.
    Global::sendMessageToControllers(kTaskMsgContestPhotosStored, 0, Value());
    settle();
    EXPECT_EQ(shownUri(), first);
  }
  // A list that no longer holds it shows one of its own.
  page->photos = {photoPost(uris[0] == first ? uris[1] : uris[0])};
  // The list now has one photo, chosen to differ from the one shown, so the header has to let go
  // of the old one.
  Global::sendMessageToControllers(kTaskMsgContestPhotosStored, 0, Value());
  settle();
  // An empty answer would pass this check as well; the index check after it makes sure a photo
  // really is shown.
  EXPECT_NE(shownUri(), first);
  EXPECT_EQ(page->playingPhotoIndex(), 0);
}

TEST_F(ContestPlayerPageTest, AFailedPhotoWaitsForTheTimerBeforeTheNextIsTried) {
  logIn(kVisitor);
  core.server().clearRequests();
  // Two pictures that can't be loaded. With two in the list, moving on to the other at once would
  // be noticed just as trying the same one again.
  const std::vector<std::string> uris{"/files/contest/none_a.jpg", "/files/contest/none_b.jpg"};
  auto page = openPage(uris);
  ASSERT_EQ(page->photoList().size(), 2u);
  auto asked = [&](const std::string& uri) { return requestsTo(uri).size(); };
  auto askedAll = [&] { return asked(uris[0]) + asked(uris[1]); };
  // The header may begin with either photo, so the requests for both are added up.
  ASSERT_TRUE(waitFor([&] { return askedAll() >= 1; }));
  // The page reads its list twice on opening (when the player's reply comes and again when the
  // photos are stored), so the opening may ask for both photos once each; a failed one is never
  // asked again at once.
  settle(9.0);
  // Nine seconds have passed since the first request, just short of the timer's ten, so any
  // request beyond one per photo would be a retry that did not wait for it.
  EXPECT_LE(asked(uris[0]), 1u) << "no retry at once after a failure";
  EXPECT_LE(asked(uris[1]), 1u) << "no retry at once after a failure";
  // The downloader fails a URL it saw fail at once, without asking: forgotten, the timer's try
  // reaches the server whichever photo it is.
  net::ImageDownloader::shared().forgetFailedUrls();
  core.server().clearRequests();
  // Takes the time since the first request to about 9 + 2 = 11 seconds, past the timer's first
  // turn and well before a second one.
  settle(2.0);
  // Exactly one: the timer tries one photo at each turn, and either of the two may be next.
  ASSERT_TRUE(waitFor([&] { return askedAll() == 1; })) << "the next photo after 10 s";
}

TEST_F(ContestPlayerPageTest, LeavingDuringAnUploadAsksFirst) {
  logIn(kPlayer);
  struct Case {
    const char* button;
    bool leaves;
  };
  // The alert's two answers, the one that stays first. Each case opens a page of its own and puts
  // it into the uploading state.
  for (const Case& c : {Case{"继续等待", false}, Case{"取消上传", true}}) {
    SCOPED_TRACE(c.button);
    auto page = openPage();
    ASSERT_TRUE(page->editMode());
    page->startUploading();
    // In this message the result is the percentage and not an error code: 42 becomes "已上传42%". The
    // task id that comes with it is what the page keeps as uploadingTaskID.
    Global::sendMessageToControllers(54, 42, Value::dictionary({{"_job_task_id", Value("task-7")}}));
    settle();
    EXPECT_EQ(page->progressHUD()->labelText(), "已上传42%");
    EXPECT_EQ(page->uploadingTaskID(), "task-7");
    // With an upload running, going back must not leave at once; it puts up the question that is
    // answered next.
    page->actionBack();
    settle();
    // The comparison checks that the question came from this alert and not from some other one
    // that happened to be open.
    EXPECT_EQ(dismissAlert(c.button), "您确定要取消上传吗？");
    settle();
    // Leaving and ending the upload go together: after "取消上传" the page is off the stack and no
    // longer uploading, after "继续等待" both are as before.
    EXPECT_EQ(app.navigation()->topViewController() != page, c.leaves);
    EXPECT_EQ(page->uploading(), !c.leaves);
    if (!c.leaves) {
      // The upload ends: the progress goes and a song counts as a work only where songs are works.
      Global::sendMessageToControllers(kTaskMsgUploadContestSong, 0,
                                       Value::dictionary({{"spacemessage", Value::dictionary({{"message_type", Value(201)}})}}));
      settle();
      // That result carried no request address and still ended the upload; in the next test the
      // results have one and its zone is compared.
      EXPECT_FALSE(page->uploading());
      EXPECT_TRUE(toasted("上传成功！"));
      EXPECT_EQ(page->updatedWorkCount(), 0) << "the base page's capability names no works";
      // Popped directly, without actionBack, now that the upload is over, so the next case starts
      // from the same stack.
      app.navigation()->popViewControllerAnimated(false);
      settle();
    }
  }
}

// Upload results reach every page on the stack: only the user's own page in the upload's zone
// takes one, and only the page that sent an upload of that kind ends its overlay and toasts.
TEST_F(ContestPlayerPageTest, AnUploadResultActsOnlyOnThePageThatSentIt) {
  logIn(kPlayer);
  auto own = openPage();
  ASSERT_TRUE(own->editMode());
  // No real transfer starts here: this puts the page into the state of one that has sent a song
  // and waits for its result.
  own->startUploading();
  // Another player's page above it.
  auto other = base::make<ContestPageTestPage>();
  // Shows player 20001 while 20002 is logged in, so it is not the user's own page. Not being in
  // edit mode, it has to ignore every result below although it lies on top.
  other->initWithUserID(kVisitor, kZone);
  app.navigation()->pushViewController(other, false);
  settle();
  ASSERT_FALSE(other->editMode());
  // Toasts are not cleared in this test, so the count covers everything since the start and the
  // last check can show that there was one in all.
  auto count = [&](const char* text) { return std::count(app.toasts.begin(), app.toasts.end(), text); };
  // The zone is right and the page is the user's own; the kind alone is wrong, a photo while the
  // page waits for a song.
  const auto photo = Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user("/telecom/%@/user/music", {kZone}))},
                                        {"spacemessage", Value::dictionary({{"message_type", Value(200)}})}});
  Global::sendMessageToControllers(kTaskMsgUploadContestPhoto, 0, photo);
  settle();
  EXPECT_TRUE(own->uploading()) << "a photo sent elsewhere does not end the song's upload";
  EXPECT_TRUE(own->progressHUD()->isShowing());
  EXPECT_EQ(count("上传成功！"), 0);

  // Another zone's song is not this page's either.
  Global::sendMessageToControllers(kTaskMsgUploadContestSong, 0,
                                   Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user("/telecom/%@/user/music?music_name=a", {"72099"}))}}));
  settle();
  // Here the kind is right and the zone is not, 72099 against 72073, so the upload has to go on.
  EXPECT_TRUE(own->uploading());

  // Kind and zone both fit now, so this is the one result that ends the upload.
  Global::sendMessageToControllers(kTaskMsgUploadContestSong, 0,
                                   Value::dictionary({{"VxUploadModule_url", Value(ApiURL::user("/telecom/%@/user/music?music_name=a", {kZone}))}}));
  settle();
  EXPECT_FALSE(own->uploading());
  EXPECT_EQ(count("上传成功！"), 1) << "one toast, from the page that sent it";
}

TEST_F(ContestPlayerPageTest, TheMusicControlFollowsTheContestSongOfAnyPage) {
  logIn(kVisitor);
  auto page = openPage();
  ASSERT_TRUE(page->musicControl());
  // The control's place with no song. While one plays it stands higher, at a smaller y, and when
  // the music stops it has to come back to exactly this value.
  const double rest = page->musicControl()->frame().minY();
  auto item = base::make<ContentInfo>();
  item->itemType = "4";
  // The control's identifier is made of the post's messageId and this contentItem, joined by an
  // underscore: "m5" and "f9" give "m5_f9".
  item->contentItem = "f9";
  item->itemURL = "/files/media/song.mp3";
  item->name = "青春纪念册";
  item->setDuration("4049");
  auto song = base::make<DMSpace>();
  song->messageId = "m5";
  song->messageType = 201;
  song->contentArray = Value::array({Value(item)});
  // Sent to all screens with the post itself as the argument. The page did not start this song,
  // yet must show its control.
  Global::sendMessageToControllers(kTaskMsgContestWorkPlaying, 0, Value(song));
  settle();
  // The tag tells the control's state: 1 while it stands for a song, 0 when there is none.
  EXPECT_EQ(page->musicControl()->tag(), 1);
  EXPECT_FALSE(page->musicControl()->isHidden());
  EXPECT_EQ(page->musicControl()->identifier(), "m5_f9");
  EXPECT_LT(page->musicControl()->frame().minY(), rest);
  // Static, so one playing song is shared by all these pages rather than kept by each.
  EXPECT_EQ(SingerDetailViewController::playingMusicSpace(), song);

  // A second page opened meanwhile shows the control for that song.
  auto second = openPage();
  // This page was opened after the message had gone out and can't have received it, so it has to
  // take the song from the shared state while it is set up.
  EXPECT_EQ(second->musicControl()->tag(), 1);
  EXPECT_EQ(second->musicControl()->identifier(), "m5_f9");

  // The app-wide music stops: every page hears it and the control goes.
  base::NotificationCenter::defaultCenter().post(AudioPlayerManager::kStopGlobalMusic);
  settle();
  // The first page lies covered under the second and must react all the same, or it would show a
  // dead control when the user goes back to it.
  for (const auto& p : {page, second}) {
    EXPECT_EQ(p->musicControl()->tag(), 0);
    EXPECT_TRUE(p->musicControl()->isHidden());
  }
  EXPECT_EQ(page->musicControl()->frame().minY(), rest);
  // The shared song has to go too; otherwise a page opened later would bring the control back for
  // music that has stopped.
  EXPECT_EQ(SingerDetailViewController::playingMusicSpace(), nullptr);
}

TEST_F(ContestPlayerPageTest, AWebPageOpensThePageByName) {
  // Found by its name as a string, so the class must stay registered under exactly this one; a
  // rename would compile and fail here.
  const base::Class* cls = base::Class::named("SingerDetailJSWapperController");
  ASSERT_TRUE(cls);
  auto page = std::dynamic_pointer_cast<SingerDetailViewController>(cls->createInstance());
  ASSERT_TRUE(page);
  // The dictionary takes the place of initWithUserID: user_id and activity_id are the two values a
  // page needs.
  page->initWithJS(Value::dictionary({{"user_id", Value(kPlayer)}, {"activity_id", Value(kZone)}}));
  // The page has not been pushed and no reply has come, so the record with this id is the one made
  // by the initialiser.
  EXPECT_EQ(page->telecomUser()->entity->user_id, kPlayer);
  EXPECT_EQ(page->activityID(), kZone);
  // No tab is chosen yet. It becomes 0 when the player's record arrives, as the header test checks
  // on an opened page.
  EXPECT_EQ(page->currentTabIndex(), -1);
}

}  // namespace
}  // namespace contest_player_page_test
