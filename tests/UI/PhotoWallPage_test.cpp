// The photo-wall photo page and its container: the title "i/n", swipes with the 0.3-s push
// transition and their ends, comments starting again for each photo (a photo without a comment
// address asks for none, a reply for the photo before is ignored), the photo frame with bad
// sizes, the like and comment rules, browsing all photos, the button row, and a render.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Animation.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMCampusSpace.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/BaseViewController/MessageHandle.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Global/SpaceMessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Controllers/StandInScreen.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/DigPost/Views/SocialFunctionView.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/Space/Controllers/PhotoCommentChildController.h"
#include "UI/Space/Controllers/PhotoCommentViewController.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "tests/UI/FrameworkTestSupport.h"

namespace photo_wall_page_test {
namespace {

using base::Value;

// Neither the owner (9001) nor the publisher (20002) of the photos below, so the page is tested as
// another user's wall.
constexpr const char* kMe = "20001";

class Bus : public MessageHandle {
 public:
  // Reads of stored comments go to their own list and find nothing. Everything else is recorded in
  // sent and gets an empty value, so no reply reaches the page by this way; the tests deliver
  // replies by calling handleMessage on the page themselves.
  Value handMessage(int type, Value arg, TaskHook) override {
    if (type == kSpaceMsgReadCommentRows) {
      reads.push_back(arg.stringValue());
      return Value::array();
    }
    sent.push_back({type, arg});
    return {};
  }
  // Arguments come back in the order sent. A test clears sent before an action when it wants to
  // count that action's messages alone.
  std::vector<Value> args(int type) const {
    std::vector<Value> out;
    for (const auto& [t, a] : sent)
      if (t == type) out.push_back(a);
    return out;
  }
  std::vector<std::pair<int, Value>> sent;
  std::vector<std::string> reads;
};

// One photo-wall row as the space page makes it: a campus post with one picture.
Value photo(const std::string& id, int spaceType = 4) {
  // The owner and messageId end up in the addresses the page asks for: "w1" gives
  // /myspace/9001/w1. The spaceType decides whether there is a comment address; in these tests 4
  // has one and 2 has none.
  auto post = base::make<DMCampusSpace>();
  post->owner = "9001";
  post->publisher = "20002";
  post->messageType = 1603;
  post->spaceType = spaceType;
  post->messageId = id;
  post->name = "小红";
  auto item = base::make<ContentInfo>();
  item->contentType = "3";
  // Each picture has a full address and a smaller "_s" one. The browsing test expects the full one
  // to be handed on.
  item->itemURL = "/files/" + id + ".jpg";
  item->itemSubURL = "/files/" + id + "_s.jpg";
  post->contentArray = Value::array({Value(std::static_pointer_cast<base::Object>(item))});
  return Value(std::static_pointer_cast<base::Object>(post));
}

class PhotoWallPageTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    CampusSingleton::releaseInstance();
    // Signing in makes the session again after its release, and making a session registers the
    // app's own handler. The bus therefore has to be registered after this, or it would be
    // replaced and record nothing.
    signIn(kMe);
    bus_ = std::make_shared<Bus>();
    Global::registerMessageHandle(bus_);
    StandInScreen::registerStandIns();
    show(base::make<BaseTabrinController>());
  }
  void TearDown() override {
    CampusSingleton::releaseInstance();
    FrameworkTest::TearDown();
  }
  // An empty user makes a guest: the account has an empty userID and the student record is an
  // empty value. It can be called again in the middle of a test to change who is signed in while a
  // page stays open.
  void signIn(const std::string& user) {
    auto account = base::make<DMAccount>();
    account->userID = user;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    CampusSingleton::sharedInstance()->setStudent(user.empty() ? Value() : Value::dictionary({{"user_id", Value(user)}}));
  }
  // The index is passed on unchecked, so a test can give one past the end. Settling before the
  // return means the opening messages are already in the bus when the caller looks.
  std::shared_ptr<PhotoCommentViewController> open(Value photos, long long index) {
    auto screen = base::make<PhotoCommentViewController>();
    screen->initWithJS(Value::dictionary({{"imageArray", photos}, {"index", Value(index)}}));
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  static Value five() {
    Value photos = Value::array();
    // The third photo, w3, gets space type 2 and so has no comment address. It lies between photos
    // that have one, which lets swipes from both sides arrive at it.
    for (int i = 1; i <= 5; ++i) photos.append(photo("w" + std::to_string(i), i == 3 ? 2 : 4));
    return photos;
  }
  std::shared_ptr<Bus> bus_;
};

TEST_F(PhotoWallPageTest, SwipesPageThroughThePhotosWithTheirOwnComments) {
  auto screen = open(five(), 0);
  auto page = screen->controller();
  ASSERT_TRUE(page);
  EXPECT_EQ(screen->tabrinNavigationItem()->title(), "小红的照片墙  1/5");
  EXPECT_EQ(page->parentViewController(), screen);
  ASSERT_EQ(bus_->args(kSpaceMsgPost).size(), 1u);
  EXPECT_EQ(bus_->args(kSpaceMsgPost)[0].stringValue(), ApiURL::user("/myspace/9001/w1"));
  EXPECT_EQ(page->commentUrl(), ApiURL::user("/campus/myspace/9001/w1/comment?after=1&limit=20"));

  // At the first photo a rightward swipe does nothing.
  screen->swipeRight();
  EXPECT_EQ(screen->curIndex(), 0u);
  // No transition either: a refused swipe must not play the push over the same photo.
  EXPECT_FALSE(page->view()->layer().animationForKey(PhotoCommentChildController::kTransitionKey));

  struct Step {
    bool left;
    std::size_t index;
    const char* title;
    const char* id;
    bool comments;  // the photo's kind has a comment address
    const char* subtype;
  };
  // The walk goes from index 0 to 3 and back to 2. The title shows the index plus one, and w3 is
  // reached once from the left and once from the right, so an address or comments kept from either
  // neighbour would show up.
  const Step steps[] = {
      {true, 1, "小红的照片墙  2/5", "w2", true, "fromRight"},
      {true, 2, "小红的照片墙  3/5", "w3", false, "fromRight"},
      {true, 3, "小红的照片墙  4/5", "w4", true, "fromRight"},
      {false, 2, "小红的照片墙  3/5", "w3", false, "fromLeft"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.title);
    // Cleared for each step, so the single detail request expected below belongs to this swipe.
    bus_->sent.clear();
    if (s.left) screen->swipeLeft(); else screen->swipeRight();
    EXPECT_EQ(screen->curIndex(), s.index);
    EXPECT_EQ(screen->tabrinNavigationItem()->title(), s.title);
    ASSERT_TRUE(screen->tabrinNavigationBar() && screen->tabrinNavigationBar()->titleLabel());
    EXPECT_EQ(screen->tabrinNavigationBar()->titleLabel()->text(), s.title) << "the bar shows the photo's place";
    EXPECT_EQ(page->msg()->messageId, s.id);
    EXPECT_TRUE(page->isFirstRequest()) << "comments start again";
    EXPECT_TRUE(page->spaceCommentsArr().empty());
    ASSERT_EQ(bus_->args(kSpaceMsgPost).size(), 1u);
    EXPECT_EQ(page->commentUrl().empty(), !s.comments);
    // Read straight after the swipe, before the settle at the end of the step lets the page's
    // animations and queued work go on.
    auto transition = std::dynamic_pointer_cast<ui::TransitionAnimation>(
        page->view()->layer().animationForKey(PhotoCommentChildController::kTransitionKey));
    ASSERT_TRUE(transition);
    EXPECT_EQ(transition->type(), "push");
    EXPECT_EQ(transition->subtype(), s.subtype);
    EXPECT_DOUBLE_EQ(transition->duration(), 0.3);
    // The post detail of the photo shown asks for its first comment page, if it has an address.
    page->handleMessage(kSpaceMsgPost, 0, Value::dictionary({{"spacemessage", Value::dictionary({{"message", Value(s.id)}})}}));
    EXPECT_EQ(bus_->args(kSpaceMsgCommentsFirst).size(), s.comments ? 1u : 0u);
    settle();
  }
  // A reply for the photo shown before changes nothing.
  page->handleMessage(kSpaceMsgCommentsFirst, 0, Value::dictionary({
      {"VxUploadModule_url", Value(ApiURL::user("/campus/myspace/9001/w4/comment?after=1&limit=20"))},
      {"spacemessage", Value::dictionary({{"message", Value("w4")},
                                          {"realtimeInfo", Value::dictionary({{"commendation_count", Value(9)}})}})}}));
  EXPECT_TRUE(page->isFirstRequest());
  EXPECT_EQ(page->functionView()->getCommendationCount(), 0);

  // At the last photo a leftward swipe does nothing.
  auto last = open(five(), 9);
  EXPECT_EQ(last->curIndex(), 4u) << "an index past the end shows the last photo";
  last->swipeLeft();
  EXPECT_EQ(last->curIndex(), 4u);
  EXPECT_EQ(last->tabrinNavigationItem()->title(), "小红的照片墙  5/5");
}

TEST_F(PhotoWallPageTest, PhotoFrameBarAndHeader) {
  auto screen = open(five(), 0);
  auto page = screen->controller();
  const double w = page->view()->frame().width();
  const gfx::Rect frame = page->detailImageViewSize(gfx::Size(640, 480));
  // The photo is 12 wider than the page on each side and its height keeps the proportions: in a
  // view 320 wide it is 344 wide and 480 * 344 / 640 = 258 high.
  EXPECT_EQ(frame, gfx::Rect(-12, -12, w + 24, 480 * (w + 24) / 640));
  // Sizes that cannot be scaled take the placeholder's proportions.
  auto placeholder = gfx::Image::named("common_pic_default");
  ASSERT_TRUE(placeholder);
  const gfx::Rect fallback = page->detailImageViewSize(placeholder->size());
  // A zero or negative side, NaN and infinity would all make the scaling give a useless frame, and
  // dividing by a zero width has no usable result. Each must give the same frame as the
  // placeholder's own size.
  for (const gfx::Size bad : {gfx::Size(0, 480), gfx::Size(640, 0), gfx::Size(-1, 5),
                              gfx::Size(std::numeric_limits<double>::quiet_NaN(), 480),
                              gfx::Size(std::numeric_limits<double>::infinity(), 480)}) {
    EXPECT_EQ(page->detailImageViewSize(bad), fallback);
  }
  // Nothing cached: the placeholder, framed as such; the bar under the photo, the header 41 more.
  ASSERT_TRUE(page->photoView());
  EXPECT_EQ(page->photoView()->frame(), fallback);
  EXPECT_DOUBLE_EQ(page->functionView()->frame().y(), fallback.height());
  EXPECT_DOUBLE_EQ(page->headView()->frame().height(), fallback.height() + 41);
  auto image = controls_test::render(*screen->view(), "photo_wall_page");
  ASSERT_TRUE(image);
  // The image shows the whole screen view, so points inside the bar and the photo are converted to
  // that view's coordinates before they are probed.
  const gfx::Point bar = page->functionView()->convertPointToView(gfx::Point(20, 18), screen->view().get());
  EXPECT_FALSE(controls_test::probe(*image, bar.x, bar.y).near(255, 255, 255, 4)) << "the bar's like button";
  const gfx::Point middle = page->photoView()->convertPointToView(
      gfx::Point(fallback.width() / 2, fallback.height() / 2 + 12), screen->view().get());
  const auto shown = controls_test::probe(*image, middle.x, middle.y);
  EXPECT_FALSE(shown.near(244, 244, 244, 6)) << "the placeholder picture " << shown;
  // The picture arrives: the photo and the header take its height.
  page->pictureArrived(gfx::Image::blank(640, 480, 1.0));
  // The blank picture is 640 by 480, so the height follows the same formula as above, and the
  // header stays 41 taller than the photo.
  EXPECT_DOUBLE_EQ(page->photoView()->frame().height(), 480 * (w + 24) / 640);
  EXPECT_DOUBLE_EQ(page->headView()->frame().height(), 480 * (w + 24) / 640 + 41);
}

TEST_F(PhotoWallPageTest, LikeCommentAndBrowse) {
  auto screen = open(five(), 1);
  auto page = screen->controller();
  auto& bar = *page->functionView();
  // Liked already (the live counters say so): a tap sends nothing.
  page->handleMessage(kSpaceMsgCommentsFirst, 0, Value::dictionary({
      {"VxUploadModule_url", Value(page->commentUrl())},
      {"spacemessage", Value::dictionary({{"message", Value("w2")},
                                          {"realtimeInfo", Value::dictionary({{"commendation_flag", Value("true")},
                                                                              {"commendation_count", Value(4)}})}})}}));
  page->refreshHeader();
  EXPECT_EQ(bar.loveBtn()->titleForState(ui::kControlStateNormal), "已喜欢");
  bus_->sent.clear();
  page->likeTheNews(*bar.loveBtn());
  EXPECT_TRUE(bus_->args(kTaskMsgPraiseNewsAgain).empty());
  // Not liked: one like, the button off until the answer.
  screen->swipeLeft();
  settle();
  ASSERT_EQ(bar.loveBtn()->titleForState(ui::kControlStateNormal), "喜欢");
  page->likeTheNews(*bar.loveBtn());
  ASSERT_EQ(bus_->args(kTaskMsgPraiseNewsAgain).size(), 1u);
  // The like goes out for w3 although that photo has no comment address; the two rules do not
  // depend on each other.
  EXPECT_EQ(bus_->args(kTaskMsgPraiseNewsAgain)[0].stringValue(),
            ApiURL::user("/campus/myspace/praise/space_message/w3?version=1"));
  // The bus sends back no answer, so the button is still off here and for the rest of the test.
  EXPECT_FALSE(bar.loveBtn()->isEnabled());
  page->actionComment(*bar.commentBtn());
  settle();
  EXPECT_EQ(nav_->topViewController()->className(), "WriteCommentController");
  nav_->popViewControllerAnimated(false);
  settle();
  // A guest: the login prompt, nothing sent.
  signIn("");
  bus_->sent.clear();
  root_->results.clear();
  page->likeTheNews(*bar.loveBtn());
  page->actionComment(*bar.commentBtn());
  settle();
  EXPECT_TRUE(bus_->sent.empty());
  // One prompt for the like and one for the comment.
  EXPECT_EQ(rootResults(kTaskMsgGuestRefused).size(), 2u);
  // Browsing: every photo of the wall, the one shown as the default.
  page->actionBrowsePhoto();
  settle();
  ASSERT_EQ(root_->results.back().type, kTaskMsgBrowseResource);
  const Value arg = root_->results.back().arg;
  // All five photos are handed over, not just the current one, and the default is a resource item
  // made from the photo shown, w3, with its full picture address.
  ASSERT_EQ(arg["resources"].count(), 5u);
  auto shown = arg["default"].objectAs<ResourceItem>();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->uri, "/files/w3.jpg");
  EXPECT_EQ(shown->type, ResourceItem::kImage);
}

TEST_F(PhotoWallPageTest, ButtonRowAndRecordsThatAreNoPosts) {
  // The 300-wide row is cut into three slots of 100, each button 10 in from both sides: x is 10
  // for the first and 2 * 100 + 10 = 210 for the third, 80 wide. The row's own y of 5 must not
  // appear in the buttons, whose frames are relative to the row.
  auto row = ui::View::create(gfx::Rect(0, 5, 300, 30));
  for (int i = 0; i < 3; ++i) row->addSubview(ui::View::create(gfx::Rect()));
  PhotoCommentChildController::layoutButtonsInView(*row);
  EXPECT_EQ(row->subviews()[0]->frame(), gfx::Rect(10, 0, 80, 30));
  EXPECT_EQ(row->subviews()[2]->frame(), gfx::Rect(210, 0, 80, 30));
  // A record that cannot be read as a post gives no photo page, and without a page no detail
  // request is sent.
  auto screen = open(Value::array({Value("not a post")}), 0);
  EXPECT_FALSE(screen->controller());
  EXPECT_TRUE(bus_->args(kSpaceMsgPost).empty());
}

}  // namespace
}  // namespace photo_wall_page_test
