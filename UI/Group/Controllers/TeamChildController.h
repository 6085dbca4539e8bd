// The common base of the groups home's pages: a page is built once, for the size of the
// container's switch area, just before it is first shown. The base also gives the pages their
// load-more list and, for the pages that follow the device, the position.
#pragma once

#include <memory>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

class LoadMoreFooteredView;
class LoadMoreTableFooterDelegate;

class TeamChildController : public BaseTabrinController, public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(TeamChildController)

 public:
  TeamChildController();
  ~TeamChildController() override;

  // The page's view takes (0, 0, size) and clips its subviews; subclasses call this first and
  // then build their content.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;

  // Whether the page holds a usable position (see takeCurrentPosition()).
  bool locationValid() const { return locationValid_; }

 protected:
  // The page's list: a load-more table over `frame` that the page serves as data source and
  // delegate, its footer told `footerDelegate` and drawn without a background and with the
  // grey arrow, clear throughout; added to the page's view and kept as its load-more table.
  std::shared_ptr<LoadMoreFooteredView> installListTable(const gfx::Rect& frame,
                                                         ui::TableViewCellSeparatorStyle separators,
                                                         std::weak_ptr<LoadMoreTableFooterDelegate> footerDelegate);

  // Starts the location helper and calls didLocationUpdated() on every update of the position.
  void observeLocation();
  virtual void didLocationUpdated() {}
  // Takes the helper's position when it has one (neither coordinate 0) and says so; without
  // one the page holds no valid position.
  bool takeCurrentPosition();

  float locationX_ = 0;
  float locationY_ = 0;
  bool locationValid_ = false;

 private:
  base::NotificationCenter::ObserverToken locationObserver_;
};
