// ui::TextField: one line of editable text.
//
// Editing goes through insertText() / deleteBackward() / returnKey() / clear(), the entry
// points a keyboard driver (and tests) type with. Each edit asks the delegate first
// (shouldChangeCharactersInRange with a UTF-16 range), then changes the text, sends
// kControlEventEditingChanged and posts kTextFieldTextDidChangeNotification. Setting `text`
// from code sends nothing. Focus: becomeFirstResponder asks textFieldShouldBeginEditing, then
// sends EditingDidBegin and posts kTextFieldTextDidBeginEditingNotification; resigning asks
// textFieldShouldEndEditing and sends EditingDidEnd / posts ...DidEndEditingNotification.
// Every notification's object is the field.
//
// While editing, a steady caret shows at the insertion point and the text is one unclipped
// line scrolled so that the caret stays inside the text area (no ellipsis hides what is typed);
// when not editing, text too long for the field ends in "…". A tap on the clear button (ⓧ),
// begun and ended on it, clears the text as clear() does.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextTypes.h"
#include "Platform/Kit/Control.h"

namespace ui {

class TextField;

inline constexpr const char* kTextFieldTextDidBeginEditingNotification =
    "TextFieldTextDidBeginEditingNotification";
inline constexpr const char* kTextFieldTextDidChangeNotification =
    "TextFieldTextDidChangeNotification";
inline constexpr const char* kTextFieldTextDidEndEditingNotification =
    "TextFieldTextDidEndEditingNotification";

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
// Keyboard hints: a desktop has one keyboard, but the choice is kept for the later driver.
enum class KeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad };
enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField& field) { (void)field; return true; }
  virtual void textFieldDidBeginEditing(TextField& field) { (void)field; }
  virtual bool textFieldShouldEndEditing(TextField& field) { (void)field; return true; }
  virtual void textFieldDidEndEditing(TextField& field) { (void)field; }
  virtual bool shouldChangeCharactersInRange(TextField& field, base::Utf16Range range,
                                             const std::string& replacement) {
    (void)field;
    (void)range;
    (void)replacement;
    return true;
  }
  virtual bool textFieldShouldClear(TextField& field) { (void)field; return true; }
  virtual bool textFieldShouldReturn(TextField& field) { (void)field; return true; }
};

class TextField : public Control {
  BASE_DECLARE_CLASS(TextField)

 public:
  TextField();
  explicit TextField(const gfx::Rect& frame);
  ~TextField() override;

  static std::shared_ptr<TextField> create(const gfx::Rect& frame = gfx::Rect());

  const std::string& text() const { return text_; }
  // Replaces the text from code (no delegate, no events); the caret goes to the end.
  void setText(std::string text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  const gfx::Font& font() const { return font_; }
  void setFont(const gfx::Font& font);
  const gfx::Color& textColor() const { return textColor_; }
  void setTextColor(const gfx::Color& color);
  gfx::TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(gfx::TextAlignment alignment);
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);
  TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(TextFieldViewMode mode);
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure);
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
  bool enablesReturnKeyAutomatically() const { return enablesReturnKeyAutomatically_; }
  void setEnablesReturnKeyAutomatically(bool on) { enablesReturnKeyAutomatically_ = on; }
  bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
  void setClearsOnBeginEditing(bool on) { clearsOnBeginEditing_ = on; }

  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

  bool isEditing() const { return editing_; }
  // The selection in UTF-16 units (the caret when empty); clamped to the text.
  base::Utf16Range selectedRange() const { return selection_; }
  void setSelectedRange(base::Utf16Range range);

  // ---- Typing entry points (return true when the text changed) ------------------------
  // Replaces the selection with `text` ("\n" is the Return key: see returnKey()).
  bool insertText(const std::string& text);
  // Removes the selection, or the composed character before the caret.
  bool deleteBackward();
  // The Return key: textFieldShouldReturn, then kControlEventEditingDidEndOnExit; the field
  // resigns focus when an action listens to that event. Returns the delegate's answer.
  bool returnKey();
  // The clear button: textFieldShouldClear, then the text becomes empty.
  bool clear();

  bool canBecomeFirstResponder() const override { return isEnabled(); }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  // The text as drawn (bullets for secure entry).
  std::string displayText() const;
  // Where the caret is drawn, in the field's coordinates; an empty rect while not editing.
  gfx::Rect caretRect() const;
  bool isClearButtonVisible() const;
  // The text area at rest; a subclass that keeps room for its own views overrides it.
  virtual gfx::Rect textRectForBounds(const gfx::Rect& bounds) const;
  // The text area while editing: where the caret moves and the typed line is clipped to.
  // By default the rest area.
  virtual gfx::Rect editingRectForBounds(const gfx::Rect& bounds) const;
  virtual gfx::Rect placeholderRectForBounds(const gfx::Rect& bounds) const;
  static gfx::Color placeholderColor();
  virtual gfx::Rect clearButtonRectForBounds(const gfx::Rect& bounds) const;

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 protected:
  bool beginTracking(const gfx::Point& point) override;
  void endTracking(const gfx::Point& point) override;
  void cancelTracking() override;

 private:
  // The editing line: where the text starts (scrolled) and where the caret is, in x.
  struct EditingLine {
    double textX = 0;
    double caretX = 0;
  };
  EditingLine editingLine(const gfx::Rect& area) const;
  // The top of a line `height` high in `area`, by the vertical content alignment.
  double lineTop(const gfx::Rect& area, double height) const;
  // The clear button with the room around it a finger needs.
  gfx::Rect clearButtonTouchRect() const;

  bool replaceSelection(base::Utf16Range range, const std::string& replacement);
  void post(const char* name);

  std::string text_;
  std::string placeholder_;
  gfx::Font font_ = gfx::Font::systemFont(17);
  gfx::Color textColor_ = gfx::Color::black();
  gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
  bool secure_ = false;
  KeyboardType keyboardType_ = KeyboardType::Default;
  ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
  bool enablesReturnKeyAutomatically_ = false;
  bool clearsOnBeginEditing_ = false;
  std::weak_ptr<TextFieldDelegate> delegate_;
  bool editing_ = false;
  bool clearButtonPressed_ = false;
  base::Utf16Range selection_{0, 0};
};

}  // namespace ui
