/*
 * Builds a popup card once in didInit() from a header, one body (music or voice) and two buttons,
 * then drives picking, recording, naming and publishing from it. The left button runs cancel(),
 * which acts at once or goes through askToReplace(), whose answer comes back in
 * clickedButtonAtIndex(). The right button runs sure(), which checks the name and either hands the
 * music over directly or passes a take to publishTake(), which waits for the recorder. After
 * building, isUploadMusic(), meaning that the music body exists, picks the branch. Everything that
 * reaches the delegate tolerates its absence, since it is held weakly.
 */
#include "UI/SingerCompetition/Views/SingerRecordUploadView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TextField.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ControlAdditions.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/SingerCompetition/Views/SingerCircleMusicView.h"

BASE_REGISTER_CLASS(SingerRecordUploadView, BaseAlertView)

namespace {

constexpr double kRecordUploadHeaderHeight = 40;
constexpr double kRecordUploadBodyTop = 45;
// Measured from the card's top, the body spans 45 to 45 + 225 = 270, and layoutSubviews() stacks
// the line and buttons below that. Inside the body the music name row ends at 189 + 30 = 219 and
// the voice name row at 195 + 30 = 225, so the voice body is exactly full.
constexpr double kRecordUploadBodyHeight = 225;
// Prefix of the key under which a pending cut is scheduled. textValueChange() and cutText() append
// the same "music" or "voice" suffix, and the cancel calls find a request only while both build
// the key alike.
constexpr const char* kRecordUploadCutKey = "cutText:";

// A nine-slice of the named picture with caps of at most `insets`, kept inside the picture so
// that a small picture still stretches from its middle.
gfx::ImagePtr recordUploadStretched(const char* name, const gfx::EdgeInsets& insets) {
  auto image = gfx::Image::named(name);
  if (!image) return nullptr;
  // Half the size less one point leaves at least 2 points to stretch between opposite caps. A
  // picture 20 high with an inset of 50 gets caps of 9 and 9; one 120 high allows 59, so the 50
  // stands. The max keeps the cap at 0 for a picture under 2 points.
  const double h = std::max(0.0, image->size().height / 2 - 1);
  const double w = std::max(0.0, image->size().width / 2 - 1);
  return image->resizable(gfx::EdgeInsets(std::min(insets.top, h), std::min(insets.left, w),
                                          std::min(insets.bottom, h), std::min(insets.right, w)),
                          gfx::ImageResizingMode::Stretch);
}

bool recordUploadBlank(const std::string& text) { return base::trimWhitespaceAndNewlines(text).empty(); }

}  // namespace

SingerRecordUploadView::SingerRecordUploadView() = default;
SingerRecordUploadView::SingerRecordUploadView(const gfx::Rect& frame, int type)
    : BaseAlertView(frame), type_(type) {}

SingerRecordUploadView::~SingerRecordUploadView() {
  if (musicNameField_) musicNameField_->setText("");
  // The alert can outlast the popup if something else still owns it, so it is detached before the
  // popup goes.
  if (confirmation_) confirmation_->setDelegate({});
}

std::shared_ptr<SingerRecordUploadView> SingerRecordUploadView::create(const gfx::Rect& frame, int type) {
  return base::make<SingerRecordUploadView>(frame, type);
}

// Needs a living shared owner, so it works in neither the constructor nor the destructor. That is
// why the building is done in didInit().
std::shared_ptr<SingerRecordUploadView> SingerRecordUploadView::self() {
  return std::static_pointer_cast<SingerRecordUploadView>(shared_from_this());
}

void SingerRecordUploadView::didInit() {
  BaseAlertView::didInit();
  // The popup owns its buttons and views, and they own these handlers. A strong pointer in a
  // handler would close a cycle and the popup would never be freed.
  std::weak_ptr<SingerRecordUploadView> weak = self();
  const double w = bounds().width();

  // Draws nothing and takes no touches. layoutSubviews() gives it the frame of the card, and
  // cancelView() uses it as the box that tells a tap on the card from one beside it.
  auto alert = ui::View::create(bounds());
  alert->setUserInteractionEnabled(false);
  alert->setBackgroundColor(gfx::Color::clear());
  setAlert(alert);
  addSubview(alert);

  contentView_ = ui::ImageView::create(gfx::Rect(10, 30, w - 20, 90));
  contentView_->setImage(recordUploadStretched("mask_View_ContentBackground", gfx::EdgeInsets(50, 50, 50, 50)));
  contentView_->setUserInteractionEnabled(true);
  contentView_->layer().setCornerRadius(4);
  contentView_->setClipsToBounds(true);
  addSubview(contentView_);
  const double cardWidth = contentView_->frame().width();

  auto header = ui::View::create(gfx::Rect(0, 0, cardWidth, kRecordUploadHeaderHeight));
  header->setBackgroundColor(gfx::Color::fromRGB255(43, 126, 154));  // deep enough for the white title
  contentView_->addSubview(header);
  leftIconView_ = ui::ImageView::create(gfx::Rect(12, 8, 25, 20));
  header->addSubview(leftIconView_);
  titleLabel_ = ui::Label::create(gfx::Rect(leftIconView_->frame().maxX() + 4, 0, 200, kRecordUploadHeaderHeight));
  titleLabel_->setTextColor(gfx::Color::white());
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  header->addSubview(titleLabel_);

  // The y of 0 here and for the two buttons below is provisional; layoutSubviews() sets the real
  // one from the height of the body.
  line_ = ui::View::create(gfx::Rect(9, 0, cardWidth - 18, 1));
  line_->setBackgroundColor(gfx::Color::fromRGB255(182, 182, 182));
  contentView_->addSubview(line_);

  // The names run crosswise to the actions: sureBtn_ is the left button and calls cancel(), while
  // canceBtn_ is the right one and calls sure().
  sureBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(40, 0, 100, 30), "选歌",
                                                        ControlAdditions::kBtnOrangeBgImageName);
  sureBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->cancel();
  }, ui::kControlEventTouchUpInside);
  contentView_->addSubview(sureBtn_);
  canceBtn_ = ControlAdditions::tabrinStdButtonWithFrame(gfx::Rect(170, 0, 100, 30), "发布",
                                                         ControlAdditions::kBtnCyanBgImageName);
  canceBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto me = weak.lock()) me->sure();
  }, ui::kControlEventTouchUpInside);
  contentView_->addSubview(canceBtn_);

  // The body comes after the card and buttons because uploadMusic() and uploadVoice() measure
  // contentView_ and set the title of sureBtn_. A type other than 0 gives the voice body.
  const bool music = type_ == kTypeUploadMusic;
  if (music) {
    uploadMusic();
  } else {
    uploadVoice();
  }
  leftIconView_->setImage(gfx::Image::named(music ? "singer_upload_music" : "singer_upload_voice"));
  titleLabel_->setText(music ? "上传音乐" : "录制歌曲");

  auto& center = base::NotificationCenter::defaultCenter();
  showToken_ = center.addObserver(weak, ui::kKeyboardWillShowNotification, nullptr, [weak](const base::Notification& n) {
    if (auto me = weak.lock()) me->showKeyboard(n);
  });
  hideToken_ = center.addObserver(weak, ui::kKeyboardWillHideNotification, nullptr, [weak](const base::Notification& n) {
    if (auto me = weak.lock()) me->dismissKeyboard(n);
  });
  layoutSubviews();
}

// Lays the row out from left to right: icon 25 to 52, label 52 to 97, box 97 to 267. Returns the
// field, which the caller must store, because textValueChange() and cutText() tell the two fields
// apart by comparing with musicNameField_.
std::shared_ptr<ui::TextField> SingerRecordUploadView::addNameRow(ui::View& body, double y) {
  auto icon = ui::ImageView::create(gfx::Rect(25, y + 4, 27, 20));
  icon->setImage(gfx::Image::named("send_space_music"));
  body.addSubview(icon);
  auto label = ui::Label::create(gfx::Rect(icon->frame().maxX(), y, 45, 30));
  label->setText("歌曲名:");
  label->setFont(gfx::Font::systemFont(12));
  label->setTextColor(gfx::Color::gray());
  label->setBackgroundColor(gfx::Color::clear());
  body.addSubview(label);
  const gfx::Rect box(label->frame().maxX(), y, 170, 30);
  auto frame = ui::ImageView::create(box);
  frame->setImage(recordUploadStretched("telecom_activity_search_zone_bg_image", gfx::EdgeInsets(5, 50, 5, 50)));
  body.addSubview(frame);
  // The blank 6 points before the text.
  auto field = ui::TextField::create(gfx::Rect(box.minX() + 6, box.minY(), box.width() - 6, box.height()));
  field->setFont(gfx::Font::systemFont(12));
  field->setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<SingerRecordUploadView> weak = self();
  field->addTarget(weak, [weak](ui::Control& control) {
    if (auto me = weak.lock()) me->textValueChange(static_cast<ui::TextField&>(control));
  }, ui::kControlEventEditingChanged);
  body.addSubview(field);
  return field;
}

void SingerRecordUploadView::uploadMusic() {
  // The body is built on the first call only; a later call keeps the views and the typed name and
  // just resets the button title.
  if (!musiceChildView_) {
    const double cardWidth = contentView_->frame().width();
    musiceChildView_ = ui::View::create(gfx::Rect(0, kRecordUploadBodyTop, cardWidth, kRecordUploadBodyHeight));
    musiceChildView_->setBackgroundColor(gfx::Color::clear());
    contentView_->addSubview(musiceChildView_);
    musicView_ = SingerCircleMusicView::create(gfx::Rect((cardWidth - 160) / 2, 20, 160, 160));
    std::weak_ptr<SingerRecordUploadView> weak = self();
    musicView_->setOpenMusicLibrary([weak] {
      if (auto me = weak.lock()) me->openMusiceLibrary();
    });
    musiceChildView_->addSubview(musicView_);
    // 20 above the circle, 160 for the circle and a gap of 9 put the row at 189.
    musicNameField_ = addNameRow(*musiceChildView_, 20 + 160 + 9);
  }
  sureBtn_->setTitle("选歌", ui::kControlStateNormal);
}

void SingerRecordUploadView::uploadVoice() {
  if (!voiceChildView_) {
    const double cardWidth = contentView_->frame().width();
    voiceChildView_ = ui::View::create(gfx::Rect(0, kRecordUploadBodyTop, cardWidth, kRecordUploadBodyHeight));
    voiceChildView_->setBackgroundColor(gfx::Color::clear());
    contentView_->addSubview(voiceChildView_);
    tipsLB_ = ui::Label::create(gfx::Rect(25, 0, cardWidth - 50, 40));
    tipsLB_->setNumberOfLines(0);
    tipsLB_->setFont(gfx::Font::systemFont(12));
    tipsLB_->setTextColor(gfx::Color::gray());
    tipsLB_->setBackgroundColor(gfx::Color::clear());
    tipsLB_->setText("“ 录好了？点击试听下效果吧~ 不满意可以点右下按钮重录哦~ ”");
    voiceChildView_->addSubview(tipsLB_);
    recordView_ = CircleRecorderView::create(gfx::Rect((cardWidth - 150) / 2, 40, 150, 150));
    recordView_->setBackgroundColor(gfx::Color::clear());
    recordView_->setDelegate(std::weak_ptr<CircleRecorderViewDelegage>(
        std::static_pointer_cast<CircleRecorderViewDelegage>(self())));
    voiceChildView_->addSubview(recordView_);
    voiceNameField_ = addNameRow(*voiceChildView_, 40 + 150 + 5);
    voiceNameField_->setPlaceholder("请填写歌曲名，不得超过25个汉子");
  }
  if (musiceChildView_) musiceChildView_->setHidden(true);
  // This title is also state: cancel() compares it with "录音" to decide what a press does, so the
  // text must stay identical in both places and in clickedButtonAtIndex().
  sureBtn_->setTitle("录音", ui::kControlStateNormal);
  setNeedsLayout();
}

void SingerRecordUploadView::layoutSubviews() {
  BaseAlertView::layoutSubviews();
  // A layout pass may come before didInit() has made the card.
  if (!contentView_) return;
  const auto& body = musiceChildView_ ? musiceChildView_ : voiceChildView_;
  // With the 225-point body the line lands at 270 + 9 = 279, the buttons at 289, and the card
  // becomes 289 + 30 + 20 = 339 high. It is then centred, so in a popup 568 high it starts at
  // 114.5.
  double y = std::floor(kRecordUploadBodyTop + (body ? body->frame().height() : 0)) + 9;
  line_->setFrame(gfx::Rect(line_->frame().minX(), y, line_->frame().width(), 1));
  y += 10;
  sureBtn_->setFrame(gfx::Rect(40, y, 100, 30));
  canceBtn_->setFrame(gfx::Rect(170, y, 100, 30));
  y += 30 + 20;
  const gfx::Rect card = contentView_->frame();
  contentView_->setFrame(gfx::Rect(card.minX(), (bounds().height() - y) / 2, card.width(), y));
  // Must follow the card's frame, or cancelView() would judge taps against an outdated box.
  alert_->setFrame(contentView_->frame());
}

// Schedules a cut instead of changing the text while the field is still reporting its edit. Length
// is counted in UTF-16 units: a common Chinese character is 1 and an emoji beyond the basic plane
// is 2, so 13 such emoji make 26 and exceed the limit.
void SingerRecordUploadView::textValueChange(ui::TextField& field) {
  if (base::utf16Length(field.text()) <= static_cast<std::size_t>(kNameLimit)) return;
  auto& loop = base::MainLoop::current();
  std::weak_ptr<ui::TextField> weakField =
      std::static_pointer_cast<ui::TextField>(field.shared_from_this());
  std::weak_ptr<SingerRecordUploadView> weak = self();
  // One key per field, so a pending cut of one name is not cancelled by typing in the other.
  const std::string key = std::string(kRecordUploadCutKey) + (&field == musicNameField_.get() ? "music" : "voice");
  // Changes of one turn end in one cut.
  loop.cancelPreviousPerformRequests(weak_from_this(), key);
  loop.performAfterDelay(weak_from_this(), 0, [weak, weakField] {
    auto me = weak.lock();
    auto f = weakField.lock();
    if (me && f) me->cutText(*f);
  }, key);
}

void SingerRecordUploadView::cutText(ui::TextField& field) {
  const std::string key = std::string(kRecordUploadCutKey) + (&field == musicNameField_.get() ? "music" : "voice");
  base::MainLoop::current().cancelPreviousPerformRequests(weak_from_this(), key);
  // Checked again because the text may have become shorter between scheduling and this call; then
  // there is neither a cut nor a toast.
  if (base::utf16Length(field.text()) < static_cast<std::size_t>(kNameLimit) + 1) return;
  field.setText(base::cutToUtf16Limit(field.text(), kNameLimit));
  ResourceHandler::showToast(kNameCutText, true);
}

// From here on the left button means re-record, and cancel() takes its second or third voice
// branch because the title is no longer "录音".
void SingerRecordUploadView::didBegin() { sureBtn_->setTitle("重录", ui::kControlStateNormal); }

void SingerRecordUploadView::askToReplace(const char* message, int tag) {
  // Only one confirmation counts at a time. The older one is detached so that a late answer to it
  // does not reach this popup.
  if (confirmation_) confirmation_->setDelegate({});
  confirmation_ = ui::AlertView::create("", message,
                                        std::weak_ptr<ui::AlertViewDelegate>(
                                            std::static_pointer_cast<ui::AlertViewDelegate>(self())),
                                        "确定", {"取消"});
  confirmationTag_ = tag;
  confirmation_->show();
}

void SingerRecordUploadView::cancel() {
  if (!isUploadMusic()) {
    // Three voice cases: "录音" toggles the recorder; "重录" with the timer at "0.0s" has nothing to
    // lose, so it resets and starts without asking; any other time asks first. The timer text is
    // compared literally, so its format matters here.
    if (sureBtn_->titleForState(ui::kControlStateNormal) == "录音") {
      recordView_->taggle();
    } else if (recordView_->timerLB()->text() == "0.0s") {
      recordView_->againRecod();
      recordView_->taggle();
    } else {
      askToReplace("您确定要替换，以前的录音吗？", kReplaceTakeTag);
    }
    return;
  }
  // A blank path means no song has been picked yet, so there is nothing to confirm.
  if (!recordUploadBlank(musicView_->filePath())) {
    askToReplace("您确定要替换，以前的音乐吗？", kReplaceMusicTag);
  } else {
    openMusiceLibrary();
  }
}

void SingerRecordUploadView::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  if (&alertView != confirmation_.get()) return;
  // The tag is copied and the state cleared before acting, so confirmation() is already empty when
  // the delegate is called. The reset may release the alert, so alertView must not be used after
  // it.
  const int tag = confirmationTag_;
  confirmation_.reset();
  confirmationTag_ = 0;
  // Only index 0 goes on with the replacement; any other answer leaves the song as it was.
  if (buttonIndex != 0) return;
  if (tag == kReplaceTakeTag && recordView_) {
    recordView_->againRecod();
    // Returns the button to its first state, so the next press starts a recording; the
    // confirmation itself does not start one.
    sureBtn_->setTitle("录音", ui::kControlStateNormal);
  } else if (tag == kReplaceMusicTag) {
    AudioPlayerManager::defaultMusicPlayerManager()->stopPlaying();
    openMusiceLibrary();
  }
}

void SingerRecordUploadView::openMusiceLibrary() {
  if (auto d = delegate()) d->openMusiceLibrary();
}

void SingerRecordUploadView::sure() {
  CampusSingleton::hidenSysKeyBoard();
  const bool music = isUploadMusic();
  const std::string name = (music ? musicNameField_ : voiceNameField_)->text();
  // Trimming serves this test only. The name goes to the delegate as typed, and outer spaces count
  // towards the limit.
  if (recordUploadBlank(name)) {
    ResourceHandler::showToast(kNameMissingText);
    return;
  }
  // Needed besides cutText(), since the cut is deferred and a press can arrive while the field
  // still holds too much.
  if (base::utf16Length(name) > static_cast<std::size_t>(kNameLimit)) {
    ResourceHandler::showToast(kNameTooLongText);
    return;
  }
  if (!music) {
    publishTake(name);
    return;
  }
  // The delegate may drop its last reference to the popup inside the call, and dismissView() still
  // has to run on it.
  auto keep = self();
  if (auto d = delegate()) d->selectedMusicWithName(name);
  dismissView();
}

void SingerRecordUploadView::publishTake(const std::string& name) {
  // Further presses while the recorder is closing the file are ignored, so one take is not handed
  // over twice.
  if (publishing_) return;
  publishing_ = true;
  std::weak_ptr<SingerRecordUploadView> weak = self();
  // The take's length is known only once the recorder has closed its file.
  recordView_->whenTakeFinished([weak, name] {
    auto me = weak.lock();
    if (!me) return;
    // Cleared before the length check so that a take refused as too short can be followed by
    // another attempt.
    me->publishing_ = false;
    auto recorder = me->recordView_;
    // The cast drops the fraction: 10.9 seconds becomes 10 and is refused, 11.0 passes.
    if (static_cast<int>(recorder->duration()) <= kShortestTakeSeconds) {
      ResourceHandler::showToast(kTakeTooShortText);
      return;
    }
    recorder->stopRecordOrPlay();
    if (auto d = me->delegate()) d->didRecordFinish(recorder->filePath(), recorder->duration(), name);
    me->dismissView();
  });
}

bool SingerRecordUploadView::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
  // A field gives the keyboard up before the tap acts; the tap still counts as the one that
  // hid the keyboard.
  keyboardUpAtTap_ = CampusSingleton::sysKeyboardIsVisible();
  return BaseAlertView::gestureRecognizerShouldBegin(recognizer);
}

void SingerRecordUploadView::cancelView(ui::GestureRecognizer& recognizer) {
  const bool keyboardWasUp = keyboardUpAtTap_;
  // The flag counts for a single tap; left set, it would make the next tap beside the card only
  // hide the keyboard.
  keyboardUpAtTap_ = false;
  if (keyboardWasUp || CampusSingleton::sysKeyboardIsVisible()) {
    // Only the keyboard goes; the popup and its song stay as they are.
    CampusSingleton::hidenSysKeyBoard();
    return;
  }
  const gfx::Point p = recognizer.locationInView(alert_.get());
  const gfx::Size box = alert_->frame().size;
  // Both points are in the coordinates of alert_, so the card spans 0 to its width and height. A
  // tap exactly on the edge counts as outside and closes the popup.
  if (p.x > 0 && p.x < box.width && p.y > 0 && p.y < box.height) return;
  auto keep = self();
  if (isUploadMusic()) {
    AudioPlayerManager::defaultMusicPlayerManager()->stopPlaying();
  } else if (recordView_) {
    recordView_->againRecod();
  }
  performDismissalAnimation(kDismissShrink);
}

// Sets an absolute y, so repeated notifications, for example when the keyboard changes height, do
// not add up. A keyboard 216 high gives 90 - 216 = -126.
void SingerRecordUploadView::showKeyboard(const base::Notification& notification) {
  const gfx::Rect keyboard = ui::Keyboard::frameFromValue(notification.userInfo[ui::kKeyboardFrameEndUserInfoKey]);
  const double duration = notification.userInfo[ui::kKeyboardAnimationDurationUserInfoKey].doubleValue();
  const gfx::Rect f = frame();
  std::weak_ptr<SingerRecordUploadView> weak = self();
  ui::View::animate(duration, [weak, f, keyboard] {
    if (auto me = weak.lock()) me->setFrame(gfx::Rect(f.minX(), 90 - keyboard.height(), f.width(), f.height()));
  });
}

// Puts the popup back at y 0, which takes for granted that its resting place is the top of its
// parent.
void SingerRecordUploadView::dismissKeyboard(const base::Notification&) {
  const gfx::Rect f = frame();
  std::weak_ptr<SingerRecordUploadView> weak = self();
  ui::View::animate(0.25, [weak, f] {
    if (auto me = weak.lock()) me->setFrame(gfx::Rect(f.minX(), 0, f.width(), f.height()));
  });
}
