#include "Platform/Kit/ActionSheet.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextTypes.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"

namespace ui {

BASE_REGISTER_CLASS(ActionSheet, ModalPanel)

namespace {
constexpr double kSheetButtonHeight = 44;
constexpr double kMargin = 8;
}  // namespace

ActionSheet::ActionSheet() = default;

ActionSheet::ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate,
                         const std::string& cancelButtonTitle,
                         const std::string& destructiveButtonTitle,
                         const std::vector<std::string>& otherButtonTitles)
    : delegate_(std::move(delegate)) {
  setTitle(std::move(title));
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
  setBackgroundColor(gfx::Color::clear());
  double width = bounds.width() - 2 * kMargin;
  double y = 0;
  if (!title().empty()) {
    auto label = Label::create(gfx::Rect(kMargin, y, width, 40));
    label->setText(title());
    label->setFont(gfx::Font::systemFont(13));
    label->setTextColor(gfx::Color::gray());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::fromWhite(0.97));
    addSubview(label);
    y += 40;
  }
  for (int i = 0; i < numberOfButtons(); ++i) {
    if (i == cancelButtonIndex_) continue;
    auto b = makeButton(i, gfx::Rect(kMargin, y, width, kSheetButtonHeight));
    b->setBackgroundColor(gfx::Color::fromWhite(0.97));
    y += kSheetButtonHeight + 0.5;
  }
  if (cancelButtonIndex_ >= 0) {
    y += kMargin;
    auto b = makeButton(cancelButtonIndex_, gfx::Rect(kMargin, y, width, kSheetButtonHeight));
    b->setBackgroundColor(gfx::Color::white());
    y += kSheetButtonHeight;
  }
  y += kMargin;
  setFrame(gfx::Rect(0, bounds.maxY() - y, bounds.width(), y));
}

}  // namespace ui
