// CreditsLevelView: how far the earned credits are from the next level: the bar picture shown
// up to a fraction over its track, with a line of text over both. The view takes the size of
// its track picture; only the given frame's origin counts. A frame set later (a narrower bar
// beside a button) stretches the track, the bar and the text to it, the pictures' rounded ends
// kept.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class CreditsLevelView : public ui::View {
  BASE_DECLARE_CLASS(CreditsLevelView)

 public:
  CreditsLevelView();
  explicit CreditsLevelView(const gfx::Rect& frame);
  ~CreditsLevelView() override;
  static std::shared_ptr<CreditsLevelView> create(const gfx::Rect& frame);
  void didInit() override;
  void layoutSubviews() override;
  void frameDidChange() override { setNeedsLayout(); }

  // Fractions above 1 fill the bar, below 0 empty it.
  void setPercent(double percent);
  void setTitle(const std::string& title);

  ui::View& clipView() const { return *clipView_; }
  ui::Label& leveltitle() const { return *leveltitle_; }

 private:
  std::shared_ptr<ui::ImageView> track_;
  std::shared_ptr<ui::View> clipView_;
  std::shared_ptr<ui::ImageView> bar_;
  std::shared_ptr<ui::Label> leveltitle_;
  double percent_ = 0;
};
