#include "UI/JSZT/Controllers/MobileInfoViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Global/AnalyticsTracker.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/JSZT/Manager/JSZTManager.h"
#include "UI/JSZT/Views/MobileInfoCell.h"

BASE_REGISTER_CLASS(MobileInfoViewController, TabrinContainerController)

namespace {

// The tariff plan and last month's bill go out under the codes whose page titles they carry.
constexpr MobileInfoViewController::Service kServices[] = {
    {"mobileinfo_Balance", "实时话费", JSZTManager::kBalance},
    {"mobileinfo_Flow", "流量查询", JSZTManager::kFlow},
    {"mobileinfo_Service", "套餐查询", JSZTManager::kTariffPlan},
    {"mobileinfo_LastMonthBill", "上月账单", JSZTManager::kLastMonthBill},
    {"mobileinfo_SchoolBroadbanc", "校园宽带", JSZTManager::kSchoolBroadband},
    {"mobileinfo_Business", "业务办理", JSZTManager::kBusiness},
};

}  // namespace

std::optional<MobileInfoViewController::Service> MobileInfoViewController::serviceAtRow(std::size_t row) {
  if (row >= kRowCount) return std::nullopt;
  return kServices[row];
}

MobileInfoViewController::MobileInfoViewController() = default;
MobileInfoViewController::~MobileInfoViewController() = default;

void MobileInfoViewController::didInit() {
  TabrinContainerController::didInit();
  jsztManager_ = base::make<JSZTManager>();
}

void MobileInfoViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void MobileInfoViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<MobileInfoViewController>(shared_from_this());
  menuList_ = ui::TableView::create(contentView()->contentArea());
  menuList_->setBackgroundColor(gfx::Color::clear());
  menuList_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  menuList_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  contentView()->addSubview(menuList_);
}

std::size_t MobileInfoViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return kRowCount; }

std::shared_ptr<ui::TableViewCell> MobileInfoViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<MobileInfoCell>(tableView.dequeueReusableCellWithIdentifier(MobileInfoCell::kIdentifier));
  if (!cell) {
    cell = base::make<MobileInfoCell>(ui::TableViewCellStyle::Default, MobileInfoCell::kIdentifier);
    if (auto* title = cell->textLabel()) {
      title->setFont(gfx::Font::systemFont(16));
      title->setTextColor(gfx::Color::fromRGB255(90, 90, 90));
      title->setBackgroundColor(gfx::Color::clear());
    }
  }
  if (const auto service = serviceAtRow(indexPath.row)) {
    cell->iconView()->setImage(gfx::Image::named(service->icon));
    if (auto* title = cell->textLabel()) title->setText(service->title);
  }
  return cell;
}

double MobileInfoViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

void MobileInfoViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto service = serviceAtRow(indexPath.row);
  if (!service) return;
  jsztManager_->launchJSZTWithCode(service->code);
  AnalyticsTracker::trackEvent("Telecom", "Business_Office", JSZTManager::titleWithCode(service->code).value_or(""), 1);
}
