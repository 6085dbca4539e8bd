#include "UI/PersonalMessage/Controllers/AddSMSFriendController.h"

#include "Platform/Base/Bundle.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/Settings.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ViewAdditions.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/PK/Controllers/HelpInfoWebContainer.h"
#include "UI/PersonalMessage/Views/AddSMSFriendCell.h"

BASE_REGISTER_CLASS(AddSMSFriendController, TabrinContainerController)

namespace {

constexpr double kTabTitleHeight = 30;
constexpr double kTabCountHeight = 18;
constexpr double kSelectionBarHeight = 3;

// A tab of the strip: its pictures, its title over its number line.
std::shared_ptr<ui::Button> makeTab(const gfx::Rect& frame, const std::string& image, const std::string& title,
                                    std::shared_ptr<ui::Label>& count) {
  auto tab = ui::Button::create(ui::ButtonType::Custom);
  tab->setFrame(frame);
  auto normal = gfx::Image::named(image);
  auto pressed = gfx::Image::named(image + "_click");
  tab->setBackgroundImage(normal ? normal->stretchable(normal->size().width / 2, normal->size().height / 2) : nullptr,
                          ui::kControlStateNormal);
  tab->setBackgroundImage(pressed ? pressed->stretchable(pressed->size().width / 2, pressed->size().height / 2) : nullptr,
                          ui::kControlStateHighlighted);
  auto titleLabel = ui::Label::create(gfx::Rect(0, 6, frame.width(), kTabTitleHeight));
  titleLabel->setText(title);
  titleLabel->setFont(gfx::Font::systemFont(15));
  titleLabel->setTextColor(gfx::Color::darkGray());
  titleLabel->setTextAlignment(gfx::TextAlignment::Center);
  titleLabel->setBackgroundColor(gfx::Color::clear());
  tab->addSubview(titleLabel);
  count = ui::Label::create(gfx::Rect(0, 6 + kTabTitleHeight - 4, frame.width(), kTabCountHeight));
  count->setFont(gfx::Font::systemFont(12));
  count->setTextColor(gfx::Color::gray());
  count->setTextAlignment(gfx::TextAlignment::Center);
  count->setBackgroundColor(gfx::Color::clear());
  tab->addSubview(count);
  return tab;
}

}  // namespace

AddSMSFriendController::AddSMSFriendController() = default;

AddSMSFriendController::~AddSMSFriendController() {
  if (searchBar_) searchBar_->setDelegate({});
}

std::vector<base::Value> AddSMSFriendController::withoutSecretary(const base::Value& rows) {
  std::vector<base::Value> out;
  rows.forEachItem([&](const base::Value& row) {
    if (row.isDictionary() && !row["_friends_flag"].boolValue()) out.push_back(row.copy());
  });
  return out;
}

void AddSMSFriendController::initWithCampusArr(const base::Value& rows) {
  campusFriendArr_ = withoutSecretary(rows);
  searchIndex_.assign(campusFriendArr_, FriendSearchIndex::Keys::NameAndMobile);
}

void AddSMSFriendController::initWithJS(const base::Value& argument) { initWithCampusArr(argument["friends"]); }

void AddSMSFriendController::updateFriends(const base::Value& rows) {
  initWithCampusArr(rows);
  if (auto* t = table()) t->reloadData();
}

ui::TableView* AddSMSFriendController::table() const { return loadMoreTableView().get(); }

void AddSMSFriendController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setTitle(kTitle);
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  auto help = TabrinBarItem::tabrinBarWithStyle<TabrinBarActionItem>(TabrinBarItem::kStyleAction);
  help->setImage(gfx::Image::named("credits_help"));
  tabrinNavigationItem()->setRightBarItems({help});
}

bool AddSMSFriendController::handleTabrinBarActionNormalItem(TabrinBarActionItem&) {
  auto page = base::make<HelpInfoWebContainer>();
  page->setTitleStr(kHelpTitle);
  page->setUrlStr(base::Settings::getString("download_host") + kHelpPage);
  if (auto nav = navigationController()) nav->pushViewController(page, true);
  return true;
}

gfx::Rect AddSMSFriendController::contentFrame() const { return contentView()->contentArea(); }

std::shared_ptr<ui::View> AddSMSFriendController::buildHeader(double width) {
  auto header = ui::View::create(gfx::Rect(0, 0, width, kHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  const double half = width / 2;
  friendsTab_ = makeTab(gfx::Rect(0, 0, half, kTabHeight), "TitleManager_left", kFriendsTabTitle, friendsCountLabel_);
  // The count when the screen was built; later updates leave it.
  friendsCountLabel_->setText(base::format(kFriendsCountFormat, static_cast<int>(campusFriendArr_.size())));
  auto bar = ui::ImageView::create(gfx::Rect(0, kTabHeight - kSelectionBarHeight, half, kSelectionBarHeight));
  auto barImage = gfx::Image::named("TittleManager_selected");
  bar->setImage(barImage ? barImage->stretchable(barImage->size().width / 2, 1) : nullptr);
  friendsTab_->addSubview(bar);
  std::shared_ptr<ui::Label> contactsCount;
  contactsTab_ = makeTab(gfx::Rect(half, 0, width - half, kTabHeight), "TitleManager_right", kContactsTabTitle,
                         contactsCount);
  auto self = std::static_pointer_cast<AddSMSFriendController>(shared_from_this());
  std::weak_ptr<AddSMSFriendController> weak = self;
  friendsTab_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->showCampusFreinds();
  }, ui::kControlEventTouchUpInside);
  contactsTab_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->showContactFriends();
  }, ui::kControlEventTouchUpInside);
  header->addSubview(friendsTab_);
  header->addSubview(contactsTab_);

  searchBar_ = ui::SearchBar::create(gfx::Rect(0, kTabHeight, kSearchBarWidth, kSearchBarHeight));
  ViewAdditions::removeSubviewOfClass(*searchBar_, ui::SearchBarBackground::staticClass());
  searchBar_->setPlaceholder(base::Bundle::localizedString("friend_search"));
  searchBar_->autocorrectionType = ui::TextAutocorrectionType::No;
  searchBar_->autocapitalizationType = ui::TextAutocapitalizationType::None;
  searchBar_->setTintColor(gfx::Color::fromWhite(0.5));
  searchBar_->setDelegate(std::weak_ptr<ui::SearchBarDelegate>(self));
  header->addSubview(searchBar_);
  return header;
}

void AddSMSFriendController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<AddSMSFriendController>(shared_from_this());
  const gfx::Rect area = contentFrame();
  auto list = LoadMoreFooteredView::create(area);
  list->setBackgroundColor(gfx::Color::clear());
  list->setTableHeaderView(buildHeader(area.width()));
  list->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  list->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  setLoadMoreTableView(list);
  contentView()->addSubview(list);
}

void AddSMSFriendController::viewDidAppear(bool animated) {
  TabrinContainerController::viewDidAppear(animated);
  std::weak_ptr<AddSMSFriendController> weak = std::static_pointer_cast<AddSMSFriendController>(shared_from_this());
  auto& center = base::NotificationCenter::defaultCenter();
  showToken_ = center.addObserver(weak, ui::kKeyboardWillShowNotification, nullptr, [weak](const base::Notification& note) {
    if (auto screen = weak.lock()) screen->keyboardWillShow(note);
  });
  hideToken_ = center.addObserver(weak, ui::kKeyboardWillHideNotification, nullptr, [weak](const base::Notification&) {
    if (auto screen = weak.lock()) screen->keyboardWillHide();
  });
}

void AddSMSFriendController::viewDidDisappear(bool animated) {
  TabrinContainerController::viewDidDisappear(animated);
  showToken_.reset();
  hideToken_.reset();
}

void AddSMSFriendController::keyboardWillShow(const base::Notification& note) {
  auto* t = table();
  if (!t) return;
  const double keyboard = ui::Keyboard::frameFromValue(note.userInfo[ui::kKeyboardFrameEndUserInfoKey]).height();
  const gfx::Rect area = contentFrame();
  // The tab strip slides out of view above the content area.
  const gfx::Rect frame(area.minX(), area.minY() - kTabHeight, area.width(), area.height() - keyboard + kTabHeight);
  ui::View::animate(kKeyboardAnimation, [t, frame] { t->setFrame(frame); });
}

void AddSMSFriendController::keyboardWillHide() {
  auto* t = table();
  if (!t) return;
  const gfx::Rect area = contentFrame();
  const gfx::Rect frame(area.minX(), area.minY() - kTabHeight, area.width(), area.height() + kTabHeight);
  ui::View::animate(kKeyboardAnimation, [t, frame] { t->setFrame(frame); });
}

bool AddSMSFriendController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  if (type == kTaskMsgFriendsForInvite) {
    updateFriends(arg);
    return false;
  }
  if (type == kTaskMsgRevealDragBeganRight && searchBar_ && searchBar_->isFirstResponder()) {
    searchBar_->resignFirstResponder();
    enableCancelButton();
    return true;
  }
  return false;
}

void AddSMSFriendController::showCampusFreinds() {}

void AddSMSFriendController::showContactFriends() {
  auto picker = ui::PeoplePickerNavigationController::create();
  picker->setPeoplePickerDelegate(std::weak_ptr<ui::PeoplePickerNavigationControllerDelegate>(
      std::static_pointer_cast<AddSMSFriendController>(shared_from_this())));
  presentViewController(picker, true);
}

std::string AddSMSFriendController::contactNameOf(const base::AddressBookPerson& person) {
  return person.middleName + person.lastName + person.firstName;
}

bool AddSMSFriendController::shouldContinueAfterSelectingPerson(ui::PeoplePickerNavigationController&,
                                                                const base::AddressBookPerson& person) {
  auto session = CampusSingleton::sharedInstance();
  phoneArr_.clear();
  for (const std::string& phone : person.phones) phoneArr_.push_back(session->clearnPhoneStr(phone));
  contactName_ = contactNameOf(person);
  // The picker goes first: the chooser, when there is one, shows over this screen.
  dismissViewControllerAnimated(true);
  if (phoneArr_.size() == 1) {
    phoneStr_ = phoneArr_.front();
    composeContactSMSData(phoneStr_);
  } else if (phoneArr_.size() > 1) {
    auto self = std::static_pointer_cast<AddSMSFriendController>(shared_from_this());
    auto alert = SBTableAlert::create(kChooseNumberTitle, kCancelTitle);
    alert->setStyle(SBTableAlert::kStyleShaded);
    alert->setRowHeight(kNumberRowHeight);
    alert->setDataSource(std::weak_ptr<SBTableAlertDataSource>(self));
    alert->setDelegate(std::weak_ptr<SBTableAlertDelegate>(self));
    numberAlert_ = alert;
    alert->show();
  }
  return false;
}

void AddSMSFriendController::peoplePickerNavigationControllerDidCancel(ui::PeoplePickerNavigationController&) {
  dismissViewControllerAnimated(true);
}

std::size_t AddSMSFriendController::numberOfRowsInSection(SBTableAlert&, std::size_t) { return phoneArr_.size(); }

std::shared_ptr<ui::TableViewCell> AddSMSFriendController::cellForRowAtIndexPath(SBTableAlert&,
                                                                                const ui::IndexPath& indexPath) {
  auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "PhoneNumberCell");
  if (indexPath.row < phoneArr_.size()) cell->textLabel()->setText(base::format(" %@", phoneArr_[indexPath.row]));
  return cell;
}

double AddSMSFriendController::heightForRowAtIndexPath(SBTableAlert&, const ui::IndexPath&) { return kNumberRowHeight; }

void AddSMSFriendController::didSelectRowAtIndexPath(SBTableAlert&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= phoneArr_.size()) return;
  phoneStr_ = phoneArr_[indexPath.row];
  composeContactSMSData(phoneStr_);
}

void AddSMSFriendController::composeContactSMSData(const std::string& number) {
  sendSMSinvite(base::Value::dictionary(
      {{"type", base::Value("0")}, {"mobile", base::Value(number)}, {"alias", base::Value(contactName_)}}));
}

void AddSMSFriendController::inviteSMSFriend(int index) {
  const auto& rows = shownRows();
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
  sendSMSinvite(base::Value::dictionary(
      {{"mobile", base::Value(rows[static_cast<std::size_t>(index)]["_friends_friend"].stringValue())},
       {"type", base::Value("1")}}));
}

void AddSMSFriendController::sendSMSinvite(const base::Value& request) {
  if (request["type"].stringValue() == "0" && !CampusSingleton::sharedInstance()->isTelecomNumber(phoneStr_)) {
    TabrinToast::show(kNotTelecomToast);
    return;
  }
  sendMessage(kTaskMsgSmsInviteRequest, request);
}

void AddSMSFriendController::searchHandle(const std::string& text) {
  if (base::trimWhitespaceAndNewlines(text).empty()) return;
  searchFriendArr_.clear();
  for (std::size_t i : searchIndex_.match(text)) {
    if (i < campusFriendArr_.size()) searchFriendArr_.push_back(campusFriendArr_[i]);
  }
  if (auto* t = table()) t->reloadData();
}

void AddSMSFriendController::enableCancelButton() {
  if (!searchBar_) return;
  for (const auto& view : searchBar_->subviews()) {
    if (auto* button = dynamic_cast<ui::Button*>(view.get())) button->setEnabled(true);
  }
}

std::size_t AddSMSFriendController::numberOfRowsInSection(ui::TableView&, std::size_t) { return shownRows().size(); }

std::shared_ptr<ui::TableViewCell> AddSMSFriendController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<AddSMSFriendCell>(tableView.dequeueReusableCellWithIdentifier(AddSMSFriendCell::kReuseIdentifier));
  if (!cell) {
    cell = base::make<AddSMSFriendCell>(ui::TableViewCellStyle::Default, AddSMSFriendCell::kReuseIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->setDelegate(std::weak_ptr<AddSMSFriendCellDelegate>(
        std::static_pointer_cast<AddSMSFriendController>(shared_from_this())));
  }
  const auto& rows = shownRows();
  cell->setTag(static_cast<int>(indexPath.row));
  if (indexPath.row < rows.size()) cell->updateData(rows[indexPath.row]);
  return cell;
}

double AddSMSFriendController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

void AddSMSFriendController::scrollViewWillBeginDragging(ui::ScrollView&) {
  if (searchBar_ && searchBar_->isFirstResponder()) {
    searchBar_->resignFirstResponder();
    enableCancelButton();
  }
}

void AddSMSFriendController::searchBarTextDidBeginEditing(ui::SearchBar& bar) {
  isSearchStatus_ = true;
  searchFriendArr_.clear();
  bar.setShowsCancelButton(true, true);
  if (auto* t = table()) t->reloadData();
}

void AddSMSFriendController::searchBarTextDidChange(ui::SearchBar&, const std::string& text) { searchHandle(text); }

void AddSMSFriendController::searchBarCancelButtonClicked(ui::SearchBar& bar) {
  isSearchStatus_ = false;
  bar.setShowsCancelButton(false, true);
  bar.resignFirstResponder();
  if (auto* t = table()) {
    const gfx::Rect area = contentFrame();
    ui::View::animate(kKeyboardAnimation, [t, area] { t->setFrame(area); });
  }
  bar.setText("");
  if (auto* t = table()) t->reloadData();
}
