#include "UI/Theater/Controllers/ChannelChatController.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/View.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSpace.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Space/Models/UserInfo.h"
#include "UI/Theater/Views/ChannelChatCell.h"
#include "UI/Theater/Views/MovieChatTableViewCell.h"

BASE_REGISTER_CLASS(ChannelChatController, ChannelChildController)

namespace channel_chat_tab {
namespace {

// A channel's chat lines are group space messages of this type and space type.
constexpr int kChatMessageType = 2005;
constexpr int kChatSpaceType = 5;
// The lines of one fetch, newer than the group's stored mark.
constexpr int kFetchLimit = 100;
// The table leaves this much of the tab's height to the send box's bar.
constexpr double kSendBarReserve = 28;
constexpr const char* kLandscapeCellIdentifier = "GroupChatLanscapeCell";
constexpr const char* kLineOwnerKey = "_groups_chat_owner";

}  // namespace
}  // namespace channel_chat_tab

ChannelChatController::ChannelChatController() = default;
ChannelChatController::~ChannelChatController() = default;

void ChannelChatController::initWithChannelInfo(std::shared_ptr<DMChannel> channel) {
  ChannelChildController::initWithChannelInfo(channel);
  groupId_ = channel ? channel->group_id : std::string();
  setCellMode(kCellModeNormal);
}

void ChannelChatController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  ChannelChildController::viewDidLoadWithMaxSize(size);
  auto table = makeTable(tableViewFrame(), false);
  view()->addSubview(table);
  const base::Value stored = sendMessageSync(kTaskMsgReadGroupChat151, base::Value(groupId_));
  if (stored.isArray()) {
    messages_ = stored;
    table->reloadData();
  } else {
    // The store answers this read later, as a result of the same type (results are always
    // delivered after the sending call has returned).
    willRead();
  }
}

void ChannelChatController::requestChatList() {
  if (groupId_.empty()) return;
  const base::Value mark = base::UserDefaults::standard().objectForKey(base::format("%@GroupChatAfter", groupId_));
  const std::string after = mark.isPresent() && !mark.description().empty() ? mark.description() : "1";
  ChannelChildController::sendMessage(kTaskMsgGroupChatMessages,
              base::Value(ApiURL::user("/enterprise/1/group/%@/spacemessage/%@?limit=%@&after=%@",
                                       {groupId_, base::format("%d", channel_chat_tab::kChatMessageType),
                                        base::format("%d", channel_chat_tab::kFetchLimit), after})));
}

void ChannelChatController::refreshGroupChat() {
  willRead();
  ChannelChildController::sendMessage(kTaskMsgReadGroupChat, base::Value(groupId_));
}

void ChannelChatController::sendMessage(const std::string& text) {
  // A channel without a chat group has nowhere to send to.
  if (StringExtends::isEmpty(text) || groupId_.empty()) return;
  base::Value items = base::Value::array({base::Value(ContentInfo::generateContentWithMessage(text))});
  for (auto& gift : ContentInfo::generateEmoContentArray()) items.append(base::Value(gift));
  auto line = DMSpace::generateSpacewithContentArray(items, channel_chat_tab::kChatMessageType, channel_chat_tab::kChatSpaceType, groupId_);
  if (!line) return;
  ChannelChildController::sendMessage(
      kTaskMsgSendGroupChat,
      base::Value::array({base::Value(groupId_), base::Value(std::static_pointer_cast<base::Object>(line))}));
}

void ChannelChatController::sendText(TextSendBox&, const std::string& text) { sendMessage(text); }

std::shared_ptr<ui::TableView> ChannelChatController::getTableView() { return loadMoreTableView(); }

gfx::Rect ChannelChatController::tableViewFrame() {
  const gfx::Rect bounds = view()->bounds();
  return gfx::Rect(0, 0, bounds.width(), bounds.height() - channel_chat_tab::kSendBarReserve);
}

void ChannelChatController::addTableView(const std::shared_ptr<ui::TableView>& table) {
  if (!table) return;
  auto self = std::static_pointer_cast<ChannelChatController>(shared_from_this());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->reloadData();
  view()->addSubview(table);
}

base::Value ChannelChatController::rowAt(std::size_t row) const {
  const std::size_t count = messages_.isArray() ? messages_.count() : 0;
  if (row >= count) return {};
  return cellMode() == kCellModeFullScreen ? messages_[row] : messages_[count - 1 - row];
}

std::string ChannelChatController::hostId() const {
  return channel() && channel()->owner ? channel()->owner->user_id : std::string();
}

void ChannelChatController::scrollToNewest(bool animated) {
  auto table = loadMoreTableView();
  const std::size_t count = messages_.isArray() ? messages_.count() : 0;
  if (!table || count == 0) return;
  if (cellMode() == kCellModeFullScreen) {
    table->scrollToRowAtIndexPath(ui::IndexPath(0, 0), ui::TableViewScrollPosition::Top, animated);
  } else {
    table->scrollToRowAtIndexPath(ui::IndexPath(0, count - 1), ui::TableViewScrollPosition::Bottom, animated);
  }
}

void ChannelChatController::showRows(const base::Value& rows, bool animated) {
  messages_ = rows.isArray() ? rows : base::Value::array();
  if (auto table = loadMoreTableView()) table->reloadData();
  scrollToNewest(animated);
}

bool ChannelChatController::handleMessage(int type, int, base::Value arg) {
  switch (type) {
    case kTaskMsgGroupChatStored:
      refreshGroupChat();
      return false;
    case kTaskMsgReadGroupChat:
    case kTaskMsgReadGroupChat151:
      // A group's chat room under the channel page reads its own group through the same types.
      if (takesRead(arg, channel_chat_tab::kLineOwnerKey, groupId_)) showRows(arg, type == kTaskMsgReadGroupChat);
      return false;
    case kTaskMsgReadGroupChatPage: {
      const std::size_t have = messages_.isArray() ? messages_.count() : 0;
      const std::size_t page = arg.isArray() ? arg.count() : 0;
      if (have == 0 || page == 0 || arg[std::size_t{0}][channel_chat_tab::kLineOwnerKey].stringValue() != groupId_) return false;
      base::Value joined = base::Value::array();
      messages_.forEachItem([&joined](const base::Value& row) { joined.append(row); });
      arg.forEachItem([&joined](const base::Value& row) { joined.append(row); });
      messages_ = joined;
      if (auto table = loadMoreTableView()) {
        table->reloadData();
        table->scrollToRowAtIndexPath(ui::IndexPath(0, page), ui::TableViewScrollPosition::Top, false);
      }
      return false;
    }
    case kTaskMsgGroupChatPush:
      if (!groupId_.empty() && arg.isDictionary() && arg["owner"].isPresent() &&
          arg["owner"].stringValue() == groupId_) {
        ChannelChildController::sendMessage(kTaskMsgSavePushedGroupChat, arg);
        return true;
      }
      return false;
    default:
      return false;
  }
}

std::size_t ChannelChatController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return messages_.isArray() ? messages_.count() : 0;
}

std::shared_ptr<ui::TableViewCell> ChannelChatController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  const base::Value row = rowAt(indexPath.row);
  if (cellMode() == kCellModeFullScreen) {
    auto cell = std::dynamic_pointer_cast<MovieChatTableViewCell>(
        tableView.dequeueReusableCellWithIdentifier(channel_chat_tab::kLandscapeCellIdentifier));
    if (!cell) {
      cell = base::make<MovieChatTableViewCell>(ui::TableViewCellStyle::Default,
                                                channel_chat_tab::kLandscapeCellIdentifier);
      cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    cell->updateWithPM(row, hostId());
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<ChannelChatCell>(
      tableView.dequeueReusableCellWithIdentifier(ChannelChatCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<ChannelChatCell>(ui::TableViewCellStyle::Default, ChannelChatCell::kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setAutoresizesSubviews(false);
  }
  cell->updateWithData(row);
  return cell;
}

double ChannelChatController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  const base::Value row = rowAt(indexPath.row);
  if (cellMode() == kCellModeFullScreen) return MovieChatTableViewCell::getCellHeight(row, tableView.bounds().width());
  return ChannelChatCell::cellHeightWithData(row, tableView.frame().width());
}
