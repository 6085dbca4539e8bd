// One post of a school-wide or group-like space as a row: the publisher's avatar and name, a
// line with the publisher's school and department and the post's time, a hair line, the text
// (at most 5 lines), the attachment block and a right-aligned counter strip of likes, comments
// and shares. A shared post reads "<share text>//@<name>(<id>)<text>", the middle part being a
// mention of the original author. Only one's own posts can be deleted from the row.
//
// cellHeightForData measures with the layout's own rules from the record alone:
//   63 (insets, avatar, hair line) + text + 5 when there is text + block + 5 when the block is
//   over 0.1 + 10 (bottom inset) + 12 (strip).
// Subclasses in other features return their own insets and delete message.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class Label;
class View;
}  // namespace ui
class AttentionRateView;
class DMPersonalSpace;
class TabrinAvatarButton;
class TabrinNameLabel;

class CampusSpaceCell : public MsgContentCell {
  BASE_DECLARE_CLASS(CampusSpaceCell)

 public:
  static constexpr double kAvatarSide = 42.5;
  static constexpr double kTextFontSize = 13.5;
  static constexpr int kTextMaxLines = 5;
  static constexpr double kStripHeight = 12;

  CampusSpaceCell();
  CampusSpaceCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~CampusSpaceCell() override;
  void didInit() override;

  virtual gfx::EdgeInsets edgeInset() const { return gfx::EdgeInsets(10, 10, 10, 10); }
  // The task message that deletes the shown post (argument: its id).
  virtual int deleteType() const;

  // The caller sets cellWidth to the row width before every call; the fill narrows it.
  void updateWithData(const std::shared_ptr<DMPersonalSpace>& post);
  static double cellHeightForData(const std::shared_ptr<DMPersonalSpace>& post, double maxWidth);
  // The row's text and the items its block shows ("" text: none).
  static std::string rowTextForData(const DMPersonalSpace& post, base::Value* items = nullptr);

  void deleteCell() override;
  void layoutSubviews() override;

  TabrinAvatarButton& avatarBtn() const { return *avatarBtn_; }
  TabrinNameLabel& nameLabel() const { return *nameLabel_; }
  ui::Label& campusDescLabel() const { return *campusDescLabel_; }
  ui::View& seperatorView() const { return *seperatorView_; }
  AttentionRateView& ccsView() const { return *ccsView_; }
  ui::View& line() const { return *line_; }

 private:
  std::shared_ptr<TabrinAvatarButton> avatarBtn_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::Label> campusDescLabel_;
  std::shared_ptr<ui::View> seperatorView_;
  std::shared_ptr<AttentionRateView> ccsView_;
  std::shared_ptr<ui::View> line_;
  // The block's height by the class rule the row height uses.
  double attachmentHeight_ = 0;
};
