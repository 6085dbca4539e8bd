/*
 * Shows a list of channel rows in a load-more table and opens the channel detail screen when a
 * tile is tapped. The constructor fills concernedListArr_ with ten placeholder rows, and the table
 * turns each into a CommonVideoCell through the data source methods. Taps do not come through row
 * selection but as a message to handleMessage. Asking for more rows merely ends the footer's
 * loading state.
 */
#include "UI/Theater/Controllers/MyConcernedChannelController.h"

#include <algorithm>

#include "Platform/Base/MainLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Theater/Controllers/ChannelDetailController.h"
#include "UI/Theater/Views/CommonVideoCell.h"

BASE_REGISTER_CLASS(MyConcernedChannelController, ClearContainerController)

MyConcernedChannelController::MyConcernedChannelController() : concernedListArr_(placeholderRows(10)) {}
MyConcernedChannelController::~MyConcernedChannelController() = default;

// Each row is an array of two strings. The first six rows take their own pair and later ones
// repeat the last: with a count of 10, rows 6 to 9 are all "5", "6".
base::Value MyConcernedChannelController::placeholderRows(std::size_t count) {
  static constexpr const char* kPairs[][2] = {{"0", "1"}, {"1", "2"}, {"2", "3"}, {"3", "3"}, {"4", "5"}, {"5", "6"}};
  base::Value rows = base::Value::array();
  for (std::size_t i = 0; i < count; ++i) {
    // The limit 5 is the last index of kPairs, so it has to change together with the table, or the
    // lookup would run past the end or miss new pairs.
    const auto& pair = kPairs[std::min<std::size_t>(i, 5)];
    rows.append(base::Value::array({base::Value(pair[0]), base::Value(pair[1])}));
  }
  return rows;
}

void MyConcernedChannelController::setUpTabrinContainer() {
  ClearContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(listTitle());
  contentView()->setShowUpLink(false);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void MyConcernedChannelController::viewDidLoad() {
  ClearContainerController::viewDidLoad();
  auto holder = ui::View::create(contentView()->contentArea());
  holder->setBackgroundColor(gfx::Color::clear());
  holder->setClipsToBounds(false);
  holder->setUserInteractionEnabled(true);
  contentView()->addSubview(holder);
  // The holder already sits at the content area's origin, so the table uses the holder's bounds,
  // which start at zero.
  auto table = LoadMoreFooteredView::create(holder->bounds(), ui::TableViewStyle::Plain);
  table->setUpAsPageList(std::static_pointer_cast<MyConcernedChannelController>(shared_from_this()));
  table->setShowsVerticalScrollIndicator(true);
  holder->addSubview(table);
  setLoadMoreTableView(table);
}

// A tile tap pushes a screen only while this controller is on top of the navigation stack; when it
// is covered, the tap is consumed without effect. Other messages, and taps with a nonzero result,
// go to the base class. The answer is false either way, whatever the base returns.
bool MyConcernedChannelController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgVideoTileTapped && result == 0) {
    auto nav = navigationController();
    if (nav && nav->topViewController() == shared_from_this()) pushViewController(base::make<ChannelDetailController>(), true);
    return false;
  }
  ClearContainerController::handleMessage(type, result, std::move(arg));
  return false;
}

std::size_t MyConcernedChannelController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  // A value that is not an array counts as an empty list.
  return concernedListArr_.isArray() ? concernedListArr_.count() : 0;
}

double MyConcernedChannelController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

std::shared_ptr<ui::TableViewCell> MyConcernedChannelController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                      const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<CommonVideoCell>(tableView.dequeueReusableCellWithIdentifier(CommonVideoCell::kIdentifier));
  if (!cell) cell = base::make<CommonVideoCell>();
  // The cell gets the same kRowHeight that heightForRowAtIndexPath reports, so its contents are
  // laid out for the real row size. This runs for reused cells too, replacing the previous row's
  // data.
  cell->setChannelListWithData(concernedListArr_[indexPath.row], gfx::Size(tableView.bounds().width(), kRowHeight));
  return cell;
}

void MyConcernedChannelController::scrollViewDidScroll(ui::ScrollView&) {}

// The call is deferred even with a delay of 0, so stopLoading runs after the footer's own callback
// has returned.
void MyConcernedChannelController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  // Nothing to fetch: the footer's loading ends on the next turn of the loop.
  base::MainLoop::current().performAfterDelay(weak_from_this(), 0, [this] { stopLoading(); });
}
