// AudioPage: the browser's page of one song. It shows the music placeholder with a large play
// button; play streams the song through the local proxy (or, after "下载欣赏", plays the
// downloaded copy) on its own AV player, and its caption bar follows: position, buffered
// part, play and pause. While the song plays the browser's paging is locked.
//
// States: 0 idle (placeholder, play button), 1 preparing or downloading (the overlay), 2
// prepared (playing or paused; play and pause toggle within it). A page switched away while
// preparing stops its player and goes back to 0, and one switched away while prepared
// pauses: nothing plays from a page that is not shown.
#pragma once

#include <memory>

#include "UI/Browser/View/AVResourcePage.h"

class AudioResource;

class AudioPage : public AVResourcePage {
  BASE_DECLARE_CLASS(AudioPage)

 public:
  AudioPage();
  ~AudioPage() override;

  void addSubviews() override;
  void displayResource() override;
  void displayResourceFailure() override;
  void prepareForReuse() override;
  void didPrepareToPlayWithAVPlayer(VXAVPlayer& avplayer) override;

  std::shared_ptr<AudioResource> audioResource() const;

 protected:
  int readyState() const override { return 0; }
  int preparingState() const override { return 1; }
  int preparedState() const override { return 2; }
  void startDownload() override;
  void keepError(const net::NetError& error) override;
};
