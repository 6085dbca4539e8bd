// PrivPlaybackView: the video page's picture of a playing video. It follows a media player
// and draws the player's current decoded picture each time a new one arrives, placed by its
// fill mode (fitted with its aspect kept, filled, or stretched). Its own layer's contents (a
// placeholder) show beneath the picture.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
namespace media {
class MediaPlayer;
}

class PrivPlaybackView : public ui::View {
  BASE_DECLARE_CLASS(PrivPlaybackView)

 public:
  static constexpr const char* kVideoGravityResizeAspect = "ResizeAspect";
  static constexpr const char* kVideoGravityResizeAspectFill = "ResizeAspectFill";
  static constexpr const char* kVideoGravityResize = "Resize";

  PrivPlaybackView();
  explicit PrivPlaybackView(const gfx::Rect& frame);
  ~PrivPlaybackView() override;

  const std::shared_ptr<media::MediaPlayer>& player() const { return player_; }
  // Follows `player` (null: none, and the picture goes).
  void setPlayer(std::shared_ptr<media::MediaPlayer> player);
  const std::string& videoFillMode() const { return videoFillMode_; }
  void setVideoFillMode(const std::string& mode);

  // The picture drawn now (null before the first one).
  const std::shared_ptr<gfx::Image>& currentPicture() const { return picture_; }
  // Where the picture goes in the bounds.
  gfx::Rect pictureRect() const;

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  // The player showed a new picture (not the view's own frame: View::frameDidChange).
  void videoFrameDidChange();
  void stopFollowing();

  std::shared_ptr<media::MediaPlayer> player_;
  int frameObserver_ = 0;
  std::string videoFillMode_ = kVideoGravityResizeAspect;
  std::shared_ptr<gfx::Image> picture_;
};
