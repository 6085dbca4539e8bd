/*
 * Lays out a panel along the bottom edge of its host, filled with buttons, with views of the
 * caller's own, or with both. Buttons are added by the constructor and addressed by index, while
 * the bar and accessory views are stored until buildFace places them. buildFace works from the top
 * down with a running y, and the final y becomes the sheet's height. The notify methods pass the
 * panel's events on to a delegate that is held weakly.
 */
#include "Platform/Kit/ActionSheet.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextTypes.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Base/MainLoop.h"

namespace ui {

BASE_REGISTER_CLASS(ActionSheet, ModalPanel)

namespace {
constexpr double kSheetButtonHeight = 44;
constexpr double kMargin = 8;
constexpr double kTitleHeight = 40;
constexpr double kTitleLineHeight = 20;
constexpr double kToolbarItemWidth = 70;
}  // namespace

ActionSheet::ActionSheet() = default;

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         const std::string& cancelButtonTitle,
                         const std::string& destructiveButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : delegate_(std::move(delegate)) {
  setTitle(std::move(title));
  // The parameters name the cancel title first, but the order of these three steps is what numbers
  // the buttons. An empty title adds no button and leaves its stored index untouched, so the
  // buttons after it move down by one.
  if (!destructiveButtonTitle.empty()) destructiveButtonIndex_ = addButtonWithTitle(destructiveButtonTitle);
  for (const auto& t : otherButtonTitles) addButtonWithTitle(t);
  if (!cancelButtonTitle.empty()) cancelButtonIndex_ = addButtonWithTitle(cancelButtonTitle);
}

ActionSheet::~ActionSheet() = default;

std::shared_ptr<ActionSheet> ActionSheet::create(std::string title,
                                                 std::weak_ptr<ActionSheetDelegate> delegate,
                                                 const std::string& cancelButtonTitle,
                                                 const std::string& destructiveButtonTitle,
                                                 const std::vector<std::string>& otherButtonTitles) {
  return base::make<ActionSheet>(std::move(title), std::move(delegate), cancelButtonTitle,
                                 destructiveButtonTitle, otherButtonTitles);
}

// Takes the lowest index that has no special role. With destructive 0, others 1 and 2 and cancel 3
// it returns 1; with only destructive 0 and cancel 1 it returns -1.
int ActionSheet::firstOtherButtonIndex() const {
  for (int i = 0; i < numberOfButtons(); ++i) {
    if (i != destructiveButtonIndex_ && i != cancelButtonIndex_) return i;
  }
  return -1;
}

void ActionSheet::showInView(View* view) {
  (void)view;
  show();
}

// Stores the bar and its two items; their frames and the bar's place in the sheet come from
// buildFace.
void ActionSheet::setCancelDoneToolbar(std::function<void()> cancel, std::function<void()> done) {
  // A second call replaces the bar. The old one must leave the view tree first, since toolbar_ is
  // the handle used to remove it.
  if (toolbar_) toolbar_->removeFromSuperview();
  toolbar_ = View::create();
  toolbar_->setBackgroundColor(gfx::Color::black().withAlpha(0.8));
  cancelItem_ = makeToolbarItem(kCancelItemTitle, std::move(cancel));
  doneItem_ = makeToolbarItem(kDoneItemTitle, std::move(done));
  // Overrides the regular font that makeToolbarItem has just set, so Done stands out from Cancel.
  doneItem_->titleLabel()->setFont(gfx::Font::boldSystemFont(16));
  toolbar_->addSubview(cancelItem_);
  toolbar_->addSubview(doneItem_);
}

std::shared_ptr<Button> ActionSheet::makeToolbarItem(const char* title, std::function<void()> action) {
  auto item = Button::create(ButtonType::Custom);
  item->setTitle(title, kControlStateNormal);
  item->setTitleColor(gfx::Color::white(), kControlStateNormal);
  item->setTitleColor(gfx::Color::fromWhite(0.7), kControlStateHighlighted);
  item->titleLabel()->setFont(gfx::Font::systemFont(16));
  // The sheet owns the item and the item keeps the closure, so a strong pointer here would form a
  // cycle and the sheet would never be freed. The sheet must already be held by a shared_ptr:
  // before that, as in a constructor, weak_from_this is empty and the action would not run.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The tap handler and each posted task share this one callable. It is not moved out on a tap, so
  // a later tap can run it again.
  auto shared = std::make_shared<std::function<void()>>(std::move(action));
  item->addTarget(
      weakSelf,
      [weakSelf, shared](Control&) {
        // Later on the loop, as the sheet's buttons: the tap ends before the sheet goes.
        base::MainLoop::current().post(weakSelf, [weakSelf, shared] {
          // A sheet destroyed between the tap and this task drops the action. The second test
          // skips an empty std::function, which would throw if called.
          if (weakSelf.lock() && *shared) (*shared)();
        });
      },
      kControlEventTouchUpInside);
  return item;
}

void ActionSheet::addAccessoryView(std::shared_ptr<View> view) {
  if (!view) return;
  // Kept in the list as well as added now, because buildFace adds the views again each time it
  // rebuilds the face.
  accessoryViews_.push_back(view);
  addSubview(view);
}

// Here and in the methods below, delegate() locks the weak pointer: d keeps the delegate alive for
// the length of the call, and a delegate that is gone gets no call.
void ActionSheet::notifyWillPresent() {
  if (auto d = delegate()) d->willPresentActionSheet(*this);
}
void ActionSheet::notifyDidPresent() {
  if (auto d = delegate()) d->didPresentActionSheet(*this);
}
void ActionSheet::notifyClicked(int index) {
  if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
}
void ActionSheet::notifyCancel() {
  if (auto d = delegate()) d->actionSheetCancel(*this);
}
void ActionSheet::notifyWillDismiss(int index) {
  if (auto d = delegate()) d->willDismissWithButtonIndex(*this, index);
}
void ActionSheet::notifyDidDismiss(int index) {
  if (auto d = delegate()) d->didDismissWithButtonIndex(*this, index);
}

void ActionSheet::buildFace(const gfx::Rect& bounds) {
  clearFace();
  // A sheet of its own views is one white face under its bar; a sheet of buttons is see-through
  // between them.
  const bool ownFace = toolbar_ || !accessoryViews_.empty();
  setBackgroundColor(ownFace ? gfx::Color::white() : gfx::Color::clear());
  double width = bounds.width() - 2 * kMargin;
  double y = 0;
  if (!title().empty()) {
    // Line breaks alone are counted. A title with two of them has 3 lines and gets 60 points; a
    // single line would need 20 and is raised to the minimum of 40.
    const double lines = 1 + static_cast<double>(std::count(title().begin(), title().end(), '\n'));
    const double height = std::max(kTitleHeight, lines * kTitleLineHeight);
    auto label = Label::create(gfx::Rect(kMargin, y, width, height));
    label->setText(title());
    label->setFont(gfx::Font::systemFont(13));
    label->setTextColor(gfx::Color::gray());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(ownFace ? gfx::Color::clear() : gfx::Color::fromWhite(0.97));
    label->setNumberOfLines(0);
    addSubview(label);
    y += height;
  }
  for (int i = 0; i < numberOfButtons(); ++i) {
    // The cancel button is left for the step below, so it ends up last and set apart whatever its
    // index is.
    if (i == cancelButtonIndex_) continue;
    auto b = makeButton(i, gfx::Rect(kMargin, y, width, kSheetButtonHeight));
    b->setBackgroundColor(gfx::Color::fromWhite(0.97));
    // The half point leaves a thin gap between buttons. Without a title, two buttons sit at 0 and
    // 44.5 and leave y at 89; cancel then starts at 97 and ends at 141, and the bottom margin
    // makes the sheet 149 high.
    y += kSheetButtonHeight + 0.5;
  }
  if (cancelButtonIndex_ >= 0) {
    y += kMargin;
    auto b = makeButton(cancelButtonIndex_, gfx::Rect(kMargin, y, width, kSheetButtonHeight));
    b->setBackgroundColor(gfx::Color::white());
    y += kSheetButtonHeight;
  }
  for (const auto& view : accessoryViews_) {
    addSubview(view);
    // These views keep their own frames, so they can only stretch the sheet and do not stack: a
    // view reaching down to 260 makes y at least 260.
    y = std::max(y, view->frame().maxY());
  }
  if (toolbar_) {
    // The bar takes the top 44 points without moving anything down. Accessory frames count from
    // the top of the sheet, bar included, so a view that should clear it starts at kToolbarHeight.
    toolbar_->setFrame(gfx::Rect(0, 0, bounds.width(), kToolbarHeight));
    cancelItem_->setFrame(gfx::Rect(0, 0, kToolbarItemWidth, kToolbarHeight));
    doneItem_->setFrame(gfx::Rect(bounds.width() - kToolbarItemWidth, 0, kToolbarItemWidth, kToolbarHeight));
    addSubview(toolbar_);
    y = std::max(y, kToolbarHeight);
  }
  // A sheet of its own views sits on the window's bottom edge; a sheet of buttons keeps a margin.
  if (!ownFace) y += kMargin;
  // Only now is the full height known. In bounds ending at 480, a sheet 149 high starts at 331.
  setFrame(gfx::Rect(0, bounds.maxY() - y, bounds.width(), y));
}

}  // namespace ui
