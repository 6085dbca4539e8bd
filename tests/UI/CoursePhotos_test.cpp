// The course-photo browser on a bus that records what it sends and answers the stored-photo
// read from its rows: the own empty album's add button and toolbar after the fetch (its bars
// kept up: nothing under them to tap them back with), a picked file shown at once (and still
// shown once its upload failed), the delete item coming and going with the photos, another
// user's empty album closing itself after 2 s only while on top, and a failed fetch showing
// nothing. PNG of an album with a photo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/ClassList/Controllers/CoursePhotoBrowser.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Home/HomePageViewController.h"
#include "tests/UI/DemoAppTest.h"
#include "tests/UI/FrameworkTestSupport.h"
#include "tools/demo-server/DemoServer.h"
#include "tests/UI/RecordingBus.h"

namespace course_photos_test {
namespace {

using base::Value;

// The user id SetUp puts in the session. A browser opened with it is the owner's own and offers
// add and delete; one opened with kClassmate has no toolbar items.
constexpr const char* kMe = "20001";
constexpr const char* kClassmate = "20002";

// Records what is sent; 800013 answers its rows (the test's owner's).
class PhotoBus : public controls_test::RecordingBus {
 public:
  // The base class records first, so a read that is answered here still shows up in of(). Each
  // read builds a fresh array from rows, so a test that changes rows sees the change at the
  // browser's next read. Other messages get an empty Value.
  Value handMessage(int type, Value arg, TaskHook hook) override {
    RecordingBus::handMessage(type, arg, hook);
    if (type != kTaskMsgCoursePhotoRead) return Value();
    Value out = Value::array();
    for (const Value& row : rows) out.append(row);
    return out;
  }
  // Given out for whichever owner is asked about, since handMessage doesn't look at arg. Set it
  // before the broadcast that makes the browser read again.
  std::vector<Value> rows;
};

// The stored row of a photo post of the current user, as the provisional row is made.
Value photoRow(const std::string& file, int status) {
  // The one content item carries just the file and type "3"; the post around it has message type
  // 10 and space type 0, the same values the upload test finds in a picked photo's post.
  auto content = ContentInfo::generateContentWithItem("", file, "", "", "3");
  auto post = DMSpace::generateSpacewithContentArray(Value::array({Value(content)}), 10, 0, kMe);
  return DMSpace::generatePersonalSpaceDictionary(post, status);
}

// Drives the browser by hand. The bus only records and answers reads, so nothing comes back by
// itself: open() sends the list request, answerFetch() plays the reply, and photosChanged()
// announces new rows. Each helper works on the browser opened last.
class CoursePhotosTest : public framework_test::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The session and the toast are singletons that outlive a test. Without the release and the
    // cleared text, an earlier test's account or message could leak into this one, and the checks
    // for an empty toast would fail.
    CampusSingleton::releaseInstance();
    auto account = base::make<DMAccount>();
    account->userID = kMe;
    CampusSingleton::sharedInstance()->setAccount(DMAccount::sessionValue(account));
    TabrinToast::instance()->msgLabel().setText("");
    Global::registerMessageHandle(bus_);
    // The root of the navigation stack. It is what remains on top once a browser closes, so the
    // closing test compares against it.
    below_ = base::make<TabrinContainerController>();
    show(below_);
  }
  void TearDown() override {
    // The fixture's own references go first, the browser before the screen under it, while the
    // base fixture is still up.
    browser_.reset();
    below_.reset();
    FrameworkTest::TearDown();
  }

  // Pushes without animation and settles, so the list request is already on the bus when this
  // returns. It also replaces browser_, which the other helpers use.
  std::shared_ptr<CoursePhotoBrowser> open(const std::string& owner) {
    browser_ = base::make<CoursePhotoBrowser>();
    browser_->initWithUserID(owner);
    nav_->pushViewController(browser_, false);
    settle();
    return browser_;
  }
  // The list reply as the engine hands it on, then its store's broadcast, as the plug-in does.
  void answerFetch(int result, const std::string& owner, bool settled = true) {
    // The URL is what ties a reply to a browser: it has to name the owner, as in
    // /myspace/20001/messages/10 for kMe. The message list stays empty because the photos shown
    // come from the bus's rows, not from this reply.
    const Value reply = Value::dictionary(
        {{"VxUploadModule_url", ApiURL::user("/myspace/%@/messages/10", {owner})}, {"spacemessages", Value::array()}});
    browser_->handleMessage(kTaskMsgCoursePhotoList, result, reply);
    // Only a successful list gets stored, so only then is there a store broadcast to play.
    if (result == 0) browser_->handleMessage(kTaskMsgCoursePhotoStore, 0, Value());
    // Settling would also run delayed calls. The other branch runs just what is due now, so the
    // closing test can count its 2 s from this point.
    if (settled) settle();
    else env_.runUntilIdle();
  }
  void photosChanged() {
    browser_->handleMessage(kTaskMsg_RefreshCoursePhoto, 0, Value());
    settle();
  }
  std::vector<std::string> toolbar() {
    std::vector<std::string> out;
    // A null item is the flexible gap between buttons. Items are matched by identity, and an
    // unknown one becomes "?", so it breaks the comparison instead of going unnoticed.
    for (const auto& item : browser_->userToolbarItems())
      out.push_back(!item ? "space" : item.get() == browser_->addItem() ? "add" : item.get() == browser_->deleteItem() ? "delete" : "?");
    return out;
  }
  std::string toastText() const { return TabrinToast::instance()->msgLabel().text(); }

  std::shared_ptr<PhotoBus> bus_ = base::make<PhotoBus>();
  std::shared_ptr<TabrinContainerController> below_;
  std::shared_ptr<CoursePhotoBrowser> browser_;
};

TEST_F(CoursePhotosTest, TheOwnEmptyAlbumOffersTheAddButtonOnlyAfterTheFetch) {
  auto browser = open(kMe);
  // Opening must ask exactly once, and asked[0] below relies on that.
  const auto asked = bus_->of(kTaskMsgCoursePhotoList);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].stringValue(), ApiURL::user("/myspace/20001/messages/10?after=0&limit=100"));
  EXPECT_TRUE(browser->progressHUD()->isShowing());
  EXPECT_EQ(browser->progressHUD()->labelText(), "加载中...");
  EXPECT_TRUE(browser->addPhotoBtn()->isHidden()) << "not before the fetch";

  answerFetch(0, kMe);
  EXPECT_FALSE(browser->progressHUD()->isShowing());
  ASSERT_EQ(bus_->of(kTaskMsgCoursePhotoStore).size(), 1u) << "the reply is stored";
  EXPECT_TRUE(browser->requested());
  EXPECT_FALSE(browser->addPhotoBtn()->isHidden());
  EXPECT_EQ(browser->addPhotoBtn()->titleForState(ui::kControlStateNormal), "还没上传课程照\n点击添加");
  EXPECT_EQ(browser->addPhotoBtn()->titleLabel()->numberOfLines(), 2);
  EXPECT_DOUBLE_EQ(browser->addPhotoBtn()->center().x, browser->view()->bounds().midX());
  EXPECT_DOUBLE_EQ(browser->addPhotoBtn()->center().y, browser->view()->bounds().midY());
  // With no photo there is neither a delete item nor the gap that would part it from add.
  EXPECT_EQ(toolbar(), std::vector<std::string>{"add"});
  EXPECT_EQ(toastText(), "");
  EXPECT_FALSE(browser->areControlsHidden()) << "long after the fetch: the bars hold the only way back";
}

TEST_F(CoursePhotosTest, APickedFileShowsAtOnceStaysWhenItsUploadFailsAndTheDeleteItemFollowsThePhotos) {
  auto browser = open(kMe);
  answerFetch(0, kMe);
  const std::string file = base::AppFolders::caches() + "/course-photo.png";
  // Written before the file is picked, because the page loads from it. The plain colour is what
  // the probes look for in the render further down.
  ASSERT_TRUE(controls_test::swatch(160, 120, gfx::Color::fromRGB255(40, 120, 200))->writePng(file));

  browser->passSyncFile(file, 3, 0);
  const auto uploads = bus_->of(kTaskMsgCoursePhotoUpload);
  ASSERT_EQ(uploads.size(), 1u);
  // Kept for the rest of the test: the rows below are made from this same post, and its messageId
  // is what the delete must name.
  auto post = uploads[0].objectAs<DMSpace>();
  ASSERT_TRUE(post);
  EXPECT_EQ(post->messageType, 10);
  EXPECT_EQ(post->spaceType, 0);
  EXPECT_EQ(post->owner, kMe);
  auto item = post->contentArray[0].objectAs<ContentInfo>();
  ASSERT_TRUE(item);
  EXPECT_EQ(item->itemURL, file);
  EXPECT_EQ(item->itemType, "3");

  // The provisional row (status 1), then the same row marked failed (201).
  for (int status : {1, 201}) {
    SCOPED_TRACE(status);
    bus_->rows = {DMSpace::generatePersonalSpaceDictionary(post, status)};
    photosChanged();
    EXPECT_EQ(browser->numberOfResources(), 1u) << "the page shows from the local file";
    EXPECT_TRUE(browser->addPhotoBtn()->isHidden());
    EXPECT_EQ(toolbar(), (std::vector<std::string>{"delete", "space", "add"}));
  }
  EXPECT_EQ(browser->photoList()[0]->status, "201");

  // Brings the bars up so that the render has the toolbar lying over the photo.
  browser->setControlsHidden(false, false, true);
  window_->layoutIfNeeded();
  auto image = controls_test::renderScreen("course-photos");
  ASSERT_TRUE(image);
  // A null target view gives window coordinates, which is what probing the rendered screen needs.
  const gfx::Point middle = browser->view()->convertPointToView(browser->view()->bounds().center(), nullptr);
  EXPECT_TRUE(controls_test::probe(*image, middle.x, middle.y).near(40, 120, 200)) << "the photo fills the page";
  const gfx::Rect bar = browser->toolbar()->convertRectToView(browser->toolbar()->bounds(), nullptr);
  EXPECT_TRUE(browser->toolbar()->superview());
  EXPECT_FALSE(controls_test::probe(*image, bar.midX(), bar.midY()).near(40, 120, 200)) << "the toolbar over it";

  browser->actionDeletePhoto();
  const auto deletes = bus_->of(kTaskMsgCoursePhotoDelete);
  ASSERT_EQ(deletes.size(), 1u);
  EXPECT_EQ(deletes[0].stringValue(), post->messageId);
  // The bus deletes nothing itself. Emptying the rows stands for the store having dropped the
  // post, and the browser learns of it through the broadcast.
  bus_->rows.clear();
  photosChanged();
  EXPECT_EQ(browser->numberOfResources(), 0u);
  EXPECT_FALSE(browser->addPhotoBtn()->isHidden()) << "the last photo gone";
  EXPECT_EQ(toolbar(), std::vector<std::string>{"add"});
}

TEST_F(CoursePhotosTest, AnotherUsersEmptyAlbumSaysSoAndClosesAfterTwoSecondsOnlyWhileOnTop) {
  // Stay leaves the browser on top, Covered puts another screen over it for 1 s, and Left pops it
  // straight after the fetch.
  enum class Then { Stay, Covered, Left };
  for (Then then : {Then::Stay, Then::Covered, Then::Left}) {
    SCOPED_TRACE(static_cast<int>(then));
    // Cleared in each round, or the text left by the round before would satisfy the toast check.
    TabrinToast::instance()->msgLabel().setText("");
    auto browser = open(kClassmate);
    EXPECT_TRUE(browser->userToolbarItems().empty());
    // Not settled: the closing is a delayed call.
    answerFetch(0, kClassmate, false);
    EXPECT_TRUE(browser->addPhotoBtn()->isHidden());
    if (then == Then::Covered) {
      // Covered for a moment and shown again: the closing was cancelled when it disappeared.
      nav_->pushViewController(base::make<TabrinContainerController>(), false);
      env_.fastForwardBy(1.0);
      nav_->popViewControllerAnimated(false);
    } else if (then == Then::Left) {
      nav_->popViewControllerAnimated(false);
    }
    // Every case stands at 1.9 s after the fetch here: Covered has already used 1.0 s, so 1.0 +
    // 0.9. The 0.2 s step below then crosses the 2 s mark, to 2.1 s.
    env_.fastForwardBy(then == Then::Covered ? 0.9 : 1.9);
    EXPECT_EQ(toastText(), "该同学暂未上传课程照...");
    // Taken just short of the mark, so Stay can tell closing on time from closing too early.
    const auto before = nav_->topViewController();
    env_.fastForwardBy(0.2);
    settle();
    switch (then) {
      case Then::Stay:
        EXPECT_EQ(before, browser) << "not before 2 s";
        EXPECT_EQ(nav_->topViewController(), below_);
        break;
      case Then::Covered:
        EXPECT_EQ(nav_->topViewController(), browser);
        // The browser is still on the stack in this case and must go, so the next round starts
        // with only below_.
        nav_->popToRootViewControllerAnimated(false);
        break;
      case Then::Left:
        EXPECT_EQ(nav_->topViewController(), below_) << "the screen below stays";
        EXPECT_EQ(nav_->viewControllers().size(), 1u);
        break;
    }
    settle();
  }
}

TEST_F(CoursePhotosTest, AFailedFetchShowsNothingAndSaysNothing) {
  for (const char* owner : {kMe, kClassmate}) {
    SCOPED_TRACE(owner);
    // The bus is shared by both rounds, and open() and the store checks must not see the first
    // owner's messages.
    bus_->sent.clear();
    // A stored row is on offer on purpose: with no rows, a count of 0 would prove nothing about
    // the failed fetch.
    bus_->rows = {photoRow("files/old.jpg", 0)};
    auto browser = open(owner);
    answerFetch(-1, owner);
    EXPECT_FALSE(browser->progressHUD()->isShowing());
    EXPECT_TRUE(bus_->of(kTaskMsgCoursePhotoStore).empty());
    EXPECT_FALSE(browser->requested());
    EXPECT_EQ(browser->numberOfResources(), 0u) << "what was stored earlier is not shown";
    EXPECT_TRUE(browser->addPhotoBtn()->isHidden());
    EXPECT_EQ(toastText(), "");
    // Another browser's list is not this one's.
    browser->handleMessage(kTaskMsgCoursePhotoList, 0,
                           Value::dictionary({{"VxUploadModule_url", ApiURL::user("/myspace/30009/messages/10")}}));
    EXPECT_TRUE(bus_->of(kTaskMsgCoursePhotoStore).empty());
    nav_->popToRootViewControllerAnimated(false);
    settle();
  }
}


// ---- against the demo server and the course plug-in -----------------------------------------

class CoursePhotosDemoTest : public apptest::DemoAppTest {};

// Here the real plug-in and the demo server answer, so the steps are waited for rather than
// played. The provisional row and its later failure both come from the upload itself.
TEST_F(CoursePhotosDemoTest, APickedPhotoShowsAtOnceAndStaysMarkedFailedWhenThePostIsRefused) {
  logIn("20001");
  auto home = std::dynamic_pointer_cast<HomePageViewController>(Global::getController(HomePageViewController::staticClass()));
  ASSERT_TRUE(home);
  auto browser = base::make<CoursePhotoBrowser>();
  browser->initWithUserID("20001");
  home->navigationController()->pushViewController(browser, true);
  // requested() turns true only after a successful list, so the empty album is known before the
  // add button is checked.
  ASSERT_TRUE(waitFor([&] { return browser->requested(); }));
  settle();
  EXPECT_FALSE(browser->addPhotoBtn()->isHidden()) << "an own empty album";

  // Has to be in place before the file is passed on, since the upload starts from there. The reply
  // is a bare status "7", which the client takes as a refusal.
  core.server().addRoute(demo::DemoServer::Host::Api, "POST", "/{uid}/myspace/personal",
                         [](const demo::RecordedRequest&, const demo::DemoServer::Params&) {
                           return demo::DemoReply::statusOnly("7");
                         });
  const std::string file = base::AppFolders::caches() + "/picked-course-photo.png";
  ASSERT_TRUE(controls_test::swatch(120, 90, gfx::Color::fromRGB255(200, 80, 40))->writePng(file));
  browser->passSyncFile(file, 3, 0);
  ASSERT_TRUE(waitFor([&] { return browser->numberOfResources() == 1u; })) << "the provisional page";
  EXPECT_TRUE(browser->addPhotoBtn()->isHidden());
  // The list is checked for being empty on each poll before its first entry is read.
  ASSERT_TRUE(waitFor([&] { return !browser->photoList().empty() && browser->photoList()[0]->status == "201"; }));
  // Gives a removal that might follow the failure time to happen, so the count below shows that
  // the photo really stays.
  settle(1.0);
  EXPECT_EQ(browser->numberOfResources(), 1u) << "the failed photo stays";
  EXPECT_EQ(browser->userToolbarItems().size(), 3u) << "delete, space, add";
}

}  // namespace
}  // namespace course_photos_test
