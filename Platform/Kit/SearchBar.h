// ui::SearchBar: a bar holding one search field, with a placeholder and an optional Cancel
// button on its right.
//
// The bar's parts are subviews: a background view (class SearchBarBackground, which callers
// may remove to let a picture behind show through), the field and the Cancel button. Typing
// goes to the field (searchField()); the bar turns the field's events into its delegate's
// calls: should-begin-editing (NO keeps the focus away), did-begin / did-end editing, text
// changes (after every edit of the user, not after setText from code), the keyboard's search
// key and the Cancel button. A search display controller that is built on the bar hears the
// same events after the delegate.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/View.h"

namespace ui {

class Button;
class SearchBar;

enum class TextAutocorrectionType { Default, No, Yes };
enum class TextAutocapitalizationType { None, Words, Sentences, AllCharacters };

class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  virtual bool searchBarShouldBeginEditing(SearchBar& bar) { (void)bar; return true; }
  virtual void searchBarTextDidBeginEditing(SearchBar& bar) { (void)bar; }
  virtual void searchBarTextDidEndEditing(SearchBar& bar) { (void)bar; }
  virtual void searchBarTextDidChange(SearchBar& bar, const std::string& text) {
    (void)bar;
    (void)text;
  }
  virtual void searchBarSearchButtonClicked(SearchBar& bar) { (void)bar; }
  virtual void searchBarCancelButtonClicked(SearchBar& bar) { (void)bar; }
};

// The bar's own background; a class of its own so that it can be found and removed by class.
class SearchBarBackground : public View {
  BASE_DECLARE_CLASS(SearchBarBackground)

 public:
  SearchBarBackground();
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;
};

class SearchBar : public View, public TextFieldDelegate {
  BASE_DECLARE_CLASS(SearchBar)

 public:
  static constexpr double kCancelButtonWidth = 60;
  // The button's title in the device's language, as the other system screens have it.
  static constexpr const char* kCancelTitle = "取消";

  SearchBar();
  explicit SearchBar(const gfx::Rect& frame);
  ~SearchBar() override;

  static std::shared_ptr<SearchBar> create(const gfx::Rect& frame = gfx::Rect());

  const std::string& text() const;
  // From code: the field's text changes, no delegate call.
  void setText(std::string text);
  const std::string& placeholder() const;
  void setPlaceholder(std::string placeholder);
  gfx::Color tintColor() const { return tintColor_; }
  void setTintColor(const gfx::Color& color);

  // Typing hints, kept for the keyboard driver; plain values.
  TextAutocorrectionType autocorrectionType = TextAutocorrectionType::Default;
  TextAutocapitalizationType autocapitalizationType = TextAutocapitalizationType::Sentences;

  bool showsCancelButton() const { return showsCancelButton_; }
  void setShowsCancelButton(bool shows, bool animated = false);

  std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }
  // The search display controller built on the bar hears every event after the delegate.
  void setDisplayListener(std::weak_ptr<SearchBarDelegate> listener) { listener_ = std::move(listener); }

  TextField* searchField() const { return field_.get(); }
  Button* cancelButton() const { return cancelButton_.get(); }
  View* backgroundView() const { return background_.get(); }

  // Focus is the field's.
  bool isFirstResponder() const;
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  // The Cancel button's action, as a tap on it.
  void cancel();

  void didInit() override;
  void layoutSubviews() override;

  // TextFieldDelegate of the bar's own field.
  bool textFieldShouldBeginEditing(TextField& field) override;
  void textFieldDidBeginEditing(TextField& field) override;
  void textFieldDidEndEditing(TextField& field) override;
  bool textFieldShouldReturn(TextField& field) override;

 private:
  void build();
  template <typename Call>
  void tell(Call call);

  std::shared_ptr<SearchBarBackground> background_;
  std::shared_ptr<TextField> field_;
  std::shared_ptr<Button> cancelButton_;
  std::weak_ptr<SearchBarDelegate> delegate_;
  std::weak_ptr<SearchBarDelegate> listener_;
  bool showsCancelButton_ = false;
  bool built_ = false;
  gfx::Color tintColor_ = gfx::Color::fromRGB255(201, 201, 206);
};

}  // namespace ui
