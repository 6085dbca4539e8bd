// The duel page: what opening asks for and shows, the detail and answer results by the duel
// their address names, the state texts and the countdown on the mock clock, who may vote and
// bet, the picture band's height, the comment counters and pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TipsView.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/PK/Controllers/PhotoPKViewController.h"
#include "UI/PK/Views/PKPhotosView.h"
#include "UI/PK/Views/PKUsersView.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace duel_page_test {
namespace {

using base::Value;

// The signed-in viewer unless a test signs in someone else. This user is on neither side of the
// duel, which is why voting and betting are open by default.
constexpr const char* kMe = "30001";
constexpr const char* kOwner = "30002";
constexpr const char* kChallenger = "30003";
constexpr const char* kDuel = "9001";

// Records what is sent; answers the stored comment rows.
class Bus : public MessageHandle {
 public:
  // Stored comment rows are answered at once and not recorded; they go out as a copy, so the page
  // cannot change the test's rows. Other messages are recorded and get an empty answer, so a page
  // hears of a result when the test delivers one.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kSpaceMsgReadCommentRows) return rows.copy();
    sent.push_back({type, arg});
    return {};
  }
  // Gives the addresses sent with one message type, in the order of sending. The record grows
  // through a test, so later checks compare with an earlier size or look at the last entry.
  std::vector<std::string> urls(int type) const {
    std::vector<std::string> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a.stringValue());
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
  Value rows = Value::array();
};

// One file of an entry as the server writes it: JSON text with JSON text for its metadata.
Value fileItem(const std::string& user, const Value& meta, const std::string& name = "a.jpg") {
  // The name goes into both addresses, s_ marking the small picture. meta_data is present even
  // when it holds no sizes, because an empty dictionary is still written as text.
  const Value file = Value::dictionary({{"uri", Value("/files/" + name)},
                                        {"sub_uri", Value("/files/s_" + name)},
                                        {"type", Value(3)},
                                        {"user_id", Value(user)},
                                        {"name", Value(name)},
                                        {"meta_data", Value(base::Json::write(meta))}});
  return Value::dictionary({{"type", Value(7)}, {"object_data", Value(base::Json::write(file))}});
}

// A duel described by what the tests vary. By default it is running, has both sides, is held in
// the owner's space and carries 2 comments and an 800 x 600 picture.
struct Duel {
  std::string id = kDuel;
  int state = 2;
  std::string holder = kOwner;  // the space that holds this copy
  bool challenger = true;
  // Merged over the state in duelPost. Tests add "8" for the milliseconds left and "3" for the
  // user the viewer has voted for.
  Value info = Value::dictionary();  // further messageInfo keys
  Value meta = Value::dictionary({{"srcWidth", Value(800)}, {"srcHeight", Value(600)}});
  int comments = 2;
};

Value duelPost(const Duel& d) {
  Value info = Value::dictionary({{"1", Value(std::to_string(d.state))}});
  // Merged after the state is set, so further keys join "1" and a "1" given in d.info would
  // replace it.
  info.addEntriesFrom(d.info);
  // The owner's items name kOwner even when the challenger's space holds the copy. The holder
  // changes just the outer owner, the publisher and the name, so a page that took the outer owner
  // for the duel's owner would mark the wrong side.
  Value items = Value::array({Value::dictionary({{"type", Value(25)}, {"item", Value(kOwner)}}),
                              Value::dictionary({{"type", Value(0)}, {"item", Value(kOwner)}, {"message", Value("看我的")}}),
                              fileItem(kOwner, d.meta)});
  Value users = Value::array({Value::dictionary({{"id", Value(kOwner)}, {"name", Value("小红")}})});
  // The challenger's text and picture follow the owner's in the same flat list, and the user joins
  // otherUsers. Both pictures share one metadata, so the band's height does not depend on which of
  // them is read.
  if (d.challenger) {
    items.append(Value::dictionary({{"type", Value(0)}, {"item", Value(kChallenger)}, {"message", Value("接招")}}));
    items.append(fileItem(kChallenger, d.meta, "b.jpg"));
    users.append(Value::dictionary({{"id", Value(kChallenger)}, {"name", Value("小刚")}}));
  }
  const bool heldByOwner = d.holder == kOwner;
  return Value::dictionary(
      {{"message", Value(d.id)},
       {"owner", Value(d.holder)},
       {"message_type", Value(4000)},
       {"messageInfo", info},
       {"realtimeInfo", Value::dictionary({{"comment_count", Value(std::to_string(d.comments))}})},
       {"content", Value::dictionary({{"publisher", Value(d.holder)},
                                      {"name", Value(heldByOwner ? "小红" : "小刚")},
                                      {"time", Value("1400000000000")},
                                      {"content", items}})},
       {"otherUsers", users},
       {"userVoteInfo", Value::dictionary({{kOwner, Value(3)}, {kChallenger, Value(3)}})}});
}

// The detail's address, used both to check what the page asked for and to address the replies. The
// page matches a reply by this address, so both have to be built the same way.
std::string detailURL(const std::string& id) { return ApiURL::user("/pk/%@", {id}); }
// The first comments are asked for with after=1 and older ones with before=0. The owner in the
// address is the one given when the page was opened.
std::string commentsURL(const std::string& owner, const std::string& id, bool older = false) {
  return ApiURL::user(older ? "/myspace/%@/myspace/%@/comment?limit=20&before=0"
                            : "/myspace/%@/myspace/%@/comment?limit=20&after=1",
                      {owner, id});
}

// A result as the page receives it: the address it belongs to and, when given, the post under
// competeInfo. Without a post the key is left out, which suits failures and replies that carry
// nothing.
Value reply(const std::string& url, Value post = Value()) {
  Value r = Value::dictionary({{"VxUploadModule_url", Value(url)}});
  if (post.isPresent()) r.set("competeInfo", post);
  return r;
}

// The arguments for opening a duel of which just the id and the owner are known. The preview
// picture is optional and its key is left out when empty.
Value byID(const std::string& id, const std::string& ownerPic = "") {
  Value args = Value::dictionary({{"messageID", Value(id)}, {"owner", Value(kOwner)}});
  if (!ownerPic.empty()) args.set("owner_pic", Value(ownerPic));
  return args;
}

// Runs duel pages without a server: the bus records what they ask for, the tests deliver the
// results, and toasts are collected in a list. Time moves on the mock clock when a test moves it,
// which makes exact seconds checkable.
class DuelPageTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Drops a session left by another test before signIn fills a new one.
    CampusSingleton::releaseInstance();
    signIn(kMe);
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    // The presenter is global and the callback holds this, so the one before it is kept and put
    // back in TearDown; otherwise a later toast would reach a destroyed fixture.
    previousToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool) { toasts_.push_back(text); });
    StandInScreen::registerStandIns();
    // A plain screen at the bottom of the stack. Results that no page claims go on to it, which is
    // what rootResults reads.
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    ResourceHandler::setToastPresenter(previousToasts_);
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // May be called again during a test to change the viewer. The page depends on the viewer, so
  // this comes before the page is opened.
  void signIn(const std::string& user) {
    auto account = base::make<DMAccount>();
    account->userID = user;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(user)}, {"name", Value("小周")}}));
  }
  // Gives the arguments first and pushes afterwards, then lets the opening requests go out, so the
  // bus already holds them when the call returns.
  std::shared_ptr<PhotoPKViewController> open(const Value& args) {
    auto page = base::make<PhotoPKViewController>();
    page->initWithJS(args);
    nav_->pushViewController(page, false);
    settle();
    return page;
  }
  // A result as the bus hands it to every screen; the page's countdown keeps its time.
  void deliver(int type, int result, Value arg) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    env_.runUntilIdle();
  }
  void deliverDetail(const Duel& d) { deliver(kTaskMsgDuelPosts, 0, reply(detailURL(d.id), duelPost(d))); }
  static std::string status(const PhotoPKViewController& page) {
    return page.statusView()->titleForState(ui::kControlStateDisabled);
  }
  // Goes through the subviews to the end, so the tip added last wins over older ones that are
  // still there.
  static std::string lastTip(const PhotoPKViewController& page) {
    std::string text;
    for (const auto& sub : page.contentView()->subviews())
      if (auto tips = std::dynamic_pointer_cast<TipsView>(sub)) text = tips->textLb().text();
    return text;
  }
  // Each side's picture takes half of the content's width, so this is the height of a square one
  // and the unit for the expected band heights.
  static double half(const PhotoPKViewController& page) { return page.contentView()->contentArea().width() / 2; }

  std::shared_ptr<Bus> bus_;
  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter previousToasts_;
};

TEST(DuelCountdownText, ReadsHoursMinutesAndSeconds) {
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Minutes are padded to two digits behind an
  // hour and seconds behind a minute or more; under a minute they are not, so 7 reads 0:7.
  const std::pair<unsigned, const char*> cases[] = {
      {3725, "剩余时间 1:02:05"}, {3600, "剩余时间 1:00:00"}, {125, "剩余时间 2:05"},
      {60, "剩余时间 1:00"},      {7, "剩余时间 0:7"},        {0, "剩余时间 0:0"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(PhotoPKViewController::remainTimeText(seconds), text) << seconds;
}

TEST_F(DuelPageTest, OpeningByIdAsksForTheDetailAndCommentsAndShowsTheLoadingState) {
  auto page = open(byID(kDuel));
  EXPECT_EQ(bus_->urls(kTaskMsgDuelPosts), std::vector<std::string>{detailURL(kDuel)});
  EXPECT_EQ(bus_->urls(kSpaceMsgCommentsFirst), std::vector<std::string>{commentsURL(kOwner, kDuel)});
  EXPECT_EQ(status(*page), "PK信息加载中...");
  EXPECT_EQ(page->tabrinNavigationItem()->title(), "玩家擂台");
  EXPECT_TRUE(!page->betOnBtn() || page->betOnBtn()->isHidden());
  EXPECT_TRUE(!page->commentBtn() || page->commentBtn()->isHidden());
  EXPECT_FALSE(page->photosView()->enableVoteLeft() || page->photosView()->enableVoteRight());
  // Before the detail the band follows the preview picture: none, not kept yet, kept.
  EXPECT_DOUBLE_EQ(page->photosView()->frame().height(), 0);
  // A preview is named but not in the cache, so its proportions are unknown and the band takes its
  // lower bound, two thirds of the half width.
  auto waiting = open(byID("9003", "/files/o.jpg"));
  EXPECT_DOUBLE_EQ(waiting->photosView()->frame().height(), half(*waiting) * 2 / 3);
  // 100 x 150 gives a ratio of 1.5, which differs from the lower bound and from a square, so the
  // result shows that the picture itself was measured.
  auto picture = controls_test::swatch(100, 150, gfx::Color::white());
  const base::Bytes png = picture->pngData();
  // Stored under the converted address, the form the page looks up. It has to be there before the
  // next page opens.
  net::ImageCache::shared()->store(CampusSingleton::convertNeedPath("/files/o.jpg"), std::string(png.begin(), png.end()), false);
  auto previewed = open(byID("9002", "/files/o.jpg"));
  EXPECT_DOUBLE_EQ(previewed->computePKViewHeight(), half(*previewed) * 1.5);
}

TEST_F(DuelPageTest, StateTextsBeforeAndAfterTheDetail) {
  struct Case {
    int state;
    Value left;  // "8"
    const char* before;
    const char* after;
    const char* noChallengerAudio;
  };
  // Before the detail the text names the state; afterwards it gives the time left, except in state
  // 3. 600000 ms are 10 minutes, and 3725000 ms are 62 minutes and 5 seconds, shown as 1 hour 2
  // minutes without the seconds. A missing time counts as 0.
  const Case cases[] = {
      {1, Value("600000"), "等待挑战者...", "还剩10分 揭晓结果", "等待中..."},
      {2, Value("3725000"), "PK进行中...", "还剩1小时2分 揭晓结果", ""},
      {3, Value("3725000"), "PK已结束", "PK已结束", "已留局..."},
      {7, Value(), "未知状态", "还剩0分 揭晓结果", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    Duel d;
    d.state = c.state;
    d.challenger = c.state != 1;
    if (c.left.isPresent()) d.info.set("8", c.left);
    // A post handed over as data gives the page its state at once but does not count as the
    // detail, so the first texts can be read before the reply.
    auto post = base::make<DMPKSpace>();
    post->convertFromServerDictionary(duelPost(d));
    // The page is never pushed and gets its message directly, so these texts must not need a
    // loaded view.
    auto page = base::make<PhotoPKViewController>();
    page->initWithJS(Value::dictionary({{"data", Value(post)}}));
    EXPECT_EQ(page->progressDescription(), c.before);
    EXPECT_EQ(page->audioNameWithNoChallenger(), c.noChallengerAudio);
    page->handleMessage(kTaskMsgDuelPosts, 0, reply(detailURL(kDuel), duelPost(d)));
    EXPECT_TRUE(page->detailRequested());
    EXPECT_EQ(page->progressDescription(), c.after);
  }
  // With no post at all the page reads as loading.
  EXPECT_EQ(base::make<PhotoPKViewController>()->progressDescription(), "PK信息加载中...");
}

TEST_F(DuelPageTest, CountdownTicksOnTheMockClockAndAsksAgainOnceWhenTimeRunsOut) {
  auto page = open(byID(kDuel));
  Duel d;
  d.info.set("8", Value("3725000"));
  deliverDetail(d);
  // 3725000 ms become 3725 whole seconds, and the first tick shows 3724, which is 1:02:04.
  EXPECT_EQ(page->remainSeconds(), 3725u);
  env_.fastForwardBy(1.0);
  EXPECT_EQ(status(*page), "剩余时间 1:02:04");
  env_.fastForwardBy(1.0);
  EXPECT_EQ(status(*page), "剩余时间 1:02:03");

  // 1.5 s left: the first tick asks for the detail again without showing a countdown.
  d.info.set("8", Value("1500"));
  deliverDetail(d);
  const std::string before = status(*page);
  // Taken after the delivery, so the requests counted from here on come from the countdown alone.
  const std::size_t asked = bus_->urls(kTaskMsgDuelPosts).size();
  env_.fastForwardBy(1.0);
  EXPECT_EQ(bus_->urls(kTaskMsgDuelPosts).size(), asked + 1);
  EXPECT_EQ(bus_->urls(kTaskMsgDuelPosts).back(), detailURL(kDuel));
  EXPECT_EQ(status(*page), before);
  // Ten more seconds without a reply: having asked, the page must not ask again on later ticks.
  env_.fastForwardBy(10.0);
  EXPECT_EQ(bus_->urls(kTaskMsgDuelPosts).size(), asked + 1) << "once";

  // No time left or no key: nothing starts and the text stays.
  for (Value left : {Value("0"), Value()}) {
    Duel quiet;
    if (left.isPresent()) quiet.info.set("8", left);
    deliverDetail(quiet);
    env_.fastForwardBy(3.0);
    EXPECT_EQ(bus_->urls(kTaskMsgDuelPosts).size(), asked + 1);
    EXPECT_EQ(status(*page), before);
  }

  // The answer to that last question may still run for a fraction of a second: once it has
  // passed the detail is asked again, once, and the text stays.
  d.info.set("8", Value("400"));
  // 400 ms is no whole second, yet it is not treated like "0": one question is still due. At 0.3 s
  // it has not gone out, at 0.5 s it has.
  deliverDetail(d);
  env_.fastForwardBy(0.3);
  EXPECT_EQ(bus_->urls(kTaskMsgDuelPosts).size(), asked + 1);
  env_.fastForwardBy(0.2);
  EXPECT_EQ(bus_->urls(kTaskMsgDuelPosts).size(), asked + 2);
  env_.fastForwardBy(5.0);
  EXPECT_EQ(bus_->urls(kTaskMsgDuelPosts).size(), asked + 2) << "once";
  EXPECT_EQ(status(*page), before);
}

TEST_F(DuelPageTest, WhoMayVoteAndBetAndWhichSideIsMarked) {
  struct Case {
    const char* name;
    std::string viewer;
    std::string holder;
    const char* votedFor;  // messageInfo "3"
    bool canVote;
    bool left;   // vote switch of the left side
    bool right;  // of the right side
  };
  // A visitor who has not voted gets both switches. After a vote the switch of the chosen side
  // stays as its mark and the other goes, and no second vote is possible. The two sides themselves
  // get neither.
  const Case cases[] = {
      {"a visitor", kMe, kOwner, nullptr, true, true, true},
      {"the owner", kOwner, kOwner, nullptr, false, false, false},
      {"the challenger", kChallenger, kOwner, nullptr, false, false, false},
      {"voted for the owner before", kMe, kOwner, kOwner, false, true, false},
      {"voted for the challenger before", kMe, kOwner, kChallenger, false, false, true},
      // A copy held in the challenger's space still marks by the duel's owner.
      {"challenger's copy, voted for the owner", kMe, kChallenger, kOwner, false, true, false},
      {"challenger's copy, voted for the challenger", kMe, kChallenger, kChallenger, false, false, true},
      {"the owner on the challenger's copy", kOwner, kChallenger, nullptr, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Signs in before opening, since the page judges by the current user.
    signIn(c.viewer);
    auto page = open(byID(kDuel));
    Duel d;
    d.holder = c.holder;
    if (c.votedFor) d.info.set("3", Value(c.votedFor));
    deliverDetail(d);
    EXPECT_EQ(page->canVote(), c.canVote);
    // Betting follows another rule than voting: a visitor who has voted may still bet, while the
    // two sides may not.
    EXPECT_EQ(page->canBet(), c.viewer == kMe);
    EXPECT_EQ(page->joinedPK(), c.viewer != kMe);
    EXPECT_EQ(page->photosView()->enableVoteLeft(), c.left);
    EXPECT_EQ(page->photosView()->enableVoteRight(), c.right);
    // Removes the page before the next case. The cases share one duel id, so a page left on the
    // stack would take the next reply too.
    nav_->popViewControllerAnimated(false);
    env_.runUntilIdle();
  }
}

TEST_F(DuelPageTest, ThePictureBandTakesItsHeightFromTheMetadataWithinItsBounds) {
  auto page = open(byID(kDuel));
  const double h = half(*page);
  const double lower = h * 2 / 3;
  const double upper = gfx::Screen::height() - 124;
  struct Case {
    const char* name;
    Value meta;
    double height;
  };
  // The height is the half width times height over width: 600 / 800 gives 0.75 and the thumbnail's
  // 500 / 400 gives 1.25, its sizes being read from text as well. 100 / 1000 gives 0.1 and is
  // raised to two thirds; 1000 / 100 gives 10 and is cut to the screen's height less 124.
  const Case cases[] = {
      {"source size", Value::dictionary({{"srcWidth", Value(800)}, {"srcHeight", Value(600)}}), h * 0.75},
      {"thumbnail when the source has none",
       Value::dictionary({{"srcWidth", Value(0)}, {"thumbnailWidth", Value("400")}, {"thumbnailHeight", Value("500")}}),
       h * 1.25},
      {"no size: square", Value::dictionary(), h},
      {"wide: raised", Value::dictionary({{"srcWidth", Value(1000)}, {"srcHeight", Value(100)}}), lower},
      {"tall: cut", Value::dictionary({{"srcWidth", Value(100)}, {"srcHeight", Value(1000)}}), upper},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Duel d;
    d.meta = c.meta;
    // One page takes the cases in turn, so the band has to grow and shrink with each new detail
    // and not just be right the first time.
    deliverDetail(d);
    // Lets the change of layout finish before the frames are read.
    env_.fastForwardBy(0.5);
    EXPECT_DOUBLE_EQ(page->computePKViewHeight(), c.height);
    EXPECT_DOUBLE_EQ(page->photosView()->frame().height(), c.height);
    // The users' strip starts above the lower edge of the band and overlaps it by this margin.
    EXPECT_DOUBLE_EQ(page->usersView()->frame().minY(), c.height - kUsersViewBgTopMargin);
    EXPECT_GE(page->headerView()->frame().height(), c.height + 40);
  }
}

TEST_F(DuelPageTest, AnotherDuelsRepliesLeaveThePageAlone) {
  auto first = open(byID(kDuel));
  auto second = open(byID("90012"));  // on top; its id begins with the first one's
  Duel mine;
  Duel theirs;
  theirs.id = "90012";

  // The result goes to both pages. The lower one must not take it, although the address begins
  // with its own: 90012 starts with 9001.
  deliverDetail(theirs);
  EXPECT_EQ(first->pkSpace(), nullptr);
  ASSERT_NE(second->pkSpace(), nullptr);
  EXPECT_EQ(second->pkSpace()->messageId, "90012");

  // A failure carries no post, so the address alone says which duel it belongs to.
  deliver(kTaskMsgDuelPosts, 1, reply(detailURL("90012")));
  EXPECT_EQ(toasts_, std::vector<std::string>{"获取PK详情失败"}) << "one page takes it";
  EXPECT_EQ(rootResults(kTaskMsgDuelPosts), std::vector<int>{0}) << "a failure is claimed, a success goes on";

  // The answer of the first duel redraws the first page only.
  deliver(kTaskMsgPersonalPostAtURL, 0, reply(ApiURL::user("/pk/%@/enter?bet_score=1000", {kDuel}), duelPost(mine)));
  ASSERT_NE(first->pkSpace(), nullptr);
  EXPECT_EQ(first->pkSpace()->messageId, kDuel);
  EXPECT_EQ(second->pkSpace()->messageId, "90012");
  deliver(kTaskMsgPersonalPostAtURL, 1, reply(ApiURL::user("/pk/%@/enter?bet_score=1000", {"90012"})));
  EXPECT_EQ(toasts_.back(), "创建挑战帖失败");
  EXPECT_EQ(toasts_.size(), 2u);
}

TEST_F(DuelPageTest, ARepliesWithoutAPostOfThisDuelLeaveThePageAsItWas) {
  auto page = open(byID(kDuel));
  Duel other;
  other.id = "777";
  // In turn: no post, a post that is text, a post without an id, another duel's post under this
  // duel's address, and a good post under a key that is not read. The address matches in each
  // case, so the post itself has to be checked.
  const Value replies[] = {
      reply(detailURL(kDuel)),
      Value::dictionary({{"VxUploadModule_url", Value(detailURL(kDuel))}, {"competeInfo", Value("x")}}),
      Value::dictionary({{"VxUploadModule_url", Value(detailURL(kDuel))},
                         {"competeInfo", Value::dictionary({{"owner", Value(kOwner)}})}}),
      reply(detailURL(kDuel), duelPost(other)),
      Value::dictionary({{"VxUploadModule_url", Value(detailURL(kDuel))}, {"pkSpace", duelPost(Duel())}}),
  };
  // A detail that is accepted asks for the comments again, so an unchanged count shows that none
  // of these replies was taken.
  const std::size_t comments = bus_->urls(kSpaceMsgCommentsFirst).size();
  for (const auto& r : replies) {
    deliver(kTaskMsgDuelPosts, 0, r);
    EXPECT_EQ(page->pkSpace(), nullptr);
    EXPECT_FALSE(page->detailRequested());
    EXPECT_EQ(status(*page), "PK信息加载中...");
  }
  EXPECT_EQ(bus_->urls(kSpaceMsgCommentsFirst).size(), comments);

  // A page holding a post keeps it through the same replies.
  deliverDetail(Duel());
  // Kept to compare pointers: the post must stay the same object and not be replaced by an equal
  // one.
  const auto held = page->pkSpace();
  for (const auto& r : replies) deliver(kTaskMsgDuelPosts, 0, r);
  EXPECT_EQ(page->pkSpace(), held);
  EXPECT_EQ(page->pkSpace()->messageId, kDuel);
  EXPECT_EQ(page->pkSpace()->pk_status, 2);
  EXPECT_EQ(page->tabrinNavigationItem()->title(), "图片PK");
}

TEST_F(DuelPageTest, CommentCountersFollowWrittenAndDeletedComments) {
  auto page = open(byID(kDuel));
  deliverDetail(Duel());
  EXPECT_EQ(bus_->urls(kSpaceMsgCommentsFirst).back(), commentsURL(kOwner, kDuel)) << "every detail asks again";
  const std::string mine = ApiURL::user("/myspace/%@/myspace/%@/comment", {kOwner, kDuel});
  const std::string another = ApiURL::user("/myspace/%@/myspace/%@/comment", {kOwner, "90012"});
  // A comment's delete names the post and then the comment.
  const std::string mineDeleted = ApiURL::user("/myspace/%@/%@", {kDuel, "60001"});
  const std::string anotherDeleted = ApiURL::user("/myspace/%@/%@", {"90012", "60001"});
  // This duel's id in the comment's place, under another post. Looking for the id anywhere in the
  // address would count this delete by mistake.
  const std::string namedLikeThis = ApiURL::user("/myspace/%@/%@", {"90012", kDuel});
  struct Case {
    int type;
    int result;
    std::string url;
    int count;
  };
  // The cases build on each other from the 2 comments of the default duel: a written one makes 3,
  // a failure and another duel's comment leave 3, a delete makes 2, and the rest leave 2. The last
  // one is a delete with an address that names no comment.
  const Case cases[] = {
      {kTaskMsgPublishSpaceComment, 0, mine, 3},       {kTaskMsgPublishSpaceComment, 1, mine, 3},
      {kTaskMsgPublishSpaceComment, 0, another, 3},    {kSpaceMsgDeleteComment, 0, mineDeleted, 2},
      {kSpaceMsgDeleteComment, 1, mineDeleted, 2},     {kSpaceMsgDeleteComment, 0, anotherDeleted, 2},
      {kSpaceMsgDeleteComment, 0, namedLikeThis, 2},   {kSpaceMsgDeleteComment, 0, mine, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.result);
    deliver(c.type, c.result, reply(c.url));
    EXPECT_EQ(page->pkSpace()->commentCount, c.count);
    // The count is kept twice, as a number on the post and as text in its realtime info, and both
    // have to move together.
    EXPECT_EQ(page->pkSpace()->realtimeInfo()->comment_count, std::to_string(c.count));
  }
}

TEST_F(DuelPageTest, OlderCommentPagesEndWithOneOrNoComment) {
  // A comment as the local table returns it. It is set before opening because the page reads
  // stored comments while it opens, and it must show before any reply.
  bus_->rows = Value::array({Value::dictionary({{"_space_comments_id", Value("c1")},
                                                {"_space_comments_message", Value(kDuel)},
                                                {"_space_comments_publisher", Value(kChallenger)},
                                                {"_space_comments_content_message", Value("好看")},
                                                {"_space_comments_time", Value("1400000760000")}})});
  auto page = open(byID(kDuel));
  ASSERT_EQ(page->commentsArray().size(), 1u);
  deliverDetail(Duel());
  deliver(kSpaceMsgCommentsFirst, 0, reply(commentsURL(kOwner, kDuel)));
  auto& footer = *page->loadMoreTableView()->loadMoreFooter();
  // Calls the footer's trigger directly, without a drag.
  page->loadMoreTableFooterDidTriggerLoadMore(footer);
  EXPECT_EQ(bus_->urls(kSpaceMsgCommentsOlder), std::vector<std::string>{commentsURL(kOwner, kDuel, true)});

  struct Case {
    int result;
    int comments;  // -1: no list
    const char* tip;
    bool noMore;
  };
  // A failure leaves the footer able to ask again. Three comments are a page; one comment or a
  // reply without a list means the end.
  const Case cases[] = {
      {1, 3, "数据请求失败！", false}, {0, 3, "更新3条新数据", false},
      {0, 1, "没有更新数据", true},    {0, -1, "没有更新数据", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip);
    // Cleared for each case, since the third sets it and the fourth would otherwise pass without
    // doing anything.
    footer.setNoMoreData(false);
    Value list = Value::array();
    // With -1 the loop does not run, and the check below leaves the list out of the reply
    // altogether.
    for (int i = 0; i < c.comments; ++i) list.append(Value::dictionary({{"id", Value(i)}}));
    Value r = reply(commentsURL(kOwner, kDuel, true));
    if (c.comments >= 0) r.set("spacemessage", Value::dictionary({{"comments", list}}));
    deliver(kSpaceMsgCommentsOlder, c.result, r);
    EXPECT_EQ(lastTip(*page), c.tip);
    EXPECT_EQ(footer.noMoreData(), c.noMore);
  }
}

}  // namespace
}  // namespace duel_page_test
