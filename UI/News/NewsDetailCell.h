// One comment row under a campus news item: the space comment row (avatar, name, time, text
// with emoticons and gifts, the "回复" hint and the warm background of a reply to the viewer),
// filled from a news comment. Only the comment's author may delete it; the delete sends 700318
// with [the news id, the comment id], and the core removes the row on the server and in the
// store. The row height is the space comment row's rule for the same comment.
#pragma once

#include <memory>
#include <string>

#include "UI/Space/Views/SpaceCommentCell.h"

class DMNewsComments;
class DMSpaceComments;

class NewsDetailCell : public SpaceCommentCell {
  BASE_DECLARE_CLASS(NewsDetailCell)

 public:
  NewsDetailCell();
  NewsDetailCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~NewsDetailCell() override;

  void updateWithData(const std::shared_ptr<DMNewsComments>& comment);
  static double cellHeightForData(const std::shared_ptr<DMNewsComments>& comment, double maxWidth);
  // The comment as the space comment row reads it.
  static std::shared_ptr<DMSpaceComments> spaceCommentOf(const DMNewsComments& comment);
  // The row back to normal, then 700318 when the row shows a news comment.
  void deleteCell() override;

  // The news item of the comment shown; "" for anything else.
  const std::string& messageId() const { return messageId_; }

 private:
  std::string messageId_;
};
