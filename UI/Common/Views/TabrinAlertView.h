// TabrinAlertView: the card alert of push-to-talk: a picture of the other person with a pin, a
// title, a message and a row of picture buttons, over a dark backdrop on the topmost window that covers the screen,
// optionally for a limited time. Every alert on screen is listed (tabrinAlertViews()), so a
// caller can close the last one shown.
//
// Closing is immediate; the alert leaves the list on the next turn of the main loop, and the
// delegate hears of it one turn after that.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ImageView.h"

namespace base {
class Timer;
}
namespace ui {
class Button;
class Label;
}  // namespace ui

class TabrinAlertView;

// Every answer is optional: the defaults do nothing.
class TabrinAlertViewDelegate {
 public:
  virtual ~TabrinAlertViewDelegate() = default;
  // A button was tapped (its index), or dismissWithClickedButtonIndex() was called.
  virtual void didSelectButtonAt(TabrinAlertView& alertView, int index) {
    (void)alertView;
    (void)index;
  }
  // The time limit ran out. Return true when the delegate handles it: the alert then closes;
  // a delegate that does not handle it leaves the alert on screen.
  virtual bool timeoutShowingTabrinAlertView(TabrinAlertView& alertView) {
    (void)alertView;
    return false;
  }
  virtual void tabrinAlertViewDidDismiss(TabrinAlertView& alertView) { (void)alertView; }
};

class TabrinAlertView : public ui::ImageView {
  BASE_DECLARE_CLASS(TabrinAlertView)

 public:
  static constexpr double kButtonInset = 10;
  static constexpr double kButtonWidth = 67 + 2 * kButtonInset;
  static constexpr double kButtonHeight = 25 + 2 * kButtonInset;
  static constexpr double kButtonTop = 105;

  TabrinAlertView();
  TabrinAlertView(std::string title, std::string message, std::vector<std::string> buttonTitles);
  ~TabrinAlertView() override;

  // The button titles may be empty: no buttons.
  static std::shared_ptr<TabrinAlertView> create(const std::string& title, const std::string& message,
                                                 std::vector<std::string> buttonTitleArray);
  // Titles as loose values: collecting stops at the first one that is not text.
  static std::shared_ptr<TabrinAlertView> createWithButtonTitles(const std::string& title,
                                                                 const std::string& message,
                                                                 const std::vector<base::Value>& buttonTitles);

  void didInit() override;

  void show();
  // show(), then closes itself (if the delegate handles the time-out) after `seconds`; the
  // limit does not advance while the user drags or scrolls.
  void showWithLimitedTimeInterval(int seconds);
  // Closes at once, animated or not.
  void dismissAnimated(bool animated);
  void dismissWithClickedButtonIndex(int index, bool animated);

  static const std::vector<std::shared_ptr<TabrinAlertView>>& tabrinAlertViews();

  std::shared_ptr<TabrinAlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TabrinAlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const base::Value& userInfo() const { return userInfo_; }
  void setUserInfo(base::Value info) { userInfo_ = std::move(info); }
  ui::ImageView& imageView() const { return *imageView_; }
  // The other person's picture: the default avatar ("face_default") at once, replaced by
  // `avatar` (a server path or URL, or the default's own bundled path) when it arrives. The
  // card never shows an empty picture slot, whatever the avatar names.
  void setAvatar(const std::string& avatar);
  static constexpr const char* kDefaultAvatar = "face_default";
  ui::Label& titleLabel() const { return *titleLabel_; }
  ui::Label& msgLabel() const { return *msgLabel_; }
  ui::View& backgroundView() const { return *backgroundView_; }
  const std::vector<std::shared_ptr<ui::Button>>& buttons() const { return buttons_; }

 private:
  std::shared_ptr<TabrinAlertView> self();
  void buttonTapped(int index);
  void timedOut();
  void finishDismissal();

  std::string titleText_;
  std::string messageText_;
  std::vector<std::string> buttonTitles_;
  std::shared_ptr<ui::View> backgroundView_;
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> msgLabel_;
  std::vector<std::shared_ptr<ui::Button>> buttons_;
  std::weak_ptr<TabrinAlertViewDelegate> delegate_;
  base::Value userInfo_;
  std::shared_ptr<base::Timer> timer_;
};
