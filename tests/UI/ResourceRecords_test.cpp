// The browser's records and its photo page without a screen: the proxy URLs a resource item
// builds (what may become the local "path"), the song and video records' first state, menus
// and linked downloads, the photo album's never-overwriting saves, and the photo page's zoom
// limits by picture size.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/PhotoAlbum.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/ImageCache.h"
#include "Platform/Testing/TaskEnvironment.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/Proxy/TabrinHTTPConnection.h"
#include "TabrinData/Proxy/TabrinProxyServer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/PersistentDirectory.h"
#include "Toolkit/URLComponents.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressHUD.h"
#include "UI/Browser/Controller/VXResourceBrowser.h"
#include "UI/Browser/Model/AudioResource.h"
#include "UI/Browser/Model/PhotoResource.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Browser/Model/VideoResource.h"
#include "UI/Browser/View/PhotoPage.h"
#include "UI/Browser/View/PrivScrollView.h"
#include "UI/Browser/View/VXCaptionView.h"
#include "UI/Browser/View/VXResourcePage.h"

namespace resource_records_test {
namespace {

class ResourceRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { base::Settings::set("download_host", base::Value("http://127.0.0.1:9")); }
  void TearDown() override { base::Settings::reset(); }

  std::string voiceFile(const std::string& name) {
    const std::string path = PersistentDirectory::persistentDirectory("voice") + "/" + name;
    EXPECT_TRUE(base::FileUtil::writeFile(path, "#!AMR\nclip"));
    return path;
  }

  base::test::TaskEnvironment env_;
};

TEST_F(ResourceRecordsTest, ProxyURLsNameOnlyTheAppsOwnMediaFilesAsThePath) {
  const std::string own = voiceFile("a.amr");
  const std::string outside = base::AppFolders::documents() + "/secret.mp3";
  ASSERT_TRUE(base::FileUtil::writeFile(outside, "x"));
  struct Case {
    const char* what;
    std::string uri, local, name;
    int type;
    std::string path;  // the route's path
    const char* pathParam;  // nullptr: none
    const char* nameParam;
  };
  const Case cases[] = {
      {"a local copy in a media folder", "files/a.mp3", own, "song.mp3", 4, "/tabrin_server/files/a.mp3",
       own.c_str(), "song.mp3"},
      {"a local path outside the media folders", "files/a.mp3", outside, "", 4, "/tabrin_server/files/a.mp3",
       nullptr, nullptr},
      {"a server URI that looks like a device path", "/var/mobile/a.mp3", "", "a.mp3", 4,
       "/tabrin_server/var/mobile/a.mp3", nullptr, "a.mp3"},
      {"slashes collapse, no trailing slash", "//files//b.mp4/", "", "", 0, "/tabrin_server/files/b.mp4", nullptr,
       nullptr},
      {"spaces and letters beyond ASCII", "files/我的 歌.mp3", "", "a&b=c.mp3", 4,
       "/tabrin_server/files/我的 歌.mp3", nullptr, "a&b=c.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = ResourceItem::resourceProxyURLWithURI(c.uri, c.local, c.type, c.name);
    EXPECT_EQ(text.find(' '), std::string::npos) << text;
    URLComponents parts(text);
    EXPECT_EQ(parts.relativePath(), c.path);
    EXPECT_EQ(parts.paramaterValueForKey("type"), std::to_string(c.type));
    EXPECT_EQ(parts.paramaterValueForKey("path"), c.pathParam ? std::optional<std::string>(c.pathParam) : std::nullopt);
    EXPECT_EQ(parts.paramaterValueForKey("name"), c.nameParam ? std::optional<std::string>(c.nameParam) : std::nullopt);
    EXPECT_EQ(parts.paramaterValueForKey("token"), TabrinProxyServer::sharedInstance()->accessToken());
  }

  auto item = base::make<ResourceItem>();
  item->uri = "files/a.mp3";
  item->type = 4;
  item->meta_data = base::Value::dictionary({{"srcWidth", base::Value(1)}});
  item->setMetaDataFromJson(base::Value::dictionary({{"srcWidth", base::Value(9)}}));
  EXPECT_EQ(item->meta_data["srcWidth"].intValue(), 1);
  EXPECT_EQ(item->resourceURL(), item->resourceProxyURL());
  item->useTabrinServer = true;
  EXPECT_EQ(item->resourceURL(), "http://127.0.0.1:9/files/a.mp3");
  auto info = ContentInfo::generateContentWithItem("", "files/v.3gp", "", "", "5");
  EXPECT_EQ(URLComponents(ResourceItem::resourceProxyURLWithContentInfo(*info)).paramaterValueForKey("type"), "5");
}

TEST_F(ResourceRecordsTest, AChatsSongOrVideoIsRoutedByItsPathAndFetchedFromTheApiHost) {
  base::Settings::set("api_base", base::Value("https://127.0.0.1:8"));
  // A chat's file by its API-host address, whatever form the stored message gave its path.
  for (const std::string stored : {"/files/upload/我的 歌.mp3", "http://127.0.0.1:9/files/upload/我的 歌.mp3"}) {
    SCOPED_TRACE(stored);
    const std::string api = CampusSingleton::chatMediaURL(stored);
    ASSERT_EQ(api.rfind("https://127.0.0.1:8/", 0), 0u) << api;
    URLComponents parts(ResourceItem::resourceProxyURLWithURI(api, "", 4, "歌.mp3"));
    EXPECT_EQ(parts.relativePath(), "/tabrin_server/files/upload/我的 歌.mp3");
    EXPECT_EQ(parts.paramaterValueForKey(TabrinProxyServer::kChatKey), std::optional<std::string>("1"));
    EXPECT_EQ(TabrinHTTPConnection::remoteURLForPath(parts.relativePath(), 4, true, true), api);
  }
  const std::string video = "/files/upload/v.mp4";
  EXPECT_EQ(TabrinHTTPConnection::remoteURLForPath("/tabrin_server" + video, 5, true, true),
            CampusSingleton::chatMediaURL(video + ".high"));
  EXPECT_EQ(TabrinHTTPConnection::remoteURLForPath("/tabrin_server" + video, 5, false, true),
            CampusSingleton::chatMediaURL(video));
  // Nothing else is taken for a chat's file: more in the query, another host, a plain path.
  for (const std::string& other : std::vector<std::string>{CampusSingleton::chatMediaURL(video) + "&x=1",
                                                          "https://127.0.0.2:8/20001/media?path=%2Ffiles%2Fv.mp4", video}) {
    SCOPED_TRACE(other);
    URLComponents parts(ResourceItem::resourceProxyURLWithURI(other, "", 5, ""));
    EXPECT_EQ(parts.paramaterValueForKey(TabrinProxyServer::kChatKey), std::nullopt);
  }
}

TEST_F(ResourceRecordsTest, SongsAndVideosStartFromWhatIsOnTheDeviceAndLinkDownloadsWithTheirExtension) {
  const std::string cachedURL = "http://127.0.0.1:9/files/cached.mp3";
  ASSERT_TRUE(net::ImageCache::shared()->store(cachedURL, std::string("ID3 song")));
  struct Case {
    const char* what;
    int type;
    std::string uri, local, name;
    bool cached;
    std::vector<std::string> menu;
    std::string linkedExtension;
  };
  const std::string own = voiceFile("b.mp3");
  const Case cases[] = {
      {"a song with a local copy", 4, "files/x.mp3", own, "x.mp3", true, {}, "mp3"},
      {"a song in the cache", 4, "/files/cached.mp3", "", "", true, {}, "mp3"},
      {"a song not on the device", 4, "files/none.mp3", "", "", false, {"下载欣赏"}, "mp3"},
      {"a video without extension", 5, "files/none", "", "clip", false, {"下载观看"}, "3gp"},
      {"a video that keeps .mov", 5, "files/none.mov", "", "a.mov", false, {"下载观看"}, "mov"},
      {"a name whose extension is no plain word", 5, "files/none", "", "a./../x", false, {"下载观看"}, "3gp"},
  };
  const std::string download = PersistentDirectory::persistentDirectory("ImageCache") + "/0123abcd";
  ASSERT_TRUE(base::FileUtil::writeFile(download, "bytes"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto item = base::make<ResourceItem>();
    item->type = c.type;
    item->uri = c.uri;
    item->local_uri = c.local;
    item->name = c.name;
    std::string link;
    if (c.type == 4) {
      auto song = base::make<AudioResource>(item);
      EXPECT_EQ(song->isVideoCached(), c.cached);
      EXPECT_EQ(song->loadingState(), c.cached ? 2 : 0);
      EXPECT_EQ(song->menuList(), c.menu);
      link = song->linkMedia(download);
    } else {
      auto video = base::make<VideoResource>(item);
      EXPECT_EQ(video->isVideoCached(), c.cached);
      EXPECT_EQ(video->loadingState(), 0);
      EXPECT_EQ(video->menuList(), c.menu);
      link = video->linkMedia(download);
    }
    EXPECT_EQ(link, PersistentDirectory::persistentDirectory("AVLink") + "/0123abcd." + c.linkedExtension);
    EXPECT_EQ(base::FileUtil::readFile(link), "bytes");
  }
}

TEST_F(ResourceRecordsTest, AVideoWithoutACoverFailsAtOnceAndAPhotoWithoutAnyAddressToo) {
  for (const char* cover : {"", "  \n"}) {
    auto item = base::make<ResourceItem>();
    item->type = 5;
    item->uri = "files/v.3gp";
    item->sub_uri = cover;
    auto video = base::make<VideoResource>(item);
    video->loadResourceAndNotify();
    EXPECT_EQ(video->loadingState(), 3);
  }
  auto photo = base::make<PhotoResource>(base::make<ResourceItem>());
  photo->loadResourceAndNotify();
  EXPECT_EQ(photo->loadingState(), 3);
  EXPECT_FALSE(photo->content());
}

TEST_F(ResourceRecordsTest, ASongWhoseDownloadIsGivenUpHasNotFailed) {
  auto item = base::make<ResourceItem>();
  item->type = 4;
  item->uri = "files/far.mp3";
  auto song = base::make<AudioResource>(item);
  int ends = 0;
  auto token = base::NotificationCenter::defaultCenter().addObserver(
      {}, kResourceLoadingDidEndNotification, song, [&](const base::Notification&) { ++ends; });
  song->loadAudioAndNotify();
  EXPECT_EQ(song->loadingState(), 1);
  song->unloadResource();
  EXPECT_EQ(song->loadingState(), 0);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(song->menuList(), std::vector<std::string>{"下载欣赏"});
}

TEST_F(ResourceRecordsTest, TheAlbumNeverReplacesAPicture) {
  base::Settings::set("photo_album", base::Value(env_.appRoot() + "/album"));
  const std::string jpeg = std::string("\xff\xd8\xff\xe0", 4) + "one";
  const auto first = base::PhotoAlbum::saveImageData(jpeg);
  const auto second = base::PhotoAlbum::saveImageData(std::string("\x89PNG", 4) + "two");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(base::FileUtil::readFile(*first), jpeg);
  EXPECT_EQ(base::pathExtension(*first), "jpg");
  EXPECT_EQ(base::pathExtension(*second), "png");
  EXPECT_EQ(base::FileUtil::contentsOfDirectory(env_.appRoot() + "/album").size(), 2u);
  EXPECT_FALSE(base::PhotoAlbum::saveImageData(""));
  EXPECT_FALSE(base::PhotoAlbum::saveVideoAtPath(env_.appRoot() + "/missing.3gp"));
  base::Settings::set("photo_album", base::Value());
  EXPECT_EQ(base::PhotoAlbum::folder(), base::AppFolders::documents() + "/Photo Album");
}

TEST_F(ResourceRecordsTest, ThePhotoPageZoomLimitsFollowThePictureSize) {
  struct Case {
    int width, height;
    double minimum, maximum;
  };
  // A page of 320 x 480 points.
  const Case cases[] = {
      {640, 960, 0.5, 3},            // larger: fitted, an ordinary ratio zooms to 3
      {200, 100, 1, 4.8},            // smaller: its own size; a ratio of exactly 2 zooms to the fill
      {100, 200, 1, 3.2},            // exactly 0.5 likewise
      {3000, 500, 320.0 / 3000, 0.96},  // a panorama zooms only to its larger fill scale
      {300, 400, 1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto page = base::make<PhotoPage>();
    page->initWithBrowser(nullptr, "photoIdentifier");
    page->setFrame(gfx::Rect(0, 0, 320, 480));
    auto photo = base::make<PhotoResource>(base::make<ResourceItem>());
    photo->setImageContent(gfx::Image::blank(c.width, c.height, 1.0));
    photo->setLoadingState(2);
    page->setResource(photo);
    page->layoutPage();
    EXPECT_TRUE(page->displayed());
    EXPECT_NEAR(page->scrollView()->minimumZoomScale(), c.minimum, 1e-9);
    EXPECT_NEAR(page->scrollView()->maximumZoomScale(), c.maximum, 1e-9);
    EXPECT_NEAR(page->scrollView()->zoomScale(), c.minimum, 1e-9);
    page->scrollView()->layoutIfNeeded();
    const gfx::Rect shown = page->photoImageView()->frame();
    EXPECT_NEAR(shown.minX(), std::max(0.0, std::floor((320 - shown.width()) / 2)), 1e-9);
    EXPECT_NEAR(shown.minY(), std::max(0.0, std::floor((480 - shown.height()) / 2)), 1e-9);
  }
}

TEST_F(ResourceRecordsTest, APhotoPageShowsTheThumbnailAtTheFullSizeAndTheLoadingPercentage) {
  struct Case {
    base::Value meta;
    int thumbWidth, thumbHeight;
    double shownWidth, shownHeight;
  };
  const Case cases[] = {
      {base::Value::dictionary({{"srcWidth", base::Value(572)}, {"srcHeight", base::Value("760")}}), 143, 190, 572,
       760},
      {base::Value::dictionary({{"srcWidth", base::Value(100)}, {"srcHeight", base::Value(760)}}), 143, 190, 143, 190},
      {base::Value(), 143, 190, 143, 190},
  };
  for (const auto& c : cases) {
    auto page = base::make<PhotoPage>();
    page->initWithBrowser(nullptr, "photoIdentifier");
    page->setFrame(gfx::Rect(0, 0, 320, 480));
    auto item = base::make<ResourceItem>();
    item->meta_data = c.meta;
    auto photo = base::make<PhotoResource>(item);
    photo->setThumbnail(gfx::Image::blank(c.thumbWidth, c.thumbHeight, 1.0));
    page->setResource(photo);
    EXPECT_FALSE(page->displayed());
    EXPECT_EQ(page->photoImageView()->image(), photo->thumbnail());
    EXPECT_EQ(page->photoImageView()->bounds().size, gfx::Size(c.shownWidth, c.shownHeight));
    EXPECT_TRUE(page->progressHUB()->isShowing());
  }
  auto page = base::make<PhotoPage>();
  page->initWithBrowser(nullptr, "photoIdentifier");
  page->setResource(base::make<PhotoResource>(base::make<ResourceItem>()));
  EXPECT_EQ(page->photoImageView()->bounds().size, gfx::Image::named("load_image_default.jpg")->size());
  for (auto [progress, text] : {std::pair{0.456f, "46%"}, {1.0f, "100%"}, {0.0f, "0%"}}) {
    page->displayLoadingProgress(progress);
    EXPECT_EQ(page->progressHUB()->labelText(), "正在载入...");
    EXPECT_EQ(page->progressHUB()->detailsLabelText(), text);
  }
  page->displayResourceFailure();
  EXPECT_EQ(page->progressHUB()->labelText(), "载入失败!");
  EXPECT_EQ(page->progressHUB()->detailsLabelText(), "");
  EXPECT_EQ(page->progressHUB()->mode(), ui::ProgressHUD::Mode::CustomView);
  page->prepareForReuse();
  EXPECT_FALSE(page->resource());
  EXPECT_FALSE(page->photoImageView()->image());
  EXPECT_FALSE(page->progressHUB()->isShowing());
  EXPECT_EQ(page->progressHUB()->mode(), ui::ProgressHUD::Mode::Indeterminate);
}

TEST_F(ResourceRecordsTest, ACaptionWithoutTextHasNoHeightAndAnEmptyOneKeepsItsLine) {
  auto caption = base::make<VXCaptionView>();
  auto item = base::make<ResourceItem>();
  auto photo = base::make<PhotoResource>(item);
  caption->updateWithResource(photo);
  EXPECT_EQ(caption->sizeThatFits(gfx::Size(320, 0)), gfx::Size(320, 0));
  EXPECT_TRUE(caption->label()->isHidden());
  item->desc = "";
  caption->updateWithResource(photo);
  EXPECT_FALSE(caption->label()->isHidden());
  const double oneLine = caption->sizeThatFits(gfx::Size(320, 0)).height;
  EXPECT_GT(oneLine, 10);
  item->desc = std::string(200, 'w');
  caption->updateWithResource(photo);
  EXPECT_GT(caption->sizeThatFits(gfx::Size(320, 0)).height, oneLine);
}

// A data source of n photos without any address, on plain pages of one identifier.
class PhotoSource : public VXResourceBrowserDelegate {
 public:
  explicit PhotoSource(unsigned count) {
    for (unsigned i = 0; i < count; ++i) photos.push_back(base::make<PhotoResource>(base::make<ResourceItem>()));
  }
  unsigned numberOfResourcesInResourceBrowser(VXResourceBrowser&) override {
    return static_cast<unsigned>(photos.size());
  }
  std::shared_ptr<VXResource> resourceAtIndex(VXResourceBrowser&, unsigned index) override {
    return index < photos.size() ? photos[index] : nullptr;
  }
  std::shared_ptr<VXResourcePage> resourcePageAtIndex(VXResourceBrowser& browser, unsigned) override {
    if (auto page = browser.dequeueRecycledPageWithReuseIdentifier("plain")) return page;
    auto page = base::make<VXResourcePage>();
    page->initWithBrowser(std::static_pointer_cast<VXResourceBrowser>(browser.shared_from_this()), "plain");
    ++made;
    return page;
  }
  std::vector<std::shared_ptr<PhotoResource>> photos;
  int made = 0;
};

TEST_F(ResourceRecordsTest, ThePagerTitlesItsPositionAndShowsItsToolbarOnlyWithSomethingToDo) {
  struct Case {
    unsigned count, initial;
    bool actionButton;
    const char* title;
    bool toolbar;
  };
  const Case cases[] = {
      {0, 0, false, "0 / 0", false}, {1, 0, false, "1 / 1", false}, {1, 0, true, "1 / 1", true},
      {3, 9, false, "3 / 3", true},  {5, 2, false, "3 / 5", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    auto source = std::make_shared<PhotoSource>(c.count);
    auto browser = base::make<VXResourceBrowser>();
    browser->setDelegate(source);
    browser->setDisplayActionButton(c.actionButton);
    browser->setInitialPageIndex(c.initial);
    browser->loadViewIfNeeded();
    EXPECT_EQ(browser->titleLabel()->text(), c.title);
    EXPECT_EQ(browser->toolbar()->superview() != nullptr, c.toolbar);
    EXPECT_EQ(browser->actionButton()->superview() != nullptr, c.actionButton);
    if (c.count == 0) {
      EXPECT_EQ(browser->currentPageIndex(), 0u);
    }
  }
}

TEST_F(ResourceRecordsTest, ThePagerKeepsAtMostThreeIdlePagesPerIdentifier) {
  auto source = std::make_shared<PhotoSource>(1);
  auto browser = base::make<VXResourceBrowser>();
  browser->setDelegate(source);
  browser->loadViewIfNeeded();
  for (int i = 0; i < 4; ++i) {
    auto page = base::make<VXResourcePage>();
    page->initWithBrowser(browser, "plain");
    browser->enqueueRecycledPage(page);
  }
  EXPECT_EQ(browser->recycledPageCount("plain"), 3u);
  auto unnamed = base::make<VXResourcePage>();
  browser->enqueueRecycledPage(unnamed);
  EXPECT_EQ(browser->recycledPageCount(VXResourceBrowser::kNoNameIdentifier), 1u);
  EXPECT_EQ(browser->dequeueRecycledPageWithReuseIdentifier(""), unnamed);
  EXPECT_FALSE(browser->dequeueRecycledPageWithReuseIdentifier("other"));
}

}  // namespace
}  // namespace resource_records_test
