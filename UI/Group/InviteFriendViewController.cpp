#include "UI/Group/InviteFriendViewController.h"

#include <algorithm>

#include "Platform/Base/Format.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Group/InviteFriendDelegate.h"

BASE_REGISTER_CLASS(InviteFriendViewController, TabrinContainerController)

namespace {

constexpr int kFriendMarkTag = 6301;

}  // namespace

InviteFriendViewController::InviteFriendViewController()
    : selectedDic_(base::Value::dictionary()), btnTitle_(kDefaultButtonTitle) {}

InviteFriendViewController::~InviteFriendViewController() = default;

void InviteFriendViewController::setSelectedDic(base::Value dic) {
  selectedDic_ = dic.isDictionary() ? dic.copy() : base::Value::dictionary();
}

void InviteFriendViewController::setBtnTitle(std::string title) {
  btnTitle_ = std::move(title);
  if (confirmButton_) confirmButton_->setTitle(btnTitle_, ui::kControlStateNormal);
}

void InviteFriendViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  tabrinNavigationItem()->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void InviteFriendViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto self = std::static_pointer_cast<InviteFriendViewController>(shared_from_this());
  std::weak_ptr<InviteFriendViewController> weakSelf = self;

  const gfx::Rect area = contentView()->contentArea();
  auto container = ui::View::create(area);
  container->setBackgroundColor(gfx::Color::clear());
  container->setClipsToBounds(true);
  contentView()->addSubview(container);

  const double strip = hideInviteButton_ ? 0 : kConfirmStripHeight;
  friendList_ = ui::TableView::create(gfx::Rect(0, 0, area.width(), area.height() - strip));
  friendList_->setBackgroundColor(gfx::Color::clear());
  friendList_->setRowHeight(kRowHeight);
  friendList_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  friendList_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));

  auto header = ui::View::create(gfx::Rect(0, 0, area.width(), kSearchHeight));
  header->setBackgroundColor(gfx::Color::fromRGB255(0xEE, 0xEE, 0xEE));
  searchField_ = ui::TextField::create(gfx::Rect(8, 7, area.width() - 16, kSearchHeight - 14));
  searchField_->setBackgroundColor(gfx::Color::white());
  searchField_->setFont(gfx::Font::systemFont(15));
  searchField_->setPlaceholder("搜索");
  searchField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
  searchField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  searchField_->setReturnKeyType(ui::ReturnKeyType::Done);
  searchField_->setDelegate(std::weak_ptr<ui::TextFieldDelegate>(self));
  searchField_->addTarget(
      weakSelf, [weakSelf](ui::Control&) {
        if (auto me = weakSelf.lock()) me->searchFriends(me->searchField_->text());
      },
      ui::kControlEventEditingChanged);
  header->addSubview(searchField_);
  friendList_->setTableHeaderView(header);
  container->addSubview(friendList_);

  resultLabel_ = ui::Label::create(gfx::Rect(12, area.height() - strip, area.width() - 124, strip));
  resultLabel_->setBackgroundColor(gfx::Color::clear());
  resultLabel_->setFont(gfx::Font::systemFont(14));
  resultLabel_->setTextColor(gfx::Color::darkGray());
  resultLabel_->setHidden(hideInviteButton_);
  container->addSubview(resultLabel_);
  if (!hideInviteButton_) {
    confirmButton_ = ui::Button::create(ui::ButtonType::Custom,
                                        gfx::Rect(area.width() - 102, area.height() - strip + 8, 90, 34));
    confirmButton_->setBackgroundImage(gfx::Image::named(kConfirmPicture), ui::kControlStateNormal);
    confirmButton_->setTitle(btnTitle_, ui::kControlStateNormal);
    confirmButton_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
    confirmButton_->titleLabel()->setFont(gfx::Font::boldSystemFont(15));
    confirmButton_->addTarget(
        weakSelf, [weakSelf](ui::Control&) {
          if (auto me = weakSelf.lock()) me->confirm();
        },
        ui::kControlEventTouchUpInside);
    container->addSubview(confirmButton_);
  }
}

void InviteFriendViewController::viewWillAppear(bool animated) {
  TabrinContainerController::viewWillAppear(animated);
  reloadFriends();
}

bool InviteFriendViewController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgSaveFriends || type == kTaskMsgSaveMoreFriends || type == kTaskMsgFriendsRefresh)
    reloadFriends();
  return TabrinContainerController::handleMessage(type, result, std::move(arg));
}

void InviteFriendViewController::reloadFriends() {
  const base::Value rows =
      Global::sendMessageSync(kTaskMsgReadFriends, base::Value(CampusSingleton::signedInUserID()));
  allFriends_.clear();
  rows.forEachItem([this](const base::Value& row) {
    if (!row.isDictionary()) return;
    const std::string id = row["_friends_friend"].stringValue();
    if (std::find(except_.begin(), except_.end(), id) != except_.end()) return;
    allFriends_.push_back(row.copy());
  });
  searchFriends(searchText_);
}

void InviteFriendViewController::searchFriends(const std::string& text) {
  searchText_ = text;
  friends_.clear();
  for (const auto& row : allFriends_) {
    if (text.empty() || base::containsIgnoringCaseAndDiacritics(row["_friends_name"].stringValue(), text) ||
        row["_friends_mobile"].stringValue().find(text) != std::string::npos)
      friends_.push_back(row);
  }
  if (friendList_) friendList_->reloadData();
}

void InviteFriendViewController::cancelSearch() {
  if (searchField_) searchField_->setText("");
  searchFriends("");
}

void InviteFriendViewController::updateResultLabel(std::size_t count) {
  if (resultLabel_) resultLabel_->setText(base::format(kCountFormat, static_cast<int>(count)));
}

bool InviteFriendViewController::isChosen(const base::Value& row) const {
  return selectedDic_[row["_friends_friend"].stringValue()].isPresent();
}

void InviteFriendViewController::confirm() {
  if (selectedDic_.count() == 0) return;
  if (auto d = delegate()) d->confirmInviteFriend(selectedDic_);
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

std::size_t InviteFriendViewController::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return friends_.size();
}

double InviteFriendViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> InviteFriendViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) {
    cell = ui::TableViewCell::create(ui::TableViewCellStyle::Subtitle, kCellIdentifier);
    auto mark = ui::ImageView::create(gfx::Rect(0, 0, 22, 22));
    mark->setTag(kFriendMarkTag);
    cell->setAccessoryView(mark);
  }
  if (indexPath.row >= friends_.size()) return cell;
  const base::Value& row = friends_[indexPath.row];
  cell->textLabel()->setText(row["_friends_name"].stringValue());
  if (auto* detail = cell->detailTextLabel()) detail->setText(row["_friends_mobile"].stringValue());
  if (auto* mark = dynamic_cast<ui::ImageView*>(cell->accessoryView()))
    mark->setImage(gfx::Image::named(isChosen(row) ? kChosenMark : kUnchosenMark));
  return cell;
}

void InviteFriendViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= friends_.size()) return;
  const std::string id = friends_[indexPath.row]["_friends_friend"].stringValue();
  if (selectedDic_[id].isPresent())
    selectedDic_.removeKey(id);
  else
    selectedDic_.set(id, base::Value(true));
  tableView.reloadData();
  updateResultLabel(selectedDic_.count());
}

bool InviteFriendViewController::textFieldShouldClear(ui::TextField&) {
  searchFriends("");
  return true;
}

bool InviteFriendViewController::textFieldShouldReturn(ui::TextField& field) {
  field.resignFirstResponder();
  return true;
}
