/*
 * Lists the user's friends on a linked outside service page by page, and posts an invitation that
 * mentions the chosen one. requestPage() asks for a page and handleMessage() turns the reply into
 * rows. An invitation runs from actionInvite() through doInvite() to postDidFinish(), with a
 * detour by authorisedWhileBound() when the service has to be authorised first. Three fields carry
 * it across these steps: the friend, the request number, where 0 means not posted, and the service
 * it was posted to.
 */
#include "UI/Weibo/Controllers/WeiBoFriendController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/ProgressHUD.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Recommend/Models/FriendListPage.h"
#include "UI/Recommend/Models/ThirdPartyFriend.h"
#include "UI/Recommend/Views/WeiBoFriendCell.h"
#include "UI/Weibo/Controllers/WeiboManager.h"

BASE_REGISTER_CLASS(WeiBoFriendController, LinkedAccountListController)

WeiBoFriendController::WeiBoFriendController() = default;
WeiBoFriendController::~WeiBoFriendController() = default;

void WeiBoFriendController::initWithWeiBoType(int type) {
  setWeiBoType(type);
  rows_ = base::Value::array();
  inviteText_ = defaultInviteText();
}

void WeiBoFriendController::initWithJS(const base::Value& argument) {
  // Both spellings of the key are accepted; "weiboType" wins when both are present.
  const base::Value service = argument["weiboType"].isPresent() ? argument["weiboType"] : argument["weiBoType"];
  // This sets the default text, so it has to run before the caller's own text is taken, or it
  // would overwrite that text.
  initWithWeiBoType(service.intValue());
  if (argument["inviteText"].isString() && !argument["inviteText"].stringValue().empty())
    inviteText_ = argument["inviteText"].stringValue();
}

std::string WeiBoFriendController::defaultInviteText() {
  const base::Value me(CampusSingleton::sharedInstance()->currentUserID());
  return "推荐你用四方校园！找帅锅玩PK、约妹纸寻百怪、美图兼职尽在～更有月赠5百兆流量！下载" +
         base::Settings::getString("invite_short_link") +
         base::format(" 加我，我是%@", CampusSingleton::displayNameWithUserID(me, base::Value("")));
}

void WeiBoFriendController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void WeiBoFriendController::viewDidLoad() {
  LinkedAccountListController::viewDidLoad();
  // Opened by name without an argument: the app's own invitation.
  if (inviteText_.empty()) inviteText_ = defaultInviteText();
  requestIndex_ = 0;
  buildServiceTabs();
  const gfx::Rect area = contentView()->contentArea();
  // The table ends where the content area does: with an area from y 60 of height 500 and a table
  // top of 100, its height is 560 - 100 = 460.
  const double bottom = area.y() + area.height();
  buildTable(gfx::Rect(area.x(), kTableTop, area.width(), bottom - kTableTop));
  auto table = loadMoreTableView();
  // Takes the table's frame, so buildTable() must have run.
  buildBindFooter(table->frame());
  refreshUserList(true);
  std::weak_ptr<WeiBoFriendController> weakSelf = std::static_pointer_cast<WeiBoFriendController>(shared_from_this());
  // The observer and the block both hold the screen weakly, so a post that ends after the screen
  // is gone neither keeps it alive nor calls into it.
  postToken_ = base::NotificationCenter::defaultCenter().addObserver(
      weakSelf, WeiboManager::kSendWeiBoResultNotification, nullptr, [weakSelf](const base::Notification& n) {
        if (auto me = weakSelf.lock()) me->postDidFinish(n.userInfo);
      });
  // Made after the first page has been asked for; the code that uses progressHUB() tests it for
  // null.
  buildProgressHUD();
}

std::string WeiBoFriendController::requestURL() const {
  // With service 2 and requestIndex_ 0 the query reads flag=2&index=0, followed by the page size.
  return ApiURL::user("/campus/auth/friends?flag=%@&index=%@&limit=%@",
                      {std::to_string(weiBoType()), std::to_string(requestIndex_), std::to_string(kPageSize)});
}

// handleMessage() tests for this same message type, so the two must change together.
void WeiBoFriendController::requestPage() { sendPage(kTaskMsgOutsideAccountFriends, requestURL()); }

bool WeiBoFriendController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgOutsideAccountFriends) {
    // Whose reply it is gets settled before the result is looked at, so a late failure of another
    // tab does not reach pageFailed() either.
    const PageReply whose = takePageReply(arg);
    // A late page of another tab is not used (nor stored in that tab).
    if (whose != PageReply::Current) return false;
    if (result != 0) {
      pageFailed(result);
      return false;
    }
    const FriendListPage page = FriendListPage::outsideFriends(arg);
    base::Value friends = base::Value::array();
    page.items.forEachItem([&friends](const base::Value& item) {
      // An item that does not yield a friend is left out, so the rows may be fewer than the page's
      // items; takePage() gets both.
      if (auto person = ThirdPartyFriend::friendWithDictionary(item))
        friends.append(base::Value(std::static_pointer_cast<base::Object>(person)));
    });
    takePage(page, friends);
    return false;
  }
  bool claimed = false;
  if (handleBindMessage(type, result, arg, claimed)) return claimed;
  return false;
}

bool WeiBoFriendController::authorisedWhileBound(int) {
  // The account is checked before the expiry and before any waiting invitation, so that no
  // invitation is posted from an account other than the bound one. False is returned just in the
  // expired case.
  if (!boundToAuthorisedAccount()) {
    ResourceHandler::showToast(kNotBoundAccountToast);
    authoriseAgain();
    return true;
  }
  if (authExpired()) {
    // The root logs in again with the new lifetime (700012), which hides the overlay.
    if (progressHUB()) progressHUB()->show(true);
    return false;
  }
  // A friend with request number 0 was chosen before the authorisation and still waits to be
  // invited. Any other number means the post has gone out and must not be repeated.
  if (invitingFriend_ && !invitingRequestID_) {
    if (progressHUB()) progressHUB()->show(true);
    doInvite();
  }
  return true;
}

std::shared_ptr<ThirdPartyFriend> WeiBoFriendController::friendAt(std::size_t row) const {
  // A row out of range gives null, which the callers test, so a stale button tag does not index
  // past the rows.
  return row < rows_.count() ? rows_[row].objectAs<ThirdPartyFriend>() : nullptr;
}

void WeiBoFriendController::actionInvite(int row) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  auto person = row >= 0 ? friendAt(static_cast<std::size_t>(row)) : nullptr;
  if (!person) return;
  invitingFriend_ = person;
  // Zero marks this friend as waiting, so authorisedWhileBound() can post later if the
  // authorisation has to come first.
  invitingRequestID_ = 0;
  auto manager = WeiboManager::current();
  if (manager && manager->isAuthValidForWeiboType(weiBoType())) {
    if (progressHUB()) progressHUB()->show(true);
    doInvite();
  } else if (manager) {
    manager->authoriseForWeiboType(weiBoType());
  }
}

std::string WeiBoFriendController::mentionOf(const ThirdPartyFriend& person, int weiBoType) {
  // For a person named Li with id 7 this gives "@Li(7) " on Renren and "@Li " elsewhere; the final
  // space keeps the name apart from the invitation text that follows.
  if (weiBoType == WeiboManager::kRenren) return base::format("@%@(%@) ", person.name, person.openid);
  return base::format("@%@ ", person.name);
}

void WeiBoFriendController::doInvite() {
  auto manager = WeiboManager::current();
  if (!invitingFriend_ || !manager) return;
  // The service is noted when posting, because weiBoType() may name another tab's service by the
  // time the answer comes.
  invitingType_ = weiBoType();
  invitingRequestID_ = manager->postInviteText(mentionOf(*invitingFriend_, invitingType_) + inviteText_, invitingType_);
}

void WeiBoFriendController::postDidFinish(const base::Value& userInfo) {
  // Only the answer to this screen's invitation: other screens post too.
  if (!invitingFriend_ || !invitingRequestID_) return;
  if (userInfo["requestID"].intValue() != invitingRequestID_ || userInfo["weiboType"].intValue() != invitingType_)
    return;
  if (progressHUB()) progressHUB()->hide(true);
  if (userInfo[WeiboManager::kSendWeiBoResultKey].boolValue()) {
    // The row shows this same friend object, so reloading the table is enough to display the new
    // state.
    invitingFriend_->inviteStatus = ThirdPartyFriend::kInvited;
    reloadTable();
  } else {
    ResourceHandler::showToast(kInviteFailedToast, true);
  }
  // With the friend and the number cleared, a repeated notification for the same post is dropped
  // by the first test above.
  invitingFriend_.reset();
  invitingRequestID_ = 0;
  invitingType_ = 0;
}

std::size_t WeiBoFriendController::numberOfRowsInSection(ui::TableView&, std::size_t) { return rows_.count(); }

std::shared_ptr<ui::TableViewCell> WeiBoFriendController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<WeiBoFriendCell>(tableView.dequeueReusableCellWithIdentifier(WeiBoFriendCell::kIdentifier));
  if (!cell) {
    cell = base::make<WeiBoFriendCell>(ui::TableViewCellStyle::Default, WeiBoFriendCell::kIdentifier);
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    // The handler is attached only when a cell is made; attaching it on every reuse would make one
    // tap act several times. It reads the row from the button's tag at the time of the tap.
    cell->inviteBtn()->addTarget(
        weakSelf,
        [weakSelf](ui::Control& button) {
          if (auto self = std::static_pointer_cast<WeiBoFriendController>(weakSelf.lock())) self->actionInvite(button.tag());
        },
        ui::kControlEventTouchUpInside);
  }
  if (auto person = friendAt(indexPath.row)) cell->setData(*person, weiBoType());
  // A reused cell still carries its former row's tag, so this must run every time, or a tap would
  // invite somebody else.
  cell->inviteBtn()->setTag(static_cast<int>(indexPath.row));
  return cell;
}

double WeiBoFriendController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return WeiBoFriendCell::kRowHeight;
}
