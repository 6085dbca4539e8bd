// GroupAnnouncementCell: the latest announcement row: at most two lines of the text, cut to a
// budget of characters estimated from the text's average character width (with "..."), and the
// underlined "查看更多" at the panel's bottom-right corner. The row is always 85 points high.
#pragma once

#include <memory>
#include <string>

#include "UI/Group/Views/GroupBgCell.h"

namespace ui {
class View;
}

class GroupAnnouncementCell : public GroupBgCell {
  BASE_DECLARE_CLASS(GroupAnnouncementCell)

 public:
  static constexpr const char* kMoreTip = "查看更多";
  static constexpr double kHeight = 85;
  // The width in points two lines hold, as the character budget counts it.
  static constexpr int kLineBudget = 490;

  GroupAnnouncementCell();
  GroupAnnouncementCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GroupAnnouncementCell() override;
  void didInit() override;

  static double getCellHeihtWithMaxCellWidth(double, const std::string&) { return kHeight; }
  // The text the row shows for an announcement.
  static std::string shownText(const std::string& announcement);

  void loadData(const std::string& announcement);
  void layoutSubviews() override;

  ui::Label& textLB() const { return *textLB_; }
  ui::Label& moreTipLB() const { return *moreTipLB_; }

 private:
  std::shared_ptr<ui::Label> textLB_;
  std::shared_ptr<ui::Label> moreTipLB_;
  std::shared_ptr<ui::View> moreTipUnderline_;
};
