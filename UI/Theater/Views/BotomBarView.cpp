/*
 * Builds the bar's controls once in didInit, with frames for a first layout, and moves them in
 * update, which works from the frame the view has at that moment. Taps run through weak handlers
 * to the event methods, which pass them to the delegate; it is locked anew for each tap, so once
 * it is gone nothing is sent. Full screen and definition flip their own button before reporting,
 * while play reports without flipping, so its picture changes only when other code sets the
 * selected state. The slider's range has to be set before a position, because positions outside
 * the range are dropped.
 */
#include "UI/Theater/Views/BotomBarView.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageContext.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Slider.h"
#include "UI/Theater/Views/DefinaitonButton.h"

BASE_REGISTER_CLASS(BotomBarView, ui::View)

namespace {

std::shared_ptr<ui::Button> makeBottomBarButton(const gfx::Rect& frame) {
  return ui::Button::create(ui::ButtonType::Custom, frame);
}

}  // namespace

BotomBarView::BotomBarView() = default;
BotomBarView::BotomBarView(const gfx::Rect& frame) : ui::View(frame) {}
BotomBarView::~BotomBarView() = default;

std::shared_ptr<BotomBarView> BotomBarView::create(const gfx::Rect& frame) { return base::make<BotomBarView>(frame); }

void BotomBarView::didInit() {
  ui::View::didInit();
  const double w = bounds().width();
  // shared_from_this needs a shared_ptr that already owns the view, which is not yet so in a
  // constructor, so the controls are wired here. The handlers capture the weak pointer because the
  // bar owns its buttons: a strong capture would form a cycle and keep the bar alive.
  std::weak_ptr<BotomBarView> weak = std::static_pointer_cast<BotomBarView>(shared_from_this());

  backImageView_ = ui::ImageView::create(bounds());
  backImageView_->setImage(gfx::Image::named("bottomBarBack"));
  addSubview(backImageView_);

  playButton_ = makeBottomBarButton(gfx::Rect(10, 5, 25, 25));
  playButton_->setBackgroundImage(gfx::Image::named("play.png"), ui::kControlStateNormal);
  playButton_->setBackgroundImage(gfx::Image::named("playLighted.png"), ui::kControlStateHighlighted);
  playButton_->setBackgroundImage(gfx::Image::named("pause.png"), ui::kControlStateSelected);
  // Selected shows the pause picture, so the bar starts out as if playing.
  playButton_->setSelected(true);
  playButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->playButtonEvent();
  }, ui::kControlEventTouchUpInside);
  addSubview(playButton_);

  // Live streams have no position to drag to: the slider and the labels stay hidden and
  // untouchable, but follow the stream so a later layout could show them.
  playSlider_ = ui::Slider::create(gfx::Rect(45, 0, 230, 10));
  playSlider_->setUserInteractionEnabled(false);
  playSlider_->setHidden(true);
  addSubview(playSlider_);

  // With w = 320 this label starts at 2 * 320 / 3 - 15 = 198.3 and is 40 wide, the duration label
  // runs from 238.3 to 283.3 and the full-screen button from 288.3 to 313.3. Each frame is derived
  // from the one before, so a change here moves all three.
  currentPlayTimeLabel_ = ui::Label::create(gfx::Rect(2 * w / 3 - 15, 15, w / 8, 15));
  currentPlayTimeLabel_->setTextColor(gfx::Color::white());
  currentPlayTimeLabel_->setBackgroundColor(gfx::Color::clear());
  currentPlayTimeLabel_->setTextAlignment(gfx::TextAlignment::Right);
  currentPlayTimeLabel_->setFont(gfx::Font::systemFont(8));
  currentPlayTimeLabel_->setText("0:00:00");
  currentPlayTimeLabel_->setHidden(true);
  addSubview(currentPlayTimeLabel_);

  const gfx::Rect current = currentPlayTimeLabel_->frame();
  movieDurationLabel_ = ui::Label::create(gfx::Rect(current.minX() + current.width(), 15, current.width() + 5, 15));
  movieDurationLabel_->setTextColor(gfx::Color::gray());
  movieDurationLabel_->setBackgroundColor(gfx::Color::clear());
  movieDurationLabel_->setTextAlignment(gfx::TextAlignment::Left);
  movieDurationLabel_->setFont(gfx::Font::systemFont(8));
  movieDurationLabel_->setText("/0:00:00");
  movieDurationLabel_->setHidden(true);
  addSubview(movieDurationLabel_);

  const gfx::Rect duration = movieDurationLabel_->frame();
  fullScreenButton_ = makeBottomBarButton(gfx::Rect(duration.maxX() + 5, 5, 25, 25));
  fullScreenButton_->setBackgroundImage(gfx::Image::named("fullScreen.png"), ui::kControlStateNormal);
  fullScreenButton_->setBackgroundImage(gfx::Image::named("quitFullScreen.png"), ui::kControlStateSelected);
  fullScreenButton_->setBackgroundImage(gfx::Image::named("fullScreenDisabled.png"), ui::kControlStateDisabled);
  fullScreenButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->fullScreenButtonEvent();
  }, ui::kControlEventTouchUpInside);
  addSubview(fullScreenButton_);

  messageButton_ = makeBottomBarButton(gfx::Rect(w - 100, 12, 30, 30));
  messageButton_->setBackgroundImage(gfx::Image::named("movieChatInput"), ui::kControlStateNormal);
  messageButton_->setHidden(true);
  messageButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->messageButtonAction();
  }, ui::kControlEventTouchUpInside);
  addSubview(messageButton_);

  definitionButton_ = base::make<DefinaitonButton>(gfx::Rect(w - 130, 10, 72, 40));
  definitionButton_->setBackgroundImage(gfx::Image::named("definitionButtonBack"), ui::kControlStateNormal);
  definitionButton_->setBackgroundImage(gfx::Image::named("definationButtonSelected"), ui::kControlStateSelected);
  definitionButton_->setImage(scaleToSize(gfx::Image::named("arrow"), gfx::Size(12, 12)), ui::kControlStateNormal);
  definitionButton_->setTitle("自动", ui::kControlStateNormal);
  definitionButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  if (auto* title = definitionButton_->titleLabel()) title->setFont(gfx::Font::systemFont(16));
  definitionButton_->setImageEdgeInsets(gfx::EdgeInsets{10, 45, 10, 7});
  definitionButton_->setTitleEdgeInsets(gfx::EdgeInsets{-5, -5, -5, 32});
  // Stays hidden until update(2); the other two layouts hide it again.
  definitionButton_->setHidden(true);
  definitionButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->definitionButtonAction();
  }, ui::kControlEventTouchUpInside);
  addSubview(definitionButton_);
}

// The picture is stretched to fill the size, so its proportions change when the ratios differ: 24
// by 12 drawn into 12 by 12 is squeezed to half its width. A null image or a size without area
// gives back the input itself, so null stays null.
std::shared_ptr<gfx::Image> BotomBarView::scaleToSize(const std::shared_ptr<gfx::Image>& image, const gfx::Size& size) {
  if (!image || size.width <= 0 || size.height <= 0) return image;
  gfx::ImageContext context(size, false, 1.0);
  context.drawImage(*image, gfx::Rect(0, 0, size.width, size.height));
  return context.image();
}

// Sends the state as it is at the tap and leaves the button alone; whoever starts or pauses
// playback has to set the selected state afterwards.
void BotomBarView::playButtonEvent() {
  if (auto d = delegate()) d->playButton(playButton_->isSelected());
}

// The flip comes first and does not depend on a delegate, so the picture changes even when nobody
// is told.
void BotomBarView::fullScreenButtonEvent() {
  fullScreenButton_->setSelected(!fullScreenButton_->isSelected());
  if (auto d = delegate()) d->fullScreen(fullScreenButton_->isSelected());
}

void BotomBarView::definitionButtonAction() {
  definitionButton_->setSelected(!definitionButton_->isSelected());
  definitionButton_->rotateImageView();
  if (auto d = delegate()) d->defination(definitionButton_->isSelected());
}

void BotomBarView::messageButtonAction() {
  if (auto d = delegate()) d->messageButton();
}

// Set the view's frame before calling this, since all positions are computed from its width and
// height. A status other than 0, 1 or 2 resizes only the background and leaves the other controls
// as they were.
void BotomBarView::update(int screenStatus) {
  const double w = frame().width();
  const double h = frame().height();
  backImageView_->setFrame(bounds());
  if (screenStatus == 0) {
    playButton_->setFrame(gfx::Rect(10, 5, 20, 20));
    // Leaves h + 10 free at both ends: with w = 320 and h = 35 the slider starts at 45 and is 320
    // - 90 = 230 wide.
    playSlider_->setFrame(gfx::Rect(h + 10, 5, w - 2 * (h + 10), 10));
    currentPlayTimeLabel_->setFrame(gfx::Rect(2 * w / 3 - 15, 15, w / 8, 15));
    currentPlayTimeLabel_->setFont(gfx::Font::systemFont(8));
    const double cw = currentPlayTimeLabel_->frame().width();
    movieDurationLabel_->setFrame(gfx::Rect(2 * w / 3 - 15 + cw, 15, cw + 5, 15));
    movieDurationLabel_->setFont(gfx::Font::systemFont(8));
    const gfx::Rect duration = movieDurationLabel_->frame();
    fullScreenButton_->setFrame(gfx::Rect(duration.maxX(), 5, 25, 25));
    definitionButton_->setHidden(true);
    messageButton_->setHidden(true);
  } else if (screenStatus == 1 || screenStatus == 2) {
    // The side follows the bar's height: h = 55 gives a 40 by 40 button from y = 10 to 50. The bar
    // must be higher than 15 for the button to have any size.
    playButton_->setFrame(gfx::Rect(15, 10, h - 15, h - 15));
    // Half of the slider's height lies above the bar, so its middle falls on the bar's top edge.
    playSlider_->setFrame(gfx::Rect(0, -5, w, 10));
    currentPlayTimeLabel_->setFrame(gfx::Rect(h + 20, (h - 25) / 2, w / 6, 25));
    currentPlayTimeLabel_->setFont(gfx::Font::systemFont(15));
    const double cw = currentPlayTimeLabel_->frame().width();
    movieDurationLabel_->setFrame(gfx::Rect(h + 20 + cw, (h - 25) / 2, w / 6 + 20, 25));
    movieDurationLabel_->setFont(gfx::Font::systemFont(15));
    // The chat-input button (w - 100 to w - 70) and the definition button share the space left of
    // full screen, so each branch shows one and hides the other.
    if (screenStatus == 1) {
      fullScreenButton_->setFrame(gfx::Rect(w - 50, (h - 30) / 2, 30, 30));
      definitionButton_->setFrame(gfx::Rect(w - 110, 18, 45, 25));
      definitionButton_->setHidden(true);
      messageButton_->setFrame(gfx::Rect(w - 100, 12, 30, 30));
      messageButton_->setHidden(false);
    } else {
      fullScreenButton_->setFrame(gfx::Rect(w - 50, (h - 40) / 2, 40, 40));
      // Ends at w - 58, which leaves 8 points before the full-screen button.
      definitionButton_->setFrame(gfx::Rect(w - 130, 10, 72, 40));
      definitionButton_->setHidden(false);
      messageButton_->setHidden(true);
    }
  }
}

// Fractions are cut, not rounded: 3725.9 gives 1 hour, 125.9 / 60 = 2 minutes and 125 % 60 = 5
// seconds, so "1:02:05". Hours do not wrap at a day: 90000 gives "25:00:00".
std::string BotomBarView::timeText(double seconds) {
  const int hours = static_cast<int>(seconds / 3600);
  const int minutes = static_cast<int>((seconds - 3600.0 * hours) / 60);
  const int secs = static_cast<int>(seconds - 3600.0 * hours) % 60;
  return base::format("%d:%02d:%02d", hours, minutes, secs);
}

void BotomBarView::setSliderMinValue(float minValue, float maxValue) {
  // A live stream has no length (NaN): its range is empty at 0.
  if (!std::isfinite(maxValue)) maxValue = 0;
  // Infinity is replaced as well as NaN, so timeText casts a finite number to int. With both ends
  // at 0, setSliderCurrentValue accepts only 0.
  if (!std::isfinite(minValue)) minValue = 0;
  playSlider_->setMinimumValue(minValue);
  playSlider_->setMaximumValue(maxValue);
  movieDurationLabel_->setText("/" + timeText(maxValue));
}

void BotomBarView::setSliderCurrentValue(float value, bool animated) {
  // The test is a negated "inside the range" because comparisons with NaN are false; testing for
  // "below or above" would let NaN through to the slider and the label.
  if (!(playSlider_->minimumValue() <= value && value <= playSlider_->maximumValue())) return;
  playSlider_->setValue(value, animated);
  currentPlayTimeLabel_->setText(timeText(value));
}
