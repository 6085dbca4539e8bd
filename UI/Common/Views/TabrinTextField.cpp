/*
 * Styles a text field once, from didInit, and then repaints its border as editing starts and ends.
 * commoneInit sets both border colours, draws the idle border and registers two observers, whose
 * notifications reach setViewHighlighted through the two handlers. The colour setters repaint only
 * when the state they colour is the one on show.
 */
#include "UI/Common/Views/TabrinTextField.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Kit/Layer.h"

BASE_REGISTER_CLASS(TabrinTextField, ui::TextField)

TabrinTextField::TabrinTextField() = default;
TabrinTextField::TabrinTextField(const gfx::Rect& frame) : ui::TextField(frame) {}
TabrinTextField::~TabrinTextField() = default;

std::shared_ptr<TabrinTextField> TabrinTextField::create(const gfx::Rect& frame) {
  return base::make<TabrinTextField>(frame);
}

void TabrinTextField::didInit() {
  ui::TextField::didInit();
  commoneInit();
}

void TabrinTextField::commoneInit() {
  setFont(gfx::Font::boldSystemFont(14));
  setTextColor(gfx::Color::black());
  setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  setKeyboardType(ui::KeyboardType::Default);
  setBorderStyle(ui::TextBorderStyle::RoundedRect);
  layer().setCornerRadius(8);
  layer().setMasksToBounds(true);
  setEnablesReturnKeyAutomatically(false);
  setBackgroundColor(gfx::Color::white());
  // Both colours are set before the setViewHighlighted call below, which copies one of them into
  // the layer's border.
  normalBolderColor_ = gfx::Color::fromRGB255(123, 202, 222);
  highlightedBolderColor_ = gfx::Color::fromRGB255(238, 196, 84);
  setViewHighlighted(false);

  auto& center = base::NotificationCenter::defaultCenter();
  // shared_from_this() needs a shared_ptr that already owns the field, so this set-up cannot move
  // into a constructor.
  auto self = std::static_pointer_cast<TabrinTextField>(shared_from_this());
  // The callbacks capture the weak pointer, so they do not keep the field alive; once it is gone
  // lock() gives null and the notification is dropped.
  std::weak_ptr<TabrinTextField> weak = self;
  beginToken_ = center.addObserver(weak, ui::kTextFieldTextDidBeginEditingNotification, self,
                                   [weak](const base::Notification& n) {
                                     if (auto field = weak.lock()) field->tabrinTextFieldDidBeginEditing(n);
                                   });
  endToken_ = center.addObserver(weak, ui::kTextFieldTextDidEndEditingNotification, self,
                                 [weak](const base::Notification& n) {
                                   if (auto field = weak.lock()) field->tabrinTextFieldDidEndEditing(n);
                                 });
}

void TabrinTextField::setViewHighlighted(bool highlighted) {
  layer().setBorderWidth(highlighted ? 2 : 1);
  layer().setBorderColor(highlighted ? highlightedBolderColor_ : normalBolderColor_);
}

void TabrinTextField::setNormalBolderColor(const gfx::Color& color) {
  if (color == normalBolderColor_) return;
  normalBolderColor_ = color;
  // While the field is being edited the new colour is only stored; it appears when the end of
  // editing calls setViewHighlighted(false).
  if (!isFirstResponder()) setViewHighlighted(false);
}

void TabrinTextField::setHighlightedBolderColor(const gfx::Color& color) {
  if (color == highlightedBolderColor_) return;
  highlightedBolderColor_ = color;
  if (isFirstResponder()) setViewHighlighted(true);
}

void TabrinTextField::tabrinTextFieldDidBeginEditing(const base::Notification& notification) {
  // Compares identity, so editing in another field leaves this border as it is.
  if (notification.object.get() == this) setViewHighlighted(true);
}

void TabrinTextField::tabrinTextFieldDidEndEditing(const base::Notification& notification) {
  if (notification.object.get() == this) setViewHighlighted(false);
}
