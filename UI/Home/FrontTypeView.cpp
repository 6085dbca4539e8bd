/*
 * Builds a row of equally wide tabs from the delegate's count and titles and slides an arrow under
 * the selected one. Tabs and marks are found by tag, base plus index, so no list of them is kept;
 * the selected tab is held weakly. A tap runs actionType, which tells the delegate first and then
 * lets activeButton move the colours and the arrow. reloadData throws the tabs away and makes new
 * ones, so a tab pointer or a shown mark does not outlast it.
 */
#include "Toolkit/ViewAdditions.h"
#include "UI/Home/FrontTypeView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "UI/Home/FrontTypeViewDelegate.h"

BASE_REGISTER_CLASS(FrontTypeView, ui::View)

namespace {

gfx::Color tabGrey() { return gfx::Color::gray(); }

}  // namespace

FrontTypeView::FrontTypeView() = default;
// Building here makes the arrow that reloadData and activeButton position.
FrontTypeView::FrontTypeView(const gfx::Rect& frame) : ui::View(frame) { build(); }
FrontTypeView::~FrontTypeView() = default;

std::shared_ptr<FrontTypeView> FrontTypeView::create(const gfx::Rect& frame) {
  return base::make<FrontTypeView>(frame);
}

void FrontTypeView::build() {
  const gfx::Rect b = bounds();
  addSubview(ViewAdditions::pictureView(gfx::Rect(0, 0, b.size.width, b.size.height), "home_page_type_select_bg_image"));
  arrowImage_ = ViewAdditions::pictureView(gfx::Rect(0, 0, 12, 6), "home_page_type_select_arrow");
  addSubview(arrowImage_);
}

std::shared_ptr<ui::Button> FrontTypeView::tabAtIndex(unsigned index) const {
  for (const auto& sub : subviews()) {
    if (sub->tag() == kTabTagBase + static_cast<int>(index)) {
      return std::dynamic_pointer_cast<ui::Button>(sub);
    }
  }
  return nullptr;
}

void FrontTypeView::reloadData() {
  // A copy of the list, as removing tabs changes the view's own. The tag range spares the
  // background and the arrow, and leaves room for 100 tabs.
  const auto subs = subviews();
  for (const auto& sub : subs) {
    if (sub->tag() >= kTabTagBase && sub->tag() <= kTabTagLast) sub->removeFromSuperview();
  }
  preSelectedBtn_.reset();
  auto delegate = delegate_.lock();
  const int count = delegate ? delegate->numberOfFrontTypes() : 0;
  if (count <= 0) return;
  // In a bar 320 wide and 40 high, four tabs are 80 wide each, and the 12 by 6 arrow starts at x =
  // (80 - 12) / 2 = 34, y = 40 - 6 - 2 = 32.
  const double width = bounds().size.width / count;
  const double height = bounds().size.height;
  std::weak_ptr<FrontTypeView> weakSelf = std::static_pointer_cast<FrontTypeView>(shared_from_this());
  for (int i = 0; i < count; ++i) {
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(i * width, 0, width, height));
    button->setTag(kTabTagBase + i);
    button->titleLabel()->setFont(gfx::Font::boldSystemFont(15));
    button->setTitleColor(tabGrey(), ui::kControlStateNormal);
    // The tabs are added after the arrow and lie above it, so an opaque background would hide it.
    button->setBackgroundColor(gfx::Color::clear());
    if (i == 0) {
      button->setTitleColor(gfx::Color::black(), ui::kControlStateNormal);
      preSelectedBtn_ = button;
      const gfx::Rect arrow = arrowImage_->bounds();
      arrowImage_->setFrame(gfx::Rect((width - arrow.size.width) / 2, height - arrow.size.height - 2,
                                      arrow.size.width, arrow.size.height));
    }
    if (auto title = delegate->frontTypeTitleAtIndex(i)) button->setTitle(*title, ui::kControlStateNormal);
    auto mark = ViewAdditions::pictureView(gfx::Rect(width - 25, 5, 8, 8), "navibar_item_mark");
    mark->setTag(kMarkTagBase + i);
    // Marks start hidden, so hasNewInfo has to be called again after a reload.
    mark->setHidden(true);
    button->addSubview(mark);
    button->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          auto self = weakSelf.lock();
          auto* tab = dynamic_cast<ui::Button*>(&control);
          if (self && tab) self->actionType(*tab);
        },
        ui::kControlEventTouchUpInside);
    addSubview(button);
    // The divider belongs to the tab, so it goes when reloadData removes the tab.
    button->addSubview(ViewAdditions::pictureView(gfx::Rect(width, (height - 18) / 2, 2, 18),
                                 "home_page_type_select_line_image"));
  }
}

void FrontTypeView::activeButtonAtIndex(unsigned index) {
  if (auto button = tabAtIndex(index)) activeButton(button, index);
}

void FrontTypeView::activeButton(const std::shared_ptr<ui::Button>& button, unsigned index) {
  if (!button) return;
  auto previous = preSelectedBtn_.lock();
  // Selecting the current tab again changes nothing. After a reload that made no tabs there is no
  // previous one, which the colour change below allows for.
  if (previous == button) return;
  button->setTitleColor(gfx::Color::black(), ui::kControlStateNormal);
  if (previous) previous->setTitleColor(tabGrey(), ui::kControlStateNormal);
  ui::AnimationOptions options;
  // A second selection during the animation starts from where the arrow is at that moment, without
  // a jump.
  options.beginFromCurrentState = true;
  options.curve = ui::AnimationCurve::EaseInOut;
  const gfx::Size tab = button->bounds().size;
  const gfx::Size arrow = arrowImage_->bounds().size;
  // A local copy lets the block hold the arrow itself and not a bare `this`.
  auto arrowView = arrowImage_;
  ui::View::animate(kArrowDuration, 0, options, [=] {
    // The arrow's place comes from the index and not from the button's frame, so the two arguments
    // must belong together. With 80-point tabs, index 2 gives x = 34 + 160 = 194.
    arrowView->setFrame(gfx::Rect((tab.width - arrow.width) / 2 + index * tab.width,
                                  tab.height - arrow.height - 2, arrow.width, arrow.height));
  });
  preSelectedBtn_ = button;
}

void FrontTypeView::hasNewInfo(bool hasNew, unsigned index) {
  auto button = tabAtIndex(index);
  if (!button) return;
  for (const auto& sub : button->subviews()) {
    if (sub->tag() == kMarkTagBase + static_cast<int>(index)) sub->setHidden(!hasNew);
  }
}

void FrontTypeView::actionType(ui::Button& button) {
  const int index = button.tag() - kTabTagBase;
  if (index < 0) return;
  // Keeps the bar alive should the delegate drop it during the call.
  auto self = shared_from_this();
  if (auto delegate = delegate_.lock()) delegate->didSelectFrontTypeAtIndex(index);
  // Looked up again by index because the delegate may have reloaded the bar, which replaces the
  // tapped button. If that tab is gone, activeButton gets null and does nothing.
  activeButton(tabAtIndex(static_cast<unsigned>(index)), static_cast<unsigned>(index));
}
