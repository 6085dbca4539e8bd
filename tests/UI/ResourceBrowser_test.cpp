// The resource browser on the real home after a login against the demo server: a 700275
// broadcast opens it on the content parts of a post, a finger pages, taps and double-taps,
// the controls follow the mock clock, a photo shows its cached thumbnail and then the picture
// from the download host, the action menu saves into the album folder, and lists that yield
// nothing open nothing. Rendered to PNG with pixel probes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/FileUtil.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/AlertPresenter.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Browser/Controller/TabrinResourceBrowser.h"
#include "UI/Browser/Model/PhotoResource.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Browser/Model/TabrinResource.h"
#include "UI/Browser/View/PhotoPage.h"
#include "UI/Browser/View/PrivScrollView.h"
#include "UI/Browser/View/VXCaptionView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/DemoAppTest.h"

namespace resource_browser_test {
namespace {

using controls_test::probe;
using controls_test::renderScreen;

std::string fixtureFile(const std::string& name) {
  const char* root = std::getenv("TABRIN_SOURCE_DIR");
  return std::string(root ? root : ".") + "/tools/demo-server/fixtures/files/files/" + name;
}

base::Value part(const std::string& url, const std::string& subURL, const std::string& type) {
  return base::Value(ContentInfo::generateContentWithItem("", url, subURL, "", type));
}

class ResourceBrowserTest : public apptest::DemoAppTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DemoAppTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(logIn("20001"));
  }

  std::shared_ptr<TabrinResourceBrowser> browser() const {
    return std::dynamic_pointer_cast<TabrinResourceBrowser>(app.navigation()->topViewController());
  }
  // Broadcasts 700275 as a screen does; true once a browser is on top.
  bool open(const base::Value& argument) {
    Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, argument);
    const bool opened = waitFor([&] { return browser() && browser()->isAppearing(); });
    settle(0.5);
    return opened;
  }
  std::shared_ptr<PhotoPage> currentPhotoPage() const {
    auto b = browser();
    return b ? std::dynamic_pointer_cast<PhotoPage>(b->pageDisplayedAtIndex(b->currentPageIndex())) : nullptr;
  }
  // The content parts of a post: three photos, a voice clip and a video.
  base::Value postParts() {
    return base::Value::array({part("/files/f1.jpg", "/files/f1_s.jpg", "3"), part("/files/f2.jpg", "/files/f2_s.jpg", "3"),
                               part("/files/f3.jpg", "/files/f3_s.jpg", "3"), part("/files/voice.amr", "", "6"),
                               part("/files/clip.3gp", "/files/c1.jpg", "5")});
  }
};

TEST_F(ResourceBrowserTest, ABroadcastOpensTheBrowserOnThePartsItCanShowAtTheDefault) {
  const base::Value parts = postParts();
  ASSERT_TRUE(open(base::Value::dictionary({{"resources", parts}, {"default", parts[2]}})));
  auto b = browser();
  EXPECT_EQ(b->resourcesArray().size(), 4u);
  EXPECT_EQ(b->titleLabel()->text(), "3 / 4");
  EXPECT_EQ(b->currentPageIndex(), 2u);
  EXPECT_TRUE(b->previousButton()->isEnabled());
  EXPECT_TRUE(b->nextButton()->isEnabled());
  EXPECT_TRUE(b->view()->ignoreGlobalPanGesture());
  // The video has the base page until its page class is registered.
  EXPECT_TRUE(b->resourcePageAtIndex(*b, 3));
  EXPECT_FALSE(b->resourcePageAtIndex(*b, 4)) << "the data source checks the index";

  // Jumps leave at most the page and its two neighbours with their resources.
  struct Jump {
    unsigned to;
    const char* title;
  };
  for (const Jump& jump : {Jump{0, "1 / 4"}, Jump{3, "4 / 4"}, Jump{1, "2 / 4"}, Jump{3, "4 / 4"}}) {
    SCOPED_TRACE(jump.title);
    b->jumpToPageAtIndex(jump.to);
    settle(0.5);
    EXPECT_EQ(b->currentPageIndex(), jump.to);
    EXPECT_EQ(b->titleLabel()->text(), jump.title);
    EXPECT_EQ(b->previousButton()->isEnabled(), jump.to > 0);
    EXPECT_EQ(b->nextButton()->isEnabled(), jump.to < 3);
    int loaded = 0;
    for (unsigned i : b->fetchedResourceIndexes()) {
      EXPECT_LE(std::abs(static_cast<int>(i) - static_cast<int>(jump.to)), 1) << i;
    }
    for (std::size_t i = 0; i < b->resourcesArray().size(); ++i) {
      if (b->resourcesArray()[i]->loadingState() != 0) {
        ++loaded;
        EXPECT_LE(std::abs(static_cast<int>(i) - static_cast<int>(jump.to)), 1) << i;
      }
    }
    EXPECT_LE(loaded, 3);
  }
  // A swipe pages as the finger goes.
  b->jumpToPageAtIndex(1);
  settle(0.5);
  driver->swipe(gfx::Point(250, 300), gfx::Point(60, 300));
  settle(1.0);
  EXPECT_EQ(b->currentPageIndex(), 2u);
  EXPECT_EQ(b->titleLabel()->text(), "3 / 4");

  // The back button leaves it; the status bar the hidden controls took comes back.
  settle(6.0);
  EXPECT_TRUE(ui::Application::sharedApplication().isStatusBarHidden());
  b->toggleControls();
  ASSERT_TRUE(driver->tap(*b->backButton()));
  EXPECT_TRUE(waitFor([&] { return app.topClass() == "RevealController"; }));
  settle(1.0);
  EXPECT_FALSE(ui::Application::sharedApplication().isStatusBarHidden());
}

TEST_F(ResourceBrowserTest, APhotoShowsItsCachedThumbnailThenThePictureWithItsZoomLimits) {
  const base::Value parts = postParts();
  const std::string thumbURL = CampusSingleton::convertNeedPath("/files/f3_s.jpg");
  const std::string fullURL = CampusSingleton::convertNeedPath("/files/f3.jpg");
  ASSERT_TRUE(net::ImageCache::shared()->store(thumbURL, *base::FileUtil::readFile(fixtureFile("f3_s.jpg"))));
  net::ImageCache::shared()->remove(fullURL);
  // What the page shows after each end of a load step of the default photo.
  struct Shown {
    int state;
    bool thumbnail;
    bool displayed;
  };
  std::vector<Shown> shown;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, kResourceLoadingDidEndNotification, nullptr, [&](const base::Notification& n) {
        auto photo = std::dynamic_pointer_cast<PhotoResource>(n.object);
        if (!photo || photo->item()->uri != "/files/f3.jpg") return;
        // After the browser has handled the same notification.
        base::MainLoop::current().performAfterDelay({}, 0, [&, photo] {
          auto page = currentPhotoPage();
          if (!page || page->resource() != photo) return;
          shown.push_back({photo->loadingState(), page->photoImageView()->image() == photo->thumbnail(),
                           page->displayed()});
        });
      });
  ASSERT_TRUE(open(base::Value::dictionary({{"resources", parts}, {"default", parts[2]}})));
  ASSERT_TRUE(waitFor([&] { return currentPhotoPage() && currentPhotoPage()->displayed(); }));
  settle(0.5);
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown.front().state, 1);
  EXPECT_TRUE(shown.front().thumbnail);
  EXPECT_FALSE(shown.front().displayed);
  EXPECT_EQ(shown.back().state, 2);
  EXPECT_FALSE(shown.back().thumbnail);
  EXPECT_TRUE(shown.back().displayed);
  EXPECT_TRUE(net::ImageCache::shared()->isCached(fullURL));

  // 640 x 640 on a page of 320 x 568: fitted to the width, zooming up to 3.
  auto page = currentPhotoPage();
  EXPECT_EQ(page->photoImageView()->image()->size(), gfx::Size(640, 640));
  EXPECT_NEAR(page->scrollView()->minimumZoomScale(), 320.0 / 640, 1e-9);
  EXPECT_NEAR(page->scrollView()->maximumZoomScale(), 3, 1e-9);
  EXPECT_NEAR(page->scrollView()->zoomScale(), 320.0 / 640, 1e-9);
  EXPECT_FALSE(page->progressHUB()->isShowing());

  // The controls are up (once the login's status-bar notices have gone); the picture is
  // centred between the bars.
  settle(8.0);
  browser()->setControlsHidden(false, false, true);
  settle(0.5);
  auto image = renderScreen("browser-photo-page");
  ASSERT_TRUE(image);
  const auto bar = probe(*image, 300, 40);  // the black translucent bar over the black page
  EXPECT_LT(bar.r + bar.g + bar.b, 60) << bar;
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(130, 25, 60, 30), 255, 255, 255)) << "the white title";
  const auto centre = probe(*image, 160, 284);  // the photograph
  EXPECT_GT(centre.r + centre.g + centre.b, 120) << centre;
  const auto above = probe(*image, 160, 100);  // black above the centred square
  EXPECT_LT(above.r + above.g + above.b, 30) << above;
}

TEST_F(ResourceBrowserTest, ControlsHideAfterFiveSecondsAndASingleTapTogglesThemButADoubleTapZooms) {
  const base::Value parts = postParts();
  ASSERT_TRUE(open(base::Value::dictionary({{"resources", parts}, {"default", parts[2]}})));
  ASSERT_TRUE(waitFor([&] { return currentPhotoPage() && currentPhotoPage()->displayed(); }));
  auto b = browser();
  // Shown now (not permanently): the 5 s start again.
  b->setControlsHidden(false, true, false);
  ASSERT_FALSE(b->areControlsHidden());
  settle(4.8);
  EXPECT_FALSE(b->areControlsHidden()) << "still up just before 5 s";
  settle(0.6);
  EXPECT_TRUE(b->areControlsHidden());
  EXPECT_EQ(b->navigationBar()->alpha(), 0);
  EXPECT_LT(b->navigationBar()->frame().maxY(), 1) << "the bar went up out of the screen";

  // A single tap shows them again, but only after the wait for a second tap.
  driver->tap(gfx::Point(160, 284));
  settle(0.4);
  EXPECT_TRUE(b->areControlsHidden());
  settle(0.2);
  EXPECT_FALSE(b->areControlsHidden());
  // A second single tap hides them, animated.
  driver->tap(gfx::Point(160, 284));
  settle(1.0);
  EXPECT_TRUE(b->areControlsHidden());

  // A double tap zooms in and never toggles.
  auto page = currentPhotoPage();
  driver->doubleTap(gfx::Point(160, 284));
  settle(1.0);
  EXPECT_TRUE(b->areControlsHidden());
  EXPECT_NEAR(page->scrollView()->zoomScale(), page->scrollView()->maximumZoomScale(), 1e-9);
  driver->doubleTap(gfx::Point(160, 284));
  settle(1.0);
  EXPECT_TRUE(b->areControlsHidden());
  EXPECT_NEAR(page->scrollView()->zoomScale(), page->scrollView()->minimumZoomScale(), 1e-9);

  // A tap followed at once by the next arrow does not toggle either.
  b->toggleControls();
  ASSERT_FALSE(b->areControlsHidden());
  driver->tap(gfx::Point(160, 284));
  b->gotoNextPage();
  settle(1.0);
  EXPECT_FALSE(b->areControlsHidden());
}

TEST_F(ResourceBrowserTest, SaveToAlbumWritesANewFileIntoTheAlbumFolderEachTime) {
  const std::string album = core.task().appRoot() + "/album";
  base::Settings::set("photo_album", base::Value(album));
  const base::Value parts = postParts();
  ASSERT_TRUE(open(base::Value::dictionary({{"resources", parts}, {"default", parts[2]}})));
  ASSERT_TRUE(waitFor([&] { return currentPhotoPage() && currentPhotoPage()->displayed(); }));
  const auto original = base::FileUtil::readFile(fixtureFile("f3.jpg"));
  ASSERT_TRUE(original);
  for (std::size_t saves = 1; saves <= 2; ++saves) {
    if (browser()->areControlsHidden()) browser()->toggleControls();
    ASSERT_TRUE(driver->tap(*browser()->actionButton()));
    settle(0.5);
    ASSERT_TRUE(ui::AlertPresenter::tapAlertButton("保存到相册"));
    settle(0.5);
    EXPECT_EQ(browser()->progressHUD()->labelText(), "保存成功");
    const auto files = base::FileUtil::contentsOfDirectory(album);
    ASSERT_EQ(files.size(), saves);
    for (const auto& name : files) EXPECT_EQ(base::FileUtil::readFile(album + "/" + name), original) << name;
    settle(2.0);
  }
}

TEST_F(ResourceBrowserTest, ListsThatYieldNoResourceOpenNothing) {
  const base::Value lists[] = {
      base::Value::array(),
      base::Value::array({part("/files/voice.amr", "", "6"), part("/files/voice2.amr", "", "6")}),
      base::Value::array({base::Value("not a part"), base::Value(7)}),
  };
  for (const auto& list : lists) {
    Global::sendMessageToControllers(kTaskMsgBrowseResource, 0, list);
    settle(1.0);
    EXPECT_EQ(app.topClass(), "RevealController");
    EXPECT_FALSE(TabrinResourceBrowser::browserForResources(list, base::Value()));
  }
  // A voice clip last in the list does not hide the photo before it.
  auto b = TabrinResourceBrowser::browserForResources(
      base::Value::array({part("/files/f1.jpg", "", "3"), part("/files/voice.amr", "", "6")}), base::Value());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->resourcesArray().size(), 1u);
}

TEST_F(ResourceBrowserTest, APictureThatDoesNotDecodeAndAPhotoWithoutAddressShowTheFailureNotice) {
  const std::string badURL = CampusSingleton::convertNeedPath("/hello.txt");
  auto noAddress = base::make<ContentInfo>();
  noAddress->itemType = "3";
  const base::Value parts = base::Value::array({part("/hello.txt", "", "3"), base::Value(noAddress)});
  ASSERT_TRUE(open(parts));
  auto b = browser();
  auto failed = [&](unsigned index) {
    auto page = std::dynamic_pointer_cast<PhotoPage>(b->pageDisplayedAtIndex(index));
    return page && page->resource() && page->resource()->loadingState() == 3 &&
           page->progressHUB()->labelText() == "载入失败!";
  };
  EXPECT_TRUE(waitFor([&] { return failed(0); }));
  EXPECT_FALSE(net::ImageCache::shared()->isCached(badURL)) << "nothing is cached from a failed download";
  b->jumpToPageAtIndex(1);
  settle(0.5);
  EXPECT_TRUE(failed(1)) << "a photo without any address fails at once";
  auto page = std::dynamic_pointer_cast<PhotoPage>(b->pageDisplayedAtIndex(1));
  EXPECT_EQ(page->progressHUB()->mode(), ui::ProgressHUD::Mode::CustomView);
  settle(8.0);
  auto image = renderScreen("browser-photo-failed");
  ASSERT_TRUE(image);
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(100, 250, 120, 90), 217, 83, 79)) << "the failure mark";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(100, 300, 120, 60), 255, 255, 255)) << "its text";
  // Nothing to save.
  if (b->areControlsHidden()) b->toggleControls();
  ASSERT_TRUE(driver->tap(*b->actionButton()));
  settle(0.5);
  EXPECT_FALSE(ui::AlertPresenter::currentAlert());
}

}  // namespace
}  // namespace resource_browser_test
