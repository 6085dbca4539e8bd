// AdvanceTabrinAlertVIew: a card that asks the user to accept or reject another person's
// request: the requester's avatar tilted like a pinned photo, a title line, up to three lines
// of content, and "accept" and "reject" buttons, over a shade on the key window. The caller's
// data rides along in dataDic() and comes back in the delegate's answer; after an answer the
// card falls away, and a tap on the shade outside the card closes it without an answer.
// Subclasses (group notices, join requests, friend requests) fill the parts and may replace the
// avatar button.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
namespace ui {
class Button;
class ImageView;
class Label;
class TapGestureRecognizer;
}  // namespace ui

class AdvanceAlertDelegate {
 public:
  virtual ~AdvanceAlertDelegate() = default;
  virtual void AcceptClick(const base::Value& data) = 0;
  virtual void RejectClick(const base::Value& data) = 0;
};

class AdvanceTabrinAlertVIew : public ui::View, public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(AdvanceTabrinAlertVIew)

 public:
  AdvanceTabrinAlertVIew();
  explicit AdvanceTabrinAlertVIew(const gfx::Rect& frame);
  ~AdvanceTabrinAlertVIew() override;
  // `frame`: normally the frame of the caller's screen view.
  static std::shared_ptr<AdvanceTabrinAlertVIew> create(const gfx::Rect& frame);

  void didInit() override;

  void show();
  void performPresentationAnimation();
  // Kind 1 to 4 (shrink, blow up, fade, fall); another kind does nothing.
  void performDismissalAnimation(int kind);
  // Subclasses may hold the answer back (a reason too long).
  virtual void buttonSend();
  void buttonCancel();
  // The tap on the shade.
  void cancelView(ui::GestureRecognizer& recognizer);
  // Button touches never count as taps on the shade.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
  static std::shared_ptr<gfx::Image> backgroundGradientImageWithSize(const gfx::Size& size);
  // For subclasses; does nothing here.
  virtual void setAlterView() {}

  ui::Button& avatarButton() const { return *avatarButton_; }
  void setAvatarButton(std::shared_ptr<ui::Button> button) { avatarButton_ = std::move(button); }
  ui::Label& title() const { return *title_; }
  ui::Label& content() const { return *content_; }
  ui::Button* send() const { return send_.lock().get(); }
  ui::Button* reject() const { return reject_.lock().get(); }
  ui::ImageView& alter() const { return *alter_; }
  ui::ImageView* shade() const { return shade_.lock().get(); }
  const base::Value& dataDic() const { return dataDic_; }
  void setDataDic(base::Value data) { dataDic_ = std::move(data); }
  std::shared_ptr<AdvanceAlertDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AdvanceAlertDelegate> delegate) { delegate_ = std::move(delegate); }

 protected:
  std::shared_ptr<ui::Button> avatarButton_;
  std::shared_ptr<ui::Label> title_;
  std::shared_ptr<ui::Label> content_;
  std::weak_ptr<ui::Button> send_;    // held by the card
  std::weak_ptr<ui::Button> reject_;  // held by the card
  std::shared_ptr<ui::ImageView> alter_;

 private:
  std::shared_ptr<AdvanceTabrinAlertVIew> self();

  base::Value dataDic_;
  std::weak_ptr<AdvanceAlertDelegate> delegate_;
  std::weak_ptr<ui::ImageView> shade_;  // held by the window, and holding the card
  std::shared_ptr<ui::TapGestureRecognizer> tap_;
};
