// The broadband screen's input: the app's text field with a 20 × 20 picture always shown at its
// left, the text starting after it.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/TabrinTextField.h"

namespace ui {
class ImageView;
}

class SchoolWiFiTextField : public TabrinTextField {
  BASE_DECLARE_CLASS(SchoolWiFiTextField)

 public:
  // The box of the picture at the left; the picture sits at its right end.
  static constexpr double kIconBoxWidth = 30;
  static constexpr double kIconSize = 20;

  SchoolWiFiTextField();
  explicit SchoolWiFiTextField(const gfx::Rect& frame);
  ~SchoolWiFiTextField() override;
  static std::shared_ptr<SchoolWiFiTextField> create(const gfx::Rect& frame, const std::string& iconName);

  ui::ImageView* icon() const { return icon_.get(); }

  gfx::Rect textRectForBounds(const gfx::Rect& bounds) const override;
  gfx::Rect editingRectForBounds(const gfx::Rect& bounds) const override;
  gfx::Rect placeholderRectForBounds(const gfx::Rect& bounds) const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> icon_;
};
