// ui::AlertView: a centred question with buttons. The cancel button, when given, is index 0;
// the other buttons follow in order (the editor's dialog: 忽略 0, 保存 1, 继续修改 2). See
// ModalPanel for the show / click / dismiss sequence and dismissal without a button.
//
// Text input styles add fields: plain or secure text (field 0), or login and password
// (fields 0 and 1, the second secure). textFieldAtIndex() of a field the style lacks is null.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ModalPanel.h"

namespace ui {

class AlertView;
class TextField;

enum class AlertViewStyle { Default = 0, SecureTextInput = 1, PlainTextInput = 2, LoginAndPasswordInput = 3 };

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(AlertView& alertView, int buttonIndex) {
    (void)alertView;
    (void)buttonIndex;
  }
  // The system cancels the alert (Escape, the window closing), before its dismissal.
  virtual void alertViewCancel(AlertView& alertView) { (void)alertView; }
  virtual void willPresentAlertView(AlertView& alertView) { (void)alertView; }
  virtual void didPresentAlertView(AlertView& alertView) { (void)alertView; }
  virtual void willDismissWithButtonIndex(AlertView& alertView, int buttonIndex) {
    (void)alertView;
    (void)buttonIndex;
  }
  virtual void didDismissWithButtonIndex(AlertView& alertView, int buttonIndex) {
    (void)alertView;
    (void)buttonIndex;
  }
};

class AlertView : public ModalPanel {
  BASE_DECLARE_CLASS(AlertView)

 public:
  AlertView();
  AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
            const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);
  ~AlertView() override;

  static std::shared_ptr<AlertView> create(std::string title, std::string message,
                                           std::weak_ptr<AlertViewDelegate> delegate,
                                           const std::string& cancelButtonTitle,
                                           const std::vector<std::string>& otherButtonTitles = {});

  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  // Index of the first button after the cancel button (-1 when there is none).
  int firstOtherButtonIndex() const;

  AlertViewStyle alertViewStyle() const { return style_; }
  void setAlertViewStyle(AlertViewStyle style);
  // Null (logged) for an index the style has no field for.
  std::shared_ptr<TextField> textFieldAtIndex(int index) const;

  std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

 protected:
  void notifyWillPresent() override;
  void notifyDidPresent() override;
  void notifyClicked(int index) override;
  void notifyCancel() override;
  void notifyWillDismiss(int index) override;
  void notifyDidDismiss(int index) override;
  void buildFace(const gfx::Rect& bounds) override;

 private:
  std::string message_;
  std::weak_ptr<AlertViewDelegate> delegate_;
  AlertViewStyle style_ = AlertViewStyle::Default;
  std::vector<std::shared_ptr<TextField>> fields_;
};

}  // namespace ui
