// Two views side by side for comparing the two sides of a duel or a couple post: each half of
// the width less a 10-point gap, at full height, with an optional thin line down the middle of
// the gap (1 point, under the two views).
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class PKCompareView : public ui::View {
  BASE_DECLARE_CLASS(PKCompareView)

 public:
  static constexpr double kGap = 10;

  PKCompareView();
  explicit PKCompareView(const gfx::Rect& frame);
  ~PKCompareView() override;
  static std::shared_ptr<PKCompareView> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;

  // Shown until turned off; the line is redrawn only when the flag changes.
  bool showSeperator() const { return showSeperator_; }
  void setShowSeperator(bool show);
  // Puts the two views in, taking out the ones given before; either may be null. A side that
  // already shows the given view is left as it is.
  void setupLeftView(const std::shared_ptr<ui::View>& left, const std::shared_ptr<ui::View>& right);
  // Takes `oldView` out of its superview and puts `newView` in; answers `newView`.
  std::shared_ptr<ui::View> replaceView(const std::shared_ptr<ui::View>& oldView,
                                        const std::shared_ptr<ui::View>& newView);

  const std::shared_ptr<ui::View>& leftView() const { return leftView_; }
  const std::shared_ptr<ui::View>& rightView() const { return rightView_; }
  const std::shared_ptr<ui::View>& seperator() const { return seperator_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::View> leftView_;
  std::shared_ptr<ui::View> rightView_;
  std::shared_ptr<ui::View> seperator_;
  bool showSeperator_ = true;
};
