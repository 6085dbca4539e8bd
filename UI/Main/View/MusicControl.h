// The strip of a post's background song once its file is on the device: a play / pause button,
// the file's name and a delete button whose action the owner attaches. It plays through the
// player it is given (the shared voice player until then) and follows that player's reports
// while it is in a window; leaving the window does not stop the song.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"
#include "UI/Common/Audio/AudioDataSource.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class AudioPlayerManager;

class MusicControl : public ui::View, public AudioDataSource {
  BASE_DECLARE_CLASS(MusicControl)

 public:
  MusicControl();
  explicit MusicControl(const gfx::Rect& frame);
  ~MusicControl() override;
  static std::shared_ptr<MusicControl> create(const gfx::Rect& frame);
  void didInit() override;

  static double viewHeight() { return 2 + 35 + 2; }

  const std::string& musicPath() const { return musicPath_; }
  // A new path re-derives the title and the play image.
  void setMusicPath(const std::string& path);
  // The shared voice player until one is set.
  const std::shared_ptr<AudioPlayerManager>& audioPlayerManager();
  // Only kept; the control registers with it while it is in a window.
  void setAudioPlayerManager(std::shared_ptr<AudioPlayerManager> player);

  void willMoveToWindow(ui::Window* newWindow) override;
  void didMoveToWindow() override;
  // With a path and a window: the file name as title and the play image from the player.
  void reloadData();
  void setPlaying(bool playing);
  void actionPlayOrPause();

  // AudioDataSource: the music path.
  std::string identifier() const override { return musicPath_; }
  void playStateChanged(AudioPlayerManager& player) override;

  const std::shared_ptr<ui::Button>& playBtn() const { return playBtn_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Button>& deleteBtn() const { return deleteBtn_; }

 private:
  std::shared_ptr<ui::Button> playBtn_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Button> deleteBtn_;
  std::string musicPath_;
  std::shared_ptr<AudioPlayerManager> audioPlayerManager_;
};
