// The province and city picker of the contest's zone list: laid over the screen that opens it
// as a child, it asks which provinces (or which cities of one province) hold zones of the
// contest's activity type, shows them on a one-column wheel in a sheet, and hands the row
// confirmed with Done to its delegate. It takes itself away when the sheet closes, when the
// list is empty (with a toast) and when the request fails (silently).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/PickerView.h"
#include "TabrinFoundation/BaseViewController.h"

class BaseDM;
class DMCity;
class DMProvince;
class RegionSheet;
namespace ui {
class ProgressHUD;
}  // namespace ui

class RegionSelectDelegate {
 public:
  virtual ~RegionSelectDelegate() = default;
  virtual void didSelectProvince(const std::shared_ptr<DMProvince>& province) = 0;
  virtual void didSelectCity(const std::shared_ptr<DMCity>& city) = 0;
};

class RegionSelectViewController : public BaseViewController,
                                   public ui::ActionSheetDelegate,
                                   public ui::PickerViewDataSource,
                                   public ui::PickerViewDelegate {
  BASE_DECLARE_CLASS(RegionSelectViewController)

 public:
  enum RegionType { kRegionNone = 0, kRegionProvinces = 1, kRegionCities = 2 };
  static constexpr double kComponentWidth = 270;
  static constexpr double kRowHeight = 30;
  static constexpr const char* kNoProvincesToast = "暂无省级赛区";
  static constexpr const char* kNoCitiesToast = "该省份暂无市级赛区";
  static constexpr const char* kLoadingText = "加载中...";

  RegionSelectViewController();
  ~RegionSelectViewController() override;

  void setDelegate(std::weak_ptr<RegionSelectDelegate> delegate) { delegate_ = std::move(delegate); }
  int activityType() const { return activityType_; }
  void setActivityType(int type) { activityType_ = type; }
  int regionType() const { return regionType_; }

  // Covers the parent screen as its child.
  void showRegionSheetInController(const std::shared_ptr<BaseViewController>& parent);
  void requestProvinces();
  void requestCitiesWithProvinceID(const std::string& provinceId);
  // Leaves the parent screen.
  void dismiss();

  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  const std::shared_ptr<RegionSheet>& regionSheet() const { return regionSheet_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }
  std::size_t rowCount() const { return dataArray_.size(); }

  // ---- wheel ----
  int numberOfComponentsInPickerView(ui::PickerView& picker) override;
  int numberOfRowsInComponent(ui::PickerView& picker, int component) override;
  double widthForComponent(ui::PickerView& picker, int component) override;
  double rowHeightForComponent(ui::PickerView& picker, int component) override;
  std::shared_ptr<ui::View> viewForRow(ui::PickerView& picker, int row, int component,
                                       std::shared_ptr<ui::View> reusing) override;

  // ---- sheet ----
  void didDismissWithButtonIndex(ui::ActionSheet& sheet, int buttonIndex) override;

 private:
  void updateWithRows(const base::Value& rows, bool provinces);
  void showRegionSheet();
  std::string nameOfRow(std::size_t row) const;

  std::weak_ptr<RegionSelectDelegate> delegate_;
  int activityType_ = 0;
  int regionType_ = kRegionNone;
  std::vector<std::shared_ptr<BaseDM>> dataArray_;
  std::shared_ptr<RegionSheet> regionSheet_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
};
