// The music button of a personal space's header: an icon that animates while the space's song
// plays on the shared music player, with an orange ring around it that fills a third of the
// circle over the song. A tap plays or pauses. It follows the shared music player for its
// whole life, in a window or not.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/ImageView.h"
#include "UI/Common/Audio/AudioDataSource.h"

class CircularProgressView;
class SpaceMusicePlayerViewDataSource;

class SpaceMusicePlayerView : public ui::ImageView, public AudioDataSource {
  BASE_DECLARE_CLASS(SpaceMusicePlayerView)

 public:
  SpaceMusicePlayerView();
  explicit SpaceMusicePlayerView(const gfx::Rect& frame);
  ~SpaceMusicePlayerView() override;
  void didInit() override;

  std::string identifier() const override { return identifier_; }
  void setIdentifier(const std::string& identifier) { identifier_ = identifier; }
  std::weak_ptr<SpaceMusicePlayerViewDataSource> dataSource() const { return dataSource_; }
  void setDataSource(std::weak_ptr<SpaceMusicePlayerViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  const std::shared_ptr<CircularProgressView>& progressView() const { return progressView_; }
  float progress() const { return progress_; }

  void setPlaying(bool playing);
  void updateProgress(float progress);
  void tapSelf();
  void actionStop();

  // AudioDataSource
  void playStateChanged(AudioPlayerManager& player) override;
  void playProgressChanged(AudioPlayerManager& player, double duration, double currentTime) override;
  void playFinished(AudioPlayerManager& player, bool successfully, float duration) override;
  using AudioDataSource::playProgressChanged;

 private:
  std::string identifier_;
  std::weak_ptr<SpaceMusicePlayerViewDataSource> dataSource_;
  std::shared_ptr<CircularProgressView> progressView_;
  float progress_ = 0;
};
