// The friend-request popup on the mock clock with the file audio back end: the dictionary it
// hands over (greeting, voice note, close friend), the 30-character greeting, the recording
// rules, the background tap with and without the keyboard, and a render of the popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/FileAudioBackend.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinUtilities/Recorder.h"
#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/Common/Views/FileData.h"
#include "UI/Common/Views/UIRecordVolumeView.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/FindFriend/Views/InviteFriendMaskViewDelegate.h"
#include "UI/Main/View/VoiceControl.h"
#include "UI/News/PinButton.h"
#include "tests/UI/ControlsTestSupport.h"

namespace invite_friend_mask_view_test {
namespace {

using controls_test::ControlsTest;
using controls_test::probe;
using Strings = std::vector<std::string>;

// Sending and dismissing are recorded apart, because a popup closed by the send button must not
// also report a dismissal.
class Opener : public InviteFriendMaskViewDelegate {
 public:
  void sendInviteFriendData(const base::Value& data) override { sent.push_back(data); }
  void doSomeBeforeDismissView() override { ++dismissed; }
  std::vector<base::Value> sent;
  int dismissed = 0;
};

// Runs the popup with a file audio back end and keeps its toasts in a list instead of showing
// them.
class InviteFriendMaskViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    backend_ = std::make_shared<media::FileAudioBackend>();
    media::AudioBackend::setCurrent(backend_);
    // The mark " !" is added to toasts asked for immediately, so one string comparison checks both
    // the text and that flag. The former presenter is kept for TearDown.
    saved_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts_.push_back(text + (immediately ? " !" : "")); });
  }
  // The order matters: the popup closes and is released while its audio back end and this toast
  // presenter are still in place. The presenter holds a pointer to this fixture, so it must be
  // replaced before the fixture goes.
  void TearDown() override {
    if (popup_) popup_->dismissView();
    env_.fastForwardBy(1);
    popup_.reset();
    ResourceHandler::setToastPresenter(std::move(saved_));
    media::AudioBackend::setCurrent(nullptr);
    // Clips are real files in the caches folder and are deleted so that they do not pile up. A
    // test that never recorded may have no folder, hence the check.
    if (base::FileUtil::exists(voiceDir())) {
      for (const auto& name : voiceFolder()) base::FileUtil::removeItem(voiceDir() + "/" + name);
    }
    ControlsTest::TearDown();
  }
  // Closes the popup of the previous case first, so a loop can call this for each case. What was
  // sent and toasted so far is cleared at the end; the count of dismissals is not, so it runs over
  // the whole test.
  void open() {
    if (popup_) {
      popup_->dismissView();
      env_.fastForwardBy(1);
    }
    popup_ = InviteFriendMaskView::create(window_->bounds());
    popup_->setDelegate(opener_);
    window_->addSubview(popup_);
    auto student = std::make_shared<DMStudent>();
    student->user_id = "20002";
    student->name = "林晓雨";
    popup_->loadData(student);
    popup_->show();
    env_.fastForwardBy(0.5);
    opener_->sent.clear();
    toasts_.clear();
  }
  // popup_ still points to the view after it has closed, so being in a window is what tells
  // whether it is shown.
  bool shown() const { return popup_ && popup_->window() != nullptr; }
  // The touch driver takes points of the window, while a view's own centre is in its local
  // coordinates.
  gfx::Point centreOf(const ui::View& view) const {
    return view.convertPointToView(view.bounds().center(), window_.get());
  }
  // Holds the button for a clip of `clip` seconds (the recorder adds its half second of grace
  // after the lift) and waits for the clip to be closed.
  void record(double clip) {
    driver_->touchDown({centreOf(*popup_->holdBtn())});
    // A clip of 4.2 s means holding for 3.7 s, as the recorder adds its half second. For a clip of
    // 0.5 s the difference is 0, so the floor of 0.06 s keeps a short press.
    env_.fastForwardBy(std::max(0.06, clip - Recorder::kStopGrace));
    driver_->touchUp();
    // Waits a little longer than the grace, because the note does not exist until the clip has
    // been closed.
    env_.fastForwardBy(Recorder::kStopGrace + 0.1);
  }
  static std::string voiceDir() { return base::AppFolders::caches() + "/voice"; }
  static Strings voiceFolder() { return base::FileUtil::contentsOfDirectory(voiceDir()); }

  std::shared_ptr<media::FileAudioBackend> backend_;
  ResourceHandler::ToastPresenter saved_;
  Strings toasts_;
  std::shared_ptr<Opener> opener_ = std::make_shared<Opener>();
  std::shared_ptr<InviteFriendMaskView> popup_;
};

// A part the user left out must be missing from the dictionary, not empty: with nothing entered,
// "closedFriend" is the sole key. The clip of 4.2 s is handed over as 5 seconds, since durations
// are rounded up.
TEST_F(InviteFriendMaskViewTest, SendHandsOverTheRequestDictionary) {
  struct Case {
    const char* name;
    const char* text;
    double clip;        // 0: no recording
    bool deleteNote;
    bool closeFriend;
    Strings keys;
    int seconds;        // of the handed voice note
  };
  const Case cases[] = {
      {"text only", "你好，一起上自习吧", 0, false, false, {"closedFriend", "content"}, 0},
      {"nothing at all", "", 0, false, false, {"closedFriend"}, 0},
      {"voice note of 4.2 s", "", 4.2, false, false, {"closedFriend", "file"}, 5},
      {"voice and text, close friend", "嗨", 2.0, false, true, {"closedFriend", "content", "file"}, 2},
      {"voice deleted before sending", "嗨", 2.0, true, false, {"closedFriend", "content"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    EXPECT_EQ("加 林晓雨 为好友", popup_->title()->text());
    EXPECT_EQ("林晓雨", popup_->pinAvatar()->name()->text());
    if (*c.text) popup_->inputTextView()->insertText(c.text);
    if (c.clip > 0) {
      record(c.clip);
      ASSERT_TRUE(popup_->hasVoiceNote());
      EXPECT_FALSE(popup_->voiceControl()->isHidden());
      // The deleted note has 0 as its handed seconds, but before the deletion its 2.0 s clip still
      // shows "2.00''", hence the replacement of 0 by 2.
      EXPECT_EQ(base::format("%d.00''", c.seconds == 0 ? 2 : c.seconds), popup_->voiceControl()->titleLabel()->text());
    }
    if (c.deleteNote) {
      popup_->deleteVoiceAction();
      EXPECT_TRUE(popup_->voiceControl()->isHidden());
    }
    if (c.closeFriend) {
      EXPECT_TRUE(driver_->tap(*popup_->addBtn()));
    }
    EXPECT_EQ(c.closeFriend, popup_->addBtn()->isSelected());
    // Read before sending, because sending closes the popup. The path is compared with the handed
    // file further down.
    const std::string notePath = popup_->hasVoiceNote() ? popup_->voiceControl()->identifier() : "";

    EXPECT_TRUE(driver_->tap(*popup_->sendBtn()));
    ASSERT_EQ(1u, opener_->sent.size());
    const base::Value& data = opener_->sent[0];
    Strings keys;
    // The keys are sorted so that the comparison does not depend on the order in which the
    // dictionary lists them.
    data.forEachEntry([&](std::string_view key, const base::Value&) { keys.emplace_back(key); });
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(c.keys, keys);
    EXPECT_TRUE(data["closedFriend"].isBool());
    EXPECT_EQ(c.closeFriend, data["closedFriend"].boolValue());
    if (*c.text) {
      EXPECT_EQ(c.text, data["content"].stringValue());
    }
    // Without a voice note the cast gives null and the block is skipped. Whether the file should
    // be there at all has already been settled by the key list.
    if (auto file = std::dynamic_pointer_cast<FileData>(data["file"].object())) {
      EXPECT_EQ(FileData::kVoice, file->fileType);
      EXPECT_EQ(c.seconds, file->duration);
      EXPECT_TRUE(file->fileId.empty());
      EXPECT_EQ(notePath, file->fileUrl);
      EXPECT_EQ(base::AppFolders::caches() + "/voice/", file->fileUrl.substr(0, file->fileUrl.rfind('/') + 1));
      // Closing the popup must not delete the clip of a note that was handed over, for the
      // receiver still has to read it.
      EXPECT_TRUE(base::FileUtil::exists(file->fileUrl)) << "the opener sends the recording";
    }
    env_.fastForwardBy(1);
    EXPECT_FALSE(shown()) << "sending closes the popup";
    // The count is never reset between the cases, so 0 here covers all the sends so far.
    EXPECT_EQ(0, opener_->dismissed);
  }
}

// The limit counts UTF-16 units. After 29 characters an emoji would take units 30 and 31, so it is
// refused whole and the counter stays at 29/30. Half an emoji would leave broken text.
TEST_F(InviteFriendMaskViewTest, TheGreetingStopsAtThirtyCharacters) {
  struct Case {
    const char* name;
    std::vector<std::string> edits;
    std::string left;
    const char* counter;
  };
  // Each of these characters takes three bytes in UTF-8, so substr(0, 29 * 3) below gives exactly
  // the first 29.
  const std::string thirty = "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
  std::string thirtyTyped;
  for (int i = 0; i < 30; ++i) thirtyTyped += "字";
  const Case cases[] = {
      {"a short greeting", {"你好"}, "你好", "2/30"},
      {"a paste of 35", {thirty + "多出来五个"}, thirty, "30/30"},
      {"35 typed one by one", Strings(35, "字"), thirtyTyped, "30/30"},
      {"typing past the limit", {thirty, "再"}, thirty, "30/30"},
      {"an emoji across the limit", {thirty.substr(0, 29 * 3), "😀"}, thirty.substr(0, 29 * 3), "29/30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open();
    EXPECT_EQ("0/30", popup_->lengthLabel()->text());
    // Each edit goes in by itself, so the limit is met both inside one long paste and at the end
    // of many single insertions.
    for (const auto& edit : c.edits) popup_->inputTextView()->insertText(edit);
    EXPECT_EQ(c.left, popup_->inputTextView()->text());
    EXPECT_EQ(c.counter, popup_->lengthLabel()->text());
  }
}

TEST_F(InviteFriendMaskViewTest, RecordingRules) {
  open();
  // The clip is the half second of grace and little more, so it is dropped with a toast and leaves
  // no note.
  record(0.5);
  EXPECT_FALSE(popup_->hasVoiceNote());
  EXPECT_TRUE(popup_->voiceControl()->isHidden());
  EXPECT_EQ(Strings{"录音时间过短！"}, toasts_);

  // A new hold is refused until two seconds after the last start.
  env_.fastForwardBy(3);
  toasts_.clear();
  // The first hold lasts 1.1 s. The second begins 0.3 s after the lift, within the half second in
  // which the first clip is still being closed, so refusing it must not disturb that clip.
  driver_->touchDown({centreOf(*popup_->holdBtn())});
  env_.fastForwardBy(0.1);
  EXPECT_FALSE(popup_->volumeView()->isHidden()) << "the meter shows while recording";
  env_.fastForwardBy(1.0);
  driver_->touchUp();
  env_.fastForwardBy(0.3);  // 1.5 s after the start
  driver_->touchDown({centreOf(*popup_->holdBtn())});
  env_.fastForwardBy(0.1);
  EXPECT_TRUE(popup_->volumeView()->isHidden()) << "a second hold this soon records nothing";
  driver_->touchUp();
  // The added " !" shows that this refusal is toasted immediately, unlike the one for a clip that
  // is too short.
  EXPECT_EQ(Strings{"录音间隔过短! !"}, toasts_);
  env_.fastForwardBy(Recorder::kStopGrace + 0.1);
  EXPECT_TRUE(popup_->hasVoiceNote()) << "the 1.5-s recording itself is kept";
  EXPECT_EQ("2.00''", popup_->voiceControl()->titleLabel()->text());

  // Three minutes of holding stop by themselves and keep the note.
  env_.fastForwardBy(3);
  toasts_.clear();
  // The finger stays down for over 185 s, past the limit of 180. The toast and the kept note are
  // checked before the lift, which proves that the recording ended without one.
  driver_->touchDown({centreOf(*popup_->holdBtn())});
  env_.fastForwardBy(0.1);
  // The old note goes as soon as the new recording starts, not when it ends.
  EXPECT_FALSE(popup_->hasVoiceNote()) << "a new recording replaces the note";
  env_.fastForwardBy(185);
  EXPECT_EQ(Strings{"录音时间不能大于3分钟"}, toasts_);
  EXPECT_TRUE(popup_->hasVoiceNote());
  EXPECT_EQ("180.00''", popup_->voiceControl()->titleLabel()->text());
  driver_->touchUp();

  // Right after a recording a background tap still closes the popup.
  env_.fastForwardBy(3);
  record(1.0);
  toasts_.clear();
  // Guards the premise of this step: the tap must come within the two seconds in which a new hold
  // would be refused. Despite the name startMilliSec, the value is compared in seconds.
  ASSERT_LT(base::Clock::monotonic() - popup_->startMilliSec(), 2.0);
  driver_->tap(gfx::Point(5, 5));
  env_.fastForwardBy(1);
  EXPECT_FALSE(shown());
  EXPECT_EQ(1, opener_->dismissed);
  // The tap must not be taken for a hold that came too early, which would have given a toast.
  EXPECT_TRUE(toasts_.empty());
}

// The popup has three kinds of tap: on the field it gives focus, on the panel it does nothing, and
// on the backdrop it hides the keyboard if that is up and otherwise closes. (5, 5) lies outside
// the panel.
TEST_F(InviteFriendMaskViewTest, ATapOnTheFieldTypesThereAndABackgroundTapHidesTheKeyboardFirstThenCloses) {
  open();
  // The finger on the greeting field keeps its focus: the backdrop's tap does not take it back.
  ASSERT_TRUE(driver_->tap(*popup_->inputTextView()));
  env_.fastForwardBy(0.5);
  ASSERT_TRUE(ui::Keyboard::shared().isVisible());
  ASSERT_TRUE(driver_->typeText("你好"));
  EXPECT_EQ("你好", popup_->inputTextView()->text());
  driver_->tap(gfx::Point(5, 5));
  env_.fastForwardBy(0.5);
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_TRUE(shown()) << "the first tap only hides the keyboard";
  driver_->tap(centreOf(*popup_->title()));
  EXPECT_TRUE(shown()) << "a tap inside the panel does nothing";
  EXPECT_EQ(0, opener_->dismissed);
  driver_->tap(gfx::Point(5, 5));
  env_.fastForwardBy(1);
  EXPECT_FALSE(shown());
  EXPECT_EQ(1, opener_->dismissed);
  EXPECT_TRUE(opener_->sent.empty()) << "closing sends nothing";
}

TEST_F(InviteFriendMaskViewTest, RendersThePopup) {
  open();
  popup_->inputTextView()->insertText("周末一起打球？");
  auto plain = controls_test::renderScreen("friend-request-popup");
  ASSERT_TRUE(plain);
  // All the areas are converted to window coordinates, because the picture is of the whole screen.
  const gfx::Rect panel = popup_->alert()->convertRectToView(popup_->alert()->bounds(), window_.get());
  EXPECT_NEAR(InviteFriendMaskView::kPanelWidth, panel.width(), 0.01);
  EXPECT_NEAR(window_->bounds().midX(), panel.midX(), 0.01);
  const gfx::Rect hold = popup_->holdBtn()->convertRectToView(popup_->holdBtn()->bounds(), window_.get());
  // Three points in from the left edge there is no title, so the pixel shows the button's fill.
  EXPECT_TRUE(probe(*plain, hold.minX() + 3, hold.midY()).near(255, 255, 255)) << probe(*plain, hold.minX() + 3, hold.midY());
  EXPECT_TRUE(controls_test::hasInk(*plain, hold, 120, 120, 120, 40)) << "the hold button's title";
  const gfx::Rect text = popup_->inputTextView()->convertRectToView(popup_->inputTextView()->bounds(), window_.get());
  EXPECT_TRUE(probe(*plain, text.maxX() - 4, text.midY()).near(255, 255, 255)) << probe(*plain, text.maxX() - 4, text.midY());
  EXPECT_TRUE(controls_test::hasInk(*plain, text, 0, 0, 0, 80)) << "the greeting";
  EXPECT_FALSE(probe(*plain, panel.minX() + 3, panel.maxY() - 3).near(255, 255, 255, 30)) << "the panel's own background";
  const gfx::Rect send = popup_->sendBtn()->convertRectToView(popup_->sendBtn()->bounds(), window_.get());
  const auto orange = probe(*plain, send.minX() + 4, send.midY());
  // Compares red with blue instead of naming an exact colour, so a shaded button still passes.
  EXPECT_GT(orange.r, orange.b + 60) << orange;
  EXPECT_TRUE(controls_test::hasInk(*plain, send, 255, 255, 255, 30)) << "the send title";

  // The note is recorded after the first picture, so one popup gives both states: without and with
  // the voice row.
  record(3.0);
  ASSERT_TRUE(popup_->hasVoiceNote());
  auto voice = controls_test::renderScreen("friend-request-popup-voice");
  ASSERT_TRUE(voice);
  const gfx::Rect note = popup_->voiceControl()->convertRectToView(popup_->voiceControl()->bounds(), window_.get());
  EXPECT_TRUE(probe(*voice, note.midX(), note.maxY() - 3).near(255, 255, 255)) << probe(*voice, note.midX(), note.maxY() - 3);
  // The frame is read again, as the note pushes the greeting down and the earlier rectangle no
  // longer holds.
  const gfx::Rect moved = popup_->inputTextView()->convertRectToView(popup_->inputTextView()->bounds(), window_.get());
  EXPECT_GE(moved.minY(), note.maxY()) << "the greeting moves below the note";
  const gfx::Rect counter = popup_->lengthLabel()->convertRectToView(popup_->lengthLabel()->bounds(), window_.get());
  EXPECT_LE(counter.maxY(), hold.minY()) << "nothing runs into the hold button";
}

}  // namespace
}  // namespace invite_friend_mask_view_test
