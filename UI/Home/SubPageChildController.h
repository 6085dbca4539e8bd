// The base of a page in a horizontal pager under a collapsible header (the home's feed pages,
// a group's member page). It finds its owner (the parent controller, when that is a
// SubPageChildDelegate), reports every scroll of its scroll view to it, and keeps its vertical
// offset in step with the header the owner slides over the pages.
//
// Two observable states: `refreshing` (the page reloads from the top) and `hasUpdateCount`
// (the page knows of newer items than it shows). The owner subscribes with observeState().
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ScrollView.h"
#include "TabrinFoundation/BaseViewController.h"

class SubPageChildDelegate;

class SubPageChildController : public BaseViewController, public ui::ScrollViewDelegate {
  BASE_DECLARE_CLASS(SubPageChildController)

 public:
  static constexpr const char* kRefreshingKey = "refreshing";
  static constexpr const char* kHasUpdateCountKey = "hasUpdateCount";
  // Told the key of a state that was set.
  using StateObserver = std::function<void(SubPageChildController& page, const std::string& key)>;

  SubPageChildController();
  ~SubPageChildController() override;

  // The parent controller when it is a SubPageChildDelegate, else null; never stored.
  SubPageChildDelegate* delegate() const;

  // ---- what a subclass provides (the base logs "<ERROR>(%d): not implemented !!!") ----
  virtual ui::ScrollView* subPageScrollView();
  // Room for a header of that height at the top of the content (content inset).
  virtual void updateWithTopMargin(double topMargin);
  virtual void refreshPageData();

  // ---- the header rules, on the page's scroll view ----
  void verticallyScrollOffset(double dy, bool animated);
  void hideHeaderIfNecessary();
  void updateWithHeaderOffset(double headerOffset);
  void bounceContentIfNecessary();
  void scrollPageToTop();

  // ui::ScrollViewDelegate: a subclass that overrides scrollViewDidScroll calls the base first.
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(ui::ScrollView& scrollView) override;

  bool refreshing() const { return refreshing_; }
  void setRefreshing(bool refreshing);
  bool hasUpdateCount() const { return hasUpdateCount_; }
  void setHasUpdateCount(bool hasUpdateCount);

  // Observation of the two states (every set is reported, with the key).
  void observeState(std::weak_ptr<const void> owner, StateObserver observer);
  void removeStateObserver(const void* owner);

 private:
  void notifyState(const std::string& key);

  bool refreshing_ = false;
  bool hasUpdateCount_ = false;
  struct Observer {
    std::weak_ptr<const void> owner;
    const void* ownerKey;
    StateObserver callback;
  };
  std::vector<Observer> observers_;
};
