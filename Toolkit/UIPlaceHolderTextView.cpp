/*
 * Gives the text view its editing border, its length limit and its reports to the delegate.
 * didInit() subscribes to the view's own notifications: begin and end switch the border, and a
 * change runs textChanged(), the step that setText() shares with typing. Only the typing route
 * applies maxLength.
 */
#include "Toolkit/UIPlaceHolderTextView.h"

#include <cmath>

#include "Platform/Base/StringUtil.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Layer.h"

BASE_REGISTER_CLASS(UIPlaceHolderTextView, ui::PlaceholderTextView)

UIPlaceHolderTextView::UIPlaceHolderTextView() : UIPlaceHolderTextView(gfx::Rect()) {}
UIPlaceHolderTextView::UIPlaceHolderTextView(const gfx::Rect& frame) : PlaceholderTextView(frame) {}
UIPlaceHolderTextView::~UIPlaceHolderTextView() = default;

std::shared_ptr<UIPlaceHolderTextView> UIPlaceHolderTextView::create(const gfx::Rect& frame) {
  return base::make<UIPlaceHolderTextView>(frame);
}

// This cannot be done in the constructor: shared_from_this() needs a shared_ptr that already owns
// the view.
void UIPlaceHolderTextView::didInit() {
  PlaceholderTextView::didInit();
  setViewHighlighted(false);
  auto& center = base::NotificationCenter::defaultCenter();
  auto self = std::static_pointer_cast<const base::Object>(shared_from_this());
  // The handlers capture a weak pointer, so the subscriptions do not keep the view alive, and a
  // handler that runs after the view is gone does nothing.
  std::weak_ptr<UIPlaceHolderTextView> weak =
      std::static_pointer_cast<UIPlaceHolderTextView>(shared_from_this());
  beginToken_ = center.addObserver(weak, ui::kTextViewTextDidBeginEditingNotification, self,
                                   [weak](const base::Notification&) {
                                     auto view = weak.lock();
                                     if (!view) return;
                                     view->setViewHighlighted(true);
                                     if (auto d = view->customDelegate()) d->beginEditing(*view);
                                   });
  changeToken_ = center.addObserver(weak, ui::kTextViewTextDidChangeNotification, self,
                                    [weak](const base::Notification&) {
                                      if (auto view = weak.lock()) view->textChanged(true);
                                    });
  endToken_ = center.addObserver(weak, ui::kTextViewTextDidEndEditingNotification, self,
                                 [weak](const base::Notification&) {
                                   if (auto view = weak.lock()) view->setViewHighlighted(false);
                                 });
}

void UIPlaceHolderTextView::setText(std::string text) {
  PlaceholderTextView::setText(std::move(text));
  // false skips the length check. textChanged(true) itself comes through here when it cuts a text,
  // so this also ends that recursion.
  textChanged(false);
}

void UIPlaceHolderTextView::setViewHighlighted(bool highlighted) {
  layer().setBorderWidth(highlighted ? 2.0 : 1.0);
  layer().setBorderColor(highlighted ? highlightedBolderColor_ : normalBolderColor_);
}

double UIPlaceHolderTextView::heightForTextView(const ui::TextView& view, const std::string& text) {
  // The floor of 1 covers views narrower than their two insets. With insets of 8, a width of 100
  // wraps at 84, while a width of 10 would give -6 and wraps at 1.
  const double width = std::max(1.0, view.bounds().width() - 2 * kTextInset);
  return gfx::TextMeasurer::current().sizeOfText(text, view.font(), gfx::Size(width, 0)).height +
         2 * kTextInset;
}

void UIPlaceHolderTextView::textChanged(bool byUser) {
  // A negative maxLength means no limit, and a text of exactly maxLength stays whole. With a limit
  // of 5, four letters and an emoji of two units count 6 and are cut to the four letters, since
  // half the emoji cannot stay.
  if (byUser && maxLength >= 0 && base::utf16Length(text()) > static_cast<std::size_t>(maxLength)) {
    setText(base::cutToUtf16Limit(text(), static_cast<std::size_t>(maxLength)));
  }
  if (placeholder().empty()) return;
  setNeedsDisplay();  // the placeholder shows while the text is empty
  if (auto d = customDelegate()) {
    d->refrsehSelfHight(static_cast<float>(contentSize().height));
    d->wordsCount(static_cast<int>(base::utf16Length(text())));
  }
}

void UIPlaceHolderTextView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  // setCornerRadius() only stores its value; it reaches the layer here, at the next drawing.
  layer().setCornerRadius(cornerRadius_);
  layer().setMasksToBounds(true);
  layer().setBorderColor(normalBolderColor_);
  PlaceholderTextView::drawRect(context, rect);
}
