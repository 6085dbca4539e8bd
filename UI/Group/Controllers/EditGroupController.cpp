/*
 * Edits one DMGroup, held in group_ as a private copy or a fresh record, through three one-row
 * sections whose cells are built once and refilled on each reload. The bar buttons follow from
 * isEditable(), isFakeGroup and verify, and their actions send task messages whose answers come
 * back through handleMessage, which acts on an answer only when it names this group. Sub-editors
 * pushed from the rows report through the delegate methods, which write into group_ and then call
 * reload(). An init method should run before the bar is set up; otherwise setUpTabrinContainer
 * starts from an empty record.
 */
#include "UI/Group/Controllers/EditGroupController.h"

#include <chrono>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinUtilities/VXUtilities.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionInvokeItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TinyAlertView.h"
#include "UI/Group/Controllers/GroupDetailController.h"
#include "UI/Group/Models/GroupResultURL.h"
#include "UI/Group/Views/GroupDescCell.h"
#include "UI/MyGroup/Controllers/GroupNameCheck.h"
#include "UI/MyGroup/GroupRequestAlertView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(EditGroupController, TabrinContainerController)

namespace {

constexpr const char* kEditHeadIdentifier = "head";
constexpr const char* kEditDescIdentifier = "desc";
constexpr const char* kEditOtherIdentifier = "other";

// The wall clock as decimal text in milliseconds: a moment 1.5 seconds after the epoch gives
// "1500".
std::string editNowMillis() {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  return std::to_string(static_cast<long long>(now.count()));
}

}  // namespace

EditGroupController::EditGroupController() = default;
EditGroupController::~EditGroupController() = default;

// shared_from_this() returns the base type, so the cast brings back the concrete one. It works
// only once a shared_ptr owns the screen, so the constructor must not call it.
std::shared_ptr<EditGroupController> EditGroupController::self() {
  return std::static_pointer_cast<EditGroupController>(shared_from_this());
}

// A "group" that holds a DMGroup wins over "type", and a "group" holding something else counts as
// absent. "type" is tested for presence rather than value, because 0 is a valid kind.
void EditGroupController::initWithJS(const base::Value& argument) {
  if (auto group = argument["group"].objectAs<DMGroup>()) {
    initWithGroup(group);
  } else if (argument["type"].isPresent()) {
    initWithType(argument["type"].intValue());
  } else {
    initWithGroup(nullptr);
  }
}

void EditGroupController::initWithType(int kind) {
  // -1 stands for no price known yet; selectGroupMemberMaxLimit replaces it before okClick reads
  // it.
  promotePrice_ = -1;
  auto campus = CampusSingleton::sharedInstance();
  const base::Value student = campus->student();
  auto group = base::make<DMGroup>();
  group->verify = kind;
  // Marks a record that has still to be created: isEditable() then lets anyone edit it, and the
  // bar offers creation instead of disbanding and changing.
  group->isFakeGroup = true;
  group->manager = UserInfo::userInfoWithUserID(campus->currentUserID(), student["name"].stringValue(),
                                                student["avatar"].stringValue());
  const base::Value schools = campus->basicInfoDic()["sdatas"];
  if (schools.isArray() && schools.count() > 0) {
    // The last entry of the list names the school: of three schools, index 2. The count test above
    // keeps the index from dropping below zero on an empty list.
    group->schoolName = schools[schools.count() - 1]["school_name"].stringValue();
  }
  group_ = group;
}

void EditGroupController::initWithGroup(const std::shared_ptr<DMGroup>& group) {
  promotePrice_ = -1;
  if (!group) {
    group_ = base::make<DMGroup>();
    return;
  }
  // The record's copy leaves out what says which kind of group this is and whether it exists.
  group_ = group->copy();
  // The bar depends on these values: isFakeGroup chooses between creating and modifying, and
  // verify chooses the wording of the button.
  group_->verify = group->verify;
  group_->isFakeGroup = group->isFakeGroup;
  group_->schoolName = group->schoolName;
  group_->updateTime = group->updateTime;
}

// A record not yet created is open to whoever opened the screen, an existing one only to its
// manager. The test for an empty manager id matters because it would otherwise equal the current
// user id when that is empty too.
bool EditGroupController::isEditable() const {
  if (!group_) return false;
  if (group_->isFakeGroup) return true;
  return group_->manager && !group_->manager->user_id.empty() &&
         group_->manager->user_id == CampusSingleton::sharedInstance()->currentUserID();
}

// ---- bar ----

std::shared_ptr<TabrinBarItem> EditGroupController::textItem(const std::string& title,
                                                             void (EditGroupController::*action)()) {
  // The item holds the screen weakly, so a button does not keep the screen alive and a tap that
  // arrives after it is gone does nothing.
  std::weak_ptr<base::Object> weak = weak_from_this();
  auto item = TabrinBarActionInvokeItem::create(weak, [weak, action](TabrinBarItem&) {
    if (auto me = std::static_pointer_cast<EditGroupController>(weak.lock())) ((*me).*action)();
  });
  item->setItemTitle(title);
  return item;
}

// Needs two images per name: "group_exit_nav" also loads "group_exit_nav_touched" for the
// highlighted state.
std::shared_ptr<TabrinBarItem> EditGroupController::imageItem(const std::string& image,
                                                              void (EditGroupController::*action)()) {
  std::weak_ptr<base::Object> weak = weak_from_this();
  auto item = TabrinBarActionInvokeItem::create(weak, [weak, action](TabrinBarItem&) {
    if (auto me = std::static_pointer_cast<EditGroupController>(weak.lock())) ((*me).*action)();
  });
  item->setImage(gfx::Image::named(image));
  item->setHighlightedImage(gfx::Image::named(image + "_touched"));
  return item;
}

void EditGroupController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  // Everything below dereferences group_, so a screen opened without an init call gets its empty
  // record here.
  if (!group_) initWithGroup(nullptr);
  auto navigation = tabrinNavigationItem();
  navigation->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  TabrinNavigationItem::Items items;
  if (!isEditable()) {
    // Somebody who can't edit gets one button at most, chosen by the role the handler reports; a
    // role other than member or outsider leaves the right side empty.
    switch (base::make<MyGroupHandler>()->getMyTypeInGroup(base::Value(group_->groupId))) {
      case MyGroupHandler::kMember: items.push_back(imageItem("group_exit_nav", &EditGroupController::exitGroup)); break;
      case MyGroupHandler::kNotInGroup:
        items.push_back(imageItem("group_enter_nav", &EditGroupController::enterGroup));
        break;
      default: break;
    }
  } else if (!group_->isFakeGroup) {
    items.push_back(textItem("解 散", &EditGroupController::handleDisband));
    // verify changes only the title here; both wordings run modifyGroup.
    items.push_back(textItem(group_->verify == 0 ? "修 改" : "提交审核", &EditGroupController::modifyGroup));
  } else {
    items.push_back(textItem(group_->verify == 0 ? "创 建" : "提交审核", &EditGroupController::createGroup));
  }
  navigation->setRightBarItems(items);
}

std::vector<std::shared_ptr<TabrinBarItem>> EditGroupController::rightItems() {
  return tabrinNavigationItem()->rightBarItems();
}

void EditGroupController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto me = self();
  table_ = LoadMoreFooteredView::create(contentView()->contentArea());
  table_->setBackgroundColor(gfx::Color::clear());
  table_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  table_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  contentView()->addSubview(table_);
  // A tap on the form away from the introduction puts the keyboard down; the rows still take
  // their taps.
  std::weak_ptr<EditGroupController> weak = me;
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        // The description cell exists only after the table has asked for section 1, so an earlier
        // tap has nothing to dismiss.
        if (!self || !self->groupDescCell_) return;
        ui::View& text = self->groupDescCell_->textView();
        // The tap is converted to the text view's own coordinates, which is why it is compared
        // with bounds and not with the frame.
        if (!text.isFirstResponder() || text.bounds().contains(recognizer.locationInView(&text))) return;
        self->endEditing();
      },
      weak);
  tap->setCancelsTouchesInView(false);
  table_->addGestureRecognizer(tap);
}

void EditGroupController::endEditing() {
  if (view()) view()->endEditing(true);
}

// Does nothing before viewDidLoad has made the table, which is harmless because the cells read
// group_ when they are first requested.
void EditGroupController::reload() {
  if (table_) table_->reloadData();
}

void EditGroupController::popSelf() {
  auto nav = navigationController();
  if (!nav) return;
  const auto& stack = nav->viewControllers();
  const auto me = shared_from_this();
  if (nav->topViewController() == me) {
    nav->popViewControllerAnimated(true);
    return;
  }
  // Something was pushed over this screen meanwhile: only this screen leaves.
  std::vector<std::shared_ptr<ui::ViewController>> rest;
  // With a stack of A, this screen and B, the result is A and B: B stays on top and nothing is
  // animated.
  for (const auto& screen : stack)
    if (screen != me) rest.push_back(screen);
  nav->setViewControllers(rest, false);
}

// ---- create, modify, disband ----

void EditGroupController::createGroup() {
  // All checks come before the first assignment below, so a refused record keeps its fields and
  // the user can correct it and try again.
  endEditing();
  if (group_->name.empty()) {
    ResourceHandler::showToast(kNoNameToast);
    return;
  }
  const base::Value tags = group_->convertTagsJsonToNSArr();
  if (!tags.isArray() || tags.count() == 0) {
    ResourceHandler::showToast(kNoTagsToast);
    return;
  }
  // The name may have come from elsewhere than the name editor.
  if (GroupNameCheck::alertIfRefused(group_->name)) return;
  auto campus = CampusSingleton::sharedInstance();
  const std::string me = campus->currentUserID();
  const base::Value student = campus->student();
  group_->createrId = me;
  group_->ownerId = me;
  group_->attribute = "8";
  group_->createTime = editNowMillis();
  // Copied rather than read from the clock again, so a new record has exactly equal creation and
  // update times.
  group_->updateTime = group_->createTime;
  // The id is made on the client, so the record already carries one when it is sent.
  group_->groupId = genUUID();
  group_->isDisable = "false";
  group_->memberCount = "1";
  group_->status = 1;
  group_->manager = UserInfo::userInfoWithUserID(me, student["name"].stringValue(), student["avatar"].stringValue());
  // A kind with review is forced to type "1", which enterGroup answers with a request dialog.
  // Without review, a type that was already set survives and an empty one becomes "0", the type
  // that is joined directly.
  if (group_->verify != 0) group_->type = "1";
  if (group_->type.empty()) group_->type = "0";
  sendMessage(kTaskMsgCreateGroup, base::Value(group_));
  popSelf();
}

void EditGroupController::modifyGroup() {
  // Unlike createGroup, this leaves the screen open after sending.
  endEditing();
  if (GroupNameCheck::alertIfRefused(group_->name)) return;
  sendMessage(kTaskMsgModifyGroup, base::Value(group_));
}

// Shared by disbanding and leaving. `type` is both the message sent on confirmation and the value
// kept in pendingClose_, by which handleMessage recognises the answer it is waiting for.
void EditGroupController::confirm(const std::string& question, int type) {
  auto alert = TinyAlertView::create(question, "", "取消", {"确定"});
  std::weak_ptr<base::Object> weak = weak_from_this();
  const int cancelIndex = alert->cancelButtonIndex();
  alert->setDidDismissWithButtonIndex([weak, type, cancelIndex](int index) {
    auto me = std::static_pointer_cast<EditGroupController>(weak.lock());
    // A negative index is treated like the cancel button. The cancel index was read beforehand, so
    // the callback need not hold the alert that owns it.
    if (!me || index < 0 || index == cancelIndex) return;
    // Set before sending, so that an answer finds it in place however early it comes.
    me->pendingClose_ = type;
    me->sendMessage(type, base::Value(me->group_->groupId));
  });
  alert->show();
}

void EditGroupController::handleDisband() {
  endEditing();
  confirm(kDisbandQuestion, kTaskMsgDisbandGroup);
}

// ---- join and leave ----

void EditGroupController::enterGroup() {
  auto campus = CampusSingleton::sharedInstance();
  if (campus->isGuestUser()) {
    // A guest's attempt is announced to the controllers and no join request goes out.
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  // Type "0" joins with a single request. Type "1" opens a dialog first, and its request is sent
  // from AcceptClick.
  if (group_->type == "0") {
    sendMessage(kTaskMsgPostRequest,
                base::Value(ApiURL::user("/enterprise/1/group/%@/entergroup", {group_->groupId})));
  } else if (group_->type == "1") {
    // The dialog is sized to the parent of this view; without a view or a parent it gets an empty
    // rectangle.
    const gfx::Rect frame = view() && view()->superview() ? view()->superview()->bounds() : gfx::Rect();
    requestAlert_ = GroupRequestAlertView::create(frame);
    requestAlert_->setDelegate(std::weak_ptr<AdvanceAlertDelegate>(self()));
    requestAlert_->setAlterView(group_);
    requestAlert_->show();
  }
  // A private group ("2") takes nobody who asks.
}

// The order inside the array is fixed: the group id first, then the text that came from the
// dialog.
void EditGroupController::AcceptClick(const base::Value& data) {
  sendMessage(kTaskMsgRequestEnterGroup,
              base::Value::array({base::Value(group_->groupId), base::Value(data.stringValue())}));
}

// Nothing was sent before the dialog opened, so turning it down leaves nothing to undo.
void EditGroupController::RejectClick(const base::Value&) {}

void EditGroupController::exitGroup() { confirm(kLeaveQuestion, kTaskMsgQuitGroup); }

// ---- rows and sub-editors ----

void EditGroupController::clicHeadView() {
  auto picker = base::make<GroupSelectWallPageController>();
  picker->setDelegate(std::weak_ptr<GroupSelectWallPageControllerDelegate>(self()));
  pushViewController(picker, true);
}

void EditGroupController::editHeadView() {
  auto editor = base::make<GroupCreateEditController>();
  editor->initWithGroup(group_);
  editor->setDelegate(std::weak_ptr<GroupCreateEditControllerDeleage>(self()));
  pushViewController(editor, true);
}

// Takes over the name, signature and logo only; any other field of the returned record is not read
// here.
void EditGroupController::refreshData(const std::shared_ptr<DMGroup>& group) {
  if (!group) return;
  group_->name = group->name;
  group_->signature = group->signature;
  group_->logo = group->logo;
  reload();
}

// No value means no choice was made and the cover stays as it is.
void EditGroupController::reFreshWallPageData(const std::optional<std::string>& path) {
  if (!path) return;
  group_->cover = *path;
  reload();
}

void EditGroupController::selectGroupLable() {
  // The label screen is found by its registered class name. An unknown class, or one that is not a
  // BaseViewController, ends in a null pointer and the tap does nothing.
  const base::Class* cls = base::Class::named(kLabelScreen);
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls ? cls->createInstance() : nullptr);
  if (!screen) return;
  screen->initWithJS(base::Value::dictionary({{"newsType", base::Value(kLabelNewsType)},
                                              {"flag", base::Value(true)},
                                              {"labels", group_->convertTagsJsonToNSArr()},
                                              {"delegate", base::Value(shared_from_this())}}));
  pushViewController(screen, true);
}

void EditGroupController::refrshData(const base::Value& labels) {
  const base::Value student = CampusSingleton::sharedInstance()->student();
  if (group_->manager) group_->manager->name = student["name"].stringValue();
  // Tags are kept as JSON text. Anything but an array is stored as "[]", which createGroup later
  // reads as no tags and refuses.
  group_->tags = base::Json::write(labels.isArray() ? labels : base::Value::array());
  reload();
}

// ---- the member limit ----

void EditGroupController::selectGroupMemberMaxLimit() {
  using Detail = GroupDetailController;
  // An empty limit counts as the default of 20, so such a group starts from the step for "20".
  const std::string current =
      group_->max_member.empty() ? std::to_string(kDefaultMaxMember) : group_->max_member;
  // The top of the ladder is tested before the lookup, so a group already there gets its own
  // message rather than the one for a limit off the ladder.
  if (current == std::to_string(Detail::kLargestLimit)) {
    ResourceHandler::showToast(Detail::kLargestToast, true);
    return;
  }
  const Detail::MemberStep* step = Detail::memberStepOf(current);
  if (!step) {
    ResourceHandler::showToast(Detail::kOffStepsToast, true);
    return;
  }
  const auto price = Detail::getPromotePrice(step->creditsAction);
  if (!price) {
    ResourceHandler::showToast(Detail::kNoPriceToast, true);
    return;
  }
  // Kept in a member so that okClick sends the same price the dialog showed.
  promotePrice_ = *price;
  const gfx::Rect frame = view() ? view()->frame() : gfx::Rect();
  auto alert = CreditsAlertView::create(gfx::Rect(gfx::Point(0, 0), frame.size), true, Detail::kPromoteTitle,
                                        base::format(Detail::kPromoteQuestion, step->next));
  // The price is shown as a deduction: 50 appears as "-50".
  alert->setPrice(base::format("-%d", promotePrice_));
  alert->setDelegate(std::weak_ptr<MaskViewDelegate>(self()));
  // handleMessage and okClick both use this pointer to tell whether a promotion dialog of this
  // screen is concerned.
  alertView_ = alert;
  alert->show();
}

void EditGroupController::okClick(const base::Value&, MaskView& view) {
  // Compares addresses, so a click from any other mask view is ignored, as is one that comes when
  // no dialog is held. The dialog stays up after the click; handleMessage takes it down when the
  // answer arrives.
  if (&view != alertView_.get()) return;
  auto action = base::make<CreditsAction>();
  action->initWithUrl(ApiURL::user("/enterprise/%@/group/%@/member/promote?credit=%@",
                                   {"1", group_->groupId, std::to_string(promotePrice_)}),
                      "PUT");
  sendMessage(kTaskMsgCreditsAction602, base::Value(action));
}

void EditGroupController::cancelClick(const base::Value&) {}

// ---- results ----

bool EditGroupController::isOwnResult(const base::Value& arg) const {
  // A record without an id claims no result, even if the result has no id either.
  return !group_->groupId.empty() && GroupResultURL::groupIdOfResult(arg) == group_->groupId;
}

// Messages handled here still go on to the base class, because break leaves only the switch. The
// single exception is the reveal drag, which returns true at once.
bool EditGroupController::handleMessage(int type, int result, base::Value arg) {
  using Detail = GroupDetailController;
  switch (type) {
    case kTaskMsgCreditsAction602: {
      // Only the answer to this screen's own promotion, while its dialog is up.
      const std::string url = arg[UpLoadResource::kKeyURL].stringValue();
      // The address is checked as well as the group, since the message type alone does not say
      // that the credits were spent on a promotion.
      if (!alertView_ || !isOwnResult(arg) || url.find("/member/promote") == std::string::npos) break;
      switch (result) {
        // A successful promotion is passed on as a changed group; its answer comes back to the
        // next case, which reads the new limit from the stored row.
        case 0: sendMessage(kTaskMsgSaveChangedGroup, arg); break;
        case 96: ResourceHandler::showToast(Detail::kNoCreditsToast, true); break;
        case 98: ResourceHandler::showToast(Detail::kCreditsMismatchToast, true); break;
        default: ResourceHandler::showToast(Detail::kPromoteFailedToast, true); break;
      }
      // dismissView() is called only while the dialog is still attached. The pointer is cleared
      // either way, so a second answer finds no dialog and is ignored.
      if (alertView_->superview()) alertView_->dismissView();
      alertView_.reset();
      break;
    }
    case kTaskMsgSaveChangedGroup: {
      if (result != 0 || !arg.isDictionary()) break;
      // The dictionary may use the column name of a stored row or the plain "id", so both are
      // accepted, the column name first.
      const std::string id = arg["_groups_id"].isPresent() ? arg["_groups_id"].stringValue() : arg["id"].stringValue();
      if (id != group_->groupId) break;
      // The message only says that the group changed; the values come from the stored row, the
      // last one if several are returned.
      const base::Value rows = sendMessageSync(kTaskMsgReadGroup158, base::Value(group_->groupId));
      if (!rows.isArray() || rows.count() == 0) break;
      auto fresh = base::make<DMGroup>();
      fresh->convertFromDBDic(rows[rows.count() - 1]);
      group_ = fresh;
      reload();
      // Sent after group_ has been replaced, so listeners receive the new record.
      Global::sendMessageToControllers(kTaskMsgGroupDetailsChanged, 0, base::Value(group_));
      break;
    }
    case kTaskMsgPostRequest:
      if (result == 4 && isOwnResult(arg)) ResourceHandler::showToast(kDeletedGroupToast);
      break;
    case kTaskMsgDisbandGroup:
    case kTaskMsgQuitGroup:
      // pendingClose_ is set only by this screen's own confirmation, so an answer to a request
      // sent elsewhere does not close it. Clearing it next makes a repeated answer harmless and
      // allows another try after a failure.
      if (pendingClose_ != type || !isOwnResult(arg)) break;
      pendingClose_ = 0;
      // The root finishes the local removal on 0; this screen only closes then.
      if (result == 0) {
        popSelf();
      } else {
        ResourceHandler::showToast(type == kTaskMsgDisbandGroup ? kDisbandFailedToast : kLeaveFailedToast);
      }
      break;
    case kTaskMsgRevealDragBeganRight:
      return true;
    default: break;
  }
  TabrinContainerController::handleMessage(type, result, arg);
  return false;
}

// ---- table ----

std::size_t EditGroupController::numberOfSectionsInTableView(ui::TableView&) { return 3; }

std::size_t EditGroupController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

std::shared_ptr<ui::TableViewCell> EditGroupController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                              const ui::IndexPath& indexPath) {
  const double width = tableView.bounds().width();
  switch (indexPath.section) {
    case 0:
      // The cells live in members and are not dequeued, so each is configured once and only its
      // data is loaded again.
      if (!headcell_) {
        headcell_ = base::make<GroupHeaderCell>(ui::TableViewCellStyle::Default, std::string(kEditHeadIdentifier));
        headcell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        headcell_->setDelgate(std::weak_ptr<GroupHeaderCellDelegate>(self()));
      }
      headcell_->loadData(group_, width, isEditable());
      return headcell_;
    case 1:
      if (!groupDescCell_) {
        groupDescCell_ = base::make<GroupDescCell>(ui::TableViewCellStyle::Default, std::string(kEditDescIdentifier));
        groupDescCell_->setTitle(base::format("%@介绍", group_->getTypeName()));
        groupDescCell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        std::weak_ptr<EditGroupController> weak = self();
        // Each update stores the text first and then reloads the header row alone, so the row
        // whose text view is being typed in is not itself reloaded. The order matters because
        // heightForRowAtIndexPath measures group_->desc. The weak pointer avoids a cycle, as the
        // screen owns the cell and the cell owns this block.
        groupDescCell_->setUpdateCellContentBlock([weak](UIPlaceHolderTextView& textView) {
          auto me = weak.lock();
          if (!me || !me->table_) return;
          me->group_->desc = textView.text();
          me->table_->beginUpdates();
          me->table_->reloadRowsAtIndexPaths({ui::IndexPath(0, 0)}, ui::TableViewRowAnimation::None);
          me->table_->endUpdates();
        });
      }
      groupDescCell_->loadData(*group_, true);
      return groupDescCell_;
    default:
      if (!otherInfoCell_) {
        otherInfoCell_ =
            base::make<GroupOtherInfoCell>(ui::TableViewCellStyle::Default, std::string(kEditOtherIdentifier));
        otherInfoCell_->setTitle(base::format("%@其他", group_->getTypeName()));
        otherInfoCell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        otherInfoCell_->setDelegate(std::weak_ptr<GroupOtherInfoCellDelegate>(self()));
      }
      otherInfoCell_->loadData(group_);
      return otherInfoCell_;
  }
}

// The heights come from the same group_ the cells are filled from, so a change to the record has
// to be followed by a reload or an update for the rows to fit.
double EditGroupController::heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  switch (indexPath.section) {
    case 0: return kHeaderHeight;
    case 1: return GroupDescCell::getCellHeihtWithMaxCellWidth(tableView.bounds().width(), group_->desc, true);
    default: return GroupOtherInfoCell::getCellHeihtWithData(*group_);
  }
}

void EditGroupController::scrollViewWillBeginDragging(ui::ScrollView&) {
  // Scrolling puts the keyboard away; the cell may not have been built yet.
  if (groupDescCell_) groupDescCell_->textView().resignFirstResponder();
}
