/*
 * Turns a player's decoded frames into pictures through an observer that holds the view only
 * weakly. Each notice runs videoFrameDidChange, which replaces picture_ and asks for a redraw;
 * drawRect then works from picture_ and the fill mode alone. frameObserver_ is an id given out by
 * the current player_, so the two must change together.
 */
#include "UI/Browser/View/PrivPlaybackView.h"

#include <algorithm>

#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Media/MediaPlayer.h"
#include "Platform/Media/VideoFrame.h"

BASE_REGISTER_CLASS(PrivPlaybackView, ui::View)

PrivPlaybackView::PrivPlaybackView() = default;

PrivPlaybackView::PrivPlaybackView(const gfx::Rect& frame) : ui::View(frame) {}

PrivPlaybackView::~PrivPlaybackView() { stopFollowing(); }

void PrivPlaybackView::stopFollowing() {
  if (player_ && frameObserver_) player_->removeVideoFrameObserver(frameObserver_);
  frameObserver_ = 0;
}

// The old observer has to go while player_ still names the player that issued its id. The direct
// videoFrameDidChange call picks up a frame the new player already holds, without waiting for its
// next notice.
void PrivPlaybackView::setPlayer(std::shared_ptr<media::MediaPlayer> player) {
  if (player == player_) return;
  stopFollowing();
  player_ = std::move(player);
  picture_.reset();
  if (player_) {
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    frameObserver_ = player_->addVideoFrameObserver([weakSelf] {
      if (auto self = std::static_pointer_cast<PrivPlaybackView>(weakSelf.lock())) self->videoFrameDidChange();
    });
    videoFrameDidChange();
  }
  setNeedsDisplay();
}

void PrivPlaybackView::setVideoFillMode(const std::string& mode) {
  videoFillMode_ = mode;
  setNeedsDisplay();
}

void PrivPlaybackView::videoFrameDidChange() {
  auto frame = player_ ? player_->currentVideoFrame() : nullptr;
  picture_ = frame ? gfx::Image::fromARGB32(frame->width, frame->height, frame->stride, frame->pixels.data())
                   : nullptr;
  setNeedsDisplay();
}

// With 320x480 bounds and a 640x360 picture the scales are 0.5 and 1.33: fitting takes 0.5 and
// gives 320x180 at y 150, filling takes 1.33 and gives about 853x480 at x -267.
gfx::Rect PrivPlaybackView::pictureRect() const {
  const gfx::Rect b = bounds();
  if (!picture_) return gfx::Rect();
  const gfx::Size size = picture_->size();
  if (size.width <= 0 || size.height <= 0 || videoFillMode_ == kVideoGravityResize) return b;
  const double sx = b.width() / size.width;
  const double sy = b.height() / size.height;
  const double s = videoFillMode_ == kVideoGravityResizeAspectFill ? std::max(sx, sy) : std::min(sx, sy);
  const double w = size.width * s;
  const double h = size.height * s;
  return gfx::Rect(b.minX() + (b.width() - w) / 2, b.minY() + (b.height() - h) / 2, w, h);
}

void PrivPlaybackView::drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) {
  ui::View::drawRect(context, rect);
  if (!picture_) return;
  context.save();
  // A filling picture reaches past the bounds and is cut here.
  context.clipToRect(bounds());
  context.drawImage(*picture_, pictureRect());
  context.restore();
}
