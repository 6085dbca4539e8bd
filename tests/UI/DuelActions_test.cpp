// The duel page's actions: the guest's login prompt, the vote and bet requests and what their
// results do (only for this duel), the answer's composer, comments and replies, the media
// browser, the more sheet (rules, report, share) and the share screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Base/Json.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/TableView.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCreditsInfo.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "Toolkit/PersistentDirectory.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/BaseAlertView.h"
#include "UI/Main/Controller/ShowMainPageController.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/PK/Controllers/PhotoPKViewController.h"
#include "UI/PK/Views/PKBetAlertView.h"
#include "UI/PK/Views/PKUsersView.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMSpaceComments.h"
#include "UI/Weibo/Models/ShareObject.h"
#include "tests/Core/RootTestSupport.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tests/UI/RecordingBus.h"

namespace duel_actions_test {
namespace {

using base::Value;

// Drives the duel page and checks what it posts, toasts, opens and sends to the root. Most tests
// build a duel as server JSON, show it with open() and call the page's actions directly, while a
// recording engine and bus collect the traffic. No server answers there, so a test plays the
// result itself by passing handleMessage() a reply that carries the request's URL. The last
// fixture runs the page inside the demo app instead, where requests get real replies and the
// credit balance changes.
constexpr const char* kMe = "20001";
// The signed-in user is neither side of the duel, so voting, betting and answering are open to
// them. The ids also tell the parts of a URL apart: /20001/pk/pk9/20002/vote is user 20001 voting
// for the owner of pk9.
constexpr const char* kOwner = "20002";
constexpr const char* kChallenger = "20003";

// A file item of a duel post: a picture (type 3) or a video (type 5) of a user.
Value duelFile(const std::string& user, int type) {
  Value meta = Value::dictionary({{"srcWidth", Value(800)}, {"srcHeight", Value(600)}});
  // The metadata is JSON text inside the file's dictionary, and that dictionary is written as text
  // again for object_data. Both levels have to stay strings, not nested dictionaries.
  Value file = Value::dictionary({{"uri", Value("/p/" + user + ".jpg")}, {"sub_uri", Value("/p/" + user + "s.jpg")},
                                  {"type", Value(type)}, {"user_id", Value(user)}, {"meta_data", Value(base::Json::write(meta))}});
  return Value::dictionary({{"type", Value(7)}, {"object_data", Value(base::Json::write(file))}});
}

// A duel post as the server sends it: the owner's two pictures (or videos; with a song in a
// music duel) and, unless waiting, the challenger's.
std::string duelJson(const std::string& id, int state, bool video = false, bool music = false) {
  const int kind = video ? 5 : 3;
  Value items = Value::array({Value::dictionary({{"type", Value(25)}, {"item", Value(kOwner)}}),
                              Value::dictionary({{"type", Value(0)}, {"item", Value(kOwner)}, {"message", Value("来比比")}}),
                              duelFile(kOwner, kind), duelFile(kOwner, kind)});
  // The song is one more file of the owner, of type 4. The media browser test relies on it being
  // left out: a music duel still shows two pictures, not three items.
  if (music) items.append(duelFile(kOwner, 4));
  // In messageInfo, entry 1 is the duel's state and entry 2 the pot. The bet tests read the pot
  // back through messageInfoForType(2) and expect 3000 as long as no bet has been accepted.
  Value post = Value::dictionary(
      {{"message", Value(id)}, {"owner", Value(kOwner)}, {"message_type", Value(4000)},
       {"messageInfo", Value::dictionary({{"1", Value(state)}, {"2", Value("3000")}, {"8", Value("3725000")}})},
       {"realtimeInfo", Value::dictionary({{"comment_count", Value("2")}})}});
  Value content = Value::dictionary({{"publisher", Value(kOwner)}, {"name", Value("擂主同学")}, {"avatar", Value("/a/2.jpg")},
                                     {"time", Value("1399997300000")}});
  // A waiting duel has no second user, no vote counts and no file of the challenger, so that side
  // has nothing to open.
  if (state != PhotoPKViewController::kWaiting) {
    // One file against the owner's two, so a count alone shows which side was opened.
    items.append(duelFile(kChallenger, kind));
    post.set("otherUsers", Value::array({Value::dictionary({{"id", Value(kChallenger)}, {"name", Value("挑战同学")},
                                                             {"avatar", Value("/a/3.jpg")}})}));
    post.set("userVoteInfo", Value::dictionary({{kOwner, Value(0)}, {kChallenger, Value(0)}}));
  }
  content.set("content", items);
  post.set("content", content);
  return base::Json::write(post);
}

std::shared_ptr<DMPKSpace> duelPost(const std::string& id, int state, bool video = false, bool music = false) {
  auto post = base::make<DMPKSpace>();
  // The post goes through JSON text and the model's own conversion, so the page gets its fields
  // the way a server answer would fill them.
  post->convertFromServerDictionary(base::Json::parse(duelJson(id, state, video, music)));
  return post;
}

// The page with comments to select.
class CommentedDuelPage : public PhotoPKViewController {
  BASE_DECLARE_CLASS(CommentedDuelPage)

 public:
  using PhotoPKViewController::canBetFlag_;
  using PhotoPKViewController::canVoteFlag_;
  using PhotoPKViewController::commentsArray_;
};
BASE_REGISTER_CLASS(CommentedDuelPage, PhotoPKViewController)

class DuelActionsTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    base::Settings::set("api_base", Value("http://api.test"));
    base::Settings::set("download_host", Value("http://files.test"));
    // The old session is dropped before logging in, so the account lands in a fresh one and
    // nothing is carried over from an earlier test.
    CampusSingleton::releaseInstance();
    logIn(kMe);
    engine_ = std::make_shared<roottest::RecordingEngine>();
    RequestEngineCalls::setBackendForTesting(engine_);
    sent_ = std::make_shared<controls_test::RecordingBus>();
    Global::registerMessageHandle(sent_);
    // The presenter captures this fixture, so TearDown has to put the saved one back before the
    // fixture is destroyed.
    savedToasts_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts.push_back(text); });
    AnalyticsTracker::resetForTesting();
  }
  void TearDown() override {
    // The page goes first and the pending work runs out while the recording engine and the toast
    // presenter are still installed. Restoring them earlier would let late work reach the real
    // ones.
    page_.reset();
    settle();
    ResourceHandler::setToastPresenter(std::move(savedToasts_));
    RequestEngineCalls::setBackendForTesting(nullptr);
    base::Settings::reset();
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  void logIn(const std::string& id) {
    auto account = base::make<DMAccount>();
    account->userID = id;
    auto session = CampusSingleton::sharedInstance();
    // An empty id stores null values for both account and student, which makes the session a
    // guest's.
    session->setAccount(id.empty() ? Value() : DMAccount::sessionValue(account));
    session->setStudent(id.empty() ? Value() : Value::dictionary({{"user_id", Value(id)}, {"name", Value("小林")}}));
  }
  // The reference is good only until the next open(), which replaces page_. Passing no post opens
  // the page by id alone, and it stays without data because the recording engine delivers no
  // detail.
  CommentedDuelPage& open(std::shared_ptr<DMPKSpace> post) {
    page_ = base::make<CommentedDuelPage>();
    if (post) page_->initWithData(std::move(post));
    else page_->initWithMessageID("pk9", kOwner, "", "");
    show(page_);
    settle();
    // Requests made while the page was opening are dropped, so a test can compare the complete
    // list of posts with what its own action sent.
    engine_->posts.clear();
    return *page_;
  }
  std::vector<std::string> postsOf(int type) const {
    std::vector<std::string> out;
    for (const auto& [t, url] : engine_->posts)
      if (t == type) out.push_back(url);
    return out;
  }
  // The reply as the engine hands it on.
  static Value reply(const std::string& url, int response = 0) {
    // The page tells from the URL which duel a result belongs to, since the message type is the
    // same for all duels. The response is the server's value, for a bet the new pot.
    return Value::dictionary({{"VxUploadModule_url", Value(url)}, {"response", Value(response)}});
  }
  // Searches every window of the application, not just the page's views, by walking each view tree
  // with a stack. It returns null when no popup is up, which the guest test uses as proof that
  // none was opened.
  PKBetAlertView* betPopup() const {
    for (const auto& window : ui::Application::sharedApplication().windows()) {
      std::vector<ui::View*> stack{window.get()};
      while (!stack.empty()) {
        ui::View* v = stack.back();
        stack.pop_back();
        if (auto* popup = dynamic_cast<PKBetAlertView*>(v)) return popup;
        for (const auto& sub : v->subviews()) stack.push_back(sub.get());
      }
    }
    return nullptr;
  }
  std::shared_ptr<ui::ViewController> top() const { return nav_->topViewController(); }

  std::shared_ptr<roottest::RecordingEngine> engine_;
  std::shared_ptr<controls_test::RecordingBus> sent_;
  std::shared_ptr<CommentedDuelPage> page_;
  ResourceHandler::ToastPresenter savedToasts_;
  std::vector<std::string> toasts;
};

TEST_F(DuelActionsTest, AGuestIsAskedToLogInInsteadOfActing) {
  using Act = std::function<void(PhotoPKViewController&)>;
  const std::vector<std::pair<const char*, Act>> cases = {
      {"vote", [](PhotoPKViewController& p) { p.actionVotedLeft(true); }},
      {"bet", [](PhotoPKViewController& p) { p.actionBet(); }},
      {"comment", [](PhotoPKViewController& p) { p.actionComment(); }},
      {"challenge", [](PhotoPKViewController& p) { p.actionChallenge(); }},
  };
  // The session has to be a guest's before the page is opened and shown.
  logIn("");
  ASSERT_TRUE(CampusSingleton::sharedInstance()->isGuestUser());
  auto& page = open(duelPost("pk9", PhotoPKViewController::kRunning));
  for (const auto& [name, act] : cases) {
    SCOPED_TRACE(name);
    // All four cases share one page, so the root's record is cleared each time. Otherwise the
    // refusal of the first case would still be there for the next.
    root_->results.clear();
    act(page);
    settle();
    ASSERT_EQ(rootResults(kTaskMsgGuestRefused), std::vector<int>{0});
    // The refusal carries the page itself, so the root knows which controller asked.
    EXPECT_EQ(root_->results.back().arg.objectAs<PhotoPKViewController>().get(), &page);
    EXPECT_TRUE(engine_->posts.empty());
    EXPECT_FALSE(betPopup());
    EXPECT_EQ(top().get(), &page);
  }
}

TEST_F(DuelActionsTest, TheVoteGoesToTheChosenSideAndOnlyThisDuelsResultCounts) {
  struct Case {
    const char* name;
    bool left;
    int result;
    const char* urlDuel;  // the duel the reply names
    bool claimed;
    const char* toast;
    bool canVoteAfter;
  };
  // A refused vote leaves the right to vote, so the user can try again. The third reply names
  // pk91, which begins with pk9: comparing only the start of the id would take a foreign result
  // for this duel's own.
  const Case cases[] = {
      {"owner, accepted", true, 0, "pk9", true, "投票成功", false},
      {"challenger, refused", false, 3, "pk9", true, "投票失败", true},
      {"another duel's reply", true, 0, "pk91", false, nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    toasts.clear();
    auto& page = open(duelPost("pk9", PhotoPKViewController::kRunning));
    page.actionVotedLeft(c.left);
    const std::string url = std::string("http://api.test/20001/pk/pk9/") + (c.left ? kOwner : kChallenger) + "/vote";
    ASSERT_EQ(postsOf(kTaskMsgDuelVote), std::vector<std::string>{url});
    const std::string answered = std::string("http://api.test/20001/pk/") + c.urlDuel + "/" + kOwner + "/vote";
    // The return value says whether the page claimed the message. A vote for another duel must
    // come back false, with no toast and the flag untouched.
    EXPECT_EQ(page.handleMessage(kTaskMsgDuelVote, c.result, reply(answered)), c.claimed);
    settle();
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    EXPECT_EQ(page.canVoteFlag_, c.canVoteAfter);
  }
}

TEST_F(DuelActionsTest, TheBetPopupAsksForTheSideOnlyOnceChallengedAndItsAnswerIsPosted) {
  struct Case {
    const char* name;
    int state;
    // An index into the popup's preset buttons: 0 is 1000, 1 is 5000 and 2 is 10000, as the
    // bet_score of the expected URLs shows.
    std::size_t amount;  // the preset tapped
    bool onChallenger;
    const char* title;
    const char* url;
  };
  const Case cases[] = {
      {"running, owner, 5000", PhotoPKViewController::kRunning, 1, false, "立即下注",
       "http://api.test/20001/pk/pk9/20002/bet?bet_score=5000"},
      {"running, challenger, 10000", PhotoPKViewController::kRunning, 2, true, "立即下注",
       "http://api.test/20001/pk/pk9/20003/bet?bet_score=10000"},
      {"waiting: the owner without a choice", PhotoPKViewController::kWaiting, 0, false, "立即下注押 擂主 赢",
       "http://api.test/20001/pk/pk9/20002/bet?bet_score=1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& page = open(duelPost("pk9", c.state));
    page.actionBet();
    settle();
    PKBetAlertView* popup = betPopup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->title().text(), c.title);
    // A side can be picked only when there are two. While the duel waits, the title names the
    // owner and the bet goes to him.
    EXPECT_EQ(popup->shouldBetOnWhich(), c.state != PhotoPKViewController::kWaiting);
    // Button 1 is the challenger. The first case taps neither side and still posts for 20002, so
    // the owner is the preselected side.
    if (c.onChallenger) {
      ASSERT_TRUE(driver_->tap(popup->betOnButton(1)));
    }
    ASSERT_TRUE(driver_->tap(popup->betScoreButton(c.amount)));
    ASSERT_TRUE(driver_->tap(*popup->confirmbutton()));
    settle();
    // The popup counts as shown in state shared by all alert views, so one left open would also
    // affect the next case.
    EXPECT_FALSE(BaseAlertView::isShow());
    EXPECT_EQ(postsOf(kTaskMsgDuelBet), std::vector<std::string>{c.url});
  }
}

TEST_F(DuelActionsTest, TheBetResultRaisesThePotOrSaysWhyItFailedAndIsLeftToTheRoot) {
  struct Case {
    const char* name;
    int result;
    const char* urlDuel;
    const char* toast;
    const char* pot;
    bool canBetAfter;
  };
  // Result 96 gets its own toast about missing credits, and other failures share the general one.
  // Both leave the pot at 3000 and the user free to bet again. The last reply names pk90, which
  // again begins with pk9.
  const Case cases[] = {
      {"accepted", 0, "pk9", "下注成功", "8000", false},
      {"not enough credits", 96, "pk9", "积分不够，下注失败", "3000", true},
      {"refused", 5, "pk9", "下注失败", "3000", true},
      {"another duel's reply", 0, "pk90", nullptr, "3000", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    toasts.clear();
    auto& page = open(duelPost("pk9", PhotoPKViewController::kRunning));
    // Hands the page the popup's answer directly, with an empty mask view standing in for the
    // popup. The keys must be the popup's own, as the page reads score and side through them.
    page.okClick(Value::dictionary({{PKBetAlertView::kScoreKey, Value(5000)}, {PKBetAlertView::kOnOwnerKey, Value(true)}}),
                 *MaskView::create(gfx::Rect()));
    ASSERT_EQ(postsOf(kTaskMsgDuelBet).size(), 1u);
    const std::string answered = std::string("http://api.test/20001/pk/") + c.urlDuel + "/20002/bet?bet_score=5000";
    // The result is expected back unclaimed even when the page has used it, because the root has
    // to see it too. Each reply carries 8000, the fixture's 3000 plus the 5000 bet, so an
    // unchanged pot in the other cases shows that the value was ignored.
    EXPECT_FALSE(page.handleMessage(kTaskMsgDuelBet, c.result, reply(answered, 8000)));
    settle();
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    EXPECT_EQ(page.pkSpace()->messageInfoForType(2).stringValue(), c.pot);
    EXPECT_EQ(page.canBetFlag_, c.canBetAfter);
    // What this visit bet stays only for an accepted bet.
    EXPECT_EQ(page.betScore(), c.result == 0 ? 5000 : 0);
    // The foreign reply also has result 0, so there too the side and the 5000 are expected to
    // remain: they were noted when the bet was sent, and only a failure of this duel's own bet
    // clears them.
    EXPECT_EQ(page.betUserID(), c.result == 0 ? kOwner : "");
  }
}

TEST_F(DuelActionsTest, TheAnswerOpensTheComposerOnlyForAnotherUsersLoadedDuel) {
  struct Case {
    const char* name;
    const char* me;
    bool loaded;
    const char* toast;
  };
  const Case cases[] = {
      {"not loaded", kMe, false, "数据加载中，请稍等..."},
      {"the owner", kOwner, true, "您是擂主，不能跟自己PK"},
      {"another user", kMe, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    toasts.clear();
    logIn(c.me);
    // Without a post the page knows only the duel's id and owner, which is the state in which it
    // asks the user to wait.
    auto& page = open(c.loaded ? duelPost("pk9", PhotoPKViewController::kWaiting) : nullptr);
    page.actionChallenge();
    settle();
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    auto composer = std::dynamic_pointer_cast<ShowMainPageController>(top());
    // A toast and the composer exclude each other: a case that expects a message must leave the
    // page on top, and one without a message must have opened the composer.
    ASSERT_EQ(composer != nullptr, c.toast == nullptr);
    if (!composer) continue;
    // The duel's id and the upload place make the new post an answer to this duel, and its kind
    // has to match the duel's.
    EXPECT_EQ(composer->pk_message_id, "pk9");
    EXPECT_EQ(composer->uploadPlace, ShowMainPageController::kDuel);
    EXPECT_EQ(composer->showMainPageType, page.showMainPageType());
    EXPECT_EQ(composer->tagType, 0);
  }
}

TEST_F(DuelActionsTest, CommentsAndRepliesOpenTheComposerButNotOnTheUsersOwnComment) {
  auto& page = open(duelPost("pk9", PhotoPKViewController::kRunning));
  page.actionComment();
  settle();
  ASSERT_TRUE(std::dynamic_pointer_cast<WriteCommentController>(top()));
  const auto events = AnalyticsTracker::events();
  // Exactly one event is expected, which holds because SetUp resets the tracker and opening the
  // page records nothing.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].category, "space_message_comment");
  EXPECT_EQ(events[0].label, "comment_button");
  // The first composer has to leave the stack, or the checks on the top controller below would
  // look at it instead of at the page.
  nav_->popViewControllerAnimated(false);
  settle();

  auto comment = [](const std::string& publisher) {
    auto c = base::make<DMSpaceComments>();
    c->publisher = publisher;
    c->commentId = "c-" + publisher;
    return c;
  };
  // The comments are put straight into the page's array, so the table must be reloaded before a
  // row is selected. Row 0 is the user's own comment and row 1 the challenger's.
  page.commentsArray_ = {comment(kMe), comment(kChallenger)};
  page.loadMoreTableView()->reloadData();
  page.didSelectRowAtIndexPath(*page.loadMoreTableView(), ui::IndexPath::forRow(0, 0));
  settle();
  EXPECT_EQ(top().get(), &page) << "the user's own comment";
  page.didSelectRowAtIndexPath(*page.loadMoreTableView(), ui::IndexPath::forRow(1, 0));
  settle();
  auto reply = std::dynamic_pointer_cast<WriteCommentController>(top());
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->title(), "发表评论");
}

TEST_F(DuelActionsTest, ATappedSideOpensItsPicturesOrInAVideoDuelItsVideos) {
  struct Case {
    const char* name;
    bool video;
    bool music;
    bool left;
    bool waiting;
    std::size_t count;
    const char* itemType;
  };
  const Case cases[] = {
      {"owner's pictures", false, false, true, false, 2, "3"},
      {"challenger's picture", false, false, false, false, 1, "3"},
      {"owner's videos", true, false, true, false, 2, "5"},
      {"a music duel's pictures, not its song", false, true, true, false, 2, "3"},
      {"no challenger yet", false, false, false, true, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& page = open(duelPost("pk9", c.waiting ? PhotoPKViewController::kWaiting : PhotoPKViewController::kRunning, c.video, c.music));
    EXPECT_EQ(page.showMainPageType() == PhotoPKViewController::kMusicDuel, c.music);
    // Messages sent while the page was opening are not part of the check, so only those caused by
    // the tap are counted.
    root_->results.clear();
    page.actionTappedLeft(c.left);
    settle();
    std::vector<Value> browsed;
    for (const auto& r : root_->results)
      if (r.type == kTaskMsgBrowseResource) browsed.push_back(r.arg);
    // A side without files sends no browse message at all, rather than one with an empty list.
    ASSERT_EQ(browsed.size(), c.count ? 1u : 0u);
    if (!c.count) continue;
    ASSERT_EQ(browsed[0].count(), c.count);
    for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(browsed[0][i].objectAs<ContentInfo>()->itemType, c.itemType);
  }
}

TEST_F(DuelActionsTest, TheMoreSheetOpensTheRulesReportsTheDuelAndSharesNewScreenshots) {
  auto& page = open(duelPost("pk9", PhotoPKViewController::kRunning));
  // Each choice opens the sheet anew, because picking a button closes it. A failed ASSERT in here
  // ends only this lambda and the test goes on after the call.
  auto choose = [&](const std::string& item) {
    page.moreAction();
    settle();
    auto sheet = ui::AlertPresenter::currentAlert();
    ASSERT_TRUE(sheet);
    std::vector<std::string> titles;
    for (int i = 0; i < sheet->numberOfButtons(); ++i) titles.push_back(sheet->buttonTitleAtIndex(i));
    EXPECT_EQ(titles, (std::vector<std::string>{"帮助", "举报", "分享", "取消"}));
    ASSERT_TRUE(ui::AlertPresenter::tapAlertButton(item));
    settle();
  };
  choose("帮助");
  auto rules = std::dynamic_pointer_cast<HelpInfoWebContainer>(top());
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->urlStr(), "http://files.test/rules/pk.html");
  EXPECT_EQ(rules->titleStr(), "PK说明");
  // Back to the duel page, so that the next sheet is raised with it on top.
  nav_->popViewControllerAnimated(false);
  settle();

  choose("举报");
  const std::vector<Value> reports = sent_->of(kTaskMsgReportPost);
  ASSERT_EQ(reports.size(), 1u);
  // The report is a pair of strings, the post's message type and its id, both taken from the
  // duel's JSON.
  EXPECT_EQ(base::Json::write(reports[0]), R"(["4000","pk9"])");

  // Two shares within one second each write a screenshot of their own.
  const std::string folder = PersistentDirectory::persistentDirectory("image");
  // A set, so a second share that reused the first path would leave one entry and fail the count
  // below.
  std::set<std::string> shots;
  for (int i = 0; i < 2; ++i) {
    root_->results.clear();
    choose("分享");
    ASSERT_EQ(rootResults(kTaskMsgShowSharePad), std::vector<int>{0});
    EXPECT_EQ(root_->results.back().arg.objectAs<PhotoPKViewController>().get(), &page);
    const std::string shot = page.cropImagePath();
    EXPECT_EQ(std::filesystem::path(shot).parent_path(), std::filesystem::path(folder));
    EXPECT_GT(std::filesystem::file_size(shot), 0u);
    const auto picture = gfx::Image::fromFile(shot);
    ASSERT_TRUE(picture);
    // The header, 12 points wider on each side.
    EXPECT_DOUBLE_EQ(picture->size().width, page.headerView()->bounds().width() + 24);
    shots.insert(shot);
  }
  EXPECT_EQ(shots.size(), 2u);

  auto shared = page.shareObject();
  ASSERT_TRUE(shared);
  // The name in the text is the publisher's, from the duel's content.
  EXPECT_EQ(shared->shareText, "擂主同学发起了一个PK，马上围观！");
  // Types 0 and 1 are off and 2 to 8 are on.
  for (int type = 0; type <= 8; ++type) EXPECT_EQ(page.isEnabledShareType(type), type > 1) << type;
}

TEST_F(DuelActionsTest, TheBetAndCommentButtonsSitOnTheUsersBandAroundItsMiddle) {
  auto& page = open(duelPost("pk9", PhotoPKViewController::kRunning));
  PKUsersView* users = page.usersView();
  ASSERT_TRUE(users && page.betOnBtn() && page.commentBtn() && page.betedLabel());
  const double half = users->bounds().width() / 2;
  // The middle of the part below the top margin, not of the whole view. With a margin of 20 and a
  // height of 100 it would be 20 + 80 / 2 = 60.
  const double band = kUsersViewBgTopMargin + (users->bounds().height() - kUsersViewBgTopMargin) / 2;
  EXPECT_EQ(page.betOnBtn()->superview(), users);
  // The two buttons leave 14 points between them around the middle. In a view 320 wide the bet
  // button spans 78 to 153 and the comment button 167 to 242.
  EXPECT_EQ(page.betOnBtn()->frame(), gfx::Rect(half - 7 - 75, band - 13, 75, 26));
  EXPECT_EQ(page.commentBtn()->frame(), gfx::Rect(half + 7, band - 13, 75, 26));
  // In the same 320-wide view the label spans 50 to 150, across most of the bet button's place.
  // The two take turns: once a bet is accepted the label shows and the button is hidden.
  EXPECT_EQ(page.betedLabel()->frame(), gfx::Rect(50, band - 7.5, half - 60, 15));
  EXPECT_EQ(page.betOnBtn()->titleForState(ui::kControlStateNormal), "下注");
}

// Against the demo server: a running duel of two other students (74024: 20011 against 20012).
class DuelActionsOnTheAppTest : public apptest::DemoAppTest {
 protected:
  std::shared_ptr<PhotoPKViewController> openDuel(const std::string& id, const std::string& owner) {
    auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
    if (!home) return nullptr;
    auto page = base::make<PhotoPKViewController>();
    page->initWithMessageID(id, owner, "", "");
    home->navigationController()->pushViewController(page, false);
    // The page has to have asked for its detail and hold a post before anything acts on it. A
    // timeout gives null, as does a missing home page, so callers must check the result.
    if (!waitFor([&] { return page->detailRequested() && page->pkSpace(); })) return nullptr;
    settle(1.0);
    return page;
  }
  static long long credits() {
    auto info = base::cast<DMCreditsInfo>(CampusSingleton::sharedInstance()->creditInfo());
    // Minus one stands for a balance not yet known, which no wait for a real amount can mistake
    // for credits.
    return info ? info->currentCredits() : -1;
  }
};

TEST_F(DuelActionsOnTheAppTest, AVoteTwiceSendsOneRequestAndABetRaisesThePotAndLowersTheCredits) {
  net::Reachability::setOverride(net::Reachability::Status::Reachable);
  logIn("20001");
  auto page = openDuel("74024", "20011");
  ASSERT_TRUE(page);

  page->actionVotedLeft(true);
  // Sent before the first vote's reply can arrive, so the page itself has to hold the second one
  // back.
  page->actionVotedLeft(true);
  ASSERT_TRUE(waitFor([&] { return toasted("投票成功"); }));
  settle(1.0);
  EXPECT_EQ(requestsTo("/20001/pk/74024/20011/vote").size(), 1u);
  EXPECT_EQ(page->voteUserID(), "20011");

  // Waits for the balance to arrive and to cover the 1000 bet below. Without it, before could be
  // -1 and the comparison at the end would mean nothing.
  ASSERT_TRUE(waitFor([&] { return credits() >= 1000; })) << "the balance is known";
  const long long before = credits();
  const long long pot = page->pkSpace()->messageInfoForType(2).intValue();
  page->actionBet();
  settle();
  PKBetAlertView* popup = nullptr;
  for (const auto& window : ui::Application::sharedApplication().windows())
    if (auto* found = dynamic_cast<PKBetAlertView*>(ViewAdditions::subviewOfClass(*window, PKBetAlertView::staticClass())))
      popup = found;
  ASSERT_TRUE(popup);
  // Neither a side nor an amount is tapped, so this also pins the popup's defaults: the owner and
  // 1000.
  tap(*popup->confirmbutton());
  ASSERT_TRUE(waitFor([&] { return toasted("下注成功"); }));
  const auto bets = requestsTo("/20001/pk/74024/20011/bet");
  ASSERT_EQ(bets.size(), 1u);
  EXPECT_EQ(bets[0].queryValue("bet_score"), "1000");
  EXPECT_EQ(page->pkSpace()->messageInfoForType(2).intValue(), pot + 1000);
  // The balance is polled because it may change later than the toast and the pot.
  EXPECT_TRUE(waitFor([&] { return credits() == before - 1000; }));
  settle(1.0);
  EXPECT_FALSE(page->betedLabel()->isHidden());
  EXPECT_EQ(page->betedLabel()->text(), "已押 擂主 1000");
  EXPECT_TRUE(page->betOnBtn()->isHidden());
}

}  // namespace
}  // namespace duel_actions_test
