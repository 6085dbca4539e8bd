// "选择位置": picks a group's place from the places around the user or found by a key word.
// The choice goes to the delegate and the picker closes; the back item leaves without one.
//
// A search field over a map that follows the user's position and pins the places found, and
// the list of those places. Without a key word the list is the places around the user (one
// page, asked for when the first position arrives); with one it is the places matching it
// within kRadius of the user, a page at a time as the list is pulled past its end. A key word
// entered before the first position waits for it.
//
// Every search carries the sequence number the place service gave it: an answer of a search
// that a newer one superseded is dropped, never taken as the new search's first page. While
// another screen covers the picker the answers are dropped too (the delegates are cleared).
// The position comes from LocationHelper; when none can be had the picker says so.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/MapViewDelegate.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Net/PlaceSearch.h"
#include "Platform/Net/PlaceSearchDelegate.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class SearchInputView;
class SelectLocationViewDelegate;
namespace ui {
class MapView;
class TableView;
class TableViewCell;
class ScrollView;
struct IndexPath;
}  // namespace ui

class SelectLocationViewController : public TabrinContainerController,
                                     public ui::MapViewDelegate,
                                     public net::PlaceSearchDelegate,
                                     public LoadMoreTableFooterDelegate,
                                     public ui::TextFieldDelegate {
  BASE_DECLARE_CLASS(SelectLocationViewController)

 public:
  static constexpr const char* kTitle = "选择位置";
  static constexpr const char* kPlaceholder = "输入您想查找的位置";
  static constexpr const char* kBlankToast = "输入不能为空";
  // Said when no position can be had (location off, not allowed, or none known).
  static constexpr const char* kNoPositionToast = "无法获取您的位置";
  static constexpr const char* kCellIdentifier = "locationCell";
  static constexpr int kRadius = 10000;
  static constexpr double kRowHeight = 28;

  SelectLocationViewController();
  ~SelectLocationViewController() override;

  void setDelegate(std::weak_ptr<SelectLocationViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<SelectLocationViewDelegate> delegate() const { return delegate_.lock(); }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Starts the search of searchText (the places around the user without one) from page 0.
  void searchLocation();
  // The field's search button and return key.
  void actionSearch();

  // ---- map ----
  void mapViewDidUpdateUserLocation(ui::MapView& mapView, const ui::MapCoordinate& location) override;
  void mapViewDidStopLocatingUser(ui::MapView& mapView) override;
  void mapViewDidFailToLocateUser(ui::MapView& mapView, const std::string& error) override;

  // ---- place service ----
  void onGetPoiResult(net::PlaceSearch& search, const net::PlaceResult& result, int sequence, int error) override;
  void onGetAddrResult(net::PlaceSearch& search, const std::vector<net::PlaceInfo>& poiList, int sequence,
                       int error) override;

  // ---- table ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

  // ---- footer ----
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // ---- field ----
  void textFieldDidBeginEditing(ui::TextField& field) override;
  bool textFieldShouldReturn(ui::TextField& field) override;

  const std::shared_ptr<SearchInputView>& searchField() const { return searchField_; }
  const std::shared_ptr<ui::MapView>& mapView() const { return mapView_; }
  const std::shared_ptr<ui::View>& coverView() const { return coverView_; }
  const std::vector<net::PlaceInfo>& poiList() const { return poiList_; }
  const std::string& searchText() const { return searchText_; }
  int requestIndex() const { return requestIndex_; }
  bool locationValid() const { return locationValid_; }
  bool searching() const { return searching_; }
  const net::GeoCoordinate& location() const { return location_; }

 private:
  void removeCover();
  void endLoading();
  void addPlace(const net::PlaceInfo& place);
  // The device's position, from LocationHelper, to the map.
  void watchLocation();
  void feedLocation();

  std::weak_ptr<SelectLocationViewDelegate> delegate_;
  std::shared_ptr<ui::MapView> mapView_;
  std::shared_ptr<net::PlaceSearch> search_;
  std::vector<net::PlaceInfo> poiList_;
  int requestIndex_ = 0;
  net::GeoCoordinate location_;
  bool locationValid_ = false;
  bool searching_ = false;
  // The sequence number of the search whose answer the screen waits for.
  int currentSearch_ = 0;
  std::shared_ptr<ui::View> coverView_;
  std::shared_ptr<SearchInputView> searchField_;
  std::string searchText_;
  base::NotificationCenter::ObserverToken locationObserver_;
  base::NotificationCenter::ObserverToken locationFailureObserver_;
  bool engineStarted_ = false;
};
