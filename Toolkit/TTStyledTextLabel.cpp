/*
 * Shows a gfx::StyledText in a view and makes its elements tappable. The label passes its font,
 * alignment and inner width to the text, which does the layout, hit testing and drawing. A touch
 * is mapped to a frame of the text, its element is highlighted, lifting the finger runs the
 * element's default action, and a delayed call clears the highlight. Remote images are laid over
 * the text as subviews, one per node, and are dropped when the text changes.
 */
#include "Toolkit/TTStyledTextLabel.h"

#include <utility>

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/StyleSheet.h"
#include "Platform/Graphics/StyledNode.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Touch.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(TTStyledTextLabel, ui::View)

namespace {

constexpr const char* kClearHighlight = "clearHighlight";

// Strips the slashes at the end, "host//" to "host", so that the URL format adds exactly one.
std::string trimmedSlash(std::string text) {
  while (!text.empty() && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

TTStyledTextLabel::TTStyledTextLabel() : TTStyledTextLabel(gfx::Rect()) {}

TTStyledTextLabel::TTStyledTextLabel(const gfx::Rect& frame) : ui::View(frame) {
  font_ = gfx::StyleSheet::globalStyleSheet()->defaultFont();
  setBackgroundColor(gfx::Color::white());
  setContentMode(ui::ContentMode::Redraw);
}

TTStyledTextLabel::~TTStyledTextLabel() {
  // The text is shared and may outlive the label. Its back pointer is cleared only while it still
  // names this label, since another label may have taken the text over.
  if (text_ && text_->whichLable() == this) text_->setWhichLable(nullptr);
}

void TTStyledTextLabel::setText(std::shared_ptr<gfx::StyledText> text) {
  if (text == text_) return;
  // The image views belong to nodes of the old text, so they go before it is replaced.
  removeRemoteImageViews();
  if (text_ && text_->whichLable() == this) text_->setWhichLable(nullptr);
  highlightedNode_.reset();
  text_ = std::move(text);
  if (text_) {
    text_->setWhichLable(this);
    // The new text may carry settings from elsewhere, so this label's width, font and alignment
    // are applied to it.
    syncTextWidth();
    text_->setFont(font_);
    text_->setTextAlignment(textAlignment_);
  }
  setNeedsLayout();
  setNeedsDisplay();
}

void TTStyledTextLabel::setFont(const gfx::Font& font) {
  if (font == font_ && font.name() == font_.name()) return;
  font_ = font;
  if (text_) text_->setFont(font);
  setNeedsLayout();
}

void TTStyledTextLabel::setTextAlignment(gfx::TextAlignment alignment) {
  if (alignment == textAlignment_) return;
  textAlignment_ = alignment;
  if (text_) text_->setTextAlignment(alignment);
  setNeedsLayout();
}

gfx::Color TTStyledTextLabel::textColor() {
  // The style sheet's colour is fetched on first use and then kept, so a later change of the
  // default does not reach this label.
  if (!textColor_) textColor_ = gfx::StyleSheet::globalStyleSheet()->defaultTextColor();
  return *textColor_;
}

void TTStyledTextLabel::setTextColor(const gfx::Color& color) {
  if (textColor_ && *textColor_ == color) return;
  textColor_ = color;
  setNeedsDisplay();
}

void TTStyledTextLabel::setHighlighted(bool on) {
  if (highlighted_ == on) return;
  highlighted_ = on;
  setNeedsDisplay();
}

void TTStyledTextLabel::setContentInset(const gfx::EdgeInsets& inset) {
  contentInset_ = inset;
  setNeedsLayout();
  setNeedsDisplay();
}

void TTStyledTextLabel::frameDidChange() {
  setNeedsLayout();
  setNeedsDisplay();
}

void TTStyledTextLabel::layoutSubviews() { syncTextWidth(); }

void TTStyledTextLabel::syncTextWidth() const {
  // A label 320 wide with insets of 10 on both sides lays its text out at 300.
  if (text_) text_->setWidth(bounds().width() - contentInset_.left - contentInset_.right);
}

// The proposed size is ignored: the height follows from the label's current width, so set the
// frame's width before measuring. Without a text the result is the insets alone.
gfx::Size TTStyledTextLabel::sizeThatFits(const gfx::Size& size) const {
  (void)size;
  if (!text_) return gfx::Size(contentInset_.left + contentInset_.right, contentInset_.top + contentInset_.bottom);
  syncTextWidth();
  // A limit of 0 is not passed on, which leaves the text's own setting as it is.
  if (maxnumOfLines_ != 0) text_->setMaxnumOfLines(maxnumOfLines_);
  return gfx::Size(text_->width() + contentInset_.left + contentInset_.right,
                   text_->height() + contentInset_.top + contentInset_.bottom);
}

ui::View* TTStyledTextLabel::hitTest(const gfx::Point& point) {
  if (preHitTest_) {
    // With this flag on, the label declines points where the text has no frame.
    if (!text_ || !text_->hitTest(point)) return nullptr;
  }
  return ui::View::hitTest(point);
}

gfx::Color TTStyledTextLabel::fillColor() {
  if (highlighted_ && highlightedTextColor_) return *highlightedTextColor_;
  return textColor();
}

void TTStyledTextLabel::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  if (!text_) return;
  syncTextWidth();
  text_->draw(context, gfx::Point(rect.minX() + contentInset_.left, rect.minY() + contentInset_.top),
              fillColor());
}

void TTStyledTextLabel::setHighlightedFrame(const gfx::StyledFrame* frame) {
  if (frame) {
    gfx::StyledNode* element = frame->element;
    if (!element || element == highlightedNode_.get()) return;
    // A colon in the class name marks an element that reacts to taps; others get no highlight, and
    // their touches go on to ui::View.
    if (element->className.find(':') == std::string::npos) return;
    if (text_) text_->setElementState(element, 1);
    // Holds a shared reference, so the node is still there when the finger lifts.
    highlightedNode_ = std::static_pointer_cast<gfx::StyledNode>(element->shared_from_this());
    // Tells the touch handlers that the element has taken this touch, so began, moved and ended
    // are not passed to ui::View.
    traceEvent_ = false;
  } else {
    if (text_) text_->setElementState(nullptr, 0);
    highlightedNode_.reset();
  }
  setNeedsDisplay();
}

const gfx::StyledFrame* TTStyledTextLabel::frameAt(const ui::TouchSet& touches) {
  if (!text_ || touches.empty() || !touches.front()) return nullptr;
  const gfx::Point p = touches.front()->locationInView(this);
  // The text's coordinates start inside the insets: a touch at x = 30 with a left inset of 10 is
  // looked up at 20.
  return text_->hitTest(gfx::Point(p.x - contentInset_.left, p.y - contentInset_.top));
}

void TTStyledTextLabel::clearHighlightAfter(double delay) {
  auto& loop = base::MainLoop::current();
  // Leaves one clear pending at a time, so each new call restarts the delay. The label goes along
  // as a weak reference, so a waiting clear does not keep it alive.
  loop.cancelPreviousPerformRequests(weak_from_this(), kClearHighlight);
  std::weak_ptr<base::Object> weak = weak_from_this();
  loop.performAfterDelay(
      weak, delay,
      [this] { setHighlightedFrame(nullptr); }, kClearHighlight);
}

void TTStyledTextLabel::touchesBegan(const ui::TouchSet& touches) {
  // Must be set before the lookup, because setHighlightedFrame() may turn it off.
  traceEvent_ = true;
  if (const gfx::StyledFrame* frame = frameAt(touches)) setHighlightedFrame(frame);
  if (traceEvent_) ui::View::touchesBegan(touches);
}

void TTStyledTextLabel::touchesMoved(const ui::TouchSet& touches) {
  if (traceEvent_) ui::View::touchesMoved(touches);
  // The highlight stays for another 0.1 s, and lifting the finger within that time still runs the
  // action.
  if (highlightedNode_) clearHighlightAfter(0.1);
}

void TTStyledTextLabel::touchesEnded(const ui::TouchSet& touches) {
  if (highlightedNode_) {
    // A copy keeps the node alive during its action, which may lead to setText() and so reset
    // highlightedNode_.
    const auto node = highlightedNode_;
    if (node->kind() == gfx::StyledNode::Kind::Element) node->performDefaultAction();
    clearHighlightAfter(0.5);
  }
  if (traceEvent_) ui::View::touchesEnded(touches);
}

void TTStyledTextLabel::touchesCancelled(const ui::TouchSet& touches) {
  ui::View::touchesCancelled(touches);
  // A cancelled touch clears the highlight without running the action.
  if (highlightedNode_) clearHighlightAfter(0.1);
}

void TTStyledTextLabel::refreshPartWithFrame(const gfx::StyledFrame& frame) {
  if (!frame.node) return;
  // Finds the node's slot or makes an empty one. A repeated call for the same node only moves its
  // existing view and starts no second load.
  RemoteImage& slot = remoteViews_[frame.node];
  if (slot.view) {
    slot.view->setFrame(frame.rect);
    return;
  }
  // The map is keyed by the node's address; holding the node here keeps that address from being
  // reused while the entry exists.
  slot.node = std::static_pointer_cast<gfx::StyledNode>(frame.node->shared_from_this());
  slot.view = ui::ImageView::create(frame.rect);
  auto& view = slot.view;
  view->setContentMode(ui::ContentMode::ScaleAspectFit);
  // Lets touches on the picture reach the label, which handles taps for the whole text.
  view->setUserInteractionEnabled(false);
  addSubview(view);
  const std::string url = base::format(
      "%@/%@", trimmedSlash(base::Settings::getString("download_host")), frame.node->imageReference);
  ButtonImageLoader::setImageWithURL(*view, url, nullptr);
}

void TTStyledTextLabel::removeRemoteImageViews() {
  for (auto& [node, slot] : remoteViews_) {
    // Clearing the map alone would leave the views showing in the label.
    if (slot.view) slot.view->removeFromSuperview();
  }
  remoteViews_.clear();
}
