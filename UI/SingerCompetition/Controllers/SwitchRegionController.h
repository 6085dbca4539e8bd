// SwitchRegionController: the contest's zone switching. It lists the zones that the server
// offers for the contest's activity type, thirty a page, narrowed to one province or one city
// chosen with the province and city picker. A started zone goes back to the contest home
// (its delegate) and the screen closes; a zone still to start opens its own screen.
// Only the reply to the request the screen sent last is taken (an answer for an earlier
// filter changes nothing), and every such reply, failures too, ends the footer's loading.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/SingerCompetition/Controllers/RegionSelectViewController.h"

class DMCity;
class DMProvince;
class DMTelecomZone;
class RegionSelectButton;
namespace ui {
class Button;
}  // namespace ui

class SwitchRegionControlDelegate {
 public:
  virtual ~SwitchRegionControlDelegate() = default;
  virtual void didSelectZone(const std::shared_ptr<DMTelecomZone>& zone) = 0;
};

class SwitchRegionController : public TabrinContainerController,
                               public RegionSelectDelegate,
                               public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(SwitchRegionController)

 public:
  static constexpr int kPageLimit = 30;
  static constexpr const char* kTitle = "赛区切换";
  static constexpr const char* kProvinceTitle = "选择省份";
  static constexpr const char* kCityTitle = "选择城市";
  static constexpr const char* kNoProvinceToast = "请选择省份！";

  SwitchRegionController();
  ~SwitchRegionController() override;

  void initWithActivityType(int activityType, const std::string& activityTemplate);
  // Opened by name: {"type": activity type, "template": template id, "m_delegate": the screen told
  // of a started zone}.
  void initWithJS(const base::Value& argument) override;
  void setM_delegate(std::weak_ptr<SwitchRegionControlDelegate> delegate) { delegate_ = std::move(delegate); }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- filters ----
  void didSelectProvince(const std::shared_ptr<DMProvince>& province) override;
  void didSelectCity(const std::shared_ptr<DMCity>& city) override;
  void actionSwitch(ui::Button& sender);
  void actionDefaultRegions();

  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  int activityType() const { return activityType_; }
  const std::vector<std::shared_ptr<DMTelecomZone>>& regionArray() const { return regionArray_; }
  int dataIndex() const { return dataIndex_; }
  const std::shared_ptr<DMProvince>& selectedProvince() const { return selectedProvince_; }
  const std::shared_ptr<DMCity>& selectedCity() const { return selectedCity_; }
  const std::shared_ptr<RegionSelectButton>& provinceSelectBtn() const { return provinceSelectBtn_; }
  const std::shared_ptr<RegionSelectButton>& citySelectBtn() const { return citySelectBtn_; }
  const std::shared_ptr<ui::Button>& defaultBtn() const { return defaultBtn_; }

 private:
  // The zones page at `dataIndex_` under the active filter, as `type`.
  void sendZones(int type);
  void reset();
  std::shared_ptr<RegionSelectButton> makeFilterButton(const gfx::Rect& frame, const char* title);

  int activityType_ = 0;
  std::string activityTemplate_;
  std::weak_ptr<SwitchRegionControlDelegate> delegate_;
  std::vector<std::shared_ptr<DMTelecomZone>> regionArray_;
  int dataIndex_ = 0;
  std::shared_ptr<DMProvince> selectedProvince_;
  std::shared_ptr<DMCity> selectedCity_;
  std::shared_ptr<RegionSelectButton> provinceSelectBtn_;
  std::shared_ptr<RegionSelectButton> citySelectBtn_;
  std::shared_ptr<ui::Button> defaultBtn_;
  std::string lastRequest_;  // the URL of the zones request sent last
};
