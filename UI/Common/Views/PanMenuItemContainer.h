// An entry of the full-screen menu that opens a level of sub-entries: a grid of picture
// buttons in two columns, or a column of wide text buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "UI/Common/Views/PanMenuItem.h"

class PanMenuItemContainer : public PanMenuItem {
  BASE_DECLARE_CLASS(PanMenuItemContainer)

 public:
  static constexpr std::int32_t kStyleGrid = 0;
  static constexpr std::int32_t kStyleList = 1;

  PanMenuItemContainer();
  ~PanMenuItemContainer() override;

  std::vector<std::shared_ptr<PanMenuItem>> subItems;
  std::int32_t subItemsStyle = kStyleGrid;
};
