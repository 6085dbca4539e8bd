// The strip shown while a post's background song is copied out of the music library: a spinner
// with the percentage over it, "正在从音乐库中导出" and a delete button whose action the owner
// attaches. The owner replaces the whole strip when the copy ends.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class Label;
}  // namespace ui

class MusicExportControl : public ui::View {
  BASE_DECLARE_CLASS(MusicExportControl)

 public:
  static constexpr const char* kTitle = "正在从音乐库中导出";

  MusicExportControl();
  explicit MusicExportControl(const gfx::Rect& frame);
  ~MusicExportControl() override;
  static std::shared_ptr<MusicExportControl> create(const gfx::Rect& frame);
  void didInit() override;

  void didMoveToWindow() override;
  // 0 to 1; shows the whole percentage, cut ("45%" for 0.456).
  void setProgress(float progress);

  const std::shared_ptr<ui::ActivityIndicatorView>& indicatorView() const { return indicatorView_; }
  const std::shared_ptr<ui::Label>& progressLabel() const { return progressLabel_; }
  const std::shared_ptr<ui::Button>& deleteBtn() const { return deleteBtn_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

 private:
  std::shared_ptr<ui::ActivityIndicatorView> indicatorView_;
  std::shared_ptr<ui::Label> progressLabel_;
  std::shared_ptr<ui::Button> deleteBtn_;
  std::shared_ptr<ui::Label> titleLabel_;
};
