#include "UI/Theater/Controllers/ChanelViewController.h"

#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Theater/Views/TheaterChanelCell.h"

BASE_REGISTER_CLASS(ChanelViewController, TheaterChannelListController)

ChanelViewController::ChanelViewController() = default;
ChanelViewController::~ChanelViewController() = default;

int ChanelViewController::firstPageMessage() const { return kTaskMsgChannels430; }
int ChanelViewController::nextPageMessage() const { return kTaskMsgChannels431; }

std::string ChanelViewController::firstPageURL() const {
  return ApiURL::user("/movie/channel/all?after=%@&limit=%@&schedule_limit=%@",
                      {"1", std::to_string(kPageLimit), std::to_string(kScheduleLimit)});
}

std::string ChanelViewController::nextPageURL() const {
  return ApiURL::user("/movie/channel/all?before=%@&limit=%@&schedule_limit=%@",
                      {"0", std::to_string(kPageLimit), std::to_string(kScheduleLimit)});
}

void ChanelViewController::takePageReply(const base::Value& reply, bool first) {
  // A first page only ever turns the no-more state on.
  if (!first || isLastPage(reply)) setNoMoreData(isLastPage(reply));
}

bool ChanelViewController::isSaveOfThisList(int type) const {
  return type == kTaskMsgSaveHotChannels || type == kTaskMsgSaveChannels437 || type == kTaskMsgSaveChannels438 ||
         type == kTaskMsgChannelUpdated;
}

int ChanelViewController::readMessage() const { return kTaskMsgReadAllChannels445; }

double ChanelViewController::rowHeight() const { return TheaterChanelCell::cellHeight(); }

std::shared_ptr<ui::TableViewCell> ChanelViewController::rowCell(ui::TableView& tableView, std::size_t row) {
  auto cell = std::dynamic_pointer_cast<TheaterChanelCell>(
      tableView.dequeueReusableCellWithIdentifier(TheaterChanelCell::kIdentifier));
  if (!cell) {
    cell = base::make<TheaterChanelCell>();
    giveSelectedBackground(*cell);
  }
  if (row < channels().size()) cell->updateChannelWithData(channels()[row], row);
  return cell;
}
