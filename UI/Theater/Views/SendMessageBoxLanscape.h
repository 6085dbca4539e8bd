// The landscape message box of the full-screen player: emoticon toggle, text field and send
// button, with three states (0 closed, 1 keyboard, 2 emoticon picker) and the picker below.
//
// The box does not move itself: each state change tells the delegate (the overlay) how far to
// lift it, and returning to state 0 takes the overlay off the screen. The picker is made on
// first use and stays in the box; the keyboard covers it while typing. A guest is not let into
// the field: 0.2 s later the login is asked for (700050), as in the channel page's box.
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/View.h"
#include "UI/Theater/Views/PhizsViewsLanscapeDelegate.h"

namespace ui {
class Button;
class Control;
class ImageView;
}  // namespace ui
class LanscapeTextSendBoxDelegate;
class PhizViewsLanscape;

class SendMessageBoxLanscape : public ui::View,
                               public ui::TextViewDelegate,
                               public PhizsViewsLanscapeDelegate {
  BASE_DECLARE_CLASS(SendMessageBoxLanscape)

 public:
  static constexpr int kStateClosed = 0;
  static constexpr int kStateTyping = 1;
  static constexpr int kStatePicking = 2;
  static constexpr double kPickerHeight = 160;
  // Offsets the state changes report.
  static constexpr float kTypingOffset = -205;
  static constexpr float kPickingOffset = -160;
  static constexpr float kClosedOffset = 45;
  // How long a guest's refused tap waits before asking for the login.
  static constexpr double kGuestLoginDelay = 0.2;

  SendMessageBoxLanscape();
  explicit SendMessageBoxLanscape(const gfx::Rect& frame);
  ~SendMessageBoxLanscape() override;
  static std::shared_ptr<SendMessageBoxLanscape> create(const gfx::Rect& frame);
  // Builds the bar and starts observing the keyboard.
  void didInit() override;

  // The bar and the picker together, and the bar alone.
  static double viewHeight() { return 205; }
  static double barHeight() { return 45; }

  void switchToState(int state);
  int getSendBoxState() const { return state_; }

  std::shared_ptr<LanscapeTextSendBoxDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<LanscapeTextSendBoxDelegate> delegate) { delegate_ = std::move(delegate); }

  // Hands the whole text to the delegate, closes the box and empties the field.
  void actionSendText();
  void emoButtonClick(ui::Control& sender);
  void textButtonClick(ui::Control& sender);
  // Makes the picker once, below the bar.
  void showPhizsViews();
  void keyboardWillShow(const base::Notification& note);
  void keyboardDidHid(const base::Notification& note);

  // ui::TextViewDelegate.
  bool textViewShouldBeginEditing(ui::TextView& view) override;
  void textViewDidBeginEditing(ui::TextView& view) override;
  // A replacement of exactly "\n" (the Send key) sends instead of being typed.
  bool shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range,
                               const std::string& replacement) override;

  // PhizsViewsLanscapeDelegate: the code goes after the last character, whatever the caret.
  void aPhizMeaning(PhizViewsLanscape& picker, const std::string& meaning) override;
  void phizViewsLanscapeSendMessage() override;

  const std::shared_ptr<ui::TextView>& inputTextView() const { return inputTextView_; }
  const std::shared_ptr<ui::Button>& emoIconButton() const { return emoIconButton_; }
  const std::shared_ptr<ui::Button>& textIconButton() const { return textIconButton_; }
  const std::shared_ptr<ui::ImageView>& textBackGoundView() const { return textBackGoundView_; }
  const std::shared_ptr<ui::Button>& sendButton() const { return sendButton_; }
  const std::shared_ptr<PhizViewsLanscape>& phizsViews() const { return phizsViews_; }

  void frameDidChange() override;

 protected:
  int state_ = 0;

 private:
  void tellOffset(float offset);
  // The overlay (the box's superview) leaves the screen.
  void closeOverlay();
  // The parts whose place follows the box's width.
  void placeRow(double width);

  std::weak_ptr<LanscapeTextSendBoxDelegate> delegate_;
  std::shared_ptr<ui::TextView> inputTextView_;
  std::shared_ptr<ui::Button> emoIconButton_;
  std::shared_ptr<ui::Button> textIconButton_;
  std::shared_ptr<ui::ImageView> textBackGoundView_;
  std::shared_ptr<ui::Button> sendButton_;
  std::shared_ptr<PhizViewsLanscape> phizsViews_;
  double rowWidth_ = -1;
  base::NotificationCenter::ObserverToken keyboardShowToken_;
  base::NotificationCenter::ObserverToken keyboardHideToken_;
};
