// A play control for one voice clip: a play or stop icon with the clip's length beside it. It
// follows the shared voice player: the icon shows stop while the player plays (or loads) this
// button's identifier, whoever started it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/Button.h"
#include "UI/Common/Audio/AudioDataSource.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class ContentInfo;

class VoiceButton : public ui::Button, public AudioDataSource {
  BASE_DECLARE_CLASS(VoiceButton)

 public:
  VoiceButton();
  explicit VoiceButton(const gfx::Rect& frame);
  ~VoiceButton() override;
  static std::shared_ptr<VoiceButton> create(const gfx::Rect& frame);
  void didInit() override;

  void setIdentifier(const std::string& identifier);
  // The play state from the shared voice player, when it plays through this button.
  void reloadData();
  // Starts the item's clip, or stops it when this button plays it already.
  void actionVoice(const ContentInfo& item);
  // Plays a file already on the device.
  void playVoiceAtPath(const std::string& path);
  // The length shown, and the clip's cache file for a server path ("" without one).
  void setDuration(int seconds, const std::string& path);
  void stopPlayingIfNeeded();
  static void clearStatus() {}

  // AudioDataSource.
  std::string identifier() const override { return identifier_; }
  void playStateChanged(AudioPlayerManager& player) override;
  bool shouldPlayStateAllwaysBeNotified() const override { return true; }

  void willMoveToWindow(ui::Window* newWindow) override;
  void didMoveToWindow() override;
  void layoutSubviews() override;

  bool isStart() const { return isStart_; }
  int playFlag() const { return playFlag_; }
  const std::string& url() const { return url_; }
  const std::shared_ptr<ui::Label>& label() const { return label_; }
  // The play or stop icon (the button's own image view stays unused).
  const std::shared_ptr<ui::ImageView>& voiceIcon() const { return imageView_; }

 private:
  std::shared_ptr<VoiceButton> self();

  bool isStart_ = false;
  std::shared_ptr<ui::Label> label_;
  std::shared_ptr<ui::ImageView> imageView_;
  int playFlag_ = 0;
  std::string url_;
  std::string identifier_;
  bool observing_ = false;
};
