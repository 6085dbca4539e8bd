// One row of the grab list: a recommended junior's avatar, name, sex mark and school, how many
// more masters may grab the junior, and the grab button, on the rounded row card.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/RoundRectCell/RoundRectCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
}
class MARecommendUser;
class RecommandDiscipleCell;
class TabrinNameLabel;
class TTTabrinStyledTextLabel;
class UserInfo;

class RecommandDiscipleCellDelegate {
 public:
  virtual ~RecommandDiscipleCellDelegate() = default;
  // The row's grab button was pressed; the junior is the cell's recommendUser().
  virtual void grabDiscipleOnCell(RecommandDiscipleCell& cell) = 0;
};

class RecommandDiscipleCell : public RoundRectCell {
  BASE_DECLARE_CLASS(RecommandDiscipleCell)

 public:
  static constexpr const char* kIdentifier = "RecommandDiscipleCell";
  static constexpr double kContentHeight = 50;
  // Places still open when the list names no total.
  static constexpr int kDefaultPlaces = 5;
  static constexpr const char* kGrabLineFormat = "还可以被<span class=\"grabCountText\">%lld</span>人抢";

  RecommandDiscipleCell();
  RecommandDiscipleCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~RecommandDiscipleCell() override;
  void didInit() override;

  // Fills the row with the junior and the list's total_count.
  void updateWithRecommendUser(std::shared_ptr<MARecommendUser> user, int totalCount);
  // Avatar, name and sex mark (2 female, anything else male).
  void setUser(const std::shared_ptr<UserInfo>& user, int sexType);
  // The grab line's markup for a junior grabbed `taskCount` times in a list of `totalCount`.
  static std::string grabLineMarkup(int totalCount, int taskCount);
  static double cellHeight();
  void actionGrab();

  std::shared_ptr<RecommandDiscipleCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<RecommandDiscipleCellDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<MARecommendUser>& recommendUser() const { return recommendUser_; }

  ui::ImageView* avatarView() const { return avatarView_.get(); }
  TabrinNameLabel* nameLabel() const { return nameLabel_.get(); }
  ui::ImageView* sexView() const { return sexView_.get(); }
  ui::Label* schoolLabel() const { return schoolLabel_.get(); }
  ui::Button* grabBtn() const { return grabBtn_.get(); }
  TTTabrinStyledTextLabel* grabInfoLabel() const { return grabInfoLabel_.get(); }
  // The sex mark's picture name now ("" before the first fill).
  const std::string& sexImageName() const { return sexImageName_; }

 private:
  std::shared_ptr<ui::ImageView> avatarView_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::ImageView> sexView_;
  std::shared_ptr<ui::Label> schoolLabel_;
  std::shared_ptr<ui::Button> grabBtn_;
  std::shared_ptr<TTTabrinStyledTextLabel> grabInfoLabel_;
  std::weak_ptr<RecommandDiscipleCellDelegate> delegate_;
  std::shared_ptr<MARecommendUser> recommendUser_;
  std::string sexImageName_;
};
