// ui::TextView: multi-line text, editable by default.
//
// The text sits inside an 8-point inset on every side: its height is measured at
// bounds width - 16, and contentSize is (bounds width, text height + 16). Editing goes
// through insertText() / deleteBackward(); each edit asks shouldChangeTextInRange (a UTF-16
// range; Return arrives there as "\n"), then changes the text, calls textViewDidChange and
// posts kTextViewTextDidChangeNotification (object = the view). Setting `text` from code
// tells nobody.
//
// Inline pictures. With a picture finder set, each run of the text the finder names (an
// emoji's code such as "[困]") is shown as its picture, one line-height square in the line,
// while the text keeps the code: `text` is what is sent and stored. The caret, the selection
// and backspace treat such a run as one character: a selection edge inside it moves to its
// edge, and one backspace after it removes it whole.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextTypes.h"
#include "Platform/Kit/View.h"

namespace gfx {
class Image;
class TextLayout;
}

namespace ui {

class TextView;

inline constexpr const char* kTextViewTextDidBeginEditingNotification =
    "TextViewTextDidBeginEditingNotification";
inline constexpr const char* kTextViewTextDidChangeNotification =
    "TextViewTextDidChangeNotification";
inline constexpr const char* kTextViewTextDidEndEditingNotification =
    "TextViewTextDidEndEditingNotification";

class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  virtual bool textViewShouldBeginEditing(TextView& view) { (void)view; return true; }
  virtual void textViewDidBeginEditing(TextView& view) { (void)view; }
  virtual bool textViewShouldEndEditing(TextView& view) { (void)view; return true; }
  virtual void textViewDidEndEditing(TextView& view) { (void)view; }
  virtual bool shouldChangeTextInRange(TextView& view, base::Utf16Range range,
                                       const std::string& replacement) {
    (void)view;
    (void)range;
    (void)replacement;
    return true;
  }
  virtual void textViewDidChange(TextView& view) { (void)view; }
  virtual void textViewDidChangeSelection(TextView& view) { (void)view; }
};

// A run of the text shown as a picture: the bytes [start, end) of the text.
struct InlinePicture {
  std::size_t start = 0;
  std::size_t end = 0;
  std::shared_ptr<gfx::Image> image;
};

class TextView : public View {
  BASE_DECLARE_CLASS(TextView)

 public:
  static constexpr double kTextInset = 8;
  // The runs of a text to show as pictures, in any order (runs that overlap an earlier one, are
  // empty, leave the text or cut a character are not shown as pictures).
  using InlinePictureFinder = std::function<std::vector<InlinePicture>(std::string_view text)>;

  TextView();
  explicit TextView(const gfx::Rect& frame);
  ~TextView() override;

  static std::shared_ptr<TextView> create(const gfx::Rect& frame = gfx::Rect());

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const gfx::Font& font() const { return font_; }
  void setFont(const gfx::Font& font);
  const gfx::Color& textColor() const { return textColor_; }
  void setTextColor(const gfx::Color& color);
  gfx::TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(gfx::TextAlignment alignment);
  bool isEditable() const { return editable_; }
  void setEditable(bool editable);
  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool on) { scrollEnabled_ = on; }
  gfx::EdgeInsets contentInset() const { return contentInset_; }
  void setContentInset(const gfx::EdgeInsets& insets) { contentInset_ = insets; }
  gfx::Point contentOffset() const { return bounds().origin; }
  void setContentOffset(const gfx::Point& offset);

  void setInlinePictureFinder(InlinePictureFinder finder);
  // The runs of the current text shown as pictures, in text order.
  const std::vector<InlinePicture>& inlinePictures() const { return pictures_; }
  // Where each picture is drawn, in bounds coordinates, in text order.
  std::vector<gfx::Rect> inlinePictureRects() const;

  std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }

  bool isEditing() const { return editing_; }
  base::Utf16Range selectedRange() const { return selection_; }
  // Clamped; tells textViewDidChangeSelection when it moved.
  void setSelectedRange(base::Utf16Range range);

  // Typing entry points (true when the text changed).
  bool insertText(const std::string& text);
  bool deleteBackward();

  bool canBecomeFirstResponder() const override { return editable_; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  // (bounds width, ceil'd text height at width - 16, + 16).
  gfx::Size contentSize() const;
  // The text laid out at `width` - 16 (what is drawn: each picture's run stands as one
  // placeholder character of the picture's width).
  gfx::TextLayout textLayout() const;
  // The caret at the start of `range` (or at its end: the caret after typing), in bounds
  // coordinates: 2 points wide, one line high.
  gfx::Rect caretRectForPosition(std::size_t utf16Position) const;

  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 protected:
  // Called after the text changed (from code or typing); subclasses refresh placeholders.
  virtual void textDidChange() {}

 private:
  bool replaceRange(base::Utf16Range range, const std::string& replacement);
  void post(const char* name);
  // Finds the pictures of the current text and builds the text as laid out.
  void refreshPictures();
  // The byte of the laid-out text where the text's byte `byte` is shown (a byte inside a
  // picture's run: the run's end).
  std::size_t shownByte(std::size_t byte) const;
  // The range widened so that neither edge lies inside a picture's run.
  base::Utf16Range widenedOverPictures(base::Utf16Range range) const;
  std::size_t utf16Of(std::size_t byte) const;
  // caretRectForPosition for a byte of the laid-out text, in a layout already made.
  gfx::Rect caretRectAt(const gfx::TextLayout& layout, std::size_t shownByte) const;
  std::vector<gfx::Rect> inlinePictureRects(const gfx::TextLayout& layout) const;

  std::string text_;
  gfx::Font font_ = gfx::Font::systemFont(12);
  gfx::Color textColor_ = gfx::Color::black();
  gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
  bool editable_ = true;
  bool scrollEnabled_ = true;
  gfx::EdgeInsets contentInset_;
  std::weak_ptr<TextViewDelegate> delegate_;
  bool editing_ = false;
  base::Utf16Range selection_{0, 0};
  InlinePictureFinder pictureFinder_;
  std::vector<InlinePicture> pictures_;
  // The text as laid out: each picture's run replaced by one placeholder character.
  std::string shown_;
};

}  // namespace ui
