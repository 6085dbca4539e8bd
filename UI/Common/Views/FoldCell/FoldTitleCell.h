// The title row of a collapsible section: a card head alone while the section shows only its
// title, a card head joined to rows below while it shows its rows.
#pragma once

#include <memory>

#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class TableView;
}

class FoldTitleCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(FoldTitleCell)

 public:
  FoldTitleCell();
  FoldTitleCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~FoldTitleCell() override;

  // Made on first use.
  const std::shared_ptr<ui::ImageView>& foldBgView();
  const std::shared_ptr<ui::ImageView>& unfoldBgView();
  void setFoldBgView(std::shared_ptr<ui::ImageView> view) { foldBgView_ = std::move(view); }
  void setUnfoldBgView(std::shared_ptr<ui::ImageView> view) { unfoldBgView_ = std::move(view); }

  // The folded look for fewer than 2 rows in the section, else the unfolded one.
  void configureWithTableView(ui::TableView& tableView, std::size_t section);
  // The same piece again changes nothing; otherwise it replaces the shown one.
  void setBgView(std::shared_ptr<ui::View> view);
  const std::shared_ptr<ui::View>& bgView() const { return bgView_; }
  ui::View* bgPaddingView() const { return bgPaddingView_.get(); }

  void layoutSubviews() override;
  void setHighlighted(bool highlighted, bool animated) override;

 private:
  void setUp();

  std::shared_ptr<ui::View> bgPaddingView_;
  std::shared_ptr<ui::ImageView> foldBgView_;
  std::shared_ptr<ui::ImageView> unfoldBgView_;
  std::shared_ptr<ui::View> bgView_;
};
