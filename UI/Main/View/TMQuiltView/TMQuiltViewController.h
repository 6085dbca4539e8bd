// A bare screen owning one home quilt (the cover inside its content), its data source and
// delegate with empty answers: no cells, two columns, selections and load-more ignored. A
// derived screen replaces the answers and calls loadMoreDataToTable() when a page it asked
// for has arrived.
#pragma once

#include <memory>

#include "TabrinFoundation/BaseViewController.h"
#include "UI/Main/View/TMQuiltView/TMQuiltView.h"

class MainQuiltView;

class TMQuiltViewController : public BaseViewController,
                              public TMQuiltViewDataSource,
                              public TMQuiltViewDelegate {
  BASE_DECLARE_CLASS(TMQuiltViewController)

 public:
  TMQuiltViewController();
  ~TMQuiltViewController() override;

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // Lets the quilt go (the view has been unloaded).
  virtual void viewDidUnload();

  std::int32_t quiltViewNumberOfCells(TMQuiltView& quiltView) override;
  std::shared_ptr<TMQuiltViewCell> cellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void didSelectCellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath& indexPath) override;
  void pullPsCollectionViewDidTriggerLoadMore(TMQuiltView& quiltView) override;
  // The page that was asked for has arrived: the quilt reloads and stops loading more.
  void loadMoreDataToTable();

  const std::shared_ptr<MainQuiltView>& quiltView() const { return quiltView_; }
  void setQuiltView(std::shared_ptr<MainQuiltView> quilt) { quiltView_ = std::move(quilt); }

 private:
  std::shared_ptr<MainQuiltView> quiltView_;
};
