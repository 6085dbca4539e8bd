// A one-line text field with a square search button built into its right end (the place
// search of the map-location picker). The field does nothing on a tap of the button itself:
// its owner adds the button's action and sets the field's delegate.
#pragma once

#include <memory>

#include "Platform/Kit/TextField.h"

namespace ui {
class Button;
}  // namespace ui

class SearchInputView : public ui::TextField {
  BASE_DECLARE_CLASS(SearchInputView)

 public:
  // The button's width; the text keeps clear of it.
  static constexpr double kButtonWidth = 45;

  SearchInputView();
  explicit SearchInputView(const gfx::Rect& frame);
  ~SearchInputView() override;

  static std::shared_ptr<SearchInputView> create(const gfx::Rect& frame);

  ui::Button* searchBtn() const { return searchBtn_.get(); }

  // At rest the text runs from 8 points in up to the button.
  gfx::Rect textRectForBounds(const gfx::Rect& bounds) const override;
  // While editing it stops at the clear button, which sits just left of the search button.
  gfx::Rect editingRectForBounds(const gfx::Rect& bounds) const override;
  gfx::Rect clearButtonRectForBounds(const gfx::Rect& bounds) const override;

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Button> searchBtn_;
};
