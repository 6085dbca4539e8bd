// DigResultCell: one recommended post in the dig result: the publisher's avatar and name, the
// post's time against now and a one-line description (the text without its leading mention,
// or what the post uploaded). Loaded from the layout "DigResultCell"; every row is 60 high.
// The avatar takes no touches: a tap anywhere selects the row.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Label;
}  // namespace ui
class DMPersonalSpace;
class TabrinAvatarButton;
class TabrinNameLabel;

class DigResultCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(DigResultCell)

 public:
  static constexpr const char* kLayout = "DigResultCell";
  static constexpr int kMaxDescriptionLength = 100;

  DigResultCell();
  ~DigResultCell() override;

  // The layout's first top-level view as a row (null when the layout is missing).
  static std::shared_ptr<DigResultCell> loadFromLayout();

  void awakeFromNib();
  // A post record fills the row; any other record leaves it as it is.
  void updateWithData(const std::shared_ptr<base::Object>& record);
  static double cellHeight() { return 60; }

  // The description line of a post: its text after a leading mention, cut to 100 characters;
  // without text, the count of its pictures, else videos, else music; else "".
  static std::string descriptionForPost(const DMPersonalSpace& post);

  std::shared_ptr<TabrinAvatarButton> avatarBtn() const { return avatarBtn_.lock(); }
  std::shared_ptr<TabrinNameLabel> nameLabel() const { return nameLabel_.lock(); }
  std::shared_ptr<ui::Label> timeLabel() const { return timeLabel_.lock(); }
  std::shared_ptr<ui::Label> descLabel() const { return descLabel_.lock(); }
  void setAvatarBtn(const std::shared_ptr<TabrinAvatarButton>& view) { avatarBtn_ = view; }
  void setNameLabel(const std::shared_ptr<TabrinNameLabel>& view) { nameLabel_ = view; }
  void setTimeLabel(const std::shared_ptr<ui::Label>& view) { timeLabel_ = view; }
  void setDescLabel(const std::shared_ptr<ui::Label>& view) { descLabel_ = view; }

 private:
  std::weak_ptr<TabrinAvatarButton> avatarBtn_;
  std::weak_ptr<TabrinNameLabel> nameLabel_;
  std::weak_ptr<ui::Label> timeLabel_;
  std::weak_ptr<ui::Label> descLabel_;
};
