// The main scroll container of a board screen: a vertical stack. Each appended view goes below
// everything appended before, across the container's width less its side margins, and the
// content height grows by what was added. Scrolling starts switched off.
#pragma once

#include <memory>

#include "Platform/Kit/ScrollView.h"

class TabrinScrollableContainer : public ui::ScrollView {
  BASE_DECLARE_CLASS(TabrinScrollableContainer)

 public:
  TabrinScrollableContainer();
  explicit TabrinScrollableContainer(const gfx::Rect& frame);
  ~TabrinScrollableContainer() override;
  static std::shared_ptr<TabrinScrollableContainer> create(const gfx::Rect& frame = gfx::Rect());

  // At (left, content height + top), frame width - left - right wide, `height` high; the
  // content grows by top + height + bottom.
  void addSubView(const std::shared_ptr<ui::View>& view, const gfx::EdgeInsets& insets,
                  double height);
  // Insets (0, 5, 5, 5) / (topMargin, 5, 5, 5).
  void addContentView(const std::shared_ptr<ui::View>& view, double height);
  void addContentView(const std::shared_ptr<ui::View>& view, double topMargin, double height);
  // Fills the rest of the container's height.
  void setUpContentView(const std::shared_ptr<ui::View>& view);
  void setUpContentView(const std::shared_ptr<ui::View>& view, const gfx::EdgeInsets& insets);

 private:
  void setUp();
};
