/*
 * Runs the page of one group: information sections, a strip of three tabs, and bar buttons that
 * fit the viewer's role. The table starts with this object as its source and is then handed to the
 * data delegate of the selected tab, which is given a way back to this page. dmGroup_ holds the
 * record and realtimeDic_ the live figures and the announcement; handleMessage updates both, then
 * refreshes the table and, where the role may have changed, the bar. initWithGroupData must come
 * before the view is set up, since without a group the page builds only a bare bar and ignores
 * messages.
 */
#include "UI/Group/Controllers/GroupDetailContainerController.h"

#include <algorithm>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationBar.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TinyAlertView.h"
#include "UI/Group/Controllers/AnnounceViewController.h"
#include "UI/Group/Controllers/GroupDetailDataDelegates.h"
#include "UI/Group/Controllers/GroupDetailLiveFigures.h"
#include "UI/Group/InviteFriendViewController.h"
#include "UI/Group/Models/GroupResultURL.h"
#include "UI/Group/Views/GroupAnnouncementCell.h"
#include "UI/Group/Views/GroupDescCell.h"
#include "UI/Group/Views/GroupHeaderCell.h"
#include "UI/Group/Views/GroupOtherInfoCell.h"
#include "UI/MyGroup/Controllers/GroupChatContainerController.h"
#include "UI/MyGroup/GroupRequestAlertView.h"
#include "UI/Space/Controllers/WriteSpaceController.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupDetailContainerController, TabrinContainerController)

namespace {

// The order must match the tab indices, because tabStripCell picks image and title with the same
// counter. Each name also needs a "_touched" image.
constexpr const char* kGroupDetailTabImages[] = {"activity_group_detail_space_btn", "activity_group_detail_activity_btn",
                                                 "activity_group_detail_member_btn"};

// A decimal text's value; -1 for anything else (no joining then).
int groupDetailWholeNumber(const std::string& text) {
  // At most nine digits are accepted, so the largest value, 999999999, fits an int and stoi cannot
  // overflow. "12" gives 12, while "", "-1" and "1a" give -1.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(text);
}

std::string groupDetailUserID() { return CampusSingleton::sharedInstance()->currentUserID(); }

}  // namespace

// Starts as an empty dictionary so that the cells can look up figures before the first reply.
GroupDetailContainerController::GroupDetailContainerController() : realtimeDic_(base::Value::dictionary()) {}
GroupDetailContainerController::~GroupDetailContainerController() = default;

void GroupDetailContainerController::initWithJS(const base::Value& argument) {
  // Three places are tried for a ready record: "groupData", then "group", then the argument
  // itself.
  auto group = argument["groupData"].objectAs<DMGroup>();
  if (!group) group = argument["group"].objectAs<DMGroup>();
  if (!group) group = argument.objectAs<DMGroup>();
  if (!group) {
    // A group given as its server dictionary or its stored row (a script, a link).
    const base::Value dic = argument["groupData"].isDictionary() ? argument["groupData"] : argument["group"];
    if (dic.isDictionary()) {
      group = base::make<DMGroup>();
      // "_groups_id" is the key of a stored row, so its presence decides which of the two
      // converters can read the dictionary.
      if (dic["_groups_id"].isPresent()) {
        group->convertFromDBDic(dic);
      } else {
        group->convertFromServerDictionary(dic);
      }
    }
  }
  // A record without an id is dropped, because every request of this page is built from the id.
  if (group && !group->groupId.empty()) initWithGroupData(group);
}

void GroupDetailContainerController::initWithGroupData(std::shared_ptr<DMGroup> group) {
  // The first group wins. A later call is ignored, since the tab objects are already tied to the
  // first record.
  if (!group || dmGroup_) return;
  // The page shares the caller's record and makes no copy, so values written into it later are
  // seen by both.
  dmGroup_ = std::move(group);
  realtimeDic_ = base::Value::dictionary();
  selectIndx_ = kPostsTab;
  // The posts tab is shown first and is made at once; the other two are made by selectDisplayType
  // when first chosen.
  auto posts = base::make<GroupDetailSpaceDataDelegate>();
  // The container is set before the group, the same order selectDisplayType uses for the other
  // tabs.
  posts->setContainerController(std::static_pointer_cast<GroupDetailContainerController>(shared_from_this()));
  posts->initWithGroup(dmGroup_);
  spaceDataDelegate_ = posts;
}

// An empty current user id is no manager, even of a group whose manager id is empty too.
bool GroupDetailContainerController::isManager() const {
  const std::string me = groupDetailUserID();
  return dmGroup_ && dmGroup_->manager && !me.empty() && dmGroup_->manager->user_id == me;
}

// Counts path parts from the end, starting at 1: for ".../group/g7/entergroup", 1 gives
// "entergroup" and 2 gives "g7".
std::string GroupDetailContainerController::pathPartFromEnd(const base::Value& arg, std::size_t fromEnd) {
  return GroupDetailLiveFigures::pathPartFromEnd(arg[UpLoadResource::kKeyURL].stringValue(), fromEnd);
}

bool GroupDetailContainerController::isOwnResult(const base::Value& arg) const {
  // The group id is read out of the result's address. The test for an empty id keeps a result
  // without one from matching.
  return dmGroup_ && !dmGroup_->groupId.empty() && GroupResultURL::groupIdOfResult(arg) == dmGroup_->groupId;
}

// ---- view ------------------------------------------------------------------------------------

void GroupDetailContainerController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  if (dmGroup_) tabrinNavigationItem()->setTitle(dmGroup_->name);
  // Called before the check for a group; it returns by itself when there is none.
  freshNavigationBar(false);
  if (!dmGroup_) return;

  auto me = std::static_pointer_cast<GroupDetailContainerController>(shared_from_this());
  const double width = contentView()->bounds().width();
  const double height = ui::Screen::mainScreen().bounds().height() - 105;
  // Ten points are left free on each side: a content width of 320 gives a table 300 wide.
  loadMoreTable_ = LoadMoreFooteredView::create(gfx::Rect(10, 10, width - 20, height));
  loadMoreTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  loadMoreTable_->fixLoadMoreFooter();
  loadMoreTable_->styleLoadMoreFooterOnPage(std::weak_ptr<LoadMoreTableFooterDelegate>(me));
  loadMoreTable_->setBackgroundColor(gfx::Color::clear());
  // A first source only; refreshDelegateDataSource replaces it, the delegate and the footer's
  // delegate below.
  loadMoreTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  loadMoreTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  contentView()->addSubview(loadMoreTable_);
  setLoadMoreTableView(loadMoreTable_);
  auto background = ui::View::create(loadMoreTable_->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  loadMoreTable_->setBackgroundView(background);

  getLastAnnouncement(dmGroup_->groupId);
  // Must come after the table exists. The call records the source as selected even without a
  // table, and a repeated call with the same source returns early, so the table would not be
  // connected.
  refreshDelegateDataSource(spaceDataDelegate_);
  // The key joins user and group, so each user has a marker per group: user 5 and group 9 give
  // "5ExitGroupChat9". Without a marker there is no point to count from, and the question about
  // newer messages is not sent.
  const std::string marker = base::UserDefaults::standard().stringForKey(
      base::format("%@ExitGroupChat%@", groupDetailUserID(), dmGroup_->groupId));
  if (!marker.empty()) {
    // A limit of one message is enough, as the answer only decides whether the chat button gets a
    // mark.
    sendMessage(kTaskMsgGroupChatSinceExit,
                base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/%@?limit=1&after=%@",
                                         {dmGroup_->groupId, std::to_string(kChatMessageType), marker})));
  }
  // The stored row arrives later in handleMessage. If the group is among the user's own, the bar
  // changes to that of a member.
  sendMessage(kTaskMsgReadGroupAsync, base::Value(dmGroup_->groupId));
}

void GroupDetailContainerController::viewDidAppear(bool animated) {
  TabrinContainerController::viewDidAppear(animated);
  if (!dmGroup_) return;
  // Asked on each appearance and not just once, so the figures are renewed when the user comes
  // back from another screen.
  sendMessage(kTaskMsgGroupRealTimeInfo,
              base::Value(ApiURL::user("/enterprise/1/group/%@/realtime_info", {dmGroup_->groupId})));
}

void GroupDetailContainerController::reloadListData() {
  if (loadMoreTable_) loadMoreTable_->reloadData();
}

void GroupDetailContainerController::setPullTableIsLoadingMore(bool loading) {
  // A repeated value returns here, so the footer is not started or stopped twice.
  if (loading == pullTableIsLoadingMore_) return;
  pullTableIsLoadingMore_ = loading;
  if (!loadMoreTable_ || !loadMoreTable_->loadMoreFooter()) return;
  if (loading) {
    loadMoreTable_->loadMoreFooter()->startAnimatingWithScrollView(*loadMoreTable_);
  } else {
    loadMoreTable_->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*loadMoreTable_);
  }
}

void GroupDetailContainerController::loadMoreDataToTable() {
  reloadListData();
  // Tells the footer directly instead of using setPullTableIsLoadingMore, which would skip it when
  // the flag is already false.
  if (loadMoreTable_ && loadMoreTable_->loadMoreFooter()) {
    loadMoreTable_->loadMoreFooter()->egoRefreshScrollViewDataSourceDidFinishedLoading(*loadMoreTable_);
  }
  pullTableIsLoadingMore_ = false;
}

void GroupDetailContainerController::refreshDelegateDataSource(
    const std::shared_ptr<GroupDetailTabDataDelegate>& source) {
  // A null source leaves the present one in place, and the same source needs no reconnecting.
  if (!source || source == selectedController_) return;
  selectedController_ = source;
  if (!loadMoreTable_) return;
  // The table and its footer hold the source weakly; the members of this page keep it alive.
  loadMoreTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(source));
  loadMoreTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(source));
  if (loadMoreTable_->loadMoreFooter()) {
    // The footer has to follow the table. Otherwise a pull for more would still go to the tab that
    // was shown before.
    loadMoreTable_->loadMoreFooter()->setDelegate(std::weak_ptr<LoadMoreTableFooterDelegate>(source));
  }
}

// This page has nothing more to load itself; once a tab is connected, its own object receives this
// call.
void GroupDetailContainerController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {}

// ---- results ---------------------------------------------------------------------------------

void GroupDetailContainerController::changeCount(const char* key, int delta) {
  if (!realtimeDic_.isDictionary()) realtimeDic_ = base::Value::dictionary();
  // Figures are kept as text, so "12" with a delta of 1 becomes "13".
  realtimeDic_.set(key, std::to_string(realtimeDic_[key].intValue() + delta));
}

void GroupDetailContainerController::changeMemberCount(int delta) {
  // The count lives in two places: the live figures, and the record that handleInvteFriends
  // compares with the limit. Both have to move together.
  changeCount("member_count", delta);
  // The record's count stops at zero: "0" with a delta of -1 stays "0".
  dmGroup_->memberCount = std::to_string(std::max(0, base::Value(dmGroup_->memberCount).intValue() + delta));
}

// Every branch returns false, and nothing is done until a group is set. Most answers are matched
// by the group id in their address, because pages of other groups receive the same message types.
bool GroupDetailContainerController::handleMessage(int type, int result, base::Value arg) {
  if (!dmGroup_) return false;
  switch (type) {
    case kTaskMsgGroupRealTimeInfo:
      if (result != 0 || !isOwnResult(arg)) return false;
      realtimeDic_ = GroupDetailLiveFigures::figuresOfReply(arg);
      // The reply can know of a membership the local lookup misses, so its flag alone is enough
      // for the member buttons. A manager keeps the present bar.
      if (!isManager() && realtimeDic_["member_flag"].boolValue()) freshNavigationBar(true);
      reloadListData();
      return false;
    case kTaskMsgGroupInformation:
      if (!isOwnResult(arg)) return false;
      if (result == 0 && arg["group"].isDictionary()) {
        // Parsed into a new object, so no value of the previous record is carried over.
        auto fresh = base::make<DMGroup>();
        fresh->convertFromServerDictionary(arg["group"]);
        dmGroup_ = fresh;
        if (auto item = tabrinNavigationItem()) item->setTitle(dmGroup_->name);
        // The role is looked up again here, as this reply is not taken as proof of membership.
        freshNavigationBar(false);
        reloadListData();
      } else if (result == 2) {
        ResourceHandler::showToast(kDeletedToast);
      }
      return false;
    case kTaskMsgReadGroupAsync: {
      // The stored row of this group among the user's groups (other pages ask for theirs).
      const base::Value* row = nullptr;
      if (arg.isArray()) {
        for (const auto& candidate : *arg.arrayRef()) {
          // Compared as text, so an id stored as a number matches as well. The pointer stays valid
          // because arg belongs to this call and is not changed.
          if (candidate["_groups_id"].description() == dmGroup_->groupId) {
            row = &candidate;
            break;
          }
        }
      }
      if (!row) return false;
      // Written into the existing record rather than a new one, so whoever shares it sees the
      // stored values too.
      dmGroup_->convertFromDBDic(*row);
      // Being found among the user's groups counts as membership, so no lookup is needed.
      freshNavigationBar(true);
      reloadListData();
      return false;
    }
    case kTaskMsgAnnouncementsChanged:
      getLastAnnouncement(dmGroup_->groupId);
      return false;
    case kTaskMsgPushedGroupLeft:
      reloadListData();
      return false;
    case kTaskMsgPublishGroupPost:
      if (result != 0 || !isOwnResult(arg)) return false;
      // The user's new post is counted here at once, without asking for the figures again.
      changeCount("message_count", 1);
      reloadListData();
      return false;
    case kTaskMsgPostRequest:
      // Joining: ".../group/<id>/entergroup".
      if (result != 0 || !isOwnResult(arg) || pathPartFromEnd(arg, 1) != "entergroup") return false;
      changeMemberCount(1);
      // Membership is passed in as a fact, so the bar does not depend on whether the local store
      // has caught up.
      freshNavigationBar(true);
      reloadListData();
      return false;
    case kTaskMsgRemoveGroupMember:
      if (result != 0 || !isOwnResult(arg)) return false;
      changeMemberCount(-1);
      reloadListData();
      return false;
    case kTaskMsgGroupMembers:
      // The group is gone: this page leaves, whatever is shown above it stays.
      if (result == 4 && isOwnResult(arg)) leavePage(false);
      return false;
    case kTaskMsgDisbandGroup:
      if (result == 0 && isOwnResult(arg)) leavePage(true);
      return false;
    case kTaskMsgQuitGroup:
      // leaving_ is set by sendLeave, so the answer to a leave requested by another screen does
      // not close this page. It is cleared on failure too, and the user can try again.
      if (!isOwnResult(arg) || !leaving_) return false;
      leaving_ = false;
      if (result == 0) {
        leavePage(true);
      } else {
        ResourceHandler::showToast(kLeaveFailedToast);
      }
      return false;
    case kTaskMsgGroupChatSinceExit: {
      // The request ends in "group/<id>/spacemessage/<type>", which puts the id third from the
      // end.
      if (result != 0 || pathPartFromEnd(arg, 3) != dmGroup_->groupId) return false;
      auto bar = tabrinNavigationBar();
      const int index = chatItemIndex();
      // Only the manager and member bars have four buttons; a visitor's bar has no chat button to
      // mark.
      if (!bar || index < 0 || tabrinNavigationItem()->rightBarItems().size() != 4) return false;
      const base::Value messages = arg["myspace"]["messages"];
      // Called with false as well, so an old mark goes away when nothing new was found.
      bar->setItemMark(messages.isArray() && messages.count() > 0, index);
      return false;
    }
    default:
      return false;
  }
}

// Takes the page off the stack in one of three ways. On top it is simply popped. With A, this page
// and B on the stack, `withScreensAbove` goes back to A, while without it the stack becomes A and
// B and B stays visible. A page at the root with screens above it is removed in the second way, as
// there is nothing below to go back to.
void GroupDetailContainerController::leavePage(bool withScreensAbove) {
  auto nav = navigationController();
  if (!nav) return;
  // A copy, because the last branch erases from it before handing it back.
  auto stack = nav->viewControllers();
  const auto mine = std::find_if(stack.begin(), stack.end(), [this](const auto& c) { return c.get() == this; });
  if (mine == stack.end()) return;
  if (nav->topViewController().get() == this) {
    nav->popViewControllerAnimated(true);
  } else if (withScreensAbove && mine != stack.begin()) {
    nav->popToViewController(*(mine - 1), true);
  } else {
    stack.erase(mine);
    nav->setViewControllers(std::move(stack), false);
  }
}

// ---- information sections ------------------------------------------------------------------------

std::size_t GroupDetailContainerController::numberOfSectionsInTableView(ui::TableView&) { return kInfoSections; }

std::size_t GroupDetailContainerController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  // Each information section is a single row; sections beyond them are empty here.
  return section < kInfoSections ? 1 : 0;
}

double GroupDetailContainerController::heightForRowAtIndexPath(ui::TableView& tableView,
                                                               const ui::IndexPath& indexPath) {
  const double width = tableView.bounds().width();
  switch (indexPath.section) {
    case 0: return GroupHeaderCell::getCellHeihtWithMaxCellWidth(width);
    case 1: return GroupAnnouncementCell::getCellHeihtWithMaxCellWidth(width, std::string());
    // The last argument has to match the one given to loadData for this cell, so that the height
    // is measured for the form that is shown.
    case 2: return GroupDescCell::getCellHeihtWithMaxCellWidth(width, dmGroup_->desc, false);
    case 3: return GroupOtherInfoCell::getCellHeihtWithData(*dmGroup_);
    case kTabSection: return kTabStripHeight;
    default: return 44;
  }
}

std::shared_ptr<ui::TableViewCell> GroupDetailContainerController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const double width = tableView.bounds().width();
  // Read again on each request because the record can change while the cells are kept.
  const std::string kind = dmGroup_->getTypeName();
  switch (indexPath.section) {
    case 0:
      if (!headcell_) {
        headcell_ = base::make<GroupHeaderCell>(ui::TableViewCellStyle::Default, "GroupHeaderCell");
        // This cell, the description and the other information take no touches. The announcement
        // cell stays active because didSelectRowAtIndexPath opens a screen from it.
        headcell_->setUserInteractionEnabled(false);
        headcell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
      }
      headcell_->loadData(dmGroup_, width);
      return headcell_;
    case 1:
      if (!announcementCell_) {
        announcementCell_ = base::make<GroupAnnouncementCell>(ui::TableViewCellStyle::Default, "GroupAnnouncementCell");
        announcementCell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
      }
      announcementCell_->setTitle(base::format("%@公告", kind));
      // The text comes from the live figures, where getLastAnnouncement puts it or removes it.
      announcementCell_->loadData(realtimeDic_["announcement"].stringValue());
      return announcementCell_;
    case 2:
      if (!groupDescCell_) {
        groupDescCell_ = base::make<GroupDescCell>(ui::TableViewCellStyle::Default, "GroupDescCell");
        groupDescCell_->setUserInteractionEnabled(false);
        groupDescCell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
      }
      groupDescCell_->setTitle(base::format("%@介绍", kind));
      groupDescCell_->loadData(*dmGroup_, false);
      return groupDescCell_;
    case 3:
      if (!otherInfoCell_) {
        otherInfoCell_ = base::make<GroupOtherInfoCell>(ui::TableViewCellStyle::Default, "GroupOtherInfoCell");
        otherInfoCell_->setUserInteractionEnabled(false);
        otherInfoCell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
      }
      otherInfoCell_->setTitle(base::format("%@其他", kind));
      otherInfoCell_->loadData(dmGroup_);
      return otherInfoCell_;
    case kTabSection: return tabStripCell(tableView);
    // An unexpected section gets a plain cell, so the table is not handed a null pointer.
    default: return base::make<ui::TableViewCell>();
  }
}

std::shared_ptr<ui::TableViewCell> GroupDetailContainerController::tabStripCell(ui::TableView& tableView) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kTabCellIdentifier);
  if (!cell) {
    cell = base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kTabCellIdentifier);
    cell->contentView().setBackgroundColor(gfx::Color::fromRGB255(249, 249, 249));
  }
  // A reused cell still has the buttons of its last use, which would pile up under the new ones.
  // The loop runs over a copy because removing a view changes the list.
  for (const auto& child : std::vector<std::shared_ptr<ui::View>>(cell->contentView().subviews())) {
    child->removeFromSuperview();
  }
  // At a table width of 300 the buttons are 100 wide and start at 0, 100 and 200.
  const double third = tableView.bounds().width() / 3;
  static constexpr const char* kNames[] = {"帖子", "活动", "成员"};
  std::weak_ptr<GroupDetailContainerController> weak =
      std::static_pointer_cast<GroupDetailContainerController>(shared_from_this());
  for (int i = 0; i < 3; ++i) {
    auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(i * third, 0, third, kTabStripHeight));
    button->setTitle(GroupDetailLiveFigures::tabTitle(i, kNames[i], realtimeDic_), ui::kControlStateNormal);
    // The plain image belongs to the selected tab, and the "_touched" one to the tabs that are not
    // selected.
    button->setBackgroundImage(gfx::Image::named(kGroupDetailTabImages[i]), ui::kControlStateSelected);
    button->setBackgroundImage(gfx::Image::named(std::string(kGroupDetailTabImages[i]) + "_touched"),
                               ui::kControlStateNormal);
    // The selection is taken from selectIndx_ on each build, so a reload is enough to move the
    // highlight.
    button->setSelected(i == selectIndx_);
    button->setTitleColor(gfx::Color::fromRGB255(40, 109, 129), ui::kControlStateNormal);
    button->setTitleEdgeInsets(gfx::EdgeInsets(30, 0, 0, 0));
    button->titleLabel()->setFont(gfx::Font::systemFont(11));
    // selectDisplayType subtracts the same base to get the index back, so the two must change
    // together.
    button->setTag(kTabTagBase + i);
    button->addTarget(
        weak,
        [weak](ui::Control& sender) {
          if (auto self = weak.lock()) self->selectDisplayType(sender.tag());
        },
        ui::kControlEventTouchUpInside);
    cell->contentView().addSubview(button);
    tabButtons_[i] = button;
  }
  return cell;
}

// Gives null for an index outside 0 to 2, and also before the strip has been built for the first
// time.
ui::Button* GroupDetailContainerController::tabButton(int tab) const {
  return tab >= 0 && tab < 3 ? tabButtons_[tab].get() : nullptr;
}

void GroupDetailContainerController::didSelectRowAtIndexPath(ui::TableView& tableView,
                                                             const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Only the announcement row leads anywhere; other rows are just deselected.
  if (indexPath.section != 1) return;
  auto screen = base::make<AnnounceViewController>();
  screen->initWithJS(base::Value(std::static_pointer_cast<base::Object>(dmGroup_)));
  pushViewController(screen, true);
}

// ---- tabs and bar ------------------------------------------------------------------------------

void GroupDetailContainerController::selectDisplayType(int tag) {
  const int index = tag - kTabTagBase;
  // Tags outside the strip are ignored, and so is the tab already shown, which avoids a needless
  // reload.
  if (index < 0 || index > 2 || index == selectIndx_) return;
  selectIndx_ = index;
  auto me = std::static_pointer_cast<GroupDetailContainerController>(shared_from_this());
  // Makes a tab's object on first use and keeps it in the member passed by reference, so coming
  // back to a tab finds the same object with whatever it has loaded. The maker is a generic
  // parameter because each tab passes a lambda of its own type.
  auto made = [&](std::shared_ptr<GroupDetailTabDataDelegate>& slot, auto maker) {
    if (!slot) {
      auto source = maker();
      source->setContainerController(me);
      source->initWithGroup(dmGroup_);
      slot = source;
    }
    return slot;
  };
  std::shared_ptr<GroupDetailTabDataDelegate> source;
  switch (index) {
    case kActivitiesTab:
      source = made(activityDataDelegate_, [] { return base::make<GroupDetailActivityDataDelegate>(); });
      break;
    case kMembersTab:
      source = made(memberDataDelegate_, [] { return base::make<GroupDetailMemberDataDelegate>(); });
      break;
    // The posts object always exists at this point, since it is made together with the group.
    default: source = spaceDataDelegate_; break;
  }
  // The source has to change before the reload, or the table would ask the previous tab for its
  // rows.
  refreshDelegateDataSource(source);
  reloadListData();
}

void GroupDetailContainerController::getLastAnnouncement(const std::string& groupId) {
  // The read is synchronous, so the text is in place when the table is reloaded at the end.
  const base::Value text = sendMessageSync(kTaskMsgGroupLastAnnouncement, base::Value(groupId));
  if (!realtimeDic_.isDictionary()) realtimeDic_ = base::Value::dictionary();
  if (text.isString() && !text.stringValue().empty()) {
    realtimeDic_.set("announcement", text);
  } else {
    // Removing the key keeps a withdrawn announcement from staying on the page.
    realtimeDic_.removeKey("announcement");
  }
  reloadListData();
}

// Rebuilds the right side of the bar from the role. The manager test comes first, so
// `treatAsMember` cannot reduce a manager to the member buttons; for everybody else it replaces
// the lookup of the role.
void GroupDetailContainerController::freshNavigationBar(bool treatAsMember) {
  if (!dmGroup_ || !tabrinNavigationItem()) return;
  using Action = void (GroupDetailContainerController::*)();
  std::vector<std::pair<const char*, Action>> actions;
  if (isManager()) {
    // The positions matter: chatItemIndex counts on the chat button being fourth for a manager and
    // third for a member.
    actions = {{"发布", &GroupDetailContainerController::publish},
               {"邀请", &GroupDetailContainerController::handleInvteFriends},
               {"修改", &GroupDetailContainerController::modifyGroup},
               {"群聊", &GroupDetailContainerController::enterGroupChat}};
  } else {
    const int role = treatAsMember ? MyGroupHandler::kMember
                                   : base::make<MyGroupHandler>()->getMyTypeInGroup(base::Value(dmGroup_->groupId));
    if (role == MyGroupHandler::kMember) {
      actions = {{"发布", &GroupDetailContainerController::publish},
                 {"邀请", &GroupDetailContainerController::handleInvteFriends},
                 {"群聊", &GroupDetailContainerController::enterGroupChat},
                 {"退出", &GroupDetailContainerController::exitGroup}};
    } else {
      // Any role other than member, not just an outsider, gets the single join button.
      actions = {{"加入", &GroupDetailContainerController::enterGroup}};
    }
  }
  std::weak_ptr<GroupDetailContainerController> weak =
      std::static_pointer_cast<GroupDetailContainerController>(shared_from_this());
  TabrinNavigationItem::Items items;
  for (const auto& [title, action] : actions) {
    // The action is copied into a capture of its own, because a structured binding cannot be
    // captured by name in C++17. The weak pointer makes a tap after the page is gone do nothing.
    auto item = TabrinBarActionInvokeItem::create(weak, [weak, action = action](TabrinBarItem&) {
      if (auto self = weak.lock()) ((*self).*action)();
    });
    item->setItemTitle(title);
    items.push_back(item);
  }
  tabrinNavigationItem()->setRightBarItems(items);
  // Setting the items alone is not relied on; a bar that already exists is laid out again from the
  // item.
  if (auto bar = tabrinNavigationBar()) bar->reconfigWithNavigationItem(*tabrinNavigationItem());
}

// Four buttons mean a manager or a member, so any other number gives -1. The result is 3 or 2,
// counted from zero in the order freshNavigationBar uses.
int GroupDetailContainerController::chatItemIndex() const {
  const auto& items = const_cast<GroupDetailContainerController*>(this)->tabrinNavigationItem()->rightBarItems();
  if (items.size() != 4) return -1;
  return isManager() ? 3 : 2;
}

// ---- actions -----------------------------------------------------------------------------------

void GroupDetailContainerController::pushScreenNamed(const char* name, const base::Value& argument) {
  const base::Class* cls = base::Class::named(name);
  // The class is checked before an instance is made, so an unknown name or a class that is no
  // screen is logged and nothing opens.
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) {
    TLOG_WARN("<WARN>(%d): no screen %@ to open", __LINE__, std::string(name));
    return;
  }
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  screen->initWithJS(argument);
  pushViewController(screen, true);
}

void GroupDetailContainerController::publish() {
  // A manager chooses between a post and an activity; a member goes straight to writing a post.
  if (isManager()) {
    publishSheet_ = ui::ActionSheet::create(
        "发布", std::weak_ptr<ui::ActionSheetDelegate>(std::static_pointer_cast<GroupDetailContainerController>(
                    shared_from_this())),
        "取消", "", {"发布帖子", "发布活动"});
    publishSheet_->showInView(view().get());
    return;
  }
  auto composer = base::make<WriteSpaceController>(WriteSpaceController::kGroupSpace, dmGroup_->groupId);
  composer->setSpaceMessageType(GroupDetailSpaceDataDelegate::kPostMessageType);
  pushViewController(composer, true);
}

void GroupDetailContainerController::clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) {
  // Buttons are told apart by their distance from the first choice: with that at 1, button 1
  // writes a post and button 2 creates an activity. A negative index means the sheet has no
  // choices.
  const int first = actionSheet.firstOtherButtonIndex();
  if (first < 0 || buttonIndex == actionSheet.cancelButtonIndex()) return;
  if (buttonIndex == first) {
    auto composer = base::make<WriteSpaceController>(WriteSpaceController::kGroupSpace, dmGroup_->groupId);
    composer->setSpaceMessageType(GroupDetailSpaceDataDelegate::kPostMessageType);
    pushViewController(composer, true);
  } else if (buttonIndex == first + 1) {
    pushScreenNamed(kCreateActivityScreen,
                    base::Value::dictionary(
                        {{"schoolGroupId", CampusSingleton::sharedInstance()->student()["school_group_id"]},
                         {"leagueID", base::Value(dmGroup_->groupId)}}));
  }
}

// Asks a question and runs `then` only if it is confirmed. pendingAlert_ keeps the alert alive
// until it is dismissed.
void GroupDetailContainerController::askThen(const std::string& title, const std::string& message,
                                             void (GroupDetailContainerController::*then)()) {
  pendingAlert_ = TinyAlertView::create(title, message, "取消", {"确定"});
  std::weak_ptr<GroupDetailContainerController> weak =
      std::static_pointer_cast<GroupDetailContainerController>(shared_from_this());
  // Read now so that the callback needs no pointer to the alert, which would make the alert own
  // itself.
  const int cancel = pendingAlert_->cancelButtonIndex();
  pendingAlert_->setDidDismissWithButtonIndex([weak, then, cancel](int index) {
    auto self = weak.lock();
    if (!self) return;
    // Cleared before the action runs, so an action that asks another question would not lose its
    // new alert.
    self->pendingAlert_.reset();
    if (index >= 0 && index != cancel) ((*self).*then)();
  });
  pendingAlert_->show();
}

void GroupDetailContainerController::handleInvteFriends() {
  const std::string count = dmGroup_->memberCount;
  // A group without a stated limit is taken to hold 20 members.
  const std::string limit = dmGroup_->max_member.empty() ? std::string("20") : dmGroup_->max_member;
  // Compared as numbers, not as text. With 20 of 20 members the user is warned first and may still
  // go on; with 19 of 20 the picker opens directly, as it does when the count is empty.
  if (!count.empty() && base::Value(count).intValue() == base::Value(limit).intValue()) {
    askThen(kFullTitle, kFullMessage, &GroupDetailContainerController::enterInviteController);
    return;
  }
  enterInviteController();
}

void GroupDetailContainerController::enterInviteController() {
  TLOG_DEBUG("<DEBUG>(%d): inviete friend", __LINE__);
  // The members are read before the picker opens, so that those already in the group can be left
  // out of the choice.
  const base::Value rows = sendMessageSync(kTaskMsgReadGroupMembers, base::Value(dmGroup_->groupId));
  std::vector<std::string> except;
  rows.forEachItem([&](const base::Value& row) { except.push_back(row["_group_members_user_id"].description()); });
  auto picker = base::make<InviteFriendViewController>();
  picker->setExcept(std::move(except));
  picker->setDelegate(std::weak_ptr<InviteFriendDelegate>(
      std::static_pointer_cast<GroupDetailContainerController>(shared_from_this())));
  pushViewController(picker, true);
}

void GroupDetailContainerController::confirmInviteFriend(const base::Value& dic) {
  // The group id comes first in the array, followed by the picker's choice as it was given.
  sendMessage(kTaskMsgInviteGroupMembers, base::Value::array({base::Value(dmGroup_->groupId), dic}));
}

void GroupDetailContainerController::modifyGroup() {
  pushScreenNamed(kEditorScreen, base::Value::dictionary({{"group", base::Value(std::static_pointer_cast<base::Object>(
                                                                        dmGroup_->copy()))}}));
}

void GroupDetailContainerController::enterGroupChat() {
  auto chat = base::make<GroupChatContainerController>();
  // The chat receives the page's own record and not a copy, so both work on the same object.
  chat->initWithJS(base::Value::dictionary({{"groupData", base::Value(std::static_pointer_cast<base::Object>(dmGroup_))}}));
  pushViewController(chat, true);
}

void GroupDetailContainerController::exitGroup() {
  // Only the question is shown here; the request goes out from sendLeave after confirmation.
  askThen("", base::format(kLeaveQuestion, dmGroup_->getTypeName()), &GroupDetailContainerController::sendLeave);
}

void GroupDetailContainerController::sendLeave() {
  // Must be set before sending, because handleMessage ignores an answer to a leave while this is
  // false.
  leaving_ = true;
  sendMessage(kTaskMsgQuitGroup, base::Value(dmGroup_->groupId));
}

void GroupDetailContainerController::enterGroup() {
  // Guests are stopped before the type is looked at, so neither way of joining sends anything for
  // them.
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  // Type 0 joins at once and type 1 opens the request dialog. Any other value, including a text
  // that is no number and so gives -1, does nothing.
  const int type = groupDetailWholeNumber(dmGroup_->type);
  if (type == 0) {
    sendMessage(kTaskMsgPostRequest, base::Value(ApiURL::user("/enterprise/1/group/%@/entergroup", {dmGroup_->groupId})));
  } else if (type == 1) {
    const ui::View* parent = view() ? view()->superview() : nullptr;
    // The dialog covers the parent view if there is one, else this view, and gets an empty size
    // without either.
    const gfx::Size size = parent ? parent->frame().size : (view() ? view()->frame().size : gfx::Size());
    requestAlert_ = GroupRequestAlertView::create(gfx::Rect(gfx::Point(0, 0), size));
    requestAlert_->setDelegate(std::weak_ptr<AdvanceAlertDelegate>(
        std::static_pointer_cast<GroupDetailContainerController>(shared_from_this())));
    requestAlert_->setAlterView(dmGroup_);
    requestAlert_->show();
  }
}

void GroupDetailContainerController::AcceptClick(const base::Value& data) {
  // Sends the group id first and the text from the dialog second, as an array of two.
  sendMessage(kTaskMsgRequestEnterGroup,
              base::Value::array({base::Value(dmGroup_->groupId), base::Value(data.stringValue())}));
}

// The request is sent only on acceptance, so there is nothing to take back.
void GroupDetailContainerController::RejectClick(const base::Value&) {}
