// A plain table row whose only look of its own is its highlight: a pale blue background while
// touched (faded in and out over 0.15 s when animated), clear otherwise.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"

namespace gfx {
class Color;
}  // namespace gfx

class TabrinTableViewCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(TabrinTableViewCell)

 public:
  static constexpr double kHighlightDuration = 0.15;

  TabrinTableViewCell();
  TabrinTableViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TabrinTableViewCell() override;
  static std::shared_ptr<TabrinTableViewCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  // RGB (234, 243, 246).
  static gfx::Color highlightColor();

  void setHighlighted(bool highlighted, bool animated) override;
};
