/*
 * Lays out four group pages and runs their main buttons: creating a group, leaving it, joining it
 * and changing it. Each configViewWithMaxSize puts the description at lastH and the bottom view
 * under it, then sizes the scroll content to end where the bottom view ends. Positions inside the
 * bottom view count from its own top. The pages work on the shared record group_, which fills the
 * views and is sent or stored by the button's action. The joining page also waits for the store to
 * show the user as a member, and then hands the group over once.
 */
#include "UI/MyGroup/Controllers/GroupProfilePages.h"

#include <cstdlib>
#include <ctime>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "TabrinUtilities/VXUtilities.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Group/Models/GroupResultURL.h"
#include "UI/MyGroup/Controllers/GroupMemberManageViewController.h"
#include "UI/MyGroup/Controllers/GroupNameCheck.h"
#include "UI/MyGroup/GroupRequestAlertView.h"
#include "UI/MyGroup/Views/GroupHeadView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupCreaateChildController, GroupBaseChildController)
BASE_REGISTER_CLASS(GroupDetailBaseChildController, GroupBaseChildController)
BASE_REGISTER_CLASS(GroupDetailExitChildController, GroupDetailBaseChildController)
BASE_REGISTER_CLASS(GroupDtailAddChildController, GroupDetailBaseChildController)
BASE_REGISTER_CLASS(GroupSettingChildController, GroupBaseChildController)

namespace {

// Whole seconds widened before the multiplication, so a narrow time type can't overflow:
// 1700000000 becomes "1700000000000".
std::string groupPagesNowMillis() { return base::format("%lld", static_cast<long long>(std::time(nullptr)) * 1000); }

// The action button's place: centred at (width / 2, y); returns its bottom.
int groupPagesCentreButton(ui::Button& button, double width, int y) {
  gfx::Rect frame = button.frame();
  frame.origin = gfx::Point(width / 2 - frame.width() / 2, y - frame.height() / 2);
  button.setFrame(frame);
  // With y = 100 and a height of 30 the button spans 85 to 115 and 130 is returned, so a bottom
  // view sized by the result keeps 15 points free under it.
  return y + static_cast<int>(frame.height());
}

// The button at (0, y) and then centred across the bottom view's width.
void groupPagesButtonUnder(ui::Button& button, double width, int y) {
  gfx::Rect frame = button.frame();
  // A button 280 wide in a width of 320 starts at x = 20.
  frame.origin = gfx::Point(width / 2 - frame.width() / 2, y);
  button.setFrame(frame);
}

}  // namespace

// ---- creator ---------------------------------------------------------------------------------

void GroupCreaateChildController::viewDidLoad() {
  GroupBaseChildController::viewDidLoad();
  // createGroup does not set the limit again, so this value is the one sent. The field in
  // configViewWithMaxSize shows its own "20"; change both together.
  group_->max_member = "20";
  group_->memberCount = "1";
}

void GroupCreaateChildController::configViewWithMaxSize(const gfx::Size& size, int lastH) {
  const double w = size.width;
  headView_->configViewWithType(GroupHeadView::kEditable);
  // Created on the first call only, so a repeated layout keeps the text already typed.
  if (!descView_) {
    descView_ = base::make<GroupDescriptionView>(gfx::Rect(0, lastH, w, 85));
    descView_->setBackgroundColor(gfx::Color::clear());
    bgScrollView_->addSubview(descView_);
  }
  // With lastH = 200 the button's strip starts at 293 and the content ends at 323.
  const int y = lastH + 85 + 8;
  bottomView_->setFrame(gfx::Rect(0, y, w, 30));
  groupPagesButtonUnder(*actionBtn_, w, 0);
  styleActionButton(kActionTitle);
  std::weak_ptr<GroupCreaateChildController> weak = std::static_pointer_cast<GroupCreaateChildController>(self());
  // Removing the earlier target first keeps a repeated layout from registering the action twice,
  // which would create two groups on one tap. The closure holds the page weakly, since the page
  // owns the button.
  actionBtn_->removeTarget(weak, ui::kControlEventTouchUpInside);
  actionBtn_->addTarget(weak, [weak](ui::Control&) { if (auto p = weak.lock()) p->createGroup(); },
                        ui::kControlEventTouchUpInside);
  bgScrollView_->setContentSize(gfx::Size(w, y + 30));
  // "0" is the type that the joining page's isPublic() tests for, so a new group is one that can
  // be joined without a request.
  group_->type = "0";
  if (propertyView_->modifyGroupMax) propertyView_->modifyGroupMax->setText("20");
  if (propertyView_->GroupMaxCount) propertyView_->GroupMaxCount->setEnabled(false);
  if (propertyView_->addMemberImage) propertyView_->addMemberImage->setHidden(true);
}

void GroupCreaateChildController::refrshData(const base::Value& tags) {
  // A provisional time for the display; createGroup stamps the record again when it is sent.
  group_->createTime = groupPagesNowMillis();
  GroupBaseChildController::refrshData(tags);
}

// Checks the name and the tags before it touches the other fields, so a refused attempt leaves the
// record as it was and the page open.
void GroupCreaateChildController::createGroup() {
  if (descView_) descView_->endEditing(true);
  // An empty name gets its own toast here and so never reaches the alert of GroupNameCheck.
  if (group_->name.empty()) {
    TabrinToast::show(kNoNameToast);
    return;
  }
  const base::Value tags = group_->convertTagsJsonToNSArr();
  if (!tags.isArray() || tags.count() == 0) {
    TabrinToast::show(kNoTagsToast);
    return;
  }
  // The name may have changed since the editor accepted it.
  if (GroupNameCheck::alertIfRefused(group_->name)) return;
  const std::string me = CampusSingleton::sharedInstance()->currentUserID();
  const base::Value student = CampusSingleton::sharedInstance()->student();
  group_->createrId = me;
  group_->ownerId = me;
  group_->attribute = "8";
  group_->createTime = groupPagesNowMillis();
  group_->updateTime = group_->createTime;
  // The id is made on the device, so the record has one before any answer arrives.
  group_->groupId = genUUID();
  group_->isDisable = "false";
  group_->memberCount = "1";
  group_->desc = descView_ && descView_->descripView ? descView_->descripView->text() : std::string();
  group_->status = 1;
  group_->manager = UserInfo::userInfoWithUserID(me, student["name"].stringValue(), student["avatar"].stringValue());
  sendMessage(kTaskMsgCreateGroup, base::Value(std::static_pointer_cast<base::Object>(group_)));
  // The page closes without waiting for the answer, so the record has to be complete before the
  // send above.
  popView();
}

// ---- read-only pages -------------------------------------------------------------------------

void GroupDetailBaseChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  GroupBaseChildController::viewDidLoadWithMaxSize(size);
  headView_->configViewWithType(GroupHeadView::kDisplayOnly);
  if (auto* edit = headView_->editBtn()) edit->setAlpha(0);
  // Turns off touches for the whole header, which also covers the edit button made transparent
  // above.
  headView_->setUserInteractionEnabled(false);
  if (descView_ && descView_->descripView) {
    if (descView_->descripView->text().empty()) descView_->descripView->setPlaceholder(kNoDescPlaceholder);
    descView_->descripView->setText(group_->desc);
    descView_->configView(GroupDescriptionView::kModeDisplay);
  }
  propertyView_->setUserInteractionEnabled(false);
  for (const auto& button : {propertyView_->lable, propertyView_->property}) {
    // Either button may be missing from the property view.
    if (!button) continue;
    button->setImage(nullptr, ui::kControlStateNormal);
    button->setTitleEdgeInsets(gfx::EdgeInsets(0, 1, 0, 0));
  }
  if (propertyView_->addMemberImage) propertyView_->addMemberImage->setHidden(true);
}

// Leaves descView_ set on return; the two layouts that call this read its frame without a null
// check.
void GroupDetailBaseChildController::layOutReadOnlyDesc(const gfx::Size& size, int lastH) {
  propertyView_->refreshView(*group_);
  headView_->loadGroupHeadData(*group_);
  if (!descView_) {
    // The height is that of the text plus 79, so 40 points of text give 119. Later calls renew the
    // text but not the frame.
    descView_ = base::make<GroupDescriptionView>(gfx::Rect(0, lastH, size.width, descTextHeight(size.width) + 70 + 9));
    bgScrollView_->addSubview(descView_);
  }
  if (descView_->descripView) descView_->descripView->setText(group_->desc);
  descView_->configView(GroupDescriptionView::kModeDisplay);
  descView_->setUserInteractionEnabled(false);
}

// ---- member ----------------------------------------------------------------------------------

void GroupDetailExitChildController::configViewWithMaxSize(const gfx::Size& size, int lastH) {
  const double w = size.width;
  layOutReadOnlyDesc(size, lastH);
  // The bottom view starts 4 points under the description.
  const int y = lastH + static_cast<int>(descView_->frame().height()) + 4;
  const double mh = wallHeight();
  membersView_->conigViewWithFrame(gfx::Rect(0, 0, w, mh));
  // y2 runs down inside the bottom view, with fractions cut off. With a wall of 120 the extras
  // start at 130; if they are 100 high, y2 reaches 235 and then 250, which is the centre of the
  // button.
  int y2 = static_cast<int>(mh) + 10;
  if (!addtionalView_) {
    addtionalView_ = GroupAddtionalView::create(gfx::Rect(0, y2, w, kExtrasHeight));
    // The delegate link is weak because the page owns this view.
    addtionalView_->setDelegate(std::weak_ptr<GroupAddtionalViewDelegate>(
        std::static_pointer_cast<GroupDetailExitChildController>(self())));
    addtionalView_->setGroupId(group_->groupId);
    bottomView_->addSubview(addtionalView_);
    addtionalView_->configViewWithType(GroupAddtionalView::kMemberType);
  }
  y2 += static_cast<int>(addtionalView_->frame().height()) + 5;
  y2 += 15;
  styleActionButton(kActionTitle);
  std::weak_ptr<GroupDetailExitChildController> weak = std::static_pointer_cast<GroupDetailExitChildController>(self());
  actionBtn_->removeTarget(weak, ui::kControlEventTouchUpInside);
  actionBtn_->addTarget(weak, [weak](ui::Control&) { if (auto p = weak.lock()) p->exitGroup(); },
                        ui::kControlEventTouchUpInside);
  y2 = groupPagesCentreButton(*actionBtn_, w, y2);
  bottomView_->setFrame(gfx::Rect(0, y, w, y2));
  // y2 is measured from the bottom view's top, so y is added to get the full height.
  bgScrollView_->setContentSize(gfx::Size(w, y + y2));
}

void GroupDetailExitChildController::reViewSizeWithSize(const gfx::Size& size, int lastH) {
  // Before the first layout has created these views there is nothing to move.
  if (!descView_ || !addtionalView_) return;
  const double w = size.width;
  const int y = lastH + static_cast<int>(descView_->frame().height()) + 4;
  // Asks for the wall's height again and moves what lies below it; texts, targets and delegates
  // stay as the first layout set them. The button is placed by its top here, directly under the
  // extras, and by its centre there.
  const double mh = wallHeight();
  membersView_->conigViewWithFrame(gfx::Rect(0, 0, w, mh));
  int y2 = static_cast<int>(mh) + 10;
  addtionalView_->setFrame(gfx::Rect(0, y2, w, kExtrasHeight));
  y2 += static_cast<int>(addtionalView_->frame().height());
  groupPagesButtonUnder(*actionBtn_, w, y2);
  y2 += static_cast<int>(actionBtn_->frame().height());
  bottomView_->setFrame(gfx::Rect(0, y, w, y2));
  bgScrollView_->setContentSize(gfx::Size(w, y + y2));
}

void GroupDetailExitChildController::exitGroup() { confirmThenSend(kLeaveQuestion, kTaskMsgQuitGroup); }

// ---- non-member ------------------------------------------------------------------------------

bool GroupDtailAddChildController::isPublic() const { return group_->type == "0"; }

void GroupDtailAddChildController::getGroupMembersFromDB() {
  // For a group that is not public the stored members are neither read nor, in requestMember,
  // asked for, so its wall gets no rows through these two calls.
  if (isPublic()) GroupBaseChildController::getGroupMembersFromDB();
}

void GroupDtailAddChildController::requestMember() {
  if (isPublic()) GroupBaseChildController::requestMember();
}

void GroupDtailAddChildController::configViewWithMaxSize(const gfx::Size& size, int lastH) {
  const double w = size.width;
  layOutReadOnlyDesc(size, lastH);
  const int y = lastH + static_cast<int>(descView_->frame().height()) + 4;
  double wall = wallHeight();
  if (isPublic()) {
    if (membersView_->placeHolder) membersView_->placeHolder->setHidden(true);
  } else {
    // The wall of a closed group is a fixed short strip: no touches, the placeholder in view and
    // no member count.
    membersView_->setUserInteractionEnabled(false);
    wall = kShortWall;
    if (membersView_->placeHolder) membersView_->placeHolder->setHidden(false);
    if (membersView_->membersCount) membersView_->membersCount->setText("");
  }
  membersView_->conigViewWithFrame(gfx::Rect(0, 0, w, wall));
  int y2 = static_cast<int>(wall) + 10 + 15;
  styleActionButton(kActionTitle);
  std::weak_ptr<GroupDtailAddChildController> weak = std::static_pointer_cast<GroupDtailAddChildController>(self());
  actionBtn_->removeTarget(weak, ui::kControlEventTouchUpInside);
  actionBtn_->addTarget(weak, [weak](ui::Control&) { if (auto p = weak.lock()) p->enterGroup(); },
                        ui::kControlEventTouchUpInside);
  y2 = groupPagesCentreButton(*actionBtn_, w, y2);
  bottomView_->setFrame(gfx::Rect(0, y, w, y2));
  bgScrollView_->setContentSize(gfx::Size(w, y + y2));
}

void GroupDtailAddChildController::reViewSizeWithSize(const gfx::Size& size, int lastH) {
  // A closed group keeps its short wall; going on would replace it with wallHeight().
  if (!descView_ || !isPublic()) return;
  const double w = size.width;
  const int y = lastH + static_cast<int>(descView_->frame().height()) + 4;
  const double mh = wallHeight();
  membersView_->conigViewWithFrame(gfx::Rect(0, 0, w, mh));
  groupPagesButtonUnder(*actionBtn_, w, static_cast<int>(mh) + 10);
  const int y2 = static_cast<int>(mh) + 10 + static_cast<int>(actionBtn_->frame().height());
  bottomView_->setFrame(gfx::Rect(0, y, w, y2));
  bgScrollView_->setContentSize(gfx::Size(w, y + y2));
}

void GroupDtailAddChildController::enterGroup() {
  // A guest sends no join request; the controllers are told of the refusal, with this page as the
  // argument.
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  // strtol turns an empty text into 0, which would join as if the group were public. With -1
  // neither branch below runs.
  const long type = group_->type.empty() ? -1 : std::strtol(group_->type.c_str(), nullptr, 10);
  if (type == 0) {
    // The address is kept so that handleMessage can tell the answer to this join from answers to
    // other posts. For the id "g1" its path ends in "/group/g1/entergroup".
    joinURL_ = ApiURL::user("/enterprise/1/group/%@/entergroup", {group_->groupId});
    sendMessage(kTaskMsgPostRequest, base::Value(joinURL_));
  } else if (type == 1) {
    // The dialog covers the view around the page when there is one, or else the page itself.
    ui::View* parent = view()->superview() ? view()->superview() : view().get();
    auto dialog = GroupRequestAlertView::create(gfx::Rect(0, 0, parent->frame().width(), parent->frame().height()));
    dialog->setDelegate(std::weak_ptr<AdvanceAlertDelegate>(std::static_pointer_cast<GroupDtailAddChildController>(self())));
    dialog->setAlterView(group_);
    dialog->show();
  }
}

void GroupDtailAddChildController::AcceptClick(const base::Value& data) {
  // The order matters to the receiver: the group's id first, then the text handed over by the
  // dialog.
  sendMessage(kTaskMsgRequestEnterGroup, base::Value::array({base::Value(group_->groupId), base::Value(data.stringValue())}));
}

bool GroupDtailAddChildController::handleMessage(int type, int result, base::Value arg) {
  if (GroupBaseChildController::handleMessage(type, result, arg)) return true;
  // After the hand-over, later reports are left alone, so the group is not handed over twice.
  if (handedOver_) return false;
  if (type == kTaskMsgPostRequest) {
    // The answer to this page's own join: a success makes the user a member now, whatever the
    // next fetch of the user's groups brings.
    if (result != 0 || joinURL_.empty() || arg[UpLoadResource::kKeyURL].stringValue() != joinURL_) return false;
    // Cleared so that a repeated answer for the same address is not taken for a new join.
    joinURL_.clear();
    // The row is written on the store's queue; its report (700148) brings the hand-over.
    base::make<MyGroupHandler>()->saveJoinedGroup(*group_, kTaskMsgPushedGroupLeft);
    return false;
  }
  // Either report may be the one that follows the stored membership, and neither proves it, so the
  // store is asked each time. This also catches a membership that comes later, after a request
  // made through the dialog.
  if (type == kTaskMsgPushedGroupLeft || type == kTaskMsgGroupMembersStored) handOverIfMember();
  return false;
}

void GroupDtailAddChildController::handOverIfMember() {
  if (handedOver_) return;
  if (base::make<MyGroupHandler>()->getMyTypeInGroup(base::Value(group_->groupId)) != MyGroupHandler::kMember) return;
  // The home takes the group and swaps the organisation page in for the screen of this page.
  handedOver_ = true;
  // The flag is already set at this point, so a message that reaches this page during the sending
  // can't start a second hand-over.
  Global::sendMessageToControllers(kTaskMsgJoinedGroup, 0, base::Value::dictionary({{"group", base::Value(group_)}}));
}

// ---- manager ---------------------------------------------------------------------------------

void GroupSettingChildController::configViewWithMaxSize(const gfx::Size& size, int lastH) {
  const double w = size.width;
  propertyView_->refreshView(*group_);
  headView_->configViewWithType(GroupHeadView::kEditable);
  if (!group_->cover.empty())
    if (auto* hint = headView_->centerDefaultView()) hint->setAlpha(0);
  headView_->loadGroupHeadData(*group_);
  if (!descView_) {
    // The text's height plus 99, so 40 points of text give 139.
    descView_ = base::make<GroupDescriptionView>(gfx::Rect(0, lastH, w, descTextHeight(w) + 70 + 9 + 20));
    descView_->setBackgroundColor(gfx::Color::clear());
    bgScrollView_->addSubview(descView_);
  }
  if (descView_->descripView) descView_->descripView->setText(group_->desc);
  const int y = lastH + static_cast<int>(descView_->frame().height()) + 20;
  const double mh = wallHeight();
  membersView_->conigViewWithFrame(gfx::Rect(0, 0, w, mh));
  int y2 = static_cast<int>(mh) + 10;
  if (!addtionalView_) {
    // The extra 5 matches the 5 added to y2 below: with a wall of 120 and extras 100 high, they
    // span 135 to 235 and y2 becomes 235 as well. Another 15 puts the button's centre at 250.
    addtionalView_ = GroupAddtionalView::create(gfx::Rect(0, y2 + 5, w, kExtrasHeight));
    addtionalView_->setBackgroundColor(gfx::Color::clear());
    addtionalView_->setDelegate(std::weak_ptr<GroupAddtionalViewDelegate>(
        std::static_pointer_cast<GroupSettingChildController>(self())));
    addtionalView_->setGroupId(group_->groupId);
    bottomView_->addSubview(addtionalView_);
    addtionalView_->configViewWithType(GroupAddtionalView::kManagerType);
  }
  y2 += static_cast<int>(addtionalView_->frame().height()) + 5;
  y2 += 15;
  styleActionButton(kActionTitle);
  std::weak_ptr<GroupSettingChildController> weak = std::static_pointer_cast<GroupSettingChildController>(self());
  actionBtn_->removeTarget(weak, ui::kControlEventTouchUpInside);
  actionBtn_->addTarget(weak, [weak](ui::Control&) { if (auto p = weak.lock()) p->modifyGroup(); },
                        ui::kControlEventTouchUpInside);
  y2 = groupPagesCentreButton(*actionBtn_, w, y2);
  bottomView_->setFrame(gfx::Rect(0, y, w, y2));
  bgScrollView_->setContentSize(gfx::Size(w, y + y2));
}

void GroupSettingChildController::modifyGroup() {
  // One save at a time: a further call returns here until handleMessage has seen the answer.
  if (saving_) return;
  // Copied before the name is checked, so the record keeps the edited description even when the
  // name is refused.
  if (descView_ && descView_->descripView) group_->desc = descView_->descripView->text();
  // The name may have changed since the editor accepted it.
  if (GroupNameCheck::alertIfRefused(group_->name)) return;
  // Set only after the name has passed; set earlier, a refused name would block later saves, as no
  // answer would come to clear it.
  saving_ = true;
  actionBtn_->setEnabled(false);
  sendMessage(kTaskMsgModifyGroup, base::Value(std::static_pointer_cast<base::Object>(group_)));
}

bool GroupSettingChildController::handleMessage(int type, int result, base::Value arg) {
  if (type == kTaskMsgModifyGroup && saving_) {
    const std::string id = GroupResultURL::groupIdOfResult(arg);
    // An answer that names no group is also taken as this page's, since the button would otherwise
    // stay disabled. An answer naming another group changes nothing here.
    if (id.empty() || id == group_->groupId) {
      saving_ = false;
      actionBtn_->setEnabled(true);
    }
  }
  // The base page still sees each message, but its return value is not used: this page claims only
  // the drag message below.
  GroupBaseChildController::handleMessage(type, result, arg);
  return type == kTaskMsgRevealDragBeganRight;
}

void GroupSettingChildController::handleKick() {
  auto list = base::make<GroupMemberManageViewController>();
  // The id has to be set before the push, because the list reads its rows by that id when it
  // appears.
  list->initWithGroupId(group_->groupId);
  pushViewController(list, true);
}

// Takes the same path as the member page's exitGroup, with its own question and message type.
void GroupSettingChildController::handleDisband() { confirmThenSend(kDisbandQuestion, kTaskMsgDisbandGroup); }
