/*
 * Shows the campus apps of one market type and decides how a tapped app opens. Choosing the type
 * sends two requests: the network list and the stored rows. The stored rows fill the table first;
 * when the fresh list has been saved, its announcement triggers a second read, so the table is
 * only ever filled from the database. A tap goes through openApp(), which either opens the app at
 * once or, for the partner app, remembers it and finishes in handleMessage() when the sign-on
 * reply arrives.
 */
#include "UI/MyCampus/AppMarket/Controllers/AppMarketController.h"

#include "Platform/Base/Crypto.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/MaskView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/MyCampus/AppMarket/Models/DMApp.h"
#include "UI/MyCampus/AppMarket/Views/AppMarketListCell.h"

BASE_REGISTER_CLASS(AppMarketController, TabrinContainerController)

AppMarketController::AppMarketController() = default;

AppMarketController::~AppMarketController() {
  if (progressHUB_) progressHUB_->removeFromSuperview();
}

void AppMarketController::initWithMarketType(int marketType) {
  marketType_ = marketType;
  // Tells viewDidLoad() that a type was chosen, so it does not start again with type 2 and send
  // both requests twice.
  started_ = true;
  sendMessage(kTaskMsgAppMarketList, base::Value(ApiURL::user("/campus/application?flag=2&after=1&limit=500")));
  readStoredApps();
}

void AppMarketController::initWithJS(const base::Value& argument) {
  initWithMarketType(argument["marketType"].isPresent() ? argument["marketType"].intValue() : 2);
}

void AppMarketController::readStoredApps() {
  // The type travels as decimal text, such as "1", because the plug-in binds that text in its
  // query.
  sendMessage(kTaskMsgAppMarketRead, base::Value(base::format("%d", marketType_)));
}

void AppMarketController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  // Any type other than 1 gets the title of the full market, so marketType_ has to be set before
  // this runs.
  item->setTitle(marketType_ == 1 ? kStudyAppsTitle : kAllAppsTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void AppMarketController::viewDidLoad() {
  // A screen made without a type is the market of every app.
  if (!started_) initWithMarketType(2);
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<AppMarketController>(shared_from_this());
  loadMoreTableView_ = LoadMoreFooteredView::create(contentView()->contentArea());
  loadMoreTableView_->setBackgroundColor(gfx::Color::clear());
  loadMoreTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  loadMoreTableView_->fixLoadMoreFooter();
  if (auto footer = loadMoreTableView_->loadMoreFooter()) {
    if (footer->loadMoreBg()) footer->loadMoreBg()->setImage(nullptr);
  }
  // The controller owns the table, so the table gets weak references back; strong ones would form
  // a cycle.
  loadMoreTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  loadMoreTableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  contentView()->addSubview(loadMoreTableView_);

  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  progressHUB_->setLabelText("正在登录...");
  view()->addSubview(progressHUB_);
}

bool AppMarketController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgAppMarketRead:
      // The requests start before the view is loaded, so rows can arrive while there is no table
      // yet. They are kept in appArr_ and the table reads them once it exists.
      appArr_ = DMApp::convertFromDBArr(arg);
      if (loadMoreTableView_) loadMoreTableView_->reloadData();
      break;
    case kTaskMsgAppMarketStored:
      // The announcement is only a signal here; the rows themselves come with the read it starts.
      readStoredApps();
      break;
    case kTaskMsgAppMarketUser: {
      // Hidden before any check, so a failed or unusable reply does not leave the spinner on
      // screen.
      if (progressHUB_) progressHUB_->hide(true);
      const std::string scheme = base::Settings::getString("partner_app_scheme");
      // The scheme is read from the settings again, and the app remembered at the tap must still
      // match it; otherwise the reply opens nothing.
      if (result != 0 || !launchingApp_ || scheme.empty() || launchingApp_->packageName != scheme) break;
      const std::string url = handOffURL(scheme, arg);
      if (!url.empty()) ui::Application::sharedApplication().openURL(url);
      break;
    }
    default:
      break;
  }
  return false;
}

std::string AppMarketController::handOffURL(const std::string& scheme, const base::Value& reply) {
  const base::Value student = reply["campusStudent"];
  const base::Value userInfo = student["userInfo"];
  const base::Value sign = student["sign"];
  // An absent key and an explicit JSON null both count as missing.
  auto missing = [](const base::Value& v) { return v.isNil() || v.isNull(); };
  if (!student.isDictionary() || missing(userInfo) || missing(sign)) return {};
  base::Value record = base::Value::array();
  record.append(userInfo);
  record.append(sign);
  return scheme + "://" + base::Crypto::base64Encode(base::Json::write(record));
}

void AppMarketController::gotoStore(const DMApp& app) { app.openAppByWeb(); }

void AppMarketController::openApp(const std::shared_ptr<DMApp>& app) {
  // This test comes first, so an app whose link is no web link only shows the notice, even when it
  // is installed.
  if (!app->hasWebLink()) {
    auto notice = MaskView::create(view()->bounds(), true, kNoticeTitle, app->link);
    notice->showConfirmOnly();
    notice->show();
    return;
  }
  // A web app has no need of an installed scheme, so it is sorted out before the install check.
  if (app->isWebApp()) {
    app->openAppByWeb();
    return;
  }
  // isInstalled dates from the moment the row was converted, not from the tap; openAppByApp() asks
  // the system again before it opens anything.
  if (!app->isInstalled) {
    gotoStore(*app);
    return;
  }
  const std::string scheme = base::Settings::getString("partner_app_scheme");
  // Guests, and everyone while no partner scheme is set, skip the sign-on request and open the app
  // by its plain scheme.
  if (!CampusSingleton::sharedInstance()->isGuestUser() && !scheme.empty() && app->packageName == scheme) {
    if (progressHUB_) progressHUB_->show(true);
    // Set before the request goes out, because the reply handler compares this app with the
    // partner scheme.
    launchingApp_ = app;
    sendMessage(kTaskMsgAppMarketUser, base::Value(ApiURL::user("/campus/rsauser")));
    return;
  }
  app->openAppByApp();
}

// ---- table ------------------------------------------------------------------------------------

std::size_t AppMarketController::numberOfRowsInSection(ui::TableView&, std::size_t) { return appArr_.size(); }

std::shared_ptr<ui::TableViewCell> AppMarketController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
  // The cast gives null both for an empty reuse queue and for a cell of another class; either way
  // a new cell is made.
  auto cell = std::dynamic_pointer_cast<AppMarketListCell>(
      tableView.dequeueReusableCellWithIdentifier(AppMarketListCell::kIdentifier));
  if (!cell) {
    cell = base::make<AppMarketListCell>(ui::TableViewCellStyle::Default, AppMarketListCell::kIdentifier);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  }
  if (indexPath.row < appArr_.size()) cell->updateWithData(appArr_[indexPath.row]);
  return cell;
}

double AppMarketController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

void AppMarketController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // The row is checked against the current list, which a newer read may have replaced with a
  // shorter one.
  if (indexPath.row >= appArr_.size()) return;
  openApp(appArr_[indexPath.row]);
}
