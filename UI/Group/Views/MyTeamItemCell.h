// A group row of the "mine" page: the group row with a "more" button in place of the arrow and
// a mark on the logo while the user has the group's messages shielded.
#pragma once

#include <memory>

#include "UI/Group/Views/TeamItemCell.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class MyTeamItemCell : public TeamItemCell {
  BASE_DECLARE_CLASS(MyTeamItemCell)

 public:
  static constexpr double kRotateDuration = 0.4;

  MyTeamItemCell();
  MyTeamItemCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~MyTeamItemCell() override;

  // The base's fill; the shield mark shows exactly when the group is shielded.
  void updateTeamData(const base::Value& data) override;
  // Turns the "more" button a quarter of a half turn (while its popup is open) or back.
  void rotateFunctionButton(bool rotated);

  void layoutSubviews() override;

  ui::Button* functionBtn() const { return functionBtn_.get(); }
  ui::ImageView* shieldImageView() const { return shieldImageView_.get(); }

 private:
  void setUp();

  std::shared_ptr<ui::Button> functionBtn_;
  std::shared_ptr<ui::ImageView> shieldImageView_;
};
