// A box picture with a text to its right; a tap anywhere on it flips the state and tells the
// delegate.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ChecBoxDelegate {
 public:
  virtual ~ChecBoxDelegate() = default;
  virtual void checBoxStatusChange(bool checked) = 0;
};

class CheckBox : public ui::View {
  BASE_DECLARE_CLASS(CheckBox)

 public:
  CheckBox();
  explicit CheckBox(const gfx::Rect& frame);
  ~CheckBox() override;
  // An empty view.
  static std::shared_ptr<CheckBox> create(const gfx::Rect& frame);
  // The box at (0, 0, checkSize), the text 3 points to its right, a tap recogniser on it all.
  static std::shared_ptr<CheckBox> create(const gfx::Rect& frame, const gfx::Size& checkSize,
                                          std::shared_ptr<gfx::Image> checkedImage,
                                          std::shared_ptr<gfx::Image> unCheckImage,
                                          const std::string& text, bool defaultCheckedState);

  bool isCheck() const { return isCheck_; }
  // Shows the matching picture; the delegate is not told.
  void setIsCheck(bool check);
  ui::Label* textLable() const { return textLable_.get(); }
  void setTextLable(std::shared_ptr<ui::Label> label) { textLable_ = std::move(label); }
  void setDelegate(std::weak_ptr<ChecBoxDelegate> delegate) { delegate_ = std::move(delegate); }

  // Flips the state and tells the delegate.
  void tap();

 private:
  std::shared_ptr<ui::Label> textLable_;
  std::shared_ptr<ui::ImageView> boxView_;
  std::shared_ptr<gfx::Image> checkedImage_;
  std::shared_ptr<gfx::Image> unCheckImage_;
  bool isCheck_ = false;
  std::weak_ptr<ChecBoxDelegate> delegate_;
};
