/*
 * Measures and places one wrapped label, with sizeThatFits and layoutSubviews sharing
 * textHeightForWidth so that the reported height and the laid out text agree. The label is made in
 * setupCaption, which didInit must have run before updateWithResource is called.
 */
#include "UI/Browser/View/VXCaptionView.h"

#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Label.h"
#include "UI/Browser/Model/VXResource.h"

BASE_REGISTER_CLASS(VXCaptionView, ui::View)

namespace {
constexpr double kCaptionTextInset = 5;
constexpr double kCaptionMaxTextHeight = 100;
}  // namespace

VXCaptionView::VXCaptionView() : ui::View(gfx::Rect(0, 0, 320, 44)) {
  setOpaque(false);
  setBackgroundColor(gfx::Color::fromRGBA(0, 0, 0, 0.5));
  setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleWidth |
                      ui::kAutoresizingFlexibleRightMargin | ui::kAutoresizingFlexibleTopMargin);
}

VXCaptionView::~VXCaptionView() = default;

void VXCaptionView::didInit() {
  ui::View::didInit();
  // A virtual call, made here because a constructor would not reach a subclass's override.
  setupCaption();
}

void VXCaptionView::setupCaption() {
  _label = ui::Label::create(gfx::Rect(kCaptionTextInset, 0, bounds().width() - 2 * kCaptionTextInset, bounds().height()));
  _label->setOpaque(false);
  _label->setBackgroundColor(gfx::Color::clear());
  _label->setTextAlignment(gfx::TextAlignment::Center);
  _label->setTextColor(gfx::Color::white());
  _label->setFont(gfx::Font::systemFont(14));
  _label->setNumberOfLines(0);
  addSubview(_label);
}

// A missing caption and an empty one differ: without a value the label is hidden and takes no
// height, while an empty string stays visible and keeps one line.
void VXCaptionView::updateWithResource(const std::shared_ptr<VXResource>& resource) {
  const auto caption = resource ? resource->caption() : std::nullopt;
  _label->setText(caption ? *caption : std::string(" "));
  _label->setHidden(!caption.has_value());
  setNeedsLayout();
}

double VXCaptionView::textHeightForWidth(double width) const {
  // An empty caption still takes its one line, as a text view's empty text does.
  if (_label->text().empty()) return std::ceil(_label->font().lineHeight());
  // The side insets come off first: a width of 320 leaves 310 for the text, measured against a
  // height of 100.
  return _label->sizeThatFits(gfx::Size(width - 2 * kCaptionTextInset, kCaptionMaxTextHeight)).height;
}

// Only the width of the offered size counts. A text height of 17 gives 27, with 5 points above and
// below.
gfx::Size VXCaptionView::sizeThatFits(const gfx::Size& size) const {
  if (!_label || _label->isHidden()) return gfx::Size(size.width, 0);
  return gfx::Size(size.width, textHeightForWidth(size.width) + 2 * kCaptionTextInset);
}

void VXCaptionView::layoutSubviews() {
  ui::View::layoutSubviews();
  if (!_label) return;
  const double w = bounds().width();
  _label->setFrame(gfx::Rect(kCaptionTextInset, kCaptionTextInset, w - 2 * kCaptionTextInset, textHeightForWidth(w)));
}
