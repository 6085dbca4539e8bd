/*
 * Wraps a picture button around an AvatarState, which holds the user, the online mark and the
 * shake flag, while the border and the real-name mark belong to the button itself. custominit
 * connects the tap, adds the decorations and hands the button to the state. Each layout pass
 * places the decorations around the current bounds and then has the state refresh its cell and
 * online status.
 */
#include "UI/Common/Views/TabrinAvatarButton.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "UI/Common/Views/AvatarSupport.h"

BASE_REGISTER_CLASS(TabrinAvatarButton, ui::Button)

TabrinAvatarButton::TabrinAvatarButton() = default;
TabrinAvatarButton::TabrinAvatarButton(const gfx::Rect& frame) : ui::Button(frame) {}
TabrinAvatarButton::~TabrinAvatarButton() = default;

std::shared_ptr<TabrinAvatarButton> TabrinAvatarButton::create(const gfx::Rect& frame) {
  return base::make<TabrinAvatarButton>(frame);
}

void TabrinAvatarButton::custominit() {
  // The button stores this closure itself, so a strong reference would keep it alive for good.
  std::weak_ptr<TabrinAvatarButton> weak =
      std::static_pointer_cast<TabrinAvatarButton>(shared_from_this());
  addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->actionPressed();
  }, ui::kControlEventTouchUpInside);

  auto border = ui::ImageView::create(gfx::Rect());
  if (auto image = gfx::Image::named("avatar_bound")) {
    // The 4-point edges keep their shape while the middle stretches to the button's size.
    border->setImage(image->resizable(gfx::EdgeInsets(4, 4, 4, 4), gfx::ImageResizingMode::Stretch));
  }
  addSubview(border);
  // Only a weak reference: from here on the border lives as a subview of the button.
  avatarBorderView_ = border;
  setOnlineView(AvatarState::makeOnlineMark());
  state_.setUp(*this);
}

void TabrinAvatarButton::setUser(std::shared_ptr<UserInfo> user) {
  if (user != state_.user) state_.user = std::move(user);
  // Runs even when the same record is set again, so the picture is shown afresh each time.
  state_.showUser(*this, true);
  // A reused button (a table row) shows the new user's mark, never the one it showed before.
  state_.changeOnlineStatus(nullptr);
}

void TabrinAvatarButton::setIsOnline(bool online) { state_.setIsOnline(online); }

void TabrinAvatarButton::refreshMyStatus(bool online) {
  if (state_.onlineView) state_.onlineView->setImage(gfx::Image::named(online ? "online" : "away"));
}

// Null is allowed; refreshMyStatus and layoutSubviews then skip the mark.
void TabrinAvatarButton::setOnlineView(std::shared_ptr<ui::ImageView> view) {
  if (state_.onlineView == view) return;
  if (state_.onlineView) state_.onlineView->removeFromSuperview();
  state_.onlineView = std::move(view);
  if (state_.onlineView) addSubview(state_.onlineView);
}

void TabrinAvatarButton::setRealnameView(std::shared_ptr<ui::ImageView> view) {
  if (realnameView_ == view) return;
  if (realnameView_) realnameView_->removeFromSuperview();
  realnameView_ = std::move(view);
  if (realnameView_) addSubview(realnameView_);
  // The mark gets its frame only in layoutSubviews.
  setNeedsLayout();
}

ui::View* TabrinAvatarButton::getAvatarCell() const { return AvatarSupport::getAvatarCell(*this); }

void TabrinAvatarButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  // On a 50 by 50 button the mark spans 38 to 58 both ways, 8 points past the corner.
  if (state_.onlineView) state_.onlineView->setFrame(gfx::Rect(w - 12, h - 12, 20, 20));
  // A hidden mark is not placed; once shown, it gets its frame at the next layout pass.
  if (realnameView_ && !realnameView_->isHidden()) {
    realnameView_->setFrame(gfx::Rect(-7, h - 10, 15, 14));
  }
  if (auto border = avatarBorderView_.lock()) {
    border->setFrame(gfx::Rect(bounds().origin.x - 2, bounds().origin.y - 2, w + 4, h + 4));
  }
  changeCellStatus();
  changeOnlineStatus(nullptr);
}
