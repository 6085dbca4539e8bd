// MajorActivityStationController: the other stations of a campus-wide event ("其他站"), the
// activities of the same event type for the user's school group, page by page (50 first, then
// 30 a page "before" the last reply's mark). Picking a row hands that station to the delegate
// (the event hub), which switches to it and broadcasts 700267; only then does this screen close.
// Disabled stations are never listed, and a school-only station of another type is left out
// on every page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMActivity;

// What the event hub does with a station picked from the list.
class MajorActivityStationDelegate {
 public:
  virtual ~MajorActivityStationDelegate() = default;
  virtual void refreshMajorActivityViewWithData(std::shared_ptr<DMActivity> station) = 0;
};

class MajorActivityStationController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(MajorActivityStationController)

 public:
  static constexpr const char* kTitle = "其他站";
  static constexpr int kFirstPageLimit = 50;
  static constexpr int kNextPageLimit = 30;
  static constexpr double kRowHeight = 50;
  static constexpr double kNothingToLoadDelay = 1.0;
  static constexpr const char* kFailureToast = "亲,网络超时,请等会再试!";

  // One list reply, folded: the paging mark as it came ("" when absent), whether the reply
  // held any entries at all, and the stations it lists for an event of `eventType`.
  struct StationPage {
    std::string before;
    bool hasEntries = false;
    std::vector<std::shared_ptr<DMActivity>> stations;
  };
  static StationPage foldStationsReply(const base::Value& reply, const std::string& eventType);

  MajorActivityStationController();
  ~MajorActivityStationController() override;

  // The hub's current station; its type selects the list. Asks for the first page at once.
  void initWithMajorActivityInfo(std::shared_ptr<DMActivity> activity);
  // Opened by name: {"activity": a DMActivity}.
  void initWithJS(const base::Value& argument) override;

  void setDelegate(std::weak_ptr<MajorActivityStationDelegate> delegate) { m_delegate_ = std::move(delegate); }
  MajorActivityStationDelegate* delegate() const { return m_delegate_.lock().get(); }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestActivityStationList();
  // The next page, when the last reply named one and something is listed.
  void requestSearchGroupData();
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void loadMoreDataToTable();

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<DMActivity>>& stationArr() const { return stationArr_; }
  const std::shared_ptr<DMActivity>& activityInfo() const { return activityInfo_; }
  const std::string& beforeTime() const { return beforeTime_; }

 private:
  std::string eventType() const;
  static std::string schoolGroupId();
  void reloadTable();

  std::vector<std::shared_ptr<DMActivity>> stationArr_;
  std::shared_ptr<DMActivity> activityInfo_;
  std::weak_ptr<MajorActivityStationDelegate> m_delegate_;
  std::string beforeTime_;
};
