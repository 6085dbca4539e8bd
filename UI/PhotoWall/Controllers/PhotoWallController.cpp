/*
 * Fills a table of user tiles from two server queries, nearby users by position or newest users
 * page by page, and opens a tapped user's space. contentType_ and sexType_ form the filter that
 * shapes the requests, the title and the head picture, and that replies are checked against.
 * handleMessage passes an accepted reply to mergeReply, which updates photoArray_ and beforeTime_,
 * and then reloads the table. pullTableIsLoadingMore_ decides whether users are appended or
 * replace the wall, so it must still be set while a further page is parsed.
 */
#include "UI/PhotoWall/Controllers/PhotoWallController.h"

#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinUtilities/LocationHelper.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/PhasedDashView.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinScrollableContainer.h"
#include "UI/PhotoWall/Models/UsersNearBy.h"
#include "UI/PhotoWall/Views/PhotoWallCell.h"
#include "UI/PhotoWall/Views/PhotoWallView.h"
#include "UI/Space/Controllers/SpaceContainerController.h"
#include "UI/DigPost/Models/DetailResultMatch.h"

BASE_REGISTER_CLASS(PhotoWallController, ClearContainerController)

namespace {

constexpr const char* kArrowClosed = "photo_wall_menu_tip_shouqi";
constexpr const char* kArrowOpen = "photo_wall_menu_tip_xiala";

// Both the avatar requests and the stale reply check use this text, so the two must keep the same
// form: plain digits, such as "1".
std::string photoWallSexText(int sexType) { return std::to_string(sexType); }

}  // namespace

PhotoWallController::PhotoWallController() = default;
PhotoWallController::PhotoWallController(int contentType) : contentType_(contentType) {}
PhotoWallController::~PhotoWallController() = default;

// The sex has to be set before the request at the end, since the request methods send nothing
// while it is 0. No view exists yet, which is why the reload and skin code test their views for
// null.
void PhotoWallController::didInit() {
  ClearContainerController::didInit();
  sexType_ = sexTypeForGender(CampusSingleton::sharedInstance()->basicInfoDic()["gender"]);
  auto location = LocationHelper::sharedInstance();
  // A coordinate of exactly 0 stands for no position, so one zero is enough to warn. The alert
  // does not stop the setup: the newest wall needs no position and is still asked for.
  if (location->currentLatitude() == 0 || location->currentLongitude() == 0) {
    ui::AlertView::create("提示", kNoPositionMessage, {}, "好的")->show();
  }
  location->start();
  requestForContentType();
}

int PhotoWallController::sexTypeForGender(const base::Value& gender) {
  if (!gender.isPresent() || gender.isNull()) return 0;
  // The gender may come as a number or as text. Other kinds, such as a dictionary, end here as 0
  // before intValue is asked.
  if (!gender.isNumber() && !gender.isString()) return 0;
  switch (gender.intValue()) {
    case 0:
    case 1:
      return kFemaleUsers;
    case 2:
      return kMaleUsers;
    default:
      return 0;
  }
}

// An unset sex gives an empty title. Any content type other than nearby takes the "newest"
// wording, whereas headImageName below answers such a type with an empty name.
std::string PhotoWallController::titleText(int contentType, int sexType) {
  if (sexType != kMaleUsers && sexType != kFemaleUsers) return "";
  const bool guys = sexType == kMaleUsers;
  if (contentType == kNearby) return guys ? "附近的帅哥" : "附近的美女";
  return guys ? "最新的帅哥" : "最新的美女";
}

// Only the male type selects the guys' picture, so an unset sex of 0 gets the girls' one although
// its title is empty.
std::string PhotoWallController::headImageName(int contentType, int sexType) {
  const bool guys = sexType == kMaleUsers;
  if (contentType == kNearby) return guys ? "photowall_nearby_guys.jpg" : "photowall_nearby_girls.jpg";
  if (contentType == kNewest) return guys ? "photowall_newbie_guys.jpg" : "photowall_newbie_girls.jpg";
  return "";
}

// ---- view --------------------------------------------------------------------------------------

void PhotoWallController::setUpTabrinContainer() {
  // The bar only: the wall draws its own panel.
  setUpTabrinNavigationBarWithTopMargin(0);
  tabrinNavigationBar()->setUpDownLink();
}

// The order matters. buildTable makes headImage_, which updateSkin fills, and refreshHeaderView_,
// which the last line uses without a null test. The title bar is added to the view after the
// table's content. The inherited bar is hidden because buildTitleBar supplies its own.
void PhotoWallController::viewDidLoad() {
  ClearContainerController::viewDidLoad();
  tabrinNavigationBar()->setHidden(true);
  view()->setExclusiveTouch(true);
  buildTable();
  buildTitleBar();
  updateSkin();
  refreshHeaderView_->refreshLastUpdatedDate();
}

void PhotoWallController::buildTitleBar() {
  const double w = view()->bounds().width();
  const double s = kStatusBarHeight;
  // The bar's parts are made once. A further call only renews the title text and adds the same bar
  // to the view again.
  if (!naviTitleView_) {
    auto bar = ui::ImageView::create(gfx::Image::named("home_page_navigation_bg_image"));
    bar->setFrame(gfx::Rect(0, 0, w, kTitleBarHeight + s));
    bar->setUserInteractionEnabled(true);
    naviTitleView_ = bar;

    const bool home = navibarLeftItemType() == kLeftItemHome;
    auto back = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(12, 6 + s, 34, 30));
    back->setBackgroundImage(gfx::Image::named(home ? "navibar_home" : "navibar_back"), ui::kControlStateNormal);
    back->setBackgroundImage(gfx::Image::named(home ? "navibar_home_touch" : "navibar_back_touch"),
                             ui::kControlStateHighlighted);
    // The callbacks hold the controller weakly. The controller owns the bar, which owns the button
    // and label, so a strong capture would form a cycle and keep the screen alive after it is
    // closed.
    std::weak_ptr<PhotoWallController> weak = std::static_pointer_cast<PhotoWallController>(shared_from_this());
    back->addTarget(weak, [weak](ui::Control&) {
      if (auto me = weak.lock()) me->backToMainPage();
    }, ui::kControlEventTouchUpInside);
    naviTitleView_->addSubview(back);

    titleTypeLabel_ = ui::Label::create(gfx::Rect((w - 120) / 2, s + (kTitleBarHeight - 40) / 2, 120, 40));
    titleTypeLabel_->setBackgroundColor(gfx::Color::clear());
    titleTypeLabel_->setTextColor(gfx::Color::white());
    titleTypeLabel_->setFont(gfx::Font::systemFont(18));
    titleTypeLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleTypeLabel_->setUserInteractionEnabled(true);
    auto tap = base::make<ui::TapGestureRecognizer>(
        [weak](ui::GestureRecognizer&) {
          if (auto me = weak.lock()) me->clickPhotoDisplayType();
        },
        std::weak_ptr<base::Object>(weak));
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    titleTypeLabel_->addGestureRecognizer(tap);
    naviTitleView_->addSubview(titleTypeLabel_);

    arrowImage_ = ui::ImageView::create(gfx::Image::named(kArrowClosed));
    // The arrow overlaps the label's right end by 12 points. At a width of 320 the label spans 100
    // to 220 and the arrow starts at 208.
    arrowImage_->setFrame(gfx::Rect(titleTypeLabel_->frame().maxX() - 12, 12 + s, 20, 20));
    naviTitleView_->addSubview(arrowImage_);
  }
  titleTypeLabel_->setText(titleText(contentType_, sexType_));
  view()->addSubview(naviTitleView_);
}

void PhotoWallController::buildTable() {
  const gfx::Rect area = switchViewArea();
  auto self = std::static_pointer_cast<PhotoWallController>(shared_from_this());
  auto content = ui::View::create(area);
  content->setBackgroundColor(gfx::Color::clear());
  mainScrollView()->addSubview(content);
  const double w = area.width();
  const double h = area.height();

  // The table ends 19 points above the area's bottom, while the frame's end piece below spans h -
  // 33 to h - 5. The two overlap by 14 points, so the rows run into the frame without a gap.
  auto table = LoadMoreFooteredView::create(gfx::Rect(0, 0, w, h - 19), ui::TableViewStyle::Plain);
  setLoadMoreTableView(table);
  table->setBackgroundColor(gfx::Color::clear());
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setClipsToBounds(true);
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));

  // The rounded end of the wall's frame under the rows.
  auto bottom = TabrinContentView::create(gfx::Rect(5, h - 33, w - 10, 28));
  bottom->setOpenTop(true);
  // The end piece goes in before the table so that the rows are drawn over it.
  content->addSubview(bottom);
  content->addSubview(table);

  auto padding = PhasedDashView::create(gfx::Rect(5, 0, w - 10, 600));
  padding->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  padding->setOpaque(true);
  padding->setOffsetView(padding);
  table->setupPaddingFooter(padding);

  // The head picture, its bottom strip and the top of the panel the rows continue.
  auto header = TabrinScrollableContainer::create(gfx::Rect(0, 0, w, 800));
  // Keeps the picture's 640 to 218 proportion at any width, rounded down to whole points: 320
  // gives 109, and 375 gives 127 from 127.73.
  const double headHeight = std::floor(w * 218 / 640);
  headImage_ = ui::ImageView::create();
  headImage_->setBackgroundColor(gfx::Color::white());
  header->addSubView(headImage_, gfx::EdgeInsets(0, 0, 0, 0), headHeight);
  auto strip = ui::ImageView::create(gfx::Image::named("photo_wall_head_bottom_view"));
  header->addSubView(strip, gfx::EdgeInsets(-10, 0, 0, 0), 17);
  auto panel = TabrinContentView::create();
  header->setUpContentView(panel, gfx::EdgeInsets(6, 5, 0, 5));
  panel->setShowUpLink(true);
  // Cuts the provisional height of 800 down to the point where the panel's content area begins, so
  // the first row starts inside the panel. This has to follow setUpContentView, which places the
  // panel, and come before the table takes the header.
  header->setFrame(gfx::Rect(0, 0, w, panel->frame().minY() + panel->contentArea().minY()));
  table->setTableHeaderView(header);

  if (!refreshHeaderView_) {
    const double th = table->bounds().height();
    // Placed one table height above the content, so it stays out of sight until the user pulls the
    // table down.
    refreshHeaderView_ = EGORefreshTableHeaderView::create(gfx::Rect(0, -th, view()->bounds().width(), th));
    refreshHeaderView_->setBackgroundColor(gfx::Color::clear());
    refreshHeaderView_->setDelegate(std::weak_ptr<EGORefreshTableHeaderDelegate>(self));
  }
  table->addSubview(refreshHeaderView_);
}

void PhotoWallController::backToMainPage() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void PhotoWallController::updateSkin() {
  const std::string name = headImageName(contentType_, sexType_);
  // An unknown content type has no picture; the one already shown then stays.
  if (name.empty() || !headImage_) return;
  headImage_->setImage(gfx::Image::named(name));
}

// ---- the title menu ----------------------------------------------------------------------------

void PhotoWallController::clickPhotoDisplayType() {
  // The arrow stays open while the menu is up. The menu reports back through its delegate, and
  // both selectDisplayType and updatePhotoView close the arrow again.
  if (arrowImage_) arrowImage_->setImage(gfx::Image::named(kArrowOpen));
  auto menu = PhotoTypeView::create(ui::Screen::mainScreen().bounds());
  menu->setDelegate(std::weak_ptr<PhotoTypeViewDelegate>(std::static_pointer_cast<PhotoWallController>(shared_from_this())));
  view()->addSubview(menu);
}

void PhotoWallController::selectDisplayType(int displayType, int sexType) {
  contentType_ = displayType;
  sexType_ = sexType;
  updateSkin();
  // Any sex other than male is titled as female here, so a choice made in the menu never leaves
  // the title empty.
  if (titleTypeLabel_) titleTypeLabel_->setText(titleText(contentType_, sexType_ == kMaleUsers ? kMaleUsers : kFemaleUsers));
  // The last choice's users and paging mark go before the new first page is asked for.
  photoArray_.clear();
  beforeTime_.clear();
  // Ends a further page still under way for the last choice. With the flag left set, mergeReply
  // would go on appending where a first page should replace the wall.
  setPullTableIsLoadingMore(false);
  reloadWall();
  requestForContentType();
  if (arrowImage_) arrowImage_->setImage(gfx::Image::named(kArrowClosed));
}

void PhotoWallController::updatePhotoView() {
  if (arrowImage_) arrowImage_->setImage(gfx::Image::named(kArrowClosed));
}

// ---- requests and results ----------------------------------------------------------------------

void PhotoWallController::requestForContentType() {
  if (contentType_ == kNearby) {
    requestNearByPeople();
  } else if (contentType_ == kNewest) {
    requestPhotoWallData();
  }
}

void PhotoWallController::requestPhotoWallData() {
  // Without a sex there is no filter to ask for, so the call logs and sends nothing.
  if (sexType_ == 0) {
    TLOG_WARN("Warning! requestPhotoWallData -----> sexType = 0 <-----");
    return;
  }
  // The first page carries no "before" mark. Its 15 users fill five rows of three; the further
  // pages ask for 9, which is three rows.
  sendMessage(kTaskMsgPhotoWallData,
              base::Value(ApiURL::user("/trac/person/avatar?sex=%@&after=1&limit=15", {photoWallSexText(sexType_)})));
}

void PhotoWallController::requestNearByPeople() {
  auto location = LocationHelper::sharedInstance();
  const double lng = location->currentLongitude();
  const double lat = location->currentLatitude();
  // The position is read anew for each request, so a refresh can succeed once the location helper
  // has a fix, even if the request from didInit was dropped here.
  if (lat == 0 || lng == 0) return;
  if (sexType_ == 0) {
    TLOG_WARN("Warning! requestNearByPeople -----> sexType = 0 <-----");
    return;
  }
  // Asks for up to 100 users in one go, as this wall has no further pages. %f writes six decimals,
  // so a latitude of 31.2 is sent as 31.200000.
  sendMessage(kTaskMsgNearByPeople,
              base::Value(ApiURL::user(base::format("/trac/person?sex=%d&lng=%f&lat=%f&limit=100", sexType_, lng, lat))));
}

bool PhotoWallController::requestSearchGroupData() {
  // The mark comes from an earlier reply. Without it the address would hold an empty "before", so
  // the caller gets false and can end the footer's loading state.
  if (beforeTime_.empty() || sexType_ == 0) {
    TLOG_WARN("Warning! requestSearchGroupData -----> beforeTime = %s, sexType = %d<-----", beforeTime_.c_str(),
              sexType_);
    return false;
  }
  sendMessage(kTaskMsgSearchGroupData,
              base::Value(ApiURL::user("/trac/person/avatar?sex=%@&after=1&before=%@&limit=9",
                                       {photoWallSexText(sexType_), beforeTime_})));
  return true;
}

bool PhotoWallController::answersCurrentFilter(int type, const base::Value& arg) const {
  // A reply names its filter in its request's address; one without an address is taken.
  if (!requestURLOf(arg)) return true;
  const int shown = type == kTaskMsgNearByPeople ? kNearby : kNewest;
  if (type != kTaskMsgSearchGroupData && shown != contentType_) return false;
  // The sex is compared as text. With female users on screen (2), a late reply whose address has
  // sex=1 is refused and the wall stays as it is.
  return requestQueryValue(arg, "sex") == photoWallSexText(sexType_);
}

bool PhotoWallController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgPhotoWallData:
    case kTaskMsgNearByPeople:
      // A reply to the filter chosen before (the other wall, the other sex) is stale.
      if (result != 0 || !answersCurrentFilter(type, arg)) break;
      // The data goes in before the reload, because the table's row count and cells are read
      // straight from photoArray_.
      parseNearByData(arg);
      reloadWall();
      if (reloading_) {
        // The pull header is closed only if a pull started this load. The closing is queued with a
        // delay of 0 rather than done inside this handler.
        base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { doneLoadingTableViewData(); });
      }
      break;
    case kTaskMsgSearchGroupData:
      if (result != 0 || !answersCurrentFilter(type, arg)) break;
      // Parsing must come before the flag is cleared below: parseNearByData reads the flag to
      // append, and with false the new page would replace the users already shown.
      parseNearByData(arg);
      reloadWall();
      if (pullTableIsLoadingMore_) setPullTableIsLoadingMore(false);
      break;
    case PhotoWallView::kOpenUserMessage:
      if (result == 0) {
        turnToControllerWithData(arg.objectAs<UsersNearBy>());
      } else {
        TLOG_WARN("ActionToPhotoWallController Error!");
      }
      break;
    default:
      break;
  }
  return false;
}

bool PhotoWallController::mergeReply(const base::Value& reply, bool appending,
                                     std::vector<std::shared_ptr<UsersNearBy>>& wall, std::string& beforeTime) {
  const base::Value page = reply["usersNearBy"];
  if (!page.isDictionary()) return false;
  const base::Value before = page["before"];
  // A textual mark is kept as it is and a numeric one is turned into text, since it goes back to
  // the server inside an address. A mark of any other kind, or none, leaves the old one in place.
  if (before.isString()) {
    beforeTime = before.stringValue();
  } else if (before.isNumber()) {
    beforeTime = before.description();
  }
  const base::Value users = page["users"];
  if (!users.isArray()) return true;
  // The wall is emptied only when the first page brings entries. A wall of 15 stays at 15 if a
  // refresh returns an empty list; if it returns 9, only those 9 remain.
  if (users.count() > 0 && !appending) wall.clear();
  users.forEachItem([&wall](const base::Value& dic) {
    // An entry that is not a dictionary is skipped, so the wall can grow by fewer users than the
    // list holds.
    if (!dic.isDictionary()) return;
    auto user = base::make<UsersNearBy>();
    user->convertFromServer(dic);
    wall.push_back(std::move(user));
  });
  return true;
}

void PhotoWallController::parseNearByData(const base::Value& reply) {
  mergeReply(reply, pullTableIsLoadingMore_, photoArray_, beforeTime_);
}

void PhotoWallController::turnToControllerWithData(const std::shared_ptr<UsersNearBy>& user) {
  if (!user) return;
  // The space screen takes a DMStudent, so the id, name and avatar are copied into a new one; its
  // other fields keep their defaults.
  auto student = base::make<DMStudent>();
  student->user_id = user->user_id;
  student->name = user->name;
  student->avatar = user->avatar;
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(student);
  if (auto nav = navigationController()) nav->pushViewController(space, true);
}

void PhotoWallController::reloadWall() {
  if (loadMoreTableView()) loadMoreTableView()->reloadData();
}

// ---- table -------------------------------------------------------------------------------------

std::size_t PhotoWallController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  // Rounds up so that a partly filled last row counts. With three tiles, 7 users give (7 + 2) / 3
  // = 3 rows, and an empty wall gives 2 / 3 = 0.
  return (photoArray_.size() + PhotoWallCell::kTiles - 1) / PhotoWallCell::kTiles;
}

double PhotoWallController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

std::shared_ptr<ui::TableViewCell> PhotoWallController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PhotoWallCell>(
      tableView.dequeueReusableCellWithIdentifier(PhotoWallCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<PhotoWallCell>(ui::TableViewCellStyle::Default, PhotoWallCell::kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  std::vector<std::shared_ptr<UsersNearBy>> row;
  // Row 2 starts at user 6 with three tiles. The loop also stops at the end of the wall, so with 7
  // users that row receives one user; the cell is told the full tile count separately.
  const std::size_t first = static_cast<std::size_t>(indexPath.row) * PhotoWallCell::kTiles;
  for (std::size_t i = first; i < photoArray_.size() && i < first + PhotoWallCell::kTiles; ++i) {
    row.push_back(photoArray_[i]);
  }
  cell->setPhotoWallWithData(row, static_cast<int>(PhotoWallCell::kTiles), contentType_);
  return cell;
}

void PhotoWallController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}

void PhotoWallController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (refreshHeaderView_) {
    const double y = scrollView.contentOffset().y;
    // The date is renewed only in a narrow band early in the pull: an offset of -20 renews it,
    // while -12 and -30 themselves do not.
    if (y > -30 && y < -12) refreshHeaderView_->refreshLastUpdatedDate();
    refreshHeaderView_->egoRefreshScrollViewDidScroll(scrollView);
  }
  if (!loadMoreTableView() || !loadMoreTableView()->loadMoreFooter()) return;
  auto& footer = *loadMoreTableView()->loadMoreFooter();
  // The nearby wall is one page: its footer never shows.
  if (contentType_ == kNearby) {
    if (!footer.isHidden()) footer.setHidden(true);
  } else {
    if (footer.isHidden()) footer.setHidden(false);
    footer.egoRefreshScrollViewDidScroll(scrollView);
  }
}

void PhotoWallController::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  // Only the newest wall passes the end of a drag to the footer, so the nearby wall cannot start a
  // further page this way.
  if (contentType_ == kNewest && loadMoreTableView() && loadMoreTableView()->loadMoreFooter()) {
    loadMoreTableView()->loadMoreFooter()->egoRefreshScrollViewDidEndDragging(scrollView);
  }
  if (refreshHeaderView_) refreshHeaderView_->egoRefreshScrollViewDidEndDragging(scrollView);
}

// ---- pull to refresh and further pages -----------------------------------------------------------

void PhotoWallController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  // Marks the refresh as running before the request leaves, because the reply handler closes the
  // header only while reloading_ is set.
  reloadTableViewDataSource();
  requestForContentType();
}

bool PhotoWallController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) { return reloading_; }

std::optional<double> PhotoWallController::egoRefreshTableHeaderDataSourceLastUpdated(EGORefreshTableHeaderView&) {
  return base::Clock::now();
}

void PhotoWallController::doneLoadingTableViewData() {
  // Cleared before the header is told, so a header that asks whether loading goes on gets false.
  reloading_ = false;
  if (refreshHeaderView_ && loadMoreTableView()) {
    refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*loadMoreTableView());
  }
}

// An empty wall has nothing to continue from, so the footer may not start a page.
bool PhotoWallController::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return !photoArray_.empty(); }

void PhotoWallController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Set directly, not through the setter, which would also start the footer's animation. Because
  // the flag is now true, the setter's call with false below counts as a change and reaches the
  // footer.
  pullTableIsLoadingMore_ = true;
  // A page that cannot be asked for ends the footer's spin at once rather than never.
  if (!requestSearchGroupData()) setPullTableIsLoadingMore(false);
}

void PhotoWallController::setPullTableIsLoadingMore(bool loading) {
  // Only a change reaches the footer, so repeated calls with the same value neither restart nor
  // finish its animation twice.
  if (loading == pullTableIsLoadingMore_) return;
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) {
    if (loading) {
      table->loadMoreFooter()->startAnimatingWithScrollView(*table);
    } else {
      table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
    }
  }
  pullTableIsLoadingMore_ = loading;
}
