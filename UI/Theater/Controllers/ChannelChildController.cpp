/*
 * Shared groundwork for the tabs of a channel page: it keeps the channel, sizes the view, builds
 * the table and decides which store reads belong to the tab. A subclass calls willRead() before a
 * read it asks for and hands the rows that come back to takesRead(), which settles that count and
 * says whether to use them.
 */
#include "UI/Theater/Controllers/ChannelChildController.h"

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/View.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinFoundation/Mapper/DMObject.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

BASE_REGISTER_CLASS(ChannelChildController, BaseTabrinController)

ChannelChildController::ChannelChildController() = default;
// The channel goes with the tab.
ChannelChildController::~ChannelChildController() = default;

void ChannelChildController::initWithChannelInfo(std::shared_ptr<DMChannel> channel) {
  channel_ = std::move(channel);
}

void ChannelChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  view()->setFrame(gfx::Rect(0, 0, size.width, size.height));
}

bool ChannelChildController::takesRead(const base::Value& rows, const char* idKey, const std::string& id) {
  const std::size_t count = rows.isArray() ? rows.count() : 0;
  // A value that is not an array counts as empty too. With one read awaited, the first empty
  // answer is taken and the count falls to 0, so a second one is refused.
  if (count == 0) {
    if (awaitedReads_ == 0) return false;
    --awaitedReads_;
    return true;
  }
  // The first row speaks for the whole read.
  const base::Value first = rows[std::size_t{0}];
  std::string owner;
  if (first.isDictionary()) {
    owner = first[idKey].stringValue();
  } else if (auto record = first.objectAs<DMObject>()) {
    owner = record->valueForKey(idKey).stringValue();
  }
  // Rows with the tab's id are taken even when nothing is awaited. An empty id matches nothing, or
  // rows without an owner would pass.
  if (id.empty() || owner != id) return false;
  if (awaitedReads_ > 0) --awaitedReads_;
  return true;
}

std::shared_ptr<LoadMoreFooteredView> ChannelChildController::makeTable(
    const gfx::Rect& frame, bool separators, std::weak_ptr<LoadMoreTableFooterDelegate> footerDelegate) {
  auto table = LoadMoreFooteredView::create(frame, ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  table->setClipsToBounds(true);
  // The table gets weak references, so these do not keep the tab alive.
  auto self = std::static_pointer_cast<ChannelChildController>(shared_from_this());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setSeparatorStyle(separators ? ui::TableViewCellSeparatorStyle::SingleLine
                                      : ui::TableViewCellSeparatorStyle::None);
  if (!footerDelegate.expired()) {
    table->fixLoadMoreFooter();
    table->loadMoreFooter()->setLoadMoreBg(nullptr);
    table->loadMoreFooter()->setDelegate(std::move(footerDelegate));
    table->setAutoresizingMask(ui::kAutoresizingFlexibleHeight);
  }
  setLoadMoreTableView(table);
  return table;
}

void ChannelChildController::endLoadMoreOfWholeList() {
  base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { stopLoading(); });
}
