/*
 * Supplies a waterfall page with one member's posts in one activity. Kind, member and group are
 * fixed at the start, and from them come the request address, the check tag and the page folder,
 * so these three always speak of the same list. Replies come in through handleMessage, which hands
 * pages to the base class and puts the user's new post into the list. Whether the list is the
 * user's own decides between the Show button and the base class's update button.
 */
#include "UI/Activity/Controllers/ActivityMessageListController.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Image.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/PersistentDirectory.h"
#include "UI/Activity/Controllers/ActivityWallPost.h"
#include "UI/Common/Controllers/TabrinNavigationController.h"
#include "UI/Common/Views/PanMenu.h"
#include "UI/Common/Views/PanMenuItem.h"
#include "UI/Common/Views/PanMenuItemContainer.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Main/Controller/HomeFeedItemOpener.h"
#include "UI/Main/Controller/ShowMainPageController.h"
#include "UI/Main/Model/News.h"

BASE_REGISTER_CLASS(ActivityMessageListController, NovelNewsPageController)

namespace {

constexpr int kMemberPostsSpaceType = 4;

}  // namespace

ActivityMessageListController::ActivityMessageListController() = default;
ActivityMessageListController::~ActivityMessageListController() = default;

// The ids have to be in place before requestLatestData, because the address, tag and folder are
// all built from them.
void ActivityMessageListController::initWithMessageType(int messageType, const std::string& userID,
                                                        const std::string& groupID) {
  msgType = messageType;
  userID_ = userID;
  groupID_ = groupID;
  type = kMessageKindPage;
  requestLatestData();
}

void ActivityMessageListController::initWithJS(const base::Value& argument) {
  initWithMessageType(argument["messageType"].intValue(), argument["userID"].stringValue(),
                      argument["groupID"].stringValue());
  // The title is optional; without one the screen's title is left as it is.
  if (argument["title"].isPresent()) setTitle(argument["title"].stringValue());
}

// Compared anew at each call with the user logged in at that moment.
bool ActivityMessageListController::isOwnList() const {
  return userID_ == CampusSingleton::sharedInstance()->currentUserID();
}

// ---- hooks -----------------------------------------------------------------------------------

namespace {

// Ids from the server stand in the address as one escaped component each.
std::string memberPostsPart(std::string_view format, std::initializer_list<std::string_view> parts) {
  // ApiURL::make gives a whole address with the server's base in front. Cutting off the length of
  // that base leaves the escaped fragment, which can be joined to other parts without repeating
  // the server.
  return ApiURL::make(format, parts).substr(ApiURL::base().size());
}

}  // namespace

// For group "g1", member "u2" and kind 1707 this gives "/campus/myspace/g1/u2/personal/1707".
std::string ActivityMessageListController::pagePath() const {
  return memberPostsPart("/campus/myspace/%@/%@/personal/%@", {groupID_, userID_, std::to_string(msgType)});
}

void ActivityMessageListController::doRequestLatestData() {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  // The user's own id comes first in the path, then the member's fragment, then the query:
  // ".../me/campus/myspace/g1/u2/personal/1707?after=1&limit=20". Only the first part brings the
  // server's base.
  Global::sendMessage(kTaskMsgActivityMemberPosts,
                      base::Value(ApiURL::make("/%@", {me}) + pagePath() + base::format("?after=1&limit=%d", kPageLimit)));
}

void ActivityMessageListController::doRequestMoreData() {
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  // Same address as the latest page but with "before" set from beforeTime(), which is escaped like
  // the ids; the limit is a plain number and needs no escaping.
  Global::sendMessage(kTaskMsgActivityMemberPosts,
                      base::Value(ApiURL::make("/%@", {me}) + pagePath() +
                                  memberPostsPart("?before=%@", {beforeTime()}) +
                                  base::format("&limit=%d", kPageLimit)));
}

// Leaves out the query and the current user's id, so the tag is the same for the latest page and
// for older ones, while another member, group or kind gives another tag.
std::string ActivityMessageListController::checkTag() const { return pagePath(); }

// The ids become part of a folder name here, so each must pass isPlainId first; otherwise the
// result is "".
std::string ActivityMessageListController::folderPath() const {
  // Each member's own folder; an id that is no plain name gets none.
  if (!PersistentDirectory::isPlainId(groupID_) || !PersistentDirectory::isPlainId(userID_)) return "";
  // The kind is part of the name too: 1707, "g1" and "u2" give "1707_g1_u2".
  return NovelNewsPageCache::subpathFor(type, base::format("%d_%@_%@", msgType, groupID_, userID_));
}

// On the user's own list the base class's button is left out; setUpTabrinContainer puts the Show
// button in the bar there.
void ActivityMessageListController::createUpdateButton() {
  if (!isOwnList()) NovelNewsPageController::createUpdateButton();
}

void ActivityMessageListController::setUpTabrinContainer() {
  NovelNewsPageController::setUpTabrinContainer();
  if (!isOwnList()) return;
  // The bar item's action holds the screen weakly: it does not keep the screen alive, and a tap
  // after the screen is gone does nothing.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  auto show = TabrinBarActionInvokeItem::create(weakSelf, [weakSelf](TabrinBarItem&) {
    if (auto me = std::static_pointer_cast<ActivityMessageListController>(weakSelf.lock())) me->actionShow();
  });
  show->setImage(gfx::Image::named(kShowPicture));
  show->setHighlightedImage(gfx::Image::named(std::string(kShowPicture) + "_touch"));
  tabrinNavigationItem()->setRightBarItems({show});
}

// ---- results and taps ------------------------------------------------------------------------

bool ActivityMessageListController::handleMessage(int messageType, int result, base::Value arg) {
  if (messageType == kTaskMsgPersonalPostAtURL266) {
    // Adds the new post straight from the reply, without asking for the page again; a failed post
    // leaves the list unchanged.
    if (result == 0) insertNews(ActivityWallPost::parsePersonSpaceData(arg["spacemessage"]));
  } else if (messageType == kTaskMsgActivityMemberPosts) {
    // Failures are passed on as well, so the base class gets to handle the result code.
    handleReceivedData(arg, messageType, result);
  }
  // Older screens (the activity's hub) take their own results too.
  return false;
}

void ActivityMessageListController::didSelectCellAtIndexPath(TMQuiltView&, const ui::IndexPath& indexPath) {
  // A row without an item opens nothing.
  auto item = itemAtRow(indexPath.row);
  if (!item) return;
  HomeFeedItemOpener opener(navigationController(), nullptr);
  ActivityWallPost::openPost(opener, *item);
}

// ---- the Show menu ---------------------------------------------------------------------------

void ActivityMessageListController::actionShow() {
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // Builds one menu item whose tap opens the composer for its kind. The title of the chosen item
  // goes along and becomes the composer's screen title.
  auto entry = [weakSelf](const char* title, const char* picture, int composerType) {
    auto item = base::make<PanMenuItem>();
    item->title = title;
    item->image = gfx::Image::named(picture);
    item->setAction([weakSelf, composerType](PanMenuItem& chosen) {
      if (auto me = std::static_pointer_cast<ActivityMessageListController>(weakSelf.lock()))
        me->showMainWithType(composerType, chosen.title);
    });
    return item;
  };
  auto root = base::make<PanMenuItemContainer>();
  root->title = kShowMenuTitle;
  root->subItems = {entry("分享图片", "menu_item_photo", ShowMainPageController::kPicture),
                    entry("分享视频", "menu_item_video", ShowMainPageController::kVideo),
                    entry("分享音乐", "menu_item_music", ShowMainPageController::kMusic),
                    entry("分享文字", "menu_item_text", ShowMainPageController::kText)};
  // Kept in a member, so panMenu() can return the menu after this method ends.
  panMenu_ = PanMenu::create(gfx::Rect());
  panMenu_->setRootMenuItemContainer(root);
  panMenu_->show();
}

void ActivityMessageListController::showMainWithType(int composerType, const std::string& title) {
  auto composer = base::make<ShowMainPageController>();
  composer->initWithFile(nullptr, base::Value(ActivityWallPost::kWallMessageType).intValue(), kMemberPostsSpaceType,
                         true);
  // The composer gets its group, kind and title before it is pushed, so they are there when its
  // view loads.
  composer->activity_groupId = groupID_;
  composer->tagType = 0;
  composer->showMainPageType = composerType;
  composer->screenTitle = title;
  // Without a TabrinNavigationController nothing is pushed, and the composer is released at the
  // end of this method.
  if (auto nav = std::dynamic_pointer_cast<TabrinNavigationController>(navigationController()))
    nav->systemPushViewController(composer, true);
}
