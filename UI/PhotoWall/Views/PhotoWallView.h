// One user's tile on the photo wall: the picture in a rounded square under a frame, one line
// (the distance on the nearby wall, the school on the newest wall), the name, and, when the
// user has a voice introduction, a round voice button with a progress ring. The voice plays
// through the app-wide music player; a tap elsewhere on the tile asks the live screens to open
// the user's space (kOpenUserMessage with the record).
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/View.h"
#include "UI/Common/Audio/AudioDataSource.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class CircularProgressView;
class TabrinNameLabel;
class UsersNearBy;

class PhotoWallView : public ui::View, public ui::GestureRecognizerDelegate, public AudioDataSource {
  BASE_DECLARE_CLASS(PhotoWallView)

 public:
  // Display modes, as the wall's content type.
  static constexpr int kNearby = 0;
  static constexpr int kNewest = 1;
  // Broadcast to the live screens (result 0, the record) by a tap on the tile.
  static constexpr int kOpenUserMessage = 700353;
  // Voice paths shorter than this name no clip.
  static constexpr std::size_t kShortestAudioPath = 7;
  static constexpr int kMusicItemType = 4;

  PhotoWallView();
  ~PhotoWallView() override;
  void didInit() override;

  // The line under the picture on the nearby wall for a distance in metres.
  static std::string distanceText(long long metres);

  // Stored only; the next setUserNear draws with it.
  void setNewPersonView(int contentType) { contentType_ = contentType; }
  int contentType() const { return contentType_; }
  // The record already shown changes nothing; nil clears the picture.
  void setUserNear(std::shared_ptr<UsersNearBy> user);
  const std::shared_ptr<UsersNearBy>& userNear() const { return userNear_; }
  void actionToPlayAudio(const base::Value& sender) { (void)sender; }

  // The voice button: pauses this tile's voice, or plays it.
  void tapSelf();
  void clickSingleUser();

  void layoutSubviews() override;

  // GestureRecognizerDelegate: the tile's tap leaves the voice button alone.
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;

  // AudioDataSource
  std::string identifier() const override;
  void playStateChanged(AudioPlayerManager& player) override;
  using AudioDataSource::playProgressChanged;  // the buffered length's form stays the base's
  void playProgressChanged(AudioPlayerManager& player, double duration, double currentTime) override;
  void playFinished(AudioPlayerManager& player, bool successfully, float duration) override;

  const std::shared_ptr<ui::ImageView>& avatarView() const { return avatarView_; }
  const std::shared_ptr<ui::ImageView>& bgFrameView() const { return bgFrameView_; }
  const std::shared_ptr<ui::Label>& descLabel() const { return descLabel_; }
  const std::shared_ptr<TabrinNameLabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::ImageView>& audioImage() const { return audioImage_; }
  const std::shared_ptr<CircularProgressView>& progressView() const { return progressView_; }

 private:
  void update();
  void resetVoice();

  std::shared_ptr<UsersNearBy> userNear_;
  int contentType_ = kNearby;
  std::shared_ptr<ui::ImageView> avatarView_;
  std::shared_ptr<ui::ImageView> bgFrameView_;
  std::shared_ptr<ui::Label> descLabel_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::ImageView> audioImage_;
  std::shared_ptr<CircularProgressView> progressView_;
};
