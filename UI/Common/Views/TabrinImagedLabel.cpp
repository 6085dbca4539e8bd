/*
 * Builds a picture view and a label at construction and shares the row's width between them.
 * measure() works from the font's line height and serves sizeThatFits(), while layoutSubviews()
 * starts from the actual bounds, so a view taller than its fitting size also gets a larger
 * picture. Both scale the picture through imageSizeForHeight(), which keeps its proportions.
 */
#include "UI/Common/Views/TabrinImagedLabel.h"

#include <algorithm>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

BASE_REGISTER_CLASS(TabrinImagedLabel, ui::View)

TabrinImagedLabel::TabrinImagedLabel() { commonInitObj(); }
TabrinImagedLabel::TabrinImagedLabel(const gfx::Rect& frame) : ui::View(frame) { commonInitObj(); }
TabrinImagedLabel::~TabrinImagedLabel() = default;

std::shared_ptr<TabrinImagedLabel> TabrinImagedLabel::create(const gfx::Rect& frame) {
  return base::make<TabrinImagedLabel>(frame);
}

// Runs in each constructor, so a subclass constructor can already use imageView() and textLabel().
void TabrinImagedLabel::commonInitObj() {
  imageView_ = ui::ImageView::create(gfx::Rect());
  imageView_->setBackgroundColor(gfx::Color::clear());
  addSubview(imageView_);
  textLabel_ = ui::Label::create(gfx::Rect());
  textLabel_->setBackgroundColor(gfx::Color::clear());
  addSubview(textLabel_);
}

// Leaves the picture view's hidden state alone: a picture set while it is hidden still takes no
// width.
void TabrinImagedLabel::setImage(std::shared_ptr<gfx::Image> image, const std::string& text,
                                 bool labelFirst) {
  imageView_->setImage(std::move(image));
  textLabel_->setText(text);
  labelFirst_ = labelFirst;
  setNeedsLayout();
}

gfx::Size TabrinImagedLabel::imageSizeForHeight(double height) const {
  const auto& image = imageView_->image();
  // Rules out a zero height before the division below. A 40 by 20 picture at height 10 comes out
  // 20 wide.
  if (imageView_->isHidden() || !image || image->size().height <= 0) return gfx::Size();
  return gfx::Size(height * image->size().width / image->size().height, height);
}

TabrinImagedLabel::Measures TabrinImagedLabel::measure(double width) const {
  Measures m;
  // Measuring a fixed letter keeps the row height independent of the text, so an empty label is as
  // high as a filled one.
  m.lineHeight = gfx::TextMeasurer::current().sizeOfText("H", textLabel_->font()).height;
  m.height = textEdgeInsets_.top + m.lineHeight + textEdgeInsets_.bottom;
  m.image = imageSizeForHeight(m.height - imageEdgeInsets_.top - imageEdgeInsets_.bottom);
  if (!textLabel_->text().empty()) {
    const double space = width - textEdgeInsets_.left - textEdgeInsets_.right -
                         imageEdgeInsets_.left - m.image.width - imageEdgeInsets_.right;
    // One and a half lines of height leave room for one line but not for a second.
    m.text = textLabel_->sizeThatFits(gfx::Size(space, 1.5 * m.lineHeight));
    m.text.width = std::min(m.text.width, space);
  }
  return m;
}

gfx::Size TabrinImagedLabel::sizeThatFits(const gfx::Size& size) const {
  const Measures m = measure(size.width);
  // The picture's margins count even when the picture itself has no width.
  return gfx::Size(imageEdgeInsets_.left + m.image.width + imageEdgeInsets_.right +
                       textEdgeInsets_.left + m.text.width + textEdgeInsets_.right,
                   m.height);
}

void TabrinImagedLabel::layoutSubviews() {
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  const gfx::Size image = imageSizeForHeight(h - imageEdgeInsets_.top - imageEdgeInsets_.bottom);
  const double textWidth = w - imageEdgeInsets_.left - image.width - imageEdgeInsets_.right -
                           textEdgeInsets_.left - textEdgeInsets_.right;
  const double textHeight = h - textEdgeInsets_.top - textEdgeInsets_.bottom;
  // With w 100, side margins of 2 and a 20-wide picture the block is 24 wide. Label first puts the
  // block at 76 and the text area at 0; otherwise they start at 0 and 24.
  const double imageBlock = imageEdgeInsets_.left + image.width + imageEdgeInsets_.right;
  const double imageStart = labelFirst_ ? w - imageBlock : 0;
  const double textStart = labelFirst_ ? 0 : imageBlock;
  imageView_->setFrame(gfx::Rect(imageStart + imageEdgeInsets_.left, imageEdgeInsets_.top,
                                 image.width, image.height));
  textLabel_->setFrame(gfx::Rect(textStart + textEdgeInsets_.left, textEdgeInsets_.top, textWidth,
                                 textHeight));
}
