// GameTestCommentsCell: one comment of a fun test as a speech bubble on the left beside the
// writer's avatar, the time under it; a comment that answers the current user is tinted.
#pragma once

#include <memory>
#include <string>

#include "UI/PersonalMessage/Views/PersonalMessageCell.h"

class DMSpaceComments;
class UserInfo;

class GameTestCommentsCell : public PersonalMessageCell {
  BASE_DECLARE_CLASS(GameTestCommentsCell)

 public:
  static constexpr const char* kIdentifier = "GameTestCommentsCell";
  static constexpr double kWidth = 300;

  GameTestCommentsCell();
  GameTestCommentsCell(ui::TableViewCellStyle style, std::string reuseIdentifier, double width);
  ~GameTestCommentsCell() override;

  void setData(const std::shared_ptr<DMSpaceComments>& comment, const std::shared_ptr<UserInfo>& user);
  void setLayout(bool mine) override;
  // The row height; the width is not used.
  static double getCellHeight(const DMSpaceComments& comment, double width);
};
