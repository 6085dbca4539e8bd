/*
 * Builds a folding table from the user's stored groups and runs the actions of each row's button.
 * A store read splits the groups into per-section content lists, and the table methods derive
 * rows, counts and cells from those lists and the fold flags. Row 0 of a section is its title, so
 * group rows start at 1. A button tap records its section and row for the popup, whose callbacks
 * clear them and then act on the group found there. Invitations share currentGroup_, which
 * inviteForGroup sets before a picker or text uses it.
 */
#include "UI/Group/Controllers/MyTeamController.h"

#include <numbers>

#include "Platform/Base/Format.h"
#include "Platform/Base/Settings.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/Screen.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "UI/Common/Controllers/AddessBookInviter.h"
#include "UI/Common/Views/FoldCell/FoldSectionInfo.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TinyAlertView.h"
#include "UI/Common/Views/TinySheet.h"
#include "UI/Group/Controllers/GroupDetailController.h"
#include "UI/Group/Controllers/GroupMainPageController.h"
#include "UI/Group/GroupExtension.h"
#include "UI/Group/InviteFriendViewController.h"
#include "UI/Group/Views/MyGroupTitleCell.h"
#include "UI/Group/Views/MyTeamItemCell.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(MyTeamController, TeamChildController)

namespace {

// The fixed look of a section's title row; remark says whether the row shows the number of groups.
struct SectionLook {
  const char* title;
  const char* icon;
  const char* arrow;
  bool remark;
};

// Indexed by Section, and the constructor makes one FoldSectionInfo for each entry, so the order
// here and in the enum must stay the same.
constexpr SectionLook kSections[] = {
    {"我的小组", "campus_group_my_group_image", "team_title_cell_arrow_right", true},
    {"我加入的小组", "campus_group_joined_group_image", "team_title_cell_arrow_right", true},
    {"创建小组", "campus_group_create_group_image", "team_title_cell_arrow_up", false},
};

constexpr const char* kInviteTextHead = "亲爱滴小伙伴，我在四方校园加入了";
constexpr const char* kInviteTextTail = "小组，这里有很多有趣的内容和活动哦。快来跟我一起快乐的玩耍吧~";

std::string currentUserId() { return CampusSingleton::sharedInstance()->currentUserID(); }

}  // namespace

MyTeamController::MyTeamController() {
  for (const SectionLook& look : kSections) {
    auto section = FoldSectionInfo::foldSectionInfoWithTitle(look.title);
    // Each section starts with an empty array, so the table can ask for counts before the first
    // store read. The create section keeps this empty list and thus has a title row only.
    section->setContentList(base::Value::array());
    sectionArray_.push_back(section);
  }
}

MyTeamController::~MyTeamController() = default;

void MyTeamController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  TeamChildController::viewDidLoadWithMaxSize(size);
  view()->setBackgroundColor(gfx::Color::clear());
  auto table = LoadMoreFooteredView::create(gfx::Rect(0, 0, size.width, size.height));
  auto self = std::static_pointer_cast<MyTeamController>(shared_from_this());
  table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  table->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setBackgroundColor(gfx::Color::clear());
  auto background = base::make<ui::View>(table->bounds());
  background->setBackgroundColor(gfx::Color::clear());
  table->setBackgroundView(background);
  view()->addSubview(table);
  table_ = table;
  // Comes after table_ is set, since reloadMyGroups tells only an existing table to reload.
  reloadMyGroups();
}

// One read with kind 2 supplies both sections. Only the content lists are replaced, not the
// FoldSectionInfo objects, which is why the fold flags survive. Every read makes new DMGroup
// objects, so a group held elsewhere, such as currentGroup_, is no longer the one in the list
// afterwards.
void MyTeamController::reloadMyGroups() {
  const std::string me = currentUserId();
  const base::Value rows = sendMessageSync(kTaskMsgReadUserGroups, base::Value::array({base::Value(2), base::Value(me)}));
  auto created = base::Value::array();
  auto joined = base::Value::array();
  for (std::size_t i = 0; rows.isArray() && i < rows.count(); ++i) {
    auto group = base::make<DMGroup>();
    group->convertFromDBDic(rows[i]);
    // The creator alone decides: a group the user manages but did not create is a joined one.
    (group->createrId == me ? created : joined).append(base::Value(std::static_pointer_cast<base::Object>(group)));
  }
  sectionArray_[kCreatedSection]->setContentList(std::move(created));
  sectionArray_[kJoinedSection]->setContentList(std::move(joined));
  if (table_) table_->reloadData();
}

bool MyTeamController::handleMessage(int type, int result, base::Value arg) {
  (void)result;
  switch (type) {
    case kTaskMsgPushedGroupLeft:
    case kTaskMsgSaveChangedGroup:
    case kTaskMsgGroupDetailsChanged:
      reloadMyGroups();
      break;
    case kTaskMsgShieldGroup:
    case kTaskMsgUnshieldGroup:
      // For both shield messages the argument is read as the group's id, and the message type
      // alone gives the new flag.
      setShield(type == kTaskMsgShieldGroup, arg.stringValue());
      break;
    default:
      break;
  }
  return false;
}

// Row 0 is the title, so the last valid row equals the count: with 3 groups, row 3 gives element 2
// and row 4 gives null. The cleared popup position of -1, -1 gives null too.
std::shared_ptr<DMGroup> MyTeamController::groupAt(int section, int row) const {
  if (section != kCreatedSection && section != kJoinedSection) return nullptr;
  const base::Value& list = sectionArray_[static_cast<std::size_t>(section)]->contentList();
  if (row < 1 || !list.isArray() || static_cast<std::size_t>(row) > list.count()) return nullptr;
  return list[static_cast<std::size_t>(row - 1)].objectAs<DMGroup>();
}

void MyTeamController::setShield(bool shielded, const std::string& groupId) {
  if (groupId.empty()) return;
  bool changed = false;
  for (int s : {kCreatedSection, kJoinedSection}) {
    const base::Value& list = sectionArray_[static_cast<std::size_t>(s)]->contentList();
    for (std::size_t i = 0; list.isArray() && i < list.count(); ++i) {
      auto group = list[i].objectAs<DMGroup>();
      // Any non-zero flag counts as shielded. Comparing first means a message that repeats the
      // present state causes no reload, for instance after the popup has already set the flag.
      if (group && group->groupId == groupId && (group->shielded != 0) != shielded) {
        group->shielded = shielded ? 1 : 0;
        changed = true;
      }
    }
  }
  if (changed && table_) table_->reloadData();
}

// ---- the popup -------------------------------------------------------------------------------

void MyTeamController::actionClicked(ui::Button& button) {
  // Undoes the tag made in cellForRowAtIndexPath: 10003 gives section 1 and row 3. This holds only
  // while row numbers stay below kButtonTagBase.
  const int section = button.tag() / kButtonTagBase;
  const int row = button.tag() % kButtonTagBase;
  auto group = groupAt(section, row);
  if (!group) return;
  // The position is kept, not the group, as the popup's callbacks need the row to turn its button
  // back, and cellForRowAtIndexPath uses it to draw that button turned.
  currentSection_ = section;
  currentRow_ = row;
  // The popup offers only the change that is possible: accepting messages for a shielded group,
  // shielding for any other.
  const int shieldItem = group->shielded != 0 ? kItemAccept : kItemShield;
  popup_ = PopupView::createWithItemTypes({kItemSettings, kItemInvite, shieldItem});
  popup_->setFrame(ui::Screen::mainScreen().bounds());
  popup_->setDelegate(std::weak_ptr<PopupViewDelegate>(std::static_pointer_cast<MyTeamController>(shared_from_this())));
  gfx::Point origin = button.center();
  // The popup covers the whole screen, so the button's centre, given in its superview's
  // coordinates, is converted out of the table before the menu is placed.
  if (auto super = button.superview()) origin = super->convertPointToView(origin, nullptr);
  popup_->showMenusFromOrigin(origin);
  // The animation block owns the button, so it stays alive even if its cell is dropped meanwhile.
  auto shown = std::static_pointer_cast<ui::Button>(button.shared_from_this());
  ui::View::animate(0.2, [shown] { shown->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi / 4)); });
}

// Does nothing for a title row, a cleared position or a row without a cell at the moment; such a
// row gets the right angle when cellForRowAtIndexPath next builds it.
void MyTeamController::rotateButtonOf(int section, int row, bool rotated) {
  if (!table_ || section < 0 || row < 1) return;
  auto cell = std::dynamic_pointer_cast<MyTeamItemCell>(
      table_->cellForRowAtIndexPath(ui::IndexPath(static_cast<std::size_t>(section), static_cast<std::size_t>(row))));
  if (cell) cell->rotateFunctionButton(rotated);
}

void MyTeamController::popupViewDidCancel(PopupView& popup) {
  // The button must be turned back before the position is cleared, since the position is how its
  // cell is found.
  rotateButtonOf(currentSection_, currentRow_, false);
  popup.dismiss();
  currentSection_ = currentRow_ = -1;
}

void MyTeamController::popupViewDidClickedWithItemType(PopupView& popup, int type) {
  // Copies are taken because the fields are cleared before the action runs. The shield action
  // reloads the table, and a position still set would draw the button turned again.
  const int section = currentSection_;
  const int row = currentRow_;
  rotateButtonOf(section, row, false);
  popup.dismiss();
  currentSection_ = currentRow_ = -1;
  // The list may have been read again while the popup showed: a row past its end is nobody.
  auto group = groupAt(section, row);
  if (!group) return;
  switch (type) {
    case kItemSettings: {
      auto detail = base::make<GroupDetailController>();
      detail->initWithGroup(group);
      if (auto nav = navigationController()) nav->pushViewController(detail, true);
      break;
    }
    case kItemInvite:
      inviteForGroup(group);
      break;
    case kItemShield:
    case kItemAccept:
      sendMessage(type == kItemShield ? kTaskMsgShieldGroup : kTaskMsgUnshieldGroup, base::Value(group->groupId));
      // The flag is set on the shared group at once, so the reloaded row and the next popup show
      // the new state without waiting for a message.
      group->shielded = type == kItemShield ? 1 : 0;
      if (table_) table_->reloadData();
      break;
    default:
      break;
  }
}

// ---- invitations -----------------------------------------------------------------------------

void MyTeamController::inviteForGroup(const std::shared_ptr<DMGroup>& group) {
  if (!group) return;
  // Remembered even when the group turns out to be full. inviteText and confirmInviteFriend read
  // it later, so the invite methods below rely on this one having run for the same group.
  currentGroup_ = group;
  const int count = base::Value(group->memberCount).intValue();
  const int limit = base::Value(group->max_member).intValue();
  // Full at the limit and past it: a count above the limit (members added while the limit
  // was lowered, or a stale limit) must not let more invitations out.
  if (limit > 0 && count >= limit) {
    // Only the group's manager gets the message that tells where to raise the limit; a group
    // without manager data counts as managed by someone else.
    const bool manager = group->manager && group->manager->user_id == currentUserId();
    TinyAlertView::create(kFullTitle, manager ? kFullManagerMessage : kFullMessage, "确定", {})->show();
    return;
  }
  auto sheet = TinySheet::create(kInviteSheetTitle, "取消", "", {"邀请四方校园好友", "邀请通讯录好友", "邀请第三方好友"});
  std::weak_ptr<MyTeamController> weak = std::static_pointer_cast<MyTeamController>(shared_from_this());
  // The page is held weakly, as it may be gone when the sheet closes, while the group is held
  // strongly and outlives a store read that replaces the list. Indexes follow the order of the
  // titles above, and any other index does nothing.
  sheet->setDidDismissWithButtonIndex([weak, group](int index) {
    auto self = weak.lock();
    if (!self) return;
    switch (index) {
      case 0: self->inviteCampusFriendsForGroup(group); break;
      case 1: self->inviteAddressBookFriends(); break;
      case 2: self->inviteThirdPartyFriends(); break;
      default: break;
    }
  });
  auto parent = parentViewController();
  // The parent's view is preferred because this page is a child and may fill only part of it; the
  // page's own view serves when the parent is missing or not loaded.
  ui::View* host = parent && parent->isViewLoaded() ? parent->view().get() : view().get();
  sheet->showInView(host);
}

void MyTeamController::inviteCampusFriendsForGroup(const std::shared_ptr<DMGroup>& group) {
  if (!group) return;
  // The stored members are given to the picker as exceptions. If the read returns no array, nobody
  // is excepted.
  std::vector<std::string> members;
  const base::Value rows = sendMessageSync(kTaskMsgReadGroupMembers, base::Value(group->groupId));
  for (std::size_t i = 0; rows.isArray() && i < rows.count(); ++i)
    members.push_back(rows[i]["_group_members_user_id"].stringValue());
  auto picker = base::make<InviteFriendViewController>();
  picker->setExcept(std::move(members));
  // The picker refers back weakly, and its choice arrives in confirmInviteFriend, which takes the
  // group from currentGroup_ and not from this call.
  picker->setDelegate(std::weak_ptr<InviteFriendDelegate>(std::static_pointer_cast<MyTeamController>(shared_from_this())));
  if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void MyTeamController::inviteAddressBookFriends() {
  AddessBookInviter::launchWithInviteText(inviteText(), std::static_pointer_cast<ui::ViewController>(shared_from_this()));
}

void MyTeamController::inviteThirdPartyFriends() {
  // The screen is looked up by class name, so this file needs no header for it. An unregistered
  // name, or a class not derived from BaseViewController, ends the action quietly, because
  // initWithJS is called through that base.
  const base::Class* cls = base::Class::named(kWeiBoFriendScreen);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return;
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  screen->initWithJS(base::Value::dictionary(
      {{"weiBoType", base::Value(kWeiBoTypeSina)}, {"inviteText", base::Value(inviteText())}}));
  if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

// Puts the quoted group name between the two text parts, then a space and the short link from the
// settings. Without a current group the quotes stay empty.
std::string MyTeamController::inviteText() const {
  const std::string name = currentGroup_ ? currentGroup_->name : std::string();
  return std::string(kInviteTextHead) + "\"" + name + "\"" + kInviteTextTail + " " +
         base::Settings::getString("invite_short_link");
}

void MyTeamController::confirmInviteFriend(const base::Value& dic) {
  // An empty choice sends nothing, nor does one that arrives before any group was chosen for
  // inviting.
  if (!currentGroup_ || !dic.isDictionary() || dic.count() == 0) return;
  sendMessage(kTaskMsgInviteGroupMembers, base::Value::array({base::Value(currentGroup_->groupId), dic}));
}

// ---- the table -------------------------------------------------------------------------------

std::size_t MyTeamController::numberOfSectionsInTableView(ui::TableView&) { return sectionArray_.size(); }

// The title row always counts: a section with 4 groups has 1 row folded and 5 unfolded.
// toggleSection depends on this difference being exactly the number of groups.
std::size_t MyTeamController::numberOfRowsInSection(ui::TableView&, std::size_t section) {
  if (section >= sectionArray_.size()) return 0;
  const auto& info = *sectionArray_[section];
  if (!info.isUnfolded() || !info.contentList().isArray()) return 1;
  return 1 + info.contentList().count();
}

std::shared_ptr<ui::TableViewCell> MyTeamController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                           const ui::IndexPath& indexPath) {
  // Clamped because the index goes straight into kSections and sectionArray_.
  const std::size_t section = std::min(indexPath.section, sectionArray_.size() - 1);
  if (indexPath.row == 0) {
    auto cell = std::dynamic_pointer_cast<MyGroupTitleCell>(tableView.dequeueReusableCellWithIdentifier(kTitleCellId));
    if (!cell) cell = base::make<MyGroupTitleCell>(ui::TableViewCellStyle::Default, kTitleCellId);
    const SectionLook& look = kSections[section];
    const auto& info = *sectionArray_[section];
    cell->titleLabel()->setText(info.title());
    cell->logoImageView()->setImage(gfx::Image::named(look.icon));
    cell->foldImageView()->setImage(gfx::Image::named(look.arrow));
    const int count = info.contentList().isArray() ? static_cast<int>(info.contentList().count()) : 0;
    // The count appears whether the section is folded or not, such as (共3个) for three groups. The
    // create row sets an empty text, so a reused cell does not keep another section's count.
    cell->remarkLabel()->setText(look.remark ? base::format(kRemarkFormat, count) : std::string());
    cell->configureWithTableView(tableView, section);
    cell->setNeedsLayout();
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<MyTeamItemCell>(tableView.dequeueReusableCellWithIdentifier(kItemCellId));
  if (!cell) {
    cell = base::make<MyTeamItemCell>(ui::TableViewCellStyle::Default, kItemCellId);
    std::weak_ptr<base::Object> weakSelf = weak_from_this();
    // The handler is added only when a cell is made. Adding it on every reuse would make one tap
    // call actionClicked several times; the tag below, set on each pass, tells which row the
    // button now serves.
    cell->functionBtn()->addTarget(
        weakSelf,
        [weakSelf](ui::Control& control) {
          if (auto self = std::static_pointer_cast<MyTeamController>(weakSelf.lock()))
            self->actionClicked(static_cast<ui::Button&>(control));
        },
        ui::kControlEventTouchUpInside);
  }
  const int row = static_cast<int>(indexPath.row);
  cell->functionBtn()->setTag(static_cast<int>(section) * kButtonTagBase + row);
  if (auto group = groupAt(static_cast<int>(section), row))
    cell->updateTeamData(base::Value(std::static_pointer_cast<base::Object>(group)));
  cell->configureWithTableView(tableView, indexPath);
  // Set in both directions for each cell, so a reused one loses an old rotation and the row with
  // the open popup keeps its own across a reload.
  cell->rotateFunctionButton(currentSection_ == static_cast<int>(section) && currentRow_ == row);
  return cell;
}

double MyTeamController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  return indexPath.row == 0 ? MyGroupTitleCell::cellHeight() : MyTeamItemCell::cellHeight();
}

double MyTeamController::heightForHeaderInSection(ui::TableView&, std::size_t section) {
  // The gap of 10 separates sections, so the first one has none above it.
  return section == 0 ? 0 : 10;
}

std::shared_ptr<ui::View> MyTeamController::viewForHeaderInSection(ui::TableView& tableView, std::size_t section) {
  auto header = base::make<ui::View>(gfx::Rect(0, 0, tableView.bounds().width(), heightForHeaderInSection(tableView, section)));
  header->setBackgroundColor(gfx::Color::clear());
  return header;
}

void MyTeamController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section >= sectionArray_.size()) return;
  if (indexPath.row > 0) {
    auto group = groupAt(static_cast<int>(indexPath.section), static_cast<int>(indexPath.row));
    if (!group) return;
    auto page = base::make<GroupMainPageController>(group);
    if (auto nav = navigationController()) nav->pushViewController(page, true);
    return;
  }
  // The create title opens the form instead of folding, so its section never reaches toggleSection
  // from here.
  if (indexPath.section == kCreateSection) {
    GroupExtension::launchCreateGroupFromController(std::static_pointer_cast<ui::ViewController>(shared_from_this()), nullptr);
    return;
  }
  toggleSection(indexPath.section);
}

// Flips the flag and animates only the group rows, 1 to n; the title at row 0 stays. With 3
// groups, rows 1, 2 and 3 are inserted or deleted.
void MyTeamController::toggleSection(std::size_t section) {
  auto& info = *sectionArray_[section];
  const std::size_t n = info.contentList().isArray() ? info.contentList().count() : 0;
  // The flag changes before the update batch, because numberOfRowsInSection reads it and the table
  // expects the new count to match the inserted or deleted rows. Without a table only the flag
  // changes.
  info.setIsUnfolded(!info.isUnfolded());
  if (!table_) return;
  std::vector<ui::IndexPath> rows;
  for (std::size_t r = 1; r <= n; ++r) rows.emplace_back(section, r);
  table_->beginUpdates();
  if (info.isUnfolded()) {
    table_->insertRowsAtIndexPaths(rows, ui::TableViewRowAnimation::Top);
  } else {
    table_->deleteRowsAtIndexPaths(rows, ui::TableViewRowAnimation::Fade);
  }
  table_->endUpdates();
  // The batch does not rebuild row 0, so its cell, if there is one, is configured again here to
  // follow the new fold state.
  if (auto title = std::dynamic_pointer_cast<MyGroupTitleCell>(table_->cellForRowAtIndexPath(ui::IndexPath(section, 0))))
    title->configureWithTableView(*table_, section);
}
