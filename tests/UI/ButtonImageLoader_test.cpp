/*
 * Loads pictures over HTTP from a local server into buttons, image views and a photo resource, and
 * checks what each shows before, during and after the load. The tests start a load, turn the event
 * loop until a condition holds or nothing is left to do, and then compare sizes, pixels and block
 * calls. Where timing matters, the server holds an answer back and the test releases its bytes
 * itself, which fixes the order of events. The last test needs no server and checks the upload
 * progress bar by its frames, text and pixels.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressView.h"
#include "Platform/Net/HttpRequest.h"
#include "Platform/Net/ImageDownloader.h"
#include "Platform/Net/LoopbackServer.h"
#include "Platform/Base/NotificationCenter.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Browser/Model/PhotoResource.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Browser/Model/TabrinResource.h"
#include "UI/Common/Views/FileUploadProgressView.h"
#include "tests/UI/ControlsTestSupport.h"
#include "tests/UI/PictureHost.h"

namespace button_image_loader_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using controls_test::render;
using controls_test::swatch;

// Loads are expected to set the picture for all of these states alike, so the checks run over the
// whole list and not over the normal state alone.
constexpr unsigned kStates[] = {ui::kControlStateNormal, ui::kControlStateSelected,
                                ui::kControlStateHighlighted};

// A picture of two halves (red over blue), as a JPEG the server sends. The halves are mottled,
// so most of the file is picture data and half of it decodes as a partial picture.
std::string twoHalvesJpeg(int w, int h) {
  // At scale 1 a point is a pixel, so the sizes the tests expect are the w and h given here.
  gfx::ImageContext context(gfx::Size(w, h), true, 1.0);
  // The seed is fixed, so the mottling and with it the picture are the same on every run.
  unsigned seed = 7;
  for (int y = 0; y < h; y += 4) {
    for (int x = 0; x < w; x += 4) {
      seed = seed * 1103515245u + 12345u;
      const int d = static_cast<int>((seed >> 16) % 40);
      // The value d runs from 0 to 39, so the strong channel stays within 200 to 219 and the other
      // two within 20 to 59. That keeps each half clearly red or blue for the checks on pixels,
      // however the blocks vary.
      context.setFillColor(y < h / 2 ? gfx::Color::fromRGB255(200 + d / 2, 20 + d, 20 + d)
                                     : gfx::Color::fromRGB255(20 + d, 20 + d, 200 + d / 2));
      context.fillRect(gfx::Rect(x, y, 4, 4));
    }
  }
  const base::Bytes bytes = context.image()->jpegData(0.9);
  return std::string(bytes.begin(), bytes.end());
}

using picture_host::pngOf;

// The pictures are told apart by size: red is 30 by 20, blue 20 by 30 and the placeholder 10 by
// 30. A new picture used here needs a size of its own, or the checks could take it for another.
class ButtonImageLoaderTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    red_ = pngOf(gfx::Color::fromRGB255(220, 30, 30), 30, 20);
    blue_ = pngOf(gfx::Color::fromRGB255(30, 30, 220), 20, 30);
    server_ = std::make_unique<picture_host::PictureHost>(47200, 47299);
    server_->serve("/red", red_, "image/png");
    server_->serve("/blue", blue_, "image/png");
    // The bare host answers with a page, so a load of that address does reach the server but gets
    // no picture from it.
    server_->serve("/", "<html></html>", "text/html", true);
    ASSERT_TRUE(server_->started());
    // The setting has to equal the server's base URL, because the tests for the bare download host
    // pass exactly that URL.
    base::Settings::set("download_host", base::Value(server_->baseUrl()));
    // The downloader is shared by the whole process, so addresses that failed in an earlier test
    // are forgotten before this one starts.
    net::ImageDownloader::shared().forgetFailedUrls();
    placeholder_ = swatch(10, 30, gfx::Color::fromRGB255(0, 160, 0));
    // The button is square, which is where the 1:1 cut in the clip mode test comes from.
    button_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(10, 10, 40, 40));
    window_->addSubview(button_);
  }
  void TearDown() override {
    // The button goes first and the loop then runs dry while the server still stands, so that work
    // left over from the test ends before the server and the settings go away.
    button_.reset();
    env_.runUntilIdle();
    server_->stop();
    base::Settings::reset();
    ControlsTest::TearDown();
  }

  // A path of this test alone: the process-wide cache never answers from another test.
  std::string path(const std::string& name) const {
    // For "blue" in the test TwoLoadsInARowLeaveTheSecondPicture this gives
    // "/TwoLoadsInARowLeaveTheSecondPicture/blue".
    return "/" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           "/" + name;
  }
  std::string url(const std::string& name) const { return server_->baseUrl() + path(name); }
  int hits(const std::string& p) { return server_->hits(p); }
  // A response the test writes by hand: its head now, its body when the test says.
  std::shared_ptr<net::LoopbackStream> streamAt(const std::string& p, std::size_t length) {
    // The length is announced with the head, before any of the body. It has to be the size of
    // everything the test will append, as the photo test measures progress against it.
    return server_->holdBack(p, length, "image/jpeg");
  }
  // This compares pointers, not pixels: it holds only if the button has the very image object that
  // was set.
  bool shows(unsigned state, const std::shared_ptr<gfx::Image>& image, bool background) const {
    return (background ? button_->backgroundImageForState(state)
                       : button_->imageForState(state)) == image;
  }

  std::string red_, blue_;
  std::unique_ptr<picture_host::PictureHost> server_;
  std::shared_ptr<gfx::Image> placeholder_;
  std::shared_ptr<ui::Button> button_;
};

// Which load a case makes, and at what.
enum class Kind { Image, ImageWithBlocks, Background, BackgroundWithBlocks };
// None becomes an empty address, BareHost the server's base URL without a path, and FileUnderHost
// a path of its own for each case.
enum class Address { None, BareHost, FileUnderHost };

TEST_F(ButtonImageLoaderTest, EachLoadSkipsOrLoadsItsAddressAndTouchesOnlyItsOwnPicture) {
  struct Case {
    const char* what;
    Kind kind;
    Address address;
    bool requested;  // the server was asked
    bool arrives;    // the red picture replaces the placeholder
  };
  // For the bare host only the plain image load makes no request. The other three kinds ask the
  // server, get its page and keep the placeholder.
  const Case cases[] = {
      {"plain image, no URL", Kind::Image, Address::None, false, false},
      {"plain image, the bare download host", Kind::Image, Address::BareHost, false, false},
      {"plain image, a file under the host", Kind::Image, Address::FileUnderHost, true, true},
      {"image with blocks, the bare host", Kind::ImageWithBlocks, Address::BareHost, true, false},
      {"image with blocks, a file", Kind::ImageWithBlocks, Address::FileUnderHost, true, true},
      {"background, no URL", Kind::Background, Address::None, false, false},
      {"background, the bare host", Kind::Background, Address::BareHost, true, false},
      {"background, a file", Kind::Background, Address::FileUnderHost, true, true},
      {"background with blocks, the bare host", Kind::BackgroundWithBlocks, Address::BareHost,
       true, false},
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++row;
    const bool background = c.kind == Kind::Background || c.kind == Kind::BackgroundWithBlocks;
    // The other picture of the button, which this load must leave alone.
    auto other = swatch(5, 5, gfx::Color::black());
    // The marker goes to the side this case does not load: a background load gets it as the image,
    // an image load as the background.
    for (unsigned state : kStates) {
      if (background) button_->setImage(other, state);
      else button_->setBackgroundImage(other, state);
    }
    // The row number gives each case a fresh path, such as "red-3" for the third, so a picture
    // cached by an earlier case cannot answer in place of the server.
    const std::string file = path("red-" + std::to_string(row));
    std::string address;
    if (c.address == Address::BareHost) address = server_->baseUrl();
    if (c.address == Address::FileUnderHost) address = server_->baseUrl() + file;
    // The bare host fails in more than one case, and each of those has to ask the server anew.
    net::ImageDownloader::shared().forgetFailedUrls();
    // Hits on the host's page add up over the cases, so only the growth since this point counts. A
    // file's path is new in each case, and its count starts at zero.
    const int hostHits = hits("/");
    int successes = 0, failures = 0;
    auto success = [&](const std::shared_ptr<gfx::Image>&) { ++successes; };
    auto failure = [&](const net::NetError&) { ++failures; };
    switch (c.kind) {
      case Kind::Image:
        ButtonImageLoader::setImageWithURL(*button_, address, placeholder_);
        break;
      case Kind::ImageWithBlocks:
        ButtonImageLoader::setImageWithURL(*button_, address, placeholder_,
                                           net::kImageOptionsNone, success, failure);
        break;
      case Kind::Background:
        ButtonImageLoader::setBackgroundImageWithURL(*button_, address, placeholder_);
        break;
      case Kind::BackgroundWithBlocks:
        ButtonImageLoader::setBackgroundImageWithURL(*button_, address, placeholder_,
                                                     net::kImageOptionsNone, success, failure);
        break;
    }
    // Checked before the loop turns again: the placeholder has to be set by the call itself, not
    // by the answer.
    for (unsigned state : kStates) EXPECT_TRUE(shows(state, placeholder_, background));
    env_.runUntilIdle();

    const int asked = (c.address == Address::BareHost ? hits("/") - hostHits : hits(file));
    EXPECT_EQ(asked > 0, c.requested);
    for (unsigned state : kStates) {
      auto shown = background ? button_->backgroundImageForState(state)
                              : button_->imageForState(state);
      ASSERT_TRUE(shown);
      if (c.arrives) {
        // The loaded picture is a new object, so it is known by its size, 30 by 20 against the
        // placeholder's 10 by 30.
        EXPECT_EQ(shown->size(), gfx::Size(30, 20)) << state;
      } else {
        EXPECT_EQ(shown, placeholder_) << state;
      }
      // Negating the flag looks at the other side of the button, where the marker was put.
      EXPECT_TRUE(shows(state, other, !background)) << "the other picture changed";
    }
    // Exactly one of the two blocks runs, and once. The bare host counts as a failure although the
    // server did answer.
    if (c.kind == Kind::ImageWithBlocks || c.kind == Kind::BackgroundWithBlocks) {
      EXPECT_EQ(successes, c.arrives ? 1 : 0);
      EXPECT_EQ(failures, c.arrives ? 0 : 1) << "the host's page is not a picture";
    }
  }
}

TEST_F(ButtonImageLoaderTest, ANilURLWithoutPlaceholderClearsTheShownPicture) {
  ButtonImageLoader::setImageWithURL(*button_, url("red"), placeholder_);
  // The first picture has to be on the button before the empty address is given, or there would be
  // nothing to clear.
  ASSERT_TRUE(env_.runUntil([&] { return button_->imageForState(0) != placeholder_; }));
  ButtonImageLoader::setImageWithURL(*button_, std::string(), nullptr);
  env_.runUntilIdle();
  for (unsigned state : kStates) EXPECT_FALSE(button_->imageForState(state)) << state;
}

TEST_F(ButtonImageLoaderTest, TwoLoadsInARowLeaveTheSecondPicture) {
  // The first answer is held back until the second picture is on the button.
  const std::string slow = path("slow.jpg");
  // This picture is 64 by 96 and the second one 20 by 30, so the size at the end tells which load
  // had the last word.
  const std::string jpeg = twoHalvesJpeg(64, 96);
  auto stream = streamAt(slow, jpeg.size());
  ButtonImageLoader::setImageWithURL(*button_, server_->baseUrl() + slow, placeholder_);
  // Waiting for the hit makes sure the first request has reached the server before the second load
  // replaces it.
  ASSERT_TRUE(env_.runUntil([&] { return hits(slow) == 1; }));
  ButtonImageLoader::setImageWithURL(*button_, url("blue"), placeholder_);
  ASSERT_TRUE(env_.runUntil([&] { return button_->imageForState(0) != placeholder_; }));
  // The first answer is completed only now, after the second picture is shown. If the button still
  // accepted it, its size would turn to 64 by 96.
  stream->append(jpeg);
  stream->finish();
  env_.runUntilIdle();
  for (unsigned state : kStates) {
    ASSERT_TRUE(button_->imageForState(state));
    EXPECT_EQ(button_->imageForState(state)->size(), gfx::Size(20, 30)) << state;
  }
}

TEST_F(ButtonImageLoaderTest, TheClipModeCutsOnlyTheFinishedPictureToTheButtonsShape) {
  // The mode is set on the button's image view before the load starts and stays on for the
  // placeholder, the partial picture and the finished one. Only the last of these may be cut.
  button_->imageView()->setExtraContentMode(ButtonImageLoader::kClipToSize);
  const std::string p = path("progressive.jpg");
  const std::string jpeg = twoHalvesJpeg(160, 240);
  auto stream = streamAt(p, jpeg.size());
  std::shared_ptr<gfx::Image> loaded;
  ButtonImageLoader::setImageWithURL(
      *button_, server_->baseUrl() + p, placeholder_, net::kImageProgressive,
      [&](const std::shared_ptr<gfx::Image>& image) { loaded = image; },
      [](const net::NetError&) {});
  EXPECT_EQ(button_->imageForState(0), placeholder_) << "the placeholder is shown as it is";
  EXPECT_EQ(button_->imageForState(0)->size(), gfx::Size(10, 30));

  // Half the file: a partial picture of the whole size, not cut.
  stream->append(std::string_view(jpeg).substr(0, jpeg.size() / 2));
  ASSERT_TRUE(env_.runUntil([&] { return button_->imageForState(0) != placeholder_; }));
  // A partial picture reaches the button but not the success block, which waits for the whole
  // file.
  EXPECT_FALSE(loaded);
  for (unsigned state : kStates) {
    EXPECT_EQ(button_->imageForState(state)->size(), gfx::Size(160, 240)) << state;
  }

  stream->append(std::string_view(jpeg).substr(jpeg.size() / 2));
  stream->finish();
  ASSERT_TRUE(env_.runUntil([&] { return loaded != nullptr; }));
  EXPECT_EQ(loaded->size(), gfx::Size(160, 240)) << "the success block gets the picture as loaded";
  for (unsigned state : kStates) {
    // The top part at the button's 1:1 ratio: the red half and a third of the blue one.
    auto shown = button_->imageForState(state);
    // The picture is 160 by 240 and the button 1:1, so the full width stays and the height is cut
    // to 160. That keeps rows 0 to 119, the red half, and 40 of the 120 blue rows.
    EXPECT_EQ(shown->size(), gfx::Size(160, 160)) << state;
  }
  // Decoded for the button's pixels (fewer than the picture's), read where its points fall.
  const auto shown = button_->imageForState(0);
  EXPECT_LE(shown->pixelWidth(), 160);
  // Coordinates are given in points and multiplied by the image's scale. At a scale of 0.5, for
  // example, the point (80, 150) would be read at pixel (40, 75).
  const auto at = [&](double x, double y) {
    return shown->pixelAt(static_cast<int>(x * shown->scale()), static_cast<int>(y * shown->scale()));
  };
  const std::uint32_t top = at(80, 20);
  // Row 150 lies below the change of colour at 120 and above the cut at 160, so it is blue only if
  // the top part was kept.
  const std::uint32_t bottom = at(80, 150);
  // Red is in bits 16 to 23 and blue in the lowest eight. The halves were drawn with at least 200
  // in their strong channel, so a limit of 150 leaves room for JPEG loss and scaling.
  EXPECT_GT((top >> 16) & 0xff, 150u) << "red on top";
  EXPECT_GT(bottom & 0xff, 150u) << "blue below";
}

TEST_F(ButtonImageLoaderTest, AnImageViewInTheClipModeIsCutLikeAButton) {
  struct Case {
    int mode;
    gfx::Size shown;
  };
  // The view is 100 by 50, a ratio of 2:1, so a width of 160 keeps a height of 80. Mode 0 leaves
  // the picture at its full 160 by 240.
  const Case cases[] = {{ButtonImageLoader::kClipToSize, gfx::Size(160, 80)}, {0, gfx::Size(160, 240)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // The mode is part of the name, so the second case loads its own file and not the first one's
    // cached picture.
    const std::string p = path("view" + std::to_string(c.mode) + ".jpg");
    const std::string jpeg = twoHalvesJpeg(160, 240);
    auto stream = streamAt(p, jpeg.size());
    auto view = ui::ImageView::create(gfx::Rect(0, 0, 100, 50));
    view->setExtraContentMode(c.mode);
    std::shared_ptr<gfx::Image> loaded;
    ButtonImageLoader::setImageWithURL(*view, server_->baseUrl() + p, placeholder_,
                                       [&](const std::shared_ptr<gfx::Image>& image) { loaded = image; });
    stream->append(jpeg);
    stream->finish();
    ASSERT_TRUE(env_.runUntil([&] { return loaded != nullptr; }));
    EXPECT_EQ(loaded->size(), gfx::Size(160, 240)) << "told of the picture as loaded";
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->size(), c.shown);
    if (c.mode) {
      // The cut keeps 80 rows, all of them within the red upper 120, so a point at row 60 has to
      // be red.
      EXPECT_GT((view->image()->pixelAt(80, 60) >> 16) & 0xff, 150u) << "the red top half";
    }
  }
}

TEST_F(ButtonImageLoaderTest, APhotoReportsHowFarItsDownloadHasCome) {
  const std::string p = path("photo.jpg");
  const std::string jpeg = twoHalvesJpeg(160, 240);
  auto stream = streamAt(p, jpeg.size());
  auto item = base::make<ResourceItem>();
  item->uri = server_->baseUrl() + p;
  item->type = ResourceItem::kImage;
  auto photo = base::make<PhotoResource>(item);
  std::vector<double> reported;
  bool ended = false;
  auto& center = base::NotificationCenter::defaultCenter();
  // Both observers are registered before the load starts, so no notification of it can be missed.
  auto progressToken = center.addObserver(
      {}, kResourceLoadingProgressNotification, photo,
      [&](const base::Notification& n) { reported.push_back(n.userInfo["progress"].doubleValue()); });
  auto endToken = center.addObserver({}, kResourceLoadingDidEndNotification, photo,
                                     [&](const base::Notification&) { ended = true; });
  photo->loadResourceAndNotify();

  stream->append(std::string_view(jpeg).substr(0, jpeg.size() / 2));
  ASSERT_TRUE(env_.runUntil([&] { return !reported.empty(); }));
  // Half of the announced length has been sent, so the latest report has to be about 0.5. The
  // small tolerance also covers an odd length, whose half is rounded down.
  EXPECT_NEAR(reported.back(), 0.5, 0.01) << "half the answer's length";
  EXPECT_FALSE(ended);
  stream->append(std::string_view(jpeg).substr(jpeg.size() / 2));
  stream->finish();
  ASSERT_TRUE(env_.runUntil([&] { return ended; }));
  EXPECT_EQ(photo->loadingState(), 2);
  // Each report is checked, not only the last one, so a value outside 0 to 1 on the way fails as
  // well.
  for (double r : reported) {
    EXPECT_GE(r, 0.0);
    EXPECT_LE(r, 1.0);
  }
}

TEST_F(ButtonImageLoaderTest, AFailedLoadKeepsThePlaceholderAndCallsTheFailureBlock) {
  int failures = 0;
  ButtonImageLoader::setBackgroundImageWithURL(
      *button_, url("missing.png"), placeholder_, net::kImageOptionsNone,
      [](const std::shared_ptr<gfx::Image>&) { FAIL() << "no picture"; },
      [&](const net::NetError& error) {
        ++failures;
        EXPECT_EQ(error.code, 404);
      });
  env_.runUntilIdle();
  // The count is compared only after the loop has run dry, so a second call of the block would be
  // noticed too.
  EXPECT_EQ(failures, 1);
  for (unsigned state : kStates) EXPECT_EQ(button_->backgroundImageForState(state), placeholder_);
}

TEST_F(ButtonImageLoaderTest, TheUploadBarShowsItsProgressAsAWholePercentage) {
  struct Case {
    double progress;
    const char* text;
  };
  for (const Case& c : {Case{0, "0%"}, Case{0.5, "50%"}, Case{1, "100%"}}) {
    SCOPED_TRACE(c.text);
    auto holder = ui::View::create(gfx::Rect(0, 0, 240, 20));
    holder->setBackgroundColor(gfx::Color::white());
    auto bar = FileUploadProgressView::create(gfx::Rect(10, 4, 220, 12));
    holder->addSubview(bar);
    EXPECT_EQ(bar->scaleLable()->text(), "") << "empty until the first progress";
    bar->setProgess(c.progress);
    EXPECT_EQ(bar->scaleLable()->text(), c.text);
    // The bar's 220 points are split into 187 for the track, a gap of 3 and 30 for the percentage:
    // 187 + 3 + 30 = 220.
    EXPECT_EQ(bar->progressView()->frame(), gfx::Rect(0, 0, 187, 12));
    EXPECT_EQ(bar->scaleLable()->frame(), gfx::Rect(190, 0, 30, 12));
    auto image = render(*holder, std::string("upload-progress-") +
                                     std::to_string(static_cast<int>(c.progress * 100)));
    ASSERT_TRUE(image);
    // The bar's quarter and three quarters: red where it is filled, the track's grey beyond.
    const double y = 4 + bar->progressView()->frame().midY();
    // The bar starts at x = 10 in the holder, so the quarter lies at 56.75 and the three quarters
    // at 150.25. At a progress of 0.5 the fill ends at 10 + 93.5 = 103.5, between the two.
    const auto quarter = probe(*image, 10 + 187 * 0.25, y);
    const auto threeQuarters = probe(*image, 10 + 187 * 0.75, y);
    // The colour has to match in both directions: at 0 the quarter must not be red, and at 0.5 and
    // 1 it must be.
    EXPECT_EQ(quarter.near(221, 69, 54), c.progress >= 0.5) << quarter;
    EXPECT_EQ(threeQuarters.near(221, 69, 54), c.progress >= 1) << threeQuarters;
    if (c.progress < 1) {
      EXPECT_TRUE(threeQuarters.near(224, 220, 217)) << threeQuarters;
    }
    // The percentage's grey ink right of the bar.
    EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(200, 4, 30, 12), 160, 160, 160, 40));
  }
}

}  // namespace
}  // namespace button_image_loader_test
