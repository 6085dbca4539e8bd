// The compact voice-introduction control on the mock clock with the file audio back end: what
// each space shows, spreading and drawing in, tap-to-record with its shortest clip, and which
// player plays what.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinUtilities/Recorder.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Space/Views/SpaceDescriptionVoiceView.h"
#include "UI/Space/Views/SpaceDescriptionVoiceViewDelegate.h"
#include "tests/UI/ControlsTestSupport.h"

namespace space_description_voice_view_test {
namespace {

using controls_test::ControlsTest;
using Strings = std::vector<std::string>;

// Stands in for the view's delegate and turns each hand-over into one string, "path type
// duration", so a test can check the call count and all three arguments with a single comparison.
class Owner : public SpaceDescriptionVoiceViewDelegate {
 public:
  void passSyncFile(const std::string& path, std::int32_t type, float duration) override {
    // %g drops trailing zeros, so a duration of 4.0 is recorded as "4". The expected strings rely
    // on that form.
    calls.push_back(base::format("%s %d %g", path.c_str(), type, static_cast<double>(duration)));
  }
  Strings calls;
};

class SpaceDescriptionVoiceViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    backend_ = std::make_shared<media::FileAudioBackend>();
    media::AudioBackend::setCurrent(backend_);
    // The setter returns the presenter it replaces. It is kept so that TearDown can put it back;
    // the lambda captures this and must not outlive the fixture.
    saved_ = ResourceHandler::setToastPresenter([this](const std::string& text, bool) { toasts_.push_back(text); });
  }
  // The control is released while the back end and the toast lambda are still in place. The extra
  // second on the mock clock then lets short delayed work run before the base fixture is taken
  // down.
  void TearDown() override {
    if (control_) control_->removeFromSuperview();
    control_.reset();
    ResourceHandler::setToastPresenter(std::move(saved_));
    media::AudioBackend::setCurrent(nullptr);
    env_.fastForwardBy(1);
    ControlsTest::TearDown();
  }
  // The frame is 120 x 120, so the middle in the control's own coordinates is (60, 60), wherever
  // the control sits in the window. A later call replaces control_ with a new view.
  void open(bool mine, const std::string& audioUrl) {
    auto student = std::make_shared<DMStudent>();
    student->user_id = "1001";
    student->audioUrl = audioUrl;
    control_ = SpaceDescriptionVoiceView::create(gfx::Rect(100, 100, 120, 120), student, mine);
    control_->setDelegate(owner_);
    window_->addSubview(control_);
  }
  // Taps record, waits `held` seconds, taps again; the recorder keeps half a second of grace
  // after a stop, so the clip measures `held` plus that grace.
  void record(double held) {
    control_->recordSpaceDescriptionVoice();
    env_.fastForwardBy(held);
    control_->recordSpaceDescriptionVoice();
    // The 0.1 s goes past the recorder's grace, so the stop has been completed and its result
    // handed on or refused before the caller checks anything.
    env_.fastForwardBy(Recorder::kStopGrace + 0.1);
  }
  static Strings voiceFolder() { return base::FileUtil::contentsOfDirectory(base::AppFolders::caches() + "/voice"); }

  std::shared_ptr<media::FileAudioBackend> backend_;
  ResourceHandler::ToastPresenter saved_;
  Strings toasts_;
  std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
  std::shared_ptr<SpaceDescriptionVoiceView> control_;
};

TEST_F(SpaceDescriptionVoiceViewTest, WhatEachSpaceShows) {
  open(false, "");
  EXPECT_TRUE(control_->subviews().empty()) << "another's space without an introduction shows nothing";
  control_->playSpaceDescriptionVoice();
  EXPECT_FALSE(control_->playerManager()) << "and reacts to nothing";

  open(false, "/audio/1001.amr");
  ASSERT_TRUE(control_->playView());
  EXPECT_FALSE(control_->playView()->isHidden());
  EXPECT_EQ(gfx::Point(60, 60), control_->playView()->center());
  EXPECT_FALSE(control_->centerBtn());
  EXPECT_FALSE(control_->recordView());

  open(true, "");
  ASSERT_TRUE(control_->centerBtn() && control_->playView() && control_->recordView());
  EXPECT_TRUE(control_->playView()->isHidden());
  EXPECT_TRUE(control_->recordView()->isHidden());
}

TEST_F(SpaceDescriptionVoiceViewTest, SpreadsOutAndDrawsIn) {
  open(true, "");
  EXPECT_TRUE(driver_->tap(*control_->centerBtn()));
  EXPECT_TRUE(control_->isExpreads());
  // Checked before the clock moves: the tap itself must set the new centres and unhide the icons.
  // From (60, 60) the play icon goes 40 right and 40 up, the record icon 40 right and 40 down.
  EXPECT_EQ(gfx::Point(100, 20), control_->playView()->center());
  EXPECT_EQ(gfx::Point(100, 100), control_->recordView()->center());
  EXPECT_FALSE(control_->playView()->isHidden());
  env_.fastForwardBy(SpaceDescriptionVoiceView::kSpreadDuration + 0.05);
  EXPECT_EQ(1.0, control_->recordView()->alpha());
  EXPECT_EQ(gfx::Image::named("space_audio_sharink"), control_->centerBtn()->imageForState(ui::kControlStateNormal));

  EXPECT_TRUE(driver_->tap(*control_->centerBtn()));
  env_.fastForwardBy(SpaceDescriptionVoiceView::kSpreadDuration + 0.05);
  EXPECT_FALSE(control_->isExpreads());
  EXPECT_EQ(gfx::Point(60, 60), control_->playView()->center());
  // Once drawn in, the icon is checked by its alpha, not by isHidden(), which is what the state
  // before the first spreading is checked by.
  EXPECT_EQ(0.0, control_->playView()->alpha());
  EXPECT_EQ(gfx::Image::named("space_audio_spread"), control_->centerBtn()->imageForState(ui::kControlStateNormal));
}

TEST_F(SpaceDescriptionVoiceViewTest, TapToRecordHandsOnClipsOfASecondOrMore) {
  struct Case {
    double held;
    bool handed;
  };
  open(true, "");
  // With the half second of grace, 0.3 becomes 0.8 s and falls short of a second, while 2.8
  // becomes 3.3 s. One control serves both cases, so a refused clip must also leave it ready to
  // record again.
  for (const Case c : {Case{0.3, false}, Case{2.8, true}}) {
    SCOPED_TRACE(c.held);
    owner_->calls.clear();
    toasts_.clear();
    record(c.held);
    EXPECT_FALSE(control_->recorder()->isRecording());
    EXPECT_FALSE(control_->recordView()->isAnimating()) << "the second tap stops the record animation";
    if (c.handed) {
      const std::string path = Recorder::clipPath(control_->recordVoiceName());
      EXPECT_EQ(Strings{base::format("%s 6 4", path.c_str())}, owner_->calls) << "3.3 s is handed on as 4 s";
      EXPECT_TRUE(toasts_.empty());
      EXPECT_TRUE(base::FileUtil::exists(path));
      // Removes the clip from the shared caches folder, because the refused case expects that
      // folder to be empty.
      base::FileUtil::removeItem(path);
    } else {
      EXPECT_TRUE(owner_->calls.empty());
      EXPECT_EQ(Strings{"录音时间过短！"}, toasts_);
      EXPECT_TRUE(voiceFolder().empty()) << "a refused clip leaves no file";
      EXPECT_TRUE(control_->recordVoiceName().empty());
    }
  }
}

TEST_F(SpaceDescriptionVoiceViewTest, PlaysTheNewRecordingOnAVoicePlayerElseTheIntroductionOnMusic) {
  open(true, "/audio/1001.amr");
  control_->playSpaceDescriptionVoice();
  ASSERT_TRUE(control_->playerManager());
  EXPECT_TRUE(dynamic_cast<MusicPlayerManager*>(control_->playerManager().get()));
  EXPECT_NE(AudioPlayerManager::defaultMusicPlayerManager(), control_->playerManager()) << "a player of its own";
  EXPECT_TRUE(control_->playerManager()->isUsingAudioDataSource(*control_));
  // Holding the first player keeps it alive, so the comparison below cannot be fooled by a new
  // player created at the same address.
  auto music = control_->playerManager();
  control_->setupPlayerManager();
  EXPECT_EQ(music, control_->playerManager()) << "a player of the right kind is kept";

  // 1.5 s plus the grace makes a 2 s clip, long enough to be kept. From then on playing must swap
  // the music player for a voice player, although the student still has an introduction URL.
  record(1.5);
  control_->playSpaceDescriptionVoice();
  EXPECT_TRUE(dynamic_cast<VoicePlayerManager*>(control_->playerManager().get()));
  EXPECT_TRUE(control_->playerManager()->isUsingAudioDataSource(*control_));
  base::FileUtil::removeItem(Recorder::clipPath(control_->recordVoiceName()));
}

}  // namespace
}  // namespace space_description_voice_view_test
