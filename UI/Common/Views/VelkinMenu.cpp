#include "UI/Common/Views/VelkinMenu.h"

#include <cmath>

#include "Platform/Base/MainLoop.h"
#include "Platform/Base/Timer.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/Touch.h"

BASE_REGISTER_CLASS(VelkinMenu, ui::View)

namespace {

// Where the fan opens: a fixed point, not the centre of the actual screen.
constexpr gfx::Point kOpenPoint(160, 240);
constexpr const char* kAnimationIdKey = "id";
constexpr const char* kFirstAnimation = "firstAnimation";
constexpr const char* kLastAnimation = "lastAnimation";

std::vector<gfx::Point>& sidePointTable() {
  static std::vector<gfx::Point> table;
  return table;
}

void buildSidePoints(const gfx::Size& image) {
  auto& table = sidePointTable();
  if (!table.empty()) return;
  const double W = gfx::Screen::width();
  const double H = gfx::Screen::height();
  for (int i = 0; i < 5; ++i) {
    double y = 20 + i * (H - 20) / 4;
    if (i == 0) y += image.height / 2;
    if (i == 4) y -= image.height / 2;
    table.emplace_back(image.width / 2, y);
    table.emplace_back(W - image.width / 2, y);
  }
}

// The flight point at radius r for angle a about `start`, turned by `rotate` about it.
gfx::Point flightPoint(const gfx::Point& start, double r, double a, double rotate) {
  const double dx = r * std::sin(a);
  const double dy = -r * std::cos(a);
  const double c = std::cos(rotate);
  const double s = std::sin(rotate);
  return gfx::Point(start.x + dx * c - dy * s, start.y + dx * s + dy * c);
}

std::shared_ptr<ui::KeyframeAnimation> keyframes(const char* keyPath, std::vector<double> values,
                                                 std::vector<double> times = {}) {
  auto animation = base::make<ui::KeyframeAnimation>(keyPath);
  animation->setValues(std::move(values));
  if (!times.empty()) animation->setKeyTimes(std::move(times));
  return animation;
}

}  // namespace

VelkinMenu::VelkinMenu() = default;
VelkinMenu::VelkinMenu(const gfx::Rect& frame) : ui::View(frame) {}
VelkinMenu::~VelkinMenu() { stopTimer(); }

const std::vector<gfx::Point>& VelkinMenu::sidePoints() { return sidePointTable(); }
void VelkinMenu::resetSidePoints() { sidePointTable().clear(); }

std::shared_ptr<VelkinMenu> VelkinMenu::create(const gfx::Rect& frame,
                                               std::vector<std::shared_ptr<VelkinMenuItem>> menus) {
  auto menu = base::make<VelkinMenu>(frame);
  menu->setUp(std::move(menus));
  return menu;
}

void VelkinMenu::setUp(std::vector<std::shared_ptr<VelkinMenuItem>> menus) {
  setBackgroundColor(gfx::Color::clear());
  startPoint_ = kOpenPoint;
  setMenusArray(std::move(menus));
  addButton_ = VelkinMenuItem::create(
      gfx::Image::named("bg-addbutton.png"), gfx::Image::named("bg-addbutton-highlighted.png"),
      gfx::Image::named("icon-plus.png"), gfx::Image::named("icon-plus-highlighted.png"));
  addButton_->setDelegate(std::static_pointer_cast<VelkinMenu>(shared_from_this()));
  addButton_->setCenter(startPoint_);
  addSubview(addButton_);
  const gfx::Size image = addButton_->bounds().size;
  setStartPoint(gfx::Point(image.width / 2, gfx::Screen::height() - image.height / 2));
  closePoint_ = startPoint_;
  buildSidePoints(image);
}

void VelkinMenu::setStartPoint(const gfx::Point& point) {
  startPoint_ = point;
  if (addButton_) addButton_->setCenter(point);
}

void VelkinMenu::setMenusArray(std::vector<std::shared_ptr<VelkinMenuItem>> menus) {
  if (menus == menus_) return;
  menus_ = std::move(menus);
  std::vector<std::shared_ptr<ui::View>> old;
  for (const auto& sub : subviews()) {
    if (sub->tag() > kItemTagBase - 1) old.push_back(sub);
  }
  for (const auto& view : old) view->removeFromSuperview();
}

VelkinMenuItem* VelkinMenu::itemWithTag(int tag) const {
  for (const auto& item : menus_) {
    if (item->tag() == tag && item->superview() == this) return item.get();
  }
  return nullptr;
}

void VelkinMenu::moveAllItemTo(const gfx::Point& point) {
  addButton_->setCenter(point);
  for (const auto& item : menus_) item->setCenter(point);
}

gfx::Point VelkinMenu::getClosePoint(const gfx::Point& point) {
  const auto& table = sidePoints();
  if (table.empty()) return point;
  std::size_t best = 0;
  double bestDistance = HUGE_VAL;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const double dx = table[i].x - point.x;
    const double dy = table[i].y - point.y;
    const double d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  sidePoint_ = table[best];
  return sidePoint_;
}

void VelkinMenu::moveUp() {
  const auto& table = sidePoints();
  if (table.size() < 10 || !(addButton_->center() == table[8])) return;
  startPoint_ = table[6];
  closePoint_ = table[6];
  ui::View::animate(kMoveDuration, [this, spot = table[6]] { moveAllItemTo(spot); });
}

void VelkinMenu::placeButtons() {
  const std::size_t n = menus_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto& item = menus_[i];
    item->setTag(kItemTagBase + static_cast<int>(i));
    item->startPoint = startPoint_;
    const double a = static_cast<double>(i) * menuWholeAngle / static_cast<double>(n);
    item->endPoint = flightPoint(startPoint_, endRadius, a, rotateAngle);
    item->nearPoint = flightPoint(startPoint_, nearRadius, a, rotateAngle);
    item->farPoint = flightPoint(startPoint_, farRadius, a, rotateAngle);
    item->setCenter(item->startPoint);
    item->setDelegate(std::static_pointer_cast<VelkinMenu>(shared_from_this()));
    insertSubviewBelow(item, addButton_.get());
  }
}

void VelkinMenu::setExpanding(bool expanding) {
  if (!expanding) {
    commonStep(false);
    return;
  }
  startPoint_ = kOpenPoint;
  std::weak_ptr<VelkinMenu> weak = std::static_pointer_cast<VelkinMenu>(shared_from_this());
  ui::View::animate(kMoveDuration, [this] { moveAllItemTo(startPoint_); },
                    [weak](bool) {
                      auto self = weak.lock();
                      if (!self) return;
                      self->placeButtons();
                      self->commonStep(true);
                    });
}

void VelkinMenu::commonStep(bool expanding) {
  expanding_ = expanding;
  ui::View::animate(kMoveDuration, [this, expanding] {
    addButton_->setTransform(expanding ? gfx::AffineTransform::makeRotation(-M_PI / 4)
                                       : gfx::AffineTransform());
  });
  if (timer_) return;  // a running timer carries on in its own direction
  flag_ = expanding ? 0 : static_cast<long>(menus_.size()) - 1;
  std::weak_ptr<VelkinMenu> weak = std::static_pointer_cast<VelkinMenu>(shared_from_this());
  timer_ = base::Timer::create(timeOffset, true, [weak, expanding] {
    auto self = weak.lock();
    if (!self) return;
    if (expanding) {
      self->openTick();
    } else {
      self->closeTick();
    }
  }, weak);
  base::MainLoop::current().addTimer(timer_, base::MainLoop::Mode::Common);
  animating_ = true;
}

void VelkinMenu::stopTimer() {
  if (timer_) timer_->invalidate();
  timer_.reset();
  animating_ = false;
}

std::shared_ptr<ui::AnimationGroup> VelkinMenu::flightGroup(const std::vector<gfx::Point>& path,
                                                           std::vector<double> rotations,
                                                           std::vector<double> rotationTimes) {
  std::vector<double> xs;
  std::vector<double> ys;
  for (const auto& p : path) {
    xs.push_back(p.x);
    ys.push_back(p.y);
  }
  auto group = base::make<ui::AnimationGroup>();
  group->setAnimations({keyframes("position.x", xs), keyframes("position.y", ys),
                        keyframes("transform.rotation.z", std::move(rotations),
                                  std::move(rotationTimes))});
  group->setDuration(kFlightDuration);
  group->setTimingFunction(ui::AnimationCurve::EaseIn);
  group->setFillMode(ui::FillMode::Forwards);
  group->setRemovedOnCompletion(false);
  group->setDelegate(std::static_pointer_cast<VelkinMenu>(shared_from_this()));
  return group;
}

void VelkinMenu::openTick() {
  const long n = static_cast<long>(menus_.size());
  if (flag_ >= n) {
    stopTimer();
    return;
  }
  for (const auto& item : menus_) item->setHidden(false);
  if (auto* item = itemWithTag(kItemTagBase + static_cast<int>(flag_))) {
    auto group = flightGroup({item->startPoint, item->farPoint, item->nearPoint, item->endPoint},
                             {expandRotation, 0.0}, {0.3, 0.4});
    if (flag_ == n - 1) group->setValue(kAnimationIdKey, kFirstAnimation);
    item->layer().addAnimation(group, "Expand");
    item->setCenter(item->endPoint);
  }
  ++flag_;
}

void VelkinMenu::closeTick() {
  if (flag_ <= -1) {
    stopTimer();
    return;
  }
  if (auto* item = itemWithTag(kItemTagBase + static_cast<int>(flag_))) {
    auto group = flightGroup({item->endPoint, item->farPoint, item->startPoint},
                             {0.0, closeRotation, 0.0}, {0.0, 0.4, 0.5});
    if (flag_ == 0) group->setValue(kAnimationIdKey, kLastAnimation);
    item->layer().addAnimation(group, "Close");
    item->setCenter(item->startPoint);
  }
  --flag_;
}

void VelkinMenu::collapseToClosePoint(bool tellClosed) {
  std::weak_ptr<VelkinMenu> weak = std::static_pointer_cast<VelkinMenu>(shared_from_this());
  ui::View::animate(kMoveDuration,
                    [this] {
                      for (const auto& item : menus_) item->setHidden(true);
                      moveAllItemTo(closePoint_);
                    },
                    [weak, tellClosed](bool) {
                      auto self = weak.lock();
                      if (!self || !tellClosed) return;
                      if (auto delegate = self->delegate_.lock()) {
                        delegate->VelkinMenuDidFinishAnimationClose(*self);
                      }
                    });
}

void VelkinMenu::animationDidStop(ui::Animation& animation, bool finished) {
  (void)finished;
  const std::string id = animation.valueForKey(kAnimationIdKey).stringValue();
  if (id == kLastAnimation) {
    collapseToClosePoint(true);
  } else if (id == kFirstAnimation) {
    if (auto delegate = delegate_.lock()) delegate->VelkinMenuDidFinishAnimationOpen(*this);
  }
}

std::shared_ptr<ui::AnimationGroup> VelkinMenu::choiceGroup(const gfx::Point& at, double scale) {
  auto group = base::make<ui::AnimationGroup>();
  group->setAnimations({keyframes("position.x", {at.x}, {0.3}), keyframes("position.y", {at.y}, {0.3}),
                        keyframes("transform.scale", {1.0, scale}),
                        keyframes("opacity", {1.0, 0.0})});
  group->setDuration(kChoiceDuration);
  group->setFillMode(ui::FillMode::Forwards);
  group->setRemovedOnCompletion(false);
  return group;
}

void VelkinMenu::VelkinMenuItemTouchesEnd(VelkinMenuItem& item) {
  auto keep = shared_from_this();
  if (&item == addButton_.get()) {
    setExpanding(!expanding_);
    return;
  }
  for (const auto& other : menus_) {
    if (other.get() == &item) {
      other->layer().addAnimation(choiceGroup(other->center(), 3.0), "blowup");
      other->setCenter(other->startPoint);
    }
  }
  for (const auto& other : menus_) {
    if (other.get() == &item) continue;
    other->layer().addAnimation(choiceGroup(other->center(), 0.01), "shrink");
    other->setCenter(other->startPoint);
  }
  expanding_ = false;
  std::weak_ptr<VelkinMenu> weak = std::static_pointer_cast<VelkinMenu>(shared_from_this());
  ui::View::animate(kChoiceDuration, [this] { addButton_->setTransform(gfx::AffineTransform()); },
                    [weak](bool) {
                      if (auto self = weak.lock()) self->collapseToClosePoint(false);
                    });
  if (auto delegate = delegate_.lock()) delegate->didSelectIndex(*this, item.tag() - kItemTagBase);
}

void VelkinMenu::VelkinMenuItemTouchesMoved(VelkinMenuItem& item, const ui::TouchSet& touches) {
  if (&item != addButton_.get() || expanding_ || touches.empty()) return;
  const gfx::Point location = touches.front()->locationInView(this);
  moveAllItemTo(location);
  startPoint_ = location;
  closePoint_ = location;
}

void VelkinMenu::VelkinMenuItemTouchesMoveEnd(VelkinMenuItem& item, const ui::TouchSet& touches) {
  if (&item != addButton_.get() || expanding_ || touches.empty()) return;
  const gfx::Point spot = getClosePoint(touches.front()->locationInView(this));
  ui::View::animate(kMoveDuration, [this, spot] { moveAllItemTo(spot); });
  startPoint_ = spot;
  closePoint_ = spot;
}

ui::View* VelkinMenu::hitTest(const gfx::Point& point) {
  if (animating_) return nullptr;
  if (expanding_) return ui::View::hitTest(point);
  if (!addButton_->frame().contains(point)) return nullptr;
  return ui::View::hitTest(point);
}

void VelkinMenu::touchesBegan(const ui::TouchSet& touches) {
  (void)touches;
  setExpanding(!expanding_);
}
