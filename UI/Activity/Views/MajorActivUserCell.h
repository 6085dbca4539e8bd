// MajorActivUserCell: one row of a campus-wide event's players board. The first row of a day
// (kind 0, 120 high) carries the day's header and the day's leader on a coloured strip; the
// second and third (kinds 1 and 2) a rank mark; later rows (kind 4) none. The vote button
// shows while the event runs for a player who entered after the last announcement, and for
// the first day's promoted leader whatever the announcement says.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class MajorActivityUser;
class TabrinAvatarButton;

class MajorActivUserCellDelegate {
 public:
  virtual ~MajorActivUserCellDelegate() = default;
  virtual void voteUserWithSelectUserId(const std::string& recordID) = 0;
};

class MajorActivUserCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(MajorActivUserCell)

 public:
  static constexpr int kLeaderKind = 0;
  static constexpr int kSecondKind = 1;
  static constexpr int kThirdKind = 2;
  static constexpr int kPlainKind = 4;
  static constexpr double kLeaderHeight = 120;
  static constexpr double kRowHeight = 60;
  static constexpr const char* kPromotedText = "成功晋级";

  MajorActivUserCell();
  explicit MajorActivUserCell(const std::string& reuseIdentifier);
  ~MajorActivUserCell() override;
  void didInit() override;  // the vote button's target

  static int kindForRow(std::size_t row);
  static double heightForRow(std::size_t row) { return row == 0 ? kLeaderHeight : kRowHeight; }
  // The promotion mark: a day leader whose promotion is odd.
  static bool showsPromotion(const MajorActivityUser& user, int kind);
  static bool voteButtonShown(const MajorActivityUser& user, int kind, int maxPromotion, bool isActiveOver);

  void loadData(std::shared_ptr<MajorActivityUser> user, int kind, int maxPromotion, bool isActiveOver);
  void voteToThePerson();

  const std::shared_ptr<MajorActivityUser>& user() const { return user_; }
  void setDelegate(std::weak_ptr<MajorActivUserCellDelegate> delegate) { delegate_ = std::move(delegate); }

  const std::shared_ptr<TabrinAvatarButton>& avatar() const { return avatar_; }
  const std::shared_ptr<ui::Label>& nameLable() const { return nameLable_; }
  const std::shared_ptr<ui::Label>& departmentLabel() const { return departmentLabel_; }
  const std::shared_ptr<ui::Label>& voteLabel() const { return voteLabel_; }
  const std::shared_ptr<ui::Button>& voteBtn() const { return voteBtn_; }
  // Null unless the row shows them.
  const std::shared_ptr<ui::Label>& promotionLabel() const { return promotionLabel_; }
  const std::shared_ptr<ui::View>& rankMark() const { return rankMark_; }
  const std::shared_ptr<ui::Label>& monthLabel() const { return monthLabel_; }
  const std::shared_ptr<ui::Label>& dayLabel() const { return dayLabel_; }
  const std::shared_ptr<ui::View>& strip() const { return strip_; }

 private:
  void layoutLeader(bool buttonShown);
  void layoutRow(int kind);

  std::shared_ptr<TabrinAvatarButton> avatar_;
  std::shared_ptr<ui::Label> nameLable_;
  std::shared_ptr<ui::Label> departmentLabel_;
  std::shared_ptr<ui::Label> voteLabel_;
  std::shared_ptr<ui::Button> voteBtn_;
  std::shared_ptr<ui::Label> promotionLabel_;
  std::shared_ptr<ui::View> rankMark_;
  std::shared_ptr<ui::Label> monthLabel_;
  std::shared_ptr<ui::Label> dayLabel_;
  std::shared_ptr<ui::View> strip_;
  std::shared_ptr<MajorActivityUser> user_;
  std::weak_ptr<MajorActivUserCellDelegate> delegate_;
};
