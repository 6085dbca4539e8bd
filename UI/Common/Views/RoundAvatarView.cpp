/*
 * Shows a user's picture as a button in a thin frame, with an online mark over its lower right
 * corner, and leaves user, online and shake handling to the AvatarState it owns. didInit has to
 * run first, because setUser and layoutSubviews use the button and the mark without checking for
 * them.
 */
#include "UI/Common/Views/RoundAvatarView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"

BASE_REGISTER_CLASS(RoundAvatarView, ui::View)

RoundAvatarView::RoundAvatarView() = default;
RoundAvatarView::RoundAvatarView(const gfx::Rect& frame) : ui::View(frame) {}
RoundAvatarView::~RoundAvatarView() = default;

std::shared_ptr<RoundAvatarView> RoundAvatarView::create(const gfx::Rect& frame) {
  return base::make<RoundAvatarView>(frame);
}

void RoundAvatarView::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  // The view owns the button and the button keeps the handler, so a strong reference in the
  // handler would keep the view alive for good.
  std::weak_ptr<RoundAvatarView> weak =
      std::static_pointer_cast<RoundAvatarView>(shared_from_this());

  avatarBtn_ = ui::Button::create(ui::ButtonType::Custom, bounds());
  avatarBtn_->setBackgroundColor(gfx::Color::white());
  // The picture stands 2 points in from the button's edge, which leaves a white ring inside the
  // grey border.
  avatarBtn_->setImageEdgeInsets(gfx::EdgeInsets(2, 2, 2, 2));
  avatarBtn_->imageView()->layer().setCornerRadius(3);
  avatarBtn_->imageView()->setClipsToBounds(true);
  avatarBtn_->layer().setCornerRadius(4);
  avatarBtn_->layer().setBorderWidth(1);
  avatarBtn_->layer().setBorderColor(gfx::Color::fromRGB255(235, 235, 235));
  avatarBtn_->setClipsToBounds(true);
  avatarBtn_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  avatarBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->actionPressed();
  }, ui::kControlEventTouchUpInside);
  addSubview(avatarBtn_);

  state_.onlineView = AvatarState::makeOnlineMark();
  // Added after the button, so the mark is drawn over it.
  addSubview(state_.onlineView);
  // Set up before any cell holds the view: it never finds one, so it never wiggles.
  state_.setUp(*this);
}

void RoundAvatarView::setUser(std::shared_ptr<UserInfo> user) {
  if (user != state_.user) state_.user = std::move(user);
  // Runs for an unchanged record too, so setting the same user again still refreshes the button.
  state_.showUser(*avatarBtn_, false);
}

void RoundAvatarView::layoutSubviews() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  // In a 50 by 50 view the mark covers 38 to 58 both ways, 8 points past the edges. The button
  // clips its contents, so the mark has to be a child of the view instead.
  state_.onlineView->setFrame(gfx::Rect(w - 12, h - 12, 20, 20));
  changeCellStatus();
  changeOnlineStatus(nullptr);
}
