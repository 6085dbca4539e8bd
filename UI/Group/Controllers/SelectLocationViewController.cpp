/*
 * Lets the user pick a nearby place from a map and a list, which addPlace fills together. The
 * helper's position goes through feedLocation into the map, whose first report sets location_ and
 * starts searchLocation: an address lookup without a keyword, a nearby search with one. The number
 * of the latest request is kept in currentSearch_, and answers with another number are dropped.
 * requestIndex_, searching_ and the list's footer carry the paging of keyword searches. A tapped
 * row goes to the delegate before the controller is popped.
 */
#include "UI/Group/Controllers/SelectLocationViewController.h"

#include <algorithm>
#include <cctype>

#include "App/AppDelegate.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/MapView.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Location/LocationManager.h"
#include "Platform/Net/PlaceSearchClient.h"
#include "TabrinUtilities/LocationHelper.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/RoundRectCell/TabrinRoundRectCell.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Controllers/SelectLocationViewDelegate.h"
#include "UI/Group/Views/SearchInputView.h"

BASE_REGISTER_CLASS(SelectLocationViewController, TabrinContainerController)

namespace {

const gfx::Color& frameColour() {
  static const gfx::Color colour = gfx::Color::fromRGB255(229, 223, 211);
  return colour;
}

// Text without characters counts as blank, since all_of holds for an empty range. The characters
// are taken as unsigned char because isspace is undefined for negative values, which the bytes of
// Chinese text would be where char is signed.
bool blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

SelectLocationViewController::SelectLocationViewController() : search_(net::PlaceSearchClient::create()) {
  // engineStarted_ pairs this start with the stop in the destructor; if there is no app delegate
  // here, the destructor stops nothing.
  if (auto app = AppDelegate::appDelegate()) {
    app->startBaiduMapEngine();
    engineStarted_ = true;
  }
}

SelectLocationViewController::~SelectLocationViewController() {
  if (engineStarted_) {
    if (auto app = AppDelegate::appDelegate()) app->stopBaiduMapEngine();
  }
  if (search_) search_->setDelegate({});
  if (mapView_) mapView_->setDelegate({});
}

void SelectLocationViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  item->setTitle(kTitle);
}

void SelectLocationViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<SelectLocationViewController>(shared_from_this());
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // Dragging moves the map, not the app's side menu.
  view()->setIgnoreGlobalPanGesture(true);
  auto content = contentView();
  const gfx::Rect area = content->contentArea();
  const double x = area.minX(), y = area.minY(), w = area.width(), h = area.height();

  // From the top down the field takes 30, a gap 3, the map 200 and another gap 3, so the list
  // starts at 236. In an area 416 high it gets 416 - 236 = 180.
  searchField_ = SearchInputView::create(gfx::Rect(x, y, w, 30));
  searchField_->setFont(gfx::Font::systemFont(13));
  searchField_->setBorderStyle(ui::TextBorderStyle::None);
  searchField_->layer().setBorderWidth(1);
  searchField_->layer().setBorderColor(frameColour());
  searchField_->layer().setCornerRadius(3);
  searchField_->setBackgroundColor(gfx::Color::white());
  searchField_->setPlaceholder(kPlaceholder);
  searchField_->setReturnKeyType(ui::ReturnKeyType::Search);
  searchField_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
  searchField_->searchBtn()->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto s = std::static_pointer_cast<SelectLocationViewController>(weakSelf.lock())) s->actionSearch();
  }, ui::kControlEventTouchUpInside);
  content->addSubview(searchField_);

  mapView_ = ui::MapView::create(gfx::Rect(x, y + 33, w, 200));
  mapView_->setMapType(ui::MapView::kMapTypeStandard);
  mapView_->layer().setCornerRadius(3);
  mapView_->layer().setBorderWidth(1);
  mapView_->layer().setBorderColor(frameColour());
  mapView_->layer().setMasksToBounds(true);
  mapView_->setZoomLevel(15);
  mapView_->setShowsUserLocation(false);
  mapView_->setDelegate(std::weak_ptr<ui::MapViewDelegate>(self));
  mapView_->setUserTrackingMode(ui::MapView::kTrackingFollow);
  mapView_->setShowsUserLocation(true);
  content->addSubview(mapView_);

  auto table = LoadMoreFooteredView::create(gfx::Rect(x, y + 236, w, h - 236));
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::fromWhite(0.5);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setRowHeight(kRowHeight);
  table->setBackgroundColor(clear);
  table->fixLoadMoreFooter();
  table->loadMoreFooter()->setLoadMoreBg(nullptr);
  table->loadMoreFooter()->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  table->loadMoreFooter()->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  content->addSubview(table);
  setLoadMoreTableView(table);

  // The cover begins below the search field, which stays usable while the map and the list are
  // dimmed. It is only made here; textFieldDidBeginEditing puts it on screen, and a tap on it ends
  // editing and takes it off.
  coverView_ = base::make<ui::View>(gfx::Rect(x, y + 33, w, h - 33));
  coverView_->setBackgroundColor(gfx::Color::fromWhite(0, 0.3));
  coverView_->addGestureRecognizer(base::make<ui::TapGestureRecognizer>(
      [weakSelf](ui::GestureRecognizer&) {
        auto s = std::static_pointer_cast<SelectLocationViewController>(weakSelf.lock());
        if (!s) return;
        s->view()->endEditing(true);
        s->removeCover();
      },
      weakSelf));

  // Comes last because watchLocation may call failToLocateUser on the map without a null check,
  // and the map's delegate is set by then.
  watchLocation();
}

void SelectLocationViewController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  auto self = std::static_pointer_cast<SelectLocationViewController>(shared_from_this());
  if (mapView_) mapView_->setDelegate(std::weak_ptr<ui::MapViewDelegate>(self));
  search_->setDelegate(std::weak_ptr<net::PlaceSearchDelegate>(self));
  // Fed after the delegates are set, so a position the map reports now reaches the controller, and
  // the search it starts has a receiver for its answer.
  feedLocation();
}

void SelectLocationViewController::viewWillDisappear(bool animated) {
  TabrinContainerController::viewWillDisappear(animated);
  if (mapView_) mapView_->setDelegate({});
  search_->setDelegate({});
}

void SelectLocationViewController::watchLocation() {
  using location::LocationManager;
  auto helper = LocationHelper::sharedInstance();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  locationObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weakSelf, "kUpdateLocation", nullptr, [weakSelf](const base::Notification&) {
        if (auto s = std::static_pointer_cast<SelectLocationViewController>(weakSelf.lock())) s->feedLocation();
      });
  // No position at all (no service answers, none in the settings): the map reports it.
  locationFailureObserver_ = base::NotificationCenter::defaultCenter().addObserver(
      weakSelf, LocationHelper::kFailureNotification, nullptr, [weakSelf](const base::Notification&) {
        auto s = std::static_pointer_cast<SelectLocationViewController>(weakSelf.lock());
        auto known = LocationHelper::sharedInstance();
        // A failure matters only while the map has reported no position and the helper holds none;
        // otherwise the map is not told.
        if (!s || !s->mapView_ || s->locationValid_) return;
        if (known->currentLatitude() != 0 || known->currentLongitude() != 0) return;
        s->mapView_->failToLocateUser("no position known");
      });
  if (!LocationManager::locationServicesEnabled()) {
    mapView_->failToLocateUser("location services are off");
    return;
  }
  if (LocationManager::authorizationStatus() == LocationManager::kDenied ||
      LocationManager::authorizationStatus() == LocationManager::kRestricted) {
    mapView_->failToLocateUser("the app may not use the position");
    return;
  }
  // Without a position yet it is asked afresh: an earlier failure is not told again.
  if (helper->currentLatitude() == 0 && helper->currentLongitude() == 0) helper->stop();
  helper->start();
}

void SelectLocationViewController::feedLocation() {
  if (!mapView_ || !isViewLoaded()) return;
  auto helper = LocationHelper::sharedInstance();
  // 0, 0 is the helper's "nothing yet".
  if (helper->currentLatitude() == 0 && helper->currentLongitude() == 0) return;
  const ui::MapCoordinate here{helper->currentLatitude(), helper->currentLongitude()};
  // The map is updated only when a coordinate differs from what it shows, so repeated notices do
  // not hand it the same place again.
  const auto& shown = mapView_->userLocation();
  if (shown && shown->latitude == here.latitude && shown->longitude == here.longitude) return;
  mapView_->updateUserLocation(here);
}

// Starts over from page 0 around location_. Pins and rows go together, and the table reloads at
// once so that its row count matches the emptied list. The footer's end mark is lifted too, as an
// earlier search may have reached its last page.
void SelectLocationViewController::searchLocation() {
  if (mapView_) mapView_->removeAnnotations(mapView_->annotations());
  poiList_.clear();
  if (auto table = loadMoreTableView()) {
    table->loadMoreFooter()->setNoMoreData(false);
    table->reloadData();
  }
  requestIndex_ = 0;
  // The new number makes an answer still on its way to an earlier search stale. requestIndex_ is
  // reset before this because the nearby search takes it as its page.
  currentSearch_ = searchText_.empty() ? search_->reverseGeocode(location_)
                                       : search_->poiSearchNearBy(searchText_, location_, kRadius, requestIndex_);
  searching_ = true;
}

void SelectLocationViewController::actionSearch() {
  view()->endEditing(true);
  removeCover();
  // Blank input only shows the toast and leaves searchText_ and the current places alone; other
  // text is kept as typed, outer blanks included.
  const std::string text = searchField_ ? searchField_->text() : std::string();
  if (blank(text)) {
    TabrinToast::show(kBlankToast, true);
    return;
  }
  searchText_ = text;
  // Without a position the word waits: the first position searches it.
  if (!locationValid_) return;
  if (!mapView_ || !mapView_->userLocation()) return;
  // A typed search is centred on the position the map holds now, which may differ from the first
  // one. Pulls reuse location_, so the pages of one search share a centre.
  location_ = {mapView_->userLocation()->latitude, mapView_->userLocation()->longitude};
  searchLocation();
}

void SelectLocationViewController::mapViewDidUpdateUserLocation(ui::MapView&, const ui::MapCoordinate& location) {
  // Only the first position starts a search by itself; later ones would otherwise replace the list
  // while the user is choosing. If a word was entered before it came, searchText_ holds that word
  // and searchLocation looks for it.
  if (locationValid_) return;
  locationValid_ = true;
  location_ = {location.latitude, location.longitude};
  searchLocation();
}

void SelectLocationViewController::mapViewDidStopLocatingUser(ui::MapView&) { TLOG_TRACE("stopped"); }

void SelectLocationViewController::mapViewDidFailToLocateUser(ui::MapView&, const std::string& error) {
  TLOG_TRACE("error : %@", error);
  // A blank map and an empty list would leave the user waiting for places that never come.
  if (!locationValid_) TabrinToast::show(kNoPositionToast, true);
}

void SelectLocationViewController::addPlace(const net::PlaceInfo& place) {
  if (mapView_)
    mapView_->addAnnotation(std::make_shared<ui::MapAnnotation>(
        ui::MapAnnotation{{place.pt.latitude, place.pt.longitude}, place.name}));
  poiList_.push_back(place);
}

void SelectLocationViewController::onGetPoiResult(net::PlaceSearch&, const net::PlaceResult& result, int sequence,
                                                  int error) {
  // A superseded search's answer, however late.
  if (sequence != currentSearch_) return;
  if (error == net::PlaceSearch::kErrorNone) {
    // Another page than the one asked for adds nothing, yet it is this search's answer: the
    // search ends with it (a pull asks for the page again), or the footer would spin for ever.
    if (result.pageIndex == requestIndex_) {
      for (const auto& place : result.poiInfoList) addPlace(place);
      // Counting up before the comparison turns the index into the number of pages received. With
      // pageNum 3, page 0 leaves 1 and pulls can go on; page 2 leaves 3, and 3 >= 3 marks the end.
      ++requestIndex_;
      auto table = loadMoreTableView();
      if (table && requestIndex_ >= result.pageNum) table->loadMoreFooter()->setNoMoreData(true);
      if (table) table->reloadData();
    }
  } else if (error == net::PlaceSearch::kErrorAmbiguous) {
    TLOG_TRACE("起始点有歧义");
  }
  // Done for errors as well. The index has not moved then, so a pull on a list that has rows asks
  // for the same page again.
  searching_ = false;
  endLoading();
}

void SelectLocationViewController::onGetAddrResult(net::PlaceSearch&, const std::vector<net::PlaceInfo>& poiList,
                                                   int sequence, int error) {
  if (sequence != currentSearch_) return;
  if (error == net::PlaceSearch::kErrorNone) {
    for (const auto& place : poiList) addPlace(place);
    if (auto table = loadMoreTableView()) {
      // The places around come in one page.
      table->loadMoreFooter()->setNoMoreData(true);
      table->reloadData();
    }
  } else if (error == net::PlaceSearch::kErrorAmbiguous) {
    TLOG_TRACE("起始点有歧义");
  }
  searching_ = false;
}

void SelectLocationViewController::endLoading() {
  auto table = loadMoreTableView();
  // The answer to a first page comes through here too, with no pull behind it, so the footer is
  // told to finish only if it is loading.
  if (table && table->loadMoreFooter()->isLoading())
    table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

std::size_t SelectLocationViewController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return poiList_.size();
}

std::shared_ptr<ui::TableViewCell> SelectLocationViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TabrinRoundRectCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  // Font, border and arrow are set once per cell; the name and the setup by index path below run
  // every time, since a reused cell may have served another row.
  if (!cell) {
    cell = base::make<TabrinRoundRectCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setBorderColor(frameColour());
    cell->textLabel()->setFont(gfx::Font::systemFont(14));
  }
  if (indexPath.row < poiList_.size()) cell->textLabel()->setText(poiList_[indexPath.row].name);
  cell->configureWithTableView(tableView, indexPath);
  return cell;
}

double SelectLocationViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

void SelectLocationViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= poiList_.size()) return;
  // Copied, so the place stays whole if the delegate's code changes poiList_.
  const net::PlaceInfo place = poiList_[indexPath.row];
  // Keeps the controller alive until the method ends, as the delegate's code or the pop may
  // release the last other reference. On the precision below: near longitude 116 neighbouring
  // floats lie about 0.0000076 degrees apart, less than a metre on the ground.
  auto keep = shared_from_this();
  // x the longitude, y the latitude, at float precision.
  if (auto d = delegate())
    d->didSelectLocation(gfx::Point(static_cast<float>(place.pt.longitude), static_cast<float>(place.pt.latitude)),
                         place.name);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void SelectLocationViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidScroll(scrollView);
}

void SelectLocationViewController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  if (auto table = loadMoreTableView()) table->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
}

bool SelectLocationViewController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) {
  // One request at a time: requestIndex_ moves only when an answer arrives, so a second pull
  // before that would ask for the same page twice.
  return !searching_ && !poiList_.empty();
}

void SelectLocationViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Places around a position have no further page, so the footer is released at once instead of
  // waiting for an answer that no request would bring.
  if (searchText_.empty()) {
    endLoading();
    return;
  }
  currentSearch_ = search_->poiSearchNearBy(searchText_, location_, kRadius, requestIndex_);
  searching_ = true;
}

void SelectLocationViewController::textFieldDidBeginEditing(ui::TextField&) {
  if (coverView_ && !coverView_->superview()) contentView()->addSubview(coverView_);
}

bool SelectLocationViewController::textFieldShouldReturn(ui::TextField&) {
  actionSearch();
  return true;
}

void SelectLocationViewController::removeCover() {
  // The member keeps the view alive after its removal, so the next edit puts the same one back.
  if (coverView_) coverView_->removeFromSuperview();
}
