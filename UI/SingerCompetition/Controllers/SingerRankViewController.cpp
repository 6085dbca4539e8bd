/*
 * Shows a contest's players as a paged list, either by popularity or newest first, under a banner
 * picture. Setting up the screen sends the first request; each accepted reply fills singerArray_,
 * moves index_ on and redraws, and the load-more footer then asks for the next page.
 * lastRequestURL_ links the two halves: requestData sets it, and handleMessage takes only the
 * reply that matches it. Votes, gifts and follows made elsewhere reach the rows through
 * singer_lists::applyResult.
 */
#include "UI/SingerCompetition/Controllers/SingerRankViewController.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/SingerCompetition/Controllers/SingerListUpdates.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SingerItemRankCell.h"

BASE_REGISTER_CLASS(SingerRankViewController, TabrinContainerController)

namespace {
constexpr const char* kRankCellIdentifier = "SingerItemRankCell";
// Banner height as a share of the width: 320 points wide gives 57.6 high.
constexpr double kBannerRatio = 0.18;
}  // namespace

SingerRankViewController::SingerRankViewController() = default;
SingerRankViewController::~SingerRankViewController() = default;

void SingerRankViewController::initWithTelecomActivity(std::shared_ptr<DMTelecomActivity> activity, int activityType,
                                                       std::string activityTemplate, int rankType) {
  telecomActivity_ = std::move(activity);
  activityType_ = activityType;
  activityTemplate_ = std::move(activityTemplate);
  singerRankType_ = rankType;
  singerArray_.clear();
  index_ = 0;
  // Must follow the assignments above, because pageURL reads them. The request leaves before the
  // table is built, so the reply code has to cope with a missing table.
  requestData();
}

void SingerRankViewController::initWithJS(const base::Value& argument) {
  initWithTelecomActivity(argument["telecomActivity"].objectAs<DMTelecomActivity>(),
                          argument["activityType"].intValue(), argument["activityTemplate"].description(),
                          argument["rankType"].intValue());
}

std::string SingerRankViewController::title() const { return singerRankType_ == kPopular ? "人气榜" : "最新选手"; }

void SingerRankViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(title());
  // A back button is added only when no left item is there, so one set earlier is kept.
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SingerRankViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // The table gets weak pointers to this controller, which owns the table through its view; strong
  // ones would form a cycle. shared_from_this needs the controller to be held by a shared_ptr
  // already.
  auto self = std::static_pointer_cast<SingerRankViewController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  auto table = LoadMoreFooteredView::create(area, ui::TableViewStyle::Plain);
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));

  auto banner = ui::ImageView::create(gfx::Rect(0, 0, area.width(), area.width() * kBannerRatio));
  banner->setContentMode(ui::ContentMode::ScaleAspectFill);
  banner->setClipsToBounds(true);
  const char* picture = singerRankType_ == kPopular ? "/telecom/%d/rank.png" : "/telecom/%d/new.png";
  // The picture depends on both list kind and contest type: type 207 with the popular list gives
  // "/telecom/207/rank.png".
  ButtonImageLoader::setImageWithURL(*banner, CampusSingleton::convertNeedPath(base::format(picture, activityType_)),
                                     nullptr);
  // As the table's header view the banner scrolls away with the rows instead of staying fixed
  // above them.
  table->setTableHeaderView(banner);
  contentView()->addSubview(table);
  setLoadMoreTableView(table);
}

std::string SingerRankViewController::pageURL() const {
  const std::string zone = telecomActivity_ ? telecomActivity_->activity_id : std::string();
  const std::string type = base::format("%d", activityType_);
  const std::string index = base::format("%d", index_);
  const std::string limit = base::format("%d", kPageLimit);
  if (singerRankType_ == kPopular) {
    return ApiURL::user("/telecom/activity/%@/users?type=%@&index=%@&limit=%@", {zone, type, index, limit});
  }
  if (singerRankType_ == kNewest) {
    return ApiURL::user("/telecom/activity/data?activity_id=%@&type=%@&index=%@&limit=%@&query_flag=1",
                        {zone, type, index, limit});
  }
  // An unknown rank type has no URL, and requestData then sends nothing.
  return {};
}

void SingerRankViewController::requestData() {
  const std::string url = pageURL();
  if (url.empty()) return;
  // Noted before sending, so the reply finds its URL however soon it comes.
  lastRequestURL_ = url;
  sendMessage(kTaskMsgContestRanking, base::Value(url));
}

void SingerRankViewController::endFooterLoading() {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

void SingerRankViewController::reload() {
  if (auto table = loadMoreTableView()) table->reloadData();
}

bool SingerRankViewController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgContestRanking) {
    // Only the reply to this screen's last request: an earlier page or filter, or another
    // open list's page, changes nothing here.
    const std::string url = singer_lists::sentURL(arg);
    if (lastRequestURL_.empty() || url != lastRequestURL_) return false;
    // Cleared on first use, so a second copy of the same reply is ignored and can't append its
    // players twice.
    lastRequestURL_.clear();
    if (result == 0) {
      const base::Value users = arg.valueForKeyPath("telecomUsers.users");
      // Index 0 means the first page, which replaces the list; later pages are appended.
      if (index_ == 0) singerArray_.clear();
      users.forEachItem([this](const base::Value& dic) {
        auto user = base::make<DMTelecomUser>();
        user->convertFromServerDictionary(dic);
        singerArray_.push_back(user);
      });
      reload();
      const base::Value next = arg.valueForKeyPath("telecomUsers.index");
      // The server may name the next index; otherwise it goes up by one. After index 0, a reply
      // naming 15 leads to index=15, and one naming none leads to index=1. A failed reply leaves
      // index_ alone, so the next trigger asks for the same page again.
      index_ = next.isPresent() ? next.intValue() : index_ + 1;
      auto table = loadMoreTableView();
      if (table && table->loadMoreFooter()) {
        table->loadMoreFooter()->setNoMoreData(arg.valueForKeyPath("telecomUsers.all").boolValue());
      }
    }
    // Runs on failure too, or the footer would stay in its loading state.
    endFooterLoading();
    return result == 0;
  }
  // applyResult expects successful results only, hence the check on `result`. It reads `arg`, so
  // it must come before the std::move below, and the base class gets the message whether or not a
  // row changed.
  if (result == 0 && telecomActivity_ &&
      singer_lists::applyResult(type, arg, telecomActivity_->activity_id, singerArray_)) {
    reload();
  }
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

void SingerRankViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) { requestData(); }

std::size_t SingerRankViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return singerArray_.size(); }

std::shared_ptr<ui::TableViewCell> SingerRankViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SingerItemRankCell>(tableView.dequeueReusableCellWithIdentifier(kRankCellIdentifier));
  // No cell to reuse, or one of another class, leaves the cast null and a new cell is built. The
  // last argument is the cell's item type, 2 for the popular list and 3 otherwise.
  if (!cell) {
    cell = base::make<SingerItemRankCell>(activityType_, kRankCellIdentifier, singerRankType_ == kPopular ? 2 : 3);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  if (indexPath.row < singerArray_.size()) {
    const auto& user = singerArray_[indexPath.row];
    // The rank comes from the row's place, not from the server: row 0 is rank 1. It is set before
    // updateSingerRank, which is handed the same player object.
    user->rank = static_cast<int>(indexPath.row) + 1;
    cell->updateSingerRank(user, telecomActivity_);
  }
  return cell;
}

double SingerRankViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return SingerItemRankCell::cellHeightForItemType(2);
}

void SingerRankViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Deselects first, so the highlight also goes when the row turns out to be out of range.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= singerArray_.size()) return;
  const auto& user = singerArray_[indexPath.row];
  // Passes the player's own activity_id as the zone, so the page opens even when telecomActivity_
  // is null.
  singer_lists::openPlayerPage(*this, user, user->activity_id, activityTemplate_);
}
