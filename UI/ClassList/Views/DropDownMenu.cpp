#include "UI/ClassList/Views/DropDownMenu.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Window.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"

BASE_REGISTER_CLASS(DropDownMenu, ui::Button)

DropDownMenu::DropDownMenu() = default;
DropDownMenu::DropDownMenu(const gfx::Rect& frame) : ui::Button(frame) {}
DropDownMenu::~DropDownMenu() = default;

std::shared_ptr<DropDownMenu> DropDownMenu::create(const gfx::Rect& frame) { return base::make<DropDownMenu>(frame); }

void DropDownMenu::didInit() {
  ui::Button::didInit();
  setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<DropDownMenu>(weakSelf.lock())) self->hide();
      },
      ui::kControlEventTouchUpInside);
}

void DropDownMenu::show() {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (panel_) panel_->removeFromSuperview();
  items_.clear();
  const int count = std::max(0, delegate->numberOfMenuItems());
  panel_ = ui::View::create(gfx::Rect(position_.x, position_.y, kItemWidth, kItemHeight * count));
  panel_->setBackgroundColor(gfx::Color::fromRGB255(40, 40, 40, 0.9));
  panel_->layer().setCornerRadius(4);
  addSubview(panel_);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  for (int i = 0; i < count; ++i) {
    auto item = TabrinHorizontalButton::create(gfx::Rect(0, kItemHeight * i, kItemWidth, kItemHeight));
    delegate->configureMenuButton(*item, i);
    item->addTarget(
        weakSelf,
        [weakSelf, i](ui::Control&) {
          if (auto self = std::static_pointer_cast<DropDownMenu>(weakSelf.lock())) self->select(i);
        },
        ui::kControlEventTouchUpInside);
    panel_->addSubview(item);
    items_.push_back(item);
  }
  auto window = ui::Application::sharedApplication().keyWindow();
  if (!window) return;
  // Over the whole window, so that a touch anywhere outside the items closes it.
  setFrame(window->bounds());
  window->addSubview(std::static_pointer_cast<ui::View>(shared_from_this()));
}

void DropDownMenu::hide() { removeFromSuperview(); }

void DropDownMenu::select(int index) {
  // Keep the menu alive through its own removal.
  auto keep = shared_from_this();
  hide();
  if (auto delegate = delegate_.lock()) delegate->didSelectMenuItemAtIndex(index);
}
