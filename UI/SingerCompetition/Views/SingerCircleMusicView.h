// SingerCircleMusicView: the round panel of the upload-music popup, the twin of the recorder.
// Before a song is chosen it offers the pick button (the `openMusicLibrary` block); once the
// song screen has exported one it shows the song's length and plays it through the shared
// music player.
//
// States: 0 nothing picked, 1 song ready, 2 playing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/Kit/View.h"
#include "UI/Common/Audio/AudioDataSource.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class SingerCircleMusicView : public ui::View, public AudioDataSource {
  BASE_DECLARE_CLASS(SingerCircleMusicView)

 public:
  enum State { kNothingPicked = 0, kSongReady = 1, kPlaying = 2 };
  static constexpr const char* kPickText = "点击选歌";

  SingerCircleMusicView();
  explicit SingerCircleMusicView(const gfx::Rect& frame);
  ~SingerCircleMusicView() override;
  static std::shared_ptr<SingerCircleMusicView> create(const gfx::Rect& frame);
  void didInit() override;

  void changviewByStatus(int state);
  void selectMusic();
  void play();
  void stopPlay();

  const std::string& filePath() const { return filePath_; }
  void setFilePath(std::string path) { filePath_ = std::move(path); }
  const std::function<void()>& openMusicLibrary() const { return openMusicLibrary_; }
  void setOpenMusicLibrary(std::function<void()> block) { openMusicLibrary_ = std::move(block); }
  // Whole seconds of the picked song; the song screen sets it before state 1.
  int duration = 0;
  int state() const { return state_; }

  // AudioDataSource
  std::string identifier() const override { return filePath_; }
  void playStateChanged(AudioPlayerManager& player) override { (void)player; }
  void playProgressChanged(AudioPlayerManager& player, double duration, double currentTime) override;
  void playProgressChanged(AudioPlayerManager& player, double duration, double currentTime,
                           double bufferedTime) override;

  const std::shared_ptr<ui::Button>& selectMusicBtn() const { return selectMusicBtn_; }
  const std::shared_ptr<ui::Button>& playBtn() const { return playBtn_; }
  const std::shared_ptr<ui::Button>& stopBtn() const { return stopBtn_; }
  const std::shared_ptr<ui::Label>& timerLB() const { return timerLB_; }

 private:
  std::shared_ptr<SingerCircleMusicView> self();

  std::string filePath_;
  std::function<void()> openMusicLibrary_;
  int state_ = kNothingPicked;
  std::shared_ptr<ui::Button> selectMusicBtn_;
  std::shared_ptr<ui::Button> playBtn_;
  std::shared_ptr<ui::Button> stopBtn_;
  std::shared_ptr<ui::Label> timerLB_;
};
