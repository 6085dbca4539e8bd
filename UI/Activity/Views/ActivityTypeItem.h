// A single type tile kept for other layouts: an 80 x 80 button over a count label "现有活动 0".
// Its button's action does nothing yet; the school page uses the type bar instead.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

class ActivityTypeItem : public ui::View {
  BASE_DECLARE_CLASS(ActivityTypeItem)

 public:
  ActivityTypeItem();
  explicit ActivityTypeItem(const gfx::Rect& frame);
  ~ActivityTypeItem() override;
  static std::shared_ptr<ActivityTypeItem> create(const gfx::Rect& frame);
  void didInit() override;

  const std::shared_ptr<ui::Button>& btn() const { return btn_; }
  const std::shared_ptr<ui::Label>& countLB() const { return countLB_; }
  std::weak_ptr<void> delegate;

  void click() {}

 private:
  std::shared_ptr<ui::Button> btn_;
  std::shared_ptr<ui::Label> countLB_;
};
