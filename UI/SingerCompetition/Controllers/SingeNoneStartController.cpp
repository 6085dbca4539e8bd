#include "UI/SingerCompetition/Controllers/SingeNoneStartController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Activity/Controllers/ActivityHubActions.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/SingerCompetition/Controllers/ContestZoneList.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"
#include "UI/SingerCompetition/Views/RegionCell.h"

BASE_REGISTER_CLASS(SingeNoneStartController, TabrinContainerController)

namespace {

struct NoneStartLevel {
  int level;
  const char* popular;
  const char* word;
};

constexpr NoneStartLevel kNoneStartLevels[] = {
    {1, "全校选手人气榜", "校"},
    {2, "全市选手人气榜", "市"},
    {3, "全省选手人气榜", "省"},
    {4, "全国选手人气榜", "国"},
};

const NoneStartLevel* noneStartLevelOf(int level) {
  for (const auto& entry : kNoneStartLevels)
    if (entry.level == level) return &entry;
  return nullptr;
}

constexpr double kNoneStartButtonsHeight = 28;
constexpr double kNoneStartEnrollShift = 45;

}  // namespace

SingeNoneStartController::SingeNoneStartController() = default;
SingeNoneStartController::~SingeNoneStartController() = default;

std::string SingeNoneStartController::popularTitle(int level) {
  const NoneStartLevel* entry = noneStartLevelOf(level);
  return entry ? entry->popular : "";
}

std::string SingeNoneStartController::emptyTipText(int level) {
  const NoneStartLevel* entry = noneStartLevelOf(level);
  return base::format("暂无活动，赶紧报名参加吧\n你将会是全%s第一个报名参赛的哦", entry ? entry->word : "世界");
}

void SingeNoneStartController::initWithTelecomZone(std::shared_ptr<DMTelecomZone> zone, int activityType,
                                                   const std::string& activityTemplate) {
  currentZone_ = zone ? std::move(zone) : base::make<DMTelecomZone>();
  activityType_ = activityType;
  activityTemplate_ = activityTemplate;
  regionArray_.clear();
  dataIndex_ = 0;
  sendLowerZones(kTaskMsgContestNotStartedZones);
}

void SingeNoneStartController::initWithJS(const base::Value& argument) {
  initWithTelecomZone(argument["zone"].objectAs<DMTelecomZone>(), argument["type"].intValue(),
                      argument["template"].description());
}

void SingeNoneStartController::sendLowerZones(int type) {
  sendMessage(type, base::Value(ApiURL::user("/telecom/activity/%@/activitys?type=%@&index=%@&limit=%@",
                                             {currentZone_->activity_id, base::format("%d", activityType_),
                                              base::format("%d", dataIndex_), base::format("%d", kPageLimit)})));
}

bool SingeNoneStartController::checkLowerZone(const base::Value& reply) const {
  const std::string url = reply["VxUploadModule_url"].stringValue();
  return url.find("/telecom/activity/" + currentZone_->activity_id + "/activitys") != std::string::npos;
}

bool SingeNoneStartController::checkEnrol(const base::Value& reply) const {
  const std::string url = reply["VxUploadModule_url"].stringValue();
  return url.find("/telecom/" + currentZone_->activity_id + "/user/enroll") != std::string::npos;
}

void SingeNoneStartController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(currentZone_ ? currentZone_->area_name : std::string());
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SingeNoneStartController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  if (!currentZone_) initWithTelecomZone(nullptr, activityType_, activityTemplate_);
  auto self = std::static_pointer_cast<SingeNoneStartController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  auto table = contest_zones::makeZoneTable(self, std::weak_ptr<LoadMoreTableFooterDelegate>(self), area);
  contentView()->addSubview(table);
  setLoadMoreTableView(table);
  loadLogoHeader();
}

void SingeNoneStartController::loadLogoHeader() {
  auto table = loadMoreTableView();
  if (!table) return;
  const double w = table->bounds().width();
  const double pictureHeight = w * 439 / 561;
  auto header = ui::View::create(gfx::Rect(0, 0, w, pictureHeight + 32));
  header->setBackgroundColor(gfx::Color::clear());
  auto picture = ui::ImageView::create(gfx::Rect(0, 0, w, pictureHeight));
  picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  picture->setClipsToBounds(true);
  ButtonImageLoader::setImageWithURL(*picture, CampusSingleton::convertNeedPath(currentZone_->ad_pic), nullptr);
  header->addSubview(picture);

  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  ViewAdditions::addSubviewsLinedLayout(
      *header, gfx::Rect(0, pictureHeight + 2, w, kNoneStartButtonsHeight), gfx::EdgeInsets(), 20, 2,
      [&](int index, const gfx::Rect& proposed, bool& placed) -> std::shared_ptr<ui::View> {
        gfx::Rect frame = proposed;
        if (index == 1) {
          frame.origin.x += kNoneStartEnrollShift;
          frame.size.width -= kNoneStartEnrollShift;
          placed = true;
        }
        auto button = TabrinHorizontalButton::create(frame);
        button->setHidden(true);
        button->setTitleColor(gfx::Color::fromRGB255(103, 103, 103), ui::kControlStateNormal);
        button->titleLabel()->setFont(gfx::Font::systemFont(12));
        button->titleLabel()->setTextAlignment(gfx::TextAlignment::Center);
        button->setTextAreaWidth(frame.width() - 28);
        button->setBackgroundColor(gfx::Color::fromRGB255(250, 250, 250));
        button->layer().setCornerRadius(4);
        button->layer().setBorderWidth(1);
        button->layer().setBorderColor(gfx::Color::fromRGB255(233, 230, 221));
        if (index == 0) {
          button->setTitle(popularTitle(currentZone_->level), ui::kControlStateNormal);
          button->setImage(gfx::Image::named("singer_non_start_header_poplar"), ui::kControlStateNormal);
          button->addTarget(
              weakSelf,
              [weakSelf](ui::Control&) {
                if (auto s = std::static_pointer_cast<SingeNoneStartController>(weakSelf.lock())) s->actionPopular();
              },
              ui::kControlEventTouchUpInside);
          popularBtn_ = button;
        } else {
          button->setTitle(kEnrollTitle, ui::kControlStateNormal);
          button->setImage(gfx::Image::named("singer_non_start_header_enroll"), ui::kControlStateNormal);
          button->addTarget(
              weakSelf,
              [weakSelf](ui::Control&) {
                if (auto s = std::static_pointer_cast<SingeNoneStartController>(weakSelf.lock())) s->actionEnroll();
              },
              ui::kControlEventTouchUpInside);
          enrollBtn_ = button;
        }
        if (placed) header->addSubview(button);
        return placed ? nullptr : button;
      });
  table->setTableHeaderView(header);
}

bool SingeNoneStartController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgContestNotStartedZones || type == kTaskMsgContestNotStartedZonesMore) {
    if (!checkLowerZone(arg)) return false;
    auto table = loadMoreTableView();
    if (result == 0) {
      const contest_zones::ZonePage page =
          contest_zones::readZonePage(arg, type == kTaskMsgContestNotStartedZones, regionArray_);
      configFooter();
      if (table) {
        table->reloadData();
        table->loadMoreFooter()->setNoMoreData(page.all);
      }
      dataIndex_ = page.index;
    }
    if (table) stopLoading();
    return false;
  }
  if (type == kTaskMsgContestEnrolCheck) {
    if (result != 0 || !checkEnrol(arg)) return false;
    pushScreenNamed("SignUpSingerInformationController",
                    base::Value::dictionary({{"activity_id", currentZone_->activity_id},
                                             {"type", activityType_},
                                             {"template", activityTemplate_}}));
    return true;
  }
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

void SingeNoneStartController::configFooter() {
  auto table = loadMoreTableView();
  if (!table) return;
  ui::View* footer = table->tableFooterView();
  const bool tipShown = footer && footer->tag() == kEmptyTipTag;
  auto popular = popularBtn_.lock();
  auto enroll = enrollBtn_.lock();
  if (regionArray_.empty()) {
    if (tipShown) return;
    if (popular) popular->setHidden(true);
    if (enroll) enroll->setHidden(true);
    auto tip = EmptyTipView::create(gfx::Rect(0, 0, table->bounds().width(), EmptyTipView::viewHeight()));
    tip->setTag(kEmptyTipTag);
    tip->showTopLine(true);
    tip->label().setText(emptyTipText(currentZone_->level));
    tip->btn().setTitle(kTipButton, ui::kControlStateNormal);
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    tip->btn().addTarget(
        weakSelf,
        [weakSelf](ui::Control&) {
          if (auto self = std::static_pointer_cast<SingeNoneStartController>(weakSelf.lock())) self->actionEnroll();
        },
        ui::kControlEventTouchUpInside);
    table->setTableFooterView(tip);
    return;
  }
  if (popular) popular->setHidden(false);
  if (enroll) enroll->setHidden(false);
  if (tipShown) table->setTableFooterView(ui::View::create(gfx::Rect()));
}

void SingeNoneStartController::actionEnroll() {
  if (ActivityHubActions::refuseGuest(*this)) return;
  sendMessage(kTaskMsgContestEnrolCheck, base::Value(ApiURL::user("/telecom/%@/user/enroll", {currentZone_->activity_id})));
}

void SingeNoneStartController::actionPopular() {
  pushScreenNamed("SingerRankViewController",
                  base::Value::dictionary({{"telecomActivity", DMTelecomActivity::telecomActivityFromZone(currentZone_)},
                                           {"activityType", activityType_},
                                           {"activityTemplate", activityTemplate_},
                                           {"rankType", 0}}));
}

void SingeNoneStartController::pushScreenNamed(const char* name, const base::Value& argument) {
  ActivityHubActions::pushNamed(*this, name, argument);
}

void SingeNoneStartController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  sendLowerZones(kTaskMsgContestNotStartedZonesMore);
}

std::size_t SingeNoneStartController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return regionArray_.size();
}

std::shared_ptr<ui::TableViewCell> SingeNoneStartController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  const auto* zone = indexPath.row < regionArray_.size() ? regionArray_[indexPath.row].get() : nullptr;
  return RegionCell::dequeueFilled(tableView, zone, indexPath.row, false);
}

double SingeNoneStartController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return RegionCell::cellHeight();
}

void SingeNoneStartController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= regionArray_.size()) return;
  const auto zone = regionArray_[indexPath.row];
  if (zone->start_flag) {
    pushScreenNamed("SingerCompetitionMainController",
                    base::Value::dictionary(
                        {{"type", activityType_}, {"template", activityTemplate_}, {"activity_id", zone->activity_id}}));
    return;
  }
  auto nav = navigationController();
  if (!nav) return;
  auto next = base::make<SingeNoneStartController>();
  next->initWithTelecomZone(zone, activityType_, activityTemplate_);
  nav->pushViewController(next, true);
}
