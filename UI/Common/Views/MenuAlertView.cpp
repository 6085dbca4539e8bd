/*
 * Builds a pop-up holding a column of buttons and turns a tap on one into a row number. Titles and
 * callback are stored first and read later, the titles when the content is laid out and the
 * callback when a button is tapped. A button carries its row in its tag, and click() turns that
 * tag back into an index.
 */
#include "UI/Common/Views/MenuAlertView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(MenuAlertView, MaskView)

MenuAlertView::MenuAlertView() = default;
MenuAlertView::MenuAlertView(const gfx::Rect& frame) : MaskView(frame, false) {}
MenuAlertView::MenuAlertView(double menuWidth) : MaskView(gfx::Rect(), false), menuWidth_(menuWidth) {}
MenuAlertView::~MenuAlertView() { selectedAtIndex_ = nullptr; }

void MenuAlertView::showChoices(const gfx::Rect& frame, const std::string& title, std::vector<std::string> titles,
                                std::function<void(int index)> chosen) {
  auto menu = create(frame);
  menu->setTitle(title);
  menu->setMenuTitles(std::move(titles));
  menu->setSelectedAtIndex(std::move(chosen));
  menu->show();
}

std::shared_ptr<MenuAlertView> MenuAlertView::create(const gfx::Rect& frame) {
  return base::make<MenuAlertView>(frame);
}

std::shared_ptr<MenuAlertView> MenuAlertView::createWithMenuWidth(double menuWidth) {
  return base::make<MenuAlertView>(menuWidth);
}

// Widths below 1, such as 0, mean no width of its own, so the base class decides.
double MenuAlertView::viewWidth() const {
  return menuWidth_ >= 1 ? menuWidth_ : MaskView::viewWidth();
}

void MenuAlertView::LayOutHeadView(ui::ImageView& headBackGround) {
  (void)headBackGround;
  leftImage_->setImage(gfx::Image::named("main_tag_title_tip"));
}

double MenuAlertView::LayOutContentView(ui::ImageView& contentView) {
  // Laid out again, the menu replaces its buttons rather than stacking new ones on them.
  const auto previous = contentView.subviews();
  // Loops over a copy of the list, because removing a view changes the original. Views tagged
  // below kFirstTag are not rows and stay.
  for (const auto& old : previous) {
    if (old->tag() >= kFirstTag) old->removeFromSuperview();
  }
  const double width = viewWidth();
  double y = 8;
  std::weak_ptr<MenuAlertView> weak = std::static_pointer_cast<MenuAlertView>(shared_from_this());
  for (std::size_t i = 0; i < menuTitles_.size(); ++i) {
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(8, y, width - 16, 32));
    button->setTitle(menuTitles_[i], ui::kControlStateNormal);
    button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(16));
    button->setBackgroundColor(gfx::Color::fromRGB255(38, 128, 106));  // deep enough for white
    const int tag = kFirstTag + static_cast<int>(i);
    button->setTag(tag);
    // The menu holds its buttons through its views, so a strong pointer here would form a cycle
    // and keep the menu alive.
    button->addTarget(weak, [weak, tag](ui::Control&) {
      if (auto view = weak.lock()) view->click(tag);
    }, ui::kControlEventTouchUpInside);
    contentView.addSubview(button);
    // Rows are 32 high with a gap of 8: three titles sit at 8, 48 and 88 and return 128. No titles
    // return 8.
    y += 40;
  }
  return y;
}

void MenuAlertView::click(int tag) {
  // Closing may drop the last other reference, and the callback is still read from this object
  // afterwards. Tag 2002 reports row 2.
  auto hold = std::static_pointer_cast<MenuAlertView>(shared_from_this());
  dismissView();
  if (selectedAtIndex_) selectedAtIndex_(tag - kFirstTag);
}
