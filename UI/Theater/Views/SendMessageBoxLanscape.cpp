/*
 * Runs the chat input bar as a small state machine over closed, typing and picking. Buttons, the
 * text field's callbacks and the picker's events lead to switchToState or actionSendText.
 * switchToState swaps the toggle icons, moves the keyboard focus and reports an offset to the
 * delegate, which does the actual moving. Keyboard notifications report further offsets, so the
 * order of focus changes and reports matters. Closing detaches the superview, which may release
 * the box, so methods that go on working afterwards hold a reference to themselves.
 */
#include "UI/Theater/Views/SendMessageBoxLanscape.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/Phiz/PhizInputPictures.h"
#include "UI/Theater/Views/LanscapeTextSendBoxDelegate.h"
#include "UI/Theater/Views/PhizViewsLanscape.h"

BASE_REGISTER_CLASS(SendMessageBoxLanscape, ui::View)

namespace {

constexpr double kToggleX = 10;
constexpr double kToggleWidth = 60;
constexpr double kSendWidth = 60;
// On a bar 480 wide the toggle covers 10 to 70, the field 80 to 420 and the send button 420 to
// 480.
constexpr double kFieldX = 80;
// The field leaves the toggle's 80 points on the left and the send button's 60 on the right.
constexpr double kFieldSideSpace = 140;

}  // namespace

SendMessageBoxLanscape::SendMessageBoxLanscape() = default;
SendMessageBoxLanscape::SendMessageBoxLanscape(const gfx::Rect& frame) : ui::View(frame) {}

SendMessageBoxLanscape::~SendMessageBoxLanscape() {
  keyboardShowToken_.reset();
  keyboardHideToken_.reset();
}

std::shared_ptr<SendMessageBoxLanscape> SendMessageBoxLanscape::create(const gfx::Rect& frame) {
  return base::make<SendMessageBoxLanscape>(frame);
}

// Needs a shared owner for shared_from_this, so boxes are made through create. The delegate is set
// afterwards, so nothing here may rely on reporting an offset.
void SendMessageBoxLanscape::didInit() {
  ui::View::didInit();
  const double bar = barHeight();
  auto self = std::static_pointer_cast<SendMessageBoxLanscape>(shared_from_this());
  std::weak_ptr<SendMessageBoxLanscape> weak = self;
  setBackgroundColor(gfx::Color::fromRGB255(65, 86, 105, 1.0));
  setOpaque(true);

  // Connects a button to a member function. The box owns its buttons, so the handler keeps it
  // weakly and does nothing once it is gone.
  const auto wire = [weak](ui::Button& button, void (SendMessageBoxLanscape::*action)(ui::Control&)) {
    button.addTarget(
        weak,
        [weak, action](ui::Control& sender) {
          if (auto box = weak.lock()) ((*box).*action)(sender);
        },
        ui::kControlEventTouchUpInside);
  };

  emoIconButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(kToggleX, 0, kToggleWidth, bar));
  emoIconButton_->setImage(gfx::Image::named("pm_emoButton"), ui::kControlStateNormal);
  wire(*emoIconButton_, &SendMessageBoxLanscape::emoButtonClick);
  addSubview(emoIconButton_);

  // Shares the emoticon button's frame; switchToState keeps one of the two hidden at a time.
  textIconButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(kToggleX, 0, kToggleWidth, bar));
  textIconButton_->setImage(gfx::Image::named("pm_textIcon"), ui::kControlStateNormal);
  textIconButton_->setHidden(true);
  wire(*textIconButton_, &SendMessageBoxLanscape::textButtonClick);
  addSubview(textIconButton_);

  sendButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kSendWidth, bar));
  sendButton_->setTitle("发送", ui::kControlStateNormal);
  sendButton_->addTarget(
      weak, [weak](ui::Control&) {
        if (auto box = weak.lock()) box->actionSendText();
      },
      ui::kControlEventTouchUpInside);
  addSubview(sendButton_);

  textBackGoundView_ = ui::ImageView::create();
  if (auto box = gfx::Image::named("pm_inputBox")) {
    // The frame's caps stay as drawn; the middle stretches to the field's width.
    const double side = std::floor((box->size().width - 1) / 2);
    // A picture 41 high gives caps of 20 and a middle of 1; one 40 high gives 19 and 2, so a strip
    // is left to stretch.
    const double top = std::floor((box->size().height - 1) / 2);
    textBackGoundView_->setImage(
        box->resizable(gfx::EdgeInsets(top, side, top, side), gfx::ImageResizingMode::Stretch));
  }
  addSubview(textBackGoundView_);

  inputTextView_ = ui::TextView::create();
  inputTextView_->setFont(gfx::Font::systemFont(16));
  inputTextView_->setBackgroundColor(gfx::Color::clear());
  // The field is a frame over the bar's dark ground: light text reads there.
  inputTextView_->setTextColor(gfx::Color::white());
  inputTextView_->setDelegate(self);
  phiz_input::showPictures(*inputTextView_);
  addSubview(inputTextView_);
  placeRow(frame().width());

  keyboardShowToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, ui::kKeyboardWillShowNotification, nullptr, [weak](const base::Notification& note) {
        if (auto box = weak.lock()) box->keyboardWillShow(note);
      });
  keyboardHideToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weak, ui::kKeyboardDidHideNotification, nullptr, [weak](const base::Notification& note) {
        if (auto box = weak.lock()) box->keyboardDidHid(note);
      });
}

// Does nothing until the send button exists, as a frame change may come before didInit has built
// the row. It also skips an unchanged width, so moving the box up or down costs no new layout.
// rowWidth_ starts at -1, which lets even a width of 0 be placed once.
void SendMessageBoxLanscape::placeRow(double width) {
  if (!sendButton_ || width == rowWidth_) return;
  rowWidth_ = width;
  const double bar = barHeight();
  sendButton_->setFrame(gfx::Rect(width - kSendWidth, 0, kSendWidth, bar));
  auto box = textBackGoundView_->image();
  const double boxHeight = box ? box->size().height : bar;
  // Centres the field by its picture's height: 31 in a bar of 45 gives y = 7. Without a picture it
  // fills the bar. The width stops at 0 for boxes narrower than 140.
  const gfx::Rect field(kFieldX, (bar - boxHeight) / 2, std::max(0.0, width - kFieldSideSpace), boxHeight);
  textBackGoundView_->setFrame(field);
  inputTextView_->setFrame(field);
  if (phizsViews_) {
    gfx::Rect picker = phizsViews_->frame();
    picker.size.width = width;
    phizsViews_->setFrame(picker);
  }
}

void SendMessageBoxLanscape::frameDidChange() {
  ui::View::frameDidChange();
  // A box made before its width was known takes its row's places when it gets one.
  placeRow(frame().width());
}

void SendMessageBoxLanscape::tellOffset(float offset) {
  if (auto d = delegate()) d->didChangeStateWithOffset(*this, offset);
}

void SendMessageBoxLanscape::closeOverlay() {
  if (auto overlay = superview()) overlay->removeFromSuperview();
}

// Asking for the current state does nothing, so repeated calls and callbacks are harmless. The
// local reference keeps the box alive after closeOverlay, when the focus may still have to be
// given up.
void SendMessageBoxLanscape::switchToState(int state) {
  if (state == state_) return;
  auto keep = std::static_pointer_cast<SendMessageBoxLanscape>(shared_from_this());
  const int old = state_;
  // Stored first: the field's begin-editing callback comes back here with the same state.
  state_ = state;
  textIconButton_->setHidden(state != kStatePicking);
  emoIconButton_->setHidden(state == kStatePicking);

  if (old == kStateClosed && state == kStateTyping) {
    // The lift goes first, so that the keyboard's own report (sent as the field takes the
    // focus) is the last word and the bar ends just above the keyboard.
    tellOffset(kTypingOffset);
    inputTextView_->becomeFirstResponder();
  } else if (old == kStateClosed && state == kStatePicking) {
    showPhizsViews();
    // The offset equals the picker's height: the bar rises by 160 and the picker fills the space
    // down to the overlay's bottom edge.
    tellOffset(kPickingOffset);
  } else if (old == kStateTyping && state == kStateClosed) {
    tellOffset(kClosedOffset);
    closeOverlay();
    inputTextView_->resignFirstResponder();
  } else if (old == kStateTyping && state == kStatePicking) {
    // The picker is in place before the keyboard goes, so it is there to be uncovered.
    showPhizsViews();
    tellOffset(kPickingOffset);
    inputTextView_->resignFirstResponder();
  } else if (old == kStatePicking && state == kStateClosed) {
    tellOffset(kClosedOffset);
    closeOverlay();
  }
  // From the picker to the keyboard the keyboard's report moves the box.
}

// The text is copied and delivered before closing, and the field is emptied last. This is what
// separates a send from a plain close, which leaves the text in place. The local reference is
// needed because closing may drop the overlay that owns the box.
void SendMessageBoxLanscape::actionSendText() {
  auto keep = std::static_pointer_cast<SendMessageBoxLanscape>(shared_from_this());
  const std::string text = inputTextView_->text();
  if (auto d = delegate()) d->sendText(*this, text);
  switchToState(kStateClosed);
  inputTextView_->setText("");
}

void SendMessageBoxLanscape::emoButtonClick(ui::Control& sender) {
  (void)sender;
  switchToState(kStatePicking);
}

// Only asks for the focus. If editing is allowed, textViewDidBeginEditing makes the state change,
// so a refused guest stays in the picker state with matching icons.
void SendMessageBoxLanscape::textButtonClick(ui::Control& sender) {
  (void)sender;
  inputTextView_->becomeFirstResponder();
}

// Placed at y = 45 with a height of 160, the picker ends at 205, the value of viewHeight. Later
// calls keep the existing picker and its content.
void SendMessageBoxLanscape::showPhizsViews() {
  if (phizsViews_) return;
  phizsViews_ = PhizViewsLanscape::create(gfx::Rect(0, barHeight(), frame().width(), kPickerHeight));
  phizsViews_->setBackgroundColor(gfx::Color::clear());
  phizsViews_->setDelegate(std::static_pointer_cast<SendMessageBoxLanscape>(shared_from_this()));
  addSubview(phizsViews_);
}

void SendMessageBoxLanscape::keyboardWillShow(const base::Notification& note) {
  // Any keyboard dims the box; only its own field's lifts it above the keyboard.
  setAlpha(0.7);
  if (!inputTextView_->isFirstResponder()) return;
  const gfx::Rect keyboard = ui::Keyboard::frameFromValue(note.userInfo[ui::kKeyboardFrameEndUserInfoKey]);
  // A keyboard 162 high reports -162. In an overlay 320 high the box then starts at 320 - 45 - 162
  // = 113 and its bar ends at 158, the keyboard's top edge.
  tellOffset(static_cast<float>(-keyboard.height()));
}

// Restores the opacity alone; the position was already settled by the state change that gave up
// the focus.
void SendMessageBoxLanscape::keyboardDidHid(const base::Notification& note) {
  (void)note;
  setAlpha(1.0);
}

bool SendMessageBoxLanscape::textViewShouldBeginEditing(ui::TextView& view) {
  (void)view;
  if (!CampusSingleton::sharedInstance()->isGuestUser()) return true;
  // A guest is asked to log in instead, unless someone logged in meanwhile.
  std::weak_ptr<SendMessageBoxLanscape> weak = std::static_pointer_cast<SendMessageBoxLanscape>(shared_from_this());
  // The wait holds the box weakly: if the overlay is dropped meanwhile, no login request is sent.
  base::MainLoop::current().performAfterDelay(weak, kGuestLoginDelay, [weak] {
    auto box = weak.lock();
    if (!box || !CampusSingleton::sharedInstance()->isGuestUser()) return;
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(std::static_pointer_cast<base::Object>(box)));
  });
  return false;
}

// For a focus gained by a direct touch or the text button, this brings the state in line. When
// switchToState itself asked for the focus, the state already matches and the call returns at
// once.
void SendMessageBoxLanscape::textViewDidBeginEditing(ui::TextView& view) {
  (void)view;
  switchToState(kStateTyping);
}

bool SendMessageBoxLanscape::shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range,
                                                    const std::string& replacement) {
  (void)view;
  (void)range;
  if (replacement != "\n") return true;
  // The field is already emptied by this call, so returning false keeps the line break from
  // landing in it.
  actionSendText();
  return false;
}

// Leaves the state alone, so several cells can be chosen in a row. The caret is set in UTF-16
// units, not bytes: "ab" followed by "[:x]" puts it at 6, and a Chinese character counts 1 though
// it takes 3 bytes in UTF-8.
void SendMessageBoxLanscape::aPhizMeaning(PhizViewsLanscape& picker, const std::string& meaning) {
  (void)picker;
  TLOG_INFO("meaning:%@", meaning);
  inputTextView_->setText(inputTextView_->text() + meaning);
  const std::size_t end = base::utf16Length(inputTextView_->text());
  inputTextView_->setSelectedRange(base::Utf16Range{end, 0});
}

// Takes the same path as the bar's send button and the keyboard's return key, so all three close
// the box and empty the field.
void SendMessageBoxLanscape::phizViewsLanscapeSendMessage() { actionSendText(); }
