// The row of the organisation and group lists (all, own and searched organisations, a space
// page's groups): the logo, the name, the member count, the
// creation date and, for the lists that count unread news, a red badge. A fill writes only the
// values the record holds, so a reused row keeps a line whose value is missing.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class TabrinLogoView;

class AllGroupItemCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(AllGroupItemCell)

 public:
  static constexpr const char* kReuseIdentifier = "AllGroupItemCell";
  static constexpr double kRowHeight = 70;

  AllGroupItemCell();
  AllGroupItemCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~AllGroupItemCell() override;

  // Fills the row from a DMGroup; anything else leaves it as it was.
  void updateGroupItemWithData(const base::Value& data);
  // The unread badge: hidden below 1, the number up to 99, "99+" above.
  void refreshNewsCount(const base::Value& count);

  const std::shared_ptr<TabrinLogoView>& avatarBtn() const { return avatarBtn_; }
  const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::Label>& memberLabel() const { return memberLabel_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::ImageView>& unreadImage() const { return unreadImage_; }
  const std::shared_ptr<ui::Label>& newsCount() const { return newsCount_; }

 private:
  void setUp();

  std::shared_ptr<TabrinLogoView> avatarBtn_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> memberLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::ImageView> unreadImage_;
  std::shared_ptr<ui::Label> newsCount_;
};
