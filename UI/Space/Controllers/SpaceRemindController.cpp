/*
 * Shows the user's notices as a table in which related notices are folded into one row, and opens
 * the screen a tapped notice is about. Server pages are not displayed directly: a page is sent to
 * be saved, the answer to that triggers a read of the stored notices, and updateWithData rebuilds
 * the rows from them. A pushed notice is merged straight into the rows by insertNotice. foldIds_,
 * displayDic_ and displayArr_ describe the same folds (their ids, their newest notice, the visible
 * order) and have to be changed together with care. A tap marks the whole fold read, then routeFor
 * picks a destination and open goes there.
 */
#include "UI/Space/Controllers/SpaceRemindController.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMGift.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinData/DataModel/DMNotice.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinHorizontalButton.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TinySheet.h"
#include "UI/Credits/Views/ReceiveGiftView.h"
#include "UI/Space/Models/DMPersonalSpace.h"
#include "UI/Space/Models/NoticeObject.h"

BASE_REGISTER_CLASS(SpaceRemindController, TabrinContainerController)

namespace {

// Page size of both requests, the first page and the older ones.
constexpr int kSpaceRemindPageLimit = 20;

// Notice times are whole milliseconds; a text that is not one reads as 0.
std::int64_t spaceRemindMillis(const std::string& text) {
  std::int64_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() ? v : 0;
}

// Strictly newer: equal times give false both ways. std::stable_sort needs that from its
// comparison, and insertNotice relies on it to put a notice after rows of the same time.
bool spaceRemindNewer(const SpaceRemindController::NoticePtr& a, const SpaceRemindController::NoticePtr& b) {
  return spaceRemindMillis(a->time) > spaceRemindMillis(b->time);
}

bool spaceRemindPageComplete(const base::Value& reply) {
  return reply["notices"]["all"].boolValue() || reply["notice"]["all"].boolValue();
}

// A screen argument without the values that are not known.
base::Value spaceRemindDuelArgs(const std::string& id, const std::string& owner, const std::string& ownerPic,
                                const std::string& otherPic) {
  base::Value args = base::Value::dictionary({{"messageID", id}});
  if (!owner.empty()) args.set("owner", owner);
  if (!ownerPic.empty()) args.set("owner_pic", ownerPic);
  if (!otherPic.empty()) args.set("other_pic", otherPic);
  return args;
}

}  // namespace

SpaceRemindController::SpaceRemindController() = default;

SpaceRemindController::~SpaceRemindController() {
  // Either pointer can be null here: the recognizer is created in setUpTabrinContainer, the menu
  // only when showDropView first runs.
  if (tableViewRecognizer_) tableViewRecognizer_->setSwipeDelegate({});
  if (dropMenu_) dropMenu_->hide();
}

void SpaceRemindController::didInit() {
  TabrinContainerController::didInit();
  requestNotice();
}

// Asks for the stored notices and the first server page together, so stored rows can appear
// without waiting for the network. Answers come back through handleMessage, possibly before the
// table exists, which is why the code there checks loadMoreTableView() before using it.
void SpaceRemindController::requestNotice() {
  sendMessage(kTaskMsgReadAllNotices, base::Value());
  sendMessage(kTaskMsgNoticeList,
              base::Value(ApiURL::user("/notice?type=1&after=1&limit=%@", {std::to_string(kSpaceRemindPageLimit)})));
}

// Uses shared_from_this(), so the controller must already be owned by a shared_ptr. Button, table,
// footer and recognizer get weak references, because strong ones held by views this screen owns
// would keep it alive in a cycle.
void SpaceRemindController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());

  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  menuButton_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(268, 15, 20, 20));
  menuButton_->setBackgroundColor(gfx::Color::clear());
  menuButton_->setBackgroundImage(gfx::Image::named("photo_wall_menu_tip_xiala"), ui::kControlStateNormal);
  menuButton_->addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<SpaceRemindController>(weakSelf.lock())) self->showDropView();
      },
      ui::kControlEventTouchUpInside);
  if (auto bar = tabrinNavigationBar()) bar->addSubview(menuButton_);

  auto self = std::static_pointer_cast<SpaceRemindController>(shared_from_this());
  auto table = LoadMoreFooteredView::create(contentView()->contentArea());
  table->fixLoadMoreFooter();
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  table->setSeparatorColor(gfx::Color::fromRGB255(180, 150, 99));
  table->setBackgroundColor(gfx::Color::clear());
  table->setBackgroundView(ui::View::create());
  table->backgroundView()->setBackgroundColor(gfx::Color::clear());
  table->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  // The first page may already have been answered; its result was kept in isNoMoreData_ and is
  // handed to the new footer here.
  table->loadMoreFooter()->setNoMoreData(isNoMoreData_);
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  contentView()->addSubview(table);
  setLoadMoreTableView(table);
  tableViewRecognizer_ = ui::TableRowSwipeRecognizer::enableOn(*table, std::weak_ptr<ui::TableRowSwipeDelegate>(self));
}

void SpaceRemindController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // Horizontal swipes belong to the rows, not to the side menu.
  view()->setIgnoreGlobalPanGesture(true);
}

bool SpaceRemindController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgNoticeList:
      // A failed first page leaves the first-request flag alone. As long as that flag is set,
      // pulling the footer asks for no older page.
      if (result != 0) return true;
      if (spaceRemindPageComplete(arg)) isNoMoreData_ = true;
      if (loadMoreTableView()) loadMoreTableView()->loadMoreFooter()->setNoMoreData(isNoMoreData_);
      // Saving comes before display: the answer to this message sends kTaskMsgReadAllNotices, and
      // the answer to that reaches updateWithData.
      sendMessage(kTaskMsgSaveNotices, arg);
      setIsFirstRequest(false);
      return true;
    case kTaskMsgNoticesOlderPage: {
      if (spaceRemindPageComplete(arg) && loadMoreTableView()) loadMoreTableView()->loadMoreFooter()->setNoMoreData(true);
      std::string tip;
      if (result != 0) {
        TLOG_INFO("<TRACE>(%d): 数据请求失败！", __LINE__);
        tip = "数据请求失败！";
      } else {
        // Only a page that holds notices is saved, which leads to a new read. An empty page or a
        // failure changes no rows, but still shows a tip and stops the footer's loading state
        // below.
        const auto list = arg["notices"]["notices"].arrayRef();
        if (list && !list->empty()) {
          tip = "更新成功";
          sendMessage(kTaskMsgSaveOlderNotices, arg);
        } else {
          TLOG_INFO("<TRACE>(%d): 数据请求完毕", __LINE__);
          tip = "没有更新数据";
        }
      }
      addTipsView(view(), tip);
      stopLoading();
      if (loadMoreTableView()) loadMoreTableView()->reloadData();
      return true;
    }
    case kTaskMsgDeleteNotices:
      TLOG_INFO("<TRACE>(%d): arg = %@", __LINE__, arg.description());
      return false;
    case kTaskMsgSaveNotices:
    case kTaskMsgSaveOlderNotices:
      sendMessage(kTaskMsgReadAllNotices, base::Value());
      return false;
    case kTaskMsgReadAllNotices:
      updateWithData(arg);
      return false;
    case kTaskMsgNoticePush: {
      const int kind = arg["type"].intValue();
      // Pushes that are not dictionaries, or whose type lies outside 0 to 3, are ignored here:
      // type 3 is inserted, type 100 is not.
      if (arg.isDictionary() && kind >= 0 && kind <= 3) {
        auto notice = base::make<DMNotice>();
        notice->convertFromServerDictionary(arg);
        insertNotice(notice);
      }
      return false;
    }
    default:
      return false;
  }
}

// ---- the folds ------------------------------------------------------------------------------

std::string SpaceRemindController::makeKey(const DMNotice& n) {
  if (n.messageid.empty()) return n.notice_id;
  return base::format("_messageid:%@_type:%d_user:%@", n.messageid, n.type, n.user_id);
}

// Keeps the oldest time seen, which the footer sends as "before" when asking for older notices.
// The stored text is compared as a number, since comparing characters would place "1000" before
// "999".
void SpaceRemindController::updateEarliestTime(const std::string& time) {
  if (!earliestTime_ || spaceRemindMillis(*earliestTime_) > spaceRemindMillis(time)) earliestTime_ = time;
}

// Rebuilds all folds from the stored rows. Anything but an array leaves the current rows
// untouched, while an empty array empties the table.
void SpaceRemindController::updateWithData(const base::Value& rows) {
  const auto list = rows.arrayRef();
  if (!list) return;
  foldIds_.clear();
  displayDic_.clear();
  base::Value hidden = base::Value::array();
  // Only the newest row of a fold becomes a record; the others are known by their ids. A tie
  // keeps the row that came first.
  struct Newest {
    std::int64_t millis = 0;
    const base::Value* row = nullptr;
  };
  // The pointers refer to elements of the array being read, so they are valid only while that
  // array is unchanged. They are used up below, before the method sends its message.
  std::map<std::string, Newest> newest;
  const auto text = [](const base::Value& v) { return v.isPresent() ? v.stringValue() : std::string(); };
  for (const auto& row : *list) {
    const int kind = row["_notice_type"].intValue();
    const std::string id = text(row["_notice_notice_id"]);
    // Rows of types 109 and 111 are never shown. Their ids are gathered and sent for deletion in
    // one message at the end, and skipping them this early keeps their times out of earliestTime_.
    if (kind == 109 || kind == 111) {
      hidden.append(id);
      continue;
    }
    const std::string time = text(row["_notice_time"]);
    updateEarliestTime(time);
    const std::string messageid = text(row["_notice_messageid"]);
    const std::string key =
        messageid.empty() ? id
                          : base::format("_messageid:%@_type:%d_user:%@", messageid, kind, text(row["_notice_user_id"]));
    foldIds_[key].push_back(id);
    const std::int64_t millis = spaceRemindMillis(time);
    auto [at, added] = newest.try_emplace(key, Newest{millis, &row});
    // With three rows of one fold at times 100, 300 and 200, the second replaces the first and the
    // third changes nothing. The row shows the notice of time 300, while foldIds_ holds all three
    // ids.
    if (!added && millis > at->second.millis) at->second = Newest{millis, &row};
  }
  std::vector<NoticePtr> shown;
  shown.reserve(newest.size());
  for (const auto& [key, pick] : newest) {
    auto notice = base::make<DMNotice>();
    notice->convertFromDBDictionary(*pick.row);
    // The map and the array share the same notice object. insertNotice depends on this, because it
    // finds a fold's row by comparing pointers.
    displayDic_[key] = notice;
    shown.push_back(std::move(notice));
  }
  // The records arrive in key order from the map, and a stable sort keeps that order among equal
  // times, so reading the same data again does not shuffle them.
  std::stable_sort(shown.begin(), shown.end(), spaceRemindNewer);
  displayArr_ = std::move(shown);
  if (hidden.count() > 0) sendMessage(kTaskMsgDeleteNotices, hidden);
  if (loadMoreTableView()) loadMoreTableView()->reloadData();
}

// Merges one notice without reading the store again. A new fold gets a row by time, a newer notice
// takes over its fold's row, and one that is older or of equal time changes no row.
void SpaceRemindController::insertNotice(const NoticePtr& notice) {
  if (!notice) return;
  updateEarliestTime(notice->time);
  const std::string key = makeKey(*notice);
  const auto insertInOrder = [&] {
    // After every row as new or newer.
    const auto at = std::find_if(displayArr_.begin(), displayArr_.end(),
                                 [&](const NoticePtr& row) { return spaceRemindNewer(notice, row); });
    displayArr_.insert(at, notice);
  };
  const auto shown = displayDic_.find(key);
  if (foldIds_.find(key) == foldIds_.end() || shown == displayDic_.end()) {
    foldIds_[key];
    displayDic_[key] = notice;
    insertInOrder();
  } else if (spaceRemindNewer(notice, shown->second)) {
    const auto row = std::find(displayArr_.begin(), displayArr_.end(), shown->second);
    shown->second = notice;
    if (row != displayArr_.end()) {
      *row = notice;
    } else {
      // Its row was swiped away before the table was read again: it comes back in its place.
      insertInOrder();
    }
  }
  // Done for every notice, including one that did not become the visible row, so that marking or
  // deleting the row later covers it too.
  foldIds_[key].push_back(notice->notice_id);
  if (loadMoreTableView()) loadMoreTableView()->reloadData();
}

// Acts on every id folded under the row, not just the visible notice; otherwise the hidden ones
// would stay unread or stay stored. The set removes repeats, which occur because the notice's own
// id is normally in the fold already and a pushed id may have been added twice. The explicit add
// after the loop still yields one id when the fold is unknown.
void SpaceRemindController::markReadForNotice(const DMNotice& notice, bool deleteDB) {
  // The row's own fold only.
  std::set<std::string> seen;
  base::Value ids = base::Value::array();
  const auto add = [&](const std::string& id) {
    if (seen.insert(id).second) ids.append(id);
  };
  if (const auto it = foldIds_.find(makeKey(notice)); it != foldIds_.end())
    for (const auto& id : it->second) add(id);
  add(notice.notice_id);
  sendMessage(deleteDB ? kTaskMsgDeleteNotices : kTaskMsgMarkNoticesRead, ids);
}

// Requests deletion of the whole fold but does not touch displayArr_, unlike rowSwipeDidCommit,
// which also removes the row.
void SpaceRemindController::NoticeCellDelete(const NoticePtr& notice) {
  if (notice) markReadForNotice(*notice, true);
}

// ---- the menu -------------------------------------------------------------------------------

void SpaceRemindController::showDropView() {
  dropMenu_ = DropDownMenu::create(contentView()->bounds());
  dropMenu_->setPosition(gfx::Point(217, 60));
  dropMenu_->setDelegate(std::weak_ptr<DropDownMenuDelegate>(
      std::static_pointer_cast<SpaceRemindController>(shared_from_this())));
  dropMenu_->show();
}

// Index 0 is "clear" and any other index is "mark read". didSelectMenuItemAtIndex acts on the same
// numbers, so reordering the entries means changing both methods.
void SpaceRemindController::configureMenuButton(TabrinHorizontalButton& button, int index) {
  button.setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  button.titleLabel()->setFont(gfx::Font::systemFont(14));
  button.setTextAreaWidth(60);
  if (index == 0) {
    button.setTitle("清空提醒", ui::kControlStateNormal);
    button.setImage(gfx::Image::named("tabrin_system_notice_delete_icon_image"), ui::kControlStateNormal);
  } else {
    button.setTitle("标为已读", ui::kControlStateNormal);
    button.setImage(gfx::Image::named("tabrin_system_notice_has_read_icon_image"), ui::kControlStateNormal);
  }
}

void SpaceRemindController::didSelectMenuItemAtIndex(int index) {
  if (index == 0) clear();
  else if (index == 1) markHasRead();
}

void SpaceRemindController::markHasRead() {
  // Works on a copy, so the loop stays valid even if displayArr_ is replaced while messages are
  // being sent. One message goes out per row, carrying the ids of that row's fold.
  const auto rows = displayArr_;
  for (const auto& n : rows) markReadForNotice(*n, false);
}

void SpaceRemindController::clear() {
  if (displayArr_.empty()) return;
  clearSheet_ = TinySheet::create("", "取消", "", {"确定"});
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  clearSheet_->setClickedButtonAtIndex([weakSelf](int index) {
    auto self = std::static_pointer_cast<SpaceRemindController>(weakSelf.lock());
    if (!self) return;
    if (index == 0) self->sendMessage(kTaskMsgClearAllNotices, base::Value());
    // Any button releases the sheet, but only index 0 clears the notices. Keep this the last
    // statement: dropping the sheet can destroy this callback too, so no capture may be used after
    // it.
    self->clearSheet_.reset();
  });
  clearSheet_->showInView(view().get());
}

// ---- the table ------------------------------------------------------------------------------

SpaceRemindController::NoticePtr SpaceRemindController::noticeAt(const ui::IndexPath& indexPath) const {
  return indexPath.row < displayArr_.size() ? displayArr_[indexPath.row] : nullptr;
}

std::size_t SpaceRemindController::numberOfRowsInSection(ui::TableView&, std::size_t) { return displayArr_.size(); }

std::shared_ptr<ui::TableViewCell> SpaceRemindController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<NoticeCell>(tableView.dequeueReusableCellWithIdentifier(NoticeCell::kReuseIdentifier));
  if (!cell) cell = base::make<NoticeCell>(ui::TableViewCellStyle::Default, NoticeCell::kReuseIdentifier);
  cell->setDelegate(std::weak_ptr<NoticeCellDelegate>(std::static_pointer_cast<SpaceRemindController>(shared_from_this())));
  if (auto n = noticeAt(indexPath)) cell->updateWithNotice(n);
  cell->setBackgroundColor(gfx::Color::clear());
  return cell;
}

double SpaceRemindController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto n = noticeAt(indexPath);
  return n ? NoticeCell::cellHeightForNotice(*n, tableView.bounds().width()) : 0;
}

void SpaceRemindController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto n = noticeAt(indexPath);
  if (!n) return;
  // Marks the fold read whether or not the notice leads to a screen.
  markReadForNotice(*n, false);
  open(routeFor(n, CampusSingleton::sharedInstance()->currentUserID()), n);
}

void SpaceRemindController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  TLOG_INFO("<TRACE>(%d): load more space", __LINE__);
  // Older pages need a finished first page and a known earliest time. Otherwise nothing is
  // requested and no answer would ever end the loading state, so the timer below does it after one
  // second. It holds the screen weakly, so a closed screen is not kept alive by the delay.
  if (!isFirstRequest() && earliestTime_) {
    sendMessage(kTaskMsgNoticesOlderPage,
                base::Value(ApiURL::user("/notice?type=1&before=%@&limit=%@",
                                         {*earliestTime_, std::to_string(kSpaceRemindPageLimit)})));
    return;
  }
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  base::MainLoop::current().postDelayed(1.0, [weakSelf] {
    if (auto self = std::static_pointer_cast<SpaceRemindController>(weakSelf.lock())) self->stopLoading();
  });
}

bool SpaceRemindController::rowSwipeCanEditRow(ui::TableView&, const ui::IndexPath&) { return true; }
bool SpaceRemindController::rowSwipeShouldBegin(ui::TableView&, const ui::IndexPath&) { return true; }

void SpaceRemindController::rowSwipeDidCommit(ui::TableView& table, const ui::IndexPath& indexPath) {
  auto n = noticeAt(indexPath);
  if (!n) return;
  // The array entry must be gone before the table closes its update, because numberOfRowsInSection
  // then has to report one row fewer to match the deleted row. The local pointer n keeps the
  // notice alive after the erase. displayDic_ still holds the fold, the case insertNotice handles
  // when a newer notice arrives for a row that was swiped away.
  table.beginUpdates();
  markReadForNotice(*n, true);
  displayArr_.erase(displayArr_.begin() + static_cast<std::ptrdiff_t>(indexPath.row));
  table.deleteRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Left);
  table.endUpdates();
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // Visible rows are reloaded only after the time of the removal animation. The screen and its
  // table are looked up again then, since either may be gone.
  base::MainLoop::current().postDelayed(ui::TableRowSwipeRecognizer::kRowAnimationDuration, [weakSelf] {
    auto self = std::static_pointer_cast<SpaceRemindController>(weakSelf.lock());
    if (!self || !self->loadMoreTableView()) return;
    auto& rows = *self->loadMoreTableView();
    rows.reloadRowsAtIndexPaths(rows.indexPathsForVisibleRows(), ui::TableViewRowAnimation::None);
  });
}

// ---- where a notice leads -------------------------------------------------------------------

SpaceRemindController::Route SpaceRemindController::routeFor(const NoticePtr& notice, const std::string& me) {
  Route r;
  if (!notice) return r;
  const DMNotice& n = *notice;
  const NoticeObject o = NoticeObject::parse(n.object_json);
  const auto screen = [&r](std::string name, base::Value args) {
    r.kind = Route::Kind::Screen;
    r.screen = std::move(name);
    r.args = std::move(args);
  };
  const base::Value byNotice = base::Value::dictionary({{"notice", base::Value(notice)}});
  switch (n.type) {
    case 3:
      // Object data that is not a JSON object names no article.
      if (o.isDictionary) screen("NewsDetailController", byNotice);
      break;
    case 1:
    case 2:
    case 4:
    case 115:
    case 116:
    case 117:
    case 118:
    case 119:
    case 120:
      // The order of these tests matters, since message type is checked before notice type. A type
      // 116 notice with message type 4000 opens PhotoPKViewController with messageId; only when
      // none of the message types above matches does it open BreakPageDetailController with
      // competeId and ownerId.
      if (o.messageType == 4000) {
        screen("PhotoPKViewController", spaceRemindDuelArgs(o.messageId, o.spaceOwnerId, "", ""));
      } else if (o.messageType == 13) {
        screen("BreakPageDetailController", spaceRemindDuelArgs(o.messageId, o.spaceOwnerId, "", ""));
      } else if (o.messageType == 202 || o.messageType == 204) {
        screen("LeaveMessageDetailController", byNotice);
      } else if (n.type == 116 || n.type == 117) {
        screen("BreakPageDetailController", spaceRemindDuelArgs(o.competeId, o.ownerId, "", ""));
      } else {
        auto post = base::make<DMPersonalSpace>();
        post->owner = o.spaceOwnerId;
        post->spaceType = o.spaceType;
        post->messageType = o.messageType;
        post->messageId = o.messageId;
        post->commentCount = o.commentCount;
        post->shareCount = o.shareCount;
        post->commendationCount = o.commendationCount;
        post->setContent(o.realtimeMessage);
        if (!o.webLink.empty()) post->extendInfo = base::Value::dictionary({{"shareLink", o.webLink}});
        // Both values must match. The activity takes the post's owner as its group; a post of
        // message type 1707 in another space kind goes on to the checks below.
        if (post->spaceType == 4 && post->messageType == 1707) {
          auto activity = base::make<DMActivity>();
          activity->groupId = base::Value(post->owner);
          activity->activityId = base::Value("0");
          screen("ActiveDetailNewController", base::Value::dictionary({{"activity", base::Value(activity)}}));
        } else if (o.webLink.empty() && post->messageType != DMPersonalSpace::kNoTitleMessageType) {
          // A plain post: the detail screen looks the post up from the notice (its stored copy
          // shows the publisher at once) and asks the server for the rest. Shared links and
          // topics keep the browser, which chooses their own pages.
          screen("SpaceMessageDetailController", byNotice);
        } else {
          screen("PostBrowserController", base::Value::dictionary({{"messageData", base::Value(post)},
                                                                   {"usedForType", 0},
                                                                   {"isInSpecialArea", false}}));
        }
      }
      break;
    case 7:
      screen("CreditsManagerContainer", base::Value::dictionary());
      break;
    case 100:
    case 101:
    case 102:
    case 103:
    case 104: {
      // Types 100 and 104 name the notice's user as owner, and 102 names the current user. Types
      // 101 and 103 give an empty owner, which spaceRemindDuelArgs leaves out of the arguments.
      const std::string owner = n.type == 100 || n.type == 104 ? n.user_id : n.type == 102 ? me : std::string();
      screen("PhotoPKViewController", spaceRemindDuelArgs(o.competeId, owner, o.ownerPic, o.otherPic));
      break;
    }
    case 9:
      // Only the kind is set; open builds the gift from the notice itself.
      r.kind = Route::Kind::Gift;
      break;
    case 111: {
      auto news = base::make<DMNews>();
      news->newsId = n.messageid;
      news->title = n.message;
      news->time = n.time;
      screen("PostBrowserController", base::Value::dictionary({{"messageData", base::Value(news)},
                                                               {"usedForType", 1},
                                                               {"isInSpecialArea", false},
                                                               {"title", "校园新闻"}}));
      break;
    }
    case 112:
    case 113:
    case 114:
      screen("LeaveMessageDetailController", byNotice);
      break;
    case 121:
    case 122:
      screen("PieceGraphDetailController", base::Value::dictionary({{"graphId", o.graphId}}));
      break;
    case 123:
    case 125:
      // Types 123 and 125 lead to the user who caused the notice, 124 and 126 to the current user.
      // Both use the activity id from the object data.
      r.kind = Route::Kind::Canvass;
      r.userId = n.user_id;
      r.activityId = o.activityId;
      break;
    case 124:
    case 126:
      r.kind = Route::Kind::FanMessage;
      r.userId = me;
      r.activityId = o.activityId;
      break;
    // A type without a case, such as 0, returns the Route as it was constructed.
    default:
      break;
  }
  return r;
}

// The notice is read only for a gift, and there it must not be null. routeFor keeps to this, as it
// returns an untouched Route for a null notice.
void SpaceRemindController::open(const Route& route, const NoticePtr& notice) {
  switch (route.kind) {
    case Route::Kind::Screen:
      openScreen(route.screen, route.args);
      break;
    case Route::Kind::Gift: {
      auto gift = base::make<DMGift>();
      auto sender = base::make<DMStudent>();
      sender->user_id = notice->user_id;
      sender->name = notice->name;
      sender->avatar = notice->avatar;
      gift->student = sender;
      gift->setGiftWithObjceData(base::Json::parse(notice->object_json));
      ReceiveGiftView::showGift(gift);
      break;
    }
    case Route::Kind::Canvass:
      CampusSingleton::launchActivityUserDetailWithUserID(route.userId, route.activityId);
      break;
    case Route::Kind::FanMessage:
      CampusSingleton::launchActivityUserDetailWithUserID(route.userId, route.activityId, 3);
      break;
    case Route::Kind::Nothing:
      break;
  }
}

// Creates a screen from its class name. An unregistered name, a class that is not a
// BaseViewController or a missing navigation controller ends in a logged warning and leaves the
// user where they are.
void SpaceRemindController::openScreen(const std::string& className, const base::Value& argument) {
  const base::Class* cls = base::Class::named(className);
  auto nav = navigationController();
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass()) || !nav) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, className);
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  // Arguments and title are set before the push, so the screen has its data by the time it is
  // shown. A screen that picks a default title only when it has none, like
  // SpaceMessageDetailController, keeps the one given here.
  screen->initWithJS(argument);
  if (argument["title"].isString()) screen->setTitle(argument["title"].stringValue());
  nav->pushViewController(screen, true);
}
