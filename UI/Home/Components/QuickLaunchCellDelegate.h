// What a quick-launch cell tells its grid: a tap, or a hold of half a second.
#pragma once

class QuickLaunchCell;

class QuickLaunchCellDelegate {
 public:
  virtual ~QuickLaunchCellDelegate() = default;
  virtual void tappedOnCell(QuickLaunchCell& cell) = 0;
  virtual void longPressedOnCell(QuickLaunchCell& cell) = 0;
};
