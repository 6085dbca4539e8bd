// The voice-introduction panel on the mock clock with the file audio back end: the shortest
// and longest recordings, the spacing of holds, what "上传", delete and closing do with the
// recording's file, and a render of the panel in both of its resting states.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinUtilities/Recorder.h"
#include "UI/Common/Views/HoldToTalk.h"
#include "UI/Common/Views/UIRecordVolumeView.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/Space/Views/SpaceRecorderView.h"
#include "UI/Space/Views/SpaceRecorderViewDelegate.h"
#include "tests/UI/ControlsTestSupport.h"

namespace space_recorder_view_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using Strings = std::vector<std::string>;

// Stands in for the panel's delegate and writes each hand-over as one string, so path, type and
// duration are compared together. %g drops trailing zeros: a duration of 3.0 ends the string as
// "3".
class Owner : public SpaceRecorderViewDelegate {
 public:
  void passSyncFile(const std::string& path, std::int32_t type, float duration) override {
    calls.push_back(base::format("%s %d %g", path.c_str(), type, static_cast<double>(duration)));
  }
  Strings calls;
};

class SpaceRecorderViewTest : public ControlsTest {
 protected:
  // The file back end is installed before there is a panel that could record with it. The
  // presenter that was in place is kept in saved_, because the lambda captures this fixture and
  // must not outlive it. A toast shown immediately gets " !" added, so the text tells both kinds
  // apart.
  void SetUp() override {
    ControlsTest::SetUp();
    backend_ = std::make_shared<media::FileAudioBackend>();
    media::AudioBackend::setCurrent(backend_);
    saved_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts_.push_back(text + (immediately ? " !" : "")); });
  }
  // The panel goes first, while its back end and the clock still exist; then the presenter and
  // back end are put back. The clock runs one more second so that work still scheduled runs before
  // the base fixture is torn down.
  void TearDown() override {
    if (panel_) panel_->removeFromSuperview();
    panel_.reset();
    ResourceHandler::setToastPresenter(std::move(saved_));
    media::AudioBackend::setCurrent(nullptr);
    env_.fastForwardBy(1);
    ControlsTest::TearDown();
  }
  // Puts up a fresh panel in place of the one from an earlier case. An empty audioUrl means no
  // introduction yet. The toasts are cleared last, so what is said while panels are swapped does
  // not count.
  void open(const std::string& audioUrl = "") {
    if (panel_) panel_->removeFromSuperview();
    auto student = std::make_shared<DMStudent>();
    student->user_id = "1001";
    student->audioUrl = audioUrl;
    panel_ = SpaceRecorderView::create(window_->bounds(), student);
    panel_->setDelegate(owner_);
    window_->addSubview(panel_);
    toasts_.clear();
  }
  gfx::Point holdPoint() const {
    return panel_->holdBtn()->convertPointToView(panel_->holdBtn()->bounds().center(), window_.get());
  }
  // Presses, holds for `seconds` and, unless told otherwise, lifts; the recorder keeps half a
  // second of grace after a stop, so a clip measures the hold plus that grace.
  void press() {
    driver_->touchDown({holdPoint()});
    env_.fastForwardBy(0.01);
  }
  // `clip` is the wanted length of the recording, not of the hold: record(2.3) holds for 1.8
  // seconds after the press, and the grace adds the other 0.5. With lift false the finger stays
  // down and the caller has to lift it.
  void record(double clip, bool lift = true) {
    press();
    env_.fastForwardBy(clip - Recorder::kStopGrace);
    if (lift) driver_->touchUp();
  }
  void settle() { env_.fastForwardBy(Recorder::kStopGrace + 0.1); }
  bool shown() const { return panel_->superview() != nullptr; }
  static Strings voiceFolder() { return base::FileUtil::contentsOfDirectory(base::AppFolders::caches() + "/voice"); }

  std::shared_ptr<media::FileAudioBackend> backend_;
  ResourceHandler::ToastPresenter saved_;
  Strings toasts_;
  std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
  std::shared_ptr<SpaceRecorderView> panel_;
};

// Both cases go through press, recording state, lift and resting state. The 0.8 second clip is
// titled 1.00'' because the length is shown in whole seconds, rounded up. A kept clip shows the
// upload button and hides cancel; a refused one does the opposite.
TEST_F(SpaceRecorderViewTest, ShortAndKeptRecordings) {
  struct Case {
    double clip;
    bool kept;
    const char* title;
    const char* toast;
  };
  for (const Case& c : {Case{0.5, false, "", "录音时间过短！"}, Case{0.8, true, "1.00''", ""}}) {
    SCOPED_TRACE(c.clip);
    open();
    ASSERT_FALSE(panel_->descripLb()->isHidden()) << "no introduction yet";
    press();
    EXPECT_FALSE(panel_->volumeView()->isHidden()) << "the meter shows while recording";
    EXPECT_TRUE(panel_->descripLb()->isHidden());
    EXPECT_TRUE(panel_->voiceControl()->isHidden());
    env_.fastForwardBy(c.clip - Recorder::kStopGrace - 0.01);
    driver_->touchUp();
    settle();
    EXPECT_TRUE(panel_->volumeView()->isHidden());
    EXPECT_EQ(c.kept, !panel_->voiceControl()->isHidden());
    EXPECT_TRUE(panel_->descripLb()->isHidden()) << "the hint stays hidden either way";
    EXPECT_EQ(c.kept, !panel_->uploadBtn()->isHidden());
    EXPECT_EQ(c.kept, panel_->cancelBtn()->isHidden());
    EXPECT_EQ(c.kept ? 1u : 0u, voiceFolder().size()) << "a refused clip leaves no file";
    if (c.kept) {
      EXPECT_EQ(c.title, panel_->voiceControl()->titleLabel()->text());
    }
    EXPECT_EQ(*c.toast ? Strings{c.toast} : Strings{}, toasts_);
    panel_->cancelHanle();
  }
}

// The finger stays down for about 184.5 seconds, so the clip has to end by itself. The title reads
// 180.00'', the next whole second above 179. The late lift must not stop the recording again or
// begin another file, so the name is noted before it and compared after.
TEST_F(SpaceRecorderViewTest, AHoldStopsItselfPast179Seconds) {
  open();
  record(185, false);
  EXPECT_EQ(Strings{"录音时间不能大于3分钟"}, toasts_);
  EXPECT_TRUE(panel_->volumeView()->isHidden());
  EXPECT_FALSE(panel_->holdToTalk()->recorder()->isRecording());
  EXPECT_FALSE(panel_->voiceControl()->isHidden()) << "the recording is kept as usual";
  EXPECT_EQ("180.00''", panel_->voiceControl()->titleLabel()->text());
  const std::string name = panel_->recordVoiceName();
  driver_->touchUp();
  settle();
  EXPECT_EQ(1u, toasts_.size()) << "lifting afterwards changes nothing";
  EXPECT_EQ(name, panel_->recordVoiceName());
  EXPECT_EQ(1u, voiceFolder().size());
}

TEST_F(SpaceRecorderViewTest, HoldsAreTwoSecondsApartFromTheLastStart) {
  struct Case {
    double after;  // seconds from the first press's start
    bool allowed;
  };
  for (const Case c : {Case{1.5, false}, Case{2.5, true}}) {
    SCOPED_TRACE(c.after);
    open();
    record(1.0);
    env_.fastForwardBy(c.after - 0.5 - 0.01);
    toasts_.clear();
    press();
    EXPECT_EQ(c.allowed, !panel_->volumeView()->isHidden());
    EXPECT_EQ(c.allowed ? Strings{} : Strings{"录音间隔过短! !"}, toasts_) << "refused at once";
    driver_->touchUp();
    settle();
    panel_->cancelHanle();
  }
}

TEST_F(SpaceRecorderViewTest, WhatLeavingThePanelDoesWithTheRecording) {
  struct Case {
    const char* name;
    const char* existing;  // the student's audioUrl
    bool recordFirst;
    bool deleteFirst;
    bool upload;  // else the close button
    bool handed;
  };
  const Case cases[] = {
      {"upload a new recording", "", true, false, true, true},
      {"delete, then upload", "", true, true, true, false},
      {"close after recording", "", true, false, false, false},
      {"upload with only the old introduction", "/audio/1001.amr", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.existing);
    owner_->calls.clear();
    EXPECT_EQ(*c.existing != 0, panel_->descripLb()->isHidden());
    std::string path;
    if (c.recordFirst) {
      record(2.3);
      settle();
      path = Recorder::clipPath(panel_->recordVoiceName());
      ASSERT_TRUE(base::FileUtil::exists(path));
    }
    if (c.deleteFirst) {
      panel_->actionDeleteVoice();
      EXPECT_TRUE(panel_->voiceControl()->isHidden());
      EXPECT_FALSE(panel_->descripLb()->isHidden());
      EXPECT_FALSE(base::FileUtil::exists(path)) << "a deleted recording is gone";
    }
    auto button = c.upload ? panel_->uploadBtn() : panel_->closeBtn();
    ASSERT_FALSE(button->isHidden()) << "a deletion leaves the upload button where it was";
    EXPECT_TRUE(driver_->tap(*button));
    EXPECT_FALSE(shown());
    EXPECT_EQ(c.handed ? Strings{base::format("%s 6 3", path.c_str())} : Strings{}, owner_->calls);
    if (c.handed) {
      EXPECT_EQ(base::AppFolders::caches() + "/voice/", path.substr(0, path.rfind('/') + 1));
      EXPECT_TRUE(base::FileUtil::exists(path)) << "the uploader owns it now";
      // The panel leaves an uploaded file in place, so the test removes it; otherwise the check
      // for an empty folder below would fail.
      base::FileUtil::removeItem(path);
    }
    EXPECT_TRUE(voiceFolder().empty()) << "nothing unuploaded stays behind";
  }
}

// Rects are converted to window coordinates before the render is probed, and most probes sit 3
// points inside an edge. The second render needs settle() first, because the player shows up after
// the stop has gone through.
TEST_F(SpaceRecorderViewTest, RendersThePanel) {
  open();
  auto empty = controls_test::renderScreen("space_recorder_empty");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(probe(*empty, 5, 5).near(127, 127, 127, 10)) << probe(*empty, 5, 5);  // white under 50% black
  const gfx::Rect hold = panel_->holdBtn()->convertRectToView(panel_->holdBtn()->bounds(), window_.get());
  EXPECT_TRUE(probe(*empty, hold.minX() + 3, hold.midY()).near(255, 255, 255)) << probe(*empty, hold.minX() + 3, hold.midY());
  const gfx::Rect cancel = panel_->cancelBtn()->convertRectToView(panel_->cancelBtn()->bounds(), window_.get());
  EXPECT_TRUE(probe(*empty, cancel.minX() + 3, cancel.midY()).near(100, 116, 130));
  EXPECT_TRUE(controls_test::hasInk(*empty, panel_->descripLb()->convertRectToView(panel_->descripLb()->bounds(), window_.get()), 0, 0, 0, 60));

  record(1.4);
  settle();
  auto voice = controls_test::renderScreen("space_recorder_voice");
  ASSERT_TRUE(voice);
  const gfx::Rect player = panel_->voiceControl()->convertRectToView(panel_->voiceControl()->bounds(), window_.get());
  EXPECT_TRUE(probe(*voice, player.midX(), player.maxY() - 3).near(255, 255, 255)) << probe(*voice, player.midX(), player.maxY() - 3);
  EXPECT_TRUE(probe(*voice, player.minX(), player.midY()).near(235, 235, 235, 20)) << "the border";
}

}  // namespace
}  // namespace space_recorder_view_test
