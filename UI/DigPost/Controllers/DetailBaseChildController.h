// The base of the child pages the post browser and the post detail screen show: a page placed
// in its container's content area (TabrinChildViewProtocol), the two hooks its subclasses fill
// (the table header and the report of the item), and the slot for the one dialog a page may
// lay over itself (the dig result), which goes away with the page.
#pragma once

#include <memory>

#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

class NaviBarAlertView;
namespace ui {
class View;
}

class DetailBaseChildController : public BaseTabrinController, public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(DetailBaseChildController)

 public:
  DetailBaseChildController();
  // Dismisses the dialog the page still shows.
  ~DetailBaseChildController() override;

  // Called once by the container when the page is first shown: the page's view takes the frame
  // (0, 0, size). Subclasses call this first and build their content inside that size.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  // The table header of the page; none here.
  virtual std::shared_ptr<ui::View> createHeader();
  // Reports the item; nothing here.
  virtual void report();

  const std::shared_ptr<NaviBarAlertView>& curalertView() const { return curalertView_; }
  void setCuralertView(std::shared_ptr<NaviBarAlertView> view) { curalertView_ = std::move(view); }

 private:
  std::shared_ptr<NaviBarAlertView> curalertView_;
};
