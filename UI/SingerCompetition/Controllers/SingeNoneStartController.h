// SingeNoneStartController: a contest zone that has not started yet. It shows the zone's
// picture, the zones under it twenty a page, a button to the popularity list of the zone's
// level and a button to enrol; a started lower zone opens its contest home, another one its
// own screen of this kind, so the user walks down the levels. With no lower zones a tip
// invites the user to be the first to enrol in the zone. Only replies whose request names
// this screen's zone are taken; each of them, failures too, ends the footer's loading.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMTelecomZone;
class TabrinHorizontalButton;

class SingeNoneStartController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(SingeNoneStartController)

 public:
  static constexpr int kPageLimit = 20;
  static constexpr int kEmptyTipTag = 1234;
  static constexpr const char* kEnrollTitle = "我要报名";
  static constexpr const char* kTipButton = "马上报名";

  SingeNoneStartController();
  ~SingeNoneStartController() override;

  // Sends the first lower-zone request at once.
  void initWithTelecomZone(std::shared_ptr<DMTelecomZone> zone, int activityType, const std::string& activityTemplate);
  // Opened by name: {"zone": a DMTelecomZone, "type": activity type, "template": template id}.
  void initWithJS(const base::Value& argument) override;

  // The popularity button's title for a zone level; empty outside 1 to 4.
  static std::string popularTitle(int level);
  // The empty tip's text, naming the zone's level: 校, 市, 省, 国, or 世界 for any other level.
  static std::string emptyTipText(int level);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  bool checkLowerZone(const base::Value& reply) const;
  bool checkEnrol(const base::Value& reply) const;
  void actionPopular();
  void actionEnroll();
  void configFooter();

  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<DMTelecomZone>& currentZone() const { return currentZone_; }
  const std::vector<std::shared_ptr<DMTelecomZone>>& regionArray() const { return regionArray_; }
  int dataIndex() const { return dataIndex_; }
  TabrinHorizontalButton* popularBtn() const { return popularBtn_.lock().get(); }
  TabrinHorizontalButton* enrollBtn() const { return enrollBtn_.lock().get(); }

 private:
  void sendLowerZones(int type);
  void loadLogoHeader();
  void pushScreenNamed(const char* name, const base::Value& argument);

  std::shared_ptr<DMTelecomZone> currentZone_;
  int activityType_ = 0;
  std::string activityTemplate_;
  std::vector<std::shared_ptr<DMTelecomZone>> regionArray_;
  int dataIndex_ = 0;
  std::weak_ptr<TabrinHorizontalButton> popularBtn_;
  std::weak_ptr<TabrinHorizontalButton> enrollBtn_;
};
