/*
 * Fills a picker table from the local store rather than from the server's answer: loading the view
 * asks for the first page, the message that videos were saved starts a read for the current user,
 * and the rows of that read replace the list. The page address and the row conversion are static
 * because VideoListViewController uses them too, so changing either affects both screens.
 */
#include "UI/Theater/Controllers/VideoListController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"

BASE_REGISTER_CLASS(VideoListController, ClearContainerController)

VideoListController::VideoListController() = default;
VideoListController::~VideoListController() = default;

std::string VideoListController::firstPageURL() { return ApiURL::user("/movie/video/list?after=1&limit=20"); }

// Takes rows of two shapes: one that already holds a DMVideo gives that object, and a dictionary
// is converted into a new one. Rows of other kinds are dropped, so the result can be shorter than
// the input but keeps its order.
std::vector<std::shared_ptr<DMVideo>> VideoListController::videosFromRows(const base::Value& rows) {
  std::vector<std::shared_ptr<DMVideo>> out;
  rows.forEachItem([&out](const base::Value& row) {
    if (auto video = row.objectAs<DMVideo>()) {
      out.push_back(video);
    } else if (row.isDictionary()) {
      auto read = base::make<DMVideo>();
      read->convertFromDBDictionary(row);
      out.push_back(read);
    }
  });
  return out;
}

void VideoListController::setUpTabrinContainer() {
  ClearContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  contentView()->setShowUpLink(false);
}

void VideoListController::viewDidLoad() {
  ClearContainerController::viewDidLoad();
  table_ = LoadMoreFooteredView::create(contentView()->contentArea());
  table_->setUpAsPageList(std::static_pointer_cast<VideoListController>(shared_from_this()));
  contentView()->addSubview(table_);
  setLoadMoreTableView(table_);
  sendMessage(kTaskMsgVideos, base::Value(firstPageURL()));
}

bool VideoListController::handleMessage(int type, int, base::Value arg) {
  // The message's own argument is not used; it only starts the store read whose rows arrive in the
  // branch below.
  if (type == kTaskMsgSaveVideos) {
    sendMessage(kTaskMsgReadVideos, base::Value(CampusSingleton::sharedInstance()->currentUserID()));
  } else if (type == kTaskMsgReadVideos) {
    videoList_ = videosFromRows(arg);
    if (table_) table_->reloadData();
  }
  return false;
}

std::size_t VideoListController::numberOfRowsInSection(ui::TableView&, std::size_t) { return videoList_.size(); }

std::shared_ptr<ui::TableViewCell> VideoListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                             const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) {
    cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
  }
  // The text is set on reused cells too, which still carry an earlier row's name. An index past
  // the end gives an empty text instead of an out-of-range read.
  cell->textLabel()->setText(indexPath.row < videoList_.size() ? videoList_[indexPath.row]->name : std::string());
  return cell;
}

void VideoListController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto d = delegate();
  if (!d || indexPath.row >= videoList_.size()) return;
  d->videoListController(*this, videoList_[indexPath.row]);
  // The delegate is told before the pop, while the picker is still on the navigation stack.
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}
