// What a TabrinGridView asks of the object that fills it: the content rows, each column's
// width, each row's height, and the view of every header and content cell, made for the cell's
// frame. Every question is asked again at each reload, draw and size request.
#pragma once

#include <cstddef>
#include <memory>

#include "Platform/Graphics/Geometry.h"

namespace ui {
class View;
}
class TabrinGridView;

class GridViewDataSource {
 public:
  virtual ~GridViewDataSource() = default;
  virtual std::size_t numberOfRowsInGridView(TabrinGridView& gridView) = 0;
  virtual double headerWidthForColume(TabrinGridView& gridView, std::size_t colume) = 0;
  virtual double heightForContentViewAtRow(TabrinGridView& gridView, std::size_t row) = 0;
  virtual std::shared_ptr<ui::View> headerViewForColume(TabrinGridView& gridView, std::size_t colume,
                                                        const gfx::Rect& maxFrame) = 0;
  virtual std::shared_ptr<ui::View> contentViewAtRow(TabrinGridView& gridView, std::size_t row, std::size_t colume,
                                                     const gfx::Rect& maxFrame) = 0;
};
