// The session's helpers for stored picture references, picked pictures, thumbnails, the
// avatar size and the keyboard.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/Window.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinFoundation/Session/CampusSingleton.h"

namespace session_images_test {
namespace {

using gfx::Size;

// Draws a filled picture in memory, so the size cases below need no image files.
std::shared_ptr<gfx::Image> picture(double w, double h) {
  gfx::ImageContext c(Size(w, h), false, 1);
  c.setFillColor(gfx::Color(0, 0, 1));
  c.fillRect(gfx::Rect(0, 0, w, h));
  return c.image();
}

// The download host must be set before a test converts a reference, since host-relative references
// are put under it. TearDown resets the settings so that neither this host nor the API host one
// test adds reaches another test.
class SessionImagesTest : public ::testing::Test {
 protected:
  void SetUp() override { base::Settings::set("download_host", base::Value("http://files.test:8080")); }
  void TearDown() override { base::Settings::reset(); }
  base::test::TaskEnvironment env;
};

// A reference counts as a full URL by its scheme with the separator, not by its first letters:
// "httpsx/a.jpg" is a path and goes under the host. A missing leading slash is supplied, so
// "upload/a.jpg" and "/upload/a.jpg" give the same URL, and an empty reference stays empty instead
// of becoming the bare host.
TEST_F(SessionImagesTest, StoredReferencesBecomeURLs) {
  struct Case {
    const char* reference;
    const char* url;
  } cases[] = {
      {"", ""},
      {"http://x.test/a.jpg", "http://x.test/a.jpg"},
      {"https://x.test/a.jpg", "https://x.test/a.jpg"},
      {"assets-library://asset/1", "assets-library://asset/1"},
      {"/var/mobile/x.jpg", "http://files.test:8080/var/mobile/x.jpg"},
      {"upload/a.jpg", "http://files.test:8080/upload/a.jpg"},
      {"/upload/a.jpg", "http://files.test:8080/upload/a.jpg"},
      {"httpsx/a.jpg", "http://files.test:8080/httpsx/a.jpg"},
  };
  for (const auto& c : cases) EXPECT_EQ(CampusSingleton::convertNeedPath(c.reference), c.url) << c.reference;

  // The cache is asked under the reference's full URL.
  EXPECT_FALSE(CampusSingleton::imageCachedAtURI("/upload/a.jpg"));
  // The file is stored under the URL written out by hand, so both spellings of the reference have
  // to convert to exactly that key to find it.
  auto cache = net::ImageCache::shared();
  base::FileUtil::createDirectory(cache->folder());
  // The content is not a picture, so a positive answer cannot depend on decoding the file.
  base::FileUtil::writeFile(cache->cachePathForKey("http://files.test:8080/upload/a.jpg"), "jpeg");
  EXPECT_TRUE(CampusSingleton::imageCachedAtURI("/upload/a.jpg"));
  EXPECT_TRUE(CampusSingleton::imageCachedAtURI("upload/a.jpg"));
  // An empty reference converts to an empty URL, and that counts as not cached.
  EXPECT_FALSE(CampusSingleton::imageCachedAtURI(""));
}

// A peer's message names its items' addresses: only a path on the download host is fetched
// (from the API host, with the viewer's credentials, where the server checks the chat's readers);
// any other address would make the viewer's client fetch it with those credentials or on the
// viewer's network, and shows as a broken item instead.
TEST_F(SessionImagesTest, AChatItemIsFetchedOnlyWhenItsAddressIsAPathOnTheDownloadHost) {
  // No account is set in this test, so the viewer's id in the API path is 0. That is why the same
  // address with 20002 in its place gives an empty result.
  base::Settings::set("api_base", base::Value("https://api.test:8443"));
  // The path travels as one percent-encoded query value: "/a b?c=1&d" becomes
  // "%2Fa%20b%3Fc%3D1%26d", so its own ? and & cannot split the query.
  const std::string media = "https://api.test:8443/0/media?path=";
  // A file under the documents folder is accepted with or without the file scheme. The keystore
  // case further down lies under the app's root but outside documents, and gives an empty result.
  const std::string own = base::AppFolders::documents() + "/PM/voice.amr";
  struct Case {
    std::string address;
    std::string url;
  } cases[] = {
      {"", ""},
      {"/files/upload/ab12", media + "%2Ffiles%2Fupload%2Fab12"},
      {"files/media/voice1.amr", media + "%2Ffiles%2Fmedia%2Fvoice1.amr"},
      {"http://files.test:8080/files/upload/ab12_thumbnail", media + "%2Ffiles%2Fupload%2Fab12_thumbnail"},
      {"http://files.test:8080/a b?c=1&d", media + "%2Fa%20b%3Fc%3D1%26d"},
      // This user's form of a download-host path, handed on by the tile: as it is.
      {media + "%2Fa", media + "%2Fa"},
      // The sender's own message before its upload: its file in the app's folders.
      {own, "file://" + own},
      {"file://" + own, "file://" + own},
      // Anything else: broken, nothing fetched.
      {"http://files.test:80801/x.jpg", ""},
      {"http://files.test:8080", ""},
      {"http://files.test:8080.evil.test/x.jpg", ""},
      {"http://other.test/files/a.jpg", ""},
      {"https://files.test:8080/files/a.jpg", ""},
      {"http://192.168.1.1/admin", ""},
      {"http://127.0.0.1:631/jobs", ""},
      {"https://api.test:8443/20002/media?path=%2Fa", ""},
      {"https://api.test:8443/20002/friend", ""},
      {"https://api.test:8443/0/friend", ""},
      {media + "%2Fa&x=1", ""},
      {media + "a", ""},
      {"file:///etc/passwd", ""},
      {"file://" + base::AppFolders::root() + "/Secure/app.keystore", ""},
      {"assets-library://asset/1", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CampusSingleton::chatMediaURL(c.address), c.url) << c.address;
}

// Type 1 fits the picture inside the target and only shrinks: 400x100 into 200x200 takes the
// factor 0.5 and gives 200x50, while 100x50 stays. Type 2 fits the same way but also enlarges, so
// 100x50 becomes 200x100. Type 3 brings the shorter side down to the target: 300x600 becomes
// 150x300, 100x600 is already short enough, and a square is left as it is. Types 0 and 7 change
// nothing.
TEST_F(SessionImagesTest, PickedPicturesAreResizedByType) {
  struct Case {
    int type;
    Size image;
    Size target;
    Size result;
  } cases[] = {
      {0, {400, 100}, {200, 200}, {400, 100}},
      {7, {400, 100}, {200, 200}, {400, 100}},
      {1, {100, 50}, {200, 200}, {100, 50}},
      {1, {400, 100}, {200, 200}, {200, 50}},
      {2, {100, 50}, {200, 200}, {200, 100}},
      {3, {300, 600}, {150, 150}, {150, 300}},
      {3, {600, 300}, {150, 150}, {300, 150}},
      {3, {100, 600}, {150, 150}, {100, 600}},
      {3, {600, 600}, {150, 150}, {600, 600}},
  };
  for (const auto& c : cases) {
    auto original = picture(c.image.width, c.image.height);
    auto resized = CampusSingleton::reSizeImageFrom(original, c.type, c.target);
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->size(), c.result) << "type " << c.type << " " << c.image.width << "x" << c.image.height;
  }
  // A missing picture gives a null result, whatever the type and target.
  EXPECT_FALSE(CampusSingleton::reSizeImageFrom(nullptr, 1, Size(10, 10)));
}

TEST_F(SessionImagesTest, ThumbnailsAreJpegsThatReplaceTheirOlderCopy) {
  const std::string folder = env.appRoot();
  // The older copy is plain text that does not decode as an image, so loading a picture from this
  // path afterwards shows that the file was replaced. The thumbnail's name is the given name plus
  // "_thumbnail", with no extension.
  base::FileUtil::writeFile(folder + "/avatar_thumbnail", "old");
  CampusSingleton::saveThumbnail(*picture(40, 20), folder, "avatar");
  auto written = gfx::Image::fromFile(folder + "/avatar_thumbnail");
  ASSERT_TRUE(written);
  EXPECT_EQ(written->size(), Size(40, 20));
}

TEST_F(SessionImagesTest, TheAvatarSizeFollowsTheScreenMode) {
  const Size mode = ui::Screen::mainScreen().currentModeSize();
  // Only the modes 640x960 and 640x1136 get the large avatar. The expectation is worked out from
  // the screen at hand, so the test holds for whatever mode the environment reports.
  const bool retina = mode.width == 640 && (mode.height == 960 || mode.height == 1136);
  EXPECT_EQ(CampusSingleton::getAvatarSize(), retina ? Size(240, 240) : Size(120, 120));
}

TEST_F(SessionImagesTest, EveryTextInputOfEveryWindowGivesUpTheKeyboard) {
  // Starts from an application without windows of earlier tests, as the keyboard helpers look
  // through every window.
  ui::Application::resetForTesting();
  auto window = ui::Window::create(gfx::Rect(0, 0, 320, 568));
  window->makeKeyAndVisible();
  auto panel = ui::View::create(gfx::Rect(0, 0, 320, 200));
  auto field = ui::TextField::create(gfx::Rect(0, 0, 200, 30));
  auto text = ui::TextView::create(gfx::Rect(0, 40, 200, 80));
  // The two inputs sit at different depths: the text view directly in the window, the field one
  // view further down. The second half relies on this to show that the search goes below the first
  // level.
  panel->addSubview(field);
  window->addSubview(panel);
  window->addSubview(text);
  // An assertion that stops the test, because giving up the keyboard proves nothing unless the
  // input held it first.
  ASSERT_TRUE(text->becomeFirstResponder());
  EXPECT_TRUE(CampusSingleton::sysKeyboardIsVisible());
  CampusSingleton::hidenSysKeyBoard();
  EXPECT_FALSE(text->isFirstResponder());
  EXPECT_FALSE(CampusSingleton::sysKeyboardIsVisible());

  ASSERT_TRUE(field->becomeFirstResponder());
  // Unlike the static helper above, this one is called on the session and is given the view to
  // search from.
  CampusSingleton::sharedInstance()->resignKeyBoardInView(window);
  EXPECT_FALSE(field->isFirstResponder()) << "found below a view of its own";
  ui::Application::resetForTesting();
}

}  // namespace
}  // namespace session_images_test
