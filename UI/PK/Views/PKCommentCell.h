// One comment on a duel: the commenter's small avatar and name, the time, the text with its
// emoji and gifts, a "回复" marker on other users' comments, and a warm ground when the comment
// answers the current user. Only the commenter may delete it; the deletion goes out through
// the outbox as 200019 with (duel id, comment id). Attachments are never shown here.
//
// cellHeightWithComment repeats the layout from the record alone:
//   10 + 20; + 5 + text (maxWidth − 57 wide, 13.5 pt) when there is text; + 14 for the marker
//   on another user's comment; + 10; at least 47 (the avatar with its insets).
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class Label;
}  // namespace ui
class DMSpaceComments;
class TabrinAvatarButton;
class TabrinNameLabel;

class PKCommentCell : public MsgContentCell {
  BASE_DECLARE_CLASS(PKCommentCell)

 public:
  static constexpr double kInset = 10;
  static constexpr double kAvatarSide = 27;
  // The text column: after the avatar and a 10-point gap.
  static constexpr double kTextX = kInset + kAvatarSide + kInset;
  static constexpr double kTextTop = 30;
  static constexpr double kReplyHeight = 14;
  static constexpr double kTextFontSize = 13.5;
  static constexpr double kMinHeight = kInset + kAvatarSide + kInset;

  PKCommentCell();
  PKCommentCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~PKCommentCell() override;
  void didInit() override;

  void updateWithComment(const std::shared_ptr<DMSpaceComments>& comment);
  static double cellHeightWithComment(const std::shared_ptr<DMSpaceComments>& comment,
                                      double maxWidth);
  // The base's delete, then 200019 with (duel id, comment id).
  void deleteCell() override;
  void layoutSubviews() override;

  const std::string& spaceId() const { return spaceId_; }
  void setSpaceId(std::string id) { spaceId_ = std::move(id); }

  TabrinAvatarButton* avatarBtn() const { return avatarBtn_.get(); }
  TabrinNameLabel* nameLabel() const { return nameLabel_.get(); }
  ui::Label* replyView() const { return replyView_.get(); }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Label> replyView_;
  std::string spaceId_;
};
