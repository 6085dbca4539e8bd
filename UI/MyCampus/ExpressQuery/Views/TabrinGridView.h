// A plain grid: a header row of headerHeight over content rows, in numberOfColumes columns.
// Each reload drops every cell view and asks the data source for them again, placing the
// header cells left to right and then each row below the last. It draws a grey band behind the
// header and thin grey rules between rows and columns; there is no rule under the last row
// (whatever holds the grid closes it).
#pragma once

#include <cstddef>
#include <memory>

#include "Platform/Kit/View.h"

class GridViewDataSource;

class TabrinGridView : public ui::View {
  BASE_DECLARE_CLASS(TabrinGridView)

 public:
  TabrinGridView();
  explicit TabrinGridView(const gfx::Rect& frame);
  ~TabrinGridView() override;

  std::shared_ptr<GridViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<GridViewDataSource> dataSource) { dataSource_ = std::move(dataSource); }
  std::size_t numberOfColumes() const { return numberOfColumes_; }
  void setNumberOfColumes(std::size_t columes) { numberOfColumes_ = columes; }
  double headerHeight() const { return headerHeight_; }
  void setHeaderHeight(double height) { headerHeight_ = height; }

  void reloadData();
  void removeAllSubviews();
  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;
  // The sum of the column widths by headerHeight plus the sum of the row heights.
  gfx::Size sizeThatFits(const gfx::Size& size) const override;

 private:
  std::weak_ptr<GridViewDataSource> dataSource_;
  std::size_t numberOfColumes_ = 0;
  double headerHeight_ = 0;
};
