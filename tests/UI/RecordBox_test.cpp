// The composer's hold-to-talk panel on the mock clock with the file audio back end: which
// holds hand a clip over (too short judged on the hold, the cancel line 20 points above the
// panel), the spacing of holds, that every clip not handed over is deleted, and renders of the
// panel and of its overlay.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinUtilities/Recorder.h"
#include "UI/Common/Views/UIRecordVolumeView.h"
#include "UI/Main/View/RecordBox.h"
#include "tests/UI/ControlsTestSupport.h"

namespace record_box_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using Strings = std::vector<std::string>;

// Keeps what the panel reports, so a test can compare whole lists: one path and one duration per
// clip, and a count of publish taps. The using-declaration keeps the base class's didRecordFinish
// overloads visible, which the override would otherwise hide.
class Owner : public RecordBoxDelegate {
 public:
  using RecordBoxDelegate::didRecordFinish;
  void didRecordFinish(const std::string& path, float duration) override {
    paths.push_back(path);
    durations.push_back(duration);
  }
  void publishVoice() override { ++publishes; }
  Strings paths;
  std::vector<float> durations;
  int publishes = 0;
};

class RecordBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    backend_ = std::make_shared<media::FileAudioBackend>();
    media::AudioBackend::setCurrent(backend_);
    // The setter returns the presenter it replaces, which TearDown puts back. An immediate toast
    // gets " !" appended, so one string comparison covers both the text and the flag.
    saved_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts_.push_back(text + (immediately ? " !" : "")); });
    box_ = RecordBox::create(gfx::Rect(0, 300, 320, RecordBox::viewHeight()));
    box_->setDelegate(owner_);
    window_->addSubview(box_);
  }
  // The panel goes first, while the audio back end is still set. The toast lambda captures this
  // fixture, so the old presenter has to be back before the fixture dies. The extra second lets
  // work due within it run before the base class tears down.
  void TearDown() override {
    box_->removeFromSuperview();
    box_.reset();
    ResourceHandler::setToastPresenter(std::move(saved_));
    media::AudioBackend::setCurrent(nullptr);
    env_.fastForwardBy(1);
    ControlsTest::TearDown();
  }
  // A point at height `y` in the panel's own coordinates, over the talk button's middle.
  gfx::Point at(double y) const {
    // The button spans x 10 to 210, so x is 110. With the panel's top at 300, at(22) is (110, 322)
    // in the window and at(-20) is (110, 280), above the panel.
    return box_->convertPointToView(gfx::Point(box_->recordBtn()->center().x, y), window_.get());
  }
  // Puts the finger down; the hold begins once the long press's 50 ms have passed.
  void press() {
    driver_->touchDown({at(22)});
    env_.fastForwardBy(0.05);
  }
  bool recording() const { return box_->recordView()->superview() != nullptr; }
  // The recorder runs on for kStopGrace after a release, so the result is known only then; the
  // extra 0.1 s gets past that moment.
  void settle() { env_.fastForwardBy(Recorder::kStopGrace + 0.1); }
  static Strings voiceFolder() { return base::FileUtil::contentsOfDirectory(base::AppFolders::caches() + "/voice"); }

  std::shared_ptr<media::FileAudioBackend> backend_;
  ResourceHandler::ToastPresenter saved_;
  Strings toasts_;
  std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
  std::shared_ptr<RecordBox> box_;
};

TEST_F(RecordBoxTest, PanelLayout) {
  EXPECT_EQ(45, RecordBox::viewHeight());
  EXPECT_EQ(gfx::Rect(10, 5, 200, 35), box_->recordBtn()->frame());
  EXPECT_EQ(gfx::Rect(240, 5, 60, 35), box_->publishBtn()->frame());
  EXPECT_EQ(RecordBox::kTalkTitle, box_->recordBtn()->titleForState(ui::kControlStateNormal));
  EXPECT_EQ("发布", box_->publishBtn()->titleForState(ui::kControlStateNormal));
  EXPECT_TRUE(driver_->tap(*box_->publishBtn()));
  EXPECT_EQ(1, owner_->publishes);
  auto image = controls_test::render(*box_, "record_box_panel");
  ASSERT_TRUE(image);
  // x 315 lies right of the publish button, which ends at 300, so the probe meets bare panel.
  EXPECT_TRUE(probe(*image, 315, 22).near(65, 86, 105)) << "the panel's slate background";
}

TEST_F(RecordBoxTest, WhichHoldsHandAClipOver) {
  struct Case {
    const char* name;
    double hold;               // seconds from the hold's start to the release
    std::vector<double> path;  // finger heights in the panel on the way
    bool handed;
    const char* toast;
  };
  const Case cases[] = {
      {"a short hold", 0.3, {}, false, RecordBox::kTooShort},
      // Its clip lasts 0.95 s with the recorder's tail, yet the hold was too short.
      {"just under half a second", 0.45, {}, false, RecordBox::kTooShort},
      {"exactly half a second", 0.5, {}, true, ""},
      {"a long hold", 2.0, {10}, true, ""},
      {"slid up past the line", 1.0, {-25}, false, ""},
      {"slid onto the line", 1.0, {-20}, false, ""},
      {"slid up and back", 1.0, {-25, -19}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner_->paths.clear();
    owner_->durations.clear();
    toasts_.clear();
    env_.fastForwardBy(2);  // past the spacing of holds
    press();
    ASSERT_TRUE(recording());
    EXPECT_EQ(RecordBox::kKeepHint, box_->recordLabel()->text());
    // Splits the hold evenly between the moves and the release, so the total stays c.hold: two
    // moves in 1.0 s come at 0.33 and 0.67 s, and the release at 1.0 s.
    const double step = c.hold / static_cast<double>(c.path.size() + 1);
    for (double y : c.path) {
      env_.fastForwardBy(step);
      driver_->touchMove({at(y)});
      // The line itself cancels: -20 gives false, -19 gives true again. Flag, hint, delete picture
      // and volume view have to switch together, in both directions, as the finger moves.
      EXPECT_EQ(y > -20, box_->recordFlag());
      EXPECT_EQ(y > -20 ? RecordBox::kKeepHint : RecordBox::kCancelHint, box_->recordLabel()->text());
      EXPECT_EQ(y > -20, box_->deleteImg()->isHidden());
      EXPECT_EQ(y <= -20, box_->volumeView()->isHidden());
    }
    env_.fastForwardBy(step);
    driver_->touchUp();
    EXPECT_FALSE(recording()) << "the overlay goes with the release";
    settle();
    const std::string path = Recorder::clipPath(box_->recordVoiceName());
    EXPECT_EQ(c.handed ? Strings{path} : Strings{}, owner_->paths);
    if (c.handed) {
      ASSERT_EQ(1u, owner_->durations.size());
      EXPECT_NEAR(c.hold + Recorder::kStopGrace, owner_->durations[0], 0.03) << "the clip's measured length";
    }
    // Only the short holds give a toast, and without the " !" mark, so it is not an immediate one;
    // a cancelled slide is silent.
    EXPECT_EQ(*c.toast ? Strings{c.toast} : Strings{}, toasts_);
    EXPECT_EQ(c.handed, base::FileUtil::exists(path)) << "a clip not handed over is deleted";
    // The panel leaves a clip it has handed over on disk. Removing it here empties the folder for
    // the check below and for the next case.
    if (c.handed) base::FileUtil::removeItem(path);
    EXPECT_TRUE(voiceFolder().empty());
  }
}

TEST_F(RecordBoxTest, HoldsAreMoreThanASecondApartFromTheLastRelease) {
  struct Case {
    double after;  // seconds from the release to the next hold's start
    bool allowed;
  };
  Strings names;
  for (const Case c : {Case{0.8, false}, Case{1.2, true}}) {
    SCOPED_TRACE(c.after);
    env_.fastForwardBy(2);
    press();
    env_.fastForwardBy(1);
    driver_->touchUp();
    const double released = box_->startMilliSec();
    EXPECT_GT(released, 0);
    names.push_back(box_->recordVoiceName());
    // press() itself takes 0.05 s before the hold begins, so that much is taken off: 0.75 + 0.05
    // makes 0.8 s from the release.
    env_.fastForwardBy(c.after - 0.05);
    toasts_.clear();
    press();
    EXPECT_EQ(c.allowed, recording());
    EXPECT_EQ(c.allowed ? Strings{} : Strings{std::string(RecordBox::kTooSoon) + " !"}, toasts_) << "refused at once";
    env_.fastForwardBy(1);
    driver_->touchUp();
    settle();
    if (c.allowed) names.push_back(box_->recordVoiceName());
  }
  // The first case adds one name and the second two, since a refused hold starts no clip. Entries
  // 1 and 2 are the two holds of the second case, 1.2 s apart.
  ASSERT_EQ(3u, names.size());
  EXPECT_NE(names[1], names[2]) << "each hold has a clip of its own";
  EXPECT_EQ(3u, owner_->paths.size());
  for (const auto& path : owner_->paths) {
    EXPECT_EQ(base::AppFolders::caches() + "/voice/", path.substr(0, path.rfind('/') + 1));
    EXPECT_EQ(".amr", path.substr(path.size() - 4));
  }
  EXPECT_EQ(3u, voiceFolder().size());
}

TEST_F(RecordBoxTest, ACancelledTouchCountsAsARelease) {
  press();
  env_.fastForwardBy(1);
  // The finger never crossed the cancel line, so this ends the hold as touchUp() would and the
  // clip is handed over, not dropped.
  driver_->touchCancel();
  settle();
  EXPECT_EQ(1u, owner_->paths.size());
  EXPECT_EQ(1u, voiceFolder().size());
}

TEST_F(RecordBoxTest, WithoutADelegateNothingStaysBehind) {
  // The panel must not keep its delegate alive. With the fixture's reference gone nobody can take
  // the clip, so the panel has to delete it although the hold was long enough.
  owner_.reset();
  press();
  env_.fastForwardBy(1);
  driver_->touchUp();
  settle();
  EXPECT_TRUE(voiceFolder().empty());
}

TEST_F(RecordBoxTest, RendersTheOverlay) {
  const gfx::Rect screen = gfx::Screen::bounds();
  // The card is 155 by 160 and centred, and 4 points in from its corner the probe is on the card.
  // On a screen 320 wide, x is 82.5 + 4 = 86.5.
  const gfx::Point panel((screen.size.width - 155) / 2 + 4, (screen.size.height - 160) / 2 + 4);
  struct Case {
    const char* png;
    double y;
  };
  for (const Case c : {Case{"record_box_overlay", 22}, Case{"record_box_overlay_cancel", -40}}) {
    SCOPED_TRACE(c.png);
    env_.fastForwardBy(2);
    press();
    driver_->touchMove({at(c.y)});
    auto image = controls_test::renderScreen(c.png);
    ASSERT_TRUE(image);
    EXPECT_TRUE(probe(*image, 5, 5).near(64, 64, 64, 16)) << "the screen is dimmed: " << probe(*image, 5, 5);
    EXPECT_TRUE(probe(*image, panel.x, panel.y).near(255, 255, 255)) << "the white card";
    // The label's frame is taken as a screen rectangle, which is right only while its parent's
    // origin is the screen's.
    EXPECT_TRUE(controls_test::hasInk(*image, box_->recordLabel()->frame(), 170, 170, 170, 40)) << "the hint";
    driver_->touchUp();
    settle();
  }
}

}  // namespace
}  // namespace record_box_test
