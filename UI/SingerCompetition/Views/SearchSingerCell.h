// One player found by the contest's player search: avatar, name, gender icon and school on a
// rounded card inside the contest lists' bordered row. The name is measured within 114 x 20 and the gender icon follows it; the school
// line is measured within 98 x 20 and ends 6 points before the card's right edge.
#pragma once

#include <memory>
#include <string>

#include "Platform/Graphics/Geometry.h"
#include "UI/SingerCompetition/Views/LineBoundsCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMTelecomUser;

class SearchSingerCell : public LineBoundsCell {
  BASE_DECLARE_CLASS(SearchSingerCell)

 public:
  static constexpr const char* kReuseIdentifier = "SearchSingerCell";
  // What a player without a name is shown as.
  static constexpr const char* kNoNamePlaceholder = "匿名选手";
  static constexpr double kNameMaxWidth = 114;
  static constexpr double kSchoolMaxWidth = 98;

  SearchSingerCell();
  SearchSingerCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~SearchSingerCell() override;
  void didInit() override;

  static double cellHeight() { return 60; }
  static gfx::EdgeInsets roundRectEdgeInsets() { return gfx::EdgeInsets(2, 0, 2, 0); }
  static gfx::EdgeInsets roundRectInnerEdgeInsets() { return gfx::EdgeInsets(0, 3, 0, 3); }

  void updateSingerData(const std::shared_ptr<DMTelecomUser>& user);
  const std::shared_ptr<DMTelecomUser>& dmUser() const { return dmUser_; }
  void setDmUser(std::shared_ptr<DMTelecomUser> user) { dmUser_ = std::move(user); }

  void layoutSubviews() override;

  ui::ImageView& bgImage() const { return *bgImage_; }
  ui::ImageView& avatarImage() const { return *avatarImage_; }
  ui::ImageView& sexImage() const { return *sexImage_; }
  ui::Label& nameLabel() const { return *nameLabel_; }
  ui::Label& collegeL() const { return *collegeL_; }

 private:
  std::shared_ptr<ui::ImageView> bgImage_;
  std::shared_ptr<ui::ImageView> avatarImage_;
  std::shared_ptr<ui::ImageView> sexImage_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> collegeL_;
  std::shared_ptr<DMTelecomUser> dmUser_;
};
