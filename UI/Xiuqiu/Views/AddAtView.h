// The author row of the ball editors: the user's avatar, name and today's date, and the
// "@提醒好友" button at the right edge. The name-and-date layout is shared with the partner box
// of the hand-holding editor: a long name is cut so that the date always shows.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class AddAtView : public ui::View {
  BASE_DECLARE_CLASS(AddAtView)

 public:
  static constexpr const char* kAtTitle = "@提醒好友";
  static constexpr const char* kDateFormat = "MM月dd日";

  AddAtView();
  explicit AddAtView(const gfx::Rect& frame);
  ~AddAtView() override;
  void didInit() override;

  void relayoutWithX(double x, double y, double width, double height, double viewGap);
  // The date label fits its text; the name takes min(width - date width - gap, its own fitting
  // width) at (x, y); the date follows after the gap, centred in the height.
  static void layoutNameAndDate(ui::Label& nameLabel, ui::Label& dateLabel, double x, double y, double width,
                                double height, double viewGap);
  // Today by the network clock, as the rows show it.
  static std::string todayText();

  ui::ImageView* avatarView() const { return avatarView_.get(); }
  ui::Label* nameLabel() const { return nameLabel_.get(); }
  ui::Label* dateLabel() const { return dateLabel_.get(); }
  ui::Button* addAtBtn() const { return addAtBtn_.get(); }

 private:
  std::shared_ptr<ui::ImageView> avatarView_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> dateLabel_;
  std::shared_ptr<ui::Button> addAtBtn_;
};
