// A table row drawn inside a dashed frame: a pale band with two dashed side lines whose dashes
// line up from row to row (and on into a footer band below the rows), and a content area
// between the lines on which the row draws its own graphics.
//
// Geometry: the band sits 5 points in from the row's edges, the content area 17 points in,
// from the top down to bottomMargin() above the row's bottom. Subclasses add their views to
// dashContentView() and draw under them in drawView().
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/TableViewCell.h"
#include "UI/Common/Views/TabrinDrawView.h"

class PhasedDashView;

class DashFrameCell : public ui::TableViewCell, public TabrinDrawViewDelegate {
  BASE_DECLARE_CLASS(DashFrameCell)

 public:
  static constexpr double kBandInset = 5;
  static constexpr double kContentInset = 17;
  static constexpr double kHighlightDuration = 0.15;

  DashFrameCell();
  DashFrameCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~DashFrameCell() override;
  void didInit() override;

  void layoutSubviews() override;
  // Only the content area shows the highlight (the standard selection look is off).
  using ui::TableViewCell::setHighlighted;
  void setHighlighted(bool highlighted, bool animated) override;

  // The content area's draw callback, under its subviews; empty here.
  void drawView(TabrinDrawView& view, gfx::GraphicsContext& context) override;

  const std::shared_ptr<TabrinDrawView>& dashContentView() const { return dashContentView_; }
  const std::shared_ptr<PhasedDashView>& dashView() const { return dashView_; }
  // The bottom separator line, drawn by the band (on by default).
  bool showSeperator() const;
  void setShowSeperator(bool show);

  // Class geometry: the empty space under the content area, and the height a row adds to its
  // own content. A subclass with a margin declares its own cellBottomMargin() and returns it
  // from bottomMargin(), which the layout asks.
  static double cellBottomMargin() { return 0; }
  static double cellBasicHeight() { return cellBottomMargin(); }
  virtual double bottomMargin() const { return cellBottomMargin(); }

 protected:
  // Runs once while the row is made, after the band and the content area exist and before a
  // subclass adds its own views, so what it adds lies under everything else.
  virtual void setupBackground() {}

 private:
  std::shared_ptr<PhasedDashView> dashView_;
  std::shared_ptr<TabrinDrawView> dashContentView_;
};
