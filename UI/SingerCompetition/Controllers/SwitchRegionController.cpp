/*
 * Drives the paged zone table from one filter (all zones, a province or a city), one row list and
 * one page index. Picking or clearing a filter stores the choice, empties the list and index
 * through reset(), then sends that filter's first-page message. The footer sends the same filter's
 * next-page message from the index that the last good reply left. sendZones() keeps the URL it
 * sent, and handleMessage() checks each zone reply against it before touching rows, index or
 * footer, so the order store, reset, send matters in the filter methods.
 */
#include "UI/SingerCompetition/Controllers/SwitchRegionController.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/DMCity.h"
#include "TabrinData/DataModel/DMProvince.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/SingerCompetition/Controllers/ContestZoneList.h"
#include "UI/SingerCompetition/Controllers/SingeNoneStartController.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"
#include "UI/SingerCompetition/Views/RegionCell.h"
#include "UI/SingerCompetition/Views/RegionSelectButton.h"

BASE_REGISTER_CLASS(SwitchRegionController, TabrinContainerController)

namespace {

// The zone list's first and next pages under each filter.
struct SwitchZonePages {
  int first;
  int next;
};
// The message type tells handleMessage() only whether a reply is a first or a next page; which
// filter it belongs to is settled by the URL.
constexpr SwitchZonePages kSwitchAllZones{kTaskMsgContestZones, kTaskMsgContestZonesMore};
constexpr SwitchZonePages kSwitchProvinceZones{kTaskMsgContestProvinceZones, kTaskMsgContestProvinceZonesMore};
constexpr SwitchZonePages kSwitchCityZones{kTaskMsgContestCityZones, kTaskMsgContestCityZonesMore};

// A new filter's pair has to be added both here and in isSwitchNextPage(): a type that neither
// knows is passed to the base class and its zones never reach the list.
bool isSwitchFirstPage(int type) {
  return type == kSwitchAllZones.first || type == kSwitchProvinceZones.first || type == kSwitchCityZones.first;
}
bool isSwitchNextPage(int type) {
  return type == kSwitchAllZones.next || type == kSwitchProvinceZones.next || type == kSwitchCityZones.next;
}

// The buttons are 28 high and the table starts at 33, which leaves a gap of 5 between them.
constexpr double kSwitchButtonsHeight = 28;
constexpr double kSwitchTableTop = 33;

}  // namespace

SwitchRegionController::SwitchRegionController() = default;
SwitchRegionController::~SwitchRegionController() = default;

// Sends nothing itself. viewDidLoad() puts the type into the first request, so this has to run
// before the view loads.
void SwitchRegionController::initWithActivityType(int activityType, const std::string& activityTemplate) {
  activityType_ = activityType;
  activityTemplate_ = activityTemplate;
  regionArray_.clear();
  dataIndex_ = 0;
}

// An object under "m_delegate" that does not implement the delegate interface is ignored; picking
// a started zone then just closes the screen.
void SwitchRegionController::initWithJS(const base::Value& argument) {
  initWithActivityType(argument["type"].intValue(), argument["template"].description());
  // The contest home hands itself, to hear which started zone was picked.
  if (auto delegate = std::dynamic_pointer_cast<SwitchRegionControlDelegate>(argument["m_delegate"].object()))
    setM_delegate(delegate);
}

void SwitchRegionController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  // The screen owns the button and the button owns its handler, so a strong pointer in the handler
  // would keep the screen alive for good.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  defaultBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(240, 10, 62, 30));
  defaultBtn_->setImage(gfx::Image::named("singer_switch_region_default"), ui::kControlStateNormal);
  defaultBtn_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<SwitchRegionController>(weakSelf.lock())) self->actionDefaultRegions();
      },
      ui::kControlEventTouchUpInside);
  // Hidden while no filter is set: choosing a province or city shows it, and
  // actionDefaultRegions() hides it again.
  defaultBtn_->setHidden(true);
  if (tabrinNavigationBar()) tabrinNavigationBar()->addSubview(defaultBtn_);
}

// Both filter buttons share one handler that passes on the tapped button; actionSwitch() tells
// them apart by address, so each must be stored in its own field.
std::shared_ptr<RegionSelectButton> SwitchRegionController::makeFilterButton(const gfx::Rect& frame, const char* title) {
  auto button = RegionSelectButton::create(frame);
  button->titleLabel()->setFont(gfx::Font::systemFont(14));
  button->setTitleColor(gfx::Color::black(), ui::kControlStateNormal);
  button->setTitle(title, ui::kControlStateNormal);
  button->setBackgroundColor(gfx::Color::fromRGB255(250, 250, 250));
  button->layer().setCornerRadius(4);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(gfx::Color::fromRGB255(228, 223, 211));
  // Keeps 28 of the width out of the title's area: a button 150 wide gives its title 122.
  button->setTextAreaWidth(frame.width() - 28);
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button->addTarget(
      weakSelf,
      [weakSelf](ui::Control& sender) {
        auto self = std::static_pointer_cast<SwitchRegionController>(weakSelf.lock());
        if (auto* tapped = dynamic_cast<ui::Button*>(&sender); self && tapped) self->actionSwitch(*tapped);
      },
      ui::kControlEventTouchUpInside);
  return button;
}

void SwitchRegionController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<SwitchRegionController>(shared_from_this());
  contentView()->setBackgroundColor(gfx::Color::fromRGB255(246, 246, 246));
  const gfx::Rect area = contentView()->contentArea();
  // The callback stores each button as it is made: index 0 becomes the province button, the other
  // one the city button.
  ViewAdditions::addSubviewsLinedLayout(
      *contentView(), gfx::Rect(area.minX(), area.minY(), area.width(), kSwitchButtonsHeight), gfx::EdgeInsets(), 5, 2,
      [this](int index, const gfx::Rect& frame, bool&) -> std::shared_ptr<ui::View> {
        auto button = makeFilterButton(frame, index == 0 ? kProvinceTitle : kCityTitle);
        (index == 0 ? provinceSelectBtn_ : citySelectBtn_) = button;
        return button;
      });
  // The height loses what the top offset takes, so the table ends at the bottom of the content
  // area: an area 400 high gives a table of 367 starting at 33.
  auto table = contest_zones::makeZoneTable(
      self, std::weak_ptr<LoadMoreTableFooterDelegate>(self),
      gfx::Rect(area.minX(), area.minY() + kSwitchTableTop, area.width(), area.height() - kSwitchTableTop));
  table->setBackgroundView(ui::View::create(table->bounds()));
  table->backgroundView()->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(table);
  setLoadMoreTableView(table);
  // Sent last, so that the reply finds the table already in place.
  sendZones(kSwitchAllZones.first);
}

// The URL follows the stored selection and not `type`, so callers must pass the message that
// matches the active filter. The city is tested first because choosing one leaves its province
// selected. With activity type 208, city "12" and index 30 the query becomes
// type=208&city_id=12&index=30&limit=30.
void SwitchRegionController::sendZones(int type) {
  const std::string index = base::format("%d", dataIndex_);
  const std::string limit = base::format("%d", kPageLimit);
  const std::string kind = base::format("%d", activityType_);
  if (selectedCity_) {
    lastRequest_ = ApiURL::user("/telecom/activity/zone/new?type=%@&city_id=%@&index=%@&limit=%@",
                                {kind, selectedCity_->cityId, index, limit});
  } else if (selectedProvince_) {
    lastRequest_ = ApiURL::user("/telecom/activity/zone/new?type=%@&province_id=%@&index=%@&limit=%@",
                                {kind, selectedProvince_->provinceId, index, limit});
  } else {
    lastRequest_ = ApiURL::user("/telecom/activity/zone/new?type=%@&index=%@&limit=%@", {kind, index, limit});
  }
  sendMessage(type, base::Value(lastRequest_));
}

// Has to run before sendZones(), which reads the index into the URL. The table is reloaded at once
// so that it does not go on showing rows whose zones are gone. The filter itself is left alone.
void SwitchRegionController::reset() {
  dataIndex_ = 0;
  regionArray_.clear();
  if (auto table = loadMoreTableView()) table->reloadData();
}

bool SwitchRegionController::handleMessage(int type, int result, base::Value arg) {
  const bool first = isSwitchFirstPage(type);
  if (!first && !isSwitchNextPage(type)) return TabrinContainerController::handleMessage(type, result, std::move(arg));
  // A late reply leaves before stopLoading() too, so it cannot end the loading state that belongs
  // to the newer request.
  if (!contest_zones::answersRequest(arg, lastRequest_)) return false;
  auto table = loadMoreTableView();
  // A failed reply keeps the rows and the index, so the next pull of the footer asks for the same
  // page again.
  if (result == 0) {
    const contest_zones::ZonePage page = contest_zones::readZonePage(arg, first, regionArray_);
    if (table) {
      table->reloadData();
      table->loadMoreFooter()->setNoMoreData(page.all);
    }
    dataIndex_ = page.index;
  }
  if (table) stopLoading();
  return false;
}

void SwitchRegionController::didSelectProvince(const std::shared_ptr<DMProvince>& province) {
  if (!province) return;
  selectedProvince_ = province;
  // A city left over from the previous province would win in sendZones() and the new province
  // would be ignored.
  selectedCity_.reset();
  if (provinceSelectBtn_) provinceSelectBtn_->setTitle(province->name, ui::kControlStateNormal);
  if (citySelectBtn_) citySelectBtn_->setTitle(kCityTitle, ui::kControlStateNormal);
  reset();
  sendZones(kSwitchProvinceZones.first);
  if (defaultBtn_) defaultBtn_->setHidden(false);
}

// The province stays selected, since actionSwitch() needs its id to offer the cities again.
void SwitchRegionController::didSelectCity(const std::shared_ptr<DMCity>& city) {
  if (!city) return;
  selectedCity_ = city;
  if (citySelectBtn_) citySelectBtn_->setTitle(city->name, ui::kControlStateNormal);
  reset();
  sendZones(kSwitchCityZones.first);
  if (defaultBtn_) defaultBtn_->setHidden(false);
}

// Both selections must be gone before sendZones() runs, or the URL would still carry a filter
// under the all-zones message.
void SwitchRegionController::actionDefaultRegions() {
  selectedCity_.reset();
  selectedProvince_.reset();
  if (citySelectBtn_) citySelectBtn_->setTitle(kCityTitle, ui::kControlStateNormal);
  if (provinceSelectBtn_) provinceSelectBtn_->setTitle(kProvinceTitle, ui::kControlStateNormal);
  reset();
  sendZones(kSwitchAllZones.first);
  if (defaultBtn_) defaultBtn_->setHidden(true);
}

void SwitchRegionController::actionSwitch(ui::Button& sender) {
  const bool province = &sender == provinceSelectBtn_.get();
  // Cities are requested by province id, so without a province there is nothing to ask for. This
  // return also guarantees a non-null selectedProvince_ further down.
  if (!province && !selectedProvince_) {
    TabrinToast::show(kNoProvinceToast, true);
    return;
  }
  auto self = std::static_pointer_cast<SwitchRegionController>(shared_from_this());
  auto picker = base::make<RegionSelectViewController>();
  // The inner pointer shares ownership with `self` but points at the delegate base. Made weak, it
  // lets the picker outlive the screen without holding it.
  picker->setDelegate(std::weak_ptr<RegionSelectDelegate>(std::shared_ptr<RegionSelectDelegate>(self, this)));
  picker->setActivityType(activityType_);
  picker->showRegionSheetInController(self);
  if (province) {
    picker->requestProvinces();
  } else {
    picker->requestCitiesWithProvinceID(selectedProvince_->provinceId);
  }
}

// Tests city before province just as sendZones() does; with a different order the message type and
// the URL would name different filters.
void SwitchRegionController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  if (selectedCity_) {
    sendZones(kSwitchCityZones.next);
  } else if (selectedProvince_) {
    sendZones(kSwitchProvinceZones.next);
  } else {
    sendZones(kSwitchAllZones.next);
  }
}

std::size_t SwitchRegionController::numberOfRowsInSection(ui::TableView&, std::size_t) { return regionArray_.size(); }

std::shared_ptr<ui::TableViewCell> SwitchRegionController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  // A row beyond the list, possible when the table asks with an outdated count, yields a null zone
  // instead of an out-of-range read.
  const auto* zone = indexPath.row < regionArray_.size() ? regionArray_[indexPath.row].get() : nullptr;
  return RegionCell::dequeueFilled(tableView, zone, indexPath.row, true);
}

double SwitchRegionController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return RegionCell::cellHeight();
}

void SwitchRegionController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= regionArray_.size()) return;
  // Holds its own reference, so the zone survives even if the list changes while the delegate or
  // the next screen works with it.
  const auto zone = regionArray_[indexPath.row];
  auto nav = navigationController();
  if (zone->start_flag) {
    // The delegate hears of the zone before the screen is popped. If it no longer exists, the
    // screen still closes.
    if (auto delegate = delegate_.lock()) delegate->didSelectZone(zone);
    if (nav) nav->popViewControllerAnimated(true);
    return;
  }
  auto next = base::make<SingeNoneStartController>();
  next->initWithTelecomZone(zone, activityType_, activityTemplate_);
  if (nav) nav->pushViewController(next, true);
}
