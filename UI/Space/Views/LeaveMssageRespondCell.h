// One reply under a guest-book message: the comment row as it stands.
#pragma once

#include <string>

#include "UI/Space/Views/SpaceCommentCell.h"

class LeaveMssageRespondCell : public SpaceCommentCell {
  BASE_DECLARE_CLASS(LeaveMssageRespondCell)

 public:
  LeaveMssageRespondCell();
  LeaveMssageRespondCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~LeaveMssageRespondCell() override;
};
