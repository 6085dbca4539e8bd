/*
 * Lays out a bar from a background, a text field and a Cancel button, and passes what happens in
 * them to two weakly held receivers, the delegate and then the listener. The subviews are made
 * once in build(), reached from didInit() or from a setter that needs them. Events come in through
 * the TextFieldDelegate methods and the handlers added in build(), and go out through tell().
 * Should-begin-editing has its own path because it needs an answer.
 */
#include "Platform/Kit/SearchBar.h"

#include <algorithm>

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Kit/Button.h"

namespace ui {

BASE_REGISTER_CLASS(SearchBarBackground, View)
BASE_REGISTER_CLASS(SearchBar, View)

namespace {
constexpr double kFieldInsetX = 8;
constexpr double kFieldInsetY = 7;
}  // namespace

SearchBarBackground::SearchBarBackground() { setOpaque(false); }

void SearchBarBackground::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  // A hairline at the bottom separates the bar from the list under it.
  const gfx::Rect b = bounds();
  context.setFillColor(gfx::Color::fromRGB255(178, 178, 184));
  context.fillRect(gfx::Rect(b.x(), b.maxY() - 1, b.width(), 1));
}

SearchBar::SearchBar() = default;

SearchBar::SearchBar(const gfx::Rect& frame) : View(frame) {}

SearchBar::~SearchBar() = default;

std::shared_ptr<SearchBar> SearchBar::create(const gfx::Rect& frame) {
  auto bar = base::make<SearchBar>();
  bar->setFrame(frame);
  return bar;
}

void SearchBar::didInit() {
  View::didInit();
  build();
}

// A shared pointer must already own the bar, because shared_from_this() is called here; a
// constructor is therefore too early. The built_ flag makes repeated calls harmless.
void SearchBar::build() {
  if (built_) return;
  built_ = true;
  background_ = base::make<SearchBarBackground>();
  background_->setBackgroundColor(tintColor_);
  addSubview(background_);

  field_ = TextField::create();
  field_->setBorderStyle(TextBorderStyle::RoundedRect);
  field_->setBackgroundColor(gfx::Color::white());
  field_->setFont(gfx::Font::systemFont(14));
  field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
  field_->setReturnKeyType(ReturnKeyType::Search);
  field_->setDelegate(std::static_pointer_cast<SearchBar>(shared_from_this()));
  // The bar owns the field and the button, so their handlers hold it weakly; a shared capture
  // would form an ownership cycle.
  std::weak_ptr<SearchBar> weak = std::static_pointer_cast<SearchBar>(shared_from_this());
  field_->addTarget(weak, [weak](Control&) {
    if (auto bar = weak.lock()) {
      // A copy, because text() returns a reference into the field: if the delegate calls
      // setText(), the listener still gets the string that the delegate got.
      const std::string text = bar->text();
      bar->tell([&](SearchBarDelegate& d) { d.searchBarTextDidChange(*bar, text); });
    }
  }, kControlEventEditingChanged);
  addSubview(field_);

  cancelButton_ = Button::create(ButtonType::Custom);
  cancelButton_->setTitle(kCancelTitle, kControlStateNormal);
  // The system's blue, deep enough to read at 4.5:1 on the bar's grey.
  cancelButton_->setTitleColor(gfx::Color::fromRGB255(0, 81, 168), kControlStateNormal);
  cancelButton_->setHidden(true);
  cancelButton_->addTarget(weak, [weak](Control&) {
    if (auto bar = weak.lock()) bar->cancel();
  }, kControlEventTouchUpInside);
  addSubview(cancelButton_);
  setNeedsLayout();
}

template <typename Call>
void SearchBar::tell(Call call) {
  // Keeps the bar alive if a receiver drops its last other reference. The listener is locked only
  // after the delegate returns, so one replaced or released during that call is respected.
  auto keep = shared_from_this();
  if (auto d = delegate()) call(*d);
  if (auto l = listener_.lock()) call(*l);
}

const std::string& SearchBar::text() const {
  static const std::string kEmpty;
  return field_ ? field_->text() : kEmpty;
}

void SearchBar::setText(std::string text) {
  build();
  field_->setText(std::move(text));
}

const std::string& SearchBar::placeholder() const {
  static const std::string kEmpty;
  return field_ ? field_->placeholder() : kEmpty;
}

void SearchBar::setPlaceholder(std::string placeholder) {
  build();
  field_->setPlaceholder(std::move(placeholder));
}

void SearchBar::setTintColor(const gfx::Color& color) {
  // Before build() the colour is just stored, and build() applies it to the new background.
  tintColor_ = color;
  if (background_) background_->setBackgroundColor(color);
}

void SearchBar::setShowsCancelButton(bool shows, bool animated) {
  (void)animated;  // the bar lays out at once; the field's width follows
  build();
  showsCancelButton_ = shows;
  cancelButton_->setHidden(!shows);
  setNeedsLayout();
  // Laying out now gives the field its new width before the caller goes on.
  layoutIfNeeded();
}

bool SearchBar::isFirstResponder() const { return field_ && field_->isFirstResponder(); }

bool SearchBar::becomeFirstResponder() {
  build();
  return field_->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder() { return !field_ || field_->resignFirstResponder(); }

void SearchBar::cancel() {
  tell([&](SearchBarDelegate& d) { d.searchBarCancelButtonClicked(*this); });
}

void SearchBar::layoutSubviews() {
  View::layoutSubviews();
  const gfx::Rect b = bounds();
  if (background_) background_->setFrame(b);
  // For a 320 by 44 bar with Cancel shown, the field gets x 8, width 320 - 16 - 60 = 244 and
  // height 30. It ends at 252, leaving 8 before the button at 260. Without Cancel the width is
  // 304.
  const double cancelWidth = showsCancelButton_ ? kCancelButtonWidth : 0;
  if (field_) {
    field_->setFrame(gfx::Rect(kFieldInsetX, kFieldInsetY,
                               std::max(0.0, b.width() - 2 * kFieldInsetX - cancelWidth),
                               std::max(0.0, b.height() - 2 * kFieldInsetY)));
  }
  if (cancelButton_) {
    cancelButton_->setFrame(gfx::Rect(b.width() - kCancelButtonWidth, 0, kCancelButtonWidth, b.height()));
  }
}

bool SearchBar::textFieldShouldBeginEditing(TextField& field) {
  (void)field;
  auto keep = shared_from_this();
  if (auto d = delegate()) {
    // A refusal returns before the listener is asked, so a search display controller does not
    // become active for an edit that won't start.
    if (!d->searchBarShouldBeginEditing(*this)) return false;
  }
  if (auto l = listener_.lock()) return l->searchBarShouldBeginEditing(*this);
  return true;
}

void SearchBar::textFieldDidBeginEditing(TextField& field) {
  (void)field;
  tell([&](SearchBarDelegate& d) { d.searchBarTextDidBeginEditing(*this); });
}

void SearchBar::textFieldDidEndEditing(TextField& field) {
  (void)field;
  tell([&](SearchBarDelegate& d) { d.searchBarTextDidEndEditing(*this); });
}

bool SearchBar::textFieldShouldReturn(TextField& field) {
  (void)field;
  tell([&](SearchBarDelegate& d) { d.searchBarSearchButtonClicked(*this); });
  return false;
}

}  // namespace ui
