/*
 * Runs the page of one group, held in group_, as a scrolling stack of head, property block,
 * description, members wall and action button. viewDidLoad makes most views, while
 * viewDidLoadWithMaxSize creates the head and places them; code that may run earlier checks
 * headView_. The pages opened from here report back through delegate calls that write into group_,
 * and results arrive in handleMessage, where most are matched to the group's id or the promotion
 * URL first. Raising the member limit passes through price, dialog, request, save and a fresh
 * read, tied together by promotePrice_, alertView_ and promoteURL_.
 */
#include "UI/MyGroup/Controllers/GroupBaseChildController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Platform/Base/Format.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Keyboard.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TinyAlertView.h"
#include "UI/Common/Views/TinySheet.h"
#include "UI/Group/InviteFriendViewController.h"
#include "UI/Group/Models/GroupResultURL.h"
#include "UI/MyGroup/Controllers/GroupMemberManageViewController.h"
#include "UI/MyGroup/Views/GroupHeadView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(GroupBaseChildController, BaseViewController)

namespace {

// A whole decimal number, or nothing for any other text.
std::optional<int> groupBaseWholeNumber(const std::string& text) {
  // strtol would read an empty text as 0 and stop at its end like a good number, so it is turned
  // away first.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  // The number must reach the end of the text: "12" gives 12, while "12a" stops at the letter and
  // gives nothing.
  if (!end || *end != '\0') return std::nullopt;
  return static_cast<int>(n);
}

// A missing limit is the limit every new group gets.
int groupBaseLimitOf(const DMGroup& group) {
  // A limit that is present but not a number becomes -1, which callers look up like any other
  // limit.
  return groupBaseWholeNumber(group.max_member.empty() ? GroupPropertyView::kDefaultMemberLimit : group.max_member)
      .value_or(-1);
}

}  // namespace

GroupBaseChildController::GroupBaseChildController() = default;
GroupBaseChildController::~GroupBaseChildController() {
  // The views are shared and can outlive the page, so their delegates are cleared here. The checks
  // cover a page destroyed before its views were made.
  if (headView_) headView_->setDelegate({});
  if (descView_) descView_->setDelegate({});
  if (propertyView_) propertyView_->setDelegate({});
  if (membersView_) membersView_->setDelegate({});
}

void GroupBaseChildController::didInit() {
  BaseViewController::didInit();
  // From here on group_ is never null, which the other methods rely on; a group given before this
  // call is kept.
  if (!group_) group_ = base::make<DMGroup>();
}

void GroupBaseChildController::initWitGroup(const std::shared_ptr<DMGroup>& group) {
  // A null group is ignored, so group_ keeps its earlier record.
  if (group) group_ = group;
}

void GroupBaseChildController::initWithJS(const base::Value& argument) {
  initWitGroup(argument["group"].objectAs<DMGroup>());
}

std::shared_ptr<GroupBaseChildController> GroupBaseChildController::self() {
  return std::static_pointer_cast<GroupBaseChildController>(shared_from_this());
}

const GroupBaseChildController::LimitStep* GroupBaseChildController::limitStepOf(int limit) {
  for (const auto& step : kLimitSteps)
    if (step.limit == limit) return &step;
  // Null means that the limit has no step up; the callers then offer no raise and know no price.
  return nullptr;
}

bool GroupBaseChildController::isOwnResult(const base::Value& arg) const {
  // A group without an id owns no result; otherwise a result that also lacks an id would count as
  // a match.
  return group_ && !group_->groupId.empty() && GroupResultURL::groupIdOfResult(arg) == group_->groupId;
}

double GroupBaseChildController::wallHeight() const {
  // A count that is not a number is taken as 0 and gets the short wall; exactly kShortWallMembers
  // members still do too.
  return groupBaseWholeNumber(group_->memberCount).value_or(0) <= kShortWallMembers ? kShortWall : kTallWall;
}

double GroupBaseChildController::descTextHeight(double width) const {
  if (group_->desc.empty()) return 0;
  // The text is measured 20 points narrower than the given width. Rounding up keeps the last line
  // whole, so 33.4 becomes 34, and 1000 is the upper bound.
  const gfx::Size size = gfx::TextMeasurer::current().sizeOfText(group_->desc, gfx::Font::systemFont(14),
                                                                 gfx::Size(width - 20, 1000));
  return std::min(1000.0, std::ceil(size.height));
}

void GroupBaseChildController::styleActionButton(const std::string& title) {
  if (auto cyan = gfx::Image::named("common_btn_cyan"))
    actionBtn_->setBackgroundImage(cyan->stretchable(90, 20), ui::kControlStateNormal);
  actionBtn_->setTitle(title, ui::kControlStateNormal);
}

// ---- loading and layout ----------------------------------------------------------------------

void GroupBaseChildController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // The count is noted before getGroupMembersFromDB runs below, because that method compares the
  // stored rows with it.
  oldCount_ = groupBaseWholeNumber(group_->memberCount).value_or(0);
  // clipView_ is placed 12 points beyond this view's left, top and right edges, and that margin
  // would be cut off if the view clipped.
  view()->setClipsToBounds(false);
  clipView_ = ui::View::create();
  clipView_->setClipsToBounds(true);
  clipView_->layer().setCornerRadius(6);
  clipView_->setUserInteractionEnabled(true);
  view()->addSubview(clipView_);
  bgScrollView_ = ui::ScrollView::create();
  bgScrollView_->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  bgScrollView_->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(self()));
  bgScrollView_->setClipsToBounds(false);
  clipView_->addSubview(bgScrollView_);

  propertyView_ = GroupPropertyView::loadFromInterface();
  // If the interface gives no block, an empty-handed load is replaced by a plain one, so
  // propertyView_ can be used without a check afterwards.
  if (!propertyView_) propertyView_ = base::make<GroupPropertyView>();
  propertyView_->setDelegate(std::weak_ptr<GroupPropertyViewDelegate>(self()));
  bgScrollView_->addSubview(propertyView_);
  bottomView_ = ui::View::create();
  bottomView_->setBackgroundColor(gfx::Color::clear());
  bgScrollView_->addSubview(bottomView_);
  membersView_ = base::make<GroupMembersPhotoView>();
  membersView_->setDelegate(std::weak_ptr<GroupMembersPhotoViewDelegate>(self()));
  bottomView_->addSubview(membersView_);
  actionBtn_ = ui::Button::create();
  actionBtn_->setFrame(gfx::Rect(0, 0, 200, 30));
  actionBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  bottomView_->addSubview(actionBtn_);

  // The stored members are shown first and the server is asked afterwards. The views above must
  // exist by now, since the rows go straight into membersView_.
  getGroupMembersFromDB();
  getPromotePrice();
  requestMember();
}

void GroupBaseChildController::viewDidLoadWithMaxSize(const gfx::Size& size) {
  // Asking for the view makes it load, and viewDidLoad creates the views that are placed below.
  if (!isViewLoaded()) (void)view();
  const double w = size.width, h = size.height;
  view()->setFrame(gfx::Rect(0, 0, w, h));
  // With w = 300 the clip view runs from -12 to 312. The scroll view starts 12 points inside it,
  // which brings its content back to x = 0 of the page.
  clipView_->setFrame(gfx::Rect(-12, -12, w + 24, h + 12));
  bgScrollView_->setFrame(gfx::Rect(12, 0, w, h + 12));
  // This resting position is what the keyboard methods count from.
  bgScrollViewOriginY_ = bgScrollView_->frame().minY();

  int y = 0;
  headView_ = GroupHeadView::create(gfx::Rect(0, y, w, kHeadHeight));
  gfx::Rect name = headView_->groupName().frame();
  name.size.width += 80;
  headView_->groupName().setFrame(name);
  bgScrollView_->addSubview(headView_);
  y += static_cast<int>(headView_->frame().height());
  // The block's layout may need more than the standard height; it is never cut into.
  const double propertyHeight = std::max(kPropertyHeight, propertyView_->frame().height());
  propertyView_->setFrame(gfx::Rect(0, y, w, propertyHeight));
  y += static_cast<int>(propertyView_->frame().height());

  // The size and y are kept after this call so that a changed group or wall height can be laid out
  // again later with the same values.
  configViewWithMaxSize(size, y);
  lastH_ = y;
  lastMaxSize_ = size;
  headView_->setDelegate(std::weak_ptr<GroupHeadViewDelegate>(self()));
  if (descView_) descView_->setDelegate(std::weak_ptr<GroupDescriptionViewDeleaget>(self()));
  bgScrollView_->setScrollIndicatorInsets(gfx::EdgeInsets(24, 0, 0, -10));
}

void GroupBaseChildController::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  std::weak_ptr<GroupBaseChildController> weak = self();
  auto& center = base::NotificationCenter::defaultCenter();
  // The observers are held from appearing to disappearing, and they take the page weakly so that
  // they do not prolong its life.
  showToken_ = center.addObserver(weak, ui::kKeyboardWillShowNotification, nullptr, [weak](const base::Notification& note) {
    if (auto page = weak.lock()) page->keyboardWillShow(note);
  });
  hideToken_ = center.addObserver(weak, ui::kKeyboardWillHideNotification, nullptr, [weak](const base::Notification&) {
    if (auto page = weak.lock()) page->keyboardWillHide();
  });
}

void GroupBaseChildController::viewDidDisappear(bool animated) {
  BaseViewController::viewDidDisappear(animated);
  showToken_.reset();
  hideToken_.reset();
}

void GroupBaseChildController::keyboardWillShow(const base::Notification& note) {
  theKeyboardHeight_ = ui::Keyboard::frameFromValue(note.userInfo[ui::kKeyboardFrameEndUserInfoKey]).height();
  const double duration = note.userInfo[ui::kKeyboardAnimationDurationUserInfoKey].doubleValue();
  // The animation captures its own reference to the scroll view, so it does not depend on the page
  // staying alive.
  auto scroll = bgScrollView_;
  gfx::Rect frame = scroll->frame();
  // The shift is counted from the resting position and not from the current frame, so a second
  // notification with another height does not add to the first. A 216-point keyboard with a
  // resting y of 0 gives -199.
  frame.origin.y = bgScrollViewOriginY_ - (theKeyboardHeight_ - 12 - 5);
  ui::View::animate(duration, [scroll, frame] { scroll->setFrame(frame); });
}

void GroupBaseChildController::keyboardWillHide() {
  theKeyboardHeight_ = 0;
  auto scroll = bgScrollView_;
  gfx::Rect frame = scroll->frame();
  // The resting position is restored outright, whatever shift was in force.
  frame.origin.y = bgScrollViewOriginY_;
  ui::View::animate(0.25, [scroll, frame] { scroll->setFrame(frame); });
}

void GroupBaseChildController::refrsehSelfHight(float extra) {
  if (!descView_) return;
  // The description and what lies under it are stacked anew. With the property block ending at
  // 300, extra = 40 and a bottom view 200 high, the description takes 300 to 445, the bottom view
  // starts at 453 and the content height is 673.
  double y = propertyView_->frame().maxY();
  const gfx::Rect desc = descView_->frame();
  descView_->setFrame(gfx::Rect(0, y, desc.width(), extra + 105));
  y += descView_->frame().height() + 8;
  gfx::Rect bottom = bottomView_->frame();
  bottom.origin.y = y;
  bottomView_->setFrame(bottom);
  y += bottom.height() + 20;
  bgScrollView_->setContentSize(gfx::Size(bgScrollView_->contentSize().width, y));
  // The offset grows with the text, which moves the content up while it is being typed: 40 extra
  // points scroll to 68.
  bgScrollView_->setContentOffset(gfx::Point(0, extra + 28));
}

void GroupBaseChildController::scrollViewWillBeginDragging(ui::ScrollView&) {
  if (descView_) descView_->endEditing(true);
}

void GroupBaseChildController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const gfx::Point offset = scrollView.contentOffset();
  // Pulling down past the top is undone at once. Should setting the offset report back here, y is
  // 0 by then and the call ends.
  if (offset.y < 0) scrollView.setContentOffset(gfx::Point(offset.x, 0));
}

// ---- members ---------------------------------------------------------------------------------

void GroupBaseChildController::getGroupMembersFromDB() {
  const base::Value rows = sendMessageSync(kTaskMsgReadGroupMembers, base::Value(group_->groupId));
  // No stored rows says nothing about the real count, so the count and the wall stay as they were.
  if (!rows.isArray() || rows.count() == 0) return;
  const int n = static_cast<int>(rows.count());
  // The number of stored rows overrides the group's own count, and has to be written before the
  // new layout because wallHeight reads it.
  if (n != oldCount_) group_->memberCount = std::to_string(n);
  membersView_->loadData(rows);
  // The wall changes height only when the count passes kShortWallMembers in either direction, so
  // other changes need no new layout.
  const bool crossed = (n > kShortWallMembers && oldCount_ <= kShortWallMembers) ||
                       (oldCount_ > kShortWallMembers && n <= kShortWallMembers);
  oldCount_ = n;
  // Before the first layout there is no head and no size to repeat; that layout will use the new
  // count anyway.
  if (crossed && headView_) reViewSizeWithSize(lastMaxSize_, lastH_);
}

void GroupBaseChildController::requestMember() {
  // A good answer is not read from this message: handleMessage acts only on its result 4, and
  // reloads the rows when kTaskMsgGroupMembersStored arrives.
  sendMessage(kTaskMsgGroupMembers, base::Value(ApiURL::user("/enterprise/1/group/%@?after=1&limit=500", {group_->groupId})));
}

void GroupBaseChildController::viewMemberList(const base::Value&) {
  if (descView_) descView_->endEditing(true);
  auto list = base::make<GroupMemberManageViewController>();
  list->initWithGroupId(group_->groupId);
  pushViewController(list, true);
}

// ---- header editors, tags and attribute ------------------------------------------------------

void GroupBaseChildController::clicHeadView() {
  auto picker = base::make<GroupSelectWallPageController>();
  picker->setDelegate(std::weak_ptr<GroupSelectWallPageControllerDelegate>(self()));
  pushViewController(picker, true);
}

void GroupBaseChildController::editHeadView() {
  auto editor = base::make<GroupCreateEditController>();
  editor->initWithGroup(group_);
  editor->setDelegate(std::weak_ptr<GroupCreateEditControllerDeleage>(self()));
  pushViewController(editor, true);
}

void GroupBaseChildController::reFreshWallPageData(const std::optional<std::string>& path) {
  // Without a path, or before the head exists, the cover stays unchanged in the record too.
  if (!path || !headView_) return;
  group_->cover = *path;
  if (auto* hint = headView_->centerDefaultView()) hint->setAlpha(0);
  // The picker hands over a local file: it is shown from disk, never fetched.
  headView_->groupBgImage().setImage(gfx::Image::fromFile(*path));
}

void GroupBaseChildController::refreshData(const std::shared_ptr<DMGroup>& group) {
  if (!group) return;
  // The editor was given group_ itself, so usually there is nothing to copy. If a reply has
  // replaced group_ since, the editor's object differs, and only the three edited fields are taken
  // over while id, tags and limit stay.
  if (group != group_) {
    group_->name = group->name;
    group_->signature = group->signature;
    group_->logo = group->logo;
  }
  if (headView_) headView_->loadGroupHeadData(*group);
}

void GroupBaseChildController::selectTag(ui::Button&) {
  const base::Class* cls = base::Class::named(kLabelPicker);
  // The picker is looked up by name, so both a missing class and one of another kind end the tap
  // here.
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return;
  auto picker = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!picker) return;
  const base::Value tags = group_->convertTagsJsonToNSArr();
  picker->initWithJS(base::Value::dictionary({{"newsType", base::Value(kLabelKind)},
                                              {"labels", tags.isArray() ? tags : base::Value::array()},
                                              {"delegate", base::Value(std::static_pointer_cast<base::Object>(self()))}}));
  picker->setTitle(kLabelTitle);
  pushViewController(picker, true);
}

void GroupBaseChildController::refrshData(const base::Value& tags) {
  const base::Value student = CampusSingleton::sharedInstance()->student();
  if (group_->manager) group_->manager->name = student["name"].stringValue();
  // Tags are kept as JSON text, the form that convertTagsJsonToNSArr reads back in selectTag; a
  // value that is no array is stored as an empty list.
  group_->tags = base::Json::write(tags.isArray() ? tags : base::Value::array());
  propertyView_->refreshView(*group_);
}

void GroupBaseChildController::selectProperty(ui::Button&) {
  auto sheet = TinySheet::create(kPropertyTitle, "取消", "", {kPublicTitle, kHalfPublicTitle});
  std::weak_ptr<GroupBaseChildController> weak = self();
  sheet->setDidDismissWithButtonIndex([weak](int index) {
    if (auto page = weak.lock()) page->chooseProperty(index);
  });
  sheet->showInView(view().get());
}

void GroupBaseChildController::chooseProperty(int index) {
  // The two choices have the indexes 0 and 1; cancelling or closing the sheet gives neither and
  // changes nothing.
  if (index != 0 && index != 1) return;
  if (propertyView_->property) propertyView_->property->setTitle(index == 0 ? kPublicTitle : kHalfPublicTitle, ui::kControlStateNormal);
  // The type is stored as text, "0" for the public choice and "1" for the half-public one, even
  // when there is no button to retitle.
  group_->type = index == 0 ? "0" : "1";
}

// ---- the member limit ------------------------------------------------------------------------

std::optional<int> GroupBaseChildController::getPromotePrice() {
  // The price belongs to the step from the current limit, so it has to be asked for again after
  // each raise.
  const LimitStep* step = limitStepOf(groupBaseLimitOf(*group_));
  if (!step) {
    // An earlier price is wiped here, so that requestGroupMaxMember cannot send it for a limit
    // without a step.
    promotePrice_ = -1;
    return std::nullopt;
  }
  const base::Value cost = sendMessageSync(kTaskMsgActionCredits, base::Value(step->creditsAction));
  const auto price = cost.isPresent() ? groupBaseWholeNumber(cost.stringValue()) : std::nullopt;
  // An unknown cost is never sent as 0 credits.
  promotePrice_ = price && *price >= 0 ? *price : -1;
  if (promotePrice_ < 0) return std::nullopt;
  return promotePrice_;
}

void GroupBaseChildController::selectGroupMaxCount(ui::Button&) {
  const int limit = groupBaseLimitOf(*group_);
  // The top of the ladder is tested before the lookup, so that a group already there gets the
  // message about the largest size and not the one about an unknown step.
  if (limit >= kLargestLimit) {
    TabrinToast::show(kLargestToast, true);
    return;
  }
  const LimitStep* step = limitStepOf(limit);
  if (!step) {
    TabrinToast::show(kOffLadderToast, true);
    return;
  }
  // The price is read again just before the question, since the limit may have changed after the
  // page loaded; without a price no dialog opens.
  if (!getPromotePrice()) {
    TabrinToast::show(kUnknownCostToast, true);
    return;
  }
  const gfx::Rect frame = view()->frame();
  auto alert = CreditsAlertView::create(gfx::Rect(gfx::Point(0, 0), frame.size), true, kPromoteTitle,
                                        base::format(kPromoteQuestion, step->next));
  alert->setPrice(base::format("-%d", promotePrice_));
  alert->setDelegate(std::weak_ptr<MaskViewDelegate>(self()));
  // The dialog is remembered because okClick accepts a confirmation from this one alone, and the
  // answer to the raise is used only while it is set.
  alertView_ = alert;
  alert->show();
}

void GroupBaseChildController::okClick(const base::Value&, MaskView& view) {
  if (&view != alertView_.get()) return;
  requestGroupMaxMember();
}

void GroupBaseChildController::requestGroupMaxMember() {
  if (promotePrice_ < 0) return;
  auto action = base::make<CreditsAction>();
  // The URL is kept since it is how the reply is recognised; it also names the very price the
  // dialog showed.
  promoteURL_ = ApiURL::user("/enterprise/%@/group/%@/member/promote?credit=%@",
                             {"1", group_->groupId, std::to_string(promotePrice_)});
  action->initWithUrl(promoteURL_, "PUT");
  sendMessage(kTaskMsgCreditsAction602, base::Value(action));
}

void GroupBaseChildController::afterLimitRaised(const base::Value& arg) {
  // The id may stand under the stored row's key or under the plain one, and the stored row's key
  // goes first; anything but a dictionary yields an empty id.
  const std::string id = !arg.isDictionary()              ? std::string()
                         : arg["_groups_id"].isPresent() ? arg["_groups_id"].stringValue()
                                                         : arg["id"].stringValue();
  if (id != group_->groupId) return;
  const base::Value rows = sendMessageSync(kTaskMsgReadGroup158, base::Value(group_->groupId));
  if (!rows.isArray() || rows.count() == 0) return;
  auto fresh = base::make<DMGroup>();
  // If several rows come back, the last one is taken.
  fresh->convertFromDBDic(rows[rows.count() - 1]);
  group_ = fresh;
  propertyView_->refreshView(*group_);
  // group_ is now another object, so anyone still holding the earlier one needs the new record
  // from this message.
  Global::sendMessageToControllers(kTaskMsgGroupDetailsChanged, 0, base::Value(group_));
}

// ---- invitations -----------------------------------------------------------------------------

void GroupBaseChildController::handleInvteFriends() {
  std::weak_ptr<GroupBaseChildController> weak = self();
  // The step is kept as a function because it runs either at once or after the question about a
  // full group. It reads the members only when it runs, so the exclusions are current.
  auto pick = [weak] {
    auto page = weak.lock();
    if (!page) return;
    std::vector<std::string> members;
    const base::Value rows = page->sendMessageSync(kTaskMsgReadGroupMembers, base::Value(page->group_->groupId));
    for (std::size_t i = 0; rows.isArray() && i < rows.count(); ++i)
      members.push_back(rows[i]["_group_members_user_id"].stringValue());
    auto picker = base::make<InviteFriendViewController>();
    picker->setExcept(std::move(members));
    picker->setDelegate(std::weak_ptr<InviteFriendDelegate>(page));
    page->pushViewController(picker, true);
  };
  const auto count = groupBaseWholeNumber(group_->memberCount);
  // A full group does not rule out inviting, it only brings a question first; a count that is not
  // a number skips the question.
  if (count && *count == groupBaseLimitOf(*group_)) {
    auto alert = TinyAlertView::create(kFullTitle, kFullMessage, "取消", {"确定"});
    const int cancel = alert->cancelButtonIndex();
    alert->setDidDismissWithButtonIndex([pick, cancel](int index) {
      // A dismissal without a button gives a negative index and counts as a no, like the cancel
      // button.
      if (index >= 0 && index != cancel) pick();
    });
    alert->show();
    return;
  }
  pick();
}

void GroupBaseChildController::confirmInviteFriend(const base::Value& dic) {
  // Closing the picker with nobody chosen sends nothing.
  if (!dic.isDictionary() || dic.count() == 0) return;
  // The message takes a pair in this order: the group's id, then the chosen friends.
  sendMessage(kTaskMsgInviteGroupMembers, base::Value::array({base::Value(group_->groupId), dic}));
}

// ---- leaving ---------------------------------------------------------------------------------

void GroupBaseChildController::popView() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void GroupBaseChildController::confirmThenSend(const std::string& question, int type) {
  auto alert = TinyAlertView::create(question, "", "取消", {"确定"});
  std::weak_ptr<GroupBaseChildController> weak = self();
  const int cancel = alert->cancelButtonIndex();
  alert->setDidDismissWithButtonIndex([weak, type, cancel](int index) {
    auto page = weak.lock();
    if (!page || index < 0 || index == cancel) return;
    // The leave is noted only once confirmed, which lets handleMessage tell this page's own
    // request from a result of the same type caused elsewhere.
    page->pendingLeave_ = type;
    page->sendMessage(type, base::Value(page->group_->groupId));
  });
  alert->show();
}

// ---- results ---------------------------------------------------------------------------------

bool GroupBaseChildController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgRevealDragBeganRight:
      if (descView_) descView_->endEditing(true);
      return true;
    case kTaskMsgGroupMembersStored:
      // The result code and argument are not looked at: the stored rows are simply read again,
      // even if another group's members were saved.
      getGroupMembersFromDB();
      return false;
    case kTaskMsgGroupInformation:
      if (!isOwnResult(arg)) return false;
      if (result == 0 && arg["group"].isDictionary()) {
        auto fresh = base::make<DMGroup>();
        fresh->convertFromServerDictionary(arg["group"]);
        // The server's record replaces the object as a whole, and the members are then asked for
        // again under its id.
        group_ = fresh;
        requestMember();
        // Before the first layout there is no remembered size to use, and viewDidLoadWithMaxSize
        // will read the new group_ itself.
        if (headView_) configViewWithMaxSize(lastMaxSize_, lastH_);
      } else if (result == 2) {
        TabrinToast::show(kDeletedToast);
      }
      return false;
    case kTaskMsgGroupMembers:
      if (!isOwnResult(arg) || result != 4) return false;
      TabrinToast::show(kDeletedToast);
      // The page closes after a delay, which leaves the message on screen for a moment; the weak
      // pointer accompanies the bare this in the lambda.
      base::MainLoop::current().performAfterDelay(weak_from_this(), kDeletedPopDelay, [this] { popView(); });
      return false;
    case kTaskMsgPostRequest:
      if (!isOwnResult(arg)) return false;
      // A successful request may have changed the membership, so the members are fetched again.
      if (result == 0) requestMember();
      if (result == 4) TabrinToast::show(kJoinDeletedToast);
      return false;
    case kTaskMsgRequestEnterGroup:
      if (!isOwnResult(arg) || result != 4) return false;
      TabrinToast::show(kDeletedToast);
      return false;
    case kTaskMsgCreditsAction602: {
      // Only the raise this page asked for, while its dialog is up.
      if (!alertView_ || promoteURL_.empty() || arg[UpLoadResource::kKeyURL].stringValue() != promoteURL_) return false;
      switch (result) {
        // Success only starts the local save. The new limit appears when kTaskMsgSaveChangedGroup
        // comes back and afterLimitRaised reads the stored row.
        case 0: sendMessage(kTaskMsgSaveChangedGroup, arg); break;
        case 96: TabrinToast::show(kNoCreditsToast, true); break;
        case 98: TabrinToast::show(kCreditsMismatchToast, true); break;
        default: TabrinToast::show(kTimeoutToast, true); break;
      }
      // The dialog may already have left the screen by the time the answer comes, so it is
      // dismissed only if it still has a parent.
      if (alertView_->superview()) alertView_->dismissView();
      // Clearing the dialog and the URL closes this round, on failure as well, so a second copy of
      // the same answer is ignored.
      alertView_.reset();
      promoteURL_.clear();
      return false;
    }
    case kTaskMsgSaveChangedGroup:
      if (result == 0) afterLimitRaised(arg);
      return false;
    case kTaskMsgQuitGroup:
    case kTaskMsgDisbandGroup:
      // Both the kind of leaving and the group must match, so quitting another group elsewhere
      // does not close this page.
      if (pendingLeave_ != type || GroupResultURL::groupIdOfResult(arg) != group_->groupId) return false;
      // The mark is cleared before the outcome is handled: a repeated result cannot pop a second
      // page, and after a failure the user can try again.
      pendingLeave_ = 0;
      if (result == 0) {
        popView();
      } else {
        TabrinToast::show(type == kTaskMsgQuitGroup ? kLeaveFailedToast : kDisbandFailedToast);
      }
      return false;
    default:
      return false;
  }
}
