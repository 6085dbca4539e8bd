/*
 * Builds the playback bar under the caption text and passes its input on to a weakly held
 * delegate. The slider is the one store of position and total: the setters write to it, and the
 * time label is always made from what it holds. Both buttons live as long as the view, but only
 * _firstButton sits in the bar, and swapping it lays the bar out again. The height is the base
 * caption's height plus the bar, so the bar remains when the caption is hidden.
 */
#include "UI/Browser/View/VXAVCaptionView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "UI/Browser/View/VXAVCaptionViewDelegate.h"
#include "UI/Common/Views/TabrinBufferingSlider.h"

BASE_REGISTER_CLASS(VXAVCaptionView, VXCaptionView)

namespace {

constexpr double kBarButtonWidth = 44;
constexpr double kGlyphSize = 20;

// The bar's play and pause glyphs, white as the browser's toolbar arrows, drawn once.
std::shared_ptr<gfx::Image> glyph(bool pause, double alpha) {
  // Drawn at the screen's scale in a 20-point square. The pause bars span x 4 to 8.5 and 11.5 to
  // 16, which leaves 4 points free on either side.
  gfx::ImageContext context(gfx::Size(kGlyphSize, kGlyphSize), false, gfx::Screen::scale());
  context.setFillColor(gfx::Color::fromRGBA(1, 1, 1, alpha));
  if (pause) {
    context.fillRect(gfx::Rect(4, 3, 4.5, 14));
    context.fillRect(gfx::Rect(11.5, 3, 4.5, 14));
  } else {
    context.beginPath();
    context.moveTo(5, 2.5);
    context.lineTo(17, 10);
    context.lineTo(5, 17.5);
    context.closePath();
    context.fillPath();
  }
  return context.takeImage();
}

std::shared_ptr<ui::Button> barButton(bool pause) {
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, kBarButtonWidth, VXAVCaptionView::kBarHeight));
  // [play, pause][enabled, disabled]
  static const std::shared_ptr<gfx::Image> images[2][2] = {{glyph(false, 1), glyph(false, 0.35)},
                                                           {glyph(true, 1), glyph(true, 0.35)}};
  // The bool picks the row: false is 0 (play), true is 1 (pause). The static table is filled on
  // the first call and shared by the buttons of later caption views.
  button->setImage(images[pause][0], ui::kControlStateNormal);
  button->setImage(images[pause][1], ui::kControlStateDisabled);
  return button;
}

// Whole seconds of a time; what is not a finite, positive number is 0.
int wholeSeconds(float seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  return static_cast<int>(std::min(seconds, 1e9f));
}

}  // namespace

VXAVCaptionView::VXAVCaptionView() = default;

VXAVCaptionView::~VXAVCaptionView() = default;

// The base call reaches the setupCaption override below, so the bar and its controls exist once it
// returns.
void VXAVCaptionView::didInit() {
  VXCaptionView::didInit();
  setIgnoreGlobalPanGesture(true);
  setUserInteractionEnabled(true);
}

void VXAVCaptionView::setupCaption() {
  VXCaptionView::setupCaption();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // The button handlers hold the view weakly through this helper. A strong pointer would form a
  // cycle, as the view owns the buttons that own the handlers.
  auto self = [weakSelf] { return std::static_pointer_cast<VXAVCaptionView>(weakSelf.lock()); };

  // The bar, in the browser's black toolbar style.
  _toolbar = ui::View::create(gfx::Rect(0, 0, bounds().width(), kBarHeight));
  _toolbar->setBackgroundColor(gfx::Color::fromRGBA(0, 0, 0, 0.6));
  addSubview(_toolbar);

  _progressLabel = ui::Label::create(gfx::Rect());
  _progressLabel->setTextColor(gfx::Color::white());
  _progressLabel->setBackgroundColor(gfx::Color::clear());
  _progressLabel->setFont(gfx::Font::systemFont(15));
  _progressLabel->setText("00.0/00.0");
  // The size measured for this text is the one layoutToolbar reads back from the label's frame and
  // keeps.
  _progressLabel->sizeToFit();

  _slider = base::make<TabrinBufferingSlider>(gfx::Rect(0, 0, kSliderWidth, kSliderHeight));
  _slider->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  _slider->setMaximumValue(0);
  _slider->setValue(0);
  // The slider delegate is a second base of this class, so it is reached from the shared object
  // pointer by a runtime cast.
  _slider->setDelegate(std::dynamic_pointer_cast<TabrinBufferingSliderDelegate>(shared_from_this()));

  _playBtn = barButton(false);
  _playBtn->addTarget(weakSelf, [self](ui::Control&) { if (auto s = self()) s->actionPlay(); },
                      ui::kControlEventTouchUpInside);
  _pauseBtn = barButton(true);
  _pauseBtn->addTarget(weakSelf, [self](ui::Control&) { if (auto s = self()) s->actionPause(); },
                       ui::kControlEventTouchUpInside);

  _toolbar->addSubview(_slider);
  _toolbar->addSubview(_progressLabel);
  // Comes last because it runs layoutToolbar, which reads the label and the slider.
  setFirstButton(_playBtn);
}

// Showing the button already in place does nothing, so repeated state reports cost no layout. The
// button taken out stays alive through _playBtn or _pauseBtn.
void VXAVCaptionView::setFirstButton(const std::shared_ptr<ui::Button>& button) {
  if (_firstButton == button) return;
  if (_firstButton) _firstButton->removeFromSuperview();
  _firstButton = button;
  _toolbar->addSubview(_firstButton);
  layoutToolbar();
}

void VXAVCaptionView::showStopButton() { setFirstButton(_pauseBtn); }

void VXAVCaptionView::showPlayButton() { setFirstButton(_playBtn); }

// Both buttons are switched, including the one outside the bar, so a later swap shows the right
// state.
void VXAVCaptionView::setUIEnabled(bool enabled) {
  _playBtn->setEnabled(enabled);
  _pauseBtn->setEnabled(enabled);
  _slider->setEnabled(enabled);
}

void VXAVCaptionView::setMaxProgress(float seconds) {
  // An endless stream may report an infinite or NaN duration; the slider then gets an empty range.
  _slider->setMaximumValue(std::isfinite(seconds) ? seconds : 0);
  _slider->update();
}

// The maximum is left alone, so the label goes back to zero against the same total.
void VXAVCaptionView::reset() {
  setProgress(0);
  showPlayButton();
}

void VXAVCaptionView::setProgress(float seconds) {
  _slider->setValue(seconds);
  updateProgressLabel();
}

void VXAVCaptionView::setProgress(float seconds, float buffered) {
  _slider->setValue(seconds);
  _slider->setBufferedValue(buffered);
  updateProgressLabel();
}

// For 75.9 of 200 seconds this gives "1:15/3:20". Minutes are not carried into hours: 3600 seconds
// read "60:00".
std::string VXAVCaptionView::progressText(float value, float maximum) {
  const int played = wholeSeconds(value);
  const int total = wholeSeconds(maximum);
  return base::format("%d:%02d/%d:%02d", played / 60, played % 60, total / 60, total % 60);
}

void VXAVCaptionView::updateProgressLabel() {
  _progressLabel->setText(progressText(_slider->value(), _slider->maximumValue()));
}

gfx::Size VXAVCaptionView::sizeThatFits(const gfx::Size& size) const {
  gfx::Size fit = VXCaptionView::sizeThatFits(size);
  fit.height += kBarHeight;
  return fit;
}

void VXAVCaptionView::layoutSubviews() {
  VXCaptionView::layoutSubviews();
  const double width = bounds().width();
  const double textHeight = VXCaptionView::sizeThatFits(gfx::Size(width, 0)).height;
  // The base gives a hidden caption height 0, which puts the bar at the top. The frame is set
  // before layoutToolbar, which measures the toolbar's own bounds.
  _toolbar->setFrame(gfx::Rect(0, textHeight, width, kBarHeight));
  layoutToolbar();
}

// Button, slider and label left to right with equal room around them, as a bar without
// flexible items spreads them.
void VXAVCaptionView::layoutToolbar() {
  if (!_toolbar || !_firstButton) return;
  const double width = _toolbar->bounds().width();
  const double h = _toolbar->bounds().height();
  const double labelWidth = _progressLabel->frame().width();
  const double used = kBarButtonWidth + kSliderWidth + labelWidth;
  // Three items leave four gaps. With a width of 320 and a 60-point label, 304 points are used and
  // each gap is 4: button at 4, slider at 52, label at 256. When the items need more than the
  // width the gap stays 0 and they run on past the right edge.
  const double gap = std::max(0.0, (width - used) / 4);
  double x = gap;
  _firstButton->setFrame(gfx::Rect(x, (h - kBarHeight) / 2, kBarButtonWidth, kBarHeight));
  x += kBarButtonWidth + gap;
  _slider->setFrame(gfx::Rect(x, std::floor((h - kSliderHeight) / 2), kSliderWidth, kSliderHeight));
  x += kSliderWidth + gap;
  const double labelHeight = _progressLabel->frame().height();
  _progressLabel->setFrame(gfx::Rect(x, std::floor((h - labelHeight) / 2), labelWidth, labelHeight));
}

void VXAVCaptionView::actionBeginChangingProgress() {
  if (auto d = delegate()) d->actionBeginChangingProgress();
}

// The label is refreshed after the delegate has run, so it shows any position the page set in
// response, and it follows the drag even with no delegate.
void VXAVCaptionView::actionChangeProgress() {
  if (auto d = delegate()) d->actionChangeProgress(_slider->value());
  updateProgressLabel();
}

void VXAVCaptionView::actionEndChangingProgress() {
  if (auto d = delegate()) d->actionEndChangingProgress();
}

void VXAVCaptionView::actionPlay() {
  if (auto d = delegate()) d->actionPlay();
}

void VXAVCaptionView::actionPause() {
  if (auto d = delegate()) d->actionPause();
}
