// "调试": a developer page. The upper half is a grid of command tiles, the lower half a black
// output pane. The one command, "服务器设置", prints the per-device record (device id, account
// history, counting period, server setting) into the pane, so that a tester can see why a
// login is refused on this device. It changes nothing. Release builds leave the account keys
// out of the print.
#pragma once

#include <memory>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"

namespace ui {
class TextView;
}
class TextCell;

class DebugViewController : public TabrinContainerController {
  BASE_DECLARE_CLASS(DebugViewController)

 public:
  static constexpr double kTileHeight = 30;

  DebugViewController();
  ~DebugViewController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  // The grid's data source and delegate.
  int numberOfItemsInSection(int section) const;
  void didSelectItemAtIndexPath(int item);

  const std::shared_ptr<ui::TextView>& outputView() const { return outputView_; }
  const std::vector<std::shared_ptr<TextCell>>& tiles() const { return tiles_; }

 private:
  std::shared_ptr<ui::TextView> outputView_;
  std::vector<std::shared_ptr<TextCell>> tiles_;
};
