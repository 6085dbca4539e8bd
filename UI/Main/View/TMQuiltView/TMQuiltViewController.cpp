/*
 * Builds a screen around one home quilt and answers its questions with defaults. loadView wires
 * the controller in as data source and both delegates, viewDidLoad starts the first reload, and
 * loadMoreDataToTable closes a load-more round. The quilt can be gone after viewDidUnload, so the
 * later calls check for it first.
 */
#include "UI/Main/View/TMQuiltView/TMQuiltViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "UI/Home/Components/QuickLaunchView.h"
#include "UI/Home/MainBlackBoardView.h"
#include "UI/Main/View/TMQuiltView/MainQuiltView.h"
#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"

BASE_REGISTER_CLASS(TMQuiltViewController, BaseViewController)

TMQuiltViewController::TMQuiltViewController() = default;
TMQuiltViewController::~TMQuiltViewController() = default;

void TMQuiltViewController::loadView() {
  const gfx::Rect screen = gfx::Screen::bounds();
  const double height = screen.height() - 20;
  auto root = ui::View::create(gfx::Rect(0, 0, screen.width(), height));
  setView(root);
  auto quilt = MainQuiltView::create(gfx::Rect(0, 0, screen.width(), height));
  // The quilt gets weak pointers because this controller owns it through quiltView_; strong ones
  // would keep both alive for ever.
  auto self = std::static_pointer_cast<TMQuiltViewController>(shared_from_this());
  quilt->setDelegate(std::weak_ptr<TMQuiltViewDelegate>(self));
  quilt->setDataSource(std::weak_ptr<TMQuiltViewDataSource>(self));
  quilt->setM_delegate(std::weak_ptr<TMQuiltViewDelegate>(self));
  quilt->setAutoresizingMask(ui::kAutoresizingFlexibleWidth | ui::kAutoresizingFlexibleHeight);
  quilt->setShowsVerticalScrollIndicator(true);
  quilt->setPullArrowImage(gfx::Image::named("blackArrow"));
  quilt->setPullBackgroundColor(gfx::Color::darkGray());
  quilt->setPullTextColor(gfx::Color::darkGray());
  if (quilt->blackBoardView()) quilt->blackBoardView()->setNavController(navigationController());
  if (quilt->quickLaunchView()) quilt->quickLaunchView()->setNavController(navigationController());
  root->addSubview(quilt);
  setQuiltView(quilt);
  setAutomaticallyAdjustsScrollViewInsets(false);
}

void TMQuiltViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  if (quiltView_) quiltView_->reloadData();
}

void TMQuiltViewController::viewWillAppear(bool animated) { BaseViewController::viewWillAppear(animated); }

void TMQuiltViewController::viewDidUnload() {
  if (quiltView_) quiltView_->removeFromSuperview();
  quiltView_.reset();
}

// A derived class that returns a count must also override heightForCellAtIndexPath, whose default
// answer is 0.
std::int32_t TMQuiltViewController::quiltViewNumberOfCells(TMQuiltView&) { return 0; }

// Takes a cell from the default pool and makes one only when that pool has none, so the answer is
// never null.
std::shared_ptr<TMQuiltViewCell> TMQuiltViewController::cellAtIndexPath(TMQuiltView& quiltView, const ui::IndexPath&) {
  auto cell = quiltView.dequeueReusableCellWithReuseIdentifier();
  if (!cell) cell = base::make<TMQuiltViewCell>(std::string());
  return cell;
}

void TMQuiltViewController::didSelectCellAtIndexPath(TMQuiltView&, const ui::IndexPath&) {}

void TMQuiltViewController::pullPsCollectionViewDidTriggerLoadMore(TMQuiltView&) {}

// A page that arrives after viewDidUnload finds no quilt and is dropped here.
void TMQuiltViewController::loadMoreDataToTable() {
  if (!quiltView_) return;
  quiltView_->reloadData();
  quiltView_->setPullTableIsLoadingMore(false);
}
