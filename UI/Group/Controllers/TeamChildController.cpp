/*
 * Sets up what a groups page needs before it has content: a clipped view, a transparent load-more
 * list and a device position. A subclass sizes its view first, then calls installListTable, which
 * makes the page the table's data source and delegate. Position updates reach didLocationUpdated
 * once observeLocation has run, and takeCurrentPosition copies the helper's coordinates into the
 * page's fields.
 */
#include "UI/Group/Controllers/TeamChildController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/View.h"
#include "TabrinUtilities/LocationHelper.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

BASE_REGISTER_CLASS(TeamChildController, BaseTabrinController)

TeamChildController::TeamChildController() = default;
TeamChildController::~TeamChildController() = default;

void TeamChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  view()->setClipsToBounds(true);
}

std::shared_ptr<LoadMoreFooteredView> TeamChildController::installListTable(
    const gfx::Rect& frame, ui::TableViewCellSeparatorStyle separators,
    std::weak_ptr<LoadMoreTableFooterDelegate> footerDelegate) {
  auto table = LoadMoreFooteredView::create(frame);
  // Needs a page already held by a shared_ptr, so a subclass cannot install its list from its
  // constructor.
  auto self = std::static_pointer_cast<TeamChildController>(shared_from_this());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setSeparatorStyle(separators);
  table->fixLoadMoreFooter();
  table->loadMoreFooter()->setLoadMoreBg(nullptr);
  table->loadMoreFooter()->setDelegate(std::move(footerDelegate));
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  table->loadMoreFooter()->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  auto background = base::make<ui::View>(table->bounds());
  background->setBackgroundColor(clear);
  table->setBackgroundView(background);
  table->setBackgroundColor(clear);
  view()->addSubview(table);
  setLoadMoreTableView(table);
  return table;
}

void TeamChildController::observeLocation() {
  LocationHelper::sharedInstance()->start();
  // The owner is left empty: the token goes with the page, and a page that observes from its
  // constructor is not yet shared.
  locationObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      {}, "kUpdateLocation", nullptr, [this](const base::Notification&) { didLocationUpdated(); });
}

bool TeamChildController::takeCurrentPosition() {
  auto helper = LocationHelper::sharedInstance();
  const float x = static_cast<float>(helper->currentLongitude());
  const float y = static_cast<float>(helper->currentLatitude());
  // Both coordinates must be nonzero: (116.5, 39.5) is taken, (0, 39.5) is refused. A refusal
  // leaves the former locationX_ and locationY_ in place, so test locationValid_ before reading
  // them.
  locationValid_ = x != 0 && y != 0;
  if (locationValid_) {
    locationX_ = x;
    locationY_ = y;
  }
  return locationValid_;
}
