/*
 * Builds a duel's picture band lazily: halves, badges, marks and buttons are created when an
 * update first needs them and are placed from the bounds of that moment, so the view needs its
 * size before the first update. Picture updates run through showPicture, vote changes through
 * switchVote and final results through configEndedVoteButton. The right half holds either a
 * challenger's picture or an open seat with a challenge button, and the update for one clears away
 * the other. Taps return through weak captures to the action methods, which hand them to the
 * delegate if it is still alive.
 */
#include "UI/PK/Views/PKPhotosView.h"

#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Net/ImageCache.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinLabel.h"
#include "UI/Xiuqiu/Views/BreakPhotosView.h"

BASE_REGISTER_CLASS(PKPhotosView, ui::View)

namespace {

constexpr double kBadgeWidth = 60;
constexpr double kBadgeHeight = 30;
constexpr double kBadgeRightMargin = 10;
// The badge hangs this far above the picture's top edge, so only its lower, rounded half shows.
constexpr double kBadgeHidden = 15;
// Measured inside the vote button: the win or lose mark spans y 26 to 44 of its 48 points, under
// the lifted vote count.
constexpr double kEndMarkY = 26;
constexpr double kEndMarkHeight = 18;
constexpr double kEndedTitleLift = 20;

// The frame is in the half's own coordinates. A half 160 wide puts the badge at x = 160 - 60 - 10
// = 90, leaving 10 points free on its right.
std::shared_ptr<TabrinLabel> pkPhotosMakeBadge(double pictureWidth) {
  auto badge = TabrinLabel::create(
      gfx::Rect(pictureWidth - kBadgeWidth - kBadgeRightMargin, -kBadgeHidden, kBadgeWidth, kBadgeHeight));
  badge->setTextAlignment(gfx::TextAlignment::Center);
  badge->setFont(gfx::Font::boldSystemFont(10));
  badge->setTextColor(gfx::Color::white());
  badge->setBackgroundColor(gfx::Color::fromRGB255(0, 0, 0, 0.6));
  badge->layer().setCornerRadius(3);
  badge->layer().setMasksToBounds(true);
  // Pushes the text out of the 15 hidden points, so it is centred in the visible lower part and
  // not in the whole 30-point label.
  badge->setTextEdgeInsets(gfx::EdgeInsets{kBadgeHidden, 0, 0, 0});
  return badge;
}

}  // namespace

PKPhotosView::PKPhotosView() = default;
PKPhotosView::PKPhotosView(const gfx::Rect& frame) : ui::View(frame) {}
PKPhotosView::~PKPhotosView() = default;

std::shared_ptr<PKPhotosView> PKPhotosView::create(const gfx::Rect& frame) { return base::make<PKPhotosView>(frame); }

void PKPhotosView::didInit() {
  ui::View::didInit();
  // This grey shows through a half until its picture arrives, because makeHalf gives the halves a
  // clear background.
  setBackgroundColor(gfx::Color::fromRGB255(130, 130, 130));
}

void PKPhotosView::configImageView(ui::ImageView& imageView) {
  imageView.setUserInteractionEnabled(true);
  imageView.setContentMode(ui::ContentMode::ScaleAspectFill);
  // Clipping does two jobs: it cuts off what aspect fill pushes outside the half, and it hides the
  // upper 15 points of the count badge.
  imageView.setClipsToBounds(true);
  // The recogniser belongs to an image view that this view owns, so a strong capture would form a
  // cycle and keep them all alive. The weak pointer also requires this object to be held by a
  // shared_ptr already, so this can't run from a constructor.
  const std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer& gesture) {
        if (auto self = std::static_pointer_cast<PKPhotosView>(weakSelf.lock())) {
          self->actionTap(static_cast<ui::TapGestureRecognizer&>(gesture));
        }
      },
      weakSelf);
  imageView.addGestureRecognizer(tap);
}

// The size is read from the bounds once. In a band 320 wide the left half covers 0 to 160 and the
// right one 160 to 320; a later resize does not move them here.
std::shared_ptr<ui::ImageView> PKPhotosView::makeHalf(double x) {
  auto half = ui::ImageView::create(gfx::Rect(x, 0, bounds().size.width / 2, bounds().size.height));
  half->setBackgroundColor(gfx::Color::clear());
  configImageView(*half);
  // Pictures lie under the marks and buttons, also a right half made again for a challenger.
  insertSubview(half, 0);
  return half;
}

// Calling this creates the half as a side effect. Code that only wants to know whether it exists
// should use existingLeftImageView.
ui::ImageView& PKPhotosView::leftImageView() {
  if (!leftImageView_) leftImageView_ = makeHalf(0);
  return *leftImageView_;
}

gfx::Color PKPhotosView::openSeatColor() { return gfx::Color::fromRGB255(246, 228, 226); }

ui::ImageView& PKPhotosView::rightImageView() {
  if (!rightImageView_) {
    // A challenger took the seat.
    if (openSeat_) {
      openSeat_->removeFromSuperview();
      openSeat_.reset();
    }
    rightImageView_ = makeHalf(bounds().size.width / 2);
  }
  return *rightImageView_;
}

// The centre is in the coordinates of the view the mark will be added to. With the 30-point mark,
// a centre of (240, 80) gives an origin of (225, 65). The caller adds it.
std::shared_ptr<ui::ImageView> PKPhotosView::createVideoMarkAtCenter(const gfx::Point& center) const {
  auto mark = ui::ImageView::create(
      gfx::Rect(center.x - kVideoMarkSize / 2, center.y - kVideoMarkSize / 2, kVideoMarkSize, kVideoMarkSize));
  mark->setImage(gfx::Image::named("video_mark"));
  mark->setContentMode(ui::ContentMode::ScaleAspectFit);
  mark->setBackgroundColor(gfx::Color::clear());
  return mark;
}

// The mark and badge come in as references to the side's own pointers, so whatever is created here
// is stored in the members and reused by the next update.
void PKPhotosView::showPicture(ui::ImageView& half, std::shared_ptr<ui::ImageView>& mark,
                               std::shared_ptr<TabrinLabel>& badge, const std::string& url, int count,
                               bool asyn) {
  // The current picture stays until the new one arrives; without asyn the disk lookup runs
  // now, so a cached picture is on screen before this returns.
  std::shared_ptr<gfx::Image> placeholder = half.image();
  if (!asyn) {
    if (auto cached = ButtonImageLoader::cachedImageForURL(url)) placeholder = cached;
  }
  ButtonImageLoader::setImageWithURL(half, url, placeholder);

  // The flag is read only at this point, so setUsedForVideo must precede the picture update that
  // should bring the mark.
  if (usedForVideo_ && !mark) {
    // Uses the frame, not the bounds, because the mark is added to the band and not to the half.
    // For the right half of a 320-wide band midX is 240; its bounds would give 80 and put the mark
    // on the left side.
    const gfx::Rect frame = half.frame();
    mark = createVideoMarkAtCenter(gfx::Point(frame.midX(), frame.midY()));
    addSubview(mark);
  }

  // Counts of 0 and 1 show no badge. One left from an earlier, larger count is hidden and kept for
  // reuse.
  if (count < 2) {
    if (badge) badge->setHidden(true);
    return;
  }
  if (!badge) {
    badge = pkPhotosMakeBadge(half.bounds().size.width);
    half.addSubview(badge);
  }
  badge->setHidden(false);
  badge->setText(base::format("图组(%d张)", count));
}

void PKPhotosView::updateLeftWithURL(const std::string& url, int count, bool asyn) {
  showPicture(leftImageView(), leftVideoMark_, leftCountLabel_, url, count, asyn);
}

void PKPhotosView::updateRightWithURL(const std::string& url, int count, bool asyn) {
  // A challenger has come: the challenge button goes.
  if (pkBtn_) {
    // The picture itself does not cover the button, since halves are inserted at the bottom, so it
    // has to be removed explicitly.
    pkBtn_->removeFromSuperview();
    pkBtn_.reset();
  }
  showPicture(rightImageView(), rightVideoMark_, rightCountLabel_, url, count, asyn);
}

// Sets the thumbnail before the normal update, which then picks it up as the placeholder through
// half.image(). It is skipped when the full picture is cached, when the half already shows
// something, or when the item has no sub-URL.
void PKPhotosView::showItem(ui::ImageView& half, const ContentInfo& info, int count, bool left) {
  const std::string full = BreakPhotosView::pictureURL(info.itemURL);
  if (!net::ImageCache::shared()->isCached(full) && !half.image() && !info.itemSubURL.empty()) {
    half.setImage(BreakPhotosView::cachedThumbnail(info));
  }
  if (left) {
    updateLeftWithURL(full, count, true);
  } else {
    updateRightWithURL(full, count, true);
  }
}

void PKPhotosView::updateLeftWithContentInfo(const ContentInfo& info, int count) {
  showItem(leftImageView(), info, count, true);
}

void PKPhotosView::updateRightWithContentInfo(const ContentInfo& info, int count) {
  showItem(rightImageView(), info, count, false);
}

void PKPhotosView::actionChallenge() {
  if (auto d = delegate()) d->actionChallenge();
}

// Can be repeated, and can switch between running and ended: the seat and button are created once,
// while the enabled state and images are set on every call.
void PKPhotosView::updateRightWithNoChallenger(bool ended) {
  // The half must be dropped and not just hidden, because rightImageView removes the open seat
  // only when it creates a new half.
  if (rightImageView_) {
    rightImageView_->removeFromSuperview();
    rightImageView_.reset();
    // The badge lived in that half; the next half gets its own.
    rightCountLabel_.reset();
  }
  if (!openSeat_) {
    const gfx::Size size = bounds().size;
    openSeat_ = ui::View::create(gfx::Rect(size.width / 2, 0, size.width / 2, size.height));
    openSeat_->setBackgroundColor(openSeatColor());
    openSeat_->setUserInteractionEnabled(false);
    insertSubview(openSeat_, 0);
  }
  if (!pkBtn_) {
    const gfx::Size size = bounds().size;
    // Centred in the right half: a band of 320 by 160 gives a centre of (240, 80) and a frame
    // origin of (210, 50).
    pkBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                gfx::Rect(size.width * 3 / 4 - kChallengeSize / 2, size.height / 2 - kChallengeSize / 2,
                                          kChallengeSize, kChallengeSize));
    const std::weak_ptr<base::Object> weakSelf = weak_from_this();
    pkBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
      if (auto self = std::static_pointer_cast<PKPhotosView>(weakSelf.lock())) self->actionChallenge();
    }, ui::kControlEventTouchUpInside);
    addSubview(pkBtn_);
  }
  if (ended) {
    // The ended image is set for the disabled state only, so enabling the button again brings back
    // the normal challenge image.
    pkBtn_->setEnabled(false);
    pkBtn_->setImage(gfx::Image::named("pk_end_no_challenger"), ui::kControlStateDisabled);
  } else {
    pkBtn_->setEnabled(true);
    pkBtn_->setImage(gfx::Image::named("pk_challenge"), ui::kControlStateNormal);
    pkBtn_->setImage(gfx::Image::named("pk_challenge_touch"), ui::kControlStateHighlighted);
  }
}

void PKPhotosView::configEndedVoteButton(ui::Button& button, const std::string& image,
                                         const std::string& backgroundImage, int vote) {
  button.setEnabled(false);
  button.setBackgroundImage(gfx::Image::named(backgroundImage), ui::kControlStateDisabled);
  button.setTitle(std::to_string(vote), ui::kControlStateDisabled);
  button.setTitleEdgeInsets(gfx::EdgeInsets{0, 0, kEndedTitleLift, 0});
  // Looks for the mark of an earlier call by its tag, so repeated results change its image and
  // don't stack new views on the button.
  auto* mark = dynamic_cast<ui::ImageView*>(button.viewWithTag(kEndMarkTag));
  if (!mark) {
    auto made = ui::ImageView::create(gfx::Rect(0, kEndMarkY, kVoteButtonSize, kEndMarkHeight));
    made->setTag(kEndMarkTag);
    made->setContentMode(ui::ContentMode::ScaleAspectFit);
    button.addSubview(made);
    mark = made.get();
  }
  mark->setImage(gfx::Image::named(image));
}

void PKPhotosView::updateWithLeftVote(int leftVote, int rightVote) {
  // The accessors create missing buttons, so a result can be shown even if voting was never opened
  // in this view. Unhiding is needed because switchVote may have hidden them.
  ui::Button& left = leftVoteBtn();
  ui::Button& right = rightVoteBtn();
  left.setHidden(false);
  right.setHidden(false);
  // A tie goes to the owner.
  const bool leftWins = leftVote >= rightVote;
  // The background follows the result, not the side: the winner gets pk_end_left_bg and the loser
  // pk_end_right_bg. With votes 3 and 5 the left button gets pk_lose on pk_end_right_bg; with 4
  // and 4 it gets pk_win.
  configEndedVoteButton(left, leftWins ? "pk_win" : "pk_lose", leftWins ? "pk_end_left_bg" : "pk_end_right_bg",
                        leftVote);
  configEndedVoteButton(right, leftWins ? "pk_lose" : "pk_win", leftWins ? "pk_end_right_bg" : "pk_end_left_bg",
                        rightVote);
}

void PKPhotosView::markVoted(bool voted, bool left) {
  // The page marks only a side that was voted for; the flag says so and changes nothing here.
  (void)voted;
  ui::Button& button = left ? leftVoteBtn() : rightVoteBtn();
  button.setEnabled(false);
  button.setHidden(false);
  button.setTitle(kVotedTitle, ui::kControlStateDisabled);
}

// Acts only on a change of the stored flag. Both flags start false, so turning voting off on a
// fresh view does nothing and creates no button.
void PKPhotosView::switchVote(bool enable, bool left) {
  bool& stored = left ? enableVoteLeft_ : enableVoteRight_;
  if (stored == enable) return;
  stored = enable;
  // Reads the member directly, because the leftVoteBtn and rightVoteBtn accessors would create the
  // button being tested for.
  std::shared_ptr<ui::Button>& existing = left ? leftVoteBtn_ : rightVoteBtn_;
  if (existing) {
    // Any later change hides it; the voted and ended forms show it again.
    existing->setHidden(true);
    return;
  }
  if (!enable) return;
  ui::Button& button = left ? leftVoteBtn() : rightVoteBtn();
  const std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button.addTarget(weakSelf, [weakSelf](ui::Control& sender) {
    if (auto self = std::static_pointer_cast<PKPhotosView>(weakSelf.lock())) {
      self->actionVote(static_cast<ui::Button&>(sender));
    }
  }, ui::kControlEventTouchUpInside);
  button.setBackgroundImage(gfx::Image::named(left ? "pk_vote_btn_left" : "pk_vote_btn_right"),
                            ui::kControlStateNormal);
  button.setBackgroundImage(gfx::Image::named(left ? "pk_vote_btn_touch_left" : "pk_vote_btn_touch_right"),
                            ui::kControlStateHighlighted);
  button.setTitle(kVoteTitle, ui::kControlStateNormal);
  button.setHidden(false);
}

void PKPhotosView::setEnableVoteLeft(bool enable) { switchVote(enable, true); }
void PKPhotosView::setEnableVoteRight(bool enable) { switchVote(enable, false); }

void PKPhotosView::actionVote(ui::Button& sender) {
  // Identifies the side by address; a sender that isn't the left button counts as a vote for the
  // right.
  if (auto d = delegate()) d->actionVotedLeft(&sender == leftVoteBtn_.get());
}

void PKPhotosView::actionTap(ui::TapGestureRecognizer& recognizer) {
  ui::View* view = recognizer.view();
  if (!view) return;
  auto d = delegate();
  if (!d) return;
  // Compares with the current halves without creating any, so a tap from a right half that has
  // since been dropped matches neither and is ignored.
  if (view == leftImageView_.get()) {
    d->actionTappedLeft(true);
  } else if (view == rightImageView_.get()) {
    d->actionTappedLeft(false);
  }
}

namespace {

std::shared_ptr<ui::Button> pkPhotosMakeVoteButton(const gfx::Rect& frame) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  if (auto* title = button->titleLabel()) title->setFont(gfx::Font::systemFont(11));
  button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  // The disabled state needs its own white title, since the voted and ended forms both show their
  // text on a disabled button.
  button->setTitleColor(gfx::Color::white(), ui::kControlStateDisabled);
  return button;
}

}  // namespace

ui::Button& PKPhotosView::leftVoteBtn() {
  if (!leftVoteBtn_) {
    leftVoteBtn_ = pkPhotosMakeVoteButton(gfx::Rect(kVoteButtonMargin, kVoteButtonMargin, kVoteButtonSize, kVoteButtonSize));
    addSubview(leftVoteBtn_);
  }
  return *leftVoteBtn_;
}

ui::Button& PKPhotosView::rightVoteBtn() {
  if (!rightVoteBtn_) {
    // Mirrors the left button from the right edge: a width of 320 gives x = 320 - 5 - 48 = 267.
    rightVoteBtn_ = pkPhotosMakeVoteButton(gfx::Rect(bounds().size.width - kVoteButtonMargin - kVoteButtonSize,
                                                     kVoteButtonMargin, kVoteButtonSize, kVoteButtonSize));
    addSubview(rightVoteBtn_);
  }
  return *rightVoteBtn_;
}
