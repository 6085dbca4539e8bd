/*
 * Lists friend requests and close-friend invitations in two collapsible sections and sends the
 * user's answers. Both lists are read synchronously from the store when the view appears and again
 * when a save message arrives. A tap on a request opens an alert card, which calls back into
 * AcceptClick or RejectClick; these write the new states into a copy of the row and send it off.
 * The lists themselves are not edited, so an answer shows only after the next refresh.
 */
#include "UI/PersonalMessage/Controllers/StrangeListViewController.h"

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/TableView.h"
#include "TabrinData/DataModel/DMAlert.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/StatusBarHandle.h"
#include "UI/PersonalMessage/Controllers/GCCustomSectionController.h"
#include "UI/PersonalMessage/Views/PMAlertView.h"

BASE_REGISTER_CLASS(StrangeListViewController, BaseTabrinController)

namespace {

// Carries nothing but a type; the status bar is given it to mark which page is current.
std::shared_ptr<DMAlert> strangePageAlert(int type) {
  auto alert = base::make<DMAlert>();
  alert->type = type;
  return alert;
}

// A store read answers an array; anything else lists nothing.
base::Value requestListOrEmpty(base::Value list) {
  return list.isArray() ? std::move(list) : base::Value::array();
}

// The request kind a row answers: the close-friend invitation, or a friend request (which
// is also what a row without a kind is).
enum class StrangeRequest { Friend, CloseFriend, Other };

// Reads the kind as text: "" and "4" give Friend, "36" gives CloseFriend, and a value such as "7"
// gives Other, for which no answer is sent.
StrangeRequest strangeRequestOf(const base::Value& row) {
  const std::string kind = row["_personal_messages_content_type"].stringValue();
  if (kind.empty() || kind == "4") return StrangeRequest::Friend;
  if (kind == "36") return StrangeRequest::CloseFriend;
  return StrangeRequest::Other;
}

// Settled rows and rows whose answer failed may be answered; the others wait for the outbox.
bool strangeRowCanBeAnswered(int status) { return status == 0 || status == 201 || status == 202; }

}  // namespace

StrangeListViewController::StrangeListViewController() = default;

StrangeListViewController::~StrangeListViewController() {
  // Replaces the stranger-list mark set in viewDidLoadWithMaxSize. A fixed type is put back, not
  // whatever was current before.
  StatusBarHandle::sharedInstance()->setCurrentPageAlert(strangePageAlert(DMAlert::kFriendRequest));
}

void StrangeListViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
  tableView_ = ui::TableView::create(gfx::Rect(0, 0, size.width, size.height), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(gfx::Color::clear());
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  auto self = std::static_pointer_cast<StrangeListViewController>(shared_from_this());
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  view()->addSubview(tableView_);

  // The screen owns the section controllers, so they get it as a weak owner; a strong one would
  // form a cycle.
  const std::weak_ptr<RetractableSectionOwner> owner = self;
  strangeList_ = base::make<GCCustomSectionController>(owner);
  strangeList_->setSectionTitle(base::Bundle::localizedString("strangelist"));
  strangeList_->setContent(stranges_);
  strangeList_->setOpen(true);
  smsRequestList_ = base::make<GCCustomSectionController>(owner);
  smsRequestList_->setSectionTitle(kCloseFriendTitle);
  smsRequestList_->setContent(smsRequestArr_);
  // The position here is the table's section number: 0 for strangers, 1 for close-friend
  // invitations.
  retractableControllers_ = {strangeList_, smsRequestList_};

  auto bar = StatusBarHandle::sharedInstance();
  bar->removeAlertByType(DMAlert::kFriendRequestAnswer);
  bar->removeAlertByType(DMAlert::kFriendRequest);
  bar->setCurrentPageAlert(strangePageAlert(DMAlert::kStrangerList));
}

void StrangeListViewController::viewWillAppear(bool animated) {
  BaseTabrinController::viewWillAppear(animated);
  // Reads again on each appearance, as requests may have changed while the screen was covered.
  refresh();
}

// Both reads return their answer directly, so the caller waits for them. The sections and the
// table are tested for null because a message may arrive before the view is built; the lists are
// stored even then. Each section is opened or closed by its content, overriding what the user
// chose: with three strangers and no invitations the first opens and the second closes.
void StrangeListViewController::refresh() {
  stranges_ = requestListOrEmpty(Global::sendMessageSync(kTaskMsgReadStrangeList, base::Value()));
  smsRequestArr_ = requestListOrEmpty(Global::sendMessageSync(kTaskMsgReadSMSRequests, base::Value()));
  if (strangeList_) {
    strangeList_->setContent(stranges_);
    strangeList_->setOpen(stranges_.count() > 0);
  }
  if (smsRequestList_) {
    smsRequestList_->setContent(smsRequestArr_);
    smsRequestList_->setOpen(smsRequestArr_.count() > 0);
  }
  if (tableView_) tableView_->reloadData();
}

// The message serves only as a signal; its result and argument are ignored because refresh reads
// everything from the store.
bool StrangeListViewController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  (void)arg;
  switch (type) {
    case kTaskMsgSaveRequestedPM:
    case kTaskMsgSavePushPM:
    case kTaskMsgSaveFriends:
    case kTaskMsgSaveMoreFriends:
    case kTaskMsgFriendsRefresh:
    case kTaskMsgSmsStatusPushSaved:
      refresh();
      break;
    default:
      break;
  }
  return false;
}

std::size_t StrangeListViewController::numberOfSectionsInTableView(ui::TableView&) {
  return retractableControllers_.size();
}

std::size_t StrangeListViewController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  return section < retractableControllers_.size() ? retractableControllers_[section]->numberOfRow() : 0;
}

std::shared_ptr<ui::TableViewCell> StrangeListViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.section >= retractableControllers_.size()) return nullptr;
  return retractableControllers_[indexPath.section]->cellForRow(indexPath.row);
}

double StrangeListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Row 0 of each section is its title, so the requests start at row 1.
  return indexPath.row == 0 ? kTitleRowHeight : kRequestRowHeight;
}

void StrangeListViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
  if (indexPath.section >= retractableControllers_.size()) return;
  // Keeps the screen alive until the end of this method, whatever the section controller's
  // callbacks release.
  auto keep = shared_from_this();
  // Must come before the test for row 0, because this call is also what toggles the section.
  const base::Value row = retractableControllers_[indexPath.section]->didSelectCellAtRow(indexPath.row);
  // The title row only opens or closes its section.
  if (indexPath.row == 0) return;
  table.deselectRowAtIndexPath(indexPath, true);
  if (!row.isDictionary() || !strangeRowCanBeAnswered(row["_friends_status"].intValue())) return;
  const gfx::Rect bounds = view()->bounds();
  auto card = PMAlertView::create(gfx::Rect(0, 0, bounds.width(), bounds.height()));
  card->setDelegate(std::weak_ptr<AdvanceAlertDelegate>(
      std::static_pointer_cast<StrangeListViewController>(shared_from_this())));
  // Compares the controller and not the section number, so the wording stays right if the sections
  // are reordered.
  const bool strangers = retractableControllers_[indexPath.section] == strangeList_;
  card->setAlterView(row, strangers ? kStrangerAlertFormat : kCloseFriendAlertFormat);
  card->show();
}

// Works on a copy, so the row held by the card and the list keeps its old states. A friend request
// gets ustate 2 and status 1; a close-friend invitation gets status 2 and both sms states 2, and
// goes out under a different message type.
void StrangeListViewController::AcceptClick(const base::Value& data) {
  base::Value row = data.copy();
  switch (strangeRequestOf(row)) {
    case StrangeRequest::Friend:
      TLOG_DEBUG("<DEBUG>(%d): accept friend", __LINE__);
      row.set("_friends_ustate", base::Value("2"));
      row.set("_friends_status", base::Value("1"));
      Global::sendMessage(kTaskMsgChangeFriendship, row);
      break;
    case StrangeRequest::CloseFriend:
      TLOG_DEBUG("<DEBUG>(%d): accept invite", __LINE__);
      row.set("_friends_status", base::Value("2"));
      row.set("_friends_fsmsstate", base::Value("2"));
      row.set("_friends_usmsstate", base::Value("2"));
      Global::sendMessage(kTaskMsgChangeSmsStatus472, row);
      break;
    case StrangeRequest::Other:
      break;
  }
  // Only redraws the lists as they are; the changed row arrives with a later refresh.
  if (tableView_) tableView_->reloadData();
}

// Uses the same message types as accepting, so the columns alone tell the answers apart: a refused
// friend request has fstate 0 and status 2, a refused invitation has both sms states at 3 instead
// of 2.
void StrangeListViewController::RejectClick(const base::Value& data) {
  base::Value row = data.copy();
  switch (strangeRequestOf(row)) {
    case StrangeRequest::Friend:
      row.set("_friends_fstate", base::Value("0"));
      row.set("_friends_status", base::Value("2"));
      Global::sendMessage(kTaskMsgChangeFriendship, row);
      TLOG_DEBUG("<DEBUG>(%d): reject friend", __LINE__);
      break;
    case StrangeRequest::CloseFriend:
      TLOG_DEBUG("<DEBUG>(%d): reject inivite", __LINE__);
      row.set("_friends_status", base::Value("2"));
      row.set("_friends_fsmsstate", base::Value("3"));
      row.set("_friends_usmsstate", base::Value("3"));
      Global::sendMessage(kTaskMsgChangeSmsStatus472, row);
      break;
    case StrangeRequest::Other:
      break;
  }
  if (tableView_) tableView_->reloadData();
}
