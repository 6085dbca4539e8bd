// The play strip of one voice clip or piece of music: a round play icon with a ring that fills
// while the clip plays, a title beside it (as a rule the length in seconds) and an optional
// accessory view at the right end. It plays nothing itself: a tap hands its URL to one of the
// app-wide players (the shared voice player unless given another) and the strip follows that
// player's reports as an observer. Only a tap on the icon plays or stops.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Kit/Control.h"
#include "UI/Common/Audio/AudioDataSource.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class AudioPlayerManager;
class CircularProgressView;
class ContentInfo;

class VoiceControl : public ui::Control, public AudioDataSource {
  BASE_DECLARE_CLASS(VoiceControl)

 public:
  static constexpr double kIconSize = 35;

  VoiceControl();
  explicit VoiceControl(const gfx::Rect& frame);
  ~VoiceControl() override;
  void didInit() override;

  static double viewHeight() { return 2 + 35 + 2 + 10; }

  // The strip of a clip just recorded, before it is sent: white with a light border, hidden,
  // its accessory a delete button whose press calls `onDelete` while `owner` lives.
  static std::shared_ptr<VoiceControl> createRecordedClip(const gfx::Rect& frame, std::weak_ptr<const void> owner,
                                                          std::function<void()> onDelete);

  // A ".mp3" item (any case) plays on the shared music player through the local media proxy;
  // anything else on the shared voice player from the item's URL. Sets only the URL.
  void configWithContentInfo(const ContentInfo& info);

  const std::string& voiceURL() const { return voiceURL_; }
  void setVoiceURL(const std::string& url);
  // The path of a file URL, else the identifier given.
  std::string identifier() const override;
  void setIdentifier(const std::string& identifier);
  float voiceDuration() const { return voiceDuration_; }
  void setVoiceDuration(float seconds) { voiceDuration_ = seconds; }

  // The shared voice player until another is given.
  const std::shared_ptr<AudioPlayerManager>& audioPlayerManager();
  void setAudioPlayerManager(const std::shared_ptr<AudioPlayerManager>& player);
  const std::shared_ptr<ui::View>& accessoryView() const { return accessoryView_; }
  void setAccessoryView(const std::shared_ptr<ui::View>& view);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::ImageView>& audioImage() const { return audioImage_; }
  const std::shared_ptr<CircularProgressView>& progressView() const { return progressView_; }

  void reloadData();
  void stopPlayingIfNeeded();
  void actionPlayOrPause();
  // Empties the ring and stills the icon.
  void stopProgressing();

  void didMoveToWindow() override;

  // AudioDataSource
  void playStateChanged(AudioPlayerManager& player) override;
  void playProgressChanged(AudioPlayerManager& player, double duration, double currentTime) override;
  void playFinished(AudioPlayerManager& player, bool successfully, float duration) override;
  using AudioDataSource::playProgressChanged;

 private:
  std::shared_ptr<CircularProgressView> progressView_;
  std::shared_ptr<ui::ImageView> audioImage_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::View> accessoryView_;
  std::string voiceURL_;
  std::string identifier_;
  std::shared_ptr<AudioPlayerManager> audioPlayerManager_;
  float voiceDuration_ = 0;
};
