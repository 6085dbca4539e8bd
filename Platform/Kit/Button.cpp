#include "Platform/Kit/Button.h"

#include <algorithm>

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"

namespace ui {

namespace {
// The tint of system-type buttons' titles: a blue deep enough to read on white.
gfx::Color systemTint() { return gfx::Color::fromRGB255(0, 114, 238); }
}  // namespace

BASE_REGISTER_CLASS(Button, Control)

Button::Button() : Button(gfx::Rect()) {}

Button::Button(const gfx::Rect& frame, ButtonType type)
    : Control(frame),
      type_(type),
      titleLabel_(base::make<Label>()),
      imageView_(base::make<ImageView>()) {
  setOpaque(false);
  titleLabel_->setFont(gfx::Font::systemFont(15));
  titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
  titleLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateMiddle);
  // The image fills the rect the layout gives it: its own size, or less when it does not fit.
  imageView_->setContentMode(ContentMode::ScaleToFill);
  titleColors_[kControlStateNormal] =
      type == ButtonType::Custom ? gfx::Color::white() : systemTint();
  if (type != ButtonType::Custom) {
    titleColors_[kControlStateHighlighted] = systemTint().withAlpha(0.2);
    titleColors_[kControlStateDisabled] = gfx::Color::fromWhite(0.56);
  }
  // Plain pointers are fine in a constructor: the parts are owned by this button.
  addSubview(imageView_);
  addSubview(titleLabel_);
  updateParts();
}

Button::~Button() = default;

std::shared_ptr<Button> Button::create(ButtonType type, const gfx::Rect& frame) {
  return base::make<Button>(frame, type);
}

void Button::setTitle(const std::string& title, unsigned state) {
  titles_[state] = title;
  updateParts();
}

void Button::setTitleColor(const gfx::Color& color, unsigned state) {
  titleColors_[state] = color;
  updateParts();
}

void Button::setTitleShadowColor(const gfx::Color& color, unsigned state) {
  titleShadowColors_[state] = color;
  updateParts();
}

void Button::setImage(ImageRef image, unsigned state) {
  images_[state] = std::move(image);
  updateParts();
}

void Button::setBackgroundImage(ImageRef image, unsigned state) {
  backgroundImages_[state] = std::move(image);
  setNeedsDisplay();
}

namespace {
template <class Map, class T>
T lookup(const Map& map, unsigned state, T fallback) {
  auto it = map.find(state);
  if (it != map.end()) return it->second;
  // A combined state (highlighted + selected) falls back to its parts, then normal.
  if (state & kControlStateHighlighted) {
    it = map.find(kControlStateHighlighted);
    if (it != map.end()) return it->second;
  }
  if (state & kControlStateSelected) {
    it = map.find(kControlStateSelected);
    if (it != map.end()) return it->second;
  }
  it = map.find(kControlStateNormal);
  return it != map.end() ? it->second : fallback;
}
}  // namespace

std::string Button::titleForState(unsigned state) const {
  return lookup(titles_, state, std::string());
}

gfx::Color Button::titleColorForState(unsigned state) const {
  return lookup(titleColors_, state, gfx::Color::white());
}

Button::ImageRef Button::imageForState(unsigned state) const {
  return lookup(images_, state, ImageRef());
}

Button::ImageRef Button::backgroundImageForState(unsigned state) const {
  return lookup(backgroundImages_, state, ImageRef());
}

void Button::setContentEdgeInsets(const gfx::EdgeInsets& insets) {
  contentInsets_ = insets;
  setNeedsLayout();
}

void Button::setTitleEdgeInsets(const gfx::EdgeInsets& insets) {
  titleInsets_ = insets;
  setNeedsLayout();
}

void Button::setImageEdgeInsets(const gfx::EdgeInsets& insets) {
  imageInsets_ = insets;
  setNeedsLayout();
}

void Button::stateDidChange() { updateParts(); }

void Button::updateParts() {
  unsigned s = state();
  titleLabel_->setText(titleForState(s));
  titleLabel_->setTextColor(titleColorForState(s));
  auto shadow = lookup(titleShadowColors_, s, gfx::Color::clear());
  titleLabel_->setShadowColor(shadow);
  titleLabel_->setHidden(titleLabel_->text().empty());
  auto image = imageForState(s);
  imageView_->setImage(image);
  imageView_->setHidden(!image);
  imageView_->setAlpha(isHighlighted() && adjustsImageWhenHighlighted_ && !images_.count(s) ? 0.5
                                                                                             : 1.0);
  setNeedsLayout();
  setNeedsDisplay();
  // Parts must be right for a frame read right after a state change.
  layoutIfNeeded();
}

gfx::Size Button::titleSize() const {
  std::string title = titleForState(state());
  if (title.empty()) return gfx::Size();
  return gfx::TextMeasurer::current().sizeOfText(title, titleLabel_->font());
}

gfx::Size Button::imageSize() const {
  auto image = imageForState(state());
  return image ? image->size() : gfx::Size();
}

gfx::Rect Button::contentRectForBounds(const gfx::Rect& bounds) const {
  return gfx::Rect(bounds.minX() + contentInsets_.left, bounds.minY() + contentInsets_.top,
                   std::max(0.0, bounds.width() - contentInsets_.left - contentInsets_.right),
                   std::max(0.0, bounds.height() - contentInsets_.top - contentInsets_.bottom));
}

void Button::placeGroup(const gfx::Rect& content, gfx::Rect* imageRect,
                        gfx::Rect* titleRect) const {
  gfx::Size is = imageSize();
  gfx::Size ts = titleSize();
  // An image larger than the content (a downloaded avatar on a small button) is shrunk to fit,
  // keeping its proportions, instead of spilling over its neighbours.
  if (is.width > content.width() || is.height > content.height()) {
    const double scale = std::min(is.width > 0 ? content.width() / is.width : 1.0,
                                  is.height > 0 ? content.height() / is.height : 1.0);
    is = gfx::Size(is.width * scale, is.height * scale);
  }
  // The title takes what the image leaves. A title of several lines that does not fit on one,
  // or that breaks its own lines, wraps in that width and is as high as its lines (capped by
  // the content's height).
  const double titleRoom = std::max(0.0, content.width() - is.width);
  const bool breaksLines = titleForState(state()).find('\n') != std::string::npos;
  if ((ts.width > titleRoom || breaksLines) && titleLabel_->numberOfLines() != 1) {
    const gfx::Size wrapped = titleLabel_->sizeThatFits(gfx::Size(titleRoom, 0));
    ts.height = std::min(std::max(ts.height, wrapped.height), content.height());
    if (breaksLines) ts.width = std::min(ts.width, wrapped.width);
  }
  ts.width = std::min(ts.width, titleRoom);
  double group = is.width + ts.width;
  double x;
  switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Left:
      x = content.minX();
      break;
    case ContentHorizontalAlignment::Right:
      x = content.maxX() - group;
      break;
    default:
      x = content.minX() + (content.width() - group) / 2;
      break;
  }
  auto vertical = [&](double h) {
    switch (contentVerticalAlignment()) {
      case ContentVerticalAlignment::Top:
        return content.minY();
      case ContentVerticalAlignment::Bottom:
        return content.maxY() - h;
      default:
        return content.minY() + (content.height() - h) / 2;
    }
  };
  bool fill = contentHorizontalAlignment() == ContentHorizontalAlignment::Fill;
  if (fill) ts.width = std::max(0.0, content.width() - is.width);
  // Filling alignments stretch an image without a title over the content on their axis; the
  // image view's content mode then decides how the picture sits in it.
  const bool imageAlone = is.width > 0 && titleSize().width <= 0;
  if (imageAlone && fill) {
    x = content.minX();
    is.width = content.width();
    ts.width = 0;
  }
  const bool fillHeight = imageAlone && contentVerticalAlignment() == ContentVerticalAlignment::Fill;
  if (fillHeight) is.height = content.height();
  *imageRect = gfx::Rect(x, fillHeight ? content.minY() : vertical(is.height), is.width, is.height);
  *titleRect = gfx::Rect(x + is.width, vertical(ts.height), ts.width, ts.height);
  // Edge insets shift each part: half of the difference when centred, as the inset area is
  // centred again; all of it against an edge.
  auto shift = [this](const gfx::EdgeInsets& in, gfx::Rect r) {
    double dx = contentHorizontalAlignment() == ContentHorizontalAlignment::Left    ? in.left
                : contentHorizontalAlignment() == ContentHorizontalAlignment::Right ? -in.right
                                                                                     : (in.left - in.right) / 2;
    double dy = contentVerticalAlignment() == ContentVerticalAlignment::Top      ? in.top
                : contentVerticalAlignment() == ContentVerticalAlignment::Bottom ? -in.bottom
                                                                                  : (in.top - in.bottom) / 2;
    return r.offsetBy(dx, dy);
  };
  *imageRect = shift(imageInsets_, *imageRect);
  *titleRect = shift(titleInsets_, *titleRect);
}

gfx::Rect Button::titleRectForContentRect(const gfx::Rect& contentRect) const {
  gfx::Rect image, title;
  placeGroup(contentRect, &image, &title);
  return title;
}

gfx::Rect Button::imageRectForContentRect(const gfx::Rect& contentRect) const {
  gfx::Rect image, title;
  placeGroup(contentRect, &image, &title);
  return image;
}

void Button::layoutSubviews() {
  gfx::Rect content = contentRectForBounds(bounds());
  imageView_->setFrame(imageRectForContentRect(content));
  titleLabel_->setFrame(titleRectForContentRect(content));
}

gfx::Size Button::sizeThatFits(const gfx::Size& size) const {
  (void)size;
  gfx::Size is = imageSize();
  gfx::Size ts = titleSize();
  gfx::Size out(is.width + ts.width + contentInsets_.left + contentInsets_.right,
                std::max(is.height, ts.height) + contentInsets_.top + contentInsets_.bottom);
  if (auto bg = currentBackgroundImage()) {
    out.width = std::max(out.width, bg->size().width);
    out.height = std::max(out.height, bg->size().height);
  }
  return out;
}

void Button::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  if (auto bg = currentBackgroundImage()) context.drawImage(*bg, bounds());
}

}  // namespace ui
