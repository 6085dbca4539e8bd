/*
 * Shows one of two stored group lists in a table below a two-segment control. Loading the screen
 * sends a server request and at once fills the table from the local store, so rows already stored
 * appear without waiting for the reply. Nothing here parses that reply: a later message triggers
 * another store read. The selected kind, the group vector and the table form the shared state, and
 * reloadMyGroups is where the vector is replaced and the table told about it.
 */
#include "UI/Group/Controllers/MyGroupListController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/SegmentedControl.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Group/Controllers/GroupMainPageController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Group/Views/TeamItemCell.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

BASE_REGISTER_CLASS(MyGroupListController, TabrinContainerController)

MyGroupListController::MyGroupListController() = default;
MyGroupListController::~MyGroupListController() = default;

void MyGroupListController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle("与我相关的");
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void MyGroupListController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  const gfx::Rect a = contentView()->contentArea();
  // The titles stand in the order of Kind, so index 0 matches the initial myGroupType_, kCreated.
  segment_ = ui::SegmentedControl::create({"我创建的小组", "我加入的小组"});
  segment_->setFrame(gfx::Rect(a.origin.x, a.origin.y, a.width(), 20));
  // The handler holds the controller weakly: the control belongs to the controller, and a strong
  // capture would form a cycle that keeps both alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  segment_->addTarget(
      weakSelf,
      [weakSelf](ui::Control& control) {
        if (auto self = std::static_pointer_cast<MyGroupListController>(weakSelf.lock()))
          self->actionTabChanged(static_cast<ui::SegmentedControl&>(control));
      },
      ui::kControlEventValueChanged);
  contentView()->addSubview(segment_);

  auto me = std::static_pointer_cast<MyGroupListController>(shared_from_this());
  // The control takes 20 points and a gap of 10 follows, hence the offset of 30. The same 30 comes
  // off the height to keep the bottom edge in place: an area 400 high gives a table 370 high.
  auto table = LoadMoreFooteredView::create(gfx::Rect(a.origin.x, a.origin.y + 30, a.width(), a.height() - 30));
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
  table->setBackgroundColor(gfx::Color::clear());
  auto background = base::make<ui::View>(table->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  table->setBackgroundView(background);
  table->fixLoadMoreFooter();
  const gfx::Color clear = gfx::Color::clear();
  const gfx::Color grey = gfx::Color::gray();
  table->loadMoreFooter()->setBackgroundColor(&clear, &grey, gfx::Image::named("blackArrow"));
  contentView()->addSubview(table);
  // reloadMyGroups finds the table through loadMoreTableView(), so it is handed over before the
  // first read below.
  setLoadMoreTableView(table);

  requestMyGroup();
  reloadMyGroups();
}

void MyGroupListController::requestMyGroup() {
  sendMessage(kTaskMsgMyGroups, base::Value(ApiURL::user("/enterprise/1/group?verify=-1&limit=500&after=0")));
}

// Reads synchronously with the current kind and user id. A result that is not an array counts as
// no rows, which empties the list.
void MyGroupListController::reloadMyGroups() {
  const base::Value rows = sendMessageSync(
      kTaskMsgReadUserGroups,
      base::Value::array({base::Value(myGroupType_), base::Value(CampusSingleton::sharedInstance()->currentUserID())}));
  std::vector<std::shared_ptr<DMGroup>> groups;
  for (std::size_t i = 0; rows.isArray() && i < rows.count(); ++i) {
    auto group = base::make<DMGroup>();
    group->convertFromDBDic(rows[i]);
    groups.push_back(std::move(group));
  }
  // The vector is replaced before reloadData, because the row count and the cells are taken from
  // it.
  groupList_ = std::move(groups);
  if (auto table = loadMoreTableView()) table->reloadData();
}

void MyGroupListController::actionTabChanged(ui::SegmentedControl& control) {
  const int kind = control.selectedSegmentIndex() != 0 ? kJoined : kCreated;
  // Choosing the kind already shown neither reads again nor moves the scroll position.
  if (kind == myGroupType_) return;
  myGroupType_ = kind;
  reloadMyGroups();
  auto table = loadMoreTableView();
  // Row 0 exists only in a non-empty list, so an empty one must not be scrolled to.
  if (table && !groupList_.empty())
    table->scrollToRowAtIndexPath(ui::IndexPath(0, 0), ui::TableViewScrollPosition::Top, false);
}

bool MyGroupListController::handleMessage(int type, int, base::Value) {
  if (type == kTaskMsgPushedGroupLeft) reloadMyGroups();
  return false;
}

std::size_t MyGroupListController::numberOfRowsInSection(ui::TableView&, std::size_t) { return groupList_.size(); }

std::shared_ptr<ui::TableViewCell> MyGroupListController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<TeamItemCell>(tableView.dequeueReusableCellWithIdentifier(kCellId));
  if (!cell) cell = base::make<TeamItemCell>(ui::TableViewCellStyle::Default, kCellId);
  // A row past the end still yields a cell, only without new data.
  if (indexPath.row < groupList_.size())
    cell->updateTeamData(base::Value(std::static_pointer_cast<base::Object>(groupList_[indexPath.row])));
  return cell;
}

double MyGroupListController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return TeamItemCell::cellHeight();
}

void MyGroupListController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= groupList_.size()) return;
  auto page = base::make<GroupMainPageController>(groupList_[indexPath.row]);
  if (auto nav = navigationController()) nav->pushViewController(page, true);
}
