#include "UI/Group/Views/PopupView.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Window.h"

BASE_REGISTER_CLASS(PopupView, ui::View)

PopupView::PopupView() = default;
PopupView::~PopupView() = default;

const std::vector<std::string>& PopupView::imageArray() {
  static const std::vector<std::string> names = {
      "campus_group_setting_image",         "campus_group_invite_friend_image",
      "campus_group_shield_messages_image", "campus_group_accept_messages_image",
      "campus_group_add_friend_image",      "campus_group_close_friend_image",
      "campus_group_send_message_image",    "tabrin_group_add_relation_image",
      "tabrin_group_remove_relation_image", "campus_group_delete_member_image",
  };
  return names;
}

void PopupView::didInit() {
  ui::View::didInit();
  setFrame(gfx::Rect(0, 0, gfx::Screen::width(), gfx::Screen::height()));
  setBackgroundColor(gfx::Color::fromWhite(10.0 / 255, 0.4));
  setAlpha(0);
  background_ = ui::Button::create(ui::ButtonType::Custom, bounds());
  background_->setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<PopupView> weak = std::static_pointer_cast<PopupView>(shared_from_this());
  background_->addTarget(weak, [weak](ui::Control&) {
    if (auto popup = weak.lock()) popup->bgbtnClicked();
  }, ui::kControlEventTouchUpInside);
  insertSubview(background_, 0);
}

std::shared_ptr<PopupView> PopupView::createWithItemTypes(const std::vector<int>& types) {
  auto popup = base::make<PopupView>();
  const auto& names = imageArray();
  for (int type : types) {
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kItemSize, kItemSize));
    if (type >= 0 && static_cast<std::size_t>(type) < names.size()) {
      button->setImage(gfx::Image::named(names[static_cast<std::size_t>(type)]), ui::kControlStateNormal);
    }
    button->setTag(type);
    popup->addItem(std::move(button));
  }
  return popup;
}

std::shared_ptr<PopupView> PopupView::createWithTitlesAndImages(
    const std::vector<std::string>& titles, const std::vector<std::shared_ptr<gfx::Image>>& images) {
  auto popup = base::make<PopupView>();
  const std::size_t n = std::max(titles.size(), images.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kItemSize, kItemSize));
    if (i < titles.size()) button->setTitle(titles[i], ui::kControlStateNormal);
    if (i < images.size()) button->setImage(images[i], ui::kControlStateNormal);
    popup->addItem(std::move(button));
  }
  return popup;
}

std::shared_ptr<PopupView> PopupView::createWithItems(const base::Value& items) {
  if (!items.isArray() || items.count() == 0) return nullptr;
  const base::Value first = items[0];
  if (first.isString()) {
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < items.count(); ++i) titles.push_back(items[i].stringValue());
    return createWithTitlesAndImages(titles, {});
  }
  if (std::dynamic_pointer_cast<gfx::Image>(first.object())) {
    std::vector<std::shared_ptr<gfx::Image>> images;
    for (std::size_t i = 0; i < items.count(); ++i) {
      images.push_back(std::dynamic_pointer_cast<gfx::Image>(items[i].object()));
    }
    return createWithTitlesAndImages({}, images);
  }
  return nullptr;
}

void PopupView::addItem(std::shared_ptr<ui::Button> button) {
  button->setAlpha(0);
  std::weak_ptr<PopupView> weak = std::static_pointer_cast<PopupView>(shared_from_this());
  std::weak_ptr<ui::Button> weakButton = button;
  button->addTarget(weak, [weak, weakButton](ui::Control&) {
    auto popup = weak.lock();
    auto b = weakButton.lock();
    if (popup && b) popup->menuItemClicked(*b);
  }, ui::kControlEventTouchUpInside);
  addSubview(button);
  menuArray_.push_back(std::move(button));
}

void PopupView::showMenusFromOrigin(const gfx::Point& origin) {
  auto window = ui::Application::sharedApplication().keyWindow();
  if (!window) return;
  window->addSubview(std::static_pointer_cast<ui::View>(shared_from_this()));
  originPoint_ = origin;
  for (auto& item : menuArray_) item->setCenter(origin);
  auto self = std::static_pointer_cast<PopupView>(shared_from_this());
  View::animate(kAnimationDuration, [self, origin] {
    self->setAlpha(1);
    const double n = static_cast<double>(self->menuArray_.size());
    for (std::size_t i = 0; i < self->menuArray_.size(); ++i) {
      auto& item = self->menuArray_[i];
      item->setCenter({origin.x - kItemSize * n + 20 + kItemSize * static_cast<double>(i), origin.y});
      item->setAlpha(1);
    }
  });
}

void PopupView::dismiss() {
  auto self = std::static_pointer_cast<PopupView>(shared_from_this());
  View::animate(kAnimationDuration, [self] {
    for (auto& item : self->menuArray_) {
      item->setCenter(self->originPoint_);
      item->setAlpha(0);
    }
    self->setAlpha(0);
  }, [self](bool) { self->removeFromSuperview(); });
}

void PopupView::bgbtnClicked() {
  auto hold = shared_from_this();
  if (auto d = delegate()) d->popupViewDidCancel(*this);
}

void PopupView::menuItemClicked(ui::Button& button) {
  auto hold = shared_from_this();
  auto d = delegate();
  if (!d) return;
  if (d->answersItemType()) {
    d->popupViewDidClickedWithItemType(*this, button.tag());
    return;
  }
  for (std::size_t i = 0; i < menuArray_.size(); ++i) {
    if (menuArray_[i].get() == &button) {
      d->popupViewDidClickedWithItemIndex(*this, static_cast<int>(i));
      return;
    }
  }
}
