// TSAlertView: the self-drawn modal alert. A stretchable background holding a title, a message
// (a scrolling text view once the alert would grow past maxHeight), an optional one-line input
// field, an optional custom subview and a row (two buttons) or column of buttons.
//
// show() puts the alert into an overlay window of its own above the whole app (alert level,
// darkened by a radial shade) and pulses it in; a button tap reports clicked (and cancel for
// the cancel button), then dismisses: will-dismiss at once, did-dismiss when the window has
// faded out 0.2 s later. The alert follows the keyboard: it shrinks and rises when the
// keyboard would cover it, and centres again when the keyboard goes.
//
//   auto alert = TSAlertView::create("提示", "确定删除?", weak_from_this(), "取消", {"删除"});
//   alert->show();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}

namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
class TextView;
}  // namespace ui

class TSAlertView;
class TSAlertOverlayWindow;

// Every event is optional: the defaults do nothing.
class TSAlertViewDelegate {
 public:
  virtual ~TSAlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(TSAlertView& alertView, int buttonIndex) {
    (void)alertView;
    (void)buttonIndex;
  }
  virtual void alertViewCancel(TSAlertView& alertView) { (void)alertView; }
  virtual void willPresentAlertView(TSAlertView& alertView) { (void)alertView; }
  virtual void didPresentAlertView(TSAlertView& alertView) { (void)alertView; }
  virtual void willDismissWithButtonIndex(TSAlertView& alertView, int buttonIndex) {
    (void)alertView;
    (void)buttonIndex;
  }
  virtual void didDismissWithButtonIndex(TSAlertView& alertView, int buttonIndex) {
    (void)alertView;
    (void)buttonIndex;
  }
};

class TSAlertView : public ui::View {
  BASE_DECLARE_CLASS(TSAlertView)

 public:
  enum ButtonLayout { kButtonLayoutNormal = 0, kButtonLayoutStacked = 1 };
  enum Style { kStyleNormal = 0, kStyleInput = 1 };

  static constexpr double kDefaultWidth = 284;
  static constexpr double kDefaultMaxHeight = 358;
  static constexpr double kFadeDuration = 0.2;

  TSAlertView();
  // A non-empty frame sets width and maxHeight as they stand (no minimums).
  explicit TSAlertView(const gfx::Rect& frame);
  ~TSAlertView() override;

  static std::shared_ptr<TSAlertView> create(const gfx::Rect& frame = gfx::Rect());
  // The cancel button (index 0) when its title is not empty, then the other buttons in order.
  static std::shared_ptr<TSAlertView> create(const std::string& title, const std::string& message,
                                             std::weak_ptr<TSAlertViewDelegate> delegate,
                                             const std::string& cancelButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles);

  // ---- Content ---------------------------------------------------------------------------
  std::string title() const;
  void setTitle(const std::string& title);
  // Sets the text of both the label and the text view; reads the label's.
  std::string message() const;
  void setMessage(const std::string& message);

  std::shared_ptr<gfx::Image> backgroundImage();
  void setBackgroundImage(std::shared_ptr<gfx::Image> image);

  // Made on first use.
  ui::Label& titleLabel();
  ui::Label& messageLabel();
  ui::TextView& messageTextView();
  ui::ImageView& messageTextViewMaskImageView();
  ui::TextField& inputTextField();
  bool usesMessageTextView() const { return usesMessageTextView_; }

  // Not retained; added as a subview.
  ui::View* customSubview() const { return customSubview_.lock().get(); }
  void setCustomSubview(const std::shared_ptr<ui::View>& view);

  // ---- Buttons ---------------------------------------------------------------------------
  int addButtonWithTitle(const std::string& title);
  // Empty for an index out of range.
  std::string buttonTitleAtIndex(int index) const;
  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }
  int cancelButtonIndex() const { return cancelButtonIndex_; }
  // Ignored for an index out of range.
  void setCancelButtonIndex(int index);
  int firstOtherButtonIndex() const { return firstOtherButtonIndex_; }

  // ---- Geometry --------------------------------------------------------------------------
  int buttonLayout() const { return buttonLayout_; }
  void setButtonLayout(int layout);
  // Inside a superview: at most the superview's width (height) less 20.
  double width() const;
  // 0 or less means 284; never below the background image's width.
  void setWidth(double width);
  double maxHeight() const;
  // 0 or less means 358; never below the background image's height.
  void setMaxHeight(double maxHeight);
  int style() const { return style_; }
  void setStyle(int style);

  std::shared_ptr<TSAlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TSAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // ---- Showing ---------------------------------------------------------------------------
  bool isVisible() const { return superview() != nullptr; }
  void show();
  // Later requests while a dismissal runs are ignored. A subclass may decide, per index,
  // whether the alert closes (a button press ends here with the button's index).
  virtual void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
  // The overlay window while the alert is shown (null otherwise).
  std::shared_ptr<TSAlertOverlayWindow> overlayWindow() const { return window_; }

  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void layoutSubviews() override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 public:
  void didInit() override;

 protected:
  // Fits and centres the alert in its superview, on whole points.
  void centreInSuperview();
  // What the titled create does, for a subclass made with base::make.
  void initWithTitle(const std::string& title, const std::string& message,
                     std::weak_ptr<TSAlertViewDelegate> delegate, const std::string& cancelButtonTitle,
                     const std::vector<std::string>& otherButtonTitles);

 private:
  struct Sizes;
  Sizes measure() const;
  gfx::Size recalcSizeAndLayout(bool layout);
  void observeKeyboard();
  void onKeyboardWillShow(const base::Notification& notification);
  void onKeyboardWillHide();
  void onButtonPress(ui::Button* button);
  void pulse();
  void releaseWindow(int buttonIndex);
  std::shared_ptr<TSAlertView> self();

  std::shared_ptr<gfx::Image> backgroundImage_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> messageLabel_;
  std::shared_ptr<ui::TextView> messageTextView_;
  std::shared_ptr<ui::ImageView> messageTextViewMaskImageView_;
  std::shared_ptr<ui::TextField> inputTextField_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  mutable bool usesMessageTextView_ = false;
  std::weak_ptr<TSAlertViewDelegate> delegate_;
  int cancelButtonIndex_ = -1;
  int firstOtherButtonIndex_ = -1;
  int buttonLayout_ = kButtonLayoutNormal;
  double width_ = 0;
  double maxHeight_ = 0;
  int style_ = kStyleNormal;
  std::weak_ptr<ui::View> customSubview_;
  gfx::Rect initFrame_;

  std::shared_ptr<TSAlertOverlayWindow> window_;
  bool dismissing_ = false;
  base::NotificationCenter::ObserverToken keyboardShow_;
  base::NotificationCenter::ObserverToken keyboardHide_;
};
