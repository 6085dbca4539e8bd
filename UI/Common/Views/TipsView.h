// TipsView: a short dark strip with one line of grey text that slides up from the bottom edge
// of a view (0.7 s), slides back down after a moment and removes itself.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class Label;
}

class TipsView : public ui::View {
  BASE_DECLARE_CLASS(TipsView)

 public:
  static constexpr double kHeight = 38;
  static constexpr double kSlideDuration = 0.7;
  static constexpr double kPause = 0.1;

  TipsView();
  explicit TipsView(const gfx::Rect& frame);
  ~TipsView() override;

  static std::shared_ptr<TipsView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  ui::Label& textLb() const { return *textLb_; }
  void setTipsStr(const std::string& text);

  // `rect` is the frame of the view that holds the strip: the strip rises from its bottom
  // edge, then goes down again and leaves.
  static void tipsViewUpAnimation(const std::shared_ptr<TipsView>& view, const gfx::Rect& rect);
  static void tipsViewDownAnimation(const std::shared_ptr<TipsView>& view, const gfx::Rect& rect);

 private:
  std::shared_ptr<ui::Label> textLb_;
};
