// SBTableView: the list inside a table alert. In the shaded alert style it fills itself with a
// light vertical gradient before its rows draw.
#pragma once

#include <memory>

#include "Platform/Kit/TableView.h"

class SBTableView : public ui::TableView {
  BASE_DECLARE_CLASS(SBTableView)

 public:
  enum AlertStyle { kAlertStylePlain = 0, kAlertStyleShaded = 1 };

  SBTableView();
  SBTableView(const gfx::Rect& frame, ui::TableViewStyle style);
  ~SBTableView() override;

  static std::shared_ptr<SBTableView> create(const gfx::Rect& frame,
                                             ui::TableViewStyle style = ui::TableViewStyle::Plain);

  int alertStyle() const { return alertStyle_; }
  void setAlertStyle(int style);

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  int alertStyle_ = kAlertStylePlain;
};
