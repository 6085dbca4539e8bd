// A news list row of one item as text: its title, its summary after four blanks and, under
// them on the right, the source and time line ("来自网络" and how long ago). A one-point
// separator line runs along the top. Rows are 110 points high.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

class DMNews;
namespace ui {
class Label;
}

class TextContentCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(TextContentCell)

 public:
  static constexpr const char* kReuseIdentifier = "TextCell";
  static constexpr double kCellHeight = 110;
  static constexpr const char* kSeparatorImage = "singleItemLineSeparate";
  static constexpr const char* kSource = "来自网络";

  TextContentCell();
  TextContentCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TextContentCell() override;
  void didInit() override;

  // Fills the row from the item (nothing for none).
  void LoadNewsData(const std::shared_ptr<DMNews>& item);
  void setSelected(bool selected, bool animated) override;

  // "来自网络 <relative time>" for a time of milliseconds since 1970 as text, against the
  // present; a missing or unreadable time counts as the moment 0.
  static std::string timeLine(const std::string& millis);
  // The one-point separator at a cell's top.
  static std::shared_ptr<ui::View> separator(const gfx::Rect& frame);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& contentLabel() const { return contentLabel_; }
  const std::shared_ptr<ui::Label>& updateTime() const { return updateTime_; }

 private:
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> contentLabel_;
  std::shared_ptr<ui::Label> updateTime_;
};
