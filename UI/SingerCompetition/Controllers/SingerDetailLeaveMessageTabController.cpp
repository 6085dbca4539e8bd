/*
 * Shows the messages left for a contestant, with rows that come from local storage and not
 * straight from the server's reply. A reply to a page request only updates the no-more flag and
 * the footer; the rows change when a "stored" message arrives and reloadData reads the saved
 * messages back synchronously. isSinger() picks between two parallel sets of message types, URLs
 * and storage keys, so requests, reply matching and reading must all follow the same choice. After
 * a message to a contestant is sent, the first page is requested again.
 */
#include "UI/SingerCompetition/Controllers/SingerDetailLeaveMessageTabController.h"

#include "Platform/Base/Format.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/EmptyTipView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/SingerCompetition/Controllers/SingerDetailViewController.h"
#include "UI/SingerCompetition/Controllers/SingerListUpdates.h"
#include "UI/SingerCompetition/Models/DMTelecomUser.h"
#include "UI/SingerCompetition/Views/SingerLeaveMessageCell.h"
#include "UI/Space/Controllers/LeaveMessageDetailController.h"
#include "UI/Space/Models/DMPersonalSpace.h"

BASE_REGISTER_CLASS(SingerDetailLeaveMessageTabController, SingerDetailTabController)

SingerDetailLeaveMessageTabController::SingerDetailLeaveMessageTabController() = default;
SingerDetailLeaveMessageTabController::~SingerDetailLeaveMessageTabController() = default;

bool SingerDetailLeaveMessageTabController::isSinger() const {
  // Without a page the answer is false, so callers then take the sister branch.
  auto page = detailController();
  return page && page->isSinger();
}

std::string SingerDetailLeaveMessageTabController::pageURL(bool first) const {
  // The request engine fills the paging cursor in for the "1" and "0" placeholders.
  const std::string paging = base::format(first ? "?after=%@&limit=%d" : "?before=%@&limit=%d", first ? "1" : "0",
                                          kPageSize);
  if (isSinger()) {
    return ApiURL::user("/myspace/message/%@/%@", {std::to_string(kSingerMessageType), playerUserId()}) + paging;
  }
  // This form names the zone as well as the player, while the one above names the player alone.
  return ApiURL::user("/telecom/%@/user/message/%@/%@/leave",
                      {pageActivityID(), std::to_string(kSisterMessageType), playerUserId()}) +
         paging;
}

void SingerDetailLeaveMessageTabController::requestTabData() {
  Global::sendMessage(isSinger() ? kTaskMsgContestFanMessages : kTaskMsgContestSisterFanMessages,
                      base::Value(pageURL(true)));
}

void SingerDetailLeaveMessageTabController::requestTabDataBefore() {
  Global::sendMessage(isSinger() ? kTaskMsgContestFanMessagesOlder : kTaskMsgContestSisterFanMessagesOlder,
                      base::Value(pageURL(false)));
}

void SingerDetailLeaveMessageTabController::reloadData() {
  auto& rows = dataArray();
  // The rows are rebuilt from storage each time, so older pages must be saved there to stay
  // visible; nothing is appended here.
  rows.clear();
  base::Value stored;
  if (isSinger()) {
    stored = Global::sendMessageSync(kTaskMsgReadContestFanMessages, base::Value(playerUserId()));
  } else if (auto page = detailController(); page && page->telecomUser() && !page->telecomUser()->telecom_user_id.empty()) {
    stored = Global::sendMessageSync(kTaskMsgReadContestSisterFanMessages, base::Value(page->telecomUser()->telecom_user_id));
  }
  stored.forEachItem([&](const base::Value& item) {
    // An entry that is not a DMPersonalSpace is skipped, so each row can be cast back in
    // messageAt.
    if (auto message = item.objectAs<DMPersonalSpace>()) rows.push_back(message);
  });
  updateTable();
}

std::shared_ptr<DMPersonalSpace> SingerDetailLeaveMessageTabController::messageAt(std::size_t row) const {
  return row < dataArray().size() ? std::dynamic_pointer_cast<DMPersonalSpace>(dataArray()[row]) : nullptr;
}

std::shared_ptr<ui::TableViewCell> SingerDetailLeaveMessageTabController::dataCellForIndexPath(const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<SingerLeaveMessageCell>(dataCellForIdentifier(SingerLeaveMessageCell::kIdentifier));
  if (!cell) {
    cell = base::make<SingerLeaveMessageCell>(ui::TableViewCellStyle::Default, SingerLeaveMessageCell::kIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->userClearStyle(useClearStyle());
  }
  // Set outside the creation block, so reused cells get it too. The width also has to be set
  // before the data and on each pass, since the table's width can change after a cell was made.
  cell->setCanNotBeDeleted(true);
  if (auto* table = sharedTable()) cell->setCellWidth(table->frame().width());
  cell->updateWithData(messageAt(indexPath.row));
  return cell;
}

double SingerDetailLeaveMessageTabController::heightForDataCellAtIndexPath(const ui::IndexPath& indexPath) {
  auto* table = sharedTable();
  // Measures with the same table width that dataCellForIndexPath gives the cell, so the row's
  // height fits its layout. Change the two together.
  return SingerLeaveMessageCell::cellHeightForData(messageAt(indexPath.row), table ? table->frame().width() : 0);
}

void SingerDetailLeaveMessageTabController::didSelectAtDataCellAtIndexPath(const ui::IndexPath& indexPath) {
  auto message = messageAt(indexPath.row);
  auto page = detailController();
  if (!message || !page || !page->navigationController()) return;
  auto detail = base::make<LeaveMessageDetailController>(message, base::Value());
  const bool fanMessage = message->messageType == kSingerMessageType || message->messageType == kSisterMessageType;
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  // Replies are shown for the two contest message types, and then only in the page's edit mode or
  // to the message's own publisher. The empty check keeps a viewer without an id from matching a
  // message without a publisher. The flag is set before the push, so the screen has it when it
  // appears.
  if (fanMessage && (page->editMode() || (!me.empty() && message->publisher == me))) detail->setShowReply(true);
  page->navigationController()->pushViewController(detail, true);
}

std::optional<std::string> SingerDetailLeaveMessageTabController::dataEmptyString() const {
  if (isOwnPage()) return std::string(kOwnEmptyText);
  return std::nullopt;
}

void SingerDetailLeaveMessageTabController::configEmptyTip(EmptyTipView& tip) {
  tip.label().setText(kTipText);
  tip.btn().setTitle(kTipButton, ui::kControlStateNormal);
  // A weak reference, so the handler does not extend the tab's life and a late tap finds nothing
  // to call.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  tip.btn().addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<SingerDetailLeaveMessageTabController>(weakSelf.lock())) {
      self->actionSendLeave();
    }
  }, ui::kControlEventTouchUpInside);
}

void SingerDetailLeaveMessageTabController::actionSendLeave() {
  if (auto page = detailController()) page->leaveMessage();
}

bool SingerDetailLeaveMessageTabController::isThisList(const base::Value& arg) const {
  // ".../myspace/message/202/<player>" or ".../telecom/<zone>/user/message/204/<player>/leave"
  const auto parts = singer_lists::pathComponents(singer_lists::sentURL(arg));
  const std::size_t n = parts.size();
  const std::string player = playerUserId();
  // The two URL forms end differently: the player is the last part in the first, and stands before
  // a closing "leave" in the second. For player 42 they end in "/42" and "/42/leave".
  if (isSinger()) return n >= 1 && parts[n - 1] == player;
  return n >= 2 && parts[n - 1] == "leave" && parts[n - 2] == player;
}

bool SingerDetailLeaveMessageTabController::handleMessage(int type, int result, base::Value arg) {
  // Replies of the other kind do not count as this list's, even for the same player, because their
  // no-more flag belongs to a different list.
  const bool mine = isSinger() ? (type == kTaskMsgContestFanMessages || type == kTaskMsgContestFanMessagesOlder)
                               : (type == kTaskMsgContestSisterFanMessages || type == kTaskMsgContestSisterFanMessagesOlder);
  const bool more = type == kTaskMsgContestFanMessagesOlder || type == kTaskMsgContestSisterFanMessagesOlder;
  if (mine && isThisList(arg)) {
    // A failed reply keeps the previous flag, but the footer below is ended either way.
    if (result == 0) setNoMoreData(arg.valueForKeyPath("myspace.all").boolValue());
    if (more) finishLoadMore();
  } else if (type == kTaskMsgContestFanMessagesStored || type == kTaskMsgContestSisterFanMessagesStored) {
    // No player is checked here. The reload reads by this page's own key, so a notice about
    // another contestant just reads this list again.
    reloadData();
  } else if (type == kTaskMsgContestantMessage && result == 0) {
    // The new message is not inserted by hand; it shows up once the requested page has been stored
    // and reloadData runs.
    requestTabData();
  }
  // Other screens and the root read the same results.
  SingerDetailTabController::handleMessage(type, result, std::move(arg));
  return false;
}
