// CropMaskView: dims everything outside the crop region with four grey bands (top and bottom
// the full width, left and right the region's height) and marks the region's corners with the
// image "corner.png". It takes no touches: they reach the crop rectangle below it.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
}

class CropMaskView : public ui::View {
  BASE_DECLARE_CLASS(CropMaskView)

 public:
  static constexpr double kBandAlpha = 0.7;

  CropMaskView();
  explicit CropMaskView(const gfx::Rect& frame);
  ~CropMaskView() override;
  static std::shared_ptr<CropMaskView> create(const gfx::Rect& frame);
  void didInit() override;

  // Stores the region, centres the corner marks on its corners and sets the bands.
  void setCropRegionRect(const gfx::Rect& cropRect);
  const gfx::Rect& cropRect() const { return _cropRect; }
  void drawBackgroud();

  // Top, left, bottom, right.
  const std::shared_ptr<ui::View>& band(int index) const;
  const std::shared_ptr<ui::ImageView>& leftTopCorner() const { return leftTopCorner_; }
  const std::shared_ptr<ui::ImageView>& leftBottomCorner() const { return leftBottomCorner_; }
  const std::shared_ptr<ui::ImageView>& rightTopCorner() const { return rightTopCorner_; }
  const std::shared_ptr<ui::ImageView>& rightBottomCorner() const { return rightBottomCorner_; }

  ui::View* hitTest(const gfx::Point& point) override;

 private:
  gfx::Rect _cropRect;
  std::shared_ptr<ui::View> v1_, v2_, v3_, v4_;
  std::shared_ptr<ui::ImageView> leftTopCorner_, leftBottomCorner_, rightTopCorner_,
      rightBottomCorner_;
};
