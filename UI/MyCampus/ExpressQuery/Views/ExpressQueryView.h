// The lower half of the parcel query screen, the footer of its carrier table: the number field
// and the "查询" button, a rule, and under it either one status line in a rounded box or the
// scan records as a two-column grid (date, record) in a rounded scroll view. It is the grid's
// data source. The view clips to its bounds and sizes itself to what it shows: 51 points
// before any answer, 100 for a status line, the grid's height plus 70 for records.
#pragma once

#include <cstddef>
#include <memory>

#include "Platform/Kit/View.h"
#include "UI/MyCampus/ExpressQuery/Views/GridViewDataSource.h"

namespace ui {
class Button;
class Label;
class ScrollView;
class TextField;
}  // namespace ui
class ExpressQueryResult;
class TabrinGridView;

class ExpressQueryView : public ui::View, public GridViewDataSource {
  BASE_DECLARE_CLASS(ExpressQueryView)

 public:
  static constexpr double kScrollTop = 60;
  static constexpr double kDateColumnWidth = 75;
  static constexpr double kCellInset = 5;
  static constexpr double kMaxContextHeight = 200;

  ExpressQueryView();
  explicit ExpressQueryView(const gfx::Rect& frame);
  ~ExpressQueryView() override;
  static std::shared_ptr<ExpressQueryView> create(const gfx::Rect& frame);

  // Builds the subviews for the frame's width; base::make runs it.
  void didInit() override;

  // Null empties the status line; a result with records shows the grid, any other its status.
  void setQueryResult(std::shared_ptr<ExpressQueryResult> result);
  gfx::Size sizeThatFits(const gfx::Size& size) const override;
  // With records the grid and its scroll view first take the grid's fitting height; then the
  // view takes its own fitting size, keeping its origin.
  void sizeToFit();

  // ---- the grid's data source ----
  std::size_t numberOfRowsInGridView(TabrinGridView& gridView) override;
  double headerWidthForColume(TabrinGridView& gridView, std::size_t colume) override;
  double heightForContentViewAtRow(TabrinGridView& gridView, std::size_t row) override;
  std::shared_ptr<ui::View> headerViewForColume(TabrinGridView& gridView, std::size_t colume,
                                                const gfx::Rect& maxFrame) override;
  std::shared_ptr<ui::View> contentViewAtRow(TabrinGridView& gridView, std::size_t row, std::size_t colume,
                                             const gfx::Rect& maxFrame) override;

  const std::shared_ptr<ui::Button>& queryBtn() const { return queryBtn_; }
  const std::shared_ptr<ui::TextField>& postidField() const { return postidField_; }
  const std::shared_ptr<TabrinGridView>& trackTable() const { return trackTable_; }
  const std::shared_ptr<ExpressQueryResult>& queryResult() const { return queryResult_; }
  const std::shared_ptr<ui::Label>& latestStatusLabel() const { return latestStatusLabel_; }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }

 private:
  bool hasTracks() const;

  std::shared_ptr<ui::TextField> postidField_;
  std::shared_ptr<ui::Button> queryBtn_;
  std::shared_ptr<ui::View> lineView_;
  std::shared_ptr<ui::View> statusBox_;
  std::shared_ptr<ui::Label> latestStatusLabel_;
  std::shared_ptr<TabrinGridView> trackTable_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::shared_ptr<ExpressQueryResult> queryResult_;
};
