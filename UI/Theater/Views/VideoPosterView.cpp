/*
 * Builds the poster's controls from a registered layout and keeps them in step with a programme, a
 * channel state, a playing flag and a count of seconds. setChannelState and setPlaying store their
 * values, and update then turns both into what is hidden, what is shown and how wide the
 * programme's line may be. updateCount lays the countdown, its suffix and the shade beneath them
 * out from one another, so the suffix must already have its size from setChannelState. The
 * description panel is built when first opened, from the programme held at that moment, and is
 * dropped again once it has closed.
 */
#include "UI/Theater/Views/VideoPosterView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/Base/DateFormatter.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(VideoPosterView, ui::View)

namespace {

constexpr const char* kPosterStartPattern = "MM-dd HH:mm 播放";
constexpr double kPosterSuffixGap = 5;

// shared_from_this needs the poster to be owned by a shared_ptr already, so neither this nor what
// calls it may run in a constructor.
std::weak_ptr<VideoPosterView> weakPoster(VideoPosterView& poster) {
  return std::static_pointer_cast<VideoPosterView>(poster.shared_from_this());
}

// The poster owns its buttons and a button keeps its handler, so a strong pointer in the handler
// would be a cycle that keeps the poster alive. The weak one is locked at each tap, and a tap
// after the poster has gone does nothing.
void wirePosterButton(VideoPosterView& poster, ui::Button& button, void (VideoPosterView::*action)(ui::Control&)) {
  auto weak = weakPoster(poster);
  button.addTarget(
      weak,
      [weak, action](ui::Control& sender) {
        if (auto self = weak.lock()) ((*self).*action)(sender);
      },
      ui::kControlEventTouchUpInside);
}

std::shared_ptr<ui::Label> posterLabel(const gfx::Rect& frame, double size, bool bold = false) {
  auto label = ui::Label::create(frame);
  label->setFont(bold ? gfx::Font::boldSystemFont(size) : gfx::Font::systemFont(size));
  label->setTextColor(gfx::Color::white());
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

// The poster, 320 x 203: the cover filling it, the countdown over its upper left, the play
// button in the middle, and the 30-point state bar along the bottom with the programme's name
// and time, the playing mark and the description button.
ui::Interface buildVideoPosterView() {
  const double w = 320;
  const double h = VideoPosterView::kPosterHeight;
  const double bar = VideoPosterView::kStateBarHeight;
  // The figures below are for a poster 320 wide. The autoresizing masks carry the layout over to
  // other widths, so a control added here needs a mask that fits its edge.
  auto poster = base::make<VideoPosterView>(gfx::Rect(0, 0, w, h));
  poster->setBackgroundColor(gfx::Color::fromRGB255(34, 34, 34));
  // The description panel waits below the state bar and reaches past the poster's lower edge;
  // without clipping, that part would show over whatever lies under the poster.
  poster->setClipsToBounds(true);

  // The cover ends where the state bar begins: the player goes into it, and its bottom bar
  // (play, full screen, definitions) must not lie under the state bar.
  auto cover = ui::ImageView::create(gfx::Rect(0, 0, w, h - bar));
  cover->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  // The still fills the player's place, cropped to its shape, never stretched into it.
  cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  // An aspect-fill image may be larger than its view, and clipping keeps the overflow out of the
  // state bar's strip.
  cover->setClipsToBounds(true);
  cover->setUserInteractionEnabled(true);
  poster->addSubview(cover);

  auto countDown = posterLabel(gfx::Rect(12, 12, 120, 26), 22, true);
  countDown->setShadowColor(gfx::Color::fromWhite(0, 0.6));
  poster->addSubview(countDown);
  auto countType = posterLabel(gfx::Rect(137, 17, 60, 18), 14);
  countType->setShadowColor(gfx::Color::fromWhite(0, 0.6));
  poster->addSubview(countType);

  // Centred in the cover's area and not in the whole poster: x is (320 - 60) / 2 = 130 and y is
  // (203 - 30 - 60) / 2 = 56.5.
  auto play = ui::Button::create(ui::ButtonType::Custom, gfx::Rect((w - 60) / 2, (h - bar - 60) / 2, 60, 60));
  play->setImage(gfx::Image::named("theater_channel_play_btn"), ui::kControlStateNormal);
  play->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin | ui::kAutoresizingFlexibleRightMargin);
  poster->addSubview(play);

  auto stateBar = ui::View::create(gfx::Rect(0, h - bar, w, bar));
  stateBar->setBackgroundColor(gfx::Color::fromWhite(0, 0.55));
  stateBar->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleTopMargin);
  auto left = posterLabel(gfx::Rect(10, 0, w - 140, bar), 13);
  left->setAutoresizingMask(ui::kAutoresizingFlexibleWidth);
  stateBar->addSubview(left);
  // Spans x 195 to 280 and ends just before the description button at 285. The text is
  // right-aligned, so short words leave free space on their left, which update gives to the
  // programme's line.
  auto right = posterLabel(gfx::Rect(w - 125, 0, 85, bar), 13);
  right->setTextAlignment(gfx::TextAlignment::Right);
  right->setTextColor(gfx::Color::fromRGB255(255, 204, 0));
  right->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
  stateBar->addSubview(right);
  auto showDesc = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(w - 35, 0, 30, bar));
  showDesc->setImage(gfx::Image::named("theater_channel_desc_btn"), ui::kControlStateNormal);
  showDesc->setAutoresizingMask(ui::kAutoresizingFlexibleLeftMargin);
  stateBar->addSubview(showDesc);
  poster->addSubview(stateBar);

  // The poster is already held by a shared_ptr here, as setOutlets needs for wiring the
  // description button.
  poster->setOutlets(cover, countDown, countType, stateBar, left, right, showDesc, play);
  ui::Interface layout;
  layout.topLevel.push_back(poster);
  layout.outlets = {{"coverView", cover},     {"countDownLabel", countDown}, {"countTypeLabel", countType},
                    {"leftStateLabel", left}, {"rightStateLabel", right},    {"showDescBtn", showDesc},
                    {"playBtn", play}};
  return layout;
}

// The initializer runs with the program's static initialization and makes the layout known by its
// name. The order between source files is not fixed, so loadFromLayout should not be called from
// another file's static initializer.
const bool kVideoPosterViewRegistered =
    ui::InterfaceRegistry::registerInterface(VideoPosterView::kLayout, buildVideoPosterView);

}  // namespace

VideoPosterView::VideoPosterView() = default;
VideoPosterView::VideoPosterView(const gfx::Rect& frame) : ui::View(frame) {}
VideoPosterView::~VideoPosterView() = default;

// Takes the last top-level object of the layout, which is the poster as the builder pushes nothing
// else. The cast gives null for an object of another class.
std::shared_ptr<VideoPosterView> VideoPosterView::loadFromLayout() {
  return std::dynamic_pointer_cast<VideoPosterView>(ui::InterfaceRegistry::load(kLayout).lastTopLevel());
}

void VideoPosterView::setOutlets(std::shared_ptr<ui::ImageView> cover, std::shared_ptr<ui::Label> countDown,
                                 std::shared_ptr<ui::Label> countType, std::shared_ptr<ui::View> stateBar,
                                 std::shared_ptr<ui::Label> leftState, std::shared_ptr<ui::Label> rightState,
                                 std::shared_ptr<ui::Button> showDesc, std::shared_ptr<ui::Button> play) {
  coverView_ = std::move(cover);
  countDownLabel_ = std::move(countDown);
  countTypeLabel_ = std::move(countType);
  stateBarView_ = std::move(stateBar);
  leftStateLabel_ = std::move(leftState);
  rightStateLabel_ = std::move(rightState);
  showDescBtn_ = std::move(showDesc);
  playBtn_ = std::move(play);
  // Wired here and not in the builder, so that a poster given its controls in another way gets a
  // working description button too. The play button gets no action from the poster.
  if (showDescBtn_) wirePosterButton(*this, *showDescBtn_, &VideoPosterView::showDescription);
}

// ---- programme ---------------------------------------------------------------------------------

void VideoPosterView::updateWithSchedule(std::shared_ptr<DMSchedule> schedule, const std::shared_ptr<DMChannel>&) {
  schedule_ = std::move(schedule);
  // The panel's texts and reminder button were filled from the previous programme, so it goes at
  // once, without animation. This stands before the check for missing controls and so happens even
  // when that check returns.
  if (desctiptionView_ || targetShowState_) closeDescriptionNow();
  if (!coverView_ || !leftStateLabel_) return;
  if (schedule_) {
    coverView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Takes the previous programme's cover away first, so that it does not stand beside the new
    // name while the new one loads.
    coverView_->setImage(nullptr);
    const std::string cover = schedule_->video ? schedule_->video->cover : std::string();
    ButtonImageLoader::setImageWithURL(*coverView_, cover.empty() ? cover : CampusSingleton::convertNeedPath(cover),
                                       nullptr);
    const std::string name = schedule_->video && !schedule_->video->name.empty() ? schedule_->video->name : "  ";
    // start_time is text in milliseconds and the formatter is given seconds: "1500000" becomes
    // 1500.
    const double start = base::Value(schedule_->start_time).doubleValue() / 1000;
    leftStateLabel_->setText(
        base::format("%@  %@", name, base::DateFormatter::cached(kPosterStartPattern)->stringFromDate(start)));
  } else {
    // The loader is called before the placeholder is set, so the placeholder is the last image
    // given to the view.
    ButtonImageLoader::setImageWithURL(*coverView_, "", nullptr);
    // The placeholder is shown whole, while covers are cropped to fill. The other branch sets the
    // fill mode again for the next programme.
    coverView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    coverView_->setImage(gfx::Image::named("channel_empty_schedule"));
    leftStateLabel_->setText("暂无节目");
  }
}

// Stores the state and sets the suffix only; which controls show changes at the next update.
void VideoPosterView::setChannelState(int state) {
  channelState_ = state;
  if (!countTypeLabel_) return;
  countTypeLabel_->setText(state == kStateNotStarted ? "后开始" : state == kStateOnAir ? "后结束" : "");
  if (state == kStateNotStarted || state == kStateOnAir) {
    // Sizes the suffix to its words and keeps its origin. updateCount reads this size to place it,
    // so after a change of state the count must be set again for the suffix to line up.
    const gfx::Size size = countTypeLabel_->sizeThatFits(gfx::Size(200, 100));
    countTypeLabel_->setFrame(gfx::Rect(countTypeLabel_->frame().origin, size));
  }
}

// Call it after setChannelState or setPlaying, as neither touches visibility. On air and playing,
// the playing mark replaces the countdown, the play button and the description button; on air but
// not playing, the first two show; before the start, the countdown shows without a play button.
void VideoPosterView::update() {
  const bool onAir = channelState_ == kStateOnAir;
  const bool counting = channelState_ == kStateNotStarted || (onAir && !playing_);
  if (showDescBtn_) showDescBtn_->setHidden(onAir && playing_);
  if (playBtn_) playBtn_->setHidden(!(onAir && !playing_));
  if (countDownLabel_) countDownLabel_->setHidden(!counting);
  if (countTypeLabel_) countTypeLabel_->setHidden(!counting);
  // The shade does not exist until the first updateCount, which copies the countdown's hidden flag
  // when it makes it.
  if (countShade_) countShade_->setHidden(!counting);
  if (rightStateLabel_) {
    rightStateLabel_->setHidden(!onAir);
    rightStateLabel_->setText(onAir && playing_ ? "正在播放" : "");
  }
  // The programme's name and time take the bar up to what is shown at its right end.
  if (leftStateLabel_ && leftStateLabel_->superview()) {
    const ui::View& bar = *leftStateLabel_->superview();
    // With nothing at the right the line may run to 10 points before the bar's edge: 310 on a bar
    // 320 wide. With the description button at 285 it ends at 280. With words 52 wide in the label
    // ending at 280 it ends at 280 - 52 - 8 = 220.
    double end = bar.bounds().width() - 10;
    if (rightStateLabel_ && !rightStateLabel_->isHidden() && !rightStateLabel_->text().empty()) {
      // Up to the state's words, which lie at the right of their wider label.
      const gfx::Size words = rightStateLabel_->sizeThatFits(rightStateLabel_->bounds().size);
      end = rightStateLabel_->frame().maxX() - std::min(words.width, rightStateLabel_->frame().width()) - 8;
    }
    else if (showDescBtn_ && !showDescBtn_->isHidden())
      end = showDescBtn_->frame().minX() - 5;
    const gfx::Rect f = leftStateLabel_->frame();
    // Only the width changes. The floor of zero keeps a very narrow bar from giving a negative
    // width.
    leftStateLabel_->setFrame(gfx::Rect(f.minX(), f.minY(), std::max(0.0, end - f.minX()), f.height()));
  }
}

// Shows the largest unit that is not zero and the one right below it, dropping the second when it
// is zero; smaller units are cut off, not rounded. 176400 gives "2天1小时", 86459 gives "1天" and 3605
// gives "1小时". Negative input counts as 0.
std::string VideoPosterView::countdownText(long long n) {
  if (n < 0) n = 0;
  const long long days = n / 86400;
  long long rest = n % 86400;
  const long long hours = rest / 3600;
  if (days >= 1) return base::format("%lld天", days) + (hours > 0 ? base::format("%lld小时", hours) : "");
  rest %= 3600;
  const long long minutes = rest / 60;
  if (hours >= 1) return base::format("%lld小时", hours) + (minutes > 0 ? base::format("%lld分钟", minutes) : "");
  const long long seconds = rest % 60;
  if (minutes >= 1) return base::format("%lld分钟", minutes) + (seconds > 0 ? base::format("%lld秒", seconds) : "");
  return base::format("%lld秒", seconds);
}

void VideoPosterView::updateCount(long long seconds) {
  if (!countDownLabel_) return;
  countDownLabel_->setText(countdownText(seconds));
  // The label must be fitted to the new text before its frame is read below, since the suffix and
  // the shade are both placed from that frame.
  countDownLabel_->sizeToFit();
  if (!countTypeLabel_) return;
  const gfx::Rect count = countDownLabel_->frame();
  const gfx::Size suffix = countTypeLabel_->frame().size;
  // Puts the suffix 5 points after the count with their lower edges level. A count at (12, 12) of
  // 40 x 26 and a suffix 18 high give x = 57 and y = 38 - 18 = 20.
  countTypeLabel_->setFrame(
      gfx::Rect(count.maxX() + kPosterSuffixGap, count.maxY() - suffix.height, suffix.width, suffix.height));
  // Made once, and only when the label has a superview, because the shade must go into that same
  // view, directly beneath the label.
  if (!countShade_ && countDownLabel_->superview()) {
    countShade_ = ui::View::create();
    countShade_->setBackgroundColor(gfx::Color::fromWhite(0, 0.55));
    countShade_->layer().setCornerRadius(4);
    countShade_->setUserInteractionEnabled(false);
    countDownLabel_->superview()->insertSubviewBelow(countShade_, countDownLabel_.get());
    countShade_->setHidden(countDownLabel_->isHidden());
  }
  if (countShade_) {
    const gfx::Rect type = countTypeLabel_->frame();
    // Surrounds count and suffix together with 6 points at each side and 2 above and below. For a
    // count at (12, 12) of 40 x 26 and a suffix ending at x = 99, the shade is (6, 10) with size
    // 99 x 30.
    countShade_->setFrame(gfx::Rect(count.minX() - 6, count.minY() - 2, type.maxX() - count.minX() + 12,
                                    count.height() + 4));
  }
}

// ---- description panel ---------------------------------------------------------------------

void VideoPosterView::buildDescriptionView() {
  const gfx::Rect own = bounds();
  // The panel starts with its top at the state bar's top, or at the poster's lower edge when there
  // is no bar, and showDescription moves it up from there.
  const gfx::Point origin = stateBarView_ ? stateBarView_->frame().origin : gfx::Point(0, own.height());
  desctiptionView_ = ui::View::create(gfx::Rect(origin.x, origin.y, own.width(), own.height()));
  desctiptionView_->setBackgroundColor(gfx::Color::fromWhite(0, 0.7));
  if (stateBarView_) {
    // Below the state bar in the stack, so the bar and its description button stay visible and can
    // be tapped to close the raised panel.
    insertSubviewBelow(desctiptionView_, stateBarView_.get());
  } else {
    addSubview(desctiptionView_);
  }
  descriptionTitle_ = posterLabel(gfx::Rect(15, 10, 235, 30), 18);
  desctiptionView_->addSubview(descriptionTitle_);
  // On a poster 203 high the text runs from 40 to 40 + 128 = 168, which ends above the state bar
  // at 173 once the panel is raised.
  descriptionText_ = ui::TextView::create(gfx::Rect(10, 40, own.width() - 20, own.height() - 75));
  descriptionText_->setEditable(false);
  descriptionText_->setTextColor(gfx::Color::white());
  descriptionText_->setFont(gfx::Font::systemFont(14));
  descriptionText_->setBackgroundColor(gfx::Color::clear());
  desctiptionView_->addSubview(descriptionText_);
  alarmButton_.reset();
  // Only a programme that has not started can have a reminder. The choice is made when the panel
  // is built, from the state at that time.
  if (channelState_ == kStateNotStarted) {
    alarmButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(250, 12, 34, 24));
    alarmButton_->setBackgroundImage(gfx::Image::named("theater_channel_detail_alarm_btn"), ui::kControlStateNormal);
    alarmButton_->setBackgroundColor(gfx::Color::clear());
    alarmButton_->setClipsToBounds(false);
    wirePosterButton(*this, *alarmButton_, &VideoPosterView::actionToAlarm);
    // A dimmed button means the reminder is on; actionToAlarm uses the same two values.
    alarmButton_->setAlpha(schedule_ && schedule_->isAlert() ? 0.6 : 1.0);
    desctiptionView_->addSubview(alarmButton_);
  }
  const bool described = schedule_ && schedule_->video;
  descriptionTitle_->setText(described ? schedule_->video->name : "暂无节目");
  descriptionText_->setText(described && !schedule_->video->descrip.empty() ? schedule_->video->descrip
                                                                             : "暂无节目描述");
}

void VideoPosterView::showDescription(ui::Control&) {
  // The flag is the state being moved to, and it flips before the animation ends. A tap during an
  // animation therefore turns it round.
  targetShowState_ = !targetShowState_;
  // The animation blocks hold their own pointers, so these views live until the blocks are
  // released even if the poster drops them.
  auto panel = desctiptionView_;
  auto button = showDescBtn_;
  auto faded = std::vector<std::shared_ptr<ui::View>>{playBtn_, countDownLabel_, countTypeLabel_};
  if (!targetShowState_) {
    auto weak = weakPoster(*this);
    ui::View::animate(
        kPanelDuration,
        [panel, button, faded] {
          if (panel) panel->setTransform(gfx::AffineTransform::identity());
          if (button) button->setTransform(gfx::AffineTransform::identity());
          for (const auto& v : faded) if (v) v->setAlpha(1);
        },
        [weak, panel](bool) {
          auto self = weak.lock();
          // Opened again meanwhile: the panel stays.
          if (!self || self->targetShowState_ || self->desctiptionView_ != panel) return;
          if (panel) panel->removeFromSuperview();
          self->desctiptionView_.reset();
          self->alarmButton_.reset();
        });
    return;
  }
  // A panel that is still closing is used again with its contents as they are; the completion of
  // that closing then sees the flag and leaves it in place.
  if (!desctiptionView_) buildDescriptionView();
  // Read again because the copy taken above is null when the panel has just been built.
  panel = desctiptionView_;
  // From the state bar's top at y 173 the rise is -173, which brings the panel's top to the
  // poster's top.
  const double rise = -panel->frame().y();
  ui::View::animate(kPanelDuration, [panel, button, faded, rise] {
    panel->setTransform(gfx::AffineTransform::makeTranslation(0, rise));
    if (button) button->setTransform(gfx::AffineTransform::makeRotation(M_PI));
    for (const auto& v : faded) if (v) v->setAlpha(0);
  });
}

// Puts back by hand what the opening animation changed: the button's half turn and the faded
// controls. With the panel pointer cleared, the completion of a closing still under way finds a
// different panel and does nothing.
void VideoPosterView::closeDescriptionNow() {
  if (desctiptionView_) {
    desctiptionView_->setTransform(gfx::AffineTransform::identity());
    desctiptionView_->removeFromSuperview();
  }
  if (showDescBtn_) showDescBtn_->setTransform(gfx::AffineTransform::identity());
  for (ui::View* v : {static_cast<ui::View*>(playBtn_.get()), static_cast<ui::View*>(countDownLabel_.get()),
                      static_cast<ui::View*>(countTypeLabel_.get())}) {
    if (v) v->setAlpha(1);
  }
  desctiptionView_.reset();
  alarmButton_.reset();
  targetShowState_ = false;
}

// Switches the reminder of the programme held now. The button is dimmed only when openAlert
// succeeds; on failure it keeps its look and the toast says that the programme has expired.
void VideoPosterView::actionToAlarm(ui::Control& sender) {
  if (!schedule_) return;
  if (schedule_->isAlert()) {
    schedule_->closeAler();
    TabrinToast::show("亲,节目提醒关闭", true);
    sender.setAlpha(1.0);
    return;
  }
  if (schedule_->openAlert()) {
    TabrinToast::show("亲,节目提醒开启", true);
    sender.setAlpha(0.6);
  } else {
    TabrinToast::show("亲,节目已过期", true);
  }
}
