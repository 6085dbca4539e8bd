// ui::PlaceholderTextView: a text view that shows a grey placeholder at (8, 8) while its text
// is empty.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TextView.h"

namespace ui {

class PlaceholderTextView : public TextView {
  BASE_DECLARE_CLASS(PlaceholderTextView)

 public:
  PlaceholderTextView();
  explicit PlaceholderTextView(const gfx::Rect& frame);
  ~PlaceholderTextView() override;

  static std::shared_ptr<PlaceholderTextView> create(const gfx::Rect& frame = gfx::Rect());

  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder);
  const gfx::Color& placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(const gfx::Color& color);
  // True while the placeholder is what shows.
  bool isShowingPlaceholder() const { return text().empty() && !placeholder_.empty(); }

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 protected:
  void textDidChange() override { setNeedsDisplay(); }

 private:
  std::string placeholder_;
  gfx::Color placeholderColor_ = gfx::Color::lightGray();
};

}  // namespace ui
