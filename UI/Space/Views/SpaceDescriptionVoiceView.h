// The compact voice-introduction control: in one's own space a centre button that spreads
// out a play button and a record button (a tap starts a recording, the next tap ends it and
// hands the clip on); in another's space a single play button, shown only when the owner
// has an introduction. It plays the newest recording on a voice player of its own, else the
// owner's introduction through the media proxy on a music player of its own.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Platform/Kit/View.h"
#include "UI/Common/Audio/AudioDataSource.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui
class AudioPlayerManager;
class DMStudent;
class Recorder;
class SpaceDescriptionVoiceViewDelegate;

class SpaceDescriptionVoiceView : public ui::View, public AudioDataSource {
  BASE_DECLARE_CLASS(SpaceDescriptionVoiceView)

 public:
  static constexpr int kVoiceItemType = 6;
  static constexpr double kShortestClip = 1.0;
  static constexpr double kSpreadDuration = 0.2;
  using Frames = std::array<const char*, 3>;

  SpaceDescriptionVoiceView();
  SpaceDescriptionVoiceView(const gfx::Rect& frame, std::shared_ptr<DMStudent> student, bool isMySelf);
  ~SpaceDescriptionVoiceView() override;
  static std::shared_ptr<SpaceDescriptionVoiceView> create(const gfx::Rect& frame, std::shared_ptr<DMStudent> student,
                                                           bool isMySelf);
  void didInit() override;

  void setDelegate(std::weak_ptr<SpaceDescriptionVoiceViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void outspreadOrshrnk();
  void playSpaceDescriptionVoice();
  void recordSpaceDescriptionVoice();
  // Picks the player for what would play now, keeping one of the right kind.
  void setupPlayerManager();

  // AudioDataSource
  std::string identifier() const override { return "1234556"; }
  void playStateChanged(AudioPlayerManager& player) override;
  void playFinished(AudioPlayerManager& player, bool successfully, float duration) override;

  bool isMySelf() const { return isMySelf_; }
  bool isExpreads() const { return isExpreads_; }
  const std::string& recordVoiceName() const { return recordVoiceName_; }
  void setRecordVoiceName(const std::string& name) { recordVoiceName_ = name; }
  const std::shared_ptr<AudioPlayerManager>& playerManager() const { return playerManager_; }
  void setPlayerManager(std::shared_ptr<AudioPlayerManager> player);
  const std::shared_ptr<Recorder>& recorder() const { return recorder_; }
  const std::shared_ptr<ui::Button>& centerBtn() const { return centerBtn_; }
  const std::shared_ptr<ui::ImageView>& playView() const { return playView_; }
  const std::shared_ptr<ui::ImageView>& recordView() const { return recordView_; }

 private:
  std::shared_ptr<SpaceDescriptionVoiceView> self();
  std::shared_ptr<ui::ImageView> animatedButton(const Frames& frames, void (SpaceDescriptionVoiceView::*action)());
  void outspreadAnimation();
  void shrinkAnimation();
  void recordingClosed(const std::string& name);
  void dropPlayer();

  std::weak_ptr<SpaceDescriptionVoiceViewDelegate> delegate_;
  bool isMySelf_ = false;
  std::shared_ptr<DMStudent> student_;
  std::shared_ptr<ui::Button> centerBtn_;
  std::shared_ptr<ui::ImageView> playView_;
  std::shared_ptr<ui::ImageView> recordView_;
  bool isExpreads_ = false;
  gfx::Point centerPoint_;
  std::shared_ptr<Recorder> recorder_;
  std::string recordVoiceName_;
  std::shared_ptr<AudioPlayerManager> playerManager_;
};
