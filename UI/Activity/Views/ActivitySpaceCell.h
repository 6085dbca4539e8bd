// One post of the older activity wall: the publisher's avatar and name, the date on the right
// and the styled text with its attachment block below. Only the post's own publisher may
// delete it from the row; the delete goes through the outbox (700205 with the content id).
//
// cellHeightForData: 65 without text; otherwise 10 + 30 + 5 + text + 10, at least 65, the
// text measured at the row width less 55 with font 16 and no line limit.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Cells/MsgContentCell.h"

class DMCampusSpace;
class TabrinAvatarButton;
class TabrinNameLabel;

class ActivitySpaceCell : public MsgContentCell {
  BASE_DECLARE_CLASS(ActivitySpaceCell)

 public:
  static constexpr double kMinHeight = 65;
  static constexpr double kTextFontSize = 16;

  ActivitySpaceCell();
  ActivitySpaceCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~ActivitySpaceCell() override;
  void didInit() override;

  void updateWithData(const std::shared_ptr<DMCampusSpace>& post);
  static double cellHeightForData(const std::shared_ptr<DMCampusSpace>& post, double maxWidth);
  void deleteCell() override;
  void layoutSubviews() override;

  const std::string& activityPublisherId() const { return activityPublisherId_; }
  void setActivityPublisherId(std::string id) { activityPublisherId_ = std::move(id); }
  TabrinAvatarButton* avatarBtn() const { return avatarBtn_.get(); }
  TabrinNameLabel* nameLabel() const { return nameLabel_.get(); }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::string activityPublisherId_;
};
