// One post of a group's own post page as a row: the campus post row without its hair line and
// without the school line, the time under the publisher's name, and the post's text always
// in its plain form (a shared post shows its own text, not the shared form). Only one's own
// posts offer the delete gesture, which deletes the post through the outbox.
#pragma once

#include <memory>
#include <string>

#include "UI/CampusSpace/View/CampusSpaceCell.h"

class DMGroupSpace;

class GroupSpaceCell : public CampusSpaceCell {
  BASE_DECLARE_CLASS(GroupSpaceCell)

 public:
  static constexpr const char* kReuseIdentifier = "GroupSpaceCell";

  GroupSpaceCell();
  explicit GroupSpaceCell(std::string reuseIdentifier);
  ~GroupSpaceCell() override;
  void didInit() override;

  int deleteType() const override;

  // The caller sets cellWidth to the row width first.
  void updateWithData(const std::shared_ptr<DMGroupSpace>& post);
  // From the record alone: 63 + text and 5 + attachments and 5 + 22.
  static double cellHeightForData(const std::shared_ptr<DMGroupSpace>& post, double maxWidth);

  void layoutSubviews() override;
};
