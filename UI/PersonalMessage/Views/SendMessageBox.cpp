/*
 * Runs the chat input bar: text entry that grows with its lines, an emoticon panel, a media box
 * and a hold-to-talk button. pttButtonClick, emoButtonClick and arrowButtonClick switch modes and
 * call one another to close what was open, sharing isPttFlag_, isEmoFlag_, isArrowFlag_,
 * isKeybordOn_ and commitFlag_; isEmoFlag_ is true while the emoticon panel is closed. Text leaves
 * through the sendAPI() target; offsets, media choices and finished clips go to delegate().
 * didInit must run before the rest, since it builds the views and the HoldToTalk object that the
 * recording methods forward to.
 */
#include "UI/PersonalMessage/Views/SendMessageBox.h"

#include <cmath>

#include "Platform/Base/Bundle.h"
#include "Platform/Base/FileUtil.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Window.h"
#include "TabrinUtilities/Recorder.h"
#include "TabrinUtilities/VXUtilities.h"
#include "Toolkit/ColorAdditions.h"
#include "UI/Common/Views/HoldToTalk.h"
#include "UI/Common/Views/MenuAlertView.h"
#include "UI/Common/Views/Phiz/PhizInputPictures.h"
#include "UI/Common/Views/Phiz/PhizsViews.h"
#include "UI/PersonalMessage/Views/SendMessageAPIDelegate.h"
#include "UI/PersonalMessage/Views/SendMessageBoxDelegate.h"

BASE_REGISTER_CLASS(SendMessageBox, ui::View)

namespace {

constexpr double kSideButtonWidth = 40;

// The chat's voice clips: held for at least 0.05 s, metered every 0.1 s, cancelled more than
// 20 points above the bar, one second apart counted from the last stop, at least 0.76 s of
// audio, handed over in whole seconds rounded up.
HoldToTalk::Setup chatSetup(double barHeight) {
  HoldToTalk::Setup s;
  s.minimumPressDuration = 0.05;
  s.meterInterval = 0.1;
  s.cancelLineY = -20;
  s.holdSpacing = 1.0;
  s.shortestClip = 0.76;
  s.meterFullPower = 0.75;
  s.overlayBottomInset = barHeight;
  s.keepHint = "上滑取消录音";
  s.cancelHint = "松开取消录音";
  s.tooShortText = "录音时间过短！";
  s.tooSoonText = "录音间隔过短！";
  s.ringImage = "sendMessageBox_recordCircle";
  s.cancelRingImage = "sendMessageBox_deleteCircle";
  s.cancelMarkImage = "sendMessageBox_delete";
  return s;
}

double imageHeight(const char* name) {
  auto image = gfx::Image::named(name);
  return image ? image->size().height : 0;
}

}  // namespace

SendMessageBox::SendMessageBox() = default;
SendMessageBox::SendMessageBox(const gfx::Rect& frame) : ui::View(frame) {}

SendMessageBox::~SendMessageBox() {
  keyboardToken_.reset();
  // A press under way takes its overlay along; the recorder finishes on its own.
  if (holdToTalk_) holdToTalk_->stopRecording();
}

std::shared_ptr<SendMessageBox> SendMessageBox::create(const gfx::Rect& frame) {
  return base::make<SendMessageBox>(frame);
}

// The buttons belong to the box, so the handler holds the box weakly; a strong pointer would keep
// both alive for good. The member pointer lets the row's switches and the media tiles share this
// one path.
void SendMessageBox::wire(ui::Button& button, void (SendMessageBox::*action)(ui::Control&)) {
  std::weak_ptr<SendMessageBox> weak = std::static_pointer_cast<SendMessageBox>(shared_from_this());
  button.addTarget(
      weak,
      [weak, action](ui::Control& sender) {
        if (auto self = weak.lock()) ((*self).*action)(sender);
      },
      ui::kControlEventTouchUpInside);
}

std::shared_ptr<ui::Button> SendMessageBox::makeRowButton(const gfx::Rect& frame, const std::string& image,
                                                          void (SendMessageBox::*action)(ui::Control&)) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  setSwitchImage(*button, image);
  wire(*button, action);
  addSubview(button);
  return button;
}

void SendMessageBox::setSwitchImage(ui::Button& button, const std::string& name) {
  button.setImage(gfx::Image::named(name), ui::kControlStateNormal);
}

// Set-up is here and not in the constructor because shared_from_this() works only once a
// shared_ptr owns the object. The order counts: the background colour is set before growthBand_
// copies it, holdButton_ exists before initRecordView attaches to it, and the keyboard observer
// comes last, when the buttons its handler may press are built.
void SendMessageBox::didInit() {
  ui::View::didInit();
  const double w = frame().width();
  const double h = frame().height();
  setBackgroundColor(ColorAdditions::hexChangeFloat("415669"));

  pttButton_ = makeRowButton(gfx::Rect(0, 0, kSideButtonWidth, h), "pm_pttButton", &SendMessageBox::pttButtonClick);
  arrow_ = makeRowButton(gfx::Rect(w - kSideButtonWidth, 0, kSideButtonWidth, h), "pm_downArrow",
                         &SendMessageBox::arrowButtonClick);
  emoIconButton_ = makeRowButton(gfx::Rect(w - 2 * kSideButtonWidth, 0, kSideButtonWidth, h), "pm_emoButton",
                                 &SendMessageBox::emoButtonClick);

  auto box = gfx::Image::named("pm_inputBox");
  const double boxHeight = box ? box->size().height : h;
  // At a width of 320 the voice button takes x 0 to 40, the field 40 to 240, the emoticon button
  // 240 to 280 and the arrow 280 to 320. Without the picture the field is as high as the bar.
  const gfx::Rect field(kSideButtonWidth, (h - boxHeight) / 2, w - 3 * kSideButtonWidth, boxHeight);
  textBackGoundView_ = ui::ImageView::create(field);
  if (box) {
    // The frame's caps stay as drawn; the middle stretches to the field's width.
    const double side = std::floor((box->size().width - 1) / 2);
    // Taking one off before halving leaves a middle to stretch: 41 points give caps of 20 and 20
    // with 1 between, 40 give 19 and 19 with 2.
    const double top = std::floor((box->size().height - 1) / 2);
    textBackGoundView_->setImage(box->resizable(gfx::EdgeInsets(top, side, top, side), gfx::ImageResizingMode::Stretch));
  }
  addSubview(textBackGoundView_);
  // fitInputToText works out each new frame from this one, so growth does not add up from one call
  // to the next.
  restingField_ = field;
  growthBand_ = ui::View::create(gfx::Rect(0, 0, w, 0));
  growthBand_->setBackgroundColor(backgroundColor());
  growthBand_->setUserInteractionEnabled(false);
  growthBand_->setHidden(true);
  insertSubview(growthBand_, 0);

  inputTextView_ = ui::TextView::create(field);
  // A text longer than the field scrolls inside it, never drawn outside it.
  inputTextView_->setClipsToBounds(true);
  inputTextView_->setFont(gfx::Font::systemFont(16));
  phiz_input::showPictures(*inputTextView_);
  inputTextView_->setBackgroundColor(gfx::Color::clear());
  // The field is a frame over the bar's dark ground: light text reads there.
  inputTextView_->setTextColor(gfx::Color::white());
  inputTextView_->setDelegate(std::static_pointer_cast<SendMessageBox>(shared_from_this()));
  addSubview(inputTextView_);

  // Voice mode's button takes the field's place; it is not in the tree until then.
  const std::string caption = base::Bundle::localizedString("hold to Talk", "hold to Talk");
  holdButton_ = ui::Button::create(ui::ButtonType::Custom, field);
  holdButton_->setBackgroundImage(gfx::Image::named("pm_holdButton"), ui::kControlStateNormal);
  holdButton_->setBackgroundImage(gfx::Image::named("pm_holdButton"), ui::kControlStateHighlighted);
  holdButton_->setTitle(caption, ui::kControlStateNormal);
  // The button's own title is invisible; the caption the user sees is holdLabel_.
  holdButton_->setTitleColor(gfx::Color::clear(), ui::kControlStateNormal);
  holdLabel_ = ui::Label::create(gfx::Rect(0, 0, field.width(), field.height()));
  holdLabel_->setFont(gfx::Font::boldSystemFont(15));
  holdLabel_->setBackgroundColor(gfx::Color::clear());
  holdLabel_->setTextAlignment(gfx::TextAlignment::Center);
  holdLabel_->setText(caption);
  holdButton_->addSubview(holdLabel_);

  isKeybordOn_ = false;
  commitFlag_ = true;
  initMediaBoxWithFrame(frame());
  changeLayout();
  initRecordView();
  addAllObserver();
}

namespace {

// The row's switches, then the media box's tiles in their order (each tile's pressed picture
// is its name with "Highlight").
constexpr SendMessageBox::ActionPicture kActionPictures[] = {
    {"voice message", "pm_pttButton"}, {"type", "pm_writeButton"},
    {"emoticons", "pm_emoButton"},     {"type", "pm_textIcon"},
    {"open the media box", "pm_downArrow"}, {"close the media box", "pm_upArrow"},
    {"camera", "pm_camarButton"},      {"video", "pm_videoButton"},
    {"music", "pm_musicButton"},       {"push-to-talk", "pm_picButton"},
    {"cloud files", "pm_storageButton"},
};
// Index of "pm_camarButton" in the table. A new switch picture added above the tiles has to raise
// this number with it.
constexpr std::size_t kFirstTile = 6;

}  // namespace

std::span<const SendMessageBox::ActionPicture> SendMessageBox::actionPictures() { return kActionPictures; }

// The tiles read the table at indexes 6 to 10 as make is called, so the five calls must keep the
// table's order; swapping two would give each button the other's picture. For index 6 the pair is
// "pm_camarButton" and "pm_camarButtonHighlight".
void SendMessageBox::makeMediaButtons() {
  std::size_t tile = kFirstTile;
  const auto make = [this, &tile](void (SendMessageBox::*action)(ui::Control&)) {
    const std::string normal = kActionPictures[tile++].picture;
    auto button = allocWithNormalAndHighlightImageName(normal, normal + "Highlight");
    wire(*button, action);
    return button;
  };
  cameraButton_ = make(&SendMessageBox::cameraButtonClick);
  videoButton_ = make(&SendMessageBox::videoButtonClick);
  musicButton_ = make(&SendMessageBox::musicButtonClick);
  pushTotallkBtn_ = make(&SendMessageBox::pushTotallkBtnClick);
  storageButton_ = make(&SendMessageBox::storageButtonClick);
}

// The box is built once and kept out of the view tree; arrowButtonClick adds and removes it. It
// starts at y = frame.height(), directly under the row.
void SendMessageBox::initMediaBoxWithFrame(const gfx::Rect& frame) {
  if (mediaBox_) return;
  const double boxHeight = imageHeight("pm_mediaButtonBackground");
  mediaBox_ = ui::View::create(gfx::Rect(0, frame.height(), frame.width(), boxHeight));
  auto ground = ui::ImageView::create(gfx::Rect(0, 0, frame.width(), boxHeight));
  ground->setImage(gfx::Image::named("pm_mediaButtonBackground"));
  mediaBox_->addSubview(ground);
  makeMediaButtons();
  addButtons({cameraButton_, videoButton_, musicButton_, pushTotallkBtn_, storageButton_}, *mediaBox_,
             frame.width());
}

void SendMessageBox::addButtons(const std::vector<std::shared_ptr<ui::Button>>& buttons, ui::View& view,
                                double width) {
  if (buttons.empty()) return;
  // Five buttons across 320 points get 64 each and start at 0, 64, 128, 192 and 256.
  const double each = width / static_cast<double>(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->setFrame(gfx::Rect(static_cast<double>(i) * each, 0, each, view.frame().height()));
    view.addSubview(buttons[i]);
  }
}

void SendMessageBox::addAllObserver() {
  std::weak_ptr<SendMessageBox> weak = std::static_pointer_cast<SendMessageBox>(shared_from_this());
  keyboardToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, ui::kKeyboardWillShowNotification, nullptr, [weak](const base::Notification& note) {
        if (auto self = weak.lock()) self->keyboardWillShow(note);
      });
}

void SendMessageBox::removeAllObserver() { keyboardToken_.reset(); }

void SendMessageBox::sendMessage() { sendMessage(*inputTextView_); }

// The text is copied out first, because the field is cleared after the target and the delegate
// have been called. The last step brings a grown field back to its resting height.
void SendMessageBox::sendMessage(ui::TextView& textView) {
  const std::string text = textView.text();
  if (auto api = sendAPI()) api->sendMessage(text);
  if (auto host = delegate()) host->resetFrame();
  textView.setText("");
  fitInputToText();
}

void SendMessageBox::textViewDidChange(ui::TextView& view) {
  (void)view;
  fitInputToText();
}

// Measures the text at the resting width and clamps the height between the resting field and
// kMaxInputLines lines plus insets. With a resting height of 30 and text needing 49, growth is 19:
// the field's top moves up 19 points and the band covers y from -19 to 0. Frames and delegate are
// touched only when growth differs from the last value, so typing within a line moves nothing.
void SendMessageBox::fitInputToText() {
  if (!inputTextView_) return;
  const double lineHeight = gfx::TextMeasurer::current().lineHeight(inputTextView_->font());
  const double most = std::ceil(lineHeight * kMaxInputLines) + 2 * ui::TextView::kTextInset;
  const double needed = inputTextView_->sizeThatFits(gfx::Size(restingField_.width(), 0)).height;
  // In voice mode the hold button stands in the field's place, one line high.
  const double height = isPttFlag_ ? restingField_.height() : std::max(restingField_.height(), std::min(needed, most));
  const double growth = height - restingField_.height();
  if (growth != inputGrowth_) {
    inputGrowth_ = growth;
    // The field keeps its bottom edge and rises over the bar's top; the band behind it has the
    // bar's colour, so the bar reads as grown.
    gfx::Rect field = restingField_;
    field.origin.y -= growth;
    field.size.height = height;
    textBackGoundView_->setFrame(field);
    inputTextView_->setFrame(field);
    holdButton_->setFrame(restingField_);
    growthBand_->setFrame(gfx::Rect(0, -growth, frame().width(), growth));
    growthBand_->setHidden(growth <= 0);
    if (auto host = delegate()) host->inputGrowthChanged(growth);
  }
  // The caret's line stays in sight once the text has more lines than the field shows.
  const gfx::Rect caret = inputTextView_->caretRectForPosition(inputTextView_->selectedRange().location);
  // If the caret ends at 60 and the inset is 8, a field 49 high must scroll by 19; a negative
  // overflow becomes 0, so short text stays at the top.
  const double overflow = caret.maxY() + ui::TextView::kTextInset - inputTextView_->bounds().height();
  inputTextView_->setContentOffset(gfx::Point(0, std::max(0.0, overflow)));
}

// The grown field rises above y = 0, outside the bar's bounds, and would get no touches there by
// the base test alone. With a growth of 19, y = -19 hits and y = -20 misses.
bool SendMessageBox::pointInside(const gfx::Point& point) const {
  if (ui::View::pointInside(point)) return true;
  return inputGrowth_ > 0 && point.x >= 0 && point.x < bounds().width() && point.y >= -inputGrowth_ && point.y < 0;
}

bool SendMessageBox::shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range,
                                             const std::string& replacement) {
  (void)range;
  // Returning false keeps the newline out of the field that sendMessage has just emptied. A pasted
  // text with a newline inside it is not equal to "\n" and goes in as it is.
  if (replacement == "\n") {
    sendMessage(view);
    return false;
  }
  return true;
}

void SendMessageBox::aPhizMeaning(PhizsViews& panel, const std::string& meaning) {
  (void)panel;
  TLOG_DEBUG("meaning:%@", meaning);
  // The meaning goes to the end of the text wherever the caret was. Ranges count UTF-16 units, so
  // the new caret needs utf16Length: "好" is 3 bytes in UTF-8 but 1 unit here.
  inputTextView_->setText(inputTextView_->text() + meaning);
  const std::size_t end = base::utf16Length(inputTextView_->text());
  inputTextView_->setSelectedRange(base::Utf16Range{end, 0});
}

// Entering voice mode closes the panels and swaps the field for holdButton_; leaving it puts the
// field back, background first so the text lies on top. The views taken out of the tree live on in
// their members. The closing fitInputToText drops the growth to 0 in voice mode and measures the
// text again afterwards.
void SendMessageBox::pttButtonClick(ui::Control& sender) {
  (void)sender;
  isPttFlag_ = !isPttFlag_;
  if (isPttFlag_) {
    setSwitchImage(*pttButton_, "pm_writeButton");
    resetView();
    if (auto host = delegate()) host->resetFrame();
    textBackGoundView_->removeFromSuperview();
    inputTextView_->removeFromSuperview();
    addSubview(holdButton_);
    // resetView has already closed the emoticon panel unless isChatText_ is false, where it
    // returns at once; this line covers that case.
    if (!isEmoFlag_) emoButtonClick(*emoIconButton_);
  } else {
    setSwitchImage(*pttButton_, "pm_pttButton");
    addSubview(textBackGoundView_);
    addSubview(inputTextView_);
    holdButton_->removeFromSuperview();
  }
  fitInputToText();
}

void SendMessageBox::emoButtonClick(ui::Control& sender) {
  (void)sender;
  isEmoFlag_ = !isEmoFlag_;
  if (isEmoFlag_) {
    setSwitchImage(*emoIconButton_, "pm_emoButton");
    dismissPhizsViews();
    return;
  }
  setSwitchImage(*emoIconButton_, "pm_textIcon");
  showPhizsViews();
  // showPhizsViews has just told the delegate how far to rise. With commitFlag_ off, closing the
  // media box does not send resetFrame right after that offset.
  commitFlag_ = false;
  if (isPttFlag_) pttButtonClick(*pttButton_);
  if (isArrowFlag_) arrowButtonClick(*arrow_);
  commitFlag_ = true;
}

void SendMessageBox::arrowButtonClick(ui::Control& sender) {
  (void)sender;
  if (isArrowFlag_) {
    isArrowFlag_ = false;
    setSwitchImage(*arrow_, "pm_downArrow");
    if (commitFlag_) {
      if (auto host = delegate()) host->resetFrame();
    }
    mediaBox_->removeFromSuperview();
    return;
  }
  // resetView would have the delegate reset its frame as it closes the emoticon panel, though a
  // new offset follows below. A caller that has already turned commitFlag_ off finds it still off
  // afterwards.
  if (commitFlag_) {
    commitFlag_ = false;
    resetView();
    commitFlag_ = true;
  } else {
    resetView();
  }
  // Set after resetView, which would otherwise see the flag, call back into this method and close
  // the box being opened.
  isArrowFlag_ = true;
  setSwitchImage(*arrow_, "pm_upArrow");
  addSubview(mediaBox_);
  enlargeFrame();
  if (auto host = delegate()) host->frameUpOffset(static_cast<float>(mediaBox_->frame().height()), false);
}

// Offers two choices and passes the chosen one's kind to openCamera, library choices included: in
// the video menu index 0 sends "localMov" and index 1 "movie". Other indexes do nothing, and so
// does a choice made after the box or its delegate has gone.
void SendMessageBox::showMenu(const std::string& title, const std::string& first, const std::string& second,
                              const std::string& firstKind, const std::string& secondKind) {
  auto window = ui::Application::sharedApplication().keyWindow();
  std::weak_ptr<SendMessageBox> weak = std::static_pointer_cast<SendMessageBox>(shared_from_this());
  MenuAlertView::showChoices(window ? window->bounds() : gfx::Screen::bounds(), title, {first, second},
                             [weak, firstKind, secondKind](int index) {
                               auto self = weak.lock();
                               auto host = self ? self->delegate() : nullptr;
                               if (!host) return;
                               if (index == 0) host->openCamera(firstKind);
                               if (index == 1) host->openCamera(secondKind);
                             });
}

void SendMessageBox::cameraButtonClick(ui::Control& sender) {
  (void)sender;
  if (auto host = delegate()) host->openCamera("image");
}

void SendMessageBox::videoButtonClick(ui::Control& sender) {
  (void)sender;
  showMenu("视频", "从视频库选取", "拍视频", "localMov", "movie");
}

void SendMessageBox::picButtonClick(ui::Control& sender) {
  (void)sender;
  showMenu("图片", "从相册选取", "拍照片", "localPic", "image");
}

void SendMessageBox::musicButtonClick(ui::Control& sender) {
  (void)sender;
  if (auto host = delegate()) host->openMusic();
}

void SendMessageBox::pushTotallkBtnClick(ui::Control& sender) {
  (void)sender;
  if (auto host = delegate()) host->openPushToTallk();
}

void SendMessageBox::storageButtonClick(ui::Control& sender) {
  (void)sender;
  if (auto host = delegate()) host->openSyncFile();
}

// The panel is created on first use and then kept. Giving up the keyboard here leaves isKeybordOn_
// as it was, and dismissPhizsViews reads that flag to decide whether typing should resume.
void SendMessageBox::showPhizsViews() {
  if (!phizsViews_) {
    phizsViews_ = PhizsViews::create(gfx::Rect(0, frame().height(), frame().width(), kPanelHeight));
    phizsViews_->setDelegate(std::static_pointer_cast<SendMessageBox>(shared_from_this()));
    phizsViews_->setBackgroundColor(gfx::Color::clear());
  }
  addSubview(phizsViews_);
  inputTextView_->resignFirstResponder();
  if (auto host = delegate()) host->frameUpOffset(static_cast<float>(kPanelHeight), false);
  enlargeFrame();
}

void SendMessageBox::dismissPhizsViews() {
  if (isKeybordOn_) {
    // The user was typing: the keyboard comes back over the panel, which stays beneath it.
    inputTextView_->becomeFirstResponder();
    return;
  }
  if (phizsViews_) phizsViews_->removeFromSuperview();
  inputTextView_->resignFirstResponder();
  // With commitFlag_ off the caller is about to send its own offset, so no reset goes out.
  if (commitFlag_) {
    if (auto host = delegate()) host->resetFrame();
  }
}

// The media box lies below the row, where touches would fall outside the bounds pointInside
// checks, so the box and its parent are made taller when a panel opens. Each call adds
// kPanelHeight until a height exceeds the screen's; heights are not lowered here, and box and
// parent are tested separately.
void SendMessageBox::enlargeFrame() {
  // The emulated system is 7.0: the status bar's 20 points count, so the limit is the screen.
  const double limit = gfx::Screen::height();
  gfx::Rect own = frame();
  if (own.height() <= limit) {
    own.size.height += kPanelHeight;
    setFrame(own);
  }
  if (auto parent = superview()) {
    gfx::Rect outer = parent->frame();
    if (outer.height() <= limit) {
      outer.size.height += kPanelHeight;
      parent->setFrame(outer);
    }
  }
}

void SendMessageBox::keyboardWillShow(const base::Notification& note) {
  if (!isChatText_) return;
  // isKeybordOn_ has to be set before emoButtonClick: dismissPhizsViews then leaves the panel in
  // place under the keyboard. isOpenKeybord_ keeps resetView from dismissing the keyboard while
  // this runs, and commitFlag_ holds back resetFrame, so the delegate gets just the offset sent at
  // the end.
  isKeybordOn_ = true;
  isOpenKeybord_ = true;
  commitFlag_ = false;
  const double height = ui::Keyboard::frameFromValue(note.userInfo[ui::kKeyboardFrameEndUserInfoKey]).height();
  if (!isEmoFlag_) emoButtonClick(*emoIconButton_);
  if (isArrowFlag_) arrowButtonClick(*arrow_);
  commitFlag_ = true;
  if (auto host = delegate()) host->frameUpOffset(static_cast<float>(height), true);
  isOpenKeybord_ = false;
}

void SendMessageBox::resetView() {
  if (!isChatText_) return;
  // The flag is cleared before emoButtonClick below; left on, dismissPhizsViews would call the
  // keyboard up again instead of removing the panel.
  if (isKeybordOn_ && !isOpenKeybord_) {
    isKeybordOn_ = false;
    inputTextView_->resignFirstResponder();
  }
  if (!isEmoFlag_) emoButtonClick(*emoIconButton_);
  if (isArrowFlag_) arrowButtonClick(*arrow_);
}

void SendMessageBox::initRecordView() {
  if (holdToTalk_) return;
  // Read in didInit, before enlargeFrame can change the height, so the overlay's inset is that of
  // the plain row.
  holdToTalk_ = HoldToTalk::create(chatSetup(frame().height()));
  std::weak_ptr<SendMessageBox> weak = std::static_pointer_cast<SendMessageBox>(shared_from_this());
  holdToTalk_->setRecordingChanged([weak](bool recording) {
    auto self = weak.lock();
    if (!self) return;
    auto look = gfx::Image::named(recording ? "pm_holdButton_highlight" : "pm_holdButton");
    self->holdButton_->setBackgroundImage(look, ui::kControlStateNormal);
    self->holdButton_->setBackgroundImage(look, ui::kControlStateHighlighted);
  });
  holdToTalk_->setClipReady([weak](const std::string& path, float seconds) {
    auto self = weak.lock();
    // A null host stands for either case: the box is gone or it has no delegate.
    auto host = self ? self->delegate() : nullptr;
    if (!host) {
      // Nobody takes the clip: it must not stay behind in the folder.
      base::FileUtil::removeItem(path);
      return;
    }
    host->passSyncFile(path, kVoiceType, seconds);
  });
  holdToTalk_->attach(*holdButton_, std::static_pointer_cast<SendMessageBox>(shared_from_this()));
}

// The recording gesture is handled by HoldToTalk; this and the methods below forward to it without
// a null test, so they need initRecordView to have run.
void SendMessageBox::recordAudio(ui::GestureRecognizer& recognizer) { holdToTalk_->recordAudio(recognizer); }

bool SendMessageBox::gestureRecognizerShouldBegin(ui::GestureRecognizer& recognizer) {
  return holdToTalk_->gestureRecognizerShouldBegin(recognizer);
}

void SendMessageBox::voiceVolume() { holdToTalk_->voiceVolume(); }

double SendMessageBox::startMilliSec() const { return holdToTalk_->startMilliSec(); }
std::shared_ptr<Recorder> SendMessageBox::recorder() const { return holdToTalk_->recorder(); }
std::shared_ptr<base::Timer> SendMessageBox::recorderTimer() const { return holdToTalk_->recorderTimer(); }
bool SendMessageBox::recordFlag() const { return holdToTalk_->isRecordFlag(); }
std::shared_ptr<ui::View> SendMessageBox::recordView() const { return holdToTalk_->recordView(); }
std::shared_ptr<UIRecordVolumeView> SendMessageBox::volumeView() const { return holdToTalk_->volumeView(); }
std::shared_ptr<ui::ImageView> SendMessageBox::circle() const { return holdToTalk_->circle(); }
std::shared_ptr<ui::Label> SendMessageBox::recordLabel() const { return holdToTalk_->recordLabel(); }
std::shared_ptr<ui::ImageView> SendMessageBox::deleteImg() const { return holdToTalk_->deleteImg(); }
std::string SendMessageBox::recordVoiceName() const { return holdToTalk_->recordVoiceName(); }
