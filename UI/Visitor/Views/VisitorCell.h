// One row of a visitor or praiser list (64 points, from the layout "VisitorCell"): the avatar,
// the online mark, the name and the time of the visit or praise. The supporters list of an
// activity shows its people in the same row.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class TableView;
class ImageView;
class Label;
}  // namespace ui
class TabrinAvatarButton;
class TabrinNameLabel;
class VisitorInfo;

class VisitorCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(VisitorCell)

 public:
  static constexpr const char* kReuseIdentifier = "VisitorCell";
  static constexpr const char* kTimeFormat = "MM月dd日 HH:mm";

  VisitorCell();
  VisitorCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~VisitorCell() override;

  // A row built in code has no outlets: the layout is the only way to a working row.
  static std::shared_ptr<VisitorCell> initWithStyle(ui::TableViewCellStyle style, std::string reuseIdentifier);
  // A fresh row from the layout "VisitorCell" (its last top-level object).
  static std::shared_ptr<VisitorCell> loadFromInterface();
  // A reused (or new) row of `tableView` showing `info` (null shows nothing new).
  static std::shared_ptr<VisitorCell> dequeueFilled(ui::TableView& tableView, const std::shared_ptr<VisitorInfo>& info);
  static double cellHeight() { return 64.0; }

  // The name in black, system 17.
  void awakeFromNib();
  void updateWithData(const std::shared_ptr<VisitorInfo>& info, bool online);
  // The visit's time in seconds since 1970 (the server sends milliseconds).
  static double timeIntervalOf(const VisitorInfo& info);

  std::shared_ptr<TabrinAvatarButton> avatarBtn() const { return avatarBtn_.lock(); }
  std::shared_ptr<ui::ImageView> onlineView() const { return onlineView_.lock(); }
  std::shared_ptr<TabrinNameLabel> nameLabel() const { return nameLabel_.lock(); }
  std::shared_ptr<ui::Label> timeLabel() const { return timeLabel_.lock(); }
  void setOutlets(const std::shared_ptr<TabrinAvatarButton>& avatar, const std::shared_ptr<ui::ImageView>& online,
                  const std::shared_ptr<TabrinNameLabel>& name, const std::shared_ptr<ui::Label>& time);

 private:
  std::weak_ptr<TabrinAvatarButton> avatarBtn_;
  std::weak_ptr<ui::ImageView> onlineView_;
  std::weak_ptr<TabrinNameLabel> nameLabel_;
  std::weak_ptr<ui::Label> timeLabel_;
};
