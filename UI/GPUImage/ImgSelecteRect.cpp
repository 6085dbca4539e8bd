/*
 * Stores the selection as the geometry of a bordered layer and mirrors it into the crop mask. A
 * touch-down chooses a grip, and each later move turns the distance from the previous point into a
 * candidate rectangle, which is either taken whole or dropped. A pinch builds its candidate from
 * the size saved when it began. Accepted candidates and the initial best size go through
 * setSelection, so border and mask change together. The restrict rectangle has to be set before
 * drags or pinches can be judged against it.
 */
#include "UI/GPUImage/ImgSelecteRect.h"

#include <cmath>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/PinchGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "UI/GPUImage/CropMaskView.h"

BASE_REGISTER_CLASS(ImgSelecteRect, ui::View)

namespace {

// Drags and pinches never shrink the selection below this side, so its grips stay apart.
constexpr double kMinSide = 10;

std::string rectText(const gfx::Rect& r) {
  return base::format("(%g, %g, %g, %g)", r.origin.x, r.origin.y, r.size.width, r.size.height);
}

}  // namespace

ImgSelecteRect::ImgSelecteRect() = default;
ImgSelecteRect::ImgSelecteRect(const gfx::Rect& frame) : ui::View(frame) {}
ImgSelecteRect::~ImgSelecteRect() = default;

std::shared_ptr<ImgSelecteRect> ImgSelecteRect::create(const gfx::Rect& frame) {
  return base::make<ImgSelecteRect>(frame);
}

void ImgSelecteRect::didInit() {
  ui::View::didInit();
  setBackgroundColor(gfx::Color::clear());
  setOpaque(false);
  selectView_ = ui::Layer::create();
  selectView_->setBorderColor(gfx::Color::white());
  selectView_->setBorderWidth(kBorderWidth);
  selectView_->setBackgroundColor(gfx::Color::clear());
  layer().addSublayer(selectView_);
  // The mask starts with the overlay's bounds, so a selection rectangle can be handed to it
  // without conversion. Both it and the layer must exist before relayout(), which reads one and
  // writes the other.
  cropMaskView_ = CropMaskView::create(bounds());
  cropMaskView_->setBackgroundColor(gfx::Color::clear());
  addSubview(cropMaskView_);
  relayout();
  // The view owns the recognizer, so its action holds the view weakly to avoid an ownership cycle.
  std::weak_ptr<base::Object> weak = weak_from_this();
  pinch_ = base::make<ui::PinchGestureRecognizer>();
  pinch_->addTarget(weak, [weak](ui::GestureRecognizer& recognizer) {
    if (auto self = weak.lock()) static_cast<ImgSelecteRect*>(self.get())->scale(recognizer);
  });
  addGestureRecognizer(pinch_);
}

void ImgSelecteRect::setRestrictRect(const gfx::Rect& rect) {
  restrictRect_ = rect;
  const double W = rect.size.width, H = rect.size.height;
  const double r = whRatio_;
  // Stays 0 x 0 for an empty rectangle or a ratio that is not positive, which also keeps the
  // divisions below away from zero.
  double width = 0, height = 0;
  if (W > 0 && H > 0 && r > 0) {
    // The side that runs out of room first is truncated and capped, and the other follows from the
    // ratio. With 300 x 400 and ratio 1.5, 0.75 < 1.5 gives width 240 and height 160; with ratio
    // 0.5 the height leads, giving 120 x 240. The ratio shapes this first selection even when
    // fixed-ratio mode is off.
    if (W / H < r) {
      width = std::min(std::trunc(W), kMaxBestSide);
      height = std::trunc(width / r);
    } else {
      height = std::min(std::trunc(H), kMaxBestSide);
      width = std::trunc(height * r);
    }
  }
  setBestSize(gfx::Size(width, height));
}

// The ratio must be stored before the call below, which computes the new size from it. The user's
// current selection is replaced.
void ImgSelecteRect::setWhRatio(float ratio) {
  isFixedRatio_ = true;
  whRatio_ = ratio;
  setRestrictRect(restrictRect_);
}

// Centres the size without checking it against the restrict rectangle or the minimum side, so the
// caller must pass one that fits. In (0, 0, 300, 400), a size of 120 x 240 lands at (90, 80).
void ImgSelecteRect::setBestSize(const gfx::Size& size) {
  const gfx::Rect& R = restrictRect_;
  gfx::Point centre = !R.isEmpty() ? gfx::Point(R.origin.x + R.size.width / 2, R.origin.y + R.size.height / 2)
                                   : center();
  setSelection(gfx::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height));
}

void ImgSelecteRect::setSelection(const gfx::Rect& rect) {
  selectView_->setBounds(gfx::Rect(0, 0, rect.size.width, rect.size.height));
  selectView_->setPosition(rect.center());
  relayout();
}

gfx::Rect ImgSelecteRect::getResultRect() const { return selectView_->frame(); }

void ImgSelecteRect::relayout() { cropMaskView_->setCropRegionRect(getResultRect()); }

// w and h are half sizes: point (100, 100) with 20 and 20 gives (80, 80, 40, 40).
gfx::Rect ImgSelecteRect::getPointRect(gfx::Point p, double w, double h) {
  return gfx::Rect(p.x - w, p.y - h, 2 * w, 2 * h);
}

// Type 0 makes a band along a horizontal line, with outCap above and innerCap below; any other
// type runs down a vertical line, with outCap on its left and innerCap on its right. p1 must be
// the left or upper end, or the length comes out negative.
gfx::Rect ImgSelecteRect::getlineRectWithFirstPoint(gfx::Point p1, gfx::Point p2, double innerCap,
                                                    double outCap, int lineType) {
  if (lineType == 0) return gfx::Rect(p1.x, p1.y - outCap, p2.x - p1.x, innerCap + outCap);
  return gfx::Rect(p1.x - outCap, p1.y, innerCap + outCap, p2.y - p1.y);
}

void ImgSelecteRect::getUserIntentWithPoint(const gfx::Point& p) {
  const gfx::Rect F = getResultRect();
  const gfx::Point LT(F.minX(), F.minY()), LB(F.minX(), F.maxY()), RT(F.maxX(), F.minY()),
      RB(F.maxX(), F.maxY());
  // Order decides, since zones overlap and the first hit wins. With sides under 80 the centre zone
  // reaches into the corner zones, so a small selection can still be moved. The whole rectangle
  // comes last and catches inner points that no grip covers; a point outside every zone leaves
  // IntentNone, and the drag is ignored.
  const struct {
    gfx::Rect zone;
    int intent;
  } zones[] = {
      {getPointRect(F.center(), kGrip, kGrip), IntentMove},
      {getPointRect(LT, kGrip, kGrip), IntentLeftTop},
      {getPointRect(LB, kGrip, kGrip), IntentLeftBottom},
      {getPointRect(RT, kGrip, kGrip), IntentRightTop},
      {getPointRect(RB, kGrip, kGrip), IntentRightBottom},
      {getlineRectWithFirstPoint({LT.x, LT.y + kGrip}, {LT.x, LB.y - kGrip}, kGrip, kGrip, 1), IntentLeft},
      {getlineRectWithFirstPoint({RT.x, RT.y + kGrip}, {RT.x, RB.y - kGrip}, kGrip, kGrip, 1), IntentRight},
      {getlineRectWithFirstPoint({LT.x + kGrip, LT.y}, {RT.x - kGrip, RT.y}, kGrip, kGrip, 0), IntentTop},
      {getlineRectWithFirstPoint({LB.x + kGrip, LB.y}, {RB.x - kGrip, RB.y}, kGrip, kGrip, 0), IntentBottom},
      {F, IntentMove},
  };
  intent_ = IntentNone;
  for (const auto& z : zones) {
    // A band of a short side has a negative length: it holds no point.
    if (z.zone.size.width <= 0 || z.zone.size.height <= 0) continue;
    if (z.zone.contains(p)) {
      intent_ = z.intent;
      break;
    }
  }
  TLOG_TRACE("crop touch-down at (%g, %g): grip %d", p.x, p.y, intent_);
}

void ImgSelecteRect::modifySelectView() {
  if (movedPointNext_ == movedPointPre_ || intent_ == IntentNone) return;
  double dx = movedPointNext_.x - movedPointPre_.x;
  double dy = movedPointNext_.y - movedPointPre_.y;
  const double r = whRatio_;
  if (isFixedRatio_ && intent_ != IntentMove) {
    if (intent_ == IntentLeft || intent_ == IntentRight || intent_ == IntentTop || intent_ == IntentBottom)
      return;  // edges keep still in fixed-ratio mode, the reference point included
    const bool flip = intent_ == IntentLeftBottom || intent_ == IntentRightTop;
    // The axis with the larger whole-point movement leads and the other is derived: with ratio 2,
    // (10, 3) becomes (10, 5). Ties, including steps below one point on both axes, go to the
    // vertical. At the left-bottom and right-top corners growth needs opposite signs, hence the
    // flip.
    if (std::trunc(std::fabs(dx)) > std::trunc(std::fabs(dy))) {
      dy = r != 0 ? dx / r : 0;
      if (flip) dy = -dy;
    } else {
      dx = dy * r;
      if (flip) dx = -dx;
    }
  }
  const gfx::Rect before = getResultRect();
  const double x = before.origin.x, y = before.origin.y, w = before.size.width, h = before.size.height;
  if (intent_ == IntentMove) {
    const gfx::Rect moved(x + dx, y + dy, w, h);
    if (restrictRect_.contains(moved)) setSelection(moved);
  } else {
    gfx::Rect candidate = before;
    // Grips on the left or top shift the origin and take the same amount off the size, so the
    // opposite edge stays put: x 50, width 100 and dx 10 become 60 and 90, still ending at 150.
    switch (intent_) {
      case IntentLeftTop: candidate = gfx::Rect(x + dx, y + dy, w - dx, h - dy); break;
      case IntentLeftBottom: candidate = gfx::Rect(x + dx, y, w - dx, h + dy); break;
      case IntentRightTop: candidate = gfx::Rect(x, y + dy, w + dx, h - dy); break;
      case IntentRightBottom: candidate = gfx::Rect(x, y, w + dx, h + dy); break;
      case IntentLeft: candidate = gfx::Rect(x + dx, y, w - dx, h); break;
      case IntentRight: candidate = gfx::Rect(x, y, w + dx, h); break;
      case IntentTop: candidate = gfx::Rect(x, y + dy, w, h - dy); break;
      case IntentBottom: candidate = gfx::Rect(x, y, w, h + dy); break;
      default: break;
    }
    // The minimum also rejects sizes that turn negative when a grip is dragged past the opposite
    // side.
    const bool bigEnough = candidate.size.width >= kMinSide && candidate.size.height >= kMinSide;
    if (bigEnough && restrictRect_.contains(candidate)) setSelection(candidate);
  }
  relayout();
  TLOG_TRACE("crop step in %@: %@ -> %@, from (%g, %g) to (%g, %g)", rectText(restrictRect_),
             rectText(before), rectText(getResultRect()), movedPointPre_.x, movedPointPre_.y,
             movedPointNext_.x, movedPointNext_.y);
  // Advances even after a dropped step, so refused distance is not made up later: after a refused
  // +30, a move of -10 shifts the selection by -10.
  movedPointPre_ = movedPointNext_;
}

void ImgSelecteRect::scale(ui::GestureRecognizer& recognizer) {
  auto* pinch = dynamic_cast<ui::PinchGestureRecognizer*>(&recognizer);
  applyPinch(recognizer.state(), pinch ? pinch->scale() : 1.0);
}

// The scale counts from the start of the pinch, so it multiplies the size saved at Began, not the
// current one: 100 wide at 1.1 and then 1.2 gives 110 and then 120, not 132. Other states keep the
// current size. One factor for both sides preserves the ratio.
void ImgSelecteRect::applyPinch(ui::GestureRecognizer::State state, double scale) {
  const gfx::Rect current = getResultRect();
  gfx::Size target = current.size;
  if (state == ui::GestureRecognizer::State::Began) {
    originW_ = current.size.width;
    originH_ = current.size.height;
  } else if (state == ui::GestureRecognizer::State::Changed ||
             state == ui::GestureRecognizer::State::Ended) {
    target = gfx::Size(scale * originW_, scale * originH_);
  }
  const gfx::Point c = current.center();
  const gfx::Rect probe(c.x - target.width / 2, c.y - target.height / 2, target.width, target.height);
  const bool bigEnough = target.width >= kMinSide && target.height >= kMinSide;
  if ((bigEnough || target == current.size) && restrictRect_.contains(probe)) setSelection(probe);
  relayout();
  TLOG_TRACE("crop pinch %g: %@", scale, rectText(getResultRect()));
}

void ImgSelecteRect::touchDownAt(const gfx::Point& point) {
  firstPoint_ = point;
  getUserIntentWithPoint(point);
  // Both points restart here; otherwise the first move would be measured from where the previous
  // drag ended.
  movedPointPre_ = firstPoint_;
  movedPointNext_ = firstPoint_;
}

void ImgSelecteRect::touchMovedTo(const gfx::Point& point) {
  movedPointNext_ = point;
  modifySelectView();
}

void ImgSelecteRect::touchesBegan(const ui::TouchSet& touches) {
  ui::View::touchesBegan(touches);
  if (touches.empty()) return;
  touchDownAt(touches.front()->locationInView(this));
}

void ImgSelecteRect::touchesMoved(const ui::TouchSet& touches) {
  ui::View::touchesMoved(touches);
  if (touches.size() == 2 || touches.empty()) return;  // two fingers belong to the pinch
  touchMovedTo(touches.front()->locationInView(this));
}

// A lifted finger ends nothing: the grip stays until the next touch-down.
void ImgSelecteRect::touchesEnded(const ui::TouchSet& touches) { ui::View::touchesEnded(touches); }

void ImgSelecteRect::touchesCancelled(const ui::TouchSet& touches) {
  ui::View::touchesCancelled(touches);
}
