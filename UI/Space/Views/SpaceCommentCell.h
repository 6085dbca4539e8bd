// One comment under a post (and in the guest book, group comments, duels, ball-toss posts and
// photo contests): the commenter's avatar and name, the time with the floor number, the text
// and attachments, a "回复" hint on other users' comments, a warm background when the comment
// answers the current user, and the delete right of the commenter, the post's publisher and
// the space's owner.
//
// Owners set publishId and spaceOwner before updateWithData (an owner that sets neither leaves
// the delete right to the commenter alone) and may tighten canNotBeDeleted afterwards.
//
// cellHeightForData repeats the layout's rules from the record alone:
//   30 (name row), or 35 + text when there is text; + attachments + 5 when there are any;
//   + 14 for the reply hint on another user's comment; + 5; at least 50.
// The layout advances by the same measures (an attachment block by its rule, not its own
// frame, which is shorter for a voice clip), so the separator ends 2 points above the bottom
// of a row as high as the rule says.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMSpaceComments;
class TabrinAvatarButton;
class TabrinNameLabel;

class SpaceCommentCell : public MsgContentCell {
  BASE_DECLARE_CLASS(SpaceCommentCell)

 public:
  static constexpr double kTop = 10;
  static constexpr double kLeft = 5;
  static constexpr double kBottom = 5;
  static constexpr double kRight = 5;
  static constexpr double kAvatarSide = 35;
  // The text column: after the avatar and a 10-point gap.
  static constexpr double kTextX = kLeft + kAvatarSide + 10;
  static constexpr double kNameHeight = 15;
  static constexpr double kReplyHeight = 14;
  static constexpr double kTextFontSize = 13.5;
  static constexpr double kMinHeight = 50;

  SpaceCommentCell();
  SpaceCommentCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~SpaceCommentCell() override;
  void didInit() override;

  void updateWithData(const std::shared_ptr<DMSpaceComments>& comment);
  static double cellHeightForData(const std::shared_ptr<DMSpaceComments>& comment,
                                  double maxWidth);
  // The floor shows when it is present and not "0".
  static bool isShowFloor(const DMSpaceComments& comment);
  // The base's delete, then 200019 with (post id, comment id).
  void deleteCell() override;
  void layoutSubviews() override;

  const std::string& spaceId() const { return spaceId_; }
  void setSpaceId(std::string id) { spaceId_ = std::move(id); }
  const std::string& spaceOwner() const { return spaceOwner_; }
  void setSpaceOwner(std::string owner) { spaceOwner_ = std::move(owner); }

  TabrinAvatarButton* avatarBtn() const { return avatarBtn_.get(); }
  TabrinNameLabel* nameLabel() const { return nameLabel_.get(); }
  ui::Label* replyView() const { return replyView_.get(); }
  ui::Label* lineLabel() const { return lineLabel_.get(); }
  ui::Label* floorLB() const { return floorLB_.get(); }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Label> replyView_;
  std::shared_ptr<ui::Label> lineLabel_;
  std::shared_ptr<ui::Label> floorLB_;
  std::string spaceId_;
  std::string spaceOwner_;
  // The attachments' height by the rule the row height uses.
  double attachmentHeight_ = 0;
};
