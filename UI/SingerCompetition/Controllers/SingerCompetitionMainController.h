// SingerCompetitionMainController: the home of one contest kind (an activity type with its
// template). It shows one zone at a time: the header (banner, player search bar, zone-switch
// button, zone name, operations that the zone's state and level offer) over the zone's
// players, fifteen a page. From here the user switches zone, searches players, opens the
// popular and newest lists, the vote screen, a player's page, the zone's web pages and the
// sign-up form. Opened by name with {"type", "template", "title", "activity_id"}; without a
// type it is the sister contest 208, without an activity id the server picks the zone.
//
// Votes and gifts given on other screens come back as unclaimed broadcasts (700270, 2000065)
// that this screen reads to keep its rows' totals current.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/SingerCompetition/Controllers/SwitchRegionController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/SingerCompetition/Views/SingerMainLogoView.h"

class DMTelecomActivity;
class DMTelecomUser;
class DMTelecomZone;
class SingerMainLogoViewEx;
class TelecomUserSearchController;
namespace ui {
class Label;
class ProgressHUD;
}  // namespace ui

class SingerCompetitionMainController : public TabrinContainerController,
                                        public LoadMoreTableFooterDelegate,
                                        public SingerMainLogoViewDelegate,
                                        public SwitchRegionControlDelegate {
  BASE_DECLARE_CLASS(SingerCompetitionMainController)

 public:
  static constexpr int kSisterActivityType = 208;
  static constexpr int kPageLimit = 15;
  static constexpr double kBannerRatio = 0.7825312;  // 439 / 561
  static constexpr int kSignUpFooterTag = 1234;
  static constexpr double kEndOfListReloadDelay = 1.0;
  static constexpr double kSameZoneTipSeconds = 1.0;
  static constexpr const char* kSameZoneTip = "亲,同一赛区不需要切换";
  static constexpr const char* kSwitchingTip = "切换赛区中...";
  static constexpr const char* kSearchPlaceholder = "输入选手名称";
  static constexpr const char* kSignUpButtonTitle = "马上报名";
  static constexpr const char* kRowIdentifier = "SingerItemRankCell";

  SingerCompetitionMainController();
  ~SingerCompetitionMainController() override;

  void initWithType(int activityType, const std::string& activityTemplate, const std::optional<std::string>& title,
                    const std::optional<std::string>& activityID);
  void initWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& activityID = {});
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // The operations a zone offers, in header order.
  static std::vector<int> operationTypesFor(int state, int level);
  // The word of the empty-zone tip for a level: 校, 市, 省, 国, else 世界.
  static const char* zoneLevelWord(int level);

  // ---- callbacks ----
  void didSelectOperationType(int type) override;
  void didSelectLogoPhoto() override;
  // The zone picked on the zone-switching screen.
  void didSelectZone(const std::shared_ptr<DMTelecomZone>& zone) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  void selectRegion();
  void actionEnroll();
  void requestMoreItemData();

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  int activityType() const { return activityType_; }
  const std::string& activityTemplate() const { return activityTemplate_; }
  const std::string& mTitle() const { return mTitle_; }
  const std::shared_ptr<DMTelecomActivity>& dmActivity() const { return dmActivity_; }
  const std::vector<std::shared_ptr<DMTelecomUser>>& singerArray() const;
  bool isAll() const { return isAll_; }
  bool selectZone() const { return SelectZone_; }
  bool pullTableIsLoadingMore() const { return pullTableIsLoadingMore_; }
  const std::shared_ptr<SingerMainLogoViewEx>& singerMainLogoView() const { return singerMainLogoView_; }
  const std::shared_ptr<TelecomUserSearchController>& searchController() const { return searchController_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }

 private:
  void sendData(int type, const std::string& url);
  void requestActivityInfo();
  void handleZoneData(int type, int result, const base::Value& arg);
  void handleNextPage(int result, const base::Value& arg);
  void handleVote(const base::Value& arg);
  void handleGift(const base::Value& arg);
  void loadLogoView();
  void configFooter();
  void reloadTable();
  void endFooterLoading();
  void showTip(const std::string& text);
  bool refuseGuest();
  void pushNamed(const char* className, const base::Value& argument);
  std::shared_ptr<ui::View> makeSignUpFooter(double width);
  std::string signUpTip() const;

  int activityType_ = kSisterActivityType;
  std::string activityTemplate_;
  std::string mTitle_;
  bool created_ = false;
  std::shared_ptr<DMTelecomActivity> dmActivity_;
  std::vector<std::shared_ptr<DMTelecomUser>> emptyList_;
  bool isAll_ = false;
  bool SelectZone_ = false;
  bool pullTableIsLoadingMore_ = false;
  std::shared_ptr<SingerMainLogoViewEx> singerMainLogoView_;
  std::shared_ptr<TelecomUserSearchController> searchController_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::weak_ptr<ui::Label> signUpTipLabel_;
};
