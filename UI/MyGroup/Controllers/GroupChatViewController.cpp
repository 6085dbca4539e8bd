/*
 * Turns one group's chat into typed messages and redraws when their answers come back through
 * handleMessage. Setting the group id sends the first request and prepares the exit request, which
 * the destructor sends. lines_ holds the rows newest first; the table, the edit menu and its
 * actions read them through lineAtRow, which reverses the order for display. Text, clips and files
 * become content items that leave through sendLine, and the new line shows up only after a later
 * read. A long press must store selectedRow_ before an edit action can run.
 */
#include "UI/MyGroup/Controllers/GroupChatViewController.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/EditMenu.h"
#include "Platform/Kit/LongPressGestureRecognizer.h"
#include "Platform/Kit/Pasteboard.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Main/View/EGORefreshTableHeaderView.h"
#include "UI/MyGroup/Views/GroupChatCell.h"
#include "UI/PersonalMessage/Views/SendMessageBox.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupChatViewController, ChatRoomViewController)

namespace {

constexpr const char* kResendAction = "resend:";
constexpr const char* kCopyAction = "copy:";
constexpr const char* kDeleteAction = "delete:";
// Kept as text because field() returns strings and the status is compared with them.
constexpr const char* kFailedStatus = "201";

std::string currentUserID() { return CampusSingleton::sharedInstance()->currentUserID(); }

// An absent value comes back as an empty string, so callers can compare directly; where two empty
// strings could match by accident they test for emptiness themselves.
std::string field(const base::Value& row, const char* key) {
  const base::Value v = row[key];
  return v.isPresent() ? v.stringValue() : std::string();
}

// Anything but an array becomes an empty array, so the counting and indexing that follow need no
// type test.
base::Value rowsOf(const base::Value& rows) { return rows.isArray() ? rows : base::Value::array(); }

}  // namespace

GroupChatViewController::GroupChatViewController() = default;

// exitUrl_ is empty when no group id was ever set, and then no exit request goes out. The box is
// cut off from this screen piece by piece because the container view may still hold it after the
// screen is gone.
GroupChatViewController::~GroupChatViewController() {
  if (!exitUrl_.empty()) Global::sendMessage(kTaskMsgChat498, base::Value(exitUrl_));
  if (messageBox_) {
    messageBox_->setDelegate({});
    messageBox_->setSendAPI({});
    messageBox_->removeAllObserver();
    messageBox_->removeFromSuperview();
  }
}

// This way in leaves group_ empty and isManager_ false, so delete is offered only on the user's
// own lines.
std::shared_ptr<GroupChatViewController> GroupChatViewController::initWithGroupId(const std::string& groupId) {
  auto screen = base::make<GroupChatViewController>();
  screen->setGroupId(groupId);
  return screen;
}

std::shared_ptr<GroupChatViewController> GroupChatViewController::initWithGroup(const std::shared_ptr<DMGroup>& group) {
  auto screen = base::make<GroupChatViewController>();
  screen->setGroup(group);
  return screen;
}

// A group object wins over an id: with both given, "groupId" is not read. With neither, groupId_
// stays empty, and then sendLine sends nothing and no pushed line is claimed.
void GroupChatViewController::initWithJS(const base::Value& argument) {
  if (!argument.isDictionary()) return;
  if (auto group = argument["group"].objectAs<DMGroup>()) {
    setGroup(group);
    return;
  }
  const base::Value id = argument["groupId"];
  if (id.isPresent() && !id.description().empty()) setGroupId(id.description());
}

void GroupChatViewController::setGroupId(const std::string& groupId) {
  groupId_ = groupId;
  // For group 42 the key is "42GroupChatAfter". A missing or empty marker falls back to "1".
  const base::Value stored =
      base::UserDefaults::standard().objectForKey(base::format(kAfterKeyFormat, groupId_));
  const std::string after = stored.isPresent() && !stored.description().empty() ? stored.description() : "1";
  const std::string type = base::format("%d", kGroupChatMessageType);
  sendMessage(kTaskMsgGroupChatMessages,
              base::Value(ApiURL::make("/%@/enterprise/1/group/%@/spacemessage/%@?limit=100&after=%@",
                                       {currentUserID(), groupId_, type, after})));
  // Only built here and sent by the destructor, so it carries the user id that is current now, not
  // the one at closing time.
  exitUrl_ = ApiURL::make("/%@/enterprise/1/group/%@/spacemessage/%@?limit=1&after=1", {currentUserID(), groupId_, type});
  isload_ = false;
}

// A null group changes nothing. Manager rights are worked out once, here, and an empty user id
// never earns them, so a manager record with an empty id cannot match a missing login.
void GroupChatViewController::setGroup(const std::shared_ptr<DMGroup>& group) {
  if (!group) return;
  setGroupId(group->groupId);
  group_ = group;
  const std::string me = currentUserID();
  isManager_ = group->manager && !me.empty() && group->manager->user_id == me;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void GroupChatViewController::viewDidLoad() {
  ChatRoomViewController::viewDidLoad();
  // Sends groupId_, so the id has to be set before the view loads; the init functions do that
  // before the screen is shown.
  sendMessage(kTaskMsgClearGroupCounter, base::Value(groupId_));
}

void GroupChatViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  setIsGroupChat(true);
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  // The first read has a message type of its own: handleMessage shows its answer without an
  // animated scroll, while the type used by refreshGroupChat scrolls with animation.
  ChatRoomViewController::viewDidLoadWithMaxSize(size, kTaskMsgReadGroupChat151, base::Value(groupId_));
  // Remembered so that passFile can put the container back to this frame before it sends.
  if (auto* container = containerView()) parentViewFrame_ = container->frame();
  view()->setClipsToBounds(true);
}

void GroupChatViewController::viewWillAppear(bool animated) {
  ChatRoomViewController::viewWillAppear(animated);
  // viewWillDisappear takes the box out of the container, so it is put back here; the superview
  // test keeps a box that is still in place from being added again.
  if (messageBox_ && !messageBox_->superview()) {
    if (auto* container = containerView()) container->addSubview(messageBox_);
  }
}

void GroupChatViewController::viewDidAppear(bool animated) {
  ChatRoomViewController::viewDidAppear(animated);
  // Paired with the removal in viewWillDisappear, so the box observes only while this screen is
  // showing.
  if (messageBox_) messageBox_->addAllObserver();
}

void GroupChatViewController::viewWillDisappear(bool animated) {
  ChatRoomViewController::viewWillDisappear(animated);
  if (!messageBox_) return;
  messageBox_->removeAllObserver();
  messageBox_->removeFromSuperview();
}

// ---- reading ------------------------------------------------------------------------------------

void GroupChatViewController::takeStoredRows(const base::Value& rows) {
  // Rows of another group, or an answer that is no array, leave the current lines alone; an empty
  // array is accepted and clears them. The table is not reloaded here.
  if (rows.isArray() && isThisGroups(rows)) lines_ = rows;
}

void GroupChatViewController::refreshGroupChat() {
  sendMessage(kTaskMsgReadGroupChat, base::Value(groupId_));
  // The answer replaces lines_ with the newest page, so paging starts over and the next pull asks
  // for page 1 again.
  page_ = 0;
}

// Only the first row is looked at. In group 42 a first row owned by "42", or one with no owner, is
// accepted, and one owned by "43" is refused.
bool GroupChatViewController::isThisGroups(const base::Value& rows) const {
  if (!rows.isArray() || rows.count() == 0) return true;
  return field(rows[0], "_groups_chat_owner").empty() || field(rows[0], "_groups_chat_owner") == groupId_;
}

void GroupChatViewController::showLines(const base::Value& rows, bool animated) {
  // Stored even when there is no table yet, so a table made later finds the lines. The scroll is
  // skipped for an empty list, which has no row to go to.
  lines_ = rowsOf(rows);
  if (!tableView_) return;
  tableView_->reloadData();
  if (lines_.count() > 0) scrollTableToFoot(animated);
}

base::Value GroupChatViewController::lineAtRow(std::size_t row) const {
  const std::size_t count = lines_.count();
  // Tested before the subtraction, because count - 1 - row is unsigned and would wrap past the
  // end. With 3 lines, row 0 shows lines_[2], the oldest, and row 2 shows lines_[0], the newest.
  if (row >= count) return {};
  return lines_[count - 1 - row];
}

bool GroupChatViewController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  switch (type) {
    // The group is not checked for these two: whichever group's lines changed, this screen reads
    // its own group again by groupId_. Returning false leaves the message to other open screens.
    case kTaskMsgGroupChatStored:
    case kTaskMsgGroupChatLineDeleted:
      refreshGroupChat();
      return false;
    case kTaskMsgReadGroupChat:
    case kTaskMsgReadGroupChat151:
      // Another open chat of another group reads through the same types.
      if (isThisGroups(arg)) showLines(arg, type == kTaskMsgReadGroupChat);
      return false;
    case kTaskMsgReadGroupChatPage: {
      const base::Value older = rowsOf(arg);
      // A page is joined only to lines already held; an empty page or another group's page leaves
      // the list as it is.
      if (lines_.count() > 0 && older.count() > 0 && isThisGroups(older)) {
        base::Value joined = base::Value::array();
        for (std::size_t i = 0; i < lines_.count(); ++i) joined.append(lines_[i]);
        // Older rows go behind the present ones, which keeps lines_ newest first.
        for (std::size_t i = 0; i < older.count(); ++i) joined.append(older[i]);
        lines_ = joined;
        if (tableView_) {
          tableView_->reloadData();
          // The older rows push the former top row down by their number: with 20 lines shown and
          // 20 added, old row 0 is now row 20. Scrolling there without animation keeps the
          // reader's place.
          tableView_->scrollToRowAtIndexPath(ui::IndexPath{0, older.count()}, ui::TableViewScrollPosition::Top, false);
        }
      }
      // Done even when nothing was joined, or the pull-down header would stay in its loading
      // state.
      isload_ = false;
      if (refreshHeaderView_ && tableView_) refreshHeaderView_->egoRefreshScrollViewDataSourceDidFinishedLoading(*tableView_);
      return false;
    }
    case kTaskMsgGroupChatPush:
      // The test for an empty groupId_ keeps a screen without a group from claiming a push without
      // an owner, since both would be empty strings.
      if (arg.isDictionary() && field(arg, "owner") == groupId_ && !groupId_.empty()) {
        // The line is not added to lines_ here; it appears when the message that it was stored
        // makes this screen read again.
        sendMessage(kTaskMsgSavePushedGroupChat, arg);
        return true;
      }
      return false;
    case kTaskMsgRevealDragBeganRight:
      resetFrame();
      return true;
    default:
      return false;
  }
}

// ---- sending ------------------------------------------------------------------------------------

void GroupChatViewController::sendLine(const base::Value& items) {
  // Text, clips and files all pass through here, so this one test stops sending without a group. A
  // record that cannot be generated is dropped silently too.
  if (groupId_.empty()) return;
  auto line = DMSpace::generateSpacewithContentArray(items, kGroupChatMessageType, kGroupSpaceType, groupId_);
  if (!line) return;
  sendMessage(kTaskMsgSendGroupChat,
              base::Value::array({base::Value(groupId_), base::Value(std::static_pointer_cast<base::Object>(line))}));
}

void GroupChatViewController::sendMessage(const std::string& text) {
  // Empty text ends the call before the gifts are looked at, so gifts alone are not sent.
  // Otherwise the text is the first item and the gifts follow it in the same line.
  if (StringExtends::isEmpty(text)) return;
  base::Value items = base::Value::array({base::Value(ContentInfo::generateContentWithMessage(text))});
  for (auto& gift : ContentInfo::generateEmoContentArray()) items.append(base::Value(gift));
  sendLine(items);
}

void GroupChatViewController::passSyncFile(const std::string& path, int type, float duration) {
  // Clips travel in whole seconds, a started second counting as one.
  const double seconds = std::ceil(static_cast<double>(duration));
  // A clip of 2.1 seconds is sent as "3"; "%g" writes the rounded value without decimals. The file
  // id stays empty and the path takes the place of the address, as for a local file in passFile.
  sendLine(base::Value::array({base::Value(ContentInfo::generateContentWithItem(
      "", path, "", base::format("%g", seconds), base::format("%d", type)))}));
  resetFrame();
}

void GroupChatViewController::passFile(const base::Value& row) {
  // The saved frame is empty if there was no container when the view loaded, and then the
  // container is left where it is.
  if (auto* container = containerView(); container && !parentViewFrame_.isEmpty()) container->setFrame(parentViewFrame_);
  resetFrame();
  // A local file goes out by its path with an empty file id; any other row carries its file id and
  // stored address. The duration is "0" in both cases.
  const bool local = field(row, "_sync_files_locate") == "local";
  sendLine(base::Value::array({base::Value(ContentInfo::generateContentWithItem(
      local ? std::string() : field(row, "_sync_files_file_id"),
      local ? field(row, "_sync_files_local_uri") : field(row, "_sync_files_uri"), field(row, "_sync_files_sub_uri"),
      "0", field(row, "_sync_files_type")))}));
}

// ---- pull-down ----------------------------------------------------------------------------------

void GroupChatViewController::egoRefreshTableHeaderDidTriggerRefresh(EGORefreshTableHeaderView&) {
  // Raised before the request because page 0 is the newest rows already shown: the first pull asks
  // for page 1. isload_ then stays true until handleMessage has dealt with the page.
  ++page_;
  sendMessage(kTaskMsgReadGroupChatPage, base::Value::array({base::Value(groupId_), base::Value(page_)}));
  isload_ = true;
}

bool GroupChatViewController::egoRefreshTableHeaderDataSourceIsLoading(EGORefreshTableHeaderView&) { return isload_; }

// ---- table --------------------------------------------------------------------------------------

std::size_t GroupChatViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return lines_.count(); }

std::shared_ptr<ui::TableViewCell> GroupChatViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupChatCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) {
    cell = base::make<GroupChatCell>(ui::TableViewCellStyle::Default, kCellIdentifier, tableView.bounds().width());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setAutoresizesSubviews(false);
    // Added only when a cell is made, so a reused cell does not gather a second recognizer and
    // open the menu twice.
    auto press = base::make<ui::LongPressGestureRecognizer>();
    // Weak, because the screen holds the table, which holds the cells and their recognizers; a
    // strong pointer would close that circle and keep the screen alive.
    std::weak_ptr<GroupChatViewController> weak = std::static_pointer_cast<GroupChatViewController>(shared_from_this());
    press->addTarget(weak, [weak](ui::GestureRecognizer& recognizer) {
      if (auto screen = weak.lock()) screen->longPressLine(recognizer);
    });
    cell->addGestureRecognizer(press);
  }
  // Set for new and reused cells alike, as a reused one still shows its former line.
  cell->setData(lineAtRow(indexPath.row));
  return cell;
}

double GroupChatViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Measured from the same reversed row that the cell draws, so height and content belong
  // together.
  return GroupChatCell::getCellHeight(lineAtRow(indexPath.row), 0);
}

double GroupChatViewController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 0; }

std::shared_ptr<ui::View> GroupChatViewController::viewForHeaderInSection(ui::TableView&, std::size_t) { return nullptr; }

void GroupChatViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}

// ---- edit menu ----------------------------------------------------------------------------------

void GroupChatViewController::longPressLine(ui::GestureRecognizer& recognizer) {
  // A long press reports further states as it goes on; acting on the first one opens the menu once
  // per press. The row is looked up now, since a reused cell may have moved to another row.
  if (recognizer.state() != ui::GestureRecognizer::State::Began || !tableView_) return;
  auto* cell = dynamic_cast<GroupChatCell*>(recognizer.view());
  if (!cell) return;
  const auto path = tableView_->indexPathForCell(cell);
  if (!path) return;
  // Must be set before the menu is shown, because canPerformAction judges the line by it.
  selectedRow_ = static_cast<int>(path->row);
  cell->becomeFirstResponder();
  auto& menu = ui::EditMenu::shared();
  menu.setTargetRect(cell->bubbleView().frame(), cell);
  if (field(lineAtRow(path->row), "_groups_chat_status") == kFailedStatus) {
    menu.setMenuItems({{kResendTitle, kResendAction}});
  } else {
    // The menu is shared, so a resend item left from an earlier failed line has to be cleared.
    menu.setMenuItems({});
  }
  menu.setMenuVisible(true, true);
}

bool GroupChatViewController::canPerformAction(const std::string& action) {
  if (selectedRow_ < 0) return false;
  // The line is looked up afresh on each call. If the list has shrunk below the selected row,
  // lineAtRow returns nil and every action is refused.
  const base::Value line = lineAtRow(static_cast<std::size_t>(selectedRow_));
  if (!line.isDictionary()) return false;
  if (action == kDeleteAction) {
    const std::string me = currentUserID();
    // A manager may delete any line, others only their own. The empty id test keeps a missing
    // login from matching a line without a publisher.
    return isManager_ || (!me.empty() && field(line, "_groups_chat_publisher") == me);
  }
  if (action == kCopyAction) return true;
  if (action == kResendAction) return field(line, "_groups_chat_status") == kFailedStatus;
  return false;
}

void GroupChatViewController::performAction(const std::string& action) {
  // Asked again because the lines may have changed while the menu was open.
  if (!canPerformAction(action)) return;
  if (action == kCopyAction) copyLine();
  if (action == kDeleteAction) deleteLine();
  if (action == kResendAction) resendLine();
}

void GroupChatViewController::copyLine() {
  const base::Value line = selectedRow_ < 0 ? base::Value() : lineAtRow(static_cast<std::size_t>(selectedRow_));
  // A line without text empties the pasteboard, so a later paste does not bring back something
  // copied before.
  if (!line["_groups_chat_text"].isString()) {
    ui::Pasteboard::general().setString("");
    return;
  }
  ui::Pasteboard::general().setString(line["_groups_chat_text"].stringValue());
  const base::Value stored = line["_groups_chat_special_emo"];
  // The gifts may be stored as JSON text or as a ready list; both end up as one array. Each gift
  // with an id is set under it, replacing an entry with the same id, and gifts without one are
  // skipped.
  const base::Value gifts = stored.isString() ? base::Json::parse(stored.stringValue()) : stored;
  base::Value picked = CampusSingleton::sharedInstance()->specialEmo();
  auto store = picked.dictionaryRef();
  auto list = gifts.arrayRef();
  if (!store || !list) return;
  for (const auto& gift : *list) {
    if (gift.isDictionary() && gift["id"].isPresent()) store->set(gift["id"].stringValue(), gift);
  }
}

void GroupChatViewController::deleteLine() {
  const base::Value line = selectedRow_ < 0 ? base::Value() : lineAtRow(static_cast<std::size_t>(selectedRow_));
  if (!line.isDictionary()) return;
  // The row stays in lines_ until the finished delete comes back as kTaskMsgGroupChatLineDeleted
  // and the list is read again. The right to delete is tested in performAction, not here.
  sendMessage(kTaskMsgDelete1900026,
              base::Value::array({base::Value(groupId_), base::Value(field(line, "_groups_chat_message"))}));
}

void GroupChatViewController::resendLine() {
  const base::Value line = selectedRow_ < 0 ? base::Value() : lineAtRow(static_cast<std::size_t>(selectedRow_));
  if (!line.isDictionary()) return;
  // The second value names the message type for the finished resend, so it refreshes the list by
  // the same path as a delete.
  sendMessage(kTaskMsgResendTask, base::Value::array({base::Value(field(line, "_groups_chat_message")),
                                                      base::Value(kTaskMsgGroupChatLineDeleted)}));
}
