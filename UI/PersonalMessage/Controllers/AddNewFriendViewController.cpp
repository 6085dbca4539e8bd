#include "UI/PersonalMessage/Controllers/AddNewFriendViewController.h"

#include <array>
#include <span>

#include "Platform/Graphics/Color.h"
#include "Platform/Kit/TableViewCell.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/PersonalMessage/Views/FriendRecommendActionCell.h"

BASE_REGISTER_CLASS(AddNewFriendViewController, TabrinContainerController)

namespace {

using Entry = FriendFinderEntries::Entry;

constexpr std::array<Entry, 4> kFinding = {Entry::Schoolmates, Entry::Nearby, Entry::Search, Entry::CommonFriends};
constexpr std::array<Entry, 2> kInviting = {Entry::OutsideAccounts, Entry::Invitations};

std::span<const Entry> sectionEntries(std::size_t section) {
  if (section == 0) return kFinding;
  if (section == 1) return kInviting;
  return {};
}

}  // namespace

AddNewFriendViewController::AddNewFriendViewController() = default;
AddNewFriendViewController::~AddNewFriendViewController() = default;

void AddNewFriendViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(kTitle);
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void AddNewFriendViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<AddNewFriendViewController>(shared_from_this());
  tableView_ = ui::TableView::create(contentView()->contentArea(), ui::TableViewStyle::Plain);
  tableView_->setBackgroundColor(gfx::Color::clear());
  ViewAdditions::setBgViewColor(*tableView_, gfx::Color::clear());
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  ViewAdditions::setupEmptyTableFooter(*tableView_);
  contentView()->addSubview(tableView_);
}

std::optional<FriendFinderEntries::Entry> AddNewFriendViewController::entryAt(const ui::IndexPath& indexPath) {
  const auto entries = sectionEntries(indexPath.section);
  if (indexPath.row >= entries.size()) return std::nullopt;
  return entries[indexPath.row];
}

void AddNewFriendViewController::launchRecommandControllerWithRecommandType(int kind) {
  FriendFinderEntries::launchRecommandController(*this, kind);
}

std::size_t AddNewFriendViewController::numberOfSectionsInTableView(ui::TableView&) { return 2; }

std::size_t AddNewFriendViewController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  return sectionEntries(section).size();
}

std::shared_ptr<ui::TableViewCell> AddNewFriendViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                    const ui::IndexPath& indexPath) {
  const auto entry = entryAt(indexPath);
  if (!entry) return base::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
  return FriendFinderEntries::cell(tableView, indexPath, *entry);
}

double AddNewFriendViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

double AddNewFriendViewController::heightForHeaderInSection(ui::TableView&, std::size_t) {
  return kSectionHeaderHeight;
}

std::shared_ptr<ui::View> AddNewFriendViewController::viewForHeaderInSection(ui::TableView&, std::size_t) {
  auto header = ui::View::create(gfx::Rect());
  header->setBackgroundColor(gfx::Color::clear());
  return header;
}

void AddNewFriendViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (const auto entry = entryAt(indexPath)) FriendFinderEntries::open(*entry, *this);
}
