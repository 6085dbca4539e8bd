// CreditsView: the user's standing in one strip: the level ("Lv.%d" over the level picture),
// the title worn and the credits left to spend, divided by separators. The headers of the
// credits screens fill it from the session's credits record.
#pragma once

#include <memory>

#include "Platform/Kit/ImageView.h"

namespace ui {
class Label;
}  // namespace ui

class DMCreditsInfo;

class CreditsView : public ui::ImageView {
  BASE_DECLARE_CLASS(CreditsView)

 public:
  static constexpr double kLevelLeft = 12;
  static constexpr double kLevelScale = 1.2;
  static constexpr double kNameWidth = 80;
  static constexpr double kCreditsWidth = 56;
  static constexpr double kSeparatorAlpha = 0.4;
  static constexpr double kSeparatorGap = 2;

  CreditsView();
  explicit CreditsView(const gfx::Rect& frame);
  ~CreditsView() override;
  static std::shared_ptr<CreditsView> create(const gfx::Rect& frame);
  void didInit() override;

  // A negative credits count hides the number and its icon (the number keeps its old text).
  void update(const DMCreditsInfo& info);

  ui::Label* levelName() const { return levelName_.lock().get(); }
  ui::Label* creditLable() const { return creditLable_.lock().get(); }
  ui::Label* levelLabel() const { return levelLabel_.lock().get(); }
  ui::ImageView& creditImage() const { return *creditImage_; }

 private:
  std::shared_ptr<ui::ImageView> creditImage_;
  // The labels belong to the badge's view tree.
  std::weak_ptr<ui::Label> levelName_;
  std::weak_ptr<ui::Label> creditLable_;
  std::weak_ptr<ui::Label> levelLabel_;
};
