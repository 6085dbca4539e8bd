// The composer toolbar on the mock clock and the file audio back end: hold-to-talk (cancel
// line, shortest clip, rounding, spacing of holds, the host's veto), the dropped clips' files,
// voice and emoji modes with the host's calls in order, the strip's room, the photo and video
// menus, and a render of the toolbar under an attachment strip.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinUtilities/Recorder.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/HoldToTalk.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/PreviewThumbToolBar.h"
#include "UI/Common/Views/SpaceMessageToolBarView.h"
#include "UI/Common/Views/SpaceMessageToolBarViewDelegate.h"
#include "UI/Common/Views/UIRecordVolumeView.h"
#include "tests/UI/ControlsTestSupport.h"

namespace composer_toolbar_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using Strings = std::vector<std::string>;

// Top of the toolbar in the window. Touches are given in window coordinates, so a height in the
// toolbar's own coordinates has this added: the cancel line at -20 is touched at 380.
constexpr double kToolbarY = 400;

// Writes down the host calls in the order they arrive, as short strings, so that a test can
// compare a whole sequence at once. The methods that ask or hand over something log first and act
// after, so a refused request shows up in the log too.
class Host : public SpaceMessageToolBarViewDelegate {
 public:
  void openCameraWithType(const std::string& type) override { calls.push_back("open " + type); }
  void showPhizsViews() override { calls.push_back("show phiz"); }
  void dismissPhizsViews() override { calls.push_back("dismiss phiz"); }
  void selectFilesInStorage() override { calls.push_back("files"); }
  void selectMusic() override { calls.push_back("music"); }
  void resetKeyBord(bool flag) override { calls.push_back(flag ? "keyboard yes" : "keyboard no"); }
  // The path goes to a list of its own because it holds a name made for the recording, which an
  // expected string could not spell out. With %g a whole duration prints without decimals: type 6
  // and 2.0 seconds give "clip 6 2".
  void passSyncFile(const std::string& path, std::int32_t type, float duration) override {
    calls.push_back(base::format("clip %d %g", type, static_cast<double>(duration)));
    clips.push_back(path);
  }
  bool canAddNewFileWithType(std::int32_t type) override {
    calls.push_back(base::format("may add %d", type));
    return allowClip;
  }
  // Tests clear this after a set-up step such as tapVoice, which makes host calls of its own, so
  // that the comparison covers just the step under test.
  Strings calls;
  Strings clips;
  bool allowClip = true;
};

// A host that answers nothing.
class SilentHost : public SpaceMessageToolBarViewDelegate {};

// One captured message. The flag tells the two uses apart: the too-short message is queued, while
// the one for holds too close together is shown at once.
struct Toast {
  std::string text;
  bool immediately;
};

// Puts a fresh file audio back end, a toast recorder and a toolbar with a logging host in place
// before the test body runs. The back end and the toast presenter are global, so TearDown has to
// put them back or later tests would see them.
class ComposerToolbarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    backend_ = std::make_shared<media::FileAudioBackend>();
    media::AudioBackend::setCurrent(backend_);
    // The setter hands back the presenter it replaces, which is kept for TearDown. The new one
    // captures this fixture, so it must not stay installed once the fixture is gone.
    saved_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts_.push_back({text, immediately}); });
    toolbar_ = SpaceMessageToolBarView::create(gfx::Rect(0, kToolbarY, 320, 70));
    toolbar_->setDelegate(host_);
    window_->addSubview(toolbar_);
  }
  void TearDown() override {
    toolbar_.reset();
    ResourceHandler::setToastPresenter(std::move(saved_));
    media::AudioBackend::setCurrent(nullptr);
    // Longer than the recorder's half second of grace, so a stop still pending comes due while the
    // mock clock exists, before the base class takes its environment down.
    env_.fastForwardBy(1);
    ControlsTest::TearDown();
  }

  // The button's centre, converted from its own coordinates to the window's, which is what the
  // touch driver takes. It is worked out afresh for a touch because tests replace the toolbar.
  gfx::Point holdPoint() const {
    return toolbar_->holdButton()->convertPointToView(
        toolbar_->holdButton()->bounds().center(), window_.get());
  }
  // Holds the hold button so that the clip gets `clip` seconds (the recorder keeps half a
  // second of grace after the release and counts whole 20-ms frames; a quarter frame more
  // keeps the count off its edge), sliding to `releaseY` in the toolbar's coordinates.
  void hold(double clip, double releaseY) {
    // For a clip of 1.0 the finger stays down 0.05 s until the hold has begun, then 1.0 - 0.5 +
    // 0.005 = 0.505 s more. The grace adds the last half second after the release, so 1.005 s are
    // captured, which is 50 whole frames of 20 ms. The caller must run settleClip before it looks
    // at the result.
    const gfx::Point start = holdPoint();
    driver_->touchDown({start});
    env_.fastForwardBy(0.05);
    env_.fastForwardBy(clip - Recorder::kStopGrace + 0.005);
    driver_->touchMove({gfx::Point(start.x, kToolbarY + releaseY)});
    driver_->touchUp();
  }
  // Runs the clock past the grace that follows a release. Until then the clip is not finished, so
  // checks on host calls, files and the too-short message come after this.
  void settleClip() { env_.fastForwardBy(Recorder::kStopGrace + 0.1); }
  // The overlay view may not exist before the first hold, and after a hold it may exist but be off
  // the window. Both count as not shown.
  bool overlayShown() const {
    auto overlay = toolbar_->recordView();
    return overlay && overlay->superview() != nullptr;
  }
  void tapVoice() { EXPECT_TRUE(driver_->tap(*toolbar_->voiceButton())); }
  static Strings voiceFolder() {
    const std::string dir = base::AppFolders::caches() + "/voice";
    Strings names;
    for (const auto& path : base::FileUtil::contentsOfDirectory(dir)) names.push_back(path);
    return names;
  }

  std::shared_ptr<media::FileAudioBackend> backend_;
  ResourceHandler::ToastPresenter saved_;
  std::vector<Toast> toasts_;
  std::shared_ptr<Host> host_ = std::make_shared<Host>();
  std::shared_ptr<SpaceMessageToolBarView> toolbar_;
};

// Runs a full hold for each row, checking the overlay while the finger is down, again after the
// slide, and the outcome once the grace is over. The rows sit close to either side of a limit: -20
// against -19.9 for the cancel line, 0.74 against 0.76 for the shortest clip. Lengths are passed
// on rounded up, so 3.02 becomes 4 and 0.76 becomes 1.
TEST_F(ComposerToolbarTest, HoldTable) {
  struct Case {
    const char* name;
    double clip;
    double releaseY;
    const char* passed;  // the host's last call, "" when nothing is passed
    const char* toast;
  };
  const Case cases[] = {
      {"released on the cancel line", 2.00, -20, "", ""},
      {"released just below it", 2.00, -19.9, "clip 6 2", ""},
      {"too short", 0.74, 0, "", "录音时间过短！"},
      {"just long enough", 0.76, 0, "clip 6 1", ""},
      {"rounded up", 3.02, 10, "clip 6 4", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new toolbar per row keeps the spacing rule out of this test. Rows follow one another about
    // 0.65 s after the last release, which the same toolbar would refuse as too soon.
    toolbar_ = SpaceMessageToolBarView::create(gfx::Rect(0, kToolbarY, 320, 70));
    toolbar_->setDelegate(host_);
    window_->addSubview(toolbar_);
    host_->calls.clear();
    host_->clips.clear();
    toasts_.clear();
    tapVoice();
    // Entering voice mode makes the host put the keyboard away, and that call must not count among
    // those of the hold.
    host_->calls.clear();

    const gfx::Point start = holdPoint();
    driver_->touchDown({start});
    env_.fastForwardBy(0.05);
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(toolbar_->recordView()->superview(), window_.get()) << "on the key window";
    EXPECT_EQ("上滑取消录音", toolbar_->recordLabel()->text());
    EXPECT_TRUE(toolbar_->deleteImg()->isHidden());
    EXPECT_EQ(gfx::Image::named("send_space_hold_hightlight"),
              toolbar_->holdButton()->backgroundImageForState(ui::kControlStateNormal));
    // Read while the finger is down, when the name is that of the clip being recorded. It is
    // needed later to show that a dropped clip's file is gone.
    const std::string clipPath = Recorder::clipPath(toolbar_->recordVoiceName());
    env_.fastForwardBy(c.clip - Recorder::kStopGrace + 0.005);
    driver_->touchMove({gfx::Point(start.x, kToolbarY + c.releaseY)});
    // The line itself already cancels: -20 drops the clip and -19.9 keeps it. While cancelling,
    // the delete picture takes the place of the volume meter and the label changes its text.
    const bool keep = c.releaseY > -20;
    EXPECT_EQ(keep, toolbar_->isRecordFlag());
    EXPECT_EQ(keep ? "上滑取消录音" : "松开取消录音", toolbar_->recordLabel()->text());
    EXPECT_EQ(keep, toolbar_->deleteImg()->isHidden());
    EXPECT_EQ(!keep, toolbar_->volumeView()->isHidden());
    driver_->touchUp();
    // The overlay goes at the release itself, before the recorder's grace has run out.
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(gfx::Image::named("send_space_hold"),
              toolbar_->holdButton()->backgroundImageForState(ui::kControlStateNormal));
    settleClip();

    // The host is asked for leave in all rows, since that happens at the start of the hold, before
    // it is known whether the clip will be cancelled or too short.
    const Strings expected = *c.passed ? Strings{"may add 6", c.passed} : Strings{"may add 6"};
    EXPECT_EQ(expected, host_->calls);
    if (*c.passed) {
      ASSERT_EQ(1u, host_->clips.size());
      EXPECT_EQ(clipPath, host_->clips[0]);
      EXPECT_TRUE(base::FileUtil::exists(clipPath));
      EXPECT_EQ(base::AppFolders::caches() + "/voice/" + toolbar_->recordVoiceName() + ".amr", clipPath);
    } else {
      EXPECT_FALSE(base::FileUtil::exists(clipPath)) << "a dropped clip leaves no file";
    }
    if (*c.toast) {
      ASSERT_EQ(1u, toasts_.size());
      EXPECT_EQ(c.toast, toasts_[0].text);
      EXPECT_FALSE(toasts_[0].immediately) << "queued";
    } else {
      EXPECT_TRUE(toasts_.empty());
    }
    toolbar_->removeFromSuperview();
  }
}

// Two holds on one toolbar with a gap on either side of one second: 0.8 is refused with a message
// shown at once, 1.2 is let through. Both gaps are measured from the first release.
TEST_F(ComposerToolbarTest, HoldsAreSpacedBySecondFromTheLastStop) {
  struct Case {
    double pause;
    bool allowed;
  };
  for (const Case c : {Case{0.8, false}, Case{1.2, true}}) {
    SCOPED_TRACE(c.pause);
    toolbar_ = SpaceMessageToolBarView::create(gfx::Rect(0, kToolbarY, 320, 70));
    toolbar_->setDelegate(host_);
    window_->addSubview(toolbar_);
    toasts_.clear();
    tapVoice();
    hold(1.0, 0);  // the first hold of a toolbar is always allowed
    // Read right after the release, before the clip has settled, so the time of the stop is
    // already set at that point and the spacing does not wait for the grace.
    const double stoppedAt = toolbar_->startMilliSec();
    EXPECT_GT(stoppedAt, 0);
    settleClip();
    ASSERT_TRUE(toasts_.empty());

    // The second finger comes down `pause` after the first release.
    env_.fastForwardBy(c.pause - (Recorder::kStopGrace + 0.1) - 0.05);
    // For a pause of 0.8 the clock has moved 0.6 s in settleClip and 0.15 s after it. The 0.05 s
    // that follow let the hold begin, so the spacing is judged 0.8 s after the release.
    driver_->touchDown({holdPoint()});
    env_.fastForwardBy(0.05);
    EXPECT_EQ(c.allowed, overlayShown());
    if (c.allowed) {
      EXPECT_TRUE(toasts_.empty());
    } else {
      ASSERT_EQ(1u, toasts_.size());
      EXPECT_EQ("录音间隔过短！", toasts_[0].text);
      EXPECT_TRUE(toasts_[0].immediately);
    }
    driver_->touchUp();
    settleClip();
    toolbar_->removeFromSuperview();
  }
}

// A refusal stops the hold before anything starts: no overlay, no recording and no message. A
// delegate that overrides nothing leaves the answer to the interface's default, which lets the
// clip be recorded.
TEST_F(ComposerToolbarTest, TheHostMayRefuseAClipAndASilentHostAlwaysRecords) {
  host_->allowClip = false;
  tapVoice();
  host_->calls.clear();
  driver_->touchDown({holdPoint()});
  env_.fastForwardBy(0.5);
  EXPECT_FALSE(overlayShown());
  // Passes both when no recorder was made and when one exists but is idle.
  EXPECT_FALSE(toolbar_->recorder() && toolbar_->recorder()->isRecording());
  driver_->touchUp();
  settleClip();
  EXPECT_EQ((Strings{"may add 6"}), host_->calls);
  EXPECT_TRUE(toasts_.empty());

  auto silent = std::make_shared<SilentHost>();
  toolbar_->setDelegate(silent);
  // More than the one second of spacing, so the next hold cannot be turned down for coming too
  // soon.
  env_.fastForwardBy(1.1);
  hold(1.0, 0);
  settleClip();
  EXPECT_TRUE(toasts_.empty());
  // The count of one also shows that the refused hold left no file behind.
  EXPECT_EQ(1u, voiceFolder().size()) << "the clip stays for the host";
}

TEST_F(ComposerToolbarTest, TheMeterFollowsTheAveragePower) {
  std::vector<std::int16_t> loud(8000);
  // A square wave that changes sign after 20 samples. Its steady level of 9000 is about 0.27 of
  // the 16-bit full scale, clear of both silence and the cap.
  for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = (i / 20) % 2 ? 9000 : -9000;
  backend_->setCaptureSource(loud);
  tapVoice();
  driver_->touchDown({holdPoint()});
  env_.fastForwardBy(0.05 + 0.3);
  ASSERT_TRUE(toolbar_->recorder());
  const float power = toolbar_->recorder()->averagePower();
  EXPECT_GT(power, 0.2f);
  EXPECT_FLOAT_EQ(std::min(1.0f, power / 0.75f), toolbar_->volumeView()->currentVolume());
  driver_->touchUp();
  settleClip();

  // The meter clamps to 0..1.
  auto meter = UIRecordVolumeView::create(gfx::Rect(7, 9, 1, 1));
  // The size passed in is 1 by 1 and is not used; the origin is kept.
  EXPECT_EQ(gfx::Rect(7, 9, 30, 60), meter->frame()) << "the back picture's size";
  for (const auto& [given, shown] : {std::pair{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f}}) {
    meter->setCurrentVolume(given);
    EXPECT_FLOAT_EQ(shown, meter->currentVolume()) << given;
  }
}

TEST_F(ComposerToolbarTest, VoiceAndEmojiModesTellTheHostInOrder) {
  // Lists the tags of the buttons a user can see, in the array's order. A button counts as unseen
  // when it is hidden or fully transparent, as the toolbar uses both ways. The face button and the
  // hold button share tag 0, so the hold button is marked with "h".
  const auto visible = [this] {
    std::string shown;
    for (const auto& b : toolbar_->buttonArray()) {
      if (!b->isHidden() && b->alpha() > 0) shown += std::to_string(b->tag()) + (b == toolbar_->holdButton() ? "h" : "") + " ";
    }
    return shown;
  };
  EXPECT_EQ("0 2 5 7 3 ", visible());

  ASSERT_TRUE(driver_->tap(*toolbar_->faceButton()));
  // The face and keyboard buttons trade places through their alpha and not through isHidden, which
  // is why the list above looks at both.
  EXPECT_EQ(0, toolbar_->faceButton()->alpha());
  EXPECT_EQ(1, toolbar_->keyBoardBtn()->alpha());
  EXPECT_EQ("1 2 5 7 3 ", visible());

  // Voice mode on while the emoji picker shows closes it first.
  tapVoice();
  EXPECT_TRUE(toolbar_->recordFlag());
  EXPECT_EQ("3 0h ", visible());
  EXPECT_EQ(gfx::Image::named("send_message_text"), toolbar_->voiceButton()->imageForState(ui::kControlStateNormal));
  tapVoice();
  EXPECT_FALSE(toolbar_->recordFlag());
  EXPECT_TRUE(toolbar_->holdButton()->isHidden());
  EXPECT_EQ("0 2 5 7 3 ", visible());
  EXPECT_EQ(gfx::Image::named("send_message_record"), toolbar_->voiceButton()->imageForState(ui::kControlStateNormal));

  ASSERT_TRUE(driver_->tap(*toolbar_->faceButton()));
  ASSERT_TRUE(driver_->tap(*toolbar_->keyBoardBtn()));
  ASSERT_TRUE(driver_->tap(*toolbar_->fileBtn()));
  ASSERT_TRUE(driver_->tap(*toolbar_->musicButton()));
  // The order matters: entering voice mode with the picker open gives "dismiss phiz" and then
  // "keyboard no", and leaving it gives "keyboard yes". The last "show phiz" and "dismiss phiz"
  // come from the face and keyboard buttons.
  EXPECT_EQ((Strings{"show phiz", "dismiss phiz", "keyboard no", "keyboard yes", "show phiz",
                     "dismiss phiz", "files", "music"}),
            host_->calls);
}

// Making room adds 40 points on top and keeps the bottom edge: 400 + 70 and 360 + 110 both end at
// 470. A repeated call with the same flag changes nothing, so callers need not track the state.
TEST_F(ComposerToolbarTest, RoomForTheStripIsMadeAndTakenBackOnce) {
  const gfx::Rect frame = toolbar_->frame();
  const double cameraY = toolbar_->cameraButton()->frame().minY();
  const double fileY = toolbar_->fileBtn()->frame().minY();
  toolbar_->resetView(false);  // never shown: nothing happens
  EXPECT_EQ(frame, toolbar_->frame());
  toolbar_->resetView(true);
  toolbar_->resetView(true);
  EXPECT_EQ(gfx::Rect(0, kToolbarY - 40, 320, 110), toolbar_->frame());
  // The camera button moves down by 40 inside the toolbar, which has moved up by 40, so it stays
  // where it was on the screen. The file button keeps its place within the toolbar.
  EXPECT_EQ(cameraY + 40, toolbar_->cameraButton()->frame().minY());
  EXPECT_EQ(fileY, toolbar_->fileBtn()->frame().minY());
  toolbar_->resetView(false);
  EXPECT_EQ(frame, toolbar_->frame());
  EXPECT_EQ(cameraY, toolbar_->cameraButton()->frame().minY());
}

// The menu on screen, found in the windows.
std::shared_ptr<MenuAlertView> shownMenu(const ui::View& view) {
  // Searches depth first and returns the first menu found, or null when the tree has none.
  for (const auto& sub : view.subviews()) {
    if (auto menu = std::dynamic_pointer_cast<MenuAlertView>(sub)) return menu;
    if (auto found = shownMenu(*sub)) return found;
  }
  return nullptr;
}

// Opens a menu from the button with the row's tag, picks a row in it, and checks the one string
// the host receives. The cast to a button relies on the tag belonging to one, in the toolbar as in
// the menu.
TEST_F(ComposerToolbarTest, PhotoAndVideoMenusNameThePickerType) {
  struct Case {
    int tag;
    int row;
    const char* title;
    const char* type;
  };
  const Case cases[] = {
      {SpaceMessageToolBarView::kCameraTag, 0, "图片", "open localPic"},
      {SpaceMessageToolBarView::kCameraTag, 1, "图片", "open image"},
      {SpaceMessageToolBarView::kVideoTag, 0, "视频", "open localMov"},
      {SpaceMessageToolBarView::kVideoTag, 1, "视频", "open movie"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    host_->calls.clear();
    ASSERT_TRUE(driver_->tap(*static_cast<ui::Button*>(toolbar_->viewWithTag(c.tag))));
    env_.fastForwardBy(0.3);
    std::shared_ptr<MenuAlertView> menu;
    // The menu need not be in the test's own window, so all the windows of the application are
    // searched and the first hit is kept.
    for (const auto& w : ui::Application::sharedApplication().windows()) {
      if (!menu) menu = shownMenu(*w);
    }
    ASSERT_TRUE(menu);
    EXPECT_EQ(c.title, menu->title().text());
    ASSERT_TRUE(driver_->tap(*static_cast<ui::Button*>(menu->contentView().viewWithTag(MenuAlertView::kFirstTag + c.row))));
    env_.fastForwardBy(0.5);
    EXPECT_EQ((Strings{c.type}), host_->calls);
  }
}

// The toolbar starts at 80 and moves to 40 when it makes room, ending at 150, the foot of the
// picture. The strip fills that room from 40 to 80, so the probes at y = 60 hit its middle.
TEST_F(ComposerToolbarTest, RendersUnderAnAttachmentStrip) {
  auto screen = ui::View::create(gfx::Rect(0, 0, 320, 150));
  screen->setBackgroundColor(gfx::Color::white());
  auto toolbar = SpaceMessageToolBarView::create(gfx::Rect(0, 80, 320, 70));
  screen->addSubview(toolbar);
  toolbar->resetView(true);
  auto strip = PreviewThumbToolBar::create(gfx::Rect(0, toolbar->frame().minY(), 320, 40));
  strip->addThumbItemWiththumbImg(controls_test::swatch(36, 36, gfx::Color::fromRGB255(200, 40, 40)),
                                  FileData::create(FileData::kImage, "/p/1.jpg"));
  // A music item without a thumbnail picture, so the strip also has to cope with a null image.
  strip->addThumbItemWiththumbImg(nullptr, FileData::create(FileData::kMusic, "/p/2.mp3", 200));
  screen->addSubview(strip);
  env_.runUntilIdle();  // the layout pass
  auto image = controls_test::render(*screen, "composer-toolbar-with-strip");
  ASSERT_TRUE(image);
  EXPECT_TRUE(probe(*image, 300, 60).near(188, 222, 234)) << probe(*image, 300, 60);  // strip ground
  EXPECT_TRUE(probe(*image, 18, 60).near(200, 40, 40)) << probe(*image, 18, 60);      // first photo
  // The row sits 40 points lower than without the strip: the camera and voice icons.
  const gfx::Rect camera = toolbar->cameraButton()->frame();
  // The button's frame is in the toolbar's coordinates and the picture in the screen's, so the
  // toolbar's top is added. The probe then goes 8 points left of the centre to land on the icon's
  // ink.
  const gfx::Point cameraCentre(camera.midX(), toolbar->frame().minY() + camera.midY());
  EXPECT_TRUE(probe(*image, cameraCentre.x - 8, cameraCentre.y).near(0x5a, 0x6b, 0x7b))
      << probe(*image, cameraCentre.x - 8, cameraCentre.y);
  const gfx::Rect voice = toolbar->voiceButton()->frame();
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(voice.minX(), toolbar->frame().minY() + voice.minY(), voice.width(), voice.height()),
                     0x3c, 0xb9, 0x5a));
}

// Draws the whole screen twice during one hold, before and after the finger crosses the cancel
// line, and probes the same spot 48 points above the circle's centre: green while recording, red
// while cancelling.
TEST_F(ComposerToolbarTest, RendersTheRecordingOverlay) {
  tapVoice();
  const gfx::Point start = holdPoint();
  driver_->touchDown({start});
  env_.fastForwardBy(0.05);
  env_.runUntilIdle();
  const gfx::Point centre = toolbar_->circle()->center();
  auto keep = controls_test::renderScreen("composer-toolbar-recording");
  ASSERT_TRUE(keep);
  // A quarter of white is left under the shade: 255 x 0.25 is about 64.
  EXPECT_TRUE(probe(*keep, 10, 10).near(64, 64, 64, 20)) << probe(*keep, 10, 10);  // white under 75% black
  EXPECT_TRUE(probe(*keep, centre.x - 78 + 4, centre.y).near(255, 255, 255)) << "the panel";
  EXPECT_TRUE(probe(*keep, centre.x, centre.y - 48).near(0x3c, 0xb9, 0x5a)) << probe(*keep, centre.x, centre.y - 48);
  // Ten points beyond the cancel line at -20, so the overlay changes to its cancelling look with
  // the finger still down.
  driver_->touchMove({gfx::Point(start.x, kToolbarY - 30)});
  env_.runUntilIdle();
  auto cancel = controls_test::renderScreen("composer-toolbar-cancelling");
  ASSERT_TRUE(cancel);
  EXPECT_TRUE(probe(*cancel, centre.x, centre.y - 48).near(0xd9, 0x53, 0x4f)) << probe(*cancel, centre.x, centre.y - 48);
  driver_->touchUp();
  settleClip();
}

}  // namespace
}  // namespace composer_toolbar_test
