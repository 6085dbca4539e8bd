// The chat's input bar on the mock clock: its switches (emoji, arrow, voice, keyboard,
// isChatText) as a table with what the host hears, Return and the panel's send button, the
// emoji codes at the end of the text, the media box's buttons and menus, the override point of
// derived bars, hold-to-talk (clip length, cancel zone, spacing, the clip file, music paused),
// the voice clip's play control and renders of the bar, its panels and the record overlay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/AppFolders.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Media/AudioBackend.h"
#include "Platform/Media/AudioStream.h"
#include "Platform/Media/FileAudioBackend.h"
#include "Platform/Net/Url.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinUtilities/Recorder.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Audio/VoicePlayerManager.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/Phiz/PhizView.h"
#include "UI/Common/Views/Phiz/PhizsViews.h"
#include "UI/Common/Views/UIRecordVolumeView.h"
#include "UI/PersonalMessage/Views/SendMessageAPIDelegate.h"
#include "UI/PersonalMessage/Views/SendMessageBox.h"
#include "UI/PersonalMessage/Views/SendMessageBoxDelegate.h"
#include "UI/PersonalMessage/Views/VoiceButton.h"
#include "tests/UI/ControlsTestSupport.h"

namespace send_message_box_test {
namespace {

using controls_test::probe;
using Strings = std::vector<std::string>;

constexpr double kBarHeight = 45;
// The test screen is 320 by 568, so the bar rests with its top at 523. The host moves it from
// here, and the drag tests measure the cancel zone from here.
const double kBarY = 568 - kBarHeight;

// Puts "; " in front of a part only once there is text before it, so three calls read "a; b; c".
// An empty list gives "", which the tables use for "the host heard nothing".
std::string joined(const Strings& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

// The chat screen's part: it records what it hears and, like the chat screens, puts the bar
// back at the bottom and closes it on resetFrame.
class Host : public SendMessageBoxDelegate, public SendMessageAPIDelegate {
 public:
  // The new top is counted from the resting place and not from where the bar is now, so offsets do
  // not add up: 216 puts it at 307, and 80 right after that puts it at 443.
  void frameUpOffset(float offset, bool byKeyboard) override {
    calls.push_back(base::format("up %g%@", static_cast<double>(offset), byKeyboard ? " kb" : ""));
    // The row goes on top of the keyboard or the panel; the bar keeps its height.
    if (auto box = bar.lock()) {
      gfx::Rect frame = box->frame();
      frame.origin.y = kBarY - offset;
      box->setFrame(frame);
    }
  }
  // The call is logged before resetView runs, because resetView can ask for another reset while
  // this one is still under way. The frames are also put back first, so a nested call finds the
  // bar at its resting place already.
  void resetFrame() override {
    calls.push_back("reset");
    if (auto box = bar.lock()) {
      box->setFrame(gfx::Rect(0, kBarY, 320, kBarHeight));
      if (auto parent = box->superview()) parent->setFrame(gfx::Rect(0, 0, 320, 568));
      box->resetView();
    }
  }
  void openCamera(const std::string& kind) override { calls.push_back("camera " + kind); }
  void openSyncFile() override { calls.push_back("files"); }
  void openMusic() override { calls.push_back("music"); }
  void openPushToTallk() override { calls.push_back("talk"); }
  void passSyncFile(const std::string& path, int type, float duration) override {
    calls.push_back(base::format("clip %d %g", type, static_cast<double>(duration)));
    clips.push_back(path);
  }
  // The brackets make an empty or blank text visible in the log: "send []" and "send [  ]" are
  // different results.
  void sendMessage(const std::string& text) override { calls.push_back("send [" + text + "]"); }
  void inputGrowthChanged(double growth) override { growths.push_back(growth); }

  // Weak, so the host does not keep the bar alive after the fixture lets go of it. The callbacks
  // that move the bar lock it first, and once it is gone they only log.
  std::weak_ptr<SendMessageBox> bar;
  std::vector<double> growths;
  Strings calls;
  Strings clips;
};

struct Toast {
  std::string text;
  // True for a message shown at once, false for one that waits in the queue. The tests check it
  // along with the text.
  bool immediately;
};

class SendMessageBoxTest : public controls_test::ControlsTest {
 protected:
  void SetUp() override {
    ui::Keyboard::shared().resetForTesting();
    ControlsTest::SetUp();
    backend_ = std::make_shared<media::FileAudioBackend>();
    backend_->setPlaybackSink(base::AppFolders::tmp() + "/played.pcm");
    media::AudioBackend::setCurrent(backend_);
    // The setter hands back the presenter that was there before. It is kept for TearDown, because
    // this lambda captures the fixture and must not stay installed after the fixture is gone.
    saved_ = ResourceHandler::setToastPresenter(
        [this](const std::string& text, bool immediately) { toasts_.push_back({text, immediately}); });
    makeBar();
  }
  void TearDown() override {
    // The order matters: the bar and screen go first, then the players, and then the clock runs
    // one more second. The toast presenter and the audio backend are still in place during that
    // second, so late work finds them, and only afterwards are they taken out.
    if (bar_) bar_->removeFromSuperview();
    bar_.reset();
    screen_.reset();
    AudioPlayerManager::resetAudioPlayerManagers();
    env_.fastForwardBy(1);
    ResourceHandler::setToastPresenter(std::move(saved_));
    media::AudioBackend::setCurrent(nullptr);
    ui::Keyboard::shared().resetForTesting();
    ControlsTest::TearDown();
  }

  // A fresh screen with the bar at its bottom, the host as both delegates.
  void makeBar() {
    // Takes the previous row's screen out of the window, so that taps and renders meet only the
    // new bar.
    if (screen_) screen_->removeFromSuperview();
    screen_ = ui::View::create(gfx::Rect(0, 0, 320, 568));
    screen_->setBackgroundColor(gfx::Color::white());
    window_->addSubview(screen_);
    bar_ = SendMessageBox::create(gfx::Rect(0, kBarY, 320, kBarHeight));
    // A new host means that calls, clips and growths start empty in a table row. The toasts belong
    // to the fixture and are not touched here, so tests that count them clear them by hand.
    host_ = std::make_shared<Host>();
    host_->bar = bar_;
    bar_->setDelegate(host_);
    bar_->setSendAPI(host_);
    screen_->addSubview(bar_);
    env_.runUntilIdle();
  }

  void tap(const std::shared_ptr<ui::Button>& button) {
    // A failed ASSERT returns from this helper only. The calling test carries on, so one missing
    // button can be followed by further failures in the same row.
    ASSERT_TRUE(button);
    ASSERT_TRUE(driver_->tap(*button));
    env_.runUntilIdle();
  }

  // One step of a state table.
  void step(const std::string& what) {
    // "type" only puts the field in focus and enters no text. "emo", "arrow" and "ptt" are real
    // taps on switches, so the same word twice opens and closes again.
    if (what == "type") {
      ASSERT_TRUE(bar_->inputTextView()->becomeFirstResponder());
    } else if (what == "emo") {
      tap(bar_->emoIconButton());
    } else if (what == "arrow") {
      tap(bar_->arrow());
    } else if (what == "ptt") {
      tap(bar_->pttButton());
    } else if (what == "reset") {
      bar_->resetView();
    } else if (what == "off") {
      bar_->setIsChatText(false);
    } else if (what == "on") {
      bar_->setIsChatText(true);
    } else {
      // A misspelt step fails the test instead of being passed over.
      ADD_FAILURE() << what;
    }
    env_.runUntilIdle();
  }

  // What the user sees: the mode, the open panel, the keyboard, a panel left in the tree
  // under the keyboard, and the bar's height.
  std::string state() const {
    // The mode is read from the view tree: the hold button sits in the bar only in voice mode. The
    // parts ending in "?" mark a flag that disagrees with the tree. No expected state contains
    // one, so such a disagreement fails the comparison.
    std::string s = bar_->holdButton()->superview() == bar_.get() ? "voice" : "text";
    if (bar_->inputTextView()->superview() != (s == "text" ? bar_.get() : nullptr)) s += " field?";
    // The flag reads the other way round: isEmoFlag is true while the emoji panel is closed.
    if (!bar_->isEmoFlag()) s += " emoji";
    if (bar_->isArrowFlag()) s += " box";
    if (bar_->isArrowFlag() != (bar_->mediaBox()->superview() == bar_.get())) s += " box?";
    if (ui::Keyboard::shared().isVisible()) s += " kb";
    // phizsViews can be null, which counts as not in the tree. A panel in the tree while the flag
    // says closed is a legal state, "+panel": it happens when the keyboard comes back over the
    // open panel.
    const bool panelInTree = bar_->phizsViews() && bar_->phizsViews()->superview() == bar_.get();
    if (panelInTree && bar_->isEmoFlag()) s += " +panel";
    if (!panelInTree && !bar_->isEmoFlag()) s += " panel?";
    return s + base::format(" h=%g", bar_->frame().height());
  }

  // The centre of the hold button in window coordinates, which is what the touch driver is given.
  // It has to be asked for again after makeBar, since it reads the current bar.
  gfx::Point holdPoint() const {
    return bar_->holdButton()->convertPointToView(bar_->holdButton()->bounds().center(), window_.get());
  }
  // A missing record view and one that is out of the tree both count as not shown.
  bool overlayShown() const {
    auto overlay = bar_->recordView();
    return overlay && overlay->superview() != nullptr;
  }
  // The recorder goes on for kStopGrace after the finger is lifted, and the clip is delivered or
  // dropped only after that. The extra 0.1 s carries the clock past that moment, so checks on the
  // clip or its file come after this call.
  void settleClip() { env_.fastForwardBy(Recorder::kStopGrace + 0.1); }

  std::shared_ptr<media::FileAudioBackend> backend_;
  ResourceHandler::ToastPresenter saved_;
  std::vector<Toast> toasts_;
  std::shared_ptr<ui::View> screen_;
  std::shared_ptr<SendMessageBox> bar_;
  std::shared_ptr<Host> host_;
};

TEST_F(SendMessageBoxTest, SwitchesTellTheHostWhereTheBarGoes) {
  const double box = bar_->mediaBox()->frame().height();
  // This height is the 80 in the "up 80" entries below. The 216 there is what the host hears for
  // the keyboard and for the emoji panel, and a state with h=261 is the resting 45 plus 216.
  ASSERT_EQ(80, box);
  // The steps run in order on a fresh bar. "heard" is the whole log of the host's calls, so an
  // extra or missing call fails the row, and "state" is what state() gives after the last step.
  struct Case {
    const char* name;
    Strings steps;
    const char* heard;
    const char* state;
  };
  const Case cases[] = {
      {"emoji while typing, then the same button brings the keyboard back over the panel",
       {"type", "emo", "emo"}, "up 216 kb; up 216; up 216 kb", "text kb +panel h=261"},
      {"emoji without typing closes with a reset", {"emo", "emo"}, "up 216; reset", "text h=45"},
      {"the box closes keyboard and panel without a reset in between, and resets on closing",
       {"type", "emo", "arrow", "arrow"}, "up 216 kb; up 216; up 80; reset", "text h=45"},
      {"the keyboard closes an open box without a reset", {"arrow", "type"}, "up 80; up 216 kb", "text kb h=261"},
      {"voice mode closes the box and the keyboard", {"type", "arrow", "ptt"}, "up 216 kb; up 80; reset; reset",
       "voice h=45"},
      {"emoji from voice mode goes back to text", {"ptt", "emo"}, "reset; up 216", "text emoji h=261"},
      {"resetView closes the panel opened while typing", {"type", "emo", "reset"}, "up 216 kb; up 216; reset",
       "text h=45"},
      {"resetView with the keyboard back over the panel only lowers the keyboard",
       {"type", "emo", "emo", "reset"}, "up 216 kb; up 216; up 216 kb", "text +panel h=261"},
      {"while isChatText is off, the keyboard and resetView change nothing",
       {"arrow", "off", "type", "reset"}, "up 80", "text box kb h=261"},
      {"back on, resetView closes the box", {"arrow", "off", "type", "on", "reset"}, "up 80; reset", "text kb h=45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The keyboard is shared between rows. It is dismissed before makeBar so that the old bar and
    // host get the news, and the new log starts empty.
    ui::Keyboard::shared().dismiss();
    makeBar();
    for (const auto& s : c.steps) step(s);
    EXPECT_EQ(c.heard, joined(host_->calls));
    EXPECT_EQ(c.state, state());
  }

  // The switches' pictures follow their state.
  ui::Keyboard::shared().dismiss();
  makeBar();
  // Compares the button's image with what the name gives now, so it relies on two lookups of the
  // same name comparing equal.
  const auto shows = [](const std::shared_ptr<ui::Button>& b, const char* name) {
    return b->imageForState(ui::kControlStateNormal) == gfx::Image::named(name);
  };
  EXPECT_TRUE(shows(bar_->pttButton(), "pm_pttButton"));
  EXPECT_TRUE(shows(bar_->emoIconButton(), "pm_emoButton"));
  EXPECT_TRUE(shows(bar_->arrow(), "pm_downArrow"));
  step("emo");
  EXPECT_TRUE(shows(bar_->emoIconButton(), "pm_textIcon"));
  // Opening the box must also turn the emoji switch back to its emoji picture, and the later step
  // to voice mode must turn the arrow down again. Both checks catch a panel that closes without
  // updating its switch.
  step("arrow");
  EXPECT_TRUE(shows(bar_->emoIconButton(), "pm_emoButton"));
  EXPECT_TRUE(shows(bar_->arrow(), "pm_upArrow"));
  step("ptt");
  EXPECT_TRUE(shows(bar_->pttButton(), "pm_writeButton"));
  EXPECT_TRUE(shows(bar_->arrow(), "pm_downArrow"));
}

TEST_F(SendMessageBoxTest, VoiceModeKeepsTheTextForTheWayBack) {
  step("type");
  ASSERT_TRUE(ui::Keyboard::shared().typeText("你好 hi"));
  step("ptt");
  EXPECT_EQ("voice h=45", state());
  EXPECT_EQ("按住 说话", bar_->holdLabel()->text());
  // The hold button takes exactly the place of the field's background, so the row does not shift
  // between the two modes.
  EXPECT_EQ(bar_->textBackGoundView()->frame(), bar_->holdButton()->frame());
  step("ptt");
  // Coming back to text mode restores the text but not the keyboard: the state has no "kb",
  // although the user was typing before.
  EXPECT_EQ("text h=45", state());
  EXPECT_EQ("你好 hi", bar_->inputTextView()->text());
}

TEST_F(SendMessageBoxTest, ReturnAndThePanelsSendButtonHandOverTheTextAndEmptyTheField) {
  struct Case {
    const char* typed;
    bool panelButton;
    const char* heard;
  };
  // Nothing is filtered or trimmed on the way: an empty field and two blanks are handed over as
  // they stand.
  const Case cases[] = {
      {"", false, "send []; reset"},
      {"hi", false, "send [hi]; reset"},
      {"  ", false, "send [  ]; reset"},
      // The host's reset closes the panel, which asks for a reset of its own.
      {"hi", true, "send [hi]; reset; reset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.panelButton ? " (panel)" : ""));
    ui::Keyboard::shared().dismiss();
    makeBar();
    step("type");
    // An empty string means that nothing is typed at all, so the first row presses Return in an
    // untouched field.
    if (*c.typed) {
      ASSERT_TRUE(ui::Keyboard::shared().typeText(c.typed));
    }
    host_->calls.clear();
    if (c.panelButton) {
      step("emo");
      // Opening the panel tells the host "up 216". The log is cleared again so that it holds only
      // what the send button causes.
      host_->calls.clear();
      ASSERT_FALSE(bar_->phizsViews()->sendButtons().empty());
      tap(bar_->phizsViews()->sendButtons()[0]);
    } else {
      ui::Keyboard::shared().pressReturn();
      env_.runUntilIdle();
    }
    EXPECT_EQ(c.heard, joined(host_->calls));
    EXPECT_EQ("", bar_->inputTextView()->text()) << "no line break, nothing left";
  }
}

TEST_F(SendMessageBoxTest, AChosenCodeGoesAfterTheLastCharacter) {
  step("emo");
  bar_->inputTextView()->setText("ab猫");
  // The caret is put after the "a" on purpose. The code still has to go to the end, so "a[微笑]b猫"
  // would be wrong.
  bar_->inputTextView()->setSelectedRange(base::Utf16Range{1, 0});
  auto panel = bar_->phizsViews();
  ASSERT_TRUE(panel);
  ASSERT_FALSE(panel->cells().empty());
  // Calls the panel's own handler for a chosen cell with the code given here, so the test does not
  // depend on which emoji the first cell holds.
  panel->phizMeaning(*panel->cells()[0], "[微笑]");
  EXPECT_EQ("ab猫[微笑]", bar_->inputTextView()->text());
  // Positions count UTF-16 units: three for "ab猫" and four for "[微笑]" make 7.
  EXPECT_EQ(7u, bar_->inputTextView()->selectedRange().location) << "the caret at the end";
  EXPECT_EQ(0u, bar_->inputTextView()->selectedRange().length);
}

// A chosen emoji shows in the field as its picture while the field's text, and so the message
// sent, keeps its code; one backspace after it takes the code away whole.
TEST_F(SendMessageBoxTest, AChosenEmojiShowsAsItsPictureAndGoesAsItsCode) {
  if (!gfx::Font::isBundledFontAvailable()) GTEST_SKIP() << "bundled font not installed";
  step("type");
  auto input = bar_->inputTextView();
  ASSERT_TRUE(ui::Keyboard::shared().typeText("好"));
  step("emo");
  auto panel = bar_->phizsViews();
  ASSERT_TRUE(panel);
  ASSERT_FALSE(panel->cells().empty());
  panel->phizMeaning(*panel->cells()[0], "[困]");
  step("emo");  // back to the keyboard, the field in focus
  ASSERT_TRUE(input->isFirstResponder());
  EXPECT_EQ("好[困]", input->text());
  // The field keeps the code in its text and notes one picture for it, so the text check above and
  // this one have to hold together.
  ASSERT_EQ(1u, input->inlinePictures().size());

  // Gives the share of yellowish samples in an area, probing at half-point steps: an area of 10 by
  // 10 points gives 20 by 20, or 400 samples. An empty area gives 0 instead of a division by zero.
  const auto yellowIn = [](const gfx::Image& image, const gfx::Rect& area) {
    int yellow = 0, all = 0;
    for (int y = static_cast<int>(area.minY() * 2); y < static_cast<int>(area.maxY() * 2); ++y) {
      for (int x = static_cast<int>(area.minX() * 2); x < static_cast<int>(area.maxX() * 2); ++x) {
        const auto c = probe(image, x / 2.0, y / 2.0);
        ++all;
        if (c.r > 200 && c.g > 150 && c.b < 110) ++yellow;
      }
    }
    return all > 0 ? static_cast<double>(yellow) / all : 0.0;
  };
  env_.runUntilIdle();
  auto shown = controls_test::render(*screen_, "send-message-box-emoji-in-field");
  ASSERT_TRUE(shown);
  // The field reports picture and caret rectangles in its own coordinates, while the render is of
  // the screen, so they are converted before being probed or compared.
  const gfx::Rect picture = input->convertRectToView(input->inlinePictureRects()[0], screen_.get());
  EXPECT_GT(yellowIn(*shown, picture), 0.3) << "the face is drawn where the code stands";
  // At the text's size, as a phone shows it: a square as wide as the character before it,
  // inside the line the caret stands on, whole inside the field.
  const gfx::Rect caret = input->convertRectToView(input->caretRectForPosition(1), screen_.get());
  EXPECT_NEAR(gfx::TextMeasurer::current().widthOfRun("好", input->font()), picture.width(), 0.5);
  EXPECT_NEAR(picture.width(), picture.height(), 0.01);
  EXPECT_GE(picture.minY(), caret.minY() - 0.01);
  EXPECT_LE(picture.maxY(), caret.maxY() + 0.01);
  EXPECT_TRUE(input->bounds().contains(input->inlinePictureRects()[0])) << "not clipped by the field";
  const gfx::Rect before = input->convertRectToView(input->caretRectForPosition(0), screen_.get());
  // The strip runs from the caret before "好" to the left edge of the picture, so it covers only
  // that character. Almost no yellow there shows that the face replaces the code and does not
  // spill over the text.
  EXPECT_LT(yellowIn(*shown, gfx::Rect(before.minX(), before.minY(), picture.minX() - before.minX(), before.height())), 0.01)
      << "the text before it is text";

  // The "!" separates the two cases: the first backspace takes just this one character, and the
  // second, standing right after the code, takes its three characters together.
  ASSERT_TRUE(ui::Keyboard::shared().typeText("!"));
  ASSERT_TRUE(ui::Keyboard::shared().backspace());
  EXPECT_EQ("好[困]", input->text());
  ASSERT_TRUE(ui::Keyboard::shared().backspace());
  EXPECT_EQ("好", input->text()) << "the code went with one backspace";

  panel->phizMeaning(*panel->cells()[0], "[困]");
  host_->calls.clear();
  ui::Keyboard::shared().pressReturn();
  env_.runUntilIdle();
  EXPECT_EQ("send [好[困]]; reset", joined(host_->calls)) << "the message carries the code";
}

// The menu on screen, found in the windows.
std::shared_ptr<MenuAlertView> shownMenu(const ui::View& view) {
  // Searches depth first: a child is tested before its own children are searched, and the first
  // menu found ends the search. The view passed in is not tested itself, and null means there is
  // no menu below it.
  for (const auto& sub : view.subviews()) {
    if (auto menu = std::dynamic_pointer_cast<MenuAlertView>(sub)) return menu;
    if (auto found = shownMenu(*sub)) return found;
  }
  return nullptr;
}

// A bar of a conversation without push-to-talk: four buttons in the box.
class FourButtonBar : public SendMessageBox {
 public:
  // The base constructor cannot reach the override below, because a virtual call made there would
  // still run the base version. The box can therefore only be built by this class once the object
  // is complete.
  explicit FourButtonBar(const gfx::Rect& frame) : SendMessageBox(frame) {}
  void initMediaBoxWithFrame(const gfx::Rect& frame) override {
    // Keeps the first box if this is called again, so the buttons are not made and placed twice.
    if (mediaBox_) return;
    mediaBox_ = ui::View::create(gfx::Rect(0, frame.height(), frame.width(), 80));
    // The buttons must exist before addButtons can place them. The push-to-talk button is simply
    // left out of the list, which leaves it without a superview. The box itself starts at the
    // row's height, 45, directly under the row.
    makeMediaButtons();
    addButtons({cameraButton_, videoButton_, musicButton_, storageButton_}, *mediaBox_, frame.width());
  }
};

TEST_F(SendMessageBoxTest, TheMediaBoxButtonsAndMenusTellTheHost) {
  step("arrow");
  // Left to right as they stand in the box. Five buttons share 320 points, so each is 64 wide and
  // the fourth, for example, starts at 192.
  const std::vector<std::shared_ptr<ui::Button>> order = {bar_->cameraButton(), bar_->videoButton(),
                                                          bar_->musicButton(), bar_->pushTotallkBtn(),
                                                          bar_->storageButton()};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(gfx::Rect(64.0 * static_cast<double>(i), 0, 64, 80), order[i]->frame()) << i;
    EXPECT_EQ(bar_->mediaBox().get(), order[i]->superview()) << i;
  }
  EXPECT_EQ(gfx::Rect(0, 45, 320, 80), bar_->mediaBox()->frame());

  struct Case {
    const char* name;
    // Taps the button, or for the picture menu calls the handler directly, since the box has no
    // button for it. Where a menu opens, this alone must leave the host's log empty.
    std::function<void()> act;
    int row;  // the menu row chosen, -1 without a menu
    const char* title;
    const char* heard;
  };
  const Case cases[] = {
      {"camera", [this] { tap(bar_->cameraButton()); }, -1, "", "camera image"},
      {"video library", [this] { tap(bar_->videoButton()); }, 0, "视频", "camera localMov"},
      {"video camera", [this] { tap(bar_->videoButton()); }, 1, "视频", "camera movie"},
      {"music", [this] { tap(bar_->musicButton()); }, -1, "", "music"},
      {"push-to-talk", [this] { tap(bar_->pushTotallkBtn()); }, -1, "", "talk"},
      {"cloud files", [this] { tap(bar_->storageButton()); }, -1, "", "files"},
      {"picture library (no button)", [this] { bar_->picButtonClick(*bar_->cameraButton()); }, 0, "图片",
       "camera localPic"},
      {"picture camera (no button)", [this] { bar_->picButtonClick(*bar_->cameraButton()); }, 1, "图片",
       "camera image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_->calls.clear();
    c.act();
    if (c.row >= 0) {
      // Gives the menu time to come up before it is looked for. It is searched for in the
      // application's windows because it need not be in the fixture's own window.
      env_.fastForwardBy(0.3);
      std::shared_ptr<MenuAlertView> menu;
      for (const auto& w : ui::Application::sharedApplication().windows()) {
        if (!menu) menu = shownMenu(*w);
      }
      ASSERT_TRUE(menu);
      EXPECT_EQ(c.title, menu->title().text());
      EXPECT_TRUE(host_->calls.empty()) << "nothing before a row is chosen";
      // The rows of a menu are told apart by tag, counted from kFirstTag, so row 1 is the button
      // tagged kFirstTag + 1.
      ASSERT_TRUE(driver_->tap(
          *static_cast<ui::Button*>(menu->contentView().viewWithTag(MenuAlertView::kFirstTag + c.row))));
      env_.fastForwardBy(0.5);
    }
    EXPECT_EQ(c.heard, joined(host_->calls));
  }

  // A derived bar places its own buttons: a quarter of the width each, no push-to-talk.
  auto four = base::make<FourButtonBar>(gfx::Rect(0, kBarY, 320, kBarHeight));
  ASSERT_EQ(4u, four->mediaBox()->subviews().size());
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(gfx::Rect(80.0 * static_cast<double>(i), 0, 80, 80), four->mediaBox()->subviews()[i]->frame());
  }
  EXPECT_EQ(nullptr, four->pushTotallkBtn()->superview());
}

// ---- hold-to-talk ----

TEST_F(SendMessageBoxTest, HoldToTalkTable) {
  struct Case {
    const char* name;
    double clip;      // seconds of audio: the hold plus the recorder's half second after it
    double releaseY;  // where the finger is let go, in the bar's coordinates
    const char* heard;
    const char* toast;
  };
  // The limits seen from outside: 0.7 s is refused and 0.8 s is taken. The length passed to the
  // host is rounded up to whole seconds, so 0.8 becomes 1 and 1.2 becomes 2.
  const Case cases[] = {
      {"0.7 s is too short", 0.7, 10, "", "录音时间过短！"},
      {"0.8 s is one second", 0.8, 10, "clip 6 1", ""},
      {"1.2 s is two seconds", 1.2, 10, "clip 6 2", ""},
      {"19 points above the bar still records", 1.2, -19, "clip 6 2", ""},
      {"21 points above the bar cancels", 1.2, -21, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makeBar();
    step("ptt");
    host_->calls.clear();
    toasts_.clear();

    const gfx::Point start = holdPoint();
    driver_->touchDown({start});
    // Long enough for the press to be recognised, which a touch of 0.03 s is not. Recording and
    // the overlay start at that moment and not at the touch itself.
    env_.fastForwardBy(0.05);
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(bar_->recordView()->superview(), window_.get()) << "on the key window";
    EXPECT_EQ(gfx::Rect(0, 0, 320, 568 - kBarHeight), bar_->recordView()->frame());
    EXPECT_EQ("上滑取消录音", bar_->recordLabel()->text());
    EXPECT_TRUE(bar_->deleteImg()->isHidden());
    EXPECT_TRUE(bar_->recorderTimer());
    EXPECT_EQ(gfx::Image::named("pm_holdButton_highlight"),
              bar_->holdButton()->backgroundImageForState(ui::kControlStateNormal));
    // The name is read while the finger is down, so that the path can be compared with what the
    // host receives and looked up on disk after the release.
    const std::string clipPath = Recorder::clipPath(bar_->recordVoiceName());
    EXPECT_EQ(base::AppFolders::caches() + "/voice/" + bar_->recordVoiceName() + ".amr", clipPath);

    // The recorder adds its grace after the release, so the finger stays down for the clip's
    // length less that half second: about 0.7 s for a clip of 1.2 s. The 0.005 keeps the clip from
    // ending just short of the length under test.
    env_.fastForwardBy(c.clip - Recorder::kStopGrace + 0.005);
    driver_->touchMove({gfx::Point(start.x, kBarY + c.releaseY)});
    // The cancel zone begins 20 points above the bar's top. A release at -19 is at 504 and still
    // records, while -21 is at 502 and cancels. The label, the pictures and the flag must change
    // during the move, before the finger is lifted.
    const bool keep = c.releaseY > -20;
    EXPECT_EQ(keep, bar_->recordFlag());
    EXPECT_EQ(keep ? "上滑取消录音" : "松开取消录音", bar_->recordLabel()->text());
    EXPECT_EQ(keep, bar_->deleteImg()->isHidden());
    EXPECT_EQ(!keep, bar_->volumeView()->isHidden());
    EXPECT_EQ(gfx::Image::named(keep ? "sendMessageBox_recordCircle" : "sendMessageBox_deleteCircle"),
              bar_->circle()->image());
    driver_->touchUp();
    // The overlay goes with the release itself, without waiting for the recorder's grace. Only the
    // clip is still outstanding then.
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(gfx::Image::named("pm_holdButton"), bar_->holdButton()->backgroundImageForState(ui::kControlStateNormal));
    EXPECT_GT(bar_->startMilliSec(), 0);
    settleClip();

    EXPECT_EQ(c.heard, joined(host_->calls));
    if (*c.heard) {
      ASSERT_EQ(1u, host_->clips.size());
      EXPECT_EQ(clipPath, host_->clips[0]);
      const std::string bytes = base::FileUtil::readFile(clipPath).value_or("");
      EXPECT_EQ("#!AMR\n", bytes.substr(0, 6)) << "an AMR file";
      // A frame at this rate takes 32 bytes and lasts 20 ms, so 30 frames are 0.6 s. The file must
      // be longer than 966 bytes, which even the shortest accepted clip of 0.8 s passes.
      EXPECT_GT(bytes.size(), 6u + 32u * 30u);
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
  }
}

// A machine with no capture device: the press says so at once and seems to record nothing.
class NoCaptureBackend : public media::AudioBackend {
 public:
  explicit NoCaptureBackend(std::shared_ptr<media::AudioBackend> playback) : playback_(std::move(playback)) {}
  // A null stream is how a backend says that it cannot record. Playback is passed on to the
  // wrapped backend, so only the microphone is missing.
  std::unique_ptr<media::AudioStream> openCapture(const Format&) override { return nullptr; }
  std::unique_ptr<media::AudioStream> openPlayback(const Format& format) override {
    return playback_->openPlayback(format);
  }

 private:
  std::shared_ptr<media::AudioBackend> playback_;
};

TEST_F(SendMessageBoxTest, WithoutAMicrophoneAPressSaysSoAtOnceAndSendsNothing) {
  media::AudioBackend::setCurrent(std::make_shared<NoCaptureBackend>(backend_));
  step("ptt");
  host_->calls.clear();
  toasts_.clear();
  driver_->touchDown({holdPoint()});
  env_.fastForwardBy(0.05);
  EXPECT_FALSE(overlayShown()) << "no overlay that seems to record";
  ASSERT_EQ(1u, toasts_.size()) << "said at once, while the finger is still down";
  EXPECT_EQ(Recorder::kNoMicrophoneText, toasts_[0].text) << "no microphone, and the setting that stands in";
  EXPECT_NE(toasts_[0].text.find("microphone_sound"), std::string::npos);
  EXPECT_TRUE(toasts_[0].immediately) << "shown at once, not queued behind others";
  EXPECT_FALSE(bar_->recordFlag());
  // Held for longer than an accepted clip needs, so the empty log is due to the missing microphone
  // and not to a hold that was too short.
  env_.fastForwardBy(1.5);
  driver_->touchUp();
  settleClip();
  EXPECT_EQ("", joined(host_->calls)) << "nothing is sent";
  EXPECT_EQ(1u, toasts_.size()) << "no second message at the release (no 录音时间过短)";
}

TEST_F(SendMessageBoxTest, ATapDoesNotRecordAndANewPressNeedsASecondSinceTheLastRelease) {
  struct Case {
    double pause;
    bool allowed;
  };
  // The two pauses lie on either side of the one-second limit. The refused row expects a message
  // and no overlay, the allowed row the opposite.
  for (const Case c : {Case{0.5, false}, Case{1.1, true}}) {
    SCOPED_TRACE(c.pause);
    makeBar();
    step("ptt");
    toasts_.clear();
    // A tap shorter than the press the recogniser needs records nothing.
    driver_->touchDown({holdPoint()});
    env_.fastForwardBy(0.03);
    driver_->touchUp();
    env_.runUntilIdle();
    EXPECT_FALSE(bar_->recorder() && bar_->recorder()->isRecording());
    // Still 0 on a fresh bar, so a mere tap does not start the waiting time and the real press
    // below is accepted straight away.
    EXPECT_EQ(0, bar_->startMilliSec());

    driver_->touchDown({holdPoint()});
    // One second of holding plus the grace is well above the shortest clip, so no message about
    // the length can mix with the one about the spacing.
    env_.fastForwardBy(1.0);
    driver_->touchUp();
    ASSERT_TRUE(toasts_.empty());

    // The second finger's press is recognised `pause` after the first release.
    env_.fastForwardBy(c.pause - 0.05);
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
  }
}

TEST_F(SendMessageBoxTest, AClipNobodyTakesIsDeleted) {
  step("ptt");
  // The fixture's reference to the host is dropped before the press, so the finished clip has
  // nobody to go to.
  host_.reset();  // the screen is gone
  driver_->touchDown({holdPoint()});
  // Long enough to be sent if there were a host, so the missing file is not explained by the rule
  // for short clips.
  env_.fastForwardBy(1.5);
  // Has to be read before the release, as the name of the clip now being recorded.
  const std::string clipPath = Recorder::clipPath(bar_->recordVoiceName());
  driver_->touchUp();
  settleClip();
  EXPECT_FALSE(base::FileUtil::exists(clipPath));
}

std::string songURL() {
  // TABRIN_SOURCE_DIR must be set to the root of the source tree, since the song is read from the
  // fixtures there.
  return net::Url::fileUrl(std::string(std::getenv("TABRIN_SOURCE_DIR")) +
                           "/tools/demo-server/fixtures/files/files/media/song.mp3")
      .absoluteString();
}

// Writes a file shaped like an AMR clip: the six-byte header, then frames of one header byte and
// 31 bytes of payload. At 20 ms a frame, 500 frames make 10 s and 400 make 8 s. The payload is
// only filler that changes from frame to frame.
std::string localClip(const std::string& name, int frames) {
  std::string bytes = "#!AMR\n";
  for (int i = 0; i < frames; ++i) bytes += std::string(1, char(7 << 3 | 4)) + std::string(31, char(i));
  const std::string path = base::AppFolders::tmp() + "/" + name + ".amr";
  EXPECT_TRUE(base::FileUtil::writeFile(path, bytes));
  return path;
}

TEST_F(SendMessageBoxTest, APressPausesMusicAndStopsAVoiceClip) {
  auto music = AudioPlayerManager::defaultMusicPlayerManager();
  auto voice = AudioPlayerManager::defaultVoicePlayerManager();
  auto listener = VoiceButton::create(gfx::Rect(10, 10, 70, 30));
  listener->setIdentifier("playing-clip");
  window_->addSubview(listener);

  // Music first; then a voice clip (which pauses the music itself), so each case starts from
  // one player playing.
  struct Case {
    const char* name;
    bool musicPlays;
  };
  for (const Case c : {Case{"music", true}, Case{"voice clip", false}}) {
    SCOPED_TRACE(c.name);
    makeBar();
    step("ptt");
    if (c.musicPlays) {
      music->playAudioWithURL(songURL(), listener);
      // Playback does not start within the call, so the test waits until the player reports it.
      // Without this, the checks after the press would pass even if nothing had ever played.
      ASSERT_TRUE(env_.runUntil([&] { return music->isPlaying(); }, 20));
    } else {
      listener->playVoiceAtPath(localClip("long", 500));
      ASSERT_TRUE(env_.runUntil([&] { return voice->isPlaying(); }, 20));
    }
    driver_->touchDown({holdPoint()});
    env_.fastForwardBy(0.05);
    ASSERT_TRUE(overlayShown());
    // Both players are checked in both rows, so stopping the voice clip must not bring the music
    // back either.
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(voice->isPlaying());
    driver_->touchUp();
    settleClip();
    // Stops both players whatever the row started, so that nothing paused is carried into the next
    // row.
    listener->stopPlayingIfNeeded();
    music->stopPlaying();
    env_.fastForwardBy(1.1);
  }
  listener->removeFromSuperview();
}

TEST_F(SendMessageBoxTest, TheMeterFillsFromThreeQuartersPower) {
  std::vector<std::int16_t> loud(8000);
  // A square wave that changes sign every 20 samples. It is loud all the way through, so the power
  // does not depend on which part is being measured.
  for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = (i / 20) % 2 ? 9000 : -9000;
  backend_->setCaptureSource(loud);
  step("ptt");
  driver_->touchDown({holdPoint()});
  // 0.05 s for the press to be recognised, then 0.3 s for the recorder to take in sound and for
  // the meter to be refreshed.
  env_.fastForwardBy(0.05 + 0.3);
  ASSERT_TRUE(bar_->recorder());
  const float power = bar_->recorder()->averagePower();
  // Rules out a silent source, for which the comparison below would hold trivially with 0 on both
  // sides.
  EXPECT_GT(power, 0.2f);
  // Three quarters of full power fills the meter, so a power of 0.3 would show 0.4. The clock does
  // not move between the two readings, so they describe the same moment.
  EXPECT_FLOAT_EQ(std::min(1.0f, power / 0.75f), bar_->volumeView()->currentVolume());
  driver_->touchUp();
  settleClip();

  auto meter = UIRecordVolumeView::create(gfx::Rect(7, 9, 1, 1));
  ASSERT_TRUE(meter->backImg() && meter->coverImg());
  EXPECT_EQ(gfx::Image::named("sendMessageBox_volumeback"), meter->backImg()->image());
  EXPECT_EQ(gfx::Image::named("sendMessageBox_volume"), meter->coverImg()->image());
  // 0.9 / 0.75 is 1.2, more than the meter can show, and must be held at 1.
  for (const auto& [given, shown] : {std::pair{0.75f / 0.75f, 1.0f}, {0.9f / 0.75f, 1.0f}, {0.0f, 0.0f}}) {
    meter->setCurrentVolume(given);
    EXPECT_FLOAT_EQ(shown, meter->currentVolume()) << given;
  }
}

// ---- the voice clip's play control ----

TEST_F(SendMessageBoxTest, VoiceButtonPlaysAndStopsItsClip) {
  auto voice = AudioPlayerManager::defaultVoicePlayerManager();
  auto button = VoiceButton::create(gfx::Rect(20, 20, 70, 30));
  auto other = VoiceButton::create(gfx::Rect(20, 60, 70, 30));
  // The identifier ties a button to the clip now playing. Both buttons later play the same file,
  // so the path alone could not tell them apart.
  button->setIdentifier("clip-a");
  other->setIdentifier("clip-b");
  window_->addSubview(button);
  window_->addSubview(other);
  button->setDuration(3, "");
  EXPECT_EQ(" 3''", button->label()->text());
  EXPECT_EQ("", button->url());
  // Runs any pending layout first, so that the picture read is the current one. Any picture other
  // than the stop picture counts as "play".
  const auto icon = [](const std::shared_ptr<VoiceButton>& b) {
    b->layoutIfNeeded();
    return b->voiceIcon()->image() == gfx::Image::named("ic_message_item_voice_stop_n") ? "stop" : "play";
  };
  EXPECT_STREQ("play", icon(button));

  // 400 frames are 8 s, so the clip does not run out by itself while the buttons are being
  // compared. The 3 seconds on the label were set by hand and have nothing to do with it.
  const std::string path = localClip("clip-a", 400);
  auto item = base::make<ContentInfo>();
  item->itemURL = net::Url::fileUrl(path).absoluteString();
  button->actionVoice(*item);
  ASSERT_TRUE(env_.runUntil([&] { return voice->isPlaying(); }, 20));
  EXPECT_EQ(1, button->playFlag());
  EXPECT_STREQ("stop", icon(button));
  EXPECT_STREQ("play", icon(other)) << "another clip's button stays";
  auto image = controls_test::render(*window_, "voice-button-playing");
  ASSERT_TRUE(image);
  // The button covers 20 to 90 across and 20 to 50 down, so this point is 5 points in from its
  // left edge at half height, on the stop picture.
  EXPECT_TRUE(probe(*image, 25, 35).near(0xd9, 0x53, 0x4f, 40)) << probe(*image, 25, 35);

  // A second tap stops it; the other button started meanwhile takes the player.
  button->actionVoice(*item);
  EXPECT_FALSE(voice->isPlaying());
  EXPECT_STREQ("play", icon(button));
  other->playVoiceAtPath(path);
  ASSERT_TRUE(env_.runUntil([&] { return voice->isPlaying(); }, 20));
  EXPECT_STREQ("stop", icon(other));
  EXPECT_STREQ("play", icon(button));
  button->stopPlayingIfNeeded();
  EXPECT_TRUE(voice->isPlaying()) << "not this button's clip";
  other->stopPlayingIfNeeded();
  EXPECT_FALSE(voice->isPlaying());
  env_.runUntilIdle();
  EXPECT_STREQ("play", icon(other));
  button->removeFromSuperview();
  other->removeFromSuperview();
}

// ---- renders ----

TEST_F(SendMessageBoxTest, TheFieldGrowsUpwardsWithItsLinesThenScrollsToTheCaret) {
  gfx::ScopedTextMeasurer realText(nullptr);
  ASSERT_TRUE(bar_->inputTextView()->becomeFirstResponder());
  env_.runUntilIdle();
  // Both frames are taken before any text goes in. They are the measure for growth during the test
  // and for the return to one line at its end.
  const gfx::Rect resting = bar_->inputTextView()->frame();
  const gfx::Rect barFrame = bar_->frame();
  const double line = gfx::TextMeasurer::current().lineHeight(bar_->inputTextView()->font());
  // Typed as a user types, a piece at a time: one line, two lines, then far more than four.
  const struct {
    const char* name;
    std::string add;
    int lines;  // lines the field shows whole
  } cases[] = {
      {"one line", "你好", 1},
      {"two lines", "，今天下午三点在图书馆门口见面好吗", 2},
      {"past four lines", std::string("我们一起去看樱花吧我们一起去看樱花吧我们一起去看樱花吧") +
                              "我们一起去看樱花吧我们一起去看樱花吧我们一起去看樱花吧我们一起去看樱花吧",
       SendMessageBox::kMaxInputLines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(bar_->inputTextView()->insertText(c.add));
    env_.runUntilIdle();
    const gfx::Rect field = bar_->inputTextView()->frame();
    EXPECT_EQ(field.maxY(), resting.maxY()) << "the field keeps its bottom";
    EXPECT_EQ(bar_->frame(), barFrame) << "the bar stays where its host put it";
    EXPECT_EQ(bar_->inputGrowth(), field.height() - resting.height());
    // The inset counts twice, above and below the text. What remains must hold the expected number
    // of lines, with half a point allowed for rounding.
    EXPECT_GE(field.height() - 2 * ui::TextView::kTextInset, c.lines * line - 0.5) << "every line shown whole";
    if (c.lines == 1) {
      EXPECT_EQ(field, resting);
    } else {
      ASSERT_FALSE(host_->growths.empty());
      EXPECT_EQ(host_->growths.back(), bar_->inputGrowth()) << "the host hears how far it reaches";
    }
    // The caret's line is inside the field.
    const gfx::Rect caret = bar_->inputTextView()->caretRectForPosition(bar_->inputTextView()->selectedRange().location);
    EXPECT_LE(caret.maxY(), bar_->inputTextView()->bounds().maxY() + 0.5);
    EXPECT_GE(caret.minY(), bar_->inputTextView()->bounds().minY() - 0.5);
  }
  EXPECT_GT(bar_->inputTextView()->contentOffset().y, 0) << "past four lines it scrolls";
  // The grown part, above the bar, is drawn in the bar's colour and takes touches.
  auto image = controls_test::render(*screen_, "send-message-box-grown");
  ASSERT_TRUE(image);
  // The bar's frame has not changed, so the grown field reaches above it, and the top of the grown
  // part is found by taking the growth off the bar's top.
  const double top = barFrame.minY() - bar_->inputGrowth();
  EXPECT_TRUE(probe(*image, 3, top + 2).near(0x41, 0x56, 0x69, 30)) << probe(*image, 3, top + 2);
  EXPECT_TRUE(probe(*image, 3, top - 3).near(255, 255, 255, 10)) << "above it the screen";
  EXPECT_TRUE(controls_test::hasInk(*image, gfx::Rect(resting.minX() + 8, top + 8, 100, 8), 255, 255, 255, 40))
      << "the first shown line's white letters";
  // This point is above the bar's own frame, so the touch arrives only if the bar also accepts
  // touches in its grown part.
  EXPECT_EQ(screen_->hitTest(gfx::Point(160, top + 10)), bar_->inputTextView().get());

  // Sent: one line again, and the host hears it.
  ASSERT_FALSE(bar_->inputTextView()->insertText("\n"));
  env_.runUntilIdle();
  EXPECT_EQ(bar_->inputTextView()->frame(), resting);
  EXPECT_EQ(bar_->inputGrowth(), 0);
  EXPECT_EQ(host_->growths.back(), 0);
  EXPECT_EQ(bar_->inputTextView()->contentOffset().y, 0);
}

TEST_F(SendMessageBoxTest, RendersTheBarItsPanelsAndTheRecordOverlay) {
  const auto renderBar = [this](const char* name) {
    env_.runUntilIdle();
    return controls_test::render(*screen_, name);
  };
  // A point of a view of the bar, in the screen's coordinates, `dx` from its left edge.
  const auto at = [this](const std::shared_ptr<ui::Button>& view, double dx) {
    return view->convertPointToView(gfx::Point(dx, view->bounds().height() / 2), screen_.get());
  };
  // Splits a 0xRRGGBB colour into its channels, so 0x5bc0de becomes 0x5b, 0xc0 and 0xde, and
  // allows 30 on each. A miss is reported with point and colour, and the test goes on to the next
  // probe.
  const auto near = [](const std::shared_ptr<gfx::Image>& image, const gfx::Point& p, unsigned rgb) {
    const auto c = probe(*image, p.x, p.y);
    const bool ok = c.near(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xff),
                           static_cast<int>(rgb & 0xff), 30);
    EXPECT_TRUE(ok) << p.x << "," << p.y << " " << c;
    return ok;
  };
  auto text = renderBar("send-message-box-text");
  ASSERT_TRUE(text);
  near(text, at(bar_->pttButton(), 8), 0x5bc0de);        // the voice switch's badge
  near(text, at(bar_->emoIconButton(), 8), 0xf0ad4e);    // the emoji switch's badge
  near(text, gfx::Point(3, kBarY + 2), 0x415669);        // the bar's ground
  near(text, gfx::Point(160, 100), 0xffffff);

  step("ptt");
  auto voice = renderBar("send-message-box-voice");
  ASSERT_TRUE(voice);
  near(voice, at(bar_->holdButton(), 10), 0xf4f4f4);
  EXPECT_TRUE(controls_test::hasInk(*voice, gfx::Rect(120, kBarY + 12, 80, 20), 0, 0, 0, 90)) << "its caption";
  step("ptt");

  // The panels as the screen shows them (the host's view grows below the screen's edge).
  step("emo");
  env_.runUntilIdle();
  auto emoji = controls_test::renderScreen("send-message-box-emoji");
  ASSERT_TRUE(emoji);
  near(emoji, at(bar_->emoIconButton(), 8), 0x5bc0de);  // the keyboard switch
  // The bar's top rises by 216 to 307 and its height grows by the same 216 to 261, so its bottom
  // stays at 568, the screen's lower edge.
  EXPECT_EQ(gfx::Rect(0, kBarY - 216, 320, kBarHeight + 216), bar_->frame());
  EXPECT_FALSE(probe(*emoji, 160, 560).near(0x41, 0x56, 0x69, 8)) << "the panel covers the bar's ground";

  ui::Keyboard::shared().dismiss();
  makeBar();
  step("arrow");
  env_.runUntilIdle();
  auto box = controls_test::renderScreen("send-message-box-media");
  ASSERT_TRUE(box);
  EXPECT_EQ(kBarY - 80, bar_->frame().minY());
  // The button is 64 wide with its middle at 32, so 12 points from the edge is 20 left of the
  // middle, on the coloured badge. Only 2 points from the edge, the box's ground shows instead.
  near(box, at(bar_->cameraButton(), 32 - 20), 0x3b9fc4);
  near(box, at(bar_->pushTotallkBtn(), 32 - 20), 0x3cb95a);
  near(box, at(bar_->storageButton(), 32 - 20), 0xf0ad4e);
  near(box, at(bar_->cameraButton(), 2), 0x2f3e4d);  // the box's ground

  ui::Keyboard::shared().dismiss();
  makeBar();
  step("ptt");
  const gfx::Point start = holdPoint();
  driver_->touchDown({start});
  env_.fastForwardBy(0.05);
  env_.runUntilIdle();
  const gfx::Point centre = bar_->circle()->center();
  // The overlay ends at the bar's top, so it is 523 high with its middle at 261.5, and the circle
  // sits 10 above that, at 251.5.
  EXPECT_EQ(gfx::Point(160, (568 - kBarHeight) / 2 - 10), centre);
  auto keep = controls_test::renderScreen("send-message-box-recording");
  ASSERT_TRUE(keep);
  EXPECT_TRUE(probe(*keep, 10, 10).near(64, 64, 64, 20)) << probe(*keep, 10, 10);  // white under 75% black
  // Four points inside the left edge of the white panel, which starts 78 left of the circle's
  // centre: x is 86.
  EXPECT_TRUE(probe(*keep, centre.x - 78 + 4, centre.y).near(255, 255, 255)) << "the panel";
  EXPECT_TRUE(probe(*keep, centre.x, centre.y - 48).near(0x3c, 0xb9, 0x5a)) << probe(*keep, centre.x, centre.y - 48);
  EXPECT_TRUE(probe(*keep, 3, kBarY + 2).near(0x41, 0x56, 0x69)) << "the bar stays clear of the overlay";
  // 30 points above the bar is well inside the cancel zone. The same spot on the circle, green
  // while the clip would be kept, must now be red.
  driver_->touchMove({gfx::Point(start.x, kBarY - 30)});
  env_.runUntilIdle();
  auto cancel = controls_test::renderScreen("send-message-box-cancelling");
  ASSERT_TRUE(cancel);
  EXPECT_TRUE(probe(*cancel, centre.x, centre.y - 48).near(0xd9, 0x53, 0x4f)) << probe(*cancel, centre.x, centre.y - 48);
  driver_->touchUp();
  settleClip();
}

}  // namespace
}  // namespace send_message_box_test
