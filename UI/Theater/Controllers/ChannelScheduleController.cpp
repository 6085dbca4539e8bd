/*
 * Shows one channel's programmes in a table and lets a tap expand them. Loading takes two steps: a
 * network request asks for the list, then a message that the channel's programmes were saved
 * starts an asynchronous read of the store, whose answer comes back through handleMessage. Answers
 * meant for other channels are filtered out there before updateWithDatas swaps the list and
 * reloads. Whether a row is open is kept in the DMSchedule record itself, so replacing the records
 * also replaces that state.
 */
#include "UI/Theater/Controllers/ChannelScheduleController.h"

#include <cstdint>

#include "Platform/Base/Clock.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/View.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Theater/Views/ScheduleCell.h"

BASE_REGISTER_CLASS(ChannelScheduleController, ChannelChildController)

namespace channel_schedule_tab {
namespace {

// A read answers rows of the store, or records when a screen hands records on.
std::shared_ptr<DMSchedule> scheduleOf(const base::Value& item) {
  // Ready-made records are tried first and shared as they are. An item that is neither a record
  // nor a dictionary gives null, which handleMessage leaves out of the list.
  if (auto record = item.objectAs<DMSchedule>()) return record;
  return item.isDictionary() ? DMChannel::scheduleWithDAODictionary(item) : nullptr;
}

}  // namespace
}  // namespace channel_schedule_tab

ChannelScheduleController::ChannelScheduleController() = default;
ChannelScheduleController::~ChannelScheduleController() = default;

void ChannelScheduleController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  ChannelChildController::viewDidLoadWithMaxSize(size);
  auto self = std::static_pointer_cast<ChannelScheduleController>(shared_from_this());
  // The footer holds this controller through a weak pointer, so the table does not keep it alive.
  auto table = makeTable(view()->bounds(), true, std::weak_ptr<LoadMoreTableFooterDelegate>(self));
  view()->addSubview(table);
  requestScheduleList();
}

void ChannelScheduleController::requestScheduleList() {
  if (!channel()) return;
  sendMessage(kTaskMsgChannelSchedule,
              base::Value(ApiURL::user("/movie/schedule/%@/list?after=%@&limit=500", {channel()->channel_id, "1"})));
}

void ChannelScheduleController::readStoredSchedules() {
  // willRead comes before the message goes out, as the answer is later judged by takesRead in
  // handleMessage. The channel is not checked here: handleMessage, the caller, has already done
  // so.
  willRead();
  sendMessage(kTaskMsgReadScheduleAsync, base::Value(channel()->channel_id));
}

void ChannelScheduleController::updateWithDatas(Schedules list) {
  scheduleList_ = std::move(list);
  // The list may arrive before there is a table; it is kept, and the table callbacks find it
  // later.
  if (loadMoreTableView()) loadMoreTableView()->reloadData();
}

bool ChannelScheduleController::handleMessage(int type, int, base::Value arg) {
  if (!channel()) return false;
  const std::string& channelId = channel()->channel_id;
  switch (type) {
    case kTaskMsgSaveSchedule:
    case kTaskMsgScheduleSaved:
      // The argument is compared as a channel id. The empty check keeps a channel without an id
      // from matching an empty argument.
      if (!channelId.empty() && arg.isPresent() && arg.stringValue() == channelId) readStoredSchedules();
      return false;
    case kTaskMsgReadScheduleAsync: {
      // Another channel page, or the upload form, reads another channel's programmes.
      if (!takesRead(arg, "channel_id", channelId)) return false;
      Schedules list;
      arg.forEachItem([&list](const base::Value& item) {
        if (auto schedule = channel_schedule_tab::scheduleOf(item)) list.push_back(schedule);
      });
      updateWithDatas(std::move(list));
      return false;
    }
    default:
      return false;
  }
}

std::size_t ChannelScheduleController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return scheduleList_.size();
}

std::shared_ptr<ui::TableViewCell> ChannelScheduleController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                  const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ScheduleCell>(
      tableView.dequeueReusableCellWithIdentifier(ScheduleCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<ScheduleCell>(ui::TableViewCellStyle::Default, ScheduleCell::kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  }
  if (indexPath.row < scheduleList_.size()) cell->updateWithScheudle(scheduleList_[indexPath.row]);
  return cell;
}

double ChannelScheduleController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  // Rows out of range or without a record fall back to the closed height, so the dereference below
  // always has a record.
  if (indexPath.row >= scheduleList_.size() || !scheduleList_[indexPath.row]) return ScheduleCell::kClosedHeight;
  return ScheduleCell::cellHeight(*scheduleList_[indexPath.row]);
}

void ChannelScheduleController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= scheduleList_.size()) return;
  const auto& tapped = scheduleList_[indexPath.row];
  if (!tapped) return;
  // The device's clock, in whole seconds: a programme that has started never expands.
  const std::int64_t start = base::Value(tapped->start_time).longLongValue() / 1000;
  // Both sides are whole seconds. A start_time of 1700000000500 becomes 1700000000: at that very
  // second the row still toggles, and from 1700000001 it counts as started.
  const auto now = static_cast<std::int64_t>(base::Clock::now());
  // A started programme is forced shut even if it was open, not merely kept from opening.
  tapped->isOpen = now > start ? false : !tapped->isOpen;
  // Runs whatever the tapped row's outcome, so tapping a started programme also closes the one
  // that was open.
  for (const auto& other : scheduleList_) {
    if (other && other != tapped) other->isOpen = false;
  }
  // Row heights follow the records, so the whole table is asked again after isOpen changes.
  tableView.reloadData();
}

void ChannelScheduleController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) { endLoadMoreOfWholeList(); }
