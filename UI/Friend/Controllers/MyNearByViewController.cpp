/*
 * Shows a fixed menu of five entries and hands each tap to FriendFinderEntries. The order lives in
 * kEntries: the constructor turns it into titles, and entryAt turns a section number back into an
 * entry. Each entry has its own section with a single row, so the section index alone picks the
 * entry. viewDidLoad builds the table and wires this controller in as data source and delegate,
 * after which the table callbacks answer from those two lists.
 */
#include "UI/Friend/Controllers/MyNearByViewController.h"

#include <array>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/TableViewCell.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/PersonalMessage/Views/FriendRecommendActionCell.h"

BASE_REGISTER_CLASS(MyNearByViewController, TabrinContainerController)

namespace {

using Entry = FriendFinderEntries::Entry;

// The position here is the section index on screen: section 0 is Schoolmates, section 4 is
// Invitations.
constexpr std::array<Entry, 5> kEntries = {Entry::Schoolmates, Entry::Nearby, Entry::CommonFriends,
                                           Entry::OutsideAccounts, Entry::Invitations};

}  // namespace

MyNearByViewController::MyNearByViewController() {
  // Built from kEntries, so itemArray_ has the same length and order. The section count comes from
  // itemArray_ while rows, cells and taps look in kEntries, so the two must stay in step.
  for (Entry entry : kEntries) itemArray_.emplace_back(FriendFinderEntries::title(entry));
}

MyNearByViewController::~MyNearByViewController() = default;

void MyNearByViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(kTitle);
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void MyNearByViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // shared_from_this needs a shared_ptr to own this controller already, so this wiring cannot move
  // into the constructor.
  auto self = std::static_pointer_cast<MyNearByViewController>(shared_from_this());
  const gfx::Rect area = contentView()->contentArea();
  auto background = ui::View::create(area);
  background->setBackgroundColor(gfx::Color::clear());
  contentView()->addSubview(background);

  // Inset on the left, right and top, but running to the bottom edge: an area 320 wide gives a
  // table 296 wide, starting 12 in and 10 down.
  auto table = LoadMoreFooteredView::create(
      gfx::Rect(area.minX() + kTableLeft, area.minY() + kTableTop, area.width() - 2 * kTableLeft,
                area.height() - kTableTop),
      ui::TableViewStyle::Plain);
  table->setBackgroundColor(gfx::Color::clear());
  ViewAdditions::setBgViewColor(*table, gfx::Color::clear());
  table->setClipsToBounds(true);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  // Weak references, so the table is not made an owner of the controller that shows it.
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  contentView()->addSubview(table);
  // The list is complete: the footer shows nothing and a pull past the end loads nothing.
  table->fixLoadMoreFooter();
  table->styleLoadMoreFooterOnPage({});
  const auto& footer = table->loadMoreFooter();
  footer->setHidden(true);
  footer->setNoMoreData(true);
  footer->setState(LoadMoreTableFooterView::kNoMoreData);
  // The table pointer is given away here, so everything that configures it has to come before.
  setLoadMoreTableView(std::move(table));
}

std::optional<FriendFinderEntries::Entry> MyNearByViewController::entryAt(std::size_t section) {
  // Section 4 passes and 5 gives nullopt; the callers test for that instead of indexing kEntries
  // themselves.
  if (section >= kEntries.size()) return std::nullopt;
  return kEntries[section];
}

void MyNearByViewController::launchRecommandControllerWithRecommandType(int kind) {
  FriendFinderEntries::launchRecommandController(*this, kind);
}

std::size_t MyNearByViewController::numberOfSectionsInTableView(ui::TableView&) { return itemArray_.size(); }

std::size_t MyNearByViewController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  return entryAt(section) ? 1 : 0;
}

std::shared_ptr<ui::TableViewCell> MyNearByViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  const auto entry = entryAt(indexPath.section);
  // An index outside the menu still gets a blank cell rather than a null pointer.
  if (!entry || indexPath.row != 0) return base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
  return FriendFinderEntries::cell(tableView, indexPath, *entry);
}

double MyNearByViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

double MyNearByViewController::heightForHeaderInSection(ui::TableView&, std::size_t) { return kSectionHeaderHeight; }

// An empty clear view, so the header shows only as a gap. Each entry takes 8 + 40 points, 240 for
// all five.
std::shared_ptr<ui::View> MyNearByViewController::viewForHeaderInSection(ui::TableView&, std::size_t) {
  auto header = ui::View::create(gfx::Rect());
  header->setBackgroundColor(gfx::Color::clear());
  return header;
}

void MyNearByViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Deselecting comes first, so the highlight fades even when the index matches no entry and
  // nothing opens.
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto entry = entryAt(indexPath.section);
  if (!entry || indexPath.row != 0) return;
  FriendFinderEntries::open(*entry, *this);
}
