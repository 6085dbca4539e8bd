// A row of the master-and-disciple pages with one avatar button, at (5, 5) and as tall as the
// row less 10 points, for a user row {"user_id", "name", "avatar"}.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Cells/TabrinBaseCell.h"

class TabrinAvatarButton;

class MasterAndDicipleCell : public TabrinBaseCell {
  BASE_DECLARE_CLASS(MasterAndDicipleCell)

 public:
  MasterAndDicipleCell();
  MasterAndDicipleCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~MasterAndDicipleCell() override;
  void didInit() override;

  void customInit() {}
  void setData(const base::Value& user);
  void layoutSubviews() override;

  TabrinAvatarButton* avatarButton() const { return avatarButton_.get(); }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarButton_;
};
