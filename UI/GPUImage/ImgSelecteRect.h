// ImgSelecteRect: the crop rectangle laid over the picture in the editor. It keeps a selection
// rectangle inside a restrict rectangle; the grip taken at touch-down (the inside, a corner or
// an edge) moves or resizes it step by step as the finger moves, a pinch scales it about its
// centre, and in fixed-ratio mode corners keep the width/height ratio and edges do nothing.
// A step that would leave the restrict rectangle is dropped whole. Its owner reads the result
// with getResultRect(); everything is in the overlay's own coordinates.
#pragma once

#include <memory>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/View.h"

namespace ui {
class Layer;
class PinchGestureRecognizer;
}  // namespace ui
class CropMaskView;

class ImgSelecteRect : public ui::View {
  BASE_DECLARE_CLASS(ImgSelecteRect)

 public:
  enum Intent {
    IntentNone = 0,
    IntentMove = 1,
    IntentLeft = 2,
    IntentRight = 3,
    IntentTop = 4,
    IntentBottom = 5,
    IntentLeftTop = 6,
    IntentLeftBottom = 7,
    IntentRightTop = 8,
    IntentRightBottom = 9,
  };
  static constexpr double kGrip = 20;          // half the side of a grip zone
  static constexpr double kMaxBestSide = 240;  // the first selection's longer side at most
  static constexpr double kBorderWidth = 3;

  ImgSelecteRect();
  explicit ImgSelecteRect(const gfx::Rect& frame);
  ~ImgSelecteRect() override;
  static std::shared_ptr<ImgSelecteRect> create(const gfx::Rect& frame);
  void didInit() override;

  // Re-sizes the selection to the best size for the rectangle and centres it there.
  void setRestrictRect(const gfx::Rect& rect);
  const gfx::Rect& restrictRect() const { return restrictRect_; }
  // Turns fixed-ratio mode on with the ratio, then re-sizes as setRestrictRect does.
  void setWhRatio(float ratio);
  float whRatio() const { return whRatio_; }
  void setIsFixedRatio(bool fixed) { isFixedRatio_ = fixed; }
  bool isFixedRatio() const { return isFixedRatio_; }

  void setBestSize(const gfx::Size& size);
  gfx::Rect getResultRect() const;
  void relayout();

  void getUserIntentWithPoint(const gfx::Point& point);
  int intent() const { return intent_; }
  static gfx::Rect getPointRect(gfx::Point point, double w, double h);
  static gfx::Rect getlineRectWithFirstPoint(gfx::Point p1, gfx::Point p2, double innerCap,
                                             double outCap, int lineType);
  void modifySelectView();

  // The pinch recognizer's action.
  void scale(ui::GestureRecognizer& recognizer);
  // The pinch by state and scale since it began (what scale() does with the recognizer).
  void applyPinch(ui::GestureRecognizer::State state, double scale);

  // Touch-down and one move at a point of the overlay (what the touch handlers do).
  void touchDownAt(const gfx::Point& point);
  void touchMovedTo(const gfx::Point& point);

  void touchesBegan(const ui::TouchSet& touches) override;
  void touchesMoved(const ui::TouchSet& touches) override;
  void touchesEnded(const ui::TouchSet& touches) override;
  void touchesCancelled(const ui::TouchSet& touches) override;

  const std::shared_ptr<CropMaskView>& cropMaskView() const { return cropMaskView_; }
  const std::shared_ptr<ui::Layer>& selectView() const { return selectView_; }
  const std::shared_ptr<ui::PinchGestureRecognizer>& pinchRecognizer() const { return pinch_; }

 private:
  void setSelection(const gfx::Rect& rect);

  int intent_ = IntentNone;
  double originW_ = 0;
  double originH_ = 0;
  gfx::Point firstPoint_;
  gfx::Point movedPointPre_;
  gfx::Point movedPointNext_;
  std::shared_ptr<ui::Layer> selectView_;
  std::shared_ptr<CropMaskView> cropMaskView_;
  std::shared_ptr<ui::PinchGestureRecognizer> pinch_;
  bool isFixedRatio_ = false;
  gfx::Rect restrictRect_;
  float whRatio_ = 1.0f;
};
