// What an attachment strip tells its owner; every operation is optional.
#pragma once

namespace ui {
class ScrollView;
}

class PreviewThumbToolBarDelegate {
 public:
  virtual ~PreviewThumbToolBarDelegate() = default;
  // A layout pass found the strip empty.
  virtual void cleanThumbListener() {}
  virtual void didScroll(ui::ScrollView& scrollView) { (void)scrollView; }
  // The add cell was tapped.
  virtual void openCameral() {}
  // A layout pass finished with at least one cell.
  virtual void showCallBack() {}
};
