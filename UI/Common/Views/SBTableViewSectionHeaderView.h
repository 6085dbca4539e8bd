// SBTableViewSectionHeaderView: a section title in a table alert's list: embossed white text
// on a dark blue band with a light top line and a dark bottom line.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

class SBTableViewSectionHeaderView : public ui::View {
  BASE_DECLARE_CLASS(SBTableViewSectionHeaderView)

 public:
  SBTableViewSectionHeaderView();
  explicit SBTableViewSectionHeaderView(std::string title);
  ~SBTableViewSectionHeaderView() override;

  static std::shared_ptr<SBTableViewSectionHeaderView> create(const std::string& title);

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);

  void drawRect(gfx::GraphicsContext& context, const gfx::Rect& rect) override;

 private:
  std::string title_;
};
