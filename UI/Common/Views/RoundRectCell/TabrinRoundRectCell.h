// A row of a grouped settings-style list that draws its own piece of the section's rounded
// white card: rounded at the top for the first row, at the bottom for the last, all round for
// a single row. While touched it shows a light blue piece instead.
#pragma once

#include <memory>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class TableView;
struct IndexPath;
}
class RoundRectCellBgView;

class TabrinRoundRectCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(TabrinRoundRectCell)

 public:
  static constexpr double kHighlightDuration = 0.1;

  TabrinRoundRectCell();
  TabrinRoundRectCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~TabrinRoundRectCell() override;

  // The same colour again changes nothing; otherwise both pieces take it as their outline.
  void setBorderColor(const gfx::Color& color);
  const gfx::Color& borderColor() const { return borderColor_; }
  // How far the card piece and the content stand in from the bounds (next layout).
  const gfx::EdgeInsets& contentInsets() const { return contentInsets_; }
  void setContentInsets(const gfx::EdgeInsets& insets) { contentInsets_ = insets; }
  // Rounds the corners by the row's place in its section of the table.
  void configureWithTableView(ui::TableView& tableView, const ui::IndexPath& indexPath);

  RoundRectCellBgView* roundBackgroundView() const { return roundBackgroundView_.get(); }
  RoundRectCellBgView* selectedRoundBackgroundView() const { return selectedRoundBackgroundView_.get(); }

  void setHighlighted(bool highlighted, bool animated) override;
  void layoutSubviews() override;

 private:
  void setUp();

  std::shared_ptr<RoundRectCellBgView> roundBackgroundView_;
  std::shared_ptr<RoundRectCellBgView> selectedRoundBackgroundView_;
  gfx::Color borderColor_;
  gfx::EdgeInsets contentInsets_;
};
