/*
 * Drives a server-paged people list: a request built from the list's kind and the current index
 * goes out through sendPage, the reply comes back to handleMessage, and its items are appended to
 * rows_, which the table methods read. An init method has to run before the view loads, because
 * recommendType_ picks the title, the layout, the URL and whether bind messages are handled. The
 * row button opens a popup whose answer sends a friend request; pendingRequests_ ties the later
 * result back to this screen, and the person's row is then marked.
 */
#include "UI/Recommend/Controllers/RecommendedFriendListController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/FindFriend/Controllers/FriendRequestMessage.h"
#include "UI/FindFriend/Models/FriendRequestResult.h"
#include "UI/FindFriend/Views/InviteFriendMaskView.h"
#include "UI/FindFriend/Views/PersonInfoCell.h"
#include "UI/Recommend/Models/FriendListPage.h"
#include "UI/Space/Controllers/SpaceContainerController.h"

BASE_REGISTER_CLASS(RecommendedFriendListController, LinkedAccountListController)

namespace {

// Fills just these three fields, for the popup and the person's space alike; neither gets more of
// the row from here.
std::shared_ptr<DMStudent> recommendedStudentOf(const base::Value& row) {
  auto student = base::make<DMStudent>();
  student->user_id = row["id"].stringValue();
  student->avatar = row["avatar"].stringValue();
  student->name = row["name"].stringValue();
  return student;
}

}  // namespace

RecommendedFriendListController::RecommendedFriendListController() = default;
RecommendedFriendListController::~RecommendedFriendListController() = default;

void RecommendedFriendListController::initWithRecommendType(int type) {
  recommendType_ = type;
  rows_ = base::Value::array();
}

// The service has to be set before the view loads, since buildServiceTabs marks the tab of the
// selected one.
void RecommendedFriendListController::initWithWeiBoType(int type) {
  recommendType_ = kLinkedAccountType;
  setWeiBoType(type);
  rows_ = base::Value::array();
}

// Either spelling of the service key outranks "recommendType": {"weiBoType": 3, "recommendType":
// 1} opens the linked list on Renren, not the address-book list.
void RecommendedFriendListController::initWithJS(const base::Value& argument) {
  const base::Value service = argument["weiboType"].isPresent() ? argument["weiboType"] : argument["weiBoType"];
  if (service.isPresent()) {
    initWithWeiBoType(service.intValue());
  } else {
    initWithRecommendType(argument["recommendType"].intValue());
  }
}

const char* RecommendedFriendListController::titleOfType(int type) {
  switch (type) {
    case 1: return "通讯录好友";
    case 2: return "有共同好友的人";
    case 3: return "学长、学妹";
    case kLinkedAccountType: return "推荐好友";
    default: return "";
  }
}

void RecommendedFriendListController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(titleOfType(recommendType_));
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

// The order matters: the bind footer takes the table's frame, so the table comes first, and
// refreshUserList shows or hides that footer, so it follows both. The overlay is made last, after
// the first request may have gone out, which is why authorisedWhileBound checks it for null.
void RecommendedFriendListController::viewDidLoad() {
  LinkedAccountListController::viewDidLoad();
  gfx::Rect frame = contentView()->contentArea();
  const bool linked = recommendType_ == kLinkedAccountType;
  if (linked) {
    buildServiceTabs();
    // The bottom edge stays put while the top moves below the 60-point tabs: an area at y 0 and
    // 400 high gives a table at y 62, 338 high.
    const double bottom = frame.y() + frame.height();
    frame = gfx::Rect(frame.x(), 62, frame.width(), bottom - 62);
  }
  buildTable(frame);
  auto table = loadMoreTableView();
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  if (linked) {
    buildBindFooter(table->frame());
    refreshUserList(true);
  } else {
    requestRecommendFriends();
  }
  buildProgressHUD();
}

// The index is the one the server gave with the previous page, 0 at first, not a row count kept
// here. Kind 2 at index 20 gives "/campus/student/search/2?index=20&limit=20". Arguments fill the
// %@ marks in order, so the two must change together.
std::string RecommendedFriendListController::requestURL() const {
  const std::string index = std::to_string(requestIndex_);
  const std::string limit = std::to_string(kPageSize);
  if (recommendType_ == kLinkedAccountType) {
    return ApiURL::user("/campus/auth/recommend?flag=%@&index=%@&limit=%@", {std::to_string(weiBoType()), index, limit});
  }
  const std::string kind = std::to_string(recommendType_);
  if (recommendType_ == 1) {
    return ApiURL::user("/campus/student/search/%@?index=%@&limit=%@&key=%@",
                        {kind, index, limit, CampusSingleton::deviceUniqueIdentifier()});
  }
  return ApiURL::user("/campus/student/search/%@?index=%@&limit=%@", {kind, index, limit});
}

void RecommendedFriendListController::requestRecommendFriends() { sendPage(kTaskMsgFriendSearch303, requestURL()); }

// The page's items are deep copies, so marking a row later does not touch the reply, which other
// receivers may still read.
void RecommendedFriendListController::parseRecommondFriendData(const base::Value& reply) {
  const FriendListPage page = FriendListPage::recommendations(reply);
  takePage(page, page.items);
}

// Kind 4 has a single page, so reaching its end sends nothing.
void RecommendedFriendListController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  if (recommendType_ != 4) requestRecommendFriends();
}

// The answer tells the bus whether the message is claimed; most branches return false so that
// other receivers see it as well.
bool RecommendedFriendListController::handleMessage(int type, int result, base::Value arg) {
  const bool linked = recommendType_ == kLinkedAccountType;
  switch (type) {
    case kTaskMsgFriendSearch303: {
      // Call this once per reply, as it forgets the request it matches. A plain list passes false
      // and so never gets OtherService; on a linked list, a page for a tab the user has left is
      // claimed without touching the rows on show.
      const PageReply whose = takePageReply(arg, linked);
      if (whose == PageReply::NotOurs) return false;
      if (whose == PageReply::OtherService) return true;
      if (result == 0) {
        parseRecommondFriendData(arg);
        return false;
      }
      // The tip appears only when the index has already moved past 0; a failure at index 0 just
      // goes to pageFailed, which stops the footer and handles 451.
      if (requestIndex_ != 0) addTipsView(view(), kFailedTip);
      pageFailed(result);
      return false;
    }
    case kTaskMsgAddRecommendedFriend: {
      const std::string friendId = friendrequest::answeredFriendId(arg);
      auto it = pendingRequests_.find(friendId);
      if (it == pendingRequests_.end()) return false;
      // Requests are counted per person: after two to the same friend the first answer leaves 1
      // and the second removes the entry, so a third would be ignored above. The count drops on
      // failure too.
      if (--it->second <= 0) pendingRequests_.erase(it);
      if (result == 0) {
        ResourceHandler::showToast(kSentToast, true);
        markWaitConfirm(friendId);
      } else if (result == -1) {
        ResourceHandler::showToast(kTimeoutToast, true);
      }
      return false;
    }
    case kTaskMsgUploadAddressBook:
      requestRecommendFriends();
      return false;
    default:
      break;
  }
  // A plain list has no service tabs or bind footer, so bind messages stop here.
  if (!linked) return false;
  bool claimed = false;
  if (handleBindMessage(type, result, arg, claimed)) return claimed;
  return false;
}

// Returning false leaves the message to the root. When the authorised account is not the bound
// one, the message is claimed instead, and the user is sent to authorise again.
bool RecommendedFriendListController::authorisedWhileBound(int) {
  if (boundToAuthorisedAccount()) {
    // The root renews the server's copy of the token (700012), which hides the overlay.
    if (progressHUB()) progressHUB()->show(true);
    return false;
  }
  ResourceHandler::showToast(kNotBoundAccountToast);
  authoriseAgain();
  return true;
}

// The row comes from a button's tag, which may be out of date after the list changes, hence the
// range check. The person is kept in addingStudent_ because the popup's answer does not say whom
// it is for.
void RecommendedFriendListController::addThePerson(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.count()) return;
  const gfx::Rect screen = ui::Screen::mainScreen().bounds();
  popup_ = InviteFriendMaskView::create(gfx::Rect(0, 0, screen.width(), screen.height() - 20));
  // The popup gets a weak pointer: this screen owns the popup, and a strong one back would keep
  // both alive.
  popup_->setDelegate(std::weak_ptr<InviteFriendMaskViewDelegate>(
      std::static_pointer_cast<RecommendedFriendListController>(shared_from_this())));
  view()->addSubview(popup_);
  addingStudent_ = recommendedStudentOf(rows_[static_cast<std::size_t>(row)]);
  popup_->loadData(addingStudent_);
  popup_->show();
}

void RecommendedFriendListController::sendInviteFriendData(const base::Value& data) {
  if (!addingStudent_ || addingStudent_->user_id.empty()) return;
  const std::string friendId = addingStudent_->user_id;
  // Counted before sending, so that the answer finds its entry however soon it comes; a new id
  // starts from 0 and becomes 1.
  ++pendingRequests_[friendId];
  sendMessage(kTaskMsgAddRecommendedFriend,
              friendrequest::addFriendArgument(friendId, friendrequest::contentItems(data)));
  ResourceHandler::showToast(kSendingToast);
  if (data["closedFriend"].boolValue()) {
    sendMessage(kTaskMsgSmsInviteRequest, friendrequest::closeFriendSmsArgument(friendId));
  }
}

// Searches from the end and stops at the first match, so of two rows with the same id the later
// one is marked. With three rows the loop visits 2, 1, 0; with none it does not run. The changed
// row is not written back, so the mark relies on base::Value copies sharing their dictionary.
void RecommendedFriendListController::markWaitConfirm(const std::string& friendId) {
  for (std::size_t i = rows_.count(); i-- > 0;) {
    base::Value row = rows_[i];
    if (row["id"].stringValue() != friendId) continue;
    row.set("waitConfirm", true);
    break;
  }
  reloadTable();
}

std::size_t RecommendedFriendListController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return rows_.count();
}

std::shared_ptr<ui::TableViewCell> RecommendedFriendListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                          const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PersonInfoCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = base::make<PersonInfoCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    // Added once, when the cell is made; adding it on reuse would stack handlers. The handler
    // holds the screen weakly, because the screen's table holds the cell, and reads the tag at tap
    // time.
    cell->functionBtn()->addTarget(
        weakSelf,
        [weakSelf](ui::Control& button) {
          if (auto self = std::static_pointer_cast<RecommendedFriendListController>(weakSelf.lock()))
            self->addThePerson(button.tag());
        },
        ui::kControlEventTouchUpInside);
    auto selected = ui::ImageView::create(gfx::Image::named("setting_cell_bg"));
    selected->setFrame(cell->bounds());
    selected->setBackgroundColor(gfx::Color::clear());
    cell->setSelectedBackgroundView(selected);
  }
  if (indexPath.row < rows_.count()) cell->setPersonInfoWith(rows_[indexPath.row]);
  // Set on every call, since a reused cell still carries the tag of its former row.
  cell->functionBtn()->setTag(static_cast<int>(indexPath.row));
  return cell;
}

double RecommendedFriendListController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

// Deselects before the range check, so the highlight clears even when the row is gone.
void RecommendedFriendListController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= rows_.count()) return;
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(recommendedStudentOf(rows_[indexPath.row]));
  if (auto nav = navigationController()) nav->pushViewController(space, true);
}
