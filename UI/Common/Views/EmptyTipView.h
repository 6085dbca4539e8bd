// The tip an empty list shows in place of its rows: a picture, a few lines of text and a small
// button that the owner titles and targets, with an optional separator along its top. It is
// always 150 points tall, whatever frame it is made with.
#pragma once

#include <functional>
#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
class TableView;
}  // namespace ui

class EmptyTipView : public ui::View {
  BASE_DECLARE_CLASS(EmptyTipView)

 public:
  static constexpr double kViewHeight = 150;

  EmptyTipView();
  explicit EmptyTipView(const gfx::Rect& frame);
  ~EmptyTipView() override;
  void didInit() override;
  static std::shared_ptr<EmptyTipView> create(const gfx::Rect& frame);

  static double viewHeight() { return kViewHeight; }
  // The tip that is `table`'s footer under `tag`; null while another footer is there.
  static std::shared_ptr<EmptyTipView> footerOf(const ui::TableView& table, int tag);
  // While `show`, `table`'s footer is a tip under `tag`, as wide as the table, made once and
  // filled by `fill`; otherwise a shown tip gives way to an empty footer.
  static void showAsFooterOf(ui::TableView& table, int tag, bool show, const std::function<void(EmptyTipView&)>& fill);
  // Empty, untitled and without an action until the owner sets them.
  ui::Label& label() const { return *label_; }
  ui::Button& btn() const { return *btn_; }
  void showTopLine(bool show);
  bool topLineShown() const;

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> line_;
  std::shared_ptr<ui::ImageView> picture_;
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<ui::Button> btn_;
};
