// The strip of a status-bar notice: an icon and one line of white text. A touch that begins
// anywhere on it reports the notice shown to the delegate.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class DMAlert;

class StatusBarViewDelegate {
 public:
  virtual ~StatusBarViewDelegate() = default;
  virtual void clickStatusBatHandle(const std::shared_ptr<DMAlert>& alert) = 0;
};

class StatusBarView : public ui::View {
  BASE_DECLARE_CLASS(StatusBarView)

 public:
  static constexpr const char* kIconName = "alert_pm";
  static constexpr const char* kFriendRequestText = "收到一条好友请求";
  static constexpr const char* kFriendRequestAnswerText = "收到好友请求回复";

  StatusBarView();
  explicit StatusBarView(const gfx::Rect& frame);
  ~StatusBarView() override;
  static std::shared_ptr<StatusBarView> create(const gfx::Rect& frame);
  void didInit() override;

  // Shows the notice: its text and icon by its type. Main thread only.
  void refreshStatusBarView(const std::shared_ptr<DMAlert>& alert);

  void touchesBegan(const ui::TouchSet& touches) override;

  const std::shared_ptr<DMAlert>& alert() const { return alert_; }
  ui::Label& titleLb() const { return *titleLb_; }
  ui::ImageView& alertIconView() const { return *alertIconView_; }
  std::shared_ptr<StatusBarViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<StatusBarViewDelegate> delegate) { delegate_ = std::move(delegate); }

 private:
  std::shared_ptr<DMAlert> alert_;
  std::shared_ptr<ui::Label> titleLb_;
  std::shared_ptr<ui::ImageView> alertIconView_;
  std::weak_ptr<StatusBarViewDelegate> delegate_;
};
