// CircleRecorderView: the round song recorder of the record-a-song popup. A tap on the
// microphone starts a take (an AMR clip in the "voice" folder, through Recorder) and the next
// tap stops it; while recording the microphone fills from the bottom with the level and the
// label counts tenths of a second. A finished take can be listened to through the shared voice
// player. The take's length (`duration`) is read from the closed file, never from the label.
//
// States: 0 ready, 1 recording, 2 take recorded, 3 playing, 4 played or stopped.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/View.h"
#include "UI/Common/Audio/AudioDataSource.h"
#include "UI/Common/Models/TabrinTimerWrapper.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
class Recorder;

class CircleRecorderViewDelegage {
 public:
  virtual ~CircleRecorderViewDelegage() = default;
  // Every tap on the microphone, after the state has changed and before the recorder acts.
  virtual void didBegin() = 0;
};

class CircleRecorderView : public ui::View, public AudioDataSource, public TimerDelegate {
  BASE_DECLARE_CLASS(CircleRecorderView)

 public:
  enum State { kReady = 0, kRecording = 1, kRecorded = 2, kPlaying = 3, kPlayed = 4 };
  static constexpr double kTimerStep = 0.1;
  static constexpr double kShortestTake = 0.5;
  static constexpr const char* kTooShortText = "录音时间过短！";

  CircleRecorderView();
  explicit CircleRecorderView(const gfx::Rect& frame);
  ~CircleRecorderView() override;
  static std::shared_ptr<CircleRecorderView> create(const gfx::Rect& frame);
  void didInit() override;

  void play();
  void stopPlay();
  // The microphone: starts or stops a take.
  void taggle();
  // Stops whatever runs, keeping the take.
  void stopRecordOrPlay();
  // Drops the take (its file stays on disk) and readies a new path.
  void againRecod();
  void changeView(int state);
  // 0..1; the mask uncovers the microphone from the bottom as the level rises.
  void changVolumeView(float level);
  void setCurrentRecordVolume();

  // Runs `done` once the take's file is closed and `duration` is set: at once when nothing is
  // being recorded, else after the recorder's stop (which this starts when none is under way).
  // A take dropped by againRecod() in the meantime drops `done` too.
  void whenTakeFinished(std::function<void()> done);
  // True from a tap that starts a take until its file is closed.
  bool takeInProgress() const;

  std::shared_ptr<CircleRecorderViewDelegage> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<CircleRecorderViewDelegage> delegate) { delegate_ = std::move(delegate); }
  const std::string& filePath() const { return filePath_; }
  void setFilePath(std::string path) { filePath_ = std::move(path); }
  float duration() const { return duration_; }
  int state() const { return state_; }

  // AudioDataSource
  std::string identifier() const override { return filePath_; }
  void playStateChanged(AudioPlayerManager& player) override;
  void playFinished(AudioPlayerManager& player, bool successfully, float duration) override;
  void playProgressChanged(AudioPlayerManager& player, double duration, double currentTime) override;
  using AudioDataSource::playProgressChanged;
  // TimerDelegate
  void handleTimer(TabrinTimerWrapper& wrapper, base::Timer& timer) override;

  const std::shared_ptr<ui::Button>& recordingView() const { return recordingView_; }
  const std::shared_ptr<ui::ImageView>& maskVolumeView() const { return maskVolumeView_; }
  const std::shared_ptr<ui::ImageView>& micViwe() const { return micViwe_; }
  const std::shared_ptr<ui::Label>& timerLB() const { return timerLB_; }
  const std::shared_ptr<ui::Button>& playView() const { return playView_; }
  const std::shared_ptr<ui::Button>& stopView() const { return stopView_; }
  const std::shared_ptr<Recorder>& recorder() const { return recorder_; }

 private:
  std::shared_ptr<CircleRecorderView> self();
  // The recorder's stop of the take `generation` has closed its file.
  void takeClosed(unsigned generation, bool checkShortest);
  void stopTake(bool checkShortest);

  std::weak_ptr<CircleRecorderViewDelegage> delegate_;
  std::string filePath_;
  float duration_ = 0;
  int state_ = kReady;
  std::shared_ptr<Recorder> recorder_;
  std::shared_ptr<TabrinTimerWrapper> timer_;
  gfx::Rect valumeFrame_;
  std::shared_ptr<ui::ImageView> background_;
  std::shared_ptr<ui::Button> recordingView_;
  std::shared_ptr<ui::ImageView> maskVolumeView_;
  std::shared_ptr<ui::ImageView> micViwe_;
  std::shared_ptr<ui::Label> timerLB_;
  std::shared_ptr<ui::Button> playView_;
  std::shared_ptr<ui::Button> stopView_;
  // The take being closed by the recorder, and who waits for it.
  bool stopping_ = false;
  unsigned generation_ = 0;
  std::vector<std::function<void()>> afterStop_;
};
