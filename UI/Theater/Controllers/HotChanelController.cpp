/*
 * Supplies the hot-channel parts of a paged list: its message types, its two URLs, the reading of
 * a reply and the row cells. takePageReply() keeps the reply's paging mark in beforeTime_ and
 * nextPageURL() sends it back, so a next page depends on an earlier reply.
 */
#include "UI/Theater/Controllers/HotChanelController.h"

#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Theater/Views/TheaterLiveCell.h"

BASE_REGISTER_CLASS(HotChanelController, TheaterChannelListController)

HotChanelController::HotChanelController() = default;
HotChanelController::~HotChanelController() = default;

int HotChanelController::firstPageMessage() const { return kTaskMsgHotChannels; }
int HotChanelController::nextPageMessage() const { return kTaskMsgHotChannelsMore; }

std::string HotChanelController::firstPageURL() const {
  return ApiURL::user("/movie/channel/hot?after=%@&limit=%@", {"1", std::to_string(kPageLimit)});
}

std::string HotChanelController::nextPageURL() const {
  return ApiURL::user("/movie/channel/hot?before=%@&limit=%@", {beforeTime_, std::to_string(kPageLimit)});
}

// A first page that is also the last leaves beforeTime_ as it was; in the other cases the reply's
// mark replaces it.
void HotChanelController::takePageReply(const base::Value& reply, bool first) {
  const bool last = isLastPage(reply);
  setNoMoreData(last);
  if (!first || !last) beforeTime_ = channelListOf(reply)["before"].stringValue();
}

bool HotChanelController::isSaveOfThisList(int type) const {
  return type == kTaskMsgSaveHotProgrammes || type == kTaskMsgSaveMoreHotProgrammes || type == kTaskMsgChannelUpdated;
}

int HotChanelController::readMessage() const { return kTaskMsgReadHotChannels; }

double HotChanelController::rowHeight() const { return TheaterLiveCell::cellHeight(); }

std::shared_ptr<ui::TableViewCell> HotChanelController::rowCell(ui::TableView& tableView, std::size_t row) {
  auto cell = std::dynamic_pointer_cast<TheaterLiveCell>(
      tableView.dequeueReusableCellWithIdentifier(TheaterLiveCell::kIdentifier));
  if (!cell) {
    // Only a new cell needs its selected background; a dequeued one got it when it was made.
    cell = base::make<TheaterLiveCell>();
    giveSelectedBackground(*cell);
  }
  // A row beyond the channels would index past the end, so its cell is returned without an update.
  if (row < channels().size()) cell->updateWithData(channels()[row], row);
  return cell;
}
