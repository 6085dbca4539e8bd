/*
 * Feeds the table of a group's page with one tab's list: posts, activities or members. The shared
 * base answers the table for its own section and hands the other sections to the container page,
 * while each subclass supplies the requests, the rows and what a tap does. The row arrays are
 * filled only from the local store: start() reads it and asks the server, and a later "stored"
 * report makes getDataFromDB() replace the whole array and reload the page. Server results are
 * matched to the group by the address they answer, and beforeTime_ carries the position for
 * loading further pages.
 */
#include "UI/Group/Controllers/GroupDetailDataDelegates.h"

#include <algorithm>

#include "Platform/Base/Object.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMActivity.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMGroupSpace.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Activity/Controllers/ActiveDetailNewController.h"
#include "UI/Activity/Controllers/MajorActivityDetailController.h"
#include "UI/Activity/Views/ActivityItemCell.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/DigPost/Controllers/PostBrowserController.h"
#include "UI/Group/Controllers/GroupDetailContainerController.h"
#include "UI/Group/Controllers/GroupDetailLiveFigures.h"
#include "UI/Group/Views/GroupMemberCell.h"
#include "UI/Group/Views/GroupSpaceListCell.h"
#include "UI/Main/View/PullViewScrollRelay.h"

BASE_REGISTER_CLASS(GroupDetailTabDataDelegate, BaseViewController)
BASE_REGISTER_CLASS(GroupDetailSpaceDataDelegate, GroupDetailTabDataDelegate)
BASE_REGISTER_CLASS(GroupDetailActivityDataDelegate, GroupDetailTabDataDelegate)
BASE_REGISTER_CLASS(GroupDetailMemberDataDelegate, GroupDetailTabDataDelegate)

namespace {

// A part of the path of the request a result answers, counted from the end (1 the last).
std::string groupDetailTabPathPart(const base::Value& arg, std::size_t fromEnd) {
  // For ".../group/77/spacemessage/2004" part 1 is "2004" and part 3 is "77". An argument that is
  // no dictionary gives an empty part, which isOwnResult can never match because it rules out an
  // empty group id.
  return arg.isDictionary() ? GroupDetailLiveFigures::pathPartFromEnd(arg[UpLoadResource::kKeyURL].stringValue(), fromEnd)
                            : std::string();
}

// Separates a result that names no request at all from one that names another group's; the "more"
// case of the activities treats the two differently.
bool groupDetailTabHasURL(const base::Value& arg) {
  return arg.isDictionary() && !arg[UpLoadResource::kKeyURL].stringValue().empty();
}

std::string groupDetailTabUserID() { return CampusSingleton::sharedInstance()->currentUserID(); }

}  // namespace

// ---- the family ------------------------------------------------------------------------------

GroupDetailTabDataDelegate::GroupDetailTabDataDelegate() = default;
GroupDetailTabDataDelegate::~GroupDetailTabDataDelegate() = default;

// start() is virtual and runs only once a group is set. The subclasses' requests and store reads
// use dmGroup_ without a null check and rest on this; with a null group nothing is sent or read.
void GroupDetailTabDataDelegate::initWithGroup(std::shared_ptr<DMGroup> group) {
  dmGroup_ = std::move(group);
  if (dmGroup_) start();
}

std::shared_ptr<ui::TableViewCell> GroupDetailTabDataDelegate::ownCell(ui::TableView&, std::size_t) {
  return base::make<ui::TableViewCell>();
}

// fromEnd depends on the address: 3 for posts, 2 for activities, 1 for members. A change to a
// request's path must change the number in the matching handleMessage case too. Without the check
// for an empty groupId, a result lacking an address would count as a match.
bool GroupDetailTabDataDelegate::isOwnResult(const base::Value& arg, std::size_t fromEnd) const {
  return dmGroup_ && !dmGroup_->groupId.empty() && groupDetailTabPathPart(arg, fromEnd) == dmGroup_->groupId;
}

// The page is looked up on each call. With no page there is nothing to reload, but the new rows
// are already in the subclass's array for the next time the table asks.
void GroupDetailTabDataDelegate::reloadPage() {
  if (auto page = containerController()) page->reloadListData();
}

void GroupDetailTabDataDelegate::pushOnPage(const std::shared_ptr<ui::ViewController>& screen) {
  auto page = containerController();
  auto nav = page ? page->navigationController() : nullptr;
  if (nav && screen) nav->pushViewController(screen, true);
}

// The page counts its own sections and the one added is this source's list. Without a page the
// constant stands in for that count, and those sections then report 0 rows.
std::size_t GroupDetailTabDataDelegate::numberOfSectionsInTableView(ui::TableView& tableView) {
  auto page = containerController();
  return (page ? page->numberOfSectionsInTableView(tableView) : GroupDetailContainerController::kInfoSections) + 1;
}

std::size_t GroupDetailTabDataDelegate::numberOfRowsInSection(ui::TableView& tableView, std::size_t section) {
  if (section == kOwnSection) return listCount();
  auto page = containerController();
  return page ? page->numberOfRowsInSection(tableView, section) : 0;
}

std::shared_ptr<ui::TableViewCell> GroupDetailTabDataDelegate::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                     const ui::IndexPath& indexPath) {
  // ownCell indexes the subclass's array unchecked, so the bound is tested here. A row past the
  // end, for example one asked for after a shorter list replaced the old one, gets a blank cell.
  if (indexPath.section == kOwnSection) {
    if (indexPath.row < listCount()) return ownCell(tableView, indexPath.row);
    return base::make<ui::TableViewCell>();
  }
  auto page = containerController();
  return page ? page->cellForRowAtIndexPath(tableView, indexPath) : base::make<ui::TableViewCell>();
}

double GroupDetailTabDataDelegate::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Same bound as for the cells: ownHeight may read the row's data, so a row past the end is 0
  // high and never reaches it.
  if (indexPath.section == kOwnSection) return indexPath.row < listCount() ? ownHeight(tableView, indexPath.row) : 0;
  auto page = containerController();
  return page ? page->heightForRowAtIndexPath(tableView, indexPath) : 0;
}

void GroupDetailTabDataDelegate::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  if (indexPath.section != kOwnSection) {
    if (auto page = containerController()) page->didSelectRowAtIndexPath(tableView, indexPath);
    return;
  }
  // Only rows of the own section are deselected here; for the others the page gets the tap
  // untouched. The row is tested against the current count before ownSelect, which indexes without
  // checking.
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row < listCount()) ownSelect(indexPath.row);
}

void GroupDetailTabDataDelegate::scrollViewDidScroll(ui::ScrollView& scrollView) {
  auto page = containerController();
  // The footer belongs to the page's load-more table, so both the page and that table must exist
  // before it is fetched.
  if (page && page->loadMoreTable()) {
    PullViewScrollRelay::didScroll(scrollView, nullptr, page->loadMoreTable()->loadMoreFooter().get());
  }
}

void GroupDetailTabDataDelegate::scrollViewDidEndDragging(ui::ScrollView& scrollView, bool) {
  auto page = containerController();
  if (page && page->loadMoreTable()) {
    PullViewScrollRelay::didEndDragging(scrollView, nullptr, page->loadMoreTable()->loadMoreFooter().get());
  }
}

// An empty list has no last row to continue from, so pulling the footer starts nothing.
bool GroupDetailTabDataDelegate::LoadMoreTableShouldBegin(LoadMoreTableFooterView&) { return listCount() > 0; }

void GroupDetailTabDataDelegate::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // The loading state is set before the request because an answer can come at once: finishNextPage
  // clears the state only if it is already on, and setting it afterwards could leave the footer
  // loading.
  setPullTableIsLoadingMore(true);
  requestMoreData();
}

void GroupDetailTabDataDelegate::loadMoreDataToTable() {
  if (auto page = containerController()) page->loadMoreDataToTable();
}

void GroupDetailTabDataDelegate::setPullTableIsLoadingMore(bool loading) {
  if (auto page = containerController()) page->setPullTableIsLoadingMore(loading);
}

void GroupDetailTabDataDelegate::takeBefore(const base::Value& list) {
  const base::Value before = list["before"];
  // A reply whose "before" is absent, null or empty leaves the old position in place, so the next
  // request still has a place to go on from. The value is kept as text because it goes straight
  // into the address: a "before" of 1400 becomes "before=1400".
  if (before.isPresent() && !before.isNull() && !before.description().empty()) beforeTime_ = before.description();
}

void GroupDetailTabDataDelegate::noMoreData(const char* toast) {
  ResourceHandler::showToast(toast);
  // The page is told after kNoMoreDelay rather than at once, so the loading state set by the
  // footer's trigger stays up for that time. The lambda holds a bare this; the weak reference
  // passed beside it is what ties the call to this object's life.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kNoMoreDelay, [this] { loadMoreDataToTable(); });
}

// Ends one "load more" round. The position moves on only after a success, so after a failure the
// same page can be asked for again. The loading state is cleared in either case, or the footer
// would stay busy after an error.
void GroupDetailTabDataDelegate::finishNextPage(int result, const base::Value& list) {
  if (result == 0 && list.isDictionary()) {
    if (list["all"].description() == "true") ResourceHandler::showToast(kNoMorePostsToast);
    takeBefore(list);
  }
  auto page = containerController();
  if (page && page->pullTableIsLoadingMore()) page->setPullTableIsLoadingMore(false);
}

// ---- posts -----------------------------------------------------------------------------------

GroupDetailSpaceDataDelegate::GroupDetailSpaceDataDelegate() = default;
GroupDetailSpaceDataDelegate::~GroupDetailSpaceDataDelegate() = default;

void GroupDetailSpaceDataDelegate::start() {
  // The store is read before the request goes out, so posts kept from earlier show while the reply
  // is on its way.
  getDataFromDB();
  sendMessage(kTaskMsgGroupPostsFirstPage,
              base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/%@?after=1&limit=%@",
                                       {dmGroup_->groupId, std::to_string(kPostMessageType),
                                        std::to_string(kPageLimit)})));
}

void GroupDetailSpaceDataDelegate::getDataFromDB() {
  // The rows are collected in a local vector and swapped in whole, followed at once by a reload,
  // so the table's row numbers and spaceArray_ agree again. A group with nothing stored ends up
  // with an empty list.
  const base::Value rows = sendMessageSync(kTaskMsgReadGroupPosts, base::Value(dmGroup_->groupId));
  std::vector<std::shared_ptr<DMGroupSpace>> posts;
  rows.forEachItem([&](const base::Value& row) {
    auto post = base::make<DMGroupSpace>();
    post->convertFromGroupDBDic(row);
    posts.push_back(std::move(post));
  });
  spaceArray_ = std::move(posts);
  reloadPage();
}

void GroupDetailSpaceDataDelegate::requestMoreData() {
  // The position stays empty until a page's reply has brought a "before". Until then no request is
  // sent, and the footer is released through the delayed path of noMoreData.
  if (beforeTime_.empty()) {
    noMoreData(kNoMorePostsToast);
    return;
  }
  sendMessage(kTaskMsgGroupPostsNextPage,
              base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/%@?before=%@&limit=%@",
                                       {dmGroup_->groupId, std::to_string(kPostMessageType), beforeTime_,
                                        std::to_string(kPageLimit)})));
}

bool GroupDetailSpaceDataDelegate::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgGroupPostsFirstPage:
      // ".../group/<id>/spacemessage/2004"
      if (!isOwnResult(arg, 3) || result != 0) return false;
      // The reply is not shown directly: its position is kept here, the rows go to the store, and
      // the report of that save brings them back through getDataFromDB. After a failure the posts
      // already shown stay.
      takeBefore(arg["myspace"]);
      sendMessage(kTaskMsgSaveGroupPosts, arg);
      return false;
    case kTaskMsgGroupPostsNextPage: {
      // Ownership is tested before finishNextPage, even for failures: another group's result would
      // otherwise end this page's loading state and move its position.
      if (!isOwnResult(arg, 3)) return false;
      const base::Value list = arg["myspace"];
      finishNextPage(result, list);
      // Only a page with at least one message is handed to the store. An empty page changes no
      // rows, so it causes neither a save nor a reread.
      if (result == 0 && list["messages"].isArray() && list["messages"].count() > 0) {
        sendMessage(kTaskMsgSaveMoreGroupPosts, arg);
      }
      return false;
    }
    case kTaskMsgSaveGroupPosts:
    case kTaskMsgSaveMoreGroupPosts:
    case kTaskMsgGroupPostsStored:
      // The store's reports name no group; reading this group's posts again is right for any.
      if (result == 0) getDataFromDB();
      return false;
    default:
      return false;
  }
}

std::shared_ptr<ui::TableViewCell> GroupDetailSpaceDataDelegate::ownCell(ui::TableView& tableView, std::size_t row) {
  auto cell = std::dynamic_pointer_cast<GroupSpaceListCell>(
      tableView.dequeueReusableCellWithIdentifier(GroupSpaceListCell::kReuseIdentifier));
  // The cast gives null when the table has no cell to reuse. What holds for every row is set once
  // at creation; the post itself is set below on each use, since a reused cell still shows its
  // former row.
  if (!cell) {
    cell = base::make<GroupSpaceListCell>(GroupSpaceListCell::kReuseIdentifier);
    cell->setCanNotBeDeleted(true);
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->updateWithFriendNews(spaceArray_[row]);
  return cell;
}

// The height comes from the same post and the table's current width, so it has to be worked out
// per row, unlike the fixed heights of the other two lists.
double GroupDetailSpaceDataDelegate::ownHeight(ui::TableView& tableView, std::size_t row) {
  return GroupSpaceListCell::cellHeightForFriendNews(*spaceArray_[row], tableView.bounds().width());
}

void GroupDetailSpaceDataDelegate::ownSelect(std::size_t row) {
  auto browser = base::make<PostBrowserController>();
  browser->initWithMessageData(base::Value(std::static_pointer_cast<base::Object>(spaceArray_[row])));
  browser->setUsedForType(kBrowserUseType);
  browser->setIsInSpecialArea(false);
  pushOnPage(browser);
}

// ---- activities ------------------------------------------------------------------------------

GroupDetailActivityDataDelegate::GroupDetailActivityDataDelegate() = default;
GroupDetailActivityDataDelegate::~GroupDetailActivityDataDelegate() = default;

void GroupDetailActivityDataDelegate::start() {
  sendMessage(kTaskMsgOrganisationActivities,
              base::Value(ApiURL::user("/campus/activity/%@/community?after=1&limit=%@",
                                       {dmGroup_->groupId, std::to_string(kPageLimit)})));
  // Read without waiting for the reply, so activities already stored fill the table first.
  getDataFromDB();
}

void GroupDetailActivityDataDelegate::getDataFromDB() {
  const base::Value rows = sendMessageSync(kTaskMsgReadOrganisationActivities, base::Value(dmGroup_->groupId));
  std::vector<std::shared_ptr<DMActivity>> activities;
  rows.forEachItem([&](const base::Value& row) {
    auto activity = base::make<DMActivity>();
    activity->convertFromDBDic(row);
    activities.push_back(std::move(activity));
  });
  activityArray_ = std::move(activities);
  reloadPage();
}

void GroupDetailActivityDataDelegate::requestMoreData() {
  // Here beforeTime_ only tells whether a page has brought a position yet; its value is not put
  // into the address, unlike in the posts' request.
  if (beforeTime_.empty()) {
    noMoreData(kNoMoreToast);
    return;
  }
  // The engine puts the list's stored position in place of "before=0".
  sendMessage(kTaskMsgOrganisationActivitiesMore,
              base::Value(ApiURL::user("/campus/activity/%@/community?before=0&limit=%@",
                                       {dmGroup_->groupId, std::to_string(kPageLimit)})));
}

bool GroupDetailActivityDataDelegate::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgOrganisationActivities:
      // ".../campus/activity/<id>/community"
      if (!isOwnResult(arg, 2)) return false;
      if (result == 0) {
        // Only the position is taken from the reply. The rows come with the "stored" reports
        // below, which read the store again.
        takeBefore(arg["infoes"]);
      } else {
        ResourceHandler::showToast(kNetworkToast);
      }
      return false;
    case kTaskMsgOrganisationActivitiesMore: {
      // A list the engine knows to be complete is answered at once without a reply: it can only
      // be the page this source is loading.
      auto page = containerController();
      // A result without an address is accepted only by the source whose tab is selected, so one
      // for a tab out of view does not end a loading round here. A result that has an address must
      // still name this group: one for another group fails both tests.
      const bool unnamed = !groupDetailTabHasURL(arg) && page && page->selectedController().get() == this;
      if (!unnamed && !isOwnResult(arg, 2)) return false;
      finishNextPage(result, arg["infoes"]);
      return false;
    }
    case kTaskMsgOrganisationActivitiesStored:
    case kTaskMsgActivityStored:
      // The report is not matched to a group; the read itself asks for this group's id, so a
      // report about another group costs only a reload.
      if (result == 0) getDataFromDB();
      return false;
    case kTaskMsgCreditsAction257: {
      // Without a sign-up of this screen under way the result is none of its concern. Otherwise
      // the last part of the address must be the activity's id: for ".../campus/activity/12/345"
      // that is "345".
      if (!signingUp_) return false;
      const std::string id = groupDetailTabPathPart(arg, 1);
      if (id.empty() || id != signingUp_->activityId.description()) return false;
      if (result == 0) {
        // The shown activity is changed in place, so the row is right without reading the store.
        // The count goes through an integer and back to text: "7" becomes 8 and is kept as "8".
        signingUp_->userSum = base::Value(std::to_string(signingUp_->userSum.intValue() + 1));
        signingUp_->enterFlag = base::Value("true");
        ResourceHandler::showToast(kSignedUpToast, true);
      } else if (result == 3) {
        // Result 3 means the user had already signed up, so only the flag is set and the count
        // stays as it is.
        signingUp_->enterFlag = base::Value("true");
        ResourceHandler::showToast(kAlreadySignedUpToast, true);
      }
      // Cleared for every result that names this activity, failures included, so that a repeated
      // result cannot raise the count twice.
      signingUp_.reset();
      reloadPage();
      return false;
    }
    default:
      return false;
  }
}

void GroupDetailActivityDataDelegate::signUp(int tag) {
  // Undoes the tag set in ownCell: row 3 carries kLogoTagBase + 3 and comes back as 3. The range
  // test covers a tag that no longer fits the list.
  const int row = tag - kLogoTagBase;
  if (row < 0 || static_cast<std::size_t>(row) >= activityArray_.size()) return;
  // The shared pointer keeps the activity alive until its result arrives, even if activityArray_
  // is replaced in between.
  signingUp_ = activityArray_[static_cast<std::size_t>(row)];
  auto action = base::make<CreditsAction>();
  // The group part of this address is the student's "school_group_id", not dmGroup_'s id. That is
  // why the result is recognised by the activity's id at the end and not by isOwnResult.
  action->initWithUrl(ApiURL::user("/campus/activity/%@/%@",
                                   {CampusSingleton::sharedInstance()->student()["school_group_id"].description(),
                                    signingUp_->activityId.description()}),
                      "POST");
  sendMessage(kTaskMsgCreditsAction257, base::Value(std::static_pointer_cast<base::Object>(action)));
}

std::shared_ptr<ui::TableViewCell> GroupDetailActivityDataDelegate::ownCell(ui::TableView& tableView,
                                                                            std::size_t row) {
  auto cell = std::dynamic_pointer_cast<ActivityItemCell>(tableView.dequeueReusableCellWithIdentifier("ActivityItemCell"));
  if (!cell) {
    cell = base::make<ActivityItemCell>(ui::TableViewCellStyle::Default, "ActivityItemCell");
    std::weak_ptr<GroupDetailActivityDataDelegate> weak =
        std::static_pointer_cast<GroupDetailActivityDataDelegate>(shared_from_this());
    // Attached once, when the cell is made; adding it on every reuse would run signUp several
    // times for one tap. The row is read from the button's tag at the time of the tap, and the
    // weak pointer lets the source go while cells still exist.
    cell->logoBtn().addTarget(
        weak,
        [weak](ui::Control& sender) {
          if (auto self = weak.lock()) self->signUp(sender.tag());
        },
        ui::kControlEventTouchUpInside);
  }
  // Set on every use, because a reused cell still carries the tag of the row it showed before.
  cell->logoBtn().setTag(static_cast<int>(row) + kLogoTagBase);
  cell->updateActivityData(std::static_pointer_cast<base::Object>(activityArray_[row]));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

double GroupDetailActivityDataDelegate::ownHeight(ui::TableView&, std::size_t) { return ActivityItemCell::cellHeight(); }

void GroupDetailActivityDataDelegate::ownSelect(std::size_t row) {
  const auto& activity = activityArray_[row];
  // Templates 1 and 2 have screens of their own; any other value opens the general activity
  // screen.
  switch (activity->template_.intValue()) {
    case 1: {
      auto screen = base::make<MajorActivityDetailController>();
      screen->initWithActivityData(activity);
      screen->setTitle(activity->name.description());
      pushOnPage(screen);
      return;
    }
    case 2: {
      // Guests are turned away before the screen is even created; the message carries the page
      // they were on.
      if (CampusSingleton::sharedInstance()->isGuestUser()) {
        Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(containerController()));
        return;
      }
      const base::Class* cls = base::Class::named(kContestScreen);
      // The screen is known only by its class name, so the lookup, the base class and the created
      // object are each checked. If one of them fails, the tap does nothing.
      if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return;
      auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
      if (!screen) return;
      screen->initWithJS(base::Value::dictionary({{"title", activity->name}}));
      pushOnPage(screen);
      return;
    }
    default: {
      auto screen = base::make<ActiveDetailNewController>();
      screen->initWithActivity(activity);
      pushOnPage(screen);
      return;
    }
  }
}

// ---- members ---------------------------------------------------------------------------------

GroupDetailMemberDataDelegate::GroupDetailMemberDataDelegate() = default;
GroupDetailMemberDataDelegate::~GroupDetailMemberDataDelegate() = default;

void GroupDetailMemberDataDelegate::start() {
  // Stored members show first; the request then asks for up to kMemberLimit of them. The group's
  // id is the last path part of this address.
  getDataFromDB();
  sendMessage(kTaskMsgGroupMembers, base::Value(ApiURL::user("/enterprise/1/group/%@?after=1&limit=%@",
                                                             {dmGroup_->groupId, std::to_string(kMemberLimit)})));
}

void GroupDetailMemberDataDelegate::getDataFromDB() {
  const base::Value rows = sendMessageSync(kTaskMsgReadGroupMembers, base::Value(dmGroup_->groupId));
  std::vector<base::Value> members;
  rows.forEachItem([&](const base::Value& row) { members.push_back(row); });
  // The creator leads the list, whatever order the store gives.
  const auto creator = std::find_if(members.begin(), members.end(), [this](const base::Value& row) {
    // An empty createrId matches nobody; without that test a row with an empty user id could be
    // taken for the creator.
    return !dmGroup_->createrId.empty() && row["_group_members_user_id"].description() == dmGroup_->createrId;
  });
  // Moves the creator to the front and keeps the others in order: with the creator C, [a, b, C, d]
  // becomes [C, a, b, d]. A creator missing from the rows leaves the list as stored.
  if (creator != members.end()) std::rotate(members.begin(), creator, creator + 1);
  memberArray_ = std::move(members);
  reloadPage();
}

bool GroupDetailMemberDataDelegate::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgGroupMembers:
      // ".../group/<id>?after=1&limit=500"
      if (!isOwnResult(arg, 1) || result != 0) return false;
      // The members also go by way of the store: this saves them, and the "stored" report below
      // triggers the reading. A failed request leaves the shown list alone.
      sendMessage(kTaskMsgSaveGroupMembers, arg);
      return false;
    case kTaskMsgGroupMembersStored:
      if (result == 0) getDataFromDB();
      return false;
    default:
      return false;
  }
}

// The right to remove is judged by the group's manager, while the list's order and the creator
// mark in ownCell go by createrId. A group without a manager passes an empty id.
bool GroupDetailMemberDataDelegate::showsRemoveButton(const base::Value& member) const {
  const std::string manager = dmGroup_->manager ? dmGroup_->manager->user_id : std::string();
  return GroupMemberCell::removeButtonVisible(manager, groupDetailTabUserID(),
                                              member["_group_members_user_id"].description());
}

// Only sends the request. memberArray_ is not touched, so the row stays until the store is read
// again.
void GroupDetailMemberDataDelegate::actionClick(int tag) {
  const int row = tag - GroupMemberCell::kRemoveTagBase;
  if (row < 0 || static_cast<std::size_t>(row) >= memberArray_.size()) return;
  const base::Value& member = memberArray_[static_cast<std::size_t>(row)];
  // The values are told apart by position alone: group id, the member's user id, then the row's
  // "_group_members_id". Keep the order.
  Global::sendMessage(kTaskMsgRemoveGroupMember,
                      base::Value::array({base::Value(dmGroup_->groupId), member["_group_members_user_id"],
                                          member["_group_members_id"]}));
}

std::shared_ptr<ui::TableViewCell> GroupDetailMemberDataDelegate::ownCell(ui::TableView& tableView, std::size_t row) {
  auto cell = std::dynamic_pointer_cast<GroupMemberCell>(tableView.dequeueReusableCellWithIdentifier("GroupMemberCell"));
  if (!cell) {
    cell = base::make<GroupMemberCell>(ui::TableViewCellStyle::Default, "GroupMemberCell");
    std::weak_ptr<GroupDetailMemberDataDelegate> weak =
        std::static_pointer_cast<GroupDetailMemberDataDelegate>(shared_from_this());
    // A cell may come without this button, so it is tested both here and below. The handler is
    // attached only at creation, for the same reason as in the activity cells.
    if (cell->functionBtn()) {
      cell->functionBtn()->addTarget(
          weak,
          [weak](ui::Control& sender) {
            if (auto self = weak.lock()) self->actionClick(sender.tag());
          },
          ui::kControlEventTouchUpInside);
    }
  }
  const base::Value& member = memberArray_[row];
  if (cell->functionBtn()) {
    // Tag and visibility are both set on each use: a reused cell would otherwise remove the wrong
    // member or keep the button state of its former row.
    cell->functionBtn()->setTag(static_cast<int>(row) + GroupMemberCell::kRemoveTagBase);
    cell->functionBtn()->setHidden(!showsRemoveButton(member));
  }
  cell->updateMemberInfo(member, !dmGroup_->createrId.empty() &&
                                     member["_group_members_user_id"].description() == dmGroup_->createrId);
  return cell;
}

double GroupDetailMemberDataDelegate::ownHeight(ui::TableView&, std::size_t) { return GroupMemberCell::cellHeight(); }

void GroupDetailMemberDataDelegate::ownSelect(std::size_t row) {
  const base::Value& member = memberArray_[row];
  // Only the id, name and avatar are known from the row, so the student passed on has no other
  // field filled in here. The personal space is opened by a message to the controllers, not by a
  // push on the page as for posts and activities.
  auto student = base::make<DMStudent>();
  student->user_id = member["_group_members_user_id"].description();
  student->name = member["_group_members_name"].description();
  student->avatar = member["_group_members_avatar"].description();
  Global::sendMessageToControllers(kTaskMsgOpenPersonalSpace, 0,
                                   base::Value(std::static_pointer_cast<base::Object>(student)));
}
