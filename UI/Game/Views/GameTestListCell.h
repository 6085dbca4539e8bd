// One row of the more-tests list (63 points): the test's logo, its title, the taken mark and
// the comment and taken counts.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class DMGame;

class GameTestListCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(GameTestListCell)

 public:
  static constexpr const char* kIdentifier = "Indentifer";
  static constexpr double kRowHeight = 63;
  static constexpr const char* kTakenMark = "[已测]";

  GameTestListCell();
  GameTestListCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~GameTestListCell() override;
  void didInit() override;

  void loadData(const DMGame& game);
  // A count as the row shows it: "0" when missing, "99+" above 99, else as received.
  static std::string shortCount(const std::string& count);
  // "%@评论  %@测试" with the comment and the taken counts.
  static std::string countsText(const DMGame& game);

  const std::shared_ptr<ui::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<ui::Label>& contentL() const { return contentL_; }
  const std::shared_ptr<ui::Label>& subContentL() const { return subContentL_; }
  const std::shared_ptr<ui::Label>& testFlagLabel() const { return testFlagLabel_; }

 private:
  std::shared_ptr<ui::ImageView> iconView_;
  std::shared_ptr<ui::Label> contentL_;
  std::shared_ptr<ui::Label> subContentL_;
  std::shared_ptr<ui::Label> testFlagLabel_;
};
