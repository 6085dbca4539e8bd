// GroupSettingCellContext: the layout settings that every settings row of one group screen
// shares (whether rows have an icon, the height of a plain row, the gap before the title, the
// icon's size). A screen makes one, sets it up once and hands it to each row it creates; the
// rows do not keep it alive, so the screen holds it as long as its table lives.
#pragma once

#include "Platform/Graphics/Geometry.h"

class GroupSettingCellContext {
 public:
  bool showIcon() const { return showIcon_; }
  void setShowIcon(bool on) { showIcon_ = on; }
  double normalCellHeight() const { return normalCellHeight_; }
  void setNormalCellHeight(double height) { normalCellHeight_ = height; }
  double itemXGap() const { return itemXGap_; }
  void setItemXGap(double gap) { itemXGap_ = gap; }
  const gfx::Size& iconSize() const { return iconSize_; }
  void setIconSize(const gfx::Size& size) { iconSize_ = size; }

 private:
  bool showIcon_ = true;
  double normalCellHeight_ = 40;
  double itemXGap_ = 10;
  gfx::Size iconSize_{16, 16};
};
