// The secret-crush screen: the user's own crushes (one-sided or mutual, newest first), how many
// users secretly like the user with a way to reveal the hidden ones one at a time for credits,
// the admirers already revealed, and a footer inviting a wish through the student search form.
// The page is one table over a fixed background picture, scrolling under the bar, which stays
// at the top of the screen (so its back item is always in reach); the table's header is the
// unlock panel in front (main panel or list panel) and its rows are the crushes. The stored rows drive the list: the screen never claims a result, so the root saves
// the server's replies and the screen re-reads the store when they are announced.
//
// Opened by class name from the home's quick-launch grid (registered users only).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Relation/RelationUnlockView.h"

class CreditsAlertView;
class DMRelation;
class PublicSerachController;
namespace ui {
class ImageView;
}

// The table's data source and delegate come with the base screen.
class RelationController : public TabrinContainerController,
                           public RelationUnlockViewDelegate,
                           public MaskViewDelegate {
  BASE_DECLARE_CLASS(RelationController)

 public:
  static constexpr int kUnlockAction = 1001;
  static constexpr double kMainPanelHeight = 170;
  // The bar at every screen's place, 5 points under the status bar (then pinned there).
  static constexpr double kBarTopMargin = 5;
  static constexpr double kFooterHeight = 620;
  static constexpr const char* kCellIdentifier = "SearchCell";
  static constexpr const char* kCountFailedToast = "亲,网络异常,请稍后再试!";
  static constexpr const char* kAllUnlockedToast = "亲,暗恋已全部解开了,快去看看吧!";
  static constexpr const char* kUnlockTitle = "解开暗恋消耗积分";
  static constexpr const char* kUnlockQuestion = "确定解开当前选中暗恋我的人吗?";
  static constexpr const char* kNoCostText = "亲,暂时无法获取解开暗恋所需的积分,请稍后再试~";

  RelationController();
  ~RelationController() override;

  // Sends the crush list's download at creation, before the view exists.
  void didInit() override;
  unsigned needCondition() const override { return 1; }
  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestRelationData();
  void requestPassiveRelationData();
  // Rows of 700288 become the crush list, later "update" first; no rows change nothing.
  void parseRelationData(const base::Value& rows);
  // Rebuilds the main panel for `revealed` admirers revealed; answers the panel holder.
  RelationUnlockView& unlockViewWithCount(int revealed);
  void enterUnlockListView();
  void displayUnlockView();
  void requestUnlockNewRelation();
  void displayPersonInfoView(std::size_t row);

  // ---- the header stack: only its top shows ----
  void pushHeaderContentView(const std::shared_ptr<ui::View>& panel);
  void popHeaderContentView();
  void refreshCurrentHeaderContentView();

  // The height of the list panel for `count` revealed admirers (170 for none).
  static double listPanelHeight(std::size_t count);

  // ---- RelationUnlockViewDelegate ----
  void turnToRelationController(ui::View& listPanel) override;
  void backToMainRelationView(int unlockListCount) override;
  void unlockNewRelation(RelationUnlockView& panel) override;
  void enterPersonViewWithTag(int index) override;

  // ---- the unlock dialog ----
  void okClick(const base::Value& data, MaskView& view) override;
  void cancelClick(const base::Value& data) override;

  // ---- table: one section, a row a crush ----
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<ui::TableView>& relationTableView() const { return relationTableView_; }
  const std::vector<std::shared_ptr<DMRelation>>& relationArray() const { return relationArray_; }
  const std::string& relationCount() const { return relationCount_; }
  bool hasRelationCount() const { return hasRelationCount_; }
  const base::Value& relationListArr() const { return relationListArr_; }
  const std::shared_ptr<RelationUnlockView>& unlockView() const { return unlockView_; }
  double unlockViewHight() const { return unlockViewHight_; }
  const std::vector<std::shared_ptr<ui::View>>& headerStack() const { return headerStack_; }
  bool isUnlockMainView() const { return isUnlockMainView_; }
  int creditActionCount() const { return creditActionCount_; }
  std::shared_ptr<CreditsAlertView> alertView() const { return alertView_.lock(); }
  const std::shared_ptr<PublicSerachController>& publicSerachController() const { return publicSerachController_; }

 private:
  void getDataFromDB();
  // The count of a synchronous read's rows (0 for no array).
  int rowCountOf(int type, base::Value arg);
  // The stored cost of the unlock action; -1 when none is stored or it is no whole number.
  int storedUnlockCost();
  void addInContentView(const std::shared_ptr<ui::View>& panel);
  std::shared_ptr<ui::View> createTableViewFootView();
  // The table as high as its content, and the page scrolling over it.
  void fitPageToTable();
  void closeUnlockDialog();
  void openSpace(const std::string& userId, const std::string& name, const std::string& avatar,
                 const std::string& relationId);
  int admirerCount() const;

  std::shared_ptr<ui::TableView> relationTableView_;
  std::vector<std::shared_ptr<DMRelation>> relationArray_;
  std::string relationCount_;
  bool hasRelationCount_ = false;
  base::Value relationListArr_;
  std::shared_ptr<RelationUnlockView> unlockView_;
  double unlockViewHight_ = kMainPanelHeight;
  std::vector<std::shared_ptr<ui::View>> headerStack_;
  std::shared_ptr<TabrinContentView> headerPanel_;  // the panel the shown header lies in
  bool isUnlockMainView_ = true;
  int creditActionCount_ = -1;
  std::weak_ptr<CreditsAlertView> alertView_;
  std::shared_ptr<PublicSerachController> publicSerachController_;
  std::shared_ptr<ui::ImageView> background_;
};
