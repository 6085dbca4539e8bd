// SBTableAlertCellBackgroundView: the background of a table alert cell; the nearest cell above
// it draws it.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

class SBTableAlertCellBackgroundView : public ui::View {
  BASE_DECLARE_CLASS(SBTableAlertCellBackgroundView)

 public:
  SBTableAlertCellBackgroundView();
  explicit SBTableAlertCellBackgroundView(const gfx::Rect& frame);
  ~SBTableAlertCellBackgroundView() override;

  static std::shared_ptr<SBTableAlertCellBackgroundView> create(const gfx::Rect& frame);

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;
};
