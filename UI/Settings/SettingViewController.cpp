/*
 * Drives a grouped settings table from arrays filled in didInit: row titles, section titles and
 * the switch buttons of the system section, all addressed by the same section and row numbers. A
 * tap arrives in didSelectRowAtIndexPath, which opens a screen by class name, flips a stored
 * switch, or sends a message or request. Outcomes of the update check and the position request
 * come back through handleMessage. A switch has no separate flag: the selected state of its button
 * is what gets read, flipped and saved.
 */
#include "UI/Settings/SettingViewController.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/DMAccount.h"
#include "TabrinData/DataModel/Version.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"

BASE_REGISTER_CLASS(SettingViewController, BaseViewController)

namespace {

constexpr const char* kSoundKey = "isOpenSound";
constexpr const char* kShakeKey = "isShake";
constexpr const char* kPositionKey = "DisableShowMyPosition";

gfx::Color grey139() { return gfx::Color::gray(); }

}  // namespace

SettingViewController::SettingViewController() = default;
SettingViewController::~SettingViewController() = default;

void SettingViewController::didInit() {
  BaseViewController::didInit();
  // Only an account that signs in with its mobile number has a password of its own to change.
  auto account = DMAccount::currentAccount();
  // The password row is appended last, so the profile stays row 0 for either kind of account and
  // the tap handler can take any other row of this section as the password row. A missing account
  // gets both rows.
  std::vector<std::string> personal{"个人资料"};
  if (!account || account->accountType == 0) personal.push_back("修改密码");
  // The order of these lists must match the Section and SystemRow enums as well as titleArray_,
  // because the tap handler works with bare numbers: section 1, row 3 is "不显示我的位置", that is
  // kSystem and kPositionRow.
  settings_ = {personal,
               {"开启声音提醒", "开启震动提醒", "离线消息", "不显示我的位置"},
               {"反馈和意见", "检查更新", "关于软件"},
               {"调试"}};
  titleArray_ = {"个人设置", "系统设置", "其它设置", "开发设置"};

  auto session = CampusSingleton::sharedInstance();
  // One button for each system row, in row order. The offline row shows a text instead, but its
  // unused button keeps the position button at index 3. Sound and vibration count as on only for
  // the exact text "true", which toggleSwitch writes; the position value is read as a boolean
  // because handleMessage stores one.
  sysSetBtnArr_ = {configCheckBtn(session->currentUserDataForKey(kSoundKey).stringValue() == "true"),
                   configCheckBtn(session->currentUserDataForKey(kShakeKey).stringValue() == "true"),
                   configCheckBtn(false),
                   configCheckBtn(session->currentUserDataForKey(kPositionKey).boolValue())};
  // A second handle to the same button, not a copy: flipping it in handleMessage changes what the
  // position row displays.
  disablePositionDisplayMsgBtn_ = sysSetBtnArr_[kPositionRow];
}

std::shared_ptr<ui::Button> SettingViewController::configCheckBtn(bool on) {
  auto button = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, 15, 15));
  button->setUserInteractionEnabled(false);  // the row takes the tap
  button->setBackgroundImage(gfx::Image::named("setting_seeOrNot_no"), ui::kControlStateNormal);
  button->setBackgroundImage(gfx::Image::named("setting_seeOrNot_yes"), ui::kControlStateSelected);
  button->setSelected(on);
  return button;
}

void SettingViewController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  tableView_ = ui::TableView::create(gfx::Rect(gfx::Point(0, 0), size), ui::TableViewStyle::Grouped);
  // shared_from_this needs a shared_ptr that already owns the controller, so this could not be
  // done in the constructor. The table gets weak references, as the controller holds the table and
  // strong ones would keep both alive in a cycle.
  auto self = std::static_pointer_cast<SettingViewController>(shared_from_this());
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  tableView_->setBackgroundView(nullptr);
  tableView_->setBackgroundColor(gfx::Color::clear());
  view()->addSubview(tableView_);
  progressHUB_ = ui::ProgressHUD::create(view());
  progressHUB_->setMode(ui::ProgressHUD::Mode::Indeterminate);
}

std::size_t SettingViewController::numberOfSectionsInTableView(ui::TableView&) { return settings_.size(); }

std::size_t SettingViewController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  return section < settings_.size() ? settings_[section].size() : 0;
}

std::shared_ptr<ui::TableViewCell> SettingViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  // All rows share one identifier, so a recycled cell may come from any other row and still carry
  // its accessory. The accessory therefore starts as null and configCell sets it for every row,
  // which clears a leftover switch or hint.
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, kCellIdentifier);
  std::shared_ptr<ui::View> accessory;
  if (indexPath.section == kSystem && indexPath.row == kOfflineRow) {
    // As wide as its text, so the row's title keeps its room.
    const gfx::Font font = gfx::Font::systemFont(12);
    // Rounded up so that a fractional text width is never cut short: a measured 143.2 becomes 144.
    const double width = std::ceil(gfx::TextMeasurer::current().sizeOfText(kOfflineHint, font).width);
    auto hint = ui::Label::create(gfx::Rect(0, 0, width, 40));
    hint->setFont(font);
    hint->setTextAlignment(gfx::TextAlignment::Right);
    hint->setBackgroundColor(gfx::Color::clear());
    hint->setTextColor(grey139());
    hint->setText(kOfflineHint);
    accessory = hint;
  } else if (indexPath.section == kSystem && indexPath.row < sysSetBtnArr_.size()) {
    // The offline row was taken by the branch above, so its placeholder button never gets here.
    // The cell receives the button kept in the array, which is why toggleSwitch can change the row
    // without reloading the table.
    accessory = sysSetBtnArr_[indexPath.row];
  }
  // Neither index is checked here; both must lie within settings_, as they do when the table keeps
  // to the section and row counts this class answers.
  configCell(*cell, settings_[indexPath.section][indexPath.row], accessory);
  return cell;
}

void SettingViewController::configCell(ui::TableViewCell& cell, const std::string& title,
                                       std::shared_ptr<ui::View> accessoryView) {
  cell.textLabel()->setText(title);
  cell.setAccessoryView(std::move(accessoryView));
  cell.textLabel()->setFont(gfx::Font::systemFont(15));
  cell.textLabel()->setTextColor(grey139());
  auto selected = ui::View::create(cell.frame());
  selected->setBackgroundColor(gfx::Color::fromRGB255(205, 225, 233));
  cell.setSelectedBackgroundView(selected);
}

std::shared_ptr<ui::View> SettingViewController::viewForHeaderInSection(ui::TableView&, std::size_t section) {
  auto header = ui::View::create(gfx::Rect(10, 0, 300, 44));
  auto label = ui::Label::create(gfx::Rect(10, 0, 300, 44));
  label->setBackgroundColor(gfx::Color::clear());
  label->setOpaque(false);
  label->setTextColor(gfx::Color::fromRGB255(146, 102, 31));
  label->setHighlightedTextColor(gfx::Color::fromWhite(1));
  label->setFont(gfx::Font::boldSystemFont(15));
  label->setText(section < titleArray_.size() ? titleArray_[section] : std::string());
  header->addSubview(label);
  return header;
}

double SettingViewController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 44; }

void SettingViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Done before the guest check, so the highlight also goes away when the tap is refused.
  tableView.deselectRowAtIndexPath(indexPath, true);
  auto session = CampusSingleton::sharedInstance();
  // Guests are held back for whole sections, so even the offline row, which does nothing for
  // others, refuses them. The other and developer sections stay open to guests.
  const bool needsAccount = indexPath.section == kPersonal || indexPath.section == kSystem;
  if (needsAccount && session->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  switch (indexPath.section) {
    case kPersonal:
      openScreen(indexPath.row == 0 ? "ProfileSettingsViewController" : "ChangePasswdContainer");
      break;
    case kSystem:
      // The offline row has no case here: its tap ends with the deselection.
      if (indexPath.row == kSoundRow) toggleSwitch(kSoundRow, kSoundKey);
      if (indexPath.row == kShakeRow) toggleSwitch(kShakeRow, kShakeKey);
      if (indexPath.row == kPositionRow) requestPositionSwitch();
      break;
    case kOther:
      if (indexPath.row == 0) openScreen("AdviceViewController");
      if (indexPath.row == 1) Global::sendMessageToRootController(kTaskMsgCheckVersion, 0, base::Value());
      if (indexPath.row == 2) openScreen("AboutViewController");
      break;
    case kDevelop:
      openScreen("DebugViewController");
      break;
    default:
      break;
  }
}

// The row must be a valid index into sysSetBtnArr_. The button is flipped first, so the text saved
// is the new state, in the form didInit compares with.
void SettingViewController::toggleSwitch(std::size_t row, const char* key) {
  auto& button = sysSetBtnArr_[row];
  button->setSelected(!button->isSelected());
  CampusSingleton::sharedInstance()->saveCurrentUserData(base::Value(button->isSelected() ? "true" : "false"), key);
}

void SettingViewController::requestPositionSwitch() {
  // Off now: the user asks to hide the position (disabled=1); on: to show it again.
  const char* disabled = disablePositionDisplayMsgBtn_->isSelected() ? "0" : "1";
  // The button is left alone until the reply. Starting from off, this sends disabled=1; a reply of
  // 0 then selects the button and stores true, so the next tap sends disabled=0.
  UpLoadResource::sharedInstance()->putRequest(base::Value(ApiURL::user("/trac?disabled=%@", {disabled})),
                                               kTaskMsgTracking);
  // Stays up until handleMessage receives kTaskMsgTracking.
  progressHUB_->show(true);
}

void SettingViewController::openScreen(const char* name) {
  // Looking the class up by name spares this code a dependency on the screens' headers. An unknown
  // name and a class that is no view controller both end as a null screen, which is logged and not
  // pushed.
  const base::Class* cls = base::Class::named(name);
  auto screen = cls ? base::cast<ui::ViewController>(cls->createInstance()) : nullptr;
  auto nav = navigationController();
  if (!screen || !nav) {
    TLOG_INFO("settings: no %@ to open", name);
    return;
  }
  nav->pushViewController(screen, true);
}

bool SettingViewController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgVersionChecked) {
    versionHandler(result);
  } else if (type == kTaskMsgTracking && progressHUB_) {
    // Hidden before the result is looked at, so a failed request also ends the wait and simply
    // leaves the switch as it was.
    progressHUB_->hide(true);
    if (result == 0) {
      // The reply carries no target state here; the button is turned to the opposite of what it
      // shows, and the value saved next is read after that flip.
      disablePositionDisplayMsgBtn_->setSelected(!disablePositionDisplayMsgBtn_->isSelected());
      CampusSingleton::sharedInstance()->saveCurrentUserData(base::Value(disablePositionDisplayMsgBtn_->isSelected()),
                                                             kPositionKey);
      if (tableView_) tableView_->reloadData();
    }
  }
  // The base class sees every message, including those handled above, but its answer is dropped in
  // favour of false.
  BaseViewController::handleMessage(type, result, arg);
  return false;
}

void SettingViewController::versionHandler(int result) {
  // A failed check says so; it never passes for "no newer version".
  if (result != 0) {
    ResourceHandler::showToast(kCheckFailedToast);
    return;
  }
  auto version = Version::current();
  // A missing version record is treated like the latest one. When a newer version exists, no toast
  // is shown from here.
  if (!version || !version->isNewVersion()) ResourceHandler::showToast(kLatestVersionToast);
}
