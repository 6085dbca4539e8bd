// The chat entry of a channel page: a 45-point bar (a switch between the emoji and gift panel
// and the keyboard, a one-line text area and "发送") with the 216-point panel right below it in
// the same view. The box never moves itself: it tells its delegate how far it wants to be
// lifted, and hands it the typed text. States: 0 only the bar, 1 typing on the keyboard, 2 the
// panel open. A guest cannot type: the login prompt is asked for instead.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Kit/View.h"
#include "UI/Common/Views/Phiz/PhizsViewsDelegate.h"

namespace ui {
class Button;
class Control;
class ImageView;
}  // namespace ui
class PhizsViews;
class TextSendBoxDelegate;

class TextSendBox : public ui::View, public ui::TextViewDelegate, public PhizsViewsDelegate {
  BASE_DECLARE_CLASS(TextSendBox)

 public:
  static constexpr int kStateClosed = 0;
  static constexpr int kStateTyping = 1;
  static constexpr int kStatePanel = 2;
  static constexpr double kPanelHeight = 216;
  static constexpr double kGuestPromptDelay = 0.2;

  static double barHeight() { return 45; }
  static double viewHeight() { return barHeight() + kPanelHeight; }

  TextSendBox();
  explicit TextSendBox(const gfx::Rect& frame);
  ~TextSendBox() override;
  static std::shared_ptr<TextSendBox> create(const gfx::Rect& frame);
  // The bar's parts and the keyboard observers.
  void didInit() override;

  std::shared_ptr<TextSendBoxDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextSendBoxDelegate> delegate) { delegate_ = std::move(delegate); }

  int state() const { return state_; }
  void switchToState(int state);
  void actionSendText();
  void emoButtonClick(ui::Control& sender);
  void textButtonClick(ui::Control& sender);
  void showPhizsViews();

  // ui::TextViewDelegate
  bool textViewShouldBeginEditing(ui::TextView& view) override;
  void textViewDidBeginEditing(ui::TextView& view) override;
  bool shouldChangeTextInRange(ui::TextView& view, base::Utf16Range range, const std::string& replacement) override;
  // PhizsViewsDelegate: the code goes to the end of the text; the panel stays open.
  void aPhizMeaning(PhizsViews& panel, const std::string& meaning) override;
  void sendMessage() override { actionSendText(); }

  void keyboardWillShow(const base::Notification& note);
  void keyboardDidHid(const base::Notification& note);

  const std::shared_ptr<ui::TextView>& inputTextView() const { return inputTextView_; }
  const std::shared_ptr<ui::ImageView>& textBackGoundView() const { return textBackGoundView_; }
  const std::shared_ptr<ui::Button>& emoIconButton() const { return emoIconButton_; }
  const std::shared_ptr<ui::Button>& textIconButton() const { return textIconButton_; }
  const std::shared_ptr<ui::Button>& sendButton() const { return sendButton_; }
  const std::shared_ptr<PhizsViews>& phizsViews() const { return phizsViews_; }

 private:
  void report(float offset);

  int state_ = kStateClosed;
  std::weak_ptr<TextSendBoxDelegate> delegate_;
  std::shared_ptr<ui::TextView> inputTextView_;
  std::shared_ptr<ui::ImageView> textBackGoundView_;
  std::shared_ptr<ui::Button> emoIconButton_;
  std::shared_ptr<ui::Button> textIconButton_;
  std::shared_ptr<ui::Button> sendButton_;
  std::shared_ptr<PhizsViews> phizsViews_;
  base::NotificationCenter::ObserverToken keyboardShowToken_;
  base::NotificationCenter::ObserverToken keyboardHideToken_;
};
