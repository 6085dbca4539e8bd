#include "UI/Common/Views/TimeScatterBar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/ImageView.h"

BASE_REGISTER_CLASS(TimeScatterBar, ui::View)

namespace {
constexpr double kBandTop = 5;
constexpr double kBandHeight = 10;
}  // namespace

TimeScatterBar::TimeScatterBar() = default;
TimeScatterBar::TimeScatterBar(const gfx::Rect& frame) : ui::View(frame) {}
TimeScatterBar::~TimeScatterBar() = default;

std::shared_ptr<TimeScatterBar> TimeScatterBar::create(const gfx::Rect& frame,
                                                       const base::Value& inUseData) {
  auto bar = base::make<TimeScatterBar>(frame);
  bar->setBackgroundColor(gfx::Color::white());
  bar->maxSpan_ = 1440;
  bar->scale_ = frame.width() / bar->maxSpan_;
  bar->bgView_ = ui::View::create(gfx::Rect(0, kBandTop, frame.width(), kBandHeight));
  bar->bgView_->setBackgroundColor(gfx::Color::fromRGB255(148, 148, 148));
  bar->addSubview(bar->bgView_);
  bar->currentView_ = ui::ImageView::create(gfx::Rect());
  bar->currentView_->setBackgroundColor(gfx::Color::fromRGB255(94, 154, 178));
  bar->addSubview(bar->currentView_);
  bar->refreshOneDate(inUseData);
  bar->setClipsToBounds(true);
  return bar;
}

gfx::Rect TimeScatterBar::spanRect(const std::string& start, const base::Value& length) const {
  const double x = std::trunc(scale_ * base::Value(start).doubleValue());
  const double w = std::max(1.0, std::trunc(scale_ * length.doubleValue()));
  return gfx::Rect(x, kBandTop, w, kBandHeight);
}

void TimeScatterBar::refreshOneDate(const base::Value& data) {
  clearView();
  setinUseData(data);
}

void TimeScatterBar::setinUseData(const base::Value& data) {
  if (!data.isDictionary()) return;
  for (const auto& [start, length] : data.dictionaryRef()->entries()) {
    auto span = ui::View::create(spanRect(start, length));
    span->setBackgroundColor(gfx::Color::fromRGB255(240, 119, 105));
    addSubview(span);
    TLOG_TRACE("inUseV:%@", span->description());
  }
}

void TimeScatterBar::setCurrentData(const base::Value& data) {
  if (!data.isDictionary()) return;
  for (const auto& [start, length] : data.dictionaryRef()->entries()) {
    currentView_->setFrame(spanRect(start, length));
    TLOG_TRACE("currentView:%@", currentView_->description());
  }
}

void TimeScatterBar::clearView() {
  std::vector<std::shared_ptr<ui::View>> spans;
  for (const auto& sub : subviews()) {
    if (sub != bgView_ && sub != currentView_) spans.push_back(sub);
  }
  for (const auto& span : spans) span->removeFromSuperview();
}
