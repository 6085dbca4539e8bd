// One line of a group's chat: a stored "_groups_chat" row drawn as the personal-message bubble
// (mine on the right, other members' on the left), with the sender's name in small grey type
// under the avatar of every line that is not the user's own. No personal-message record is set,
// so the request tip, its buttons and the shared-link panel never show.
//
// getCellHeight: strip rule + text height + 60 for every line; the width is not used.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/PersonalMessage/Views/PersonalMessageCell.h"

namespace ui {
class Label;
}

class GroupChatCell : public PersonalMessageCell {
  BASE_DECLARE_CLASS(GroupChatCell)

 public:
  static constexpr const char* kReuseIdentifier = "GroupChatCell";

  GroupChatCell();
  GroupChatCell(ui::TableViewCellStyle style, std::string reuseIdentifier, double width);
  ~GroupChatCell() override;
  void didInit() override;

  // Fills and lays out the line from its row.
  void setData(const base::Value& row);
  static double getCellHeight(const base::Value& row, double width);
  void setLayout(bool mine) override;

  ui::Label* userName() const { return userName_.get(); }
  const base::Value& row() const { return row_; }

 private:
  std::shared_ptr<ui::Label> userName_;
  base::Value row_;
};
