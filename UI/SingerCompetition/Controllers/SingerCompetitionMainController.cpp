/*
 * Shows one zone of a singing contest as a header with operation buttons, a list of singers that
 * grows page by page and, for an empty zone open to sign-up, a footer inviting the user to enrol.
 * An init must run first: it sends the first request, and the reply arrives in handleMessage. The
 * current zone record, dmActivity_, is the shared state: replies fill it, the table methods read
 * their rows from it, and actions and later replies use its id. Choosing another zone swaps in a
 * record holding only an id until that zone's reply replaces it.
 */
#include "UI/SingerCompetition/Controllers/SingerCompetitionMainController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/SearchBar.h"
#include "Platform/Kit/TableViewCell.h"
#include "Platform/Net/Url.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/StringExtends.h"
#include "UI/Activity/Controllers/ActivityHubActions.h"
#include "UI/Activity/Controllers/MajorActivityCommentController.h"
#include "UI/Activity/Controllers/MajorActivityDetailController.h"
#include "UI/Activity/Controllers/MajorActivityResultController.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/SingerCompetition/Controllers/TelecomUserSearchController.h"
#include "UI/SingerCompetition/Models/DMTelecomActivity.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"
#include "UI/SingerCompetition/Views/SingerItemRankCell.h"
#include "UI/SingerCompetition/Views/SingerMainLogoViewEx.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(SingerCompetitionMainController, TabrinContainerController)

namespace {

// The path of a request URL split at "/", without its query.
std::vector<std::string> singerMainPathSegments(const std::string& url) {
  // With no "?" find gives npos, and substr then takes the whole url. Empty pieces are kept, so
  // "/telecom/42/user/enroll?x=1" gives "", "telecom", "42", "user", "enroll". The result has at
  // least one element, even for an empty url, so callers may use back().
  const std::string path = url.substr(0, url.find('?'));
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    out.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

// Missing, null and empty values all become nullopt. initWithJS relies on this: an empty id must
// not reach initWithType as a chosen zone, because its presence alone decides which request is
// sent.
std::optional<std::string> singerMainOptionalText(const base::Value& v) {
  if (!v.isPresent() || v.isNull()) return std::nullopt;
  const std::string text = v.description();
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace

SingerCompetitionMainController::SingerCompetitionMainController() = default;
SingerCompetitionMainController::~SingerCompetitionMainController() = default;

// Sends the first request itself, so the data may be asked for before the view exists. With an id
// the request names that zone; without one it gives only the type, and dmActivity_ stays null
// until a reply brings a zone.
void SingerCompetitionMainController::initWithType(int activityType, const std::string& activityTemplate,
                                                   const std::optional<std::string>& title,
                                                   const std::optional<std::string>& activityID) {
  // Tells viewDidLoad that an init has run; otherwise it would start the default contest over this
  // one.
  created_ = true;
  activityTemplate_ = activityTemplate;
  auto session = CampusSingleton::sharedInstance();
  // The title is stored before it is read back below, so a given title wins, and without one the
  // screen takes whatever the session holds for this type, or an empty title.
  if (title) session->updateActivityTitle(base::Value(*title), activityType);
  activityType_ = activityType;
  dmActivity_.reset();
  const base::Value remembered = session->activityTitleForType(activityType);
  mTitle_ = remembered.isPresent() && !remembered.isNull() ? remembered.description() : std::string();
  if (activityID) {
    // Makes requestMoreItemData ask for later pages by zone id rather than by type alone.
    SelectZone_ = true;
    // A record with nothing but the id is enough for requestActivityInfo, which returns without
    // sending when dmActivity_ is null.
    auto zone = base::make<DMTelecomActivity>();
    zone->activity_id = *activityID;
    dmActivity_ = zone;
    requestActivityInfo();
  } else {
    sendData(kTaskMsgContestData, ApiURL::user("/telecom/activity/data?type=%@&index=0&limit=%@",
                                               {base::format("%d", activityType_), base::format("%d", kPageLimit)}));
  }
  // shared_from_this() needs a shared_ptr that already owns this object, so this work cannot move
  // into the constructor.
  auto self = std::static_pointer_cast<SingerCompetitionMainController>(shared_from_this());
  searchController_ = base::make<TelecomUserSearchController>();
  searchController_->initWithParentController(self);
  searchController_->setActivityType(activityType_);
  searchController_->setActivityTemplate(activityTemplate_);
}

void SingerCompetitionMainController::initWithTitle(const std::optional<std::string>& title,
                                                    const std::optional<std::string>& activityID) {
  initWithType(kSisterActivityType, std::string(), title, activityID);
}

// A type of 0 falls back to the sister contest's type. The id is looked up as "activity_id" first
// and as "activityID" only when the former is absent.
void SingerCompetitionMainController::initWithJS(const base::Value& argument) {
  const int type = argument["type"].intValue();
  base::Value id = argument["activity_id"];
  if (!id.isPresent()) id = argument["activityID"];
  const base::Value templ = argument["template"];
  initWithType(type != 0 ? type : kSisterActivityType,
               templ.isPresent() && !templ.isNull() ? templ.description() : std::string(),
               singerMainOptionalText(argument["title"]), singerMainOptionalText(id));
}

void SingerCompetitionMainController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(mTitle_);
  // The back button is added only when no left item is set, so one put there earlier is kept.
  if (!item->leftBarItem()) item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void SingerCompetitionMainController::viewDidLoad() {
  // A screen made by class alone is the sister contest's home, the zone the server picks.
  if (!created_) initWithTitle(std::nullopt);
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<SingerCompetitionMainController>(shared_from_this());
  contentView()->setBackgroundColor(gfx::Color::fromRGB255(246, 246, 246));
  const gfx::Rect area = contentView()->contentArea();
  auto table = LoadMoreFooteredView::create(area, ui::TableViewStyle::Plain);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(gfx::Color::clear());
  // The table gets weak pointers to the screen, as the screen's own view holds the table and
  // strong ones would keep both alive.
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  contentView()->addSubview(table);
  // From here on loadMoreTableView() finds the table. reloadTable, configFooter, loadLogoView and
  // endFooterLoading do nothing while there is none.
  setLoadMoreTableView(table);

  // One HUD serves every tip. showTip returns early until it exists.
  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->setMode(ui::ProgressHUD::Mode::CustomView);
}

// Gives an empty list when there is no zone, so the table methods need no null check of their own.
// The reference points into the current record; do not keep it across a change of dmActivity_.
const std::vector<std::shared_ptr<DMTelecomUser>>& SingerCompetitionMainController::singerArray() const {
  return dmActivity_ ? dmActivity_->usersArray : emptyList_;
}

void SingerCompetitionMainController::sendData(int type, const std::string& url) { sendMessage(type, base::Value(url)); }

// Asks for the first page (index 0) of the zone in dmActivity_, under its own message type, so
// that handleZoneData can tell this reply from that of the request by type alone.
void SingerCompetitionMainController::requestActivityInfo() {
  if (!dmActivity_) return;
  sendData(kTaskMsgContestZoneData,
           ApiURL::user("/telecom/activity/data?activity_id=%@&type=%@&index=0&limit=%@",
                        {dmActivity_->activity_id, base::format("%d", activityType_), base::format("%d", kPageLimit)}));
}

// Builds the header's buttons in display order. Introduce, comment and the last one are always
// there, so the list has three to six entries. For example, sign-up and voting open at level 1
// give enroll, introduce, vote, comment, latest; at level 2 the last becomes popular.
std::vector<int> SingerCompetitionMainController::operationTypesFor(int state, int level) {
  std::vector<int> types;
  if (state & DMTelecomActivity::kResultsOut) types.push_back(SingerMainLogoView::kOperationResult);
  // Taking part outranks open sign-up: a user who is already in gets the control button and never
  // both.
  if (state & DMTelecomActivity::kUserTakesPart) {
    types.push_back(SingerMainLogoView::kOperationControl);
  } else if (state & DMTelecomActivity::kSignUpOpen) {
    types.push_back(SingerMainLogoView::kOperationEnroll);
  }
  types.push_back(SingerMainLogoView::kOperationIntroduce);
  if (state & DMTelecomActivity::kVotingOpen) types.push_back(SingerMainLogoView::kOperationVote);
  types.push_back(SingerMainLogoView::kOperationComment);
  types.push_back(level == 1 ? SingerMainLogoView::kOperationLatest : SingerMainLogoView::kOperationPopular);
  return types;
}

// Level 0, which signUpTip passes when there is no zone, falls under the default word too.
const char* SingerCompetitionMainController::zoneLevelWord(int level) {
  switch (level) {
    case 1: return "校";
    case 2: return "市";
    case 3: return "省";
    case 4: return "国";
    default: return "世界";
  }
}

// Routes replies by message type. The first page and later pages have separate handlers because
// one replaces the zone record and the other appends to it. Votes and gifts return false whether
// or not they changed a row.
bool SingerCompetitionMainController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgContestData:
    case kTaskMsgContestZoneData:
      handleZoneData(type, result, arg);
      return true;
    case kTaskMsgContestDataMore:
    case kTaskMsgContestZoneDataMore:
      handleNextPage(result, arg);
      return true;
    case kTaskMsgContestEnrolCheck: {
      if (result != 0 || !dmActivity_) return false;
      // The reply's own request URL must contain the current zone's path, so an answer for a zone
      // the user has since left opens no form. The slashes around the id matter:
      // "/telecom/42/user/enroll" is not found in "/telecom/142/user/enroll".
      const std::string own = base::format("/telecom/%@/user/enroll", dmActivity_->activity_id);
      if (!StringExtends::containsString(arg["VxUploadModule_url"].stringValue(), own)) return false;
      pushNamed("SignUpSingerInformationController",
                base::Value::dictionary({{"activityID", base::Value(dmActivity_->activity_id)},
                                         {"activityType", base::Value(activityType_)},
                                         {"activityTemplate", base::Value(activityTemplate_)}}));
      return true;
    }
    case kTaskMsgCreditsAction270:
      if (result == 0) handleVote(arg);
      return false;
    case kTaskMsgSendGiftWithCount:
      if (result == 0) handleGift(arg);
      return false;
    default:
      return TabrinContainerController::handleMessage(type, result, std::move(arg));
  }
}

// Takes a first page. A successful reply with a zone replaces the whole record, earlier singers
// included; a failed one leaves dmActivity_ as it is.
void SingerCompetitionMainController::handleZoneData(int type, int result, const base::Value& arg) {
  if (result == 0) {
    const base::Value zone = arg["telecomUsers"];
    if (!zone.isPresent() || zone.isNull()) {
      if (type == kTaskMsgContestData) configFooter();
    } else {
      auto activity = base::make<DMTelecomActivity>();
      activity->convertFromServerDictionary(zone);
      // The record and isAll_ must be set before the calls below: loadLogoView reads the state,
      // level and picture from the record, and configFooter reads the singers, the state and
      // isAll_.
      dmActivity_ = activity;
      isAll_ = activity->all;
      setIsFirstRequest(false);
      loadLogoView();
      if (singerMainLogoView_) singerMainLogoView_->setArea(activity->area_name);
      if (auto table = loadMoreTableView(); table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(isAll_);
      configFooter();
    }
  }
  // A zone request reloads on failure too, since didSelectZone has already swapped in a record
  // without singers and the rows on screen would otherwise be the old zone's.
  if (type == kTaskMsgContestZoneData || result == 0) reloadTable();
  // The switching tip has no timer, so this is where it goes away, whether the request succeeded
  // or failed.
  if (type == kTaskMsgContestZoneData && progressHUB_) progressHUB_->hide(true);
}

// Adds a later page to the end of the current singers. Without a zone or an array of users no rows
// are added, but the end-of-list flag is still taken from the reply.
void SingerCompetitionMainController::handleNextPage(int result, const base::Value& arg) {
  if (result == 0) {
    const base::Value page = arg["telecomUsers"];
    isAll_ = page["all"].boolValue();
    const base::Value users = page["users"];
    if (page.isPresent() && users.isArray() && dmActivity_) {
      users.forEachItem([this](const base::Value& entry) {
        auto user = base::make<DMTelecomUser>();
        user->convertFromServerDictionary(entry);
        dmActivity_->usersArray.push_back(user);
      });
      reloadTable();
    }
    if (auto table = loadMoreTableView(); table && table->loadMoreFooter()) table->loadMoreFooter()->setNoMoreData(isAll_);
  }
  // Runs after failures as well, so the footer stops loading when a page could not be fetched. The
  // flag keeps the footer from being ended when no load was started from it.
  if (pullTableIsLoadingMore_) {
    pullTableIsLoadingMore_ = false;
    endFooterLoading();
  }
}

// Updates one singer after a vote, reading the ids from the request's path: a path ending in
// "/42/x/7" means zone 42 and player 7. The new count comes from the response and overwrites the
// old one, so handling the same reply twice does no harm to the number.
void SingerCompetitionMainController::handleVote(const base::Value& arg) {
  if (!dmActivity_) return;
  const auto segments = singerMainPathSegments(arg["VxUploadModule_url"].stringValue());
  // The length is tested first because size() is unsigned: with two segments, size() - 3 would
  // wrap round to a huge index.
  if (segments.size() < 3 || segments[segments.size() - 3] != dmActivity_->activity_id) return;
  const std::string& player = segments.back();
  for (const auto& user : dmActivity_->usersArray) {
    if (user->activity_user_id != player) continue;
    user->vote_count = arg["response"].intValue();
    reloadTable();
    return;
  }
}

// Adds a gift's worth to the receiver's votes. Here the third segment from the end is the gift and
// the last is the receiver, while the zone comes from the query. Unlike a vote, the reply is used
// as an increment: with a worth of 10, a count of 30 becomes 40, so it must be handled once per
// gift.
void SingerCompetitionMainController::handleGift(const base::Value& arg) {
  // An empty zone id is refused up front; it could otherwise equal an empty "activity_id" in the
  // query.
  if (!dmActivity_ || dmActivity_->activity_id.empty()) return;
  const std::string url = arg["VxUploadModule_url"].stringValue();
  // The zone is read from the parsed query, wherever "activity_id" stands in it.
  const auto parsed = net::Url::parse(url);
  const auto zone = parsed ? parsed->queryValue("activity_id") : std::nullopt;
  if (!zone || *zone != dmActivity_->activity_id) return;
  const auto segments = singerMainPathSegments(url);
  if (segments.size() < 3) return;
  const std::string& receiver = segments.back();
  const std::string& gift = segments[segments.size() - 3];
  // The worth comes from the session's gift table, not from the reply. A worth of zero or less
  // leaves the count alone.
  const int worth = CampusSingleton::sharedInstance()->activitySGiftDic()[gift].intValue();
  if (worth <= 0) return;
  for (const auto& user : dmActivity_->usersArray) {
    // The receiver is matched by the user's general id inside entity, not by activity_user_id as
    // in handleVote. Singers without an entity are skipped.
    if (!user->entity || user->entity->user_id != receiver) continue;
    user->vote_count += worth;
    reloadTable();
    return;
  }
}

// Builds the header anew for each zone reply, because the set of buttons depends on the zone's
// state and level and is handed over when the view is initialised.
void SingerCompetitionMainController::loadLogoView() {
  auto table = loadMoreTableView();
  if (!table || !dmActivity_) return;
  auto self = std::static_pointer_cast<SingerCompetitionMainController>(shared_from_this());
  // The old header has to leave the table first, or it would stay there alongside the new one.
  if (singerMainLogoView_) singerMainLogoView_->removeFromSuperview();
  const std::vector<int> types = operationTypesFor(dmActivity_->state, dmActivity_->level);
  singerMainLogoView_ = base::make<SingerMainLogoViewEx>();
  singerMainLogoView_->setDelegate(std::weak_ptr<SingerMainLogoViewDelegate>(self));
  singerMainLogoView_->initWithOperationTypes(types, static_cast<int>(types.size()), dmActivity_->ad_pic, kBannerRatio,
                                              table);
  // The screen holds the header and the header its button, so a strong capture in the handler
  // would form a cycle and the screen would never be freed.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  singerMainLogoView_->switchBtn()->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = std::static_pointer_cast<SingerCompetitionMainController>(weakSelf.lock())) me->selectRegion();
      },
      ui::kControlEventTouchUpInside);
  // The search bar belongs to the header, so the search controller must be given the new one after
  // every rebuild.
  if (searchController_) searchController_->setSearchBar(singerMainLogoView_->searchBar());
  singerMainLogoView_->searchBar()->setPlaceholder(SingerMainLogoViewEx::paddedPlaceholder(kSearchPlaceholder));
}

// Shows the sign-up footer only when the zone has no singers, the server has said the list is
// complete and sign-up is open. An empty list with isAll_ false gets no invitation, as singers may
// still follow.
void SingerCompetitionMainController::configFooter() {
  auto table = loadMoreTableView();
  if (!table) return;
  const bool wanted = singerArray().empty() && isAll_ && dmActivity_ &&
                      (dmActivity_->state & DMTelecomActivity::kSignUpOpen);
  ui::View* current = table->tableFooterView();
  // The tag tells this screen's own footer from any other, which is left untouched when no
  // invitation is wanted.
  const bool shown = current && current->tag() == kSignUpFooterTag;
  if (!wanted) {
    if (shown) table->setTableFooterView(ui::View::create(gfx::Rect()));
    return;
  }
  // A footer already there keeps its place but names the level of the zone now shown.
  if (!shown) table->setTableFooterView(makeSignUpFooter(table->frame().width()));
  // Needed for a new footer as well, since makeSignUpFooter leaves the label without text. The
  // label is held weakly: once its footer is gone, lock() gives null and nothing is written.
  if (auto tip = signUpTipLabel_.lock()) tip->setText(signUpTip());
}

// Puts the level's word into the second line; a level 2 zone, for example, reads 全市.
std::string SingerCompetitionMainController::signUpTip() const {
  return base::format("暂无活动，赶紧报名参加吧\n你将会是全%@第一个报名参赛的哦",
                      std::string(zoneLevelWord(dmActivity_ ? dmActivity_->level : 0)));
}

// Lays the parts out from top to bottom with y as the running offset: 12 after the line and its
// gap, 60 after the picture, 120 after the tip, 152 after the button and the bottom margin. A part
// added in between must advance y as well.
std::shared_ptr<ui::View> SingerCompetitionMainController::makeSignUpFooter(double width) {
  auto footer = ui::View::create(gfx::Rect(0, 0, width, 0));
  footer->setBackgroundColor(gfx::Color::clear());
  footer->setTag(kSignUpFooterTag);
  double y = 0;
  auto line = ui::ImageView::create(gfx::Rect(0, y, width, 2));
  if (auto picture = gfx::Image::named("singer_region_switch_cell_seperator_real")) line->setImage(picture->stretchable(6, 0));
  footer->addSubview(line);
  y += 2 + 10;
  auto empty = ui::ImageView::create(gfx::Rect(0, y, width, 48));
  empty->setImage(gfx::Image::named("singer_non_start_footer_empty"));
  empty->setContentMode(ui::ContentMode::ScaleAspectFit);
  footer->addSubview(empty);
  y += 48;
  auto tip = ui::Label::create(gfx::Rect(0, y, width, 60));
  tip->setNumberOfLines(2);
  tip->setTextAlignment(gfx::TextAlignment::Center);
  tip->setFont(gfx::Font::systemFont(12));
  tip->setTextColor(gfx::Color::fromRGB255(103, 103, 103));
  tip->setBackgroundColor(gfx::Color::clear());
  footer->addSubview(tip);
  signUpTipLabel_ = tip;
  y += 60;
  // Centred by halving the space left over: at a width of 320 the button starts at 110.
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect((width - 100) / 2, y, 100, 22));
  button->setTitle(kSignUpButtonTitle, ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::fromRGB255(1, 115, 152), ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::fromRGB255(103, 103, 103), ui::kControlStateHighlighted);
  button->titleLabel()->setFont(gfx::Font::systemFont(14));
  button->setBackgroundColor(gfx::Color::fromRGB255(238, 238, 238));
  button->layer().setCornerRadius(4);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(gfx::Color::fromRGB255(235, 231, 225));
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto me = std::static_pointer_cast<SingerCompetitionMainController>(weakSelf.lock())) me->actionEnroll();
      },
      ui::kControlEventTouchUpInside);
  footer->addSubview(button);
  y += 22 + 10;
  // The height is known only now, so the view starts at height 0 and gets its real frame before it
  // is returned to configFooter.
  footer->setFrame(gfx::Rect(0, 0, width, y));
  return footer;
}

void SingerCompetitionMainController::reloadTable() {
  if (auto table = loadMoreTableView()) table->reloadData();
}

void SingerCompetitionMainController::endFooterLoading() {
  auto table = loadMoreTableView();
  if (table && table->loadMoreFooter()) table->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*table);
}

// Leaves the tip up. The caller must see to its end, either with a timed hide or by sending a
// request whose reply hides it.
void SingerCompetitionMainController::showTip(const std::string& text) {
  if (!progressHUB_) return;
  progressHUB_->setLabelText(text);
  // Views added after the HUD would otherwise cover it.
  view()->bringSubviewToFront(progressHUB_.get());
  progressHUB_->show(true);
}

bool SingerCompetitionMainController::refuseGuest() { return ActivityHubActions::refuseGuest(*this); }

void SingerCompetitionMainController::pushNamed(const char* className, const base::Value& argument) {
  ActivityHubActions::pushNamed(*this, className, argument);
}

// Runs the action behind a header button. Vote, control and comment turn guests away here, and
// enrolling does so in actionEnroll; the result, introduction and ranking screens open for guests
// too. Before a zone is known nothing happens.
void SingerCompetitionMainController::didSelectOperationType(int type) {
  if (!dmActivity_) return;
  // The result, introduction and comment screens take a DMActivity, so the zone's id, name and
  // group are copied into one.
  auto zoneRecord = [this] {
    auto record = base::make<DMActivity>();
    record->activityId = base::Value(dmActivity_->activity_id);
    record->name = base::Value(dmActivity_->area_name);
    record->groupId = base::Value(dmActivity_->activity_group_id);
    return record;
  };
  const base::Value list = base::Value::dictionary({{"telecomActivity", base::Value(dmActivity_)},
                                                    {"activityType", base::Value(activityType_)},
                                                    {"activityTemplate", base::Value(activityTemplate_)}});
  switch (type) {
    case SingerMainLogoView::kOperationEnroll:
      actionEnroll();
      return;
    case SingerMainLogoView::kOperationPopular:
    case SingerMainLogoView::kOperationLatest: {
      // The shared argument is copied so that rankType can be added: 0 for popular, 1 for latest.
      base::Value argument = list;
      argument.set("rankType", base::Value(type == SingerMainLogoView::kOperationPopular ? 0 : 1));
      pushNamed("SingerRankViewController", argument);
      return;
    }
    case SingerMainLogoView::kOperationVote:
      if (refuseGuest()) return;
      pushNamed("SingerVoteMainController", list);
      return;
    case SingerMainLogoView::kOperationResult: {
      auto page = base::make<MajorActivityResultController>();
      auto record = zoneRecord();
      page->initWithActivityData(record);
      page->setTitle(record->name.description());
      if (auto nav = navigationController()) nav->pushViewController(page, true);
      return;
    }
    case SingerMainLogoView::kOperationIntroduce: {
      auto page = base::make<MajorActivityDetailController>();
      page->initWithActivityData(zoneRecord());
      page->setTitle("比赛介绍");
      if (auto nav = navigationController()) nav->pushViewController(page, true);
      return;
    }
    case SingerMainLogoView::kOperationControl:
      if (refuseGuest()) return;
      pushNamed("TelecomUserDetailController",
                base::Value::dictionary({{"userID", base::Value(CampusSingleton::sharedInstance()->currentUserID())},
                                         {"activityID", base::Value(dmActivity_->activity_id)},
                                         {"activityTemplate", base::Value(activityTemplate_)}}));
      return;
    case SingerMainLogoView::kOperationComment: {
      if (refuseGuest()) return;
      auto page = base::make<MajorActivityCommentController>();
      page->initWithMajorActivityData(zoneRecord());
      page->setTitle("评论抽奖");
      page->setLotteryLogo(dmActivity_->lottery_pic);
      if (auto nav = navigationController()) nav->pushViewController(page, true);
      return;
    }
    default:
      return;
  }
}

void SingerCompetitionMainController::didSelectLogoPhoto() { didSelectOperationType(SingerMainLogoView::kOperationIntroduce); }

// Passes this screen along as m_delegate, together with the type and template; didSelectZone is
// the method here that takes a chosen zone.
void SingerCompetitionMainController::selectRegion() {
  pushNamed("SwitchRegionController",
            base::Value::dictionary({{"type", base::Value(activityType_)},
                                     {"template", base::Value(activityTemplate_)},
                                     {"m_delegate", base::Value(shared_from_this())}}));
}

// Switches to another zone. Picking the current one only shows a short tip, which saves a request
// and keeps the pages already loaded.
void SingerCompetitionMainController::didSelectZone(const std::shared_ptr<DMTelecomZone>& zone) {
  if (zone && dmActivity_ && zone->activity_id == dmActivity_->activity_id) {
    showTip(kSameZoneTip);
    if (progressHUB_) progressHUB_->hide(true, kSameZoneTipSeconds);
    return;
  }
  if (singerMainLogoView_ && zone) singerMainLogoView_->setArea(zone->area_name);
  // Without an id there is nothing to request, so the current record is kept.
  if (!zone || zone->activity_id.empty()) return;
  auto next = base::make<DMTelecomActivity>();
  next->activity_id = zone->activity_id;
  // From this point the singer list is empty, while the table still shows the old rows until the
  // reply reloads it. The row methods therefore check their index against the current list.
  dmActivity_ = next;
  SelectZone_ = true;
  requestActivityInfo();
  showTip(kSwitchingTip);
}

// Only asks the server whether enrolling is possible; the form opens from handleMessage when a
// successful reply for this zone comes in. The guest check stands first, so a guest is turned away
// even before a zone has loaded.
void SingerCompetitionMainController::actionEnroll() {
  if (refuseGuest() || !dmActivity_) return;
  sendData(kTaskMsgContestEnrolCheck, ApiURL::user("/telecom/%@/user/enroll", {dmActivity_->activity_id}));
}

void SingerCompetitionMainController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Set before the request, because handleNextPage ends the footer's loading only when it finds
  // this flag.
  pullTableIsLoadingMore_ = true;
  requestMoreItemData();
}

// Fetches the next page, or ends the load locally when the list is complete.
void SingerCompetitionMainController::requestMoreItemData() {
  if (isAll_) {
    // Nothing is sent here, so no reply will end the footer's loading; the delayed block does it
    // instead. The weak owner goes along because the block captures a bare this.
    base::MainLoop::current().performAfterDelay(weak_from_this(), kEndOfListReloadDelay, [this] {
      reloadTable();
      pullTableIsLoadingMore_ = false;
      endFooterLoading();
    });
    return;
  }
  const std::string type = base::format("%d", activityType_);
  const std::string limit = base::format("%d", kPageLimit);
  // A chosen zone is named by its id; otherwise the request gives only the type, as the first one
  // did. Both send index -1 for each later page, however many rows are loaded, so the position in
  // the list is not taken from this screen.
  if (SelectZone_ && dmActivity_) {
    sendData(kTaskMsgContestZoneDataMore, ApiURL::user("/telecom/activity/data?activity_id=%@&type=%@&index=-1&limit=%@",
                                                       {dmActivity_->activity_id, type, limit}));
  } else {
    sendData(kTaskMsgContestDataMore, ApiURL::user("/telecom/activity/data?type=%@&index=-1&limit=%@", {type, limit}));
  }
}

std::size_t SingerCompetitionMainController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return singerArray().size();
}

std::shared_ptr<ui::TableViewCell> SingerCompetitionMainController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                         const ui::IndexPath& indexPath) {
  // The cast gives null both when no cell can be reused and when the cell is of another class; a
  // new one is made in either case.
  auto cell = std::dynamic_pointer_cast<SingerItemRankCell>(tableView.dequeueReusableCellWithIdentifier(kRowIdentifier));
  if (!cell) cell = base::make<SingerItemRankCell>(activityType_, kRowIdentifier, 0);
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const auto& players = singerArray();
  // The table may still ask for a row of the zone just left, when the new record has no singers
  // yet. The cell is then returned without new content instead of reading past the end.
  if (indexPath.row < players.size()) cell->updateSingerRank(players[indexPath.row], dmActivity_);
  return cell;
}

double SingerCompetitionMainController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return SingerItemRankCell::cellHeight();
}

void SingerCompetitionMainController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto& players = singerArray();
  // A tap can also land on a row left over from the previous zone; it is deselected but opens
  // nothing.
  if (indexPath.row >= players.size() || !dmActivity_) return;
  pushNamed("TelecomUserDetailController",
            base::Value::dictionary({{"telecomUser", base::Value(players[indexPath.row])},
                                     {"activityID", base::Value(dmActivity_->activity_id)},
                                     {"activityTemplate", base::Value(activityTemplate_)}}));
}
