/*
 * Runs the chat bar as a small state machine: closed, typing on the keyboard, or emoji panel open.
 * Button taps and text view callbacks lead to switchToState, which swaps the two icons and reports
 * the wanted lift to the delegate; for typing, keyboardWillShow reports it instead, since the
 * keyboard's height is known only there. The send button, the return key and the panel's send all
 * end in actionSendText, which hands over the text, closes the box and empties the field.
 */
#include "UI/Theater/Views/TextSendBox.h"

#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/Phiz/PhizInputPictures.h"
#include "UI/Common/Views/Phiz/PhizsViews.h"
#include "UI/Theater/Views/TextSendBoxDelegate.h"

BASE_REGISTER_CLASS(TextSendBox, ui::View)

namespace {

bool sessionIsGuest() { return CampusSingleton::sharedInstance()->isGuestUser(); }

}  // namespace

TextSendBox::TextSendBox() = default;
TextSendBox::TextSendBox(const gfx::Rect& frame) : ui::View(frame) {}
// By the time this runs the observers' weak pointers no longer lock, so a late keyboard
// notification does nothing.
TextSendBox::~TextSendBox() {
  keyboardShowToken_.reset();
  keyboardHideToken_.reset();
}

std::shared_ptr<TextSendBox> TextSendBox::create(const gfx::Rect& frame) { return base::make<TextSendBox>(frame); }

// Sizes are read once from the frame, so the box needs its final width when it is created. With a
// width of 320 the field runs from 60 to 260, where the send button begins.
void TextSendBox::didInit() {
  ui::View::didInit();
  const double w = frame().width();
  const double bar = barHeight();
  setBackgroundColor(gfx::Color::fromRGB255(65, 86, 105));
  std::weak_ptr<TextSendBox> weak = std::static_pointer_cast<TextSendBox>(shared_from_this());
  // Takes weak by reference but copies it into the stored closure, so the closure stays valid
  // after didInit returns. The send button is wired by hand below because actionSendText takes no
  // sender.
  const auto wire = [&weak](ui::Button& button, void (TextSendBox::*action)(ui::Control&)) {
    button.addTarget(
        weak,
        [weak, action](ui::Control& sender) {
          if (auto self = weak.lock()) ((*self).*action)(sender);
        },
        ui::kControlEventTouchUpInside);
  };

  emoIconButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(10, 0, 40, bar));
  emoIconButton_->setImage(gfx::Image::named("pm_emoButton"), ui::kControlStateNormal);
  wire(*emoIconButton_, &TextSendBox::emoButtonClick);
  addSubview(emoIconButton_);
  // Has the same frame as the emoji button; switchToState keeps exactly one of the two visible.
  textIconButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(10, 0, 40, bar));
  textIconButton_->setImage(gfx::Image::named("pm_textIcon"), ui::kControlStateNormal);
  textIconButton_->setHidden(true);
  wire(*textIconButton_, &TextSendBox::textButtonClick);
  addSubview(textIconButton_);

  sendButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(w - 60, 0, 60, bar));
  sendButton_->setTitle("发送", ui::kControlStateNormal);
  sendButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  if (auto* label = sendButton_->titleLabel()) label->setFont(gfx::Font::systemFont(15));
  sendButton_->addTarget(
      weak,
      [weak](ui::Control&) {
        if (auto self = weak.lock()) self->actionSendText();
      },
      ui::kControlEventTouchUpInside);
  addSubview(sendButton_);

  auto box = gfx::Image::named("pm_inputBox");
  // Without the picture the field falls back to 45 - 10 = 35 points high, centred at y = (45 - 35)
  // / 2 = 5.
  const double boxHeight = box ? box->size().height : bar - 10;
  const gfx::Rect field(60, (bar - boxHeight) / 2, w - 120, boxHeight);
  textBackGoundView_ = ui::ImageView::create(field);
  // Caps of half the picture's size leave the corners unscaled while the middle stretches to the
  // field's width.
  if (box) textBackGoundView_->setImage(box->stretchable(std::floor(box->size().width / 2), std::floor(boxHeight / 2)));
  addSubview(textBackGoundView_);

  inputTextView_ = ui::TextView::create(field);
  inputTextView_->setBackgroundColor(gfx::Color::clear());
  inputTextView_->setFont(gfx::Font::systemFont(16));
  phiz_input::showPictures(*inputTextView_);
  // Light text on the bar's dark ground.
  inputTextView_->setTextColor(gfx::Color::white());
  inputTextView_->setDelegate(std::weak_ptr<ui::TextViewDelegate>(std::static_pointer_cast<TextSendBox>(shared_from_this())));
  addSubview(inputTextView_);

  // Listens for "will show" but "did hide", so the box stays dimmed from just before the keyboard
  // appears until it is fully gone.
  auto& center = base::NotificationCenter::defaultCenter();
  keyboardShowToken_ = center.addObserver(weak, ui::kKeyboardWillShowNotification, nullptr,
                                          [weak](const base::Notification& note) {
                                            if (auto self = weak.lock()) self->keyboardWillShow(note);
                                          });
  keyboardHideToken_ = center.addObserver(weak, ui::kKeyboardDidHideNotification, nullptr,
                                          [weak](const base::Notification& note) {
                                            if (auto self = weak.lock()) self->keyboardDidHid(note);
                                          });
}

// Does nothing when the delegate is unset or already destroyed.
void TextSendBox::report(float offset) {
  if (auto listener = delegate()) listener->didChangeStateWithOffset(*this, offset);
}

// Asking for the current state returns at once, so the delegate hears no repeated offset. state_
// is written last: a delegate that reads state() while it handles the offset still sees the state
// being left.
void TextSendBox::switchToState(int state) {
  if (state == state_) return;
  const int from = state_;
  if (state == kStatePanel) {
    // The panel has to exist before the delegate lifts the box by 216 points to uncover it.
    showPhizsViews();
    report(static_cast<float>(-kPanelHeight));
    // The keyboard is dismissed only when leaving typing; between panel and closed it was not up
    // for this field.
    if (from == kStateTyping) inputTextView_->resignFirstResponder();
  } else if (state == kStateClosed) {
    report(0);
    if (from == kStateTyping) inputTextView_->resignFirstResponder();
  }
  // Into typing the keyboard's own notification reports the offset.
  textIconButton_->setHidden(state != kStatePanel);
  emoIconButton_->setHidden(state == kStatePanel);
  state_ = state;
}

void TextSendBox::showPhizsViews() {
  // Built on first use and then kept. Closing does not hide it: it sits below the bar, from y = 45
  // to 261, and the delegate's lift brings it into view.
  if (phizsViews_) return;
  phizsViews_ = PhizsViews::create(gfx::Rect(0, barHeight(), frame().width(), kPanelHeight));
  phizsViews_->setDelegate(std::weak_ptr<PhizsViewsDelegate>(std::static_pointer_cast<TextSendBox>(shared_from_this())));
  phizsViews_->setBackgroundColor(gfx::Color::clear());
  addSubview(phizsViews_);
}

void TextSendBox::emoButtonClick(ui::Control&) { switchToState(kStatePanel); }

// Leaves the state alone: textViewDidBeginEditing makes the switch once editing really starts. For
// a guest editing is refused, so the panel stays open.
void TextSendBox::textButtonClick(ui::Control&) { inputTextView_->becomeFirstResponder(); }

// Returning false keeps the keyboard down for a guest. The prompt follows 0.2 seconds later and is
// dropped if the box is gone or the user is no longer a guest by then. The message carries the box
// itself as its argument.
bool TextSendBox::textViewShouldBeginEditing(ui::TextView&) {
  if (!sessionIsGuest()) return true;
  std::weak_ptr<TextSendBox> weak = std::static_pointer_cast<TextSendBox>(shared_from_this());
  base::MainLoop::current().performAfterDelay(weak, kGuestPromptDelay, [weak] {
    auto self = weak.lock();
    if (!self || !sessionIsGuest()) return;
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(std::static_pointer_cast<base::Object>(self)));
  });
  return false;
}

// Reached both from a tap in the field and from the keyboard icon, so the two share one way into
// typing.
void TextSendBox::textViewDidBeginEditing(ui::TextView&) { switchToState(kStateTyping); }

// Only a replacement that is exactly a line break sends; pasted text such as "a\nb" is inserted as
// it is.
bool TextSendBox::shouldChangeTextInRange(ui::TextView&, base::Utf16Range, const std::string& replacement) {
  if (replacement != "\n") return true;
  actionSendText();
  return false;
}

void TextSendBox::aPhizMeaning(PhizsViews&, const std::string& meaning) {
  TLOG_DEBUG("meaning:%@", meaning);
  inputTextView_->setText(inputTextView_->text() + meaning);
}

// The text is copied and delivered before the field is cleared. From the closed state no offset is
// reported, but the text is still sent and cleared. The field is emptied even when no delegate
// took the text.
void TextSendBox::actionSendText() {
  const std::string text = inputTextView_->text();
  if (auto listener = delegate()) listener->sendText(*this, text);
  switchToState(kStateClosed);
  inputTextView_->setText("");
}

void TextSendBox::keyboardWillShow(const base::Notification& note) {
  setAlpha(0.7);
  // The notification also comes for other fields' keyboards; those dim the box but must not lift
  // it.
  if (!inputTextView_->isFirstResponder()) return;
  const double height = ui::Keyboard::frameFromValue(note.userInfo[ui::kKeyboardFrameEndUserInfoKey]).height();
  // Negative means up: a keyboard 300 points high is reported as -300.
  report(static_cast<float>(-height));
}

void TextSendBox::keyboardDidHid(const base::Notification&) { setAlpha(1.0); }
