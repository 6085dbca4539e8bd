/*
 * Shows one user's record and lets its voice be played through a player shared with other tiles.
 * setUserNear stores a record and has update fill the views, while layoutSubviews places them;
 * both branch on contentType_, so the mode has to be set before the record. The tile registers
 * with the player in didInit and gets state and progress back through the AudioDataSource methods,
 * which drive the ring and the button's animation. A tap goes to tapSelf on the voice button and
 * to clickSingleUser elsewhere.
 */
#include "UI/PhotoWall/Views/PhotoWallView.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Browser/Model/ResourceItem.h"
#include "UI/Common/Audio/AudioPlayerManager.h"
#include "UI/Common/Audio/MusicPlayerManager.h"
#include "UI/Common/Views/CircularProgressView.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/PhotoWall/Models/UsersNearBy.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PhotoWallView, ui::View)

namespace {

constexpr double kVoiceSide = 35;
constexpr double kRingSide = kVoiceSide + 4;
constexpr double kLineHeight = 24;

std::shared_ptr<AudioPlayerManager> photoWallPlayer() { return AudioPlayerManager::defaultMusicPlayerManager(); }

}  // namespace

PhotoWallView::PhotoWallView() = default;

// The player is given the plain pointer, as shared_from_this can't be used any more in a
// destructor.
PhotoWallView::~PhotoWallView() {
  // Only unregisters: a voice that plays goes on after its tile.
  photoWallPlayer()->unregisterObserverWithAudioDataSource(this);
}

void PhotoWallView::didInit() {
  ui::View::didInit();
  setUserInteractionEnabled(true);
  setExclusiveTouch(true);

  avatarView_ = ui::ImageView::create(gfx::Rect());
  avatarView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarView_->setBackgroundColor(gfx::Color::clear());
  avatarView_->setClipsToBounds(true);
  avatarView_->layer().setCornerRadius(38);
  avatarView_->setUserInteractionEnabled(true);

  bgFrameView_ = ui::ImageView::create(gfx::Rect());
  bgFrameView_->setImage(gfx::Image::named("photo_wall_avatar_bg_image"));
  bgFrameView_->setBackgroundColor(gfx::Color::clear());
  bgFrameView_->setUserInteractionEnabled(false);

  descLabel_ = ui::Label::create(gfx::Rect());
  descLabel_->setFont(gfx::Font::systemFont(12));
  descLabel_->setTextColor(gfx::Color::gray());
  descLabel_->setBackgroundColor(gfx::Color::clear());
  descLabel_->setTextAlignment(gfx::TextAlignment::Center);

  nameLabel_ = TabrinNameLabel::create(gfx::Rect());
  if (auto* text = nameLabel_->textLabel()) {
    text->setTextAlignment(gfx::TextAlignment::Center);
    text->setTextColor(gfx::Color::gray());
    text->setFont(gfx::Font::systemFont(14));
  }
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  nameLabel_->setUserInteractionEnabled(false);

  audioImage_ = ui::ImageView::create(gfx::Rect(0, 0, kVoiceSide, kVoiceSide));
  audioImage_->setUserInteractionEnabled(true);
  audioImage_->setBackgroundColor(gfx::Color::clear());
  audioImage_->setHidden(true);
  audioImage_->setImage(gfx::Image::named("space_self_audio_play"));
  audioImage_->setHighlightedImage(gfx::Image::named("space_self_audio_play_focus"));
  audioImage_->setAnimationImages({gfx::Image::named("space_self_audio_playing1"),
                                   gfx::Image::named("space_self_audio_playing2"),
                                   gfx::Image::named("space_self_audio_play")});
  audioImage_->setAnimationDuration(1.0);

  progressView_ = base::make<CircularProgressView>(gfx::Rect(0, 0, kRingSide, kRingSide));
  progressView_->setBackColor(gfx::Color::white());
  progressView_->setProgressColor(gfx::Color::orange());
  progressView_->setLineWidth(4);
  progressView_->setHidden(true);

  // Later views lie on top: the frame over the picture, and the button over its ring.
  for (const std::shared_ptr<ui::View>& view :
       {std::shared_ptr<ui::View>(avatarView_), std::shared_ptr<ui::View>(bgFrameView_),
        std::shared_ptr<ui::View>(descLabel_), std::shared_ptr<ui::View>(nameLabel_),
        std::shared_ptr<ui::View>(progressView_), std::shared_ptr<ui::View>(audioImage_)}) {
    addSubview(view);
  }

  auto self = std::static_pointer_cast<PhotoWallView>(shared_from_this());
  std::weak_ptr<PhotoWallView> weak = self;
  audioImage_->addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->tapSelf();
      },
      weak));
  auto tileTap = base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer&) {
        if (auto me = weak.lock()) me->clickSingleUser();
      },
      weak);
  tileTap->setNumberOfTapsRequired(1);
  tileTap->setNumberOfTouchesRequired(1);
  tileTap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  addGestureRecognizer(tileTap);

  photoWallPlayer()->registerObserverWithAudioDataSource(self);
}

// Upper bounds are exclusive and whole kilometres are cut, not rounded: 99 gives "100米内", 100
// gives "200米内", 999 gives "1Km内", 1000 gives "1Km" and 2900 gives "2Km". A negative distance
// falls in the first step.
std::string PhotoWallView::distanceText(long long d) {
  if (d < 100) return "100米内";
  if (d < 200) return "200米内";
  if (d < 500) return "500米内";
  if (d < 800) return "800米内";
  if (d < 1000) return "1Km内";
  return base::format("%lldKm", d / 1000);
}

void PhotoWallView::setUserNear(std::shared_ptr<UsersNearBy> user) {
  // Records are compared by pointer, so a record edited in place or a new mode alone isn't
  // redrawn.
  if (user == userNear_) return;
  userNear_ = std::move(user);
  if (!userNear_) {
    // The picture is cleared after the loader call, so an image that call sets at once doesn't
    // stay. The text, name and voice button keep their last content; PhotoWallCell hides the tile
    // before it passes null.
    ButtonImageLoader::setImageWithURL(*avatarView_, std::string(), nullptr);
    avatarView_->setImage(nullptr);
    return;
  }
  update();
  setNeedsLayout();
}

void PhotoWallView::update() {
  ButtonImageLoader::setImageWithURL(*avatarView_, CampusSingleton::convertNeedPath(userNear_->avatar),
                                     gfx::Image::named("common_pic_default"));
  if (contentType_ == kNearby) {
    descLabel_->setFont(gfx::Font::systemFont(12));
    descLabel_->setText(distanceText(base::Value(userNear_->distance).longLongValue()));
  } else if (contentType_ == kNewest) {
    descLabel_->setFont(gfx::Font::systemFont(14));
    descLabel_->setText(userNear_->school_name);
  } else {
    // The line is rewritten on every fill, so a reused tile never keeps another user's line.
    descLabel_->setText(std::string());
  }
  nameLabel_->setUser(userNear_->user());
  // A path of 6 bytes hides button and ring together, one of 7 shows them.
  const bool voice = userNear_->audio.size() >= kShortestAudioPath;
  audioImage_->setHidden(!voice);
  progressView_->setHidden(!voice);
}

void PhotoWallView::layoutSubviews() {
  ui::View::layoutSubviews();
  // For a tile 100 wide the picture covers 10 to 90 and the frame 8 to 92, so frameBottom is 92.
  const double w = bounds().width();
  avatarView_->setFrame(gfx::Rect(10, 10, w - 20, w - 20));
  bgFrameView_->setFrame(gfx::Rect(8, 8, w - 16, w - 16));
  const double frameBottom = bgFrameView_->frame().maxY();
  // Nearby puts the distance line first and the name under it, newest the other way round. The
  // second line moves up 4 points into the first one's box: with frameBottom 92 the distance
  // covers 93 to 117 and the name starts at 113. Another mode leaves both label frames alone.
  if (contentType_ == kNearby) {
    descLabel_->setFrame(gfx::Rect(0, frameBottom + 1, w, kLineHeight));
    const gfx::Size fit = nameLabel_->sizeThatFits(gfx::Size(w, kLineHeight));
    nameLabel_->setFrame(gfx::Rect((w - fit.width) / 2, descLabel_->frame().maxY() - 4, fit.width, fit.height));
  } else if (contentType_ == kNewest) {
    // Half the spare height centres the name in a 24-point line: with frameBottom 92, a 20-point
    // name starts at 92 + 5 + 2 = 99.
    const gfx::Size fit = nameLabel_->sizeThatFits(gfx::Size(w, kLineHeight));
    nameLabel_->setFrame(gfx::Rect((w - fit.width) / 2, frameBottom + 5 + (kLineHeight - fit.height) / 2, fit.width,
                                   fit.height));
    descLabel_->setFrame(gfx::Rect(0, nameLabel_->frame().maxY() - 4, w, kLineHeight));
  }
  const gfx::Rect picture = avatarView_->frame();
  // The 35-point button starts 30 points before the picture's corner and so sticks out 5 points to
  // the right and below.
  audioImage_->setFrame(gfx::Rect(picture.maxX() - 30, picture.maxY() - 30, kVoiceSide, kVoiceSide));
  const gfx::Point c = audioImage_->center();
  progressView_->setCenter(gfx::Point(c.x, c.y - 0.5));
}

bool PhotoWallView::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  // Climbs from the touched view, so a touch on something inside the voice button counts as the
  // button's too. The climb ends at this tile, as nothing above it matters.
  for (ui::View* v = touch.view(); v; v = v->superview()) {
    if (v == audioImage_.get()) return false;
    if (v == this) break;
  }
  return true;
}

std::string PhotoWallView::identifier() const { return userNear_ ? userNear_->audio : std::string(); }

void PhotoWallView::tapSelf() {
  if (!userNear_) return;
  auto player = photoWallPlayer();
  // Pausing needs both tests: the shared player may be busy with another tile's voice, and then
  // this tap starts this tile's own.
  if (player->isUsingAudioDataSource(*this) && player->isLoadingOrPlaying()) {
    player->pausePlaying();
    audioImage_->stopAnimating();
    return;
  }
  const std::string url = ResourceItem::resourceProxyURLWithURI(userNear_->audio, std::string(), kMusicItemType,
                                                                std::string());
  if (url.empty()) return;
  player->playAudioWithURL(url, std::static_pointer_cast<PhotoWallView>(shared_from_this()));
  // The animation starts with the tap and doesn't wait for the sound; playStateChanged stops it
  // once the player reports that it is no longer loading or playing.
  audioImage_->startAnimating();
}

void PhotoWallView::clickSingleUser() {
  Global::sendMessageToControllers(kOpenUserMessage, 0, base::Value(std::static_pointer_cast<base::Object>(userNear_)));
}

void PhotoWallView::resetVoice() {
  progressView_->updateProgressCircle(0);
  audioImage_->stopAnimating();
}

void PhotoWallView::playStateChanged(AudioPlayerManager& player) {
  if (player.isUsingAudioDataSource(*this) && !player.isLoadingOrPlaying()) resetVoice();
}

void PhotoWallView::playProgressChanged(AudioPlayerManager&, double duration, double currentTime) {
  // A length of zero would be a division by zero; the ring then keeps its last value.
  if (duration <= 0) return;
  progressView_->updateProgressCircle(currentTime / (3 * duration));
}

void PhotoWallView::playFinished(AudioPlayerManager&, bool, float) { progressView_->updateProgressCircle(0); }
