/*
 * Shows one song and drives the shared player for it. didInit() builds the subviews; reloadData()
 * fills them from the data source and the player's state, and runs after a change of source,
 * identifier or window. Taps and slider drags go to the player, whose callbacks update the display
 * through setPlaying() and setProgress() while the control is registered. The callbacks and the
 * stop action first check isUsingAudioDataSource(), so they do nothing while the player is on
 * another source.
 */
#include "UI/Common/Views/TabrinMusicControl.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Views/TabrinBufferingSlider.h"
#include "UI/Common/Views/TabrinMusicDataSource.h"

BASE_REGISTER_CLASS(TabrinMusicControl, ui::Control)

namespace {
std::shared_ptr<MusicPlayerManager> player() { return AudioPlayerManager::defaultMusicPlayerManager(); }
}  // namespace

TabrinMusicControl::TabrinMusicControl() = default;

TabrinMusicControl::TabrinMusicControl(bool withStopButton) : withStopButton_(withStopButton) {}

TabrinMusicControl::TabrinMusicControl(const gfx::Rect& frame) { (void)frame; }

TabrinMusicControl::~TabrinMusicControl() {
  // shared_from_this() cannot be used in a destructor, so the player gets the raw pointer. The
  // flag skips the call when leaving the window has already unregistered the control.
  if (registered_) player()->unregisterObserverWithAudioDataSource(this);
}

std::shared_ptr<TabrinMusicControl> TabrinMusicControl::initWithStopButton(bool withStopButton) {
  return base::make<TabrinMusicControl>(withStopButton);
}

// The setup needs shared_from_this(), which fails in a constructor because no shared_ptr owns the
// object yet.
void TabrinMusicControl::didInit() {
  ui::Control::didInit();
  setFrame(gfx::Rect(0, 0, 300, 200));
  // Called by its class name because this class overrides setBackgroundColor() to set the box
  // colour instead.
  ui::View::setBackgroundColor(gfx::Color::clear());
  bgColor_ = gfx::Color::clear();
  setIgnoreGlobalPanGesture(true);
  setUserInteractionEnabled(true);
  setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  std::weak_ptr<TabrinMusicControl> weak = std::static_pointer_cast<TabrinMusicControl>(shared_from_this());

  titleLabel_ = ui::Label::create(gfx::Rect(kInset, kInset, 300 - kInset - kInset, 18));
  titleLabel_->setFont(gfx::Font::systemFont(13.5));
  // A deep grey: the control also lies on the chat's green bubbles, where the mid grey reads
  // under 4.5:1.
  titleLabel_->setTextColor(gfx::Color::fromWhite(0.3));
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  addSubview(titleLabel_);

  playBtn_ = ui::Button::create();
  playBtn_->setFrame(gfx::Rect(kInset, kButtonRowY, 40, 40));
  playBtn_->setBackgroundColor(gfx::Color::clear());
  playBtn_->setImage(gfx::Image::named("common_music_btn_play_disabled"), ui::kControlStateDisabled);
  // The control owns the button, so a callback holding a strong pointer to the control would keep
  // both alive for ever.
  playBtn_->addTarget(weak, [weak](ui::Control&) {
    if (auto self = weak.lock()) self->actionPlayOrPause();
  }, ui::kControlEventTouchUpInside);
  // Stays disabled until reloadData() finds a source, a window and an identifier. The slider below
  // waits for the first progress report.
  playBtn_->setEnabled(false);
  addSubview(playBtn_);

  progressView_ = base::make<TabrinBufferingSlider>();
  progressView_->setEnabled(false);
  progressView_->setDelegate(weak);
  progressView_->setBackgroundColor(gfx::Color::clear());
  addSubview(progressView_);

  if (withStopButton_) {
    stopBtn_ = ui::Button::create();
    stopBtn_->setFrame(gfx::Rect(0, 0, 40, 40));
    stopBtn_->setBackgroundColor(gfx::Color::clear());
    stopBtn_->setImage(gfx::Image::named("common_music_btn_stop"), ui::kControlStateNormal);
    stopBtn_->setImage(gfx::Image::named("common_music_btn_stop"), ui::kControlStateHighlighted);
    stopBtn_->addTarget(weak, [weak](ui::Control&) {
      if (auto self = weak.lock()) self->actionStop();
    }, ui::kControlEventTouchUpInside);
    addSubview(stopBtn_);
  } else {
    rateLabel_ = ui::Label::create();
    rateLabel_->setFont(gfx::Font::systemFont(12));
    rateLabel_->setTextColor(gfx::Color::fromWhite(0.3));
    rateLabel_->setBackgroundColor(gfx::Color::clear());
    addSubview(rateLabel_);
    // This writes to the slider as well, so progressView_ must exist by now.
    setProgress(0, duration_);
  }
  setPlaying(false);
}

std::shared_ptr<AudioDataSource> TabrinMusicControl::selfSource() {
  // Casts down to the full class first: AudioDataSource is a separate base from the view classes,
  // and the pointer can convert to it only from there.
  return std::static_pointer_cast<TabrinMusicControl>(shared_from_this());
}

bool TabrinMusicControl::inUse() const { return player()->isUsingAudioDataSource(*this); }

void TabrinMusicControl::setDataSource(const std::shared_ptr<TabrinMusicDataSource>& dataSource) {
  if (dataSource_.lock() == dataSource) return;
  dataSource_ = dataSource;
  reloadData();
}

void TabrinMusicControl::setIdentifier(const std::string& identifier) {
  if (identifier_ == identifier) return;
  identifier_ = identifier;
  reloadData();
}

// Without a source or a window everything stays as shown; didMoveToWindow() calls this again once
// there is a window. Without an identifier only the title is updated.
void TabrinMusicControl::reloadData() {
  auto source = dataSource_.lock();
  if (!source || !window()) return;
  titleLabel_->setText(base::stringByDeletingPathExtension(source->musicName(*this)));
  if (identifier_.empty()) return;
  const base::Value meta = source->musicMetaData(*this);
  // The source gives milliseconds and duration_ holds seconds, so 215000 becomes 215. With no such
  // entry the earlier length stays.
  if (meta.isDictionary() && !meta["duration"].isNil()) duration_ = float(meta["duration"].doubleValue() / 1000);
  playBtn_->setEnabled(true);
  auto music = player();
  // A control that comes into a window while its song is playing takes over the player's position
  // instead of starting at zero.
  if (music->isUsingAudioDataSource(*this)) {
    setPlaying(music->isPlaying());
    setProgress(music->current(), music->duration());
  } else {
    setPlaying(false);
    setProgress(0, duration_);
  }
}

void TabrinMusicControl::setProgress(float progress, float total) {
  if (rateLabel_ && !rateLabel_->isHidden()) {
    // Fractions are dropped and hours are not split off: 75.8 of 215 seconds gives "1:15/3:35",
    // and 3725 seconds show as 62:05.
    const int p = int(progress), t = int(total);
    rateLabel_->setText(base::format("%d:%02d/%d:%02d", p / 60, p % 60, t / 60, t % 60));
  }
  progressView_->setMaximumValue(total);
  progressView_->setValue(progress);
  // The time label's width depends on its text, and the slider's width on the label's.
  setNeedsLayout();
}

// Swaps the button's pictures only; the player is neither started nor paused here.
void TabrinMusicControl::setPlaying(bool playing) {
  if (playing) {
    playBtn_->setImage(gfx::Image::named("common_audio_stop"), ui::kControlStateNormal);
    playBtn_->setImage(gfx::Image::named("common_audio_stop_touch"), ui::kControlStateHighlighted);
  } else {
    playBtn_->setImage(gfx::Image::named("common_music_btn_play"), ui::kControlStateNormal);
    playBtn_->setImage(gfx::Image::named("common_music_btn_play_touch"), ui::kControlStateHighlighted);
  }
}

void TabrinMusicControl::actionPlayOrPause() {
  auto music = player();
  // Loading counts as playing, so a tap during loading pauses too. A paused song fails this test
  // and goes to playAudioWithURL() again below.
  if (music->isUsingAudioDataSource(*this) && music->isLoadingOrPlaying()) {
    music->pausePlaying();
    setPlaying(false);
    return;
  }
  auto source = dataSource_.lock();
  if (!source) return;
  const std::string url = source->musicURL(*this);
  if (url.empty()) return;
  auto info = base::Value::dictionary();
  const std::string name = source->musicName(*this);
  if (!name.empty()) info.set("name", base::Value(name));
  if (!identifier_.empty()) info.set("identifier", base::Value(identifier_));
  info.set("url", base::Value(url));
  // Posted before playback is requested. The info has the URL in any case, the name and identifier
  // only when they are not empty.
  base::NotificationCenter::defaultCenter().post(AudioPlayerManager::kPlayMusicNotification, shared_from_this(), info);
  music->playAudioWithURL(url, selfSource());
  setPlaying(true);
}

void TabrinMusicControl::actionStop() {
  auto music = player();
  // clearAllStates() is not told a source, so this check keeps the button from ending a song
  // played for another one.
  if (!music->isUsingAudioDataSource(*this)) return;
  music->clearAllStates();
  setPlaying(false);
}

void TabrinMusicControl::stopPlayingIfNeeded() { player()->stopPlayingAudioDataSource(*this); }

bool TabrinMusicControl::hideRateLabel() const { return !rateLabel_ || rateLabel_->isHidden(); }

void TabrinMusicControl::setHideRateLabel(bool hide) {
  // With a stop button there is no time label: this does nothing, and hideRateLabel() returns
  // true.
  if (!rateLabel_) return;
  rateLabel_->setHidden(hide);
  setNeedsLayout();
}

void TabrinMusicControl::setBackgroundColor(const gfx::Color& color) { setBgColor(color); }

gfx::Size TabrinMusicControl::sizeThatFits(const gfx::Size& size) const { return gfx::Size(size.width, viewHeight()); }

void TabrinMusicControl::layoutSubviews() {
  const double w = bounds().size.width;
  if (rateLabel_ && rateLabel_->isHidden()) {
    // At a width of 300 the slider runs from 50 to 290.
    progressView_->setFrame(gfx::Rect(kSliderX, kButtonRowY, w - kInset - kSliderX - kInset, 35));
    return;
  }
  // The stop button keeps its size, while the label is measured anew for its current text. For the
  // 40-wide button at a width of 300, x is 255 and the slider is 195 wide, ending at 245, 10
  // points before the button.
  ui::View* right = stopBtn_ ? static_cast<ui::View*>(stopBtn_.get()) : rateLabel_.get();
  gfx::Size size = right->frame().size;
  if (rateLabel_) size = rateLabel_->sizeThatFits(gfx::Size(w, 40));
  const double x = w - kInset - size.width;
  right->setFrame(gfx::Rect(x, kButtonRowY + 20 - size.height / 2, size.width, size.height));
  progressView_->setFrame(gfx::Rect(kSliderX, kButtonRowY, x - 60, 35));
}

void TabrinMusicControl::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  (void)rect;
  const gfx::Rect area = bounds();
  context.beginPath();
  // The half-point inset keeps the 1-point border, which is stroked along the middle of this path,
  // inside the bounds.
  context.addRoundedRect(area.insetBy(0.5, 0.5), 8);
  context.setFillColor(bgColor_);
  context.fillPath();
  if (hasBorderColor_) {
    context.beginPath();
    context.addRoundedRect(area.insetBy(0.5, 0.5), 8);
    context.setStrokeColor(borderColor_);
    context.setLineWidth(1);
    context.strokePath();
  }
  if (hasLineColor_) {
    context.setFillColor(lineColor_);
    // Lies at y 28, between the title, which ends at 23, and the button row at 34.
    context.fillRect(gfx::Rect(kInset, kInset + 23, area.size.width - 10, 1));
  }
}

void TabrinMusicControl::didMoveToWindow() {
  auto music = player();
  if (window()) {
    music->registerObserverWithAudioDataSource(selfSource());
    registered_ = true;
  } else {
    music->unregisterObserverWithAudioDataSource(this);
    registered_ = false;
  }
  // Catches up with what the player did while the control was not registered; with no window it
  // returns at once.
  reloadData();
}

void TabrinMusicControl::playStateChanged(AudioPlayerManager& manager) {
  if (!manager.isUsingAudioDataSource(*this)) return;
  setPlaying(manager.isLoadingOrPlaying());
}

void TabrinMusicControl::playProgressChanged(AudioPlayerManager& manager, double duration, double currentTime,
                                             double bufferedTime) {
  if (!manager.isUsingAudioDataSource(*this)) return;
  duration_ = float(duration);
  setProgress(float(currentTime), duration_);
  progressView_->setBufferedValue(float(bufferedTime));
  progressView_->setEnabled(true);
}

void TabrinMusicControl::playFinished(AudioPlayerManager& manager, bool successfully, float duration) {
  (void)successfully;
  if (!manager.isUsingAudioDataSource(*this)) return;
  // A stopped song has no length left to report; the one known stays on show.
  if (duration > 0) duration_ = duration;
  // After a stop that reports length 0, with 215 known, the label reads "0:00/3:35". The button's
  // picture is left to playStateChanged().
  setProgress(0, duration_);
  progressView_->setBufferedValue(0);
}

void TabrinMusicControl::actionBeginChangingProgress() { player()->prepareChangingProgressWithAudioDataSource(*this); }

// The slider's maximum is the length in seconds, so its value is a position in seconds. The calls
// before and after this one prepare and commit the change.
void TabrinMusicControl::actionChangeProgress() { player()->changeProgress(progressView_->value(), *this); }

void TabrinMusicControl::actionEndChangingProgress() { player()->commitChangingProgressWithAudioDataSource(*this); }
