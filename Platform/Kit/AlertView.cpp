/*
 * Builds a centred box of fixed width from a title, a message, optional text fields and buttons.
 * The constructor numbers the buttons and setAlertViewStyle creates the fields, but nothing has
 * its final position until buildFace runs. That method stacks the parts with a running y, which
 * ends up as the height of the box. Events of the panel reach a weakly held delegate through the
 * notify methods.
 */
#include "Platform/Kit/AlertView.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextTypes.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TextField.h"

namespace ui {

BASE_REGISTER_CLASS(AlertView, ModalPanel)

namespace {
constexpr double kWidth = 270;
constexpr double kAlertButtonHeight = 44;
constexpr double kFieldHeight = 30;
}  // namespace

AlertView::AlertView() = default;

AlertView::AlertView(std::string title, std::string message,
                     std::weak_ptr<AlertViewDelegate> delegate,
                     const std::string& cancelButtonTitle,
                     const std::vector<std::string>& otherButtonTitles)
    : message_(std::move(message)), delegate_(std::move(delegate)) {
  setTitle(std::move(title));
  // Must come before the loop for cancel to get index 0. With an empty cancel title the other
  // buttons start at 0 instead.
  if (!cancelButtonTitle.empty()) cancelButtonIndex_ = addButtonWithTitle(cancelButtonTitle);
  for (const auto& t : otherButtonTitles) addButtonWithTitle(t);
}

AlertView::~AlertView() = default;

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             const std::string& cancelButtonTitle,
                                             const std::vector<std::string>& otherButtonTitles) {
  return base::make<AlertView>(std::move(title), std::move(message), std::move(delegate),
                               cancelButtonTitle, otherButtonTitles);
}

int AlertView::firstOtherButtonIndex() const {
  // If cancel is button 0, the next candidate is 1. An alert with cancel alone has one button, so
  // 1 is out of range and the result is -1.
  int first = cancelButtonIndex_ == 0 ? 1 : 0;
  return first < numberOfButtons() ? first : -1;
}

// Builds a fresh set of fields each time, even for the same style. Text typed earlier stays with
// the old fields, and pointers taken from textFieldAtIndex before the call no longer refer to
// fields of this alert.
void AlertView::setAlertViewStyle(AlertViewStyle style) {
  style_ = style;
  fields_.clear();
  auto add = [this](bool secure) {
    // Only the size matters here, 238 by 30; buildFace sets the position.
    auto field = TextField::create(gfx::Rect(0, 0, kWidth - 32, kFieldHeight));
    field->setSecureTextEntry(secure);
    field->setBorderStyle(TextBorderStyle::Line);
    fields_.push_back(field);
  };
  switch (style) {
    case AlertViewStyle::Default:
      break;
    case AlertViewStyle::SecureTextInput:
      add(true);
      break;
    case AlertViewStyle::PlainTextInput:
      add(false);
      break;
    case AlertViewStyle::LoginAndPasswordInput:
      add(false);
      add(true);
      break;
  }
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(int index) const {
  // The signed test comes first because a negative index would turn into a huge one in the cast
  // below.
  if (index < 0 || index >= static_cast<int>(fields_.size())) {
    TLOG_ERROR("textFieldAtIndex(%d): the alert's style has no such field", index);
    return nullptr;
  }
  return fields_[static_cast<std::size_t>(index)];
}

// As in the methods below, the locked pointer keeps the delegate alive during the call, and an
// expired delegate is skipped.
void AlertView::notifyWillPresent() {
  if (auto d = delegate()) d->willPresentAlertView(*this);
}
void AlertView::notifyDidPresent() {
  if (auto d = delegate()) d->didPresentAlertView(*this);
}
void AlertView::notifyClicked(int index) {
  if (auto d = delegate()) d->clickedButtonAtIndex(*this, index);
}
void AlertView::notifyCancel() {
  if (auto d = delegate()) d->alertViewCancel(*this);
}
void AlertView::notifyWillDismiss(int index) {
  if (auto d = delegate()) d->willDismissWithButtonIndex(*this, index);
}
void AlertView::notifyDidDismiss(int index) {
  if (auto d = delegate()) d->didDismissWithButtonIndex(*this, index);
}

void AlertView::buildFace(const gfx::Rect& bounds) {
  clearFace();
  setBackgroundColor(gfx::Color::fromWhite(0.97));
  layer().setCornerRadius(7);
  // The buttons run to the very edges of the box, so without clipping their square corners would
  // cover the rounded ones.
  setClipsToBounds(true);
  double y = 18;
  // Captures y by reference and moves it past the label plus a gap of 6. Empty text adds no label
  // and takes no space.
  auto addText = [&](const std::string& text, const gfx::Font& font) {
    if (text.empty()) return;
    auto label = Label::create(gfx::Rect(16, y, kWidth - 32, 0));
    label->setNumberOfLines(0);
    label->setFont(font);
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setText(text);
    // The height depends on how the text wraps, so it is measured at the final width of 238 and
    // then set as the frame. The limit of 1000 leaves room for long messages.
    gfx::Size fit = label->sizeThatFits(gfx::Size(kWidth - 32, 1000));
    label->setFrame(gfx::Rect(16, y, kWidth - 32, fit.height));
    addSubview(label);
    y += fit.height + 6;
  };
  addText(title(), gfx::Font::boldSystemFont(17));
  addText(message_, gfx::Font::systemFont(13));
  // The same field objects are placed again on a rebuild, so what the user has typed is kept.
  for (auto& field : fields_) {
    // The field ends at y + 34 while y advances by 36, so with the 4 added on top two fields stand
    // 6 apart.
    field->setFrame(gfx::Rect(16, y + 4, kWidth - 32, kFieldHeight));
    addSubview(field);
    y += kFieldHeight + 6;
  }
  y += 12;
  int count = numberOfButtons();
  // Two buttons sit side by side (cancel on the left); otherwise they stack.
  if (count == 2) {
    // Each button gets half the width, 135, and y advances once because they share a row.
    makeButton(0, gfx::Rect(0, y, kWidth / 2, kAlertButtonHeight));
    makeButton(1, gfx::Rect(kWidth / 2, y, kWidth / 2, kAlertButtonHeight));
    y += kAlertButtonHeight;
  } else {
    // Any other count comes here: a single button spans the whole 270, and an alert without
    // buttons adds no rows.
    for (int i = 0; i < count; ++i) {
      makeButton(i, gfx::Rect(0, y, kWidth, kAlertButtonHeight));
      y += kAlertButtonHeight;
    }
  }
  // y now holds the full height, so centring has to come last. In 320 x 480 bounds a box 160 high
  // is placed at x 25, y 160.
  setFrame(gfx::Rect(bounds.midX() - kWidth / 2, bounds.midY() - y / 2, kWidth, y));
}

}  // namespace ui
