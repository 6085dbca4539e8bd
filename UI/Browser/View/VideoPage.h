// VideoPage: the browser's page of one video. It shows the video's cover (or the video
// placeholder) with a large play button; play streams the video through the local proxy (or,
// after "下载观看", plays the downloaded copy) on its own AV player, pausing the app-wide music
// and voice players first, and draws the pictures in its playback view; its caption bar
// follows as on the audio page. While the video plays the browser's paging is locked.
//
// States: 0 no cover yet, 1 cover shown (ready to play), 2 preparing or downloading, 3
// prepared (playing or paused). A page switched away while preparing stops its player and
// goes back to 1; one switched away while prepared pauses.
#pragma once

#include <memory>

#include "UI/Browser/View/AVResourcePage.h"

class PrivPlaybackView;
class VideoResource;

class VideoPage : public AVResourcePage {
  BASE_DECLARE_CLASS(VideoPage)

 public:
  VideoPage();
  ~VideoPage() override;

  void addSubviews() override;
  void displayResource() override;
  void displayResourceFailure() override;
  void prepareForReuse() override;
  void didPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) override;

  std::shared_ptr<VideoResource> videoResource() const;
  const std::shared_ptr<PrivPlaybackView>& playbackView() const { return playbackView_; }

 protected:
  int readyState() const override { return 1; }
  int preparingState() const override { return 2; }
  int preparedState() const override { return 3; }
  void startDownload() override;
  void keepError(const net::NetError& error) override;

 private:
  std::shared_ptr<PrivPlaybackView> playbackView_;
};
