// The row of every conversation list: avatar, name, a one-line preview of the newest message,
// its time and an unread badge. A row is first turned into a RecordDescriptor, which the cell
// draws; setData (a personal-message row) and setWithGroupChatRecord (a group chat record) do
// both steps. The lists load it from the layout "PmListCell" and reuse it as "pmListCell".
//
// Badge: none below 1, "%d" below 100, "99+" from 100. While its conversation is being deleted
// (the session's mark 2 for the record id) the time line reads "删除中..." and the row cannot
// enter delete mode; the delete button sends 100036 with the record id.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Cells/MsgContentCell.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui
class RecordDescriptor;
class TabrinAvatarButton;
class TabrinNameLabel;
class TTTabrinStyledTextLabel;

class PmListViewCell : public MsgContentCell {
  BASE_DECLARE_CLASS(PmListViewCell)

 public:
  static constexpr const char* kNibName = "PmListCell";
  static constexpr const char* kReuseIdentifier = "pmListCell";
  static constexpr double kRowHeight = 63;

  PmListViewCell();
  ~PmListViewCell() override;

  // A cell from the layout "PmListCell".
  static std::shared_ptr<PmListViewCell> loadFromNib();

  static std::shared_ptr<RecordDescriptor> descriptorFromPM(const base::Value& row, int count);
  static std::shared_ptr<RecordDescriptor> descriptorFromGroupChatRecord(const base::Value& row,
                                                                         int count);
  void setData(const base::Value& row, int count);
  void setWithGroupChatRecord(const base::Value& row, int count);
  void updateWithDiscriptor(const RecordDescriptor& descriptor);

  // The badge text of an unread count: "" below 1, "%d" below 100, "99+" from 100.
  static std::string badgeText(int count);
  // The preview of a descriptor: its text, else the kind of its attachment.
  static std::string previewText(const RecordDescriptor& descriptor);

  void awakeFromNib();
  std::shared_ptr<ui::View> allocBackGroundViewWithImageName(const std::string& imageName) const;
  void deleteCell() override;
  void layoutSubviews() override;

  // Outlets (the cell's tree owns them).
  TabrinNameLabel* nameLabel() const { return nameLabel_.lock().get(); }
  TTTabrinStyledTextLabel* pmContent() const;
  TabrinAvatarButton* avatarButton() const { return avatarButton_.lock().get(); }
  ui::Label* time() const;
  ui::Label* count() const { return count_.lock().get(); }
  ui::ImageView* countImage() const { return countImage_.lock().get(); }
  void setOutlets(const std::shared_ptr<TabrinNameLabel>& name,
                  const std::shared_ptr<TabrinAvatarButton>& avatar,
                  const std::shared_ptr<ui::Label>& count,
                  const std::shared_ptr<ui::ImageView>& countImage);

 private:
  std::weak_ptr<TabrinNameLabel> nameLabel_;
  std::weak_ptr<TabrinAvatarButton> avatarButton_;
  std::weak_ptr<ui::Label> count_;
  std::weak_ptr<ui::ImageView> countImage_;
};
