// The hand-holding post page: what opening asks for and lays out from a stored row, the
// stored-row notice that names no post (two pages on the stack), the photo height, the like
// road and the counters in their three places, the share, and the rendered page; and against
// the demo server a stored post opened by its ids, liked, commented on and shared.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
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
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/PK/Views/PKCompareView.h"
#include "UI/PK/Views/PKUsersView.h"
#include "UI/Home/HomePageViewController.h"
#include "UI/Space/Controllers/WriteCommentController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Weibo/Models/ShareObject.h"
#include "UI/Xiuqiu/Controllers/BreakPageDetailController.h"
#include "UI/Xiuqiu/Views/BreakPhotosView.h"
#include "UI/Xiuqiu/Views/BreakUserView.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace break_page_detail_test {
namespace {

using base::Value;
using controls_test::hasInk;
using controls_test::probe;

constexpr const char* kMe = "30001";
constexpr const char* kOwner = "30002";
constexpr const char* kPartner = "30003";
constexpr const char* kPost = "7001";

// Records what is sent; answers the stored rows of a post and its comments.
class Bus : public MessageHandle {
 public:
  // Read requests are answered from the fixture's data and return early, so sent holds just the
  // remaining messages, which get an empty value back.
  Value handMessage(int type, Value arg, TaskHook) override {
    // A copy, so a page that edits its comment rows cannot change what the next read returns.
    if (type == kSpaceMsgReadCommentRows) return comments.copy();
    if (type == kTaskMsgReadBreakSpace) {
      ++reads;
      // Rows are found by "post id|owner id", the key that store() in the fixture writes. An
      // unknown pair yields an empty array, the same shape as a read that finds no row.
      const auto it = stored.find(arg[0].stringValue() + "|" + arg[1].stringValue());
      return it == stored.end() ? Value::array() : Value::array({it->second.copy()});
    }
    sent.push_back({type, arg});
    return {};
  }
  // Lists the URLs sent under one message type in sending order, so comparing the whole list
  // checks the number of requests as well as their addresses.
  std::vector<std::string> urls(int type) const {
    std::vector<std::string> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a.stringValue());
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
  std::map<std::string, Value> stored;
  Value comments = Value::array();
  int reads = 0;
};

// Builds one attachment the way the server nests it: the metadata is JSON text inside the file
// object, which is itself JSON text inside object_data. A reader has to decode twice to reach a
// width or a duration.
Value fileItem(const std::string& user, int type, const Value& meta, const std::string& name) {
  const Value file = Value::dictionary({{"uri", Value("http://pics.example/" + name)},
                                        {"sub_uri", Value("http://pics.example/s_" + name)},
                                        {"type", Value(type)},
                                        {"user_id", Value(user)},
                                        {"name", Value(name)},
                                        {"meta_data", Value(base::Json::write(meta))}});
  return Value::dictionary({{"type", Value(7)}, {"object_data", Value(base::Json::write(file))}});
}

// The adjustable parts of a test post. The defaults describe a complete post with pictures and
// texts for both users but no clip, so a test states just what it changes.
struct Couple {
  std::string id = kPost;
  // 450 / 300 gives the 1.5 ratio that the layout test multiplies by half the page width.
  Value meta = Value::dictionary({{"thumbnailWidth", Value(300)}, {"thumbnailHeight", Value(450)}});
  std::string ownerText = "今天终于牵到你的手";
  std::string partnerText = "以后一起走";
  bool partnerVoice = false;
  int likes = 4;
  int comments = 2;
  int shares = 1;
  // Sent beside a January birthday that belongs to another sign, so a page showing 金牛座 proves that
  // the number was preferred.
  std::string ownerSign = "3";
};

// A hand-holding post as the server writes it, held in the owner's space.
Value couplePost(const Couple& c) {
  Value items = Value::array({Value::dictionary({{"type", Value(25)}, {"item", Value(kOwner)}}),
                              Value::dictionary({{"type", Value(0)}, {"item", Value(kOwner)}, {"message", Value(c.ownerText)}}),
                              Value::dictionary({{"type", Value(0)}, {"item", Value(kPartner)}, {"message", Value(c.partnerText)}}),
                              fileItem(kOwner, 3, c.meta, "a.png"), fileItem(kPartner, 3, c.meta, "b.png")});
  // The flag adds a clip for both users, not just for the partner.
  if (c.partnerVoice) {
    items.append(fileItem(kOwner, 6, Value::dictionary({{"duration", Value(9)}}), "a.amr"));
    items.append(fileItem(kPartner, 6, Value::dictionary({{"duration", Value(7)}}), "b.amr"));
  }
  // The owner's name appears only under content and the partner's only under otherUsers, so a page
  // has to draw on both parts to name the couple. Counts and the liked flag travel as text.
  return Value::dictionary(
      {{"message", Value(c.id)},
       {"owner", Value(kOwner)},
       {"space_type", Value(0)},
       {"message_type", Value(13)},
       {"realtimeInfo", Value::dictionary({{"commendation_count", Value(std::to_string(c.likes))},
                                           {"comment_count", Value(std::to_string(c.comments))},
                                           {"share_count", Value(std::to_string(c.shares))},
                                           {"commendation_flag", Value("false")}})},
       {"otherUsers",
        Value::array({Value::dictionary({{"id", Value(kOwner)}, {"sex", Value("2")}, {"birthday", Value("1995-01-10")},
                                         {"constellation", Value(c.ownerSign)}}),
                      Value::dictionary({{"id", Value(kPartner)}, {"name", Value("阿明")}, {"sex", Value("1")},
                                         {"birthday", Value("1994-03-21")}})})},
       {"content", Value::dictionary({{"publisher", Value(kOwner)},
                                      {"name", Value("小红")},
                                      {"time", Value("1400000000000")},
                                      {"content", items}})}});
}

// The "_break_area" row the plug-in stores for the post, as a read gives it back.
Value storedRow(const Couple& c) {
  // Goes through the real parser, so a stored row carries the same values as the post handed over
  // directly.
  const Value parsed = DMPersonalSpace::parseBreakSpace(couplePost(c));
  Value row = Value::dictionary();
  parsed.forEachEntry([&row](std::string_view key, const Value& value) {
    const std::string name(key);
    // A key that already has the prefix keeps its name and any other key gets it once, which
    // prevents a doubled "_break_area__break_area_". rfind with position 0 is a starts-with test.
    row.set(name.rfind("_break_area_", 0) == 0 ? name : "_break_area_" + name, value.copy());
  });
  return row;
}

// ApiURL::user puts the signed-in user's id in front of the path, as the request paths in the demo
// test show, so these helpers give matching addresses only after signIn().
std::string detailURL(const std::string& id) { return ApiURL::user("/myspace/%@/breakinfo", {id}); }
// Addresses the first page of comments. The owner is part of the path, which is why a page opened
// without an owner cannot ask for it.
std::string commentsURL(const std::string& id) {
  return ApiURL::user("/myspace/%@/myspace/%@/comment?limit=20&after=1", {kOwner, id});
}
std::string likeURL(const std::string& id) {
  return ApiURL::user("/campus/myspace/praise/space_message/%@?version=1", {id});
}
// A result carries the address of its request, and the page uses that address to decide whether
// the result concerns its own post.
Value reply(const std::string& url) { return Value::dictionary({{"VxUploadModule_url", Value(url)}}); }
// The opening form that names a post without handing it over. The page must find the stored row
// itself.
Value byID(const std::string& id) { return Value::dictionary({{"messageID", Value(id)}, {"owner", Value(kOwner)}}); }

// Runs a real page against a message bus that records what is sent and answers reads from memory.
// Tests open a page through open(), then play the server by passing results to deliver(), so the
// order and outcome of replies are under their control.
class BreakPageDetailTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Starts from an empty session, since the user id signed in next goes into the addresses the
    // tests compare.
    CampusSingleton::releaseInstance();
    signIn(kMe);
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    // The presenter captures this fixture, so TearDown must put the previous one back before the
    // fixture is destroyed.
    previousToasts_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool) { toasts_.push_back(text); });
    StandInScreen::registerStandIns();
    // A plain screen at the bottom of the stack gives the tested pages something to be pushed onto
    // and popped back to.
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    ResourceHandler::setToastPresenter(previousToasts_);
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // The session holds the account and the student profile separately, so both are set to the same
  // user id.
  void signIn(const std::string& user) {
    auto account = base::make<DMAccount>();
    account->userID = user;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(Value::dictionary({{"user_id", Value(user)}, {"name", Value("小周")}}));
  }
  // The row is built at this moment. Changing the Couple afterwards has no effect on the bus until
  // store() runs again.
  void store(const Couple& c) { bus_->stored[c.id + "|" + kOwner] = storedRow(c); }
  // Opened by name, as the callers open it.
  std::shared_ptr<BreakPageDetailController> open(const Value& args) {
    const base::Class* cls = base::Class::named("BreakPageDetailController");
    // EXPECT instead of ASSERT, because gtest's fatal checks return without a value and cannot be
    // used in a function that returns one.
    EXPECT_TRUE(cls);
    auto page = std::dynamic_pointer_cast<BreakPageDetailController>(cls->createInstance());
    EXPECT_TRUE(page) << "the screen itself, not its stand-in";
    // Arguments go in before the push, so a stored row is found before the view is built and the
    // first layout can already use it.
    page->initWithJS(args);
    nav_->pushViewController(page, false);
    settle();
    return page;
  }
  // Hands the finished post over under "data", the road taken by openers that already hold it.
  std::shared_ptr<BreakPageDetailController> openWithPost(const Couple& c) {
    auto post = base::make<DMBreakSpace>();
    post->convertFromServerDictionary(couplePost(c));
    return open(Value::dictionary({{"data", Value(post)}}));
  }
  // Offers a result to the controllers and waits for their follow-up work. What no page claims
  // reaches the root, where rootResults() can see it.
  void deliver(int type, int result, Value arg) {
    Global::sendMessageToControllers(type, result, std::move(arg));
    settle();
  }
  // The two photos share the width equally, so picture ratios apply to half of it.
  static double half(const BreakPageDetailController& page) { return page.contentView()->bounds().width() / 2; }
  static std::string likeTitle(const BreakPageDetailController& page) {
    return page.functionView()->loveBtn()->titleForState(ui::kControlStateNormal);
  }

  std::shared_ptr<Bus> bus_;
  std::vector<std::string> toasts_;
  ResourceHandler::ToastPresenter previousToasts_;
};

TEST_F(BreakPageDetailTest, OpenedByIdWithAStoredRowLaysOutFromTheRow) {
  store(Couple());
  auto page = open(byID(kPost));
  EXPECT_EQ(page->tabrinNavigationItem()->title(), "牵手详情");
  EXPECT_EQ(bus_->urls(kTaskMsgBreakInfo), std::vector<std::string>{detailURL(kPost)});
  EXPECT_EQ(bus_->urls(kSpaceMsgCommentsFirst), std::vector<std::string>{commentsURL(kPost)})
      << "the row and the opener both know the owner: asked once";
  ASSERT_TRUE(page->breakSpace());
  EXPECT_EQ(page->breakSpace()->messageId, kPost);
  EXPECT_EQ(page->animatedLayouts(), 0) << "the row came before the page was built";

  // The pictures are 300 by 450. At a page width of 320 the half is 160, and the photos would be
  // 240 high.
  const double photos = half(*page) * 450 / 300;
  EXPECT_DOUBLE_EQ(page->photosView()->frame().height(), photos);
  EXPECT_DOUBLE_EQ(page->photosView()->frame().minX(), -12);
  // The strip begins above the photos' lower edge and overlaps them by the margin.
  EXPECT_DOUBLE_EQ(page->usersView()->frame().minY(), photos - kUsersViewBgTopMargin);
  EXPECT_DOUBLE_EQ(page->loveImage()->frame().maxY(), photos) << "the heart sits on the photos' lower edge";
  EXPECT_DOUBLE_EQ(page->loveImage()->frame().midX(), page->headerView()->bounds().width() / 2);
  EXPECT_EQ(page->leftMessage()->text(), "今天终于牵到你的手");
  EXPECT_EQ(page->rightMessage()->text(), "以后一起走");
  EXPECT_DOUBLE_EQ(page->leftMessage()->frame().minY(), photos + 40) << "no clip: the messages follow the strip";
  EXPECT_EQ(page->voiceView(), nullptr);
  // Without clips the dividing line covers the messages alone; with clips it starts higher, as a
  // later test checks.
  EXPECT_DOUBLE_EQ(page->lineImage()->frame().minY(), page->leftMessage()->frame().minY());
  EXPECT_DOUBLE_EQ(page->lineImage()->frame().maxY(), page->leftMessage()->frame().maxY());
  EXPECT_DOUBLE_EQ(page->functionView()->frame().minY(), page->leftMessage()->frame().maxY() + 14);
  // The header ends 6 points below the bar's frame, so its height follows the messages and the
  // clips as they push the bar down.
  EXPECT_DOUBLE_EQ(page->headerView()->frame().height(), page->functionView()->frame().maxY() - 4 + 10);
  ASSERT_TRUE(page->usersView()->leftNameLabel());
  EXPECT_EQ(page->usersView()->leftNameLabel()->text(), "小红");
  EXPECT_EQ(page->usersView()->rightNameLabel()->text(), "阿明");
  EXPECT_EQ(page->usersView()->leftStarLabel()->text(), "金牛座");
  // The partner has no sign number in the post, so this one comes from the birthday, March 21.
  EXPECT_EQ(page->usersView()->rightStarLabel()->text(), "白羊座");
  EXPECT_EQ(page->functionView()->getCommendationCount(), 4);
  EXPECT_EQ(page->functionView()->getCommentCount(), 2);
  EXPECT_EQ(page->functionView()->getShareCount(), 1);

  // Without a row or pictures there is no photo height until a post is in.
  auto bare = open(byID("7002"));
  // The owner is known here and the bus simply holds no such row, so the page opens empty and its
  // photos have zero height.
  EXPECT_EQ(bare->breakSpace(), nullptr);
  EXPECT_DOUBLE_EQ(bare->photosView()->frame().height(), 0);
  // Without an owner: no row, no comments, only the detail.
  const std::size_t comments = bus_->urls(kSpaceMsgCommentsFirst).size();
  auto ownerless = open(Value::dictionary({{"messageID", Value("7003")}}));
  EXPECT_EQ(bus_->urls(kTaskMsgBreakInfo).back(), detailURL("7003"));
  EXPECT_EQ(bus_->urls(kSpaceMsgCommentsFirst).size(), comments);
}

TEST_F(BreakPageDetailTest, OpenersChooseTheSidesAndWhatToAsk) {
  // A post of this user still in the outbox: the student on the left, nothing asked.
  auto pending = base::make<DMBreakSpace>();
  pending->convertFromServerDictionary(couplePost(Couple()));
  pending->messageId = "local-1";
  pending->status = "1";
  auto waiting = open(Value::dictionary({{"data", Value(pending)}}));
  ASSERT_TRUE(waiting->ownerInfo());
  // The post itself names 30002 as publisher. The pending status alone puts the signed-in student
  // on the left.
  EXPECT_EQ(waiting->ownerInfo()->user_id, kMe);
  EXPECT_TRUE(bus_->urls(kTaskMsgBreakInfo).empty());
  EXPECT_TRUE(bus_->urls(kSpaceMsgCommentsFirst).empty());

  // A copy held in the partner's space: the sides swap, so the owner stays on the left.
  Value post = couplePost(Couple());
  // The publisher stays 30002 while the holding space changes, and that difference makes
  // isOwnerBreakSpace() false.
  post.set("owner", Value(kPartner));
  auto held = base::make<DMBreakSpace>();
  held->convertFromServerDictionary(post);
  ASSERT_FALSE(held->isOwnerBreakSpace());
  auto swapped = open(Value::dictionary({{"data", Value(held)}}));
  // In this copy the owner's side is otherUser and the publisher's side is the challenger. Code
  // that assumes the publisher is on the left would show the couple reversed.
  EXPECT_EQ(swapped->ownerInfo(), held->otherUser);
  EXPECT_EQ(swapped->challengerInfo()->user_id, held->publisherInfo()->user_id);
  // Just the second page asked for its detail, so the list holds one address although two pages
  // were opened.
  EXPECT_EQ(bus_->urls(kTaskMsgBreakInfo), std::vector<std::string>{detailURL(kPost)});
}

TEST_F(BreakPageDetailTest, ARowTapRepliesOnlyToOthersSentComments) {
  auto comment = [](const char* id, const char* publisher, const char* status) {
    return Value::dictionary({{"_space_comments_id", Value(id)},
                              {"_space_comments_message", Value(kPost)},
                              {"_space_comments_publisher", Value(publisher)},
                              {"_space_comments_content_message", Value("祝福")},
                              {"_space_comments_status", Value(status)},
                              {"_space_comments_time", Value("1400000760000")}});
  };
  // c1 is the partner's and sent, c2 is the user's own, and c3 is the partner's but carries status
  // "1", which bars a reply.
  bus_->comments = Value::array({comment("c1", kPartner, "0"), comment("c2", kMe, "0"), comment("c3", kPartner, "1")});
  auto page = openWithPost(Couple());
  ASSERT_EQ(page->commentsArray().size(), 3u);
  EXPECT_FALSE(page->loadMoreTableView()->loadMoreFooter()->noMoreData()) << "comments held: more may load";
  // The two refusals come first and the opening row last, so a screen pushed by mistake is noticed
  // while the page should still be on top.
  const std::pair<std::size_t, bool> cases[] = {{1, false}, {2, false}, {0, true}};
  for (const auto& [row, opens] : cases) {
    SCOPED_TRACE(row);
    page->didSelectRowAtIndexPath(*page->loadMoreTableView(), ui::IndexPath::forRow(row, 0));
    settle();
    EXPECT_EQ(nav_->topViewController() != page, opens);
    if (opens) {
      nav_->popViewControllerAnimated(false);
      settle();
    }
  }
}

TEST_F(BreakPageDetailTest, ThePhotoHeightFollowsTheFirstPictureWithinItsBounds) {
  // The upper limit leaves 124 points of the screen free; on a 480-point screen the photos stop at
  // 356. The lower limit is two thirds of the half width.
  const double screenBound = gfx::Screen::height() - 124;
  struct Case {
    const char* name;
    Value meta;
    double ratio;  // of half the width; 0: the screen bound
  };
  // The expected ratio is height over width: 600 / 800 = 0.75, although the thumbnail alone would
  // give 9. A missing size or a zero height falls back to 1. 100 / 1000 = 0.1 is raised to 2/3,
  // and 1000 / 100 = 10 overshoots the screen limit.
  const Case cases[] = {
      {"source size wins", Value::dictionary({{"srcWidth", Value(800)}, {"srcHeight", Value(600)},
                                              {"thumbnailWidth", Value(100)}, {"thumbnailHeight", Value(900)}}), 0.75},
      {"thumbnail when the source has none", Value::dictionary({{"thumbnailWidth", Value(400)}, {"thumbnailHeight", Value(500)}}), 1.25},
      {"no size: square", Value::dictionary(), 1},
      {"zero height: square", Value::dictionary({{"srcWidth", Value(300)}, {"srcHeight", Value(0)}}), 1},
      {"wide: raised to two thirds", Value::dictionary({{"srcWidth", Value(1000)}, {"srcHeight", Value(100)}}), 2.0 / 3},
      {"tall: cut at the screen", Value::dictionary({{"srcWidth", Value(100)}, {"srcHeight", Value(1000)}}), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Couple couple;
    couple.meta = c.meta;
    auto page = openWithPost(couple);
    const double expected = c.ratio > 0 ? half(*page) * c.ratio : screenBound;
    // The computed height, the photos' frame and the heart's lower edge are checked together,
    // because a change to one of them alone would pull the heart off the photos.
    EXPECT_DOUBLE_EQ(page->computePKViewHeight(), expected);
    EXPECT_DOUBLE_EQ(page->photosView()->frame().height(), expected);
    EXPECT_DOUBLE_EQ(page->loveImage()->frame().maxY(), expected);
    nav_->popViewControllerAnimated(false);
    settle();
  }
}

TEST_F(BreakPageDetailTest, TheStoredDetailRelayoutsItsOwnPageOnceAndLeavesTheOtherAlone) {
  Couple first;
  store(first);
  Couple second;
  second.id = "70012";  // begins with the first one's id
  auto below = open(byID(kPost));
  auto above = open(byID(second.id));
  // Only the first post has a stored row, so the upper page starts empty and any post it shows
  // later would be the wrong one.
  ASSERT_TRUE(below->breakSpace());
  EXPECT_EQ(above->breakSpace(), nullptr);

  // The detail of the lower page: claimed only when it failed, and only by that page.
  deliver(kTaskMsgBreakInfo, 1, reply(detailURL(second.id)));
  EXPECT_EQ(toasts_, std::vector<std::string>{"获取牵手详情失败,请稍后再试!"});
  // Claiming a failure stops it at the page, which has already shown the toast. A success must
  // travel on, since the plug-in that stores the detail sits further along.
  EXPECT_EQ(rootResults(kTaskMsgBreakInfo), std::vector<int>{}) << "a failure is claimed";
  deliver(kTaskMsgBreakInfo, 0, reply(detailURL(kPost)));
  EXPECT_EQ(rootResults(kTaskMsgBreakInfo), std::vector<int>{0}) << "a success goes on to be stored";
  // The flag is set by a success for the page's own address. The upper page's request failed, so
  // its flag stays false.
  EXPECT_TRUE(below->detailRequested());
  EXPECT_FALSE(above->detailRequested());

  // The plug-in stores the fresher post and tells every screen, naming none.
  first.likes = 9;
  first.partnerVoice = true;
  store(first);
  deliver(kTaskMsgBreakInfoStored, 0, Value());
  // The notice names no post, so each page has to look up its own row. The lower one finds a
  // changed row, and the upper one finds none and stays as it was.
  EXPECT_EQ(below->animatedLayouts(), 1);
  EXPECT_EQ(below->functionView()->getCommendationCount(), 9);
  ASSERT_TRUE(below->voiceView()) << "the partner's clip came with the detail";
  // The clips are inserted between the strip and the messages, moving the messages down by the
  // height of the voice control plus 10 points.
  EXPECT_DOUBLE_EQ(below->leftMessage()->frame().minY(),
                   below->photosView()->frame().height() + 40 + VoiceControl::viewHeight() + 10);
  EXPECT_DOUBLE_EQ(below->lineImage()->frame().minY(), below->voiceView()->frame().minY());
  EXPECT_TRUE(below->commentsRequested());
  EXPECT_EQ(above->animatedLayouts(), 0);
  EXPECT_EQ(above->breakSpace(), nullptr);
  EXPECT_FALSE(above->commentsRequested());

  // The same notice again finds the same row: no second layout.
  deliver(kTaskMsgBreakInfoStored, 0, Value());
  // The count stays at 1 because the row read back equals what the page already shows. Without
  // that comparison, each notice for any post would animate this page again.
  EXPECT_EQ(below->animatedLayouts(), 1);
  EXPECT_EQ(bus_->urls(kSpaceMsgCommentsFirst),
            (std::vector<std::string>{commentsURL(kPost), commentsURL(second.id)}))
      << "each page asks for its first comment page once";
}

// Follows one like from tap to reply. The request is sent once, the button stays disabled until
// this post's own result arrives, and the count changes on success alone, so nothing has to be
// rolled back after a failure.
TEST_F(BreakPageDetailTest, ALikeIsOneRequestAndItsCountAgreesInAllThreePlaces) {
  auto page = openWithPost(Couple());
  ui::Button* love = page->functionView()->loveBtn();
  EXPECT_EQ(likeTitle(*page), "喜欢");
  love->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  EXPECT_EQ(bus_->urls(kTaskMsgPraiseNewsAgain), std::vector<std::string>{likeURL(kPost)});
  EXPECT_FALSE(love->isEnabled()) << "disabled while on its way";

  // Another post's like is not this page's.
  deliver(kTaskMsgPraiseNewsAgain, 0, reply(likeURL("70012")));
  // The foreign address ends in 70012, which starts with 7001. Comparing by prefix would wrongly
  // enable the button here.
  EXPECT_FALSE(love->isEnabled());
  // An unrelated result is passed on to the root. The later failure for this post adds nothing to
  // that list because the page claims it.
  EXPECT_EQ(rootResults(kTaskMsgPraiseNewsAgain), std::vector<int>{0});

  // A failure leaves everything and lets the user try again.
  deliver(kTaskMsgPraiseNewsAgain, 1, reply(likeURL(kPost)));
  EXPECT_TRUE(love->isEnabled());
  EXPECT_EQ(likeTitle(*page), "喜欢");
  EXPECT_EQ(page->functionView()->getCommendationCount(), 4);
  EXPECT_EQ(rootResults(kTaskMsgPraiseNewsAgain), std::vector<int>{0}) << "claimed";

  love->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  deliver(kTaskMsgPraiseNewsAgain, 0, reply(likeURL(kPost)));
  EXPECT_TRUE(love->isEnabled());
  EXPECT_EQ(likeTitle(*page), "已喜欢");
  // 4 becomes 5 in the bar, in the post and in the post's realtime info, where it is kept as text.
  // Later layouts read the stored values, so a count raised in the bar alone would jump back.
  EXPECT_EQ(page->functionView()->getCommendationCount(), 5);
  EXPECT_EQ(page->breakSpace()->commendationCount, 5);
  EXPECT_EQ(page->breakSpace()->realtimeInfo()->commendation_count, "5");
  EXPECT_EQ(page->breakSpace()->commendationFlag, "true");

  // Liked: a tap sends nothing.
  love->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  // The two requests are the failed one and its repeat; the tap after the successful like added
  // none.
  EXPECT_EQ(bus_->urls(kTaskMsgPraiseNewsAgain).size(), 2u);
  // A later layout keeps the title and count.
  page->updateHeader(false);
  // The title is derived again from the post's own liked flag, so the layout must not return it to
  // 喜欢.
  EXPECT_EQ(likeTitle(*page), "已喜欢");
  EXPECT_EQ(page->functionView()->getCommendationCount(), 5);

  // A guest is asked to log in and sends nothing.
  auto other = openWithPost(Couple());
  // The page was opened while signed in and with an unliked post, so its button would send a
  // request. Clearing the account is the one thing that stops it.
  CampusSingleton::sharedInstance()->setAccount(Value());
  ASSERT_TRUE(CampusSingleton::sharedInstance()->isGuestUser());
  other->functionView()->loveBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  other->functionView()->commentBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  EXPECT_EQ(bus_->urls(kTaskMsgPraiseNewsAgain).size(), 2u);
  // One refusal for the like and one for the comment: both buttons take the same guest check.
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused), (std::vector<int>{0, 0}));
}

// One page lives through the whole table, so the numbers in a row are running totals, starting
// from 2 comments and 1 share.
TEST_F(BreakPageDetailTest, CommentAndShareCountersFollowTheirResultsForThisPostOnly) {
  auto page = openWithPost(Couple());
  const std::string mine = ApiURL::user("/myspace/%@/myspace/%@/comment", {kOwner, kPost});
  const std::string another = ApiURL::user("/myspace/%@/myspace/%@/comment", {kOwner, "70012"});
  const std::string share = ApiURL::user("/myspace/%@/share", {kPost});
  // A comment's delete names the post and then the comment.
  const std::string mineDeleted = ApiURL::user("/myspace/%@/%@", {kPost, "60001"});
  const std::string anotherDeleted = ApiURL::user("/myspace/%@/%@", {"70012", "60001"});
  // Here this post's id stands in the comment's place of another post's delete. Searching for the
  // id anywhere in the address would match, so the position has to be respected.
  const std::string namedLikeThis = ApiURL::user("/myspace/%@/%@", {"70012", kPost});
  struct Case {
    int type;
    int result;
    std::string url;
    int comments;
    int shares;
  };
  // A published comment takes 2 to 3; the failed one and the one for another post leave it there.
  // The delete brings it back to 2. The remaining deletes fail, name another post or have the
  // shape of a publish address, and change nothing. The first share takes 1 to 2, while a failed
  // report and a foreign address do not count.
  const Case cases[] = {
      {kTaskMsgPublishSpaceComment, 0, mine, 3, 1},    {kTaskMsgPublishSpaceComment, 472, mine, 3, 1},
      {kTaskMsgPublishSpaceComment, 0, another, 3, 1}, {kSpaceMsgDeleteComment, 0, mineDeleted, 2, 1},
      {kSpaceMsgDeleteComment, 1, mineDeleted, 2, 1},  {kSpaceMsgDeleteComment, 0, anotherDeleted, 2, 1},
      {kSpaceMsgDeleteComment, 0, namedLikeThis, 2, 1}, {kSpaceMsgDeleteComment, 0, mine, 2, 1},
      {kTaskMsgShareToPersonalSpace, 0, share, 2, 2},  {kTaskMsgShareReported, 1, share, 2, 2},
      {kTaskMsgShareToCampusSpace, 0, another, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::format("%d result %d %@", c.type, c.result, c.url));
    deliver(c.type, c.result, reply(c.url));
    EXPECT_EQ(page->functionView()->getCommentCount(), c.comments);
    EXPECT_EQ(page->breakSpace()->commentCount, c.comments);
    // The counters are kept twice in the post, as a number and as text, and both forms must follow
    // the bar.
    EXPECT_EQ(page->breakSpace()->realtimeInfo()->comment_count, std::to_string(c.comments));
    EXPECT_EQ(page->functionView()->getShareCount(), c.shares);
    EXPECT_EQ(page->breakSpace()->shareCount, c.shares);
    EXPECT_EQ(page->breakSpace()->realtimeInfo()->share_count, std::to_string(c.shares));
  }
}

TEST_F(BreakPageDetailTest, ShareTakesAScreenshotAndNamesTheCouple) {
  auto page = openWithPost(Couple());
  page->functionView()->shareBtn()->sendActionsForControlEvents(ui::kControlEventTouchUpInside);
  settle();
  EXPECT_TRUE(toasts_.empty());
  ASSERT_FALSE(page->cropImagePath().empty());
  EXPECT_TRUE(base::FileUtil::exists(page->cropImagePath()));
  EXPECT_EQ(rootResults(kTaskMsgShowSharePad), std::vector<int>{0});
  auto object = page->shareObject();
  ASSERT_TRUE(object);
  // Built from both names, a fixed phrase and the owner's message. The partner's message is left
  // out.
  EXPECT_EQ(object->shareText, "小红和阿明有缘牵手 今天终于牵到你的手");
  EXPECT_FALSE(page->isEnabledShareType(0));
  EXPECT_FALSE(page->isEnabledShareType(1));
  EXPECT_TRUE(page->isEnabledShareType(2));
}

TEST_F(BreakPageDetailTest, PhotoTapsOpenThatUsersPictures) {
  auto page = openWithPost(Couple());
  // The argument picks the side: true for the left user and false for the right. Both have one
  // picture here, so each tap opens the browser.
  page->actionTappedLeft(true);
  page->actionTappedLeft(false);
  settle();
  ASSERT_EQ(rootResults(kTaskMsgBrowseResource), (std::vector<int>{0, 0}));
  Couple bare;
  bare.meta = Value::dictionary();
  auto post = base::make<DMBreakSpace>();
  post->convertFromServerDictionary(couplePost(bare));
  // The server form of the post includes a picture for each user even when the metadata is empty,
  // so the arrays are cleared after the conversion.
  post->contentArray = Value::array();
  post->challenger_contentArray = Value::array();
  auto empty = open(Value::dictionary({{"data", Value(post)}}));
  empty->actionTappedLeft(true);
  settle();
  EXPECT_EQ(rootResults(kTaskMsgBrowseResource).size(), 2u) << "no pictures: nothing opens";
}

// Paints the whole page and checks colours at chosen points. The photos are plain swatches of blue
// and green, so a single pixel tells which picture was drawn and whether something covers it.
TEST_F(BreakPageDetailTest, RendersPhotosHeartStripMessagesAndBar) {
  auto cache = net::ImageCache::shared();
  auto bytes = [](const gfx::Color& color) {
    const base::Bytes png = controls_test::swatch(60, 90, color)->pngData();
    return std::string(png.begin(), png.end());
  };
  // Stored under the same addresses the post's pictures use, so the page takes them from the cache
  // and no network is needed.
  ASSERT_TRUE(cache->store("http://pics.example/a.png", bytes(gfx::Color::fromRGB255(40, 90, 200)), false));
  ASSERT_TRUE(cache->store("http://pics.example/b.png", bytes(gfx::Color::fromRGB255(40, 170, 80)), false));
  Couple couple;
  couple.meta = Value::dictionary({{"srcWidth", Value(300)}, {"srcHeight", Value(300)}});
  couple.partnerVoice = true;
  // The profiles (sexes, signs) come with the stored row.
  store(couple);
  auto page = openWithPost(couple);
  // The images arrive on later turns of the loop. Rendering before both are set would capture
  // empty halves.
  ASSERT_TRUE(env_.runUntil([&] {
    return page->photosView()->leftImageView()->image() && page->photosView()->rightImageView()->image();
  }));
  settle();
  auto image = controls_test::renderScreen("couple-detail");
  ASSERT_TRUE(image);
  // The probes read the rendered window, so frames inside the page must first be converted to
  // window coordinates.
  const gfx::Rect header = page->headerView()->convertRectToView(page->headerView()->bounds(), window_.get());
  const double top = header.minY();
  const double photos = page->photosView()->frame().height();
  const double mid = gfx::Screen::width() / 2;
  // 20 points in from an outer edge lies well inside one half, clear of the heart at the seam and
  // the strip below.
  EXPECT_TRUE(probe(*image, 20, top + 20).near(40, 90, 200)) << probe(*image, 20, top + 20);
  EXPECT_TRUE(probe(*image, gfx::Screen::width() - 20, top + 20).near(40, 170, 80))
      << probe(*image, gfx::Screen::width() - 20, top + 20);
  // The heart over the seam, the strip's dark band under the photos.
  EXPECT_TRUE(hasInk(*image, gfx::Rect(mid - 10, top + photos - 25, 20, 20), 224, 122, 151, 40));
  EXPECT_TRUE(probe(*image, mid, top + photos + 20).near(61, 49, 49, 6)) << probe(*image, mid, top + photos + 20);
  // This point is 10 above the photos' lower edge, where the strip already overlaps them, and it
  // must still show the photo's blue.
  EXPECT_TRUE(probe(*image, 100, top + photos - 10).near(40, 90, 200)) << "the strip's top is clear";
  // The owner's sign picture and name on the band, and the two clips under it.
  const auto* strip = page->usersView();
  const gfx::Rect sign = strip->leftStarImage()->convertRectToView(strip->leftStarImage()->bounds(), window_.get());
  // The sign's emoji: a coloured disc round a white sign, its colour its own.
  const auto taurus = controls_test::pictureColour("constellation_3", 0.5, 0.12);
  EXPECT_TRUE(hasInk(*image, sign, taurus.r, taurus.g, taurus.b, 30)) << "constellation_3 " << taurus;
  EXPECT_TRUE(hasInk(*image, strip->leftStarLabel()->convertRectToView(strip->leftStarLabel()->bounds(), window_.get()),
                     204, 204, 204, 40));
  ASSERT_TRUE(page->voiceView());
  const gfx::Rect clips = page->voiceView()->convertRectToView(page->voiceView()->bounds(), window_.get());
  EXPECT_TRUE(probe(*image, clips.minX() + 20, clips.midY()).near(255, 251, 255, 4)) << probe(*image, clips.minX() + 20, clips.midY());
  // The two messages on white with dark text, and the bar.
  const gfx::Rect left = page->leftMessage()->convertRectToView(page->leftMessage()->bounds(), window_.get());
  // The corner of the label is used for the background because text begins at the other end; the
  // ink check then looks for dark pixels anywhere in the label.
  EXPECT_TRUE(probe(*image, left.maxX() - 3, left.maxY() - 3).near(255, 255, 255, 4));
  EXPECT_TRUE(hasInk(*image, left, 50, 50, 50, 40));
  const gfx::Rect bar = page->functionView()->convertRectToView(page->functionView()->bounds(), window_.get());
  EXPECT_FALSE(probe(*image, bar.minX() + 30, bar.midY()).near(255, 255, 255, 4)) << "the like button";
  // The image cache is shared by the process, so the swatches are taken out again before other
  // tests load these addresses.
  cache->remove("http://pics.example/a.png", false);
  cache->remove("http://pics.example/b.png", false);
}

// ---- the users strip --------------------------------------------------------------------------

class BreakUserViewTest : public controls_test::ControlsTest {};

TEST_F(BreakUserViewTest, SignsComeFromTheNumberElseTheBirthday) {
  struct Case {
    const char* birthday;
    const char* sign;
    const char* name;  // "" none
    int picture;
  };
  // The sign number wins over the birthday: "3" gives 金牛座 despite an August date. With an empty
  // number the birthday decides, and one sign covers both December 25 and January 10. A number of
  // 12 has no sign and does not fall back to the birthday, so the label and picture stay empty.
  const Case cases[] = {
      {"1990-08-30", "3", "金牛座", 3}, {"1990-01-10", "", "魔羯座", 11}, {"1990-12-25", "", "魔羯座", 11},
      {"1990-03-21", "", "白羊座", 2},  {"1990-03-21", "12", "", -1},    {"", "", "", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.birthday) + " / " + c.sign);
    auto strip = BreakUserView::create(gfx::Rect(0, 0, 320, BreakUserView::viewHeight()));
    DMBreakSpace post;
    post.birthday = c.birthday;
    post.constellation = c.sign;
    // The left half reads the post's own fields and the right half the "other" ones. Equal values
    // let one expected result serve both sides.
    post.otherBirthday = c.birthday;
    post.otherConstellation = c.sign;
    auto user = UserInfo::userInfoWithUserID(kOwner, "小红", "");
    strip->updateLeftWithUser(user, post);
    strip->updateRightWithUser(user, post);
    EXPECT_EQ(strip->leftStarLabel()->text(), c.name);
    EXPECT_EQ(strip->rightStarLabel()->text(), c.name);
    const auto expected = c.picture >= 0 ? gfx::Image::named(base::format("constellation_%d", c.picture)) : nullptr;
    // Images are compared by identity, which relies on named() returning the same object for the
    // same name.
    EXPECT_EQ(strip->leftStarImage()->image(), expected);
    EXPECT_EQ(strip->rightStarImage()->image(), expected);
  }
}

TEST_F(BreakUserViewTest, SexIconsNamesAndTheTouchAreaAroundTheAvatars) {
  auto strip = BreakUserView::create(gfx::Rect(0, 0, 320, BreakUserView::viewHeight()));
  window_->addSubview(strip);
  DMBreakSpace post;
  post.sex = "2";
  post.otherSex = "1";
  strip->updateLeftWithUser(UserInfo::userInfoWithUserID(kOwner, "一个名字非常非常长的用户", ""), post);
  strip->updateRightWithUser(UserInfo::userInfoWithUserID(kPartner, "阿明", ""), post);
  EXPECT_EQ(strip->leftSexImage()->image(), gfx::Image::named("grab_disciple_zhengtu_female"));
  EXPECT_EQ(strip->rightSexImage()->image(), gfx::Image::named("grab_disciple_zhengtu_male"));
  EXPECT_DOUBLE_EQ(strip->leftNameLabel()->frame().width(), 60) << "a long name is cut by its label";
  // The icon follows the name: 6 points of margin, the 60-point label and a 10-point gap put it at
  // 76. The right side mirrors this, ending at 320 - 6 = 314.
  EXPECT_DOUBLE_EQ(strip->leftSexImage()->frame().minX(), 6 + 60 + 10);
  EXPECT_DOUBLE_EQ(strip->rightNameLabel()->frame().maxX(), 314);
  EXPECT_DOUBLE_EQ(strip->rightSexImage()->frame().minX(), strip->rightNameLabel()->frame().minX() - 24);
  // An unknown code keeps the icon an earlier fill set.
  post.sex = "0";
  strip->updateLeftWithUser(UserInfo::userInfoWithUserID(kOwner, "小红", ""), post);
  EXPECT_EQ(strip->leftSexImage()->image(), gfx::Image::named("grab_disciple_zhengtu_female"));

  const gfx::Rect left = strip->leftAvatarBtn()->frame();
  const gfx::Rect right = strip->rightAvatarBtn()->frame();
  struct Case {
    gfx::Point point;
    ui::View* expected;
  };
  // Each avatar answers touches a little beyond its frame. A point 20 away still belongs to it and
  // one 22 away does not, which pins the edge between the two.
  const Case cases[] = {
      {{left.maxX() + 20, left.midY()}, strip->leftAvatarBtn()},
      {{left.maxX() + 22, left.midY()}, strip.get()},
      {{right.minX() - 20, right.midY()}, strip->rightAvatarBtn()},
      {{right.minX() - 22, right.midY()}, strip.get()},
      {{left.midX(), left.maxY() + 20}, strip->leftAvatarBtn()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::format("%g,%g", c.point.x, c.point.y));
    ui::View* found = strip->hitTest(c.point);
    // A near miss may land on a label or another subview, so the expected strip stands for any
    // view that is not an avatar button.
    EXPECT_TRUE(found == c.expected || (c.expected == strip.get() && found != strip->leftAvatarBtn() &&
                                        found != strip->rightAvatarBtn()));
  }
  // An empty strip has no avatar to find.
  auto empty = BreakUserView::create(gfx::Rect(0, 0, 320, 50));
  // The strip has been given no user yet, so hitTest must cope with missing avatar buttons and
  // return the strip itself.
  EXPECT_EQ(empty->hitTest(gfx::Point(17, 17)), empty.get());
}

// ---- the photos -------------------------------------------------------------------------------

class BreakPhotosViewTest : public controls_test::ControlsTest {};

TEST_F(BreakPhotosViewTest, ContentItemsLoadCacheFirst) {
  auto cache = net::ImageCache::shared();
  auto png = [](const gfx::Color& color) {
    const base::Bytes bytes = controls_test::swatch(20, 20, color)->pngData();
    return std::string(bytes.begin(), bytes.end());
  };
  // Red for the full picture and blue for the thumbnail, so that one pixel of the displayed image
  // shows which was loaded.
  const gfx::Color fullColour = gfx::Color::fromRGB255(200, 30, 30);
  const gfx::Color thumbColour = gfx::Color::fromRGB255(30, 30, 200);
  struct Case {
    const char* name;
    bool fullCached;
    bool thumbCached;
    bool hasSubURL;
    bool shownBefore;
    const char* firstSeen;  // "full", "thumb", "before", "none"
  };
  // The full picture goes first if it is cached. Otherwise a cached thumbnail fills an empty view,
  // but it does not replace a picture already shown. Without a sub-URL the cached thumbnail cannot
  // be found, and the view stays empty.
  const Case cases[] = {
      {"full cached: no thumbnail step", true, true, true, false, "full"},
      {"thumbnail stands in", false, true, true, false, "thumb"},
      {"a shown picture stays", false, true, true, true, "before"},
      {"no sub-URL: as it was", false, true, false, false, "none"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New addresses for each case keep a picture loaded in one round from being served in the
    // next. The second format reuses the number raised here.
    const std::string full = base::format("http://pics.example/full%d.png", ++n);
    const std::string thumb = base::format("http://pics.example/thumb%d.png", n);
    if (c.fullCached) {
      ASSERT_TRUE(cache->store(full, png(fullColour), false));
    }
    if (c.thumbCached) {
      ASSERT_TRUE(cache->store(thumb, png(thumbColour), false));
    }
    auto view = BreakPhotosView::create(gfx::Rect(0, 0, 200, 100));
    auto before = controls_test::swatch(10, 10, gfx::Color::white());
    if (c.shownBefore) view->leftImageView()->setImage(before);
    ContentInfo info;
    info.itemURL = full;
    if (c.hasSubURL) info.itemSubURL = thumb;
    view->updateLeftWithContentInfo(info);
    // Read right after the update without turning the main loop, so it captures the immediate step
    // and not a later download.
    const auto shown = view->leftImageView()->image();
    const std::string seen = !shown ? "none" : shown == before ? "before" : "loaded";
    if (std::string(c.firstSeen) == "full" || std::string(c.firstSeen) == "thumb") {
      ASSERT_TRUE(shown);
      const auto pixel = shown->pixelAt(2, 2);
      // The red channel sits in bits 16 to 23. It is near 200 for the full picture and near 30 for
      // the thumbnail, so 100 separates them.
      const unsigned red = (pixel >> 16) & 0xff;
      EXPECT_EQ(red > 100, std::string(c.firstSeen) == "full");
    } else {
      EXPECT_EQ(seen, c.firstSeen);
    }
    cache->remove(full, false);
    cache->remove(thumb, false);
  }
}

// Each half is created the first time it is asked for and keeps that frame. The left is made at a
// width of 200 and gets 100 points. The right is first requested after the resize to 300 by 150
// and starts at 150. Asking for the right half earlier would change the result.
TEST_F(BreakPhotosViewTest, HalvesKeepTheirFirstFramesAndReportTheirSide) {
  auto view = BreakPhotosView::create(gfx::Rect(0, 0, 200, 100));
  EXPECT_EQ(view->leftImageView()->frame(), gfx::Rect(0, 0, 100, 100));
  view->setFrame(gfx::Rect(0, 0, 300, 150));
  view->layoutIfNeeded();
  EXPECT_EQ(view->leftImageView()->frame(), gfx::Rect(0, 0, 100, 100)) << "made once, not laid out again";
  EXPECT_EQ(view->rightImageView()->frame(), gfx::Rect(150, 0, 150, 150)) << "made from the bounds it first saw";
}

// ---- against the demo server ------------------------------------------------------------------

constexpr const char* kDemoPost = "63401";
constexpr const char* kDemoPostOwner = "20013";

class BreakPageDetailDemoTest : public apptest::DemoAppTest {};

// Runs the same page in the whole app against the demo server. The steps build on one another: the
// list request stores the posts, the page opens from the stored row, and the like, the comment and
// the share each wait for their own reply.
TEST_F(BreakPageDetailDemoTest, AStoredPostOpensByIdAndIsLikedCommentedAndShared) {
  logIn("20001");
  // The list's first page stores the posts, as the hand-holding list asks for it.
  const int stored = watch->count(kTaskMsgBreakAreaStored);
  Global::sendMessage(kTaskMsgBreakAreaFirst, Value(ApiURL::user("/myspace/13/area?after=1&limit=10")));
  ASSERT_TRUE(waitFor([&] { return watch->count(kTaskMsgBreakAreaStored) > stored; }));
  settle(1.0);

  auto home = std::dynamic_pointer_cast<HomePageViewController>(
      Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto page = std::dynamic_pointer_cast<BreakPageDetailController>(
      base::Class::named("BreakPageDetailController")->createInstance());
  ASSERT_TRUE(page);
  page->initWithJS(Value::dictionary({{"messageID", Value(kDemoPost)}, {"owner", Value(kDemoPostOwner)}}));
  // Checked before the push: initWithJS() finds the stored row at once, without waiting for the
  // server.
  ASSERT_TRUE(page->breakSpace()) << "laid out from the stored row";
  home->navigationController()->pushViewController(page, false);
  settle();
  // The owner's photo is 400 x 600.
  const double half = page->contentView()->bounds().width() / 2;
  // 600 / 400 = 1.5 times the half width, held between two thirds of the half and the screen
  // height less 124. For a half of 160 the wish is 240, which passes if the screen is at least 364
  // high.
  const double photos = std::min(std::max(half * 1.5, half * 2 / 3), gfx::Screen::height() - 124);
  EXPECT_DOUBLE_EQ(page->photosView()->frame().height(), photos);
  EXPECT_EQ(page->leftMessage()->text(), "五点的闹钟已经定好了，山顶见，我带热豆浆");
  ASSERT_TRUE(page->voiceView()) << "the partner's ball had a clip";

  // The detail is stored and read back; the comments come with the first page.
  ASSERT_TRUE(waitFor([&] { return page->detailRequested() && page->commentsArray().size() >= 2; }))
      << page->detailRequested() << " " << page->commentsArray().size();
  // Both the opener and the stored detail give the page a reason to ask for comments, and the
  // request must still go out once.
  EXPECT_EQ(requestsTo("/20001/myspace/20013/myspace/63401/comment").size(), 1u)
      << "the first comment page once";
  EXPECT_EQ(requestsTo("/20001/myspace/63401/breakinfo").size(), 1u);

  // Like.
  auto* bar = page->functionView();
  // Counts are compared with what the page showed before the tap, since the starting numbers
  // belong to the server's data.
  const int likes = bar->getCommendationCount();
  tap(*bar->loveBtn());
  // The title changes when the reply is in, so waiting for it also ensures that the counts below
  // are final.
  ASSERT_TRUE(waitFor([&] { return bar->loveBtn()->titleForState(ui::kControlStateNormal) == "已喜欢"; }));
  EXPECT_TRUE(bar->loveBtn()->isEnabled());
  EXPECT_EQ(bar->getCommendationCount(), likes + 1);
  EXPECT_EQ(page->breakSpace()->commendationCount, likes + 1);
  EXPECT_EQ(page->breakSpace()->realtimeInfo()->commendation_count, std::to_string(likes + 1));

  // Comment.
  const int comments = bar->getCommentCount();
  const std::size_t shown = page->commentsArray().size();
  page->actionComment();
  settle();
  // The composer has to be the screen on top after the animation, which is why settle() comes
  // before this lookup.
  auto composer = std::dynamic_pointer_cast<WriteCommentController>(page->navigationController()->topViewController());
  ASSERT_TRUE(composer);
  composer->spaceTextContentTextView()->setText("恭喜恭喜，一起加油");
  composer->publishSpace();
  ASSERT_TRUE(waitFor([&] { return bar->getCommentCount() == comments + 1; }));
  EXPECT_EQ(page->breakSpace()->commentCount, comments + 1);
  EXPECT_EQ(page->breakSpace()->realtimeInfo()->comment_count, std::to_string(comments + 1));
  // The counter and the list are updated separately, so the new row gets a wait of its own after
  // the count has risen.
  ASSERT_TRUE(waitFor([&] { return page->commentsArray().size() == shown + 1; }));

  // Share: the screenshot and the pad, then the share to the user's own space counts.
  const int shares = bar->getShareCount();
  tap(*bar->shareBtn());
  EXPECT_FALSE(page->cropImagePath().empty());
  EXPECT_GE(watch->count(kTaskMsgShowSharePad), 1);
  ASSERT_TRUE(page->shareObject());
  EXPECT_NE(page->shareObject()->shareText.find("有缘牵手 五点的闹钟"), std::string::npos) << page->shareObject()->shareText;
  // Showing the pad does not count as a share. The counter rises once this share has been
  // answered.
  page->shareToPersonalSpace();
  ASSERT_TRUE(waitFor([&] { return bar->getShareCount() == shares + 1; }));
  EXPECT_EQ(page->breakSpace()->shareCount, shares + 1);
}

}  // namespace
}  // namespace break_page_detail_test
