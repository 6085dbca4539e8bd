// One place of a picture's piece grid: a framed background, the piece's image inset 4 points,
// the place's number over the whole place, and the held count in a dark circle at the bottom
// right. An empty place shows only its number; a held piece covers it with its image.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class CountCircleBgView;
class DMPiece;

class PieceItemView : public ui::View {
  BASE_DECLARE_CLASS(PieceItemView)

 public:
  static constexpr double kContentInset = 4;
  static constexpr double kCircleSide = 23;
  static constexpr double kCircleOffset = 28;

  PieceItemView();
  explicit PieceItemView(const gfx::Rect& frame);
  ~PieceItemView() override;
  static std::shared_ptr<PieceItemView> create(const gfx::Rect& frame);
  void didInit() override;

  // The piece's image and its held count.
  void loadData(const DMPiece& piece);

  ui::ImageView* bgView() const { return bgView_.get(); }
  ui::ImageView* contentView() const { return contentView_.get(); }
  CountCircleBgView* countView() const { return countView_.get(); }
  ui::Label* numberLB() const { return numberLB_.get(); }

 private:
  std::shared_ptr<ui::ImageView> bgView_;
  std::shared_ptr<ui::ImageView> contentView_;
  std::shared_ptr<CountCircleBgView> countView_;
  std::shared_ptr<ui::Label> numberLB_;
};
