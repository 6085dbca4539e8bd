// The hold-to-talk level meter: its back picture with the cover picture filled from the bottom
// up to the current level (0..1). It takes the back picture's size.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
}

class UIRecordVolumeView : public ui::View {
  BASE_DECLARE_CLASS(UIRecordVolumeView)

 public:
  UIRecordVolumeView();
  explicit UIRecordVolumeView(const gfx::Rect& frame);
  ~UIRecordVolumeView() override;
  static std::shared_ptr<UIRecordVolumeView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  // Clamped to 0..1.
  void setCurrentVolume(float volume);
  float currentVolume() const { return volume_; }
  // The empty meter, and the filled part over it.
  const std::shared_ptr<ui::ImageView>& backImg() const { return back_; }
  const std::shared_ptr<ui::ImageView>& coverImg() const { return cover_; }

 private:
  float volume_ = 0;
  std::shared_ptr<ui::ImageView> back_;
  std::shared_ptr<ui::View> coverClip_;
  std::shared_ptr<ui::ImageView> cover_;
};
