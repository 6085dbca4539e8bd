/*
 * Builds a pop-up panel of buttons from its delegate's answers and fades it in over the key
 * window. show() asks for the item count, stacks the buttons and has each one styled, so the
 * delegate and the position must be set before it. A tapped button goes through actionMenuItem to
 * the delegate and then to hide(), while other touches on the menu go straight to hide(). The menu
 * covers the window, but only its panel is faded.
 */
#include "UI/ClassList/Views/DropDownMenu.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Window.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"

BASE_REGISTER_CLASS(DropDownMenu, ui::View)

namespace {

constexpr double kMenuInset = 10;
constexpr double kMenuFirstItemY = 17;
constexpr double kMenuSeparatorGap = 6;
constexpr double kMenuBottomMargin = 12;

}  // namespace

DropDownMenu::DropDownMenu() = default;
DropDownMenu::DropDownMenu(const gfx::Rect& frame) : ui::View(frame) {}
DropDownMenu::~DropDownMenu() = default;

std::shared_ptr<DropDownMenu> DropDownMenu::create(const gfx::Rect& frame) { return base::make<DropDownMenu>(frame); }

void DropDownMenu::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  bgView = ui::ImageView::create();
  bgView->setImage(gfx::Image::named("PM_PopBg"));
  // The buttons are children of the panel, so it must take part in touch handling for taps to
  // reach them.
  bgView->setUserInteractionEnabled(true);
  bgView->setClipsToBounds(true);
  addSubview(bgView);
}

ui::View* DropDownMenu::panel() const { return bgView.get(); }

void DropDownMenu::show() {
  // The strong reference lasts for the whole build, and the count is above zero only when it is
  // set, so the loop can use the delegate unchecked. Without a delegate, or with a negative count,
  // the panel has no items.
  auto delegate = delegate_.lock();
  const int count = delegate ? std::max(0, delegate->numberOfMenuItems()) : 0;
  // The menu owns its buttons, so a strong reference in their tap handlers would form a cycle and
  // keep the menu alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  double y = kMenuFirstItemY;
  for (int i = 0; i < count; ++i) {
    auto item = TabrinHorizontalButton::create(gfx::Rect(kMenuInset, y, kItemWidth, kItemHeight));
    // The tag carries the index that actionMenuItem later reports to the delegate.
    item->setTag(i);
    item->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          auto self = std::static_pointer_cast<DropDownMenu>(weakSelf.lock());
          if (auto* button = dynamic_cast<ui::Button*>(&control); self && button) self->actionMenuItem(*button);
        },
        ui::kControlEventTouchUpInside);
    bgView->addSubview(item);
    items_.push_back(item);
    delegate->configureMenuButton(*item, i);
    y += kItemHeight;
    if (i != count - 1) {
      auto line = ui::View::create(gfx::Rect(kMenuInset, y + 3, kItemWidth, 1));
      line->setBackgroundColor(gfx::Color::white());
      bgView->addSubview(line);
      separators_.push_back(line);
      y += kMenuSeparatorGap;
    }
  }
  // Three items start at y 17, 53 and 89, with lines at 50 and 86; the last ends at 119, so the
  // panel is 100 wide and 131 high.
  bgView->setFrame(gfx::Rect(position_.x, position_.y, kMenuInset + kItemWidth + kMenuInset, y + kMenuBottomMargin));
  bgView->setAlpha(0);
  auto window = ui::Application::sharedApplication().keyWindow();
  // With no key window the panel stays built but transparent, and the menu is attached to nothing.
  if (!window) return;
  setFrame(window->bounds());
  window->addSubview(std::static_pointer_cast<ui::View>(shared_from_this()));
  auto panelView = bgView;
  ui::View::animate(kFadeDuration, [panelView] { panelView->setAlpha(1); });
}

void DropDownMenu::hide() {
  // The window keeps the menu until the fade has ended.
  auto self = std::static_pointer_cast<ui::View>(shared_from_this());
  auto panelView = bgView;
  // The menu is removed whether or not the fade ran to its end, as the completion ignores its
  // flag.
  ui::View::animate(
      kFadeDuration, [panelView] { panelView->setAlpha(0.1); }, [self](bool) { self->removeFromSuperview(); });
}

void DropDownMenu::actionMenuItem(ui::Button& button) {
  // The delegate may drop its reference to the menu during the callback, and hide() still needs a
  // living object.
  auto keep = shared_from_this();
  if (auto delegate = delegate_.lock()) delegate->didSelectMenuItemAtIndex(button.tag());
  hide();
}

void DropDownMenu::touchesBegan(const ui::TouchSet& touches) {
  ui::View::touchesBegan(touches);
  hide();
}
