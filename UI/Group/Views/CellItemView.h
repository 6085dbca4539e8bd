// CellItemView: one line of an information panel: a label, a transparent button over the whole
// line that reports the view's tag, and a 1-point separator along its bottom.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class CellItemViewDelegate {
 public:
  virtual ~CellItemViewDelegate() = default;
  virtual void clickBtn(int tag) = 0;
};

class CellItemView : public ui::View {
  BASE_DECLARE_CLASS(CellItemView)

 public:
  CellItemView();
  explicit CellItemView(const gfx::Rect& frame);
  ~CellItemView() override;
  void didInit() override;
  static std::shared_ptr<CellItemView> create(const gfx::Rect& frame);

  void setDelegate(std::weak_ptr<CellItemViewDelegate> delegate) { delegate_ = std::move(delegate); }

  ui::Label& contentLB() const { return *contentLB_; }
  ui::View& line() const { return *line_; }
  ui::Button& button() const { return *button_; }

 private:
  std::weak_ptr<CellItemViewDelegate> delegate_;
  std::shared_ptr<ui::Label> contentLB_;
  std::shared_ptr<ui::Button> button_;
  std::shared_ptr<ui::View> line_;
};
