/*
 * Runs one pick from request to answer. A request method records the wanted kind in regionType_
 * and sends its message; handleMessage accepts the matching reply, and updateWithRows opens the
 * sheet and fills dataArray_, which the wheel's callbacks read. Closing the sheet leads to
 * didDismissWithButtonIndex, which reports the chosen record and then calls dismiss. The
 * controller should be laid over its parent before a request is made, since the sheet is shown in
 * its view and the progress display exists only after viewDidLoad.
 */
#include "UI/SingerCompetition/Controllers/RegionSelectViewController.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextTypes.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/SingerCompetition/Views/RegionSheet.h"

BASE_REGISTER_CLASS(RegionSelectViewController, BaseViewController)

RegionSelectViewController::RegionSelectViewController() = default;
RegionSelectViewController::~RegionSelectViewController() = default;

void RegionSelectViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  view()->setBackgroundColor(gfx::Color::clear());
  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->setLabelText(kLoadingText);
}

void RegionSelectViewController::showRegionSheetInController(const std::shared_ptr<BaseViewController>& parent) {
  if (!parent) return;
  auto self = std::static_pointer_cast<RegionSelectViewController>(shared_from_this());
  parent->addChildViewController(self);
  parent->view()->addSubview(view());
  // The parent's bounds are used, not its frame, because the child is placed in the parent view's
  // own coordinates.
  view()->setFrame(parent->view()->bounds());
}

void RegionSelectViewController::requestProvinces() {
  // The kind is recorded before sending because handleMessage checks replies against it. Once
  // cities are asked for, a late province reply no longer matches and is ignored.
  regionType_ = kRegionProvinces;
  sendMessage(kTaskMsgContestProvinces,
              base::Value(ApiURL::user("/telecom/activity/province?type=%@", {std::to_string(activityType_)})));
  if (progressHUB_) progressHUB_->show(true);
}

void RegionSelectViewController::requestCitiesWithProvinceID(const std::string& provinceId) {
  regionType_ = kRegionCities;
  sendMessage(kTaskMsgContestCities, base::Value(ApiURL::user("/telecom/activity/%@/citys?type=%@",
                                                              {provinceId, std::to_string(activityType_)})));
  if (progressHUB_) progressHUB_->show(true);
}

void RegionSelectViewController::dismiss() {
  // Leaving the parent can release the last other owner, so this reference keeps the object alive
  // until the method returns.
  auto keep = shared_from_this();
  if (isViewLoaded()) view()->removeFromSuperview();
  removeFromParentViewController();
}

bool RegionSelectViewController::handleMessage(int type, int result, base::Value arg) {
  const bool provinces = type == kTaskMsgContestProvinces && regionType_ == kRegionProvinces;
  const bool cities = type == kTaskMsgContestCities && regionType_ == kRegionCities;
  if (!provinces && !cities) return false;
  if (result != 0) {
    if (progressHUB_) progressHUB_->hide(true);
    dismiss();
    // The result is false on each path, so even a reply that was used here is not reported as
    // claimed.
    return false;
  }
  // The two replies nest their rows under different keys, and the spelling "citys" matches the
  // path in the request URL.
  updateWithRows(arg.valueForKeyPath(provinces ? "provinces.provinces" : "citys.cities"), provinces);
  return false;
}

void RegionSelectViewController::updateWithRows(const base::Value& rows, bool provinces) {
  if (progressHUB_) progressHUB_->hide(true);
  // A missing or malformed list counts as zero rows and ends the same way as an empty one.
  const std::size_t count = rows.isArray() ? rows.count() : 0;
  if (count == 0) {
    TabrinToast::show(provinces ? kNoProvincesToast : kNoCitiesToast);
    dismiss();
    return;
  }
  // The sheet opens while dataArray_ still has its earlier contents, so the reload after the loop
  // is what brings the new rows onto the wheel.
  showRegionSheet();
  dataArray_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const base::Value dic = rows[i];
    if (provinces) {
      auto province = base::make<DMProvince>();
      province->convertFromServerDictionary(dic);
      dataArray_.push_back(province);
    } else {
      auto city = base::make<DMCity>();
      city->convertFromServerDictionary(dic);
      dataArray_.push_back(city);
    }
  }
  if (regionSheet_) regionSheet_->regionPickerView()->reloadAllComponents();
}

void RegionSelectViewController::showRegionSheet() {
  auto self = std::static_pointer_cast<RegionSelectViewController>(shared_from_this());
  // The shared pointer made from self and this points at the delegate interface but shares the
  // controller's ownership count. The weak reference therefore outlives the temporary and expires
  // together with the controller.
  regionSheet_ = RegionSheet::initWithDelegate(
      std::weak_ptr<ui::ActionSheetDelegate>(std::shared_ptr<ui::ActionSheetDelegate>(self, this)));
  const auto& picker = regionSheet_->regionPickerView();
  picker->setDelegate(std::weak_ptr<ui::PickerViewDelegate>(std::shared_ptr<ui::PickerViewDelegate>(self, this)));
  picker->setDataSource(
      std::weak_ptr<ui::PickerViewDataSource>(std::shared_ptr<ui::PickerViewDataSource>(self, this)));
  regionSheet_->showInView(view().get());
  picker->reloadAllComponents();
}

std::string RegionSelectViewController::nameOfRow(std::size_t row) const {
  // A row outside the array gives an empty name. viewForRow relies on this too: a row of -1
  // becomes a huge unsigned number and ends here.
  if (row >= dataArray_.size()) return {};
  if (auto province = std::dynamic_pointer_cast<DMProvince>(dataArray_[row])) return province->name;
  if (auto city = std::dynamic_pointer_cast<DMCity>(dataArray_[row])) return city->name;
  return {};
}

int RegionSelectViewController::numberOfComponentsInPickerView(ui::PickerView&) { return 1; }

int RegionSelectViewController::numberOfRowsInComponent(ui::PickerView&, int) {
  return static_cast<int>(dataArray_.size());
}

double RegionSelectViewController::widthForComponent(ui::PickerView&, int) { return kComponentWidth; }

double RegionSelectViewController::rowHeightForComponent(ui::PickerView&, int) { return kRowHeight; }

std::shared_ptr<ui::View> RegionSelectViewController::viewForRow(ui::PickerView&, int row, int,
                                                                 std::shared_ptr<ui::View> reusing) {
  // With no view to reuse, or one that is not a label, the cast gives null and a new label is
  // styled; a reused label only needs its text changed.
  auto label = std::dynamic_pointer_cast<ui::Label>(reusing);
  if (!label) {
    label = ui::Label::create();
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clear());
    label->setFont(gfx::Font::boldSystemFont(18));
  }
  label->setText(nameOfRow(static_cast<std::size_t>(row)));
  return label;
}

void RegionSelectViewController::didDismissWithButtonIndex(ui::ActionSheet& sheet, int buttonIndex) {
  (void)sheet;
  // The delegate's callback may drop the last owner of this controller, and dismiss still has to
  // run after it.
  auto keep = shared_from_this();
  if (buttonIndex == RegionSheet::kDoneIndex && regionSheet_) {
    const int row = regionSheet_->regionPickerView()->selectedRowInComponent(0);
    auto delegate = delegate_.lock();
    // With three rows, 0 to 2 are accepted, while -1 or 3 reports nothing. The sheet closing still
    // dismisses the controller in those cases, as it does for buttons other than Done.
    if (delegate && row >= 0 && row < static_cast<int>(dataArray_.size())) {
      const auto& record = dataArray_[static_cast<std::size_t>(row)];
      if (regionType_ == kRegionProvinces) {
        // The array holds plain BaseDM pointers, so the cast confirms the record's type before the
        // delegate gets it.
        if (auto province = std::dynamic_pointer_cast<DMProvince>(record)) delegate->didSelectProvince(province);
      } else if (regionType_ == kRegionCities) {
        if (auto city = std::dynamic_pointer_cast<DMCity>(record)) delegate->didSelectCity(city);
      }
    }
  }
  dismiss();
}
