/*
 * Lays four translucent bands and four corner marks around a crop region. didInit builds the
 * pieces once; from then on setCropRegionRect stores the region, recentres the marks and has
 * drawBackgroud refit the bands to the current bounds. The pieces must therefore exist before a
 * region is set.
 */
#include "UI/GPUImage/CropMaskView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Layer.h"

BASE_REGISTER_CLASS(CropMaskView, ui::View)

CropMaskView::CropMaskView() = default;
CropMaskView::CropMaskView(const gfx::Rect& frame) : ui::View(frame) {}
CropMaskView::~CropMaskView() = default;

std::shared_ptr<CropMaskView> CropMaskView::create(const gfx::Rect& frame) {
  return base::make<CropMaskView>(frame);
}

void CropMaskView::didInit() {
  ui::View::didInit();
  setOpaque(false);
  auto makeBand = [] {
    auto band = ui::View::create();
    band->setBackgroundColor(gfx::Color::fromWhite(0.5));
    band->setAlpha(kBandAlpha);
    return band;
  };
  v1_ = makeBand();
  v2_ = makeBand();
  v3_ = makeBand();
  v4_ = makeBand();
  auto corner = gfx::Image::named("corner.png");
  auto makeCorner = [&corner] {
    auto mark = ui::ImageView::create(corner);
    mark->layer().setShadowColor(gfx::Color::black());
    mark->layer().setShadowOffset(gfx::Size(1, 1));
    mark->layer().setShadowOpacity(0.6);
    mark->layer().setShadowRadius(1);
    return mark;
  };
  leftTopCorner_ = makeCorner();
  leftBottomCorner_ = makeCorner();
  rightTopCorner_ = makeCorner();
  rightBottomCorner_ = makeCorner();
  for (const auto& view : {v1_, v2_, v3_, v4_}) addSubview(view);
  // Added after the bands, so the marks lie on top where they overlap a band's edge.
  for (const auto& view : {leftTopCorner_, leftBottomCorner_, rightTopCorner_, rightBottomCorner_})
    addSubview(view);
  drawBackgroud();
}

// An index other than 0, 1 or 2 gives the right band.
const std::shared_ptr<ui::View>& CropMaskView::band(int index) const {
  switch (index) {
    case 0: return v1_;
    case 1: return v2_;
    case 2: return v3_;
    default: return v4_;
  }
}

void CropMaskView::setCropRegionRect(const gfx::Rect& c) {
  _cropRect = c;
  leftTopCorner_->setCenter(gfx::Point(c.origin.x, c.origin.y));
  leftBottomCorner_->setCenter(gfx::Point(c.origin.x, c.origin.y + c.size.height));
  rightTopCorner_->setCenter(gfx::Point(c.origin.x + c.size.width, c.origin.y));
  rightBottomCorner_->setCenter(gfx::Point(c.origin.x + c.size.width, c.origin.y + c.size.height));
  drawBackgroud();
}

// The side bands take only the region's height, so for a region inside the bounds no two bands
// overlap and the dimming stays even. In bounds of 320 x 480, a region at (20, 100) sized 280 x
// 200 has bottom 300 and right 300, which gives (0, 0, 320, 100), (0, 100, 20, 200), (0, 300, 320,
// 180) and (300, 100, 20, 200).
void CropMaskView::drawBackgroud() {
  const gfx::Rect& c = _cropRect;
  const double W = bounds().width(), H = bounds().height();
  const double bottom = c.origin.y + c.size.height, right = c.origin.x + c.size.width;
  v1_->setFrame(gfx::Rect(0, 0, W, c.origin.y));
  v2_->setFrame(gfx::Rect(0, c.origin.y, c.origin.x, c.size.height));
  v3_->setFrame(gfx::Rect(0, bottom, W, H - bottom));
  v4_->setFrame(gfx::Rect(right, c.origin.y, W - right, c.size.height));
}

// The mask and its pieces never take a touch: the crop rectangle beneath handles them all.
ui::View* CropMaskView::hitTest(const gfx::Point& point) {
  (void)point;
  return nullptr;
}
