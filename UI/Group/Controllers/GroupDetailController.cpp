/*
 * Shows the settings page of one group as a table with one row per section, and carries out the
 * actions behind the rows and foot buttons, both chosen by the user's role. Initialising copies
 * the record into group_ and looks up the role; viewDidLoad then builds the views and requests
 * fresh data. Answers arrive in handleMessage, which updates or replaces group_ and redraws.
 * Record edits travel as a copy held in updatingGroup_, which becomes group_ once the server
 * accepts it. Writes are noted in sent_, so that a result without a group id can still be matched
 * to this page.
 */
#include "UI/Group/Controllers/GroupDetailController.h"

#include <cstdlib>
#include <optional>

#include "Platform/Base/Logging.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TableViewCell.h"
#include "TabrinCampusDatabase/DAO/GroupSettingDao.h"
#include "TabrinData/DataModel/DMGroup.h"
#include "TabrinData/DataModel/DMGroupNotice.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/GroupLoc.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/UpLoadResource.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinLogoView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/Common/Views/TinyAlertView.h"
#include "UI/Group/Models/GroupRealTimeInfo.h"
#include "UI/Group/Views/GroupDetailHeader.h"
#include "UI/Group/Views/GroupSettingCellContext.h"
#include "UI/Group/Views/GroupSettingLabelCell.h"
#include "UI/MyGroup/GroupRequestAlertView.h"
#include "UI/Space/Models/UserInfo.h"
#include "Platform/Base/Json.h"
#include "Platform/Base/Settings.h"
#include "Platform/Kit/PlaceholderTextView.h"
#include "TabrinData/DataModel/CreditsAction.h"
#include "TabrinData/MessageHandle/ResourceHandle/MyGroupHandler.h"
#include "Toolkit/StringExtends.h"
#include "UI/Common/Controllers/AddessBookInviter.h"
#include "UI/Common/Views/CreditsAlertView.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Common/Views/TinySheet.h"
#include "UI/GPUImage/DLCImagePickerController.h"
#include "UI/Group/Controllers/SelectCategoryViewController.h"
#include "UI/Group/Controllers/SelectLocationViewController.h"
#include "UI/Group/InviteFriendViewController.h"
#include "TabrinData/DataModel/GroupTag.h"

// Registration lets the page be created from its class name, the way pushNamed creates other
// screens; initWithJS then supplies the group.
BASE_REGISTER_CLASS(GroupDetailController, TabrinContainerController)

namespace {

// Section kinds per role (0 creator, 1 member, 2 outsider).
constexpr int kCreatorSections[] = {1, 0, 3, 4, 5, 6, 7, 8};
// The position in the list is the table section and the value is the kind drawn there. Section 2
// is kind 3 for a member but kind 4 for an outsider, whose list leaves out 3 and 8, so code must
// go through sectionTypeForSection instead of comparing section numbers.
constexpr int kMemberSections[] = {1, 0, 3, 4, 5, 6, 7, 8};
constexpr int kPassBySections[] = {1, 0, 4, 5, 6, 7};

// The fixed part of a row. The changing part, the value on the right, comes from valueOfKind.
struct KindRow {
  int kind;
  const char* icon;
  const char* title;
};
constexpr KindRow kKindRows[] = {
    {GroupDetailController::kLeader, "group_detail_manager", "小组组长"},
    {GroupDetailController::kAnnouncement, "group_detail_announcement", "小组公告"},
    {GroupDetailController::kInvite, "group_detail_invite", "邀请新组员"},
    {GroupDetailController::kJoinMode, "group_detail_verify", "小组属性"},
    {GroupDetailController::kCategory, "group_detail_tag", "小组分类"},
    {GroupDetailController::kPlace, "group_detail_location", "小组位置"},
    {GroupDetailController::kMemberLimit, "group_detail_maxmember", "人数上限"},
    {GroupDetailController::kReminder, "group_detail_setting", "小组消息提醒"},
};

// Gives null for a kind without an entry, including the -1 of a section out of range, so callers
// test the pointer before using it.
const KindRow* rowOfKind(int kind) {
  for (const auto& row : kKindRows)
    if (row.kind == kind) return &row;
  return nullptr;
}

// A join mode or notice kind written as a whole decimal number; none for anything else.
std::optional<int> wholeNumber(const std::string& text) {
  // An empty string has to be caught here, because strtol would stop at its end at once and the
  // whole-text test below would accept it as 0.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  // Anything left after the digits refuses the text: "12" gives 12 and "12a" gives none. A leading
  // minus sign is accepted, so callers that need a range check it themselves.
  if (!end || *end != '\0') return std::nullopt;
  return static_cast<int>(n);
}

// The group id of a group request URL ("…/enterprise/1/group/<id>[/…]"); none without one.
std::optional<std::string> groupOfResult(const base::Value& arg) {
  const std::string url = arg[UpLoadResource::kKeyURL].stringValue();
  if (url.empty()) return std::nullopt;
  // Query and fragment are cut off first so that they can't stick to the id: ".../group/42?x=1"
  // gives "42". The first "group" segment followed by another segment decides, so a path such as
  // "/group/tag/42/loc" gives "tag" and not the id; the location result is therefore matched in
  // its own way in handleMessage.
  const auto parts = base::split(url.substr(0, url.find_first_of("?#")), "/");
  for (std::size_t i = 0; i + 1 < parts.size(); ++i)
    if (parts[i] == "group") return parts[i + 1];
  return std::nullopt;
}

gfx::Color grey181() { return gfx::Color::fromRGB255(181, 181, 181); }

}  // namespace

// The position of a title is the group's type number: 0 anyone may join, 1 by approval, 2 private.
// valueOfKind indexes the list with the type and openJoinModeSheet turns the chosen index back
// into a type, so reordering the titles would change what is shown and saved.
GroupDetailController::GroupDetailController()
    : authTypes_{"允许任何人加入", "审核加入", "私密群组"} {}

// progressView_ is still null when the page was initialised but its view never loaded.
GroupDetailController::~GroupDetailController() {
  for (auto& view : dynamicViews_) view->removeFromSuperview();
  if (progressView_) progressView_->removeFromSuperview();
}

void GroupDetailController::initWithJS(const base::Value& argument) {
  // "group" wins over "groupData" when both are given. With neither, initWithGroup receives null
  // and the page works on an empty record.
  auto group = argument["group"].objectAs<DMGroup>();
  if (!group) group = argument["groupData"].objectAs<DMGroup>();
  initWithGroup(group);
}

void GroupDetailController::initWithGroup(const std::shared_ptr<DMGroup>& group) {
  // The page works on its own copy, so changes made here don't show in the caller's record before
  // they are announced. group_ is set even for a null argument, because the other methods use it
  // without a test.
  group_ = group ? group->copy() : base::make<DMGroup>();
  if (group && group->dmNotice) group_->dmNotice = group->dmNotice;
  // The record's copy leaves "verify" out; an edit sends the record back whole, so a lost
  // "verify" would turn an association into a plain group.
  if (group) group_->verify = group->verify;
  // The role drives the sections, the foot buttons and the rights to edit. A record without an id
  // can't be looked up and counts as an outsider's. A later join raises the role in
  // reloadAfterEnteredIn.
  groupMemberType_ = group_->groupId.empty()
                         ? MyGroupHandler::kNotInGroup
                         : base::make<MyGroupHandler>()->getMyTypeInGroup(base::Value(group_->groupId));
  if (groupMemberType_ != MyGroupHandler::kNotInGroup) {
    // The reminder setting is read from the local settings and only for members, as outsiders
    // can't switch it. Code that later replaces group_ has to carry this value over by hand.
    group_->shielded = GroupSettingDao().isShieldedOffWithGroupID(group_->groupId) ? 1 : 0;
  }
  dynamicViews_.clear();
}

void GroupDetailController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void GroupDetailController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  // Covers a page that is shown without having been initialised; the requests below read group_
  // directly.
  if (!group_) initWithGroup(nullptr);
  auto self = std::static_pointer_cast<GroupDetailController>(shared_from_this());
  gfx::Rect area = contentView()->contentArea();
  // Keeps the foot of the content area free for the buttons that reloadDetailView places there.
  area.size.height -= kFootHeight;
  tableView_ = LoadMoreFooteredView::create(area);
  tableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  tableView_->setBackgroundColor(gfx::Color::clear());
  tableView_->setBackgroundView(nullptr);
  tableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
  contentView()->addSubview(tableView_);

  cellContext_ = std::make_shared<GroupSettingCellContext>();
  cellContext_->setItemXGap(8);
  cellContext_->setNormalCellHeight(36);

  promptBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(0, 0, 15, 15));
  // The button is only an indicator. With its own touches off, a tap reaches the row and
  // didSelectRowAtIndexPath calls switchReminder.
  promptBtn_->setUserInteractionEnabled(false);
  promptBtn_->setBackgroundImage(gfx::Image::named("setting_seeOrNot_no"), ui::kControlStateNormal);
  // Selected means that reminders are on, the opposite of the record's shielded flag.
  promptBtn_->setBackgroundImage(gfx::Image::named("setting_seeOrNot_yes"), ui::kControlStateSelected);

  progressView_ = ui::ProgressHUD::create(view());
  progressView_->setMode(ui::ProgressHUD::Mode::Indeterminate);
  // Stays up until the real-time answer for this group arrives, whether that succeeds or fails.
  showProgressWithMessage(kLoadingText);

  requestRealTimeInfo();
  // A page opened from a notice also fetches the group as the notice describes it. That answer
  // replaces the whole record, see kTaskMsgGroupInfoOfNotice.
  if (group_->dmNotice) {
    sendMessage(kTaskMsgGroupInfoOfNotice, base::Value(ApiURL::user("/enterprise/1/group/%@/info/%@",
                                                                     {group_->groupId, group_->dmNotice->noticeId})));
  }
  // Draws what the given record already holds without waiting for the answers. It comes after the
  // table and the reminder button are made, since updateData skips whichever of them is missing.
  reloadDetailView();
}

void GroupDetailController::requestRealTimeInfo() {
  sendMessage(kTaskMsgGroupRealTimeInfo,
              base::Value(ApiURL::user("/enterprise/1/group/%@/realtime_info", {group_->groupId})));
}

// Builds one foot button and binds it to a member function. The pair flag only selects the smaller
// grey lettering used when two buttons share the foot.
std::shared_ptr<ui::Button> GroupDetailController::footButton(const gfx::Rect& frame, const std::string& title,
                                                              bool pair, void (GroupDetailController::*action)()) {
  auto button = ui::Button::create(ui::ButtonType::Custom, frame);
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(pair ? gfx::Color::gray() : gfx::Color::fromRGB255(164, 80, 102), ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(pair ? 12 : 14));
  button->layer().setCornerRadius(4);
  button->layer().setBorderWidth(1);
  button->layer().setBorderColor(grey181());
  button->setBackgroundColor(gfx::Color::fromRGB255(238, 238, 238));
  // The handler holds the page weakly: the page keeps the button in dynamicViews_, so a strong
  // reference would form a cycle and the page would not be released.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button->addTarget(
      weakSelf,
      [weakSelf, action](ui::Control&) {
        if (auto self = std::static_pointer_cast<GroupDetailController>(weakSelf.lock())) ((*self).*action)();
      },
      ui::kControlEventTouchUpInside);
  return button;
}

void GroupDetailController::reloadDetailView() {
  // The old buttons have to leave the screen before the list is cleared, or they would stay
  // visible under the new ones with their former actions.
  for (auto& view : dynamicViews_) view->removeFromSuperview();
  dynamicViews_.clear();
  if (!contentView()) return;
  const gfx::Rect a = contentView()->contentArea();
  const double top = a.maxY() - kButtonHeight;
  // The ignore and accept pair appears only for an outsider who came with a notice. Once the role
  // becomes member, the same record falls through to the single button although its notice is
  // still there.
  if (groupMemberType_ == MyGroupHandler::kNotInGroup && group_->dmNotice) {
    // For a content area 320 wide this gives (320 - 100 - 30) / 2 = 95: the left button spans 50
    // to 145 and the right one 175 to 270, which leaves 50 at the right edge.
    const double width = (a.size.width - 100 - 30) / 2;
    // 50 points in from each edge of the content area, 30 between the two.
    const gfx::Rect left(a.origin.x + 50, top, width, kButtonHeight);
    dynamicViews_.push_back(footButton(left, kIgnoreTitle, true, &GroupDetailController::actionReject));
    dynamicViews_.push_back(footButton(gfx::Rect(left.maxX() + 30, top, width, kButtonHeight), kAcceptTitle, true,
                                       &GroupDetailController::actionAccept));
  } else {
    const gfx::Rect frame(a.origin.x, top, a.size.width, kButtonHeight);
    // Creator, member and outsider get dissolve, leave and join. The default branch also catches
    // every other role value, as it does in sectionTypeForSection and sectionCount.
    switch (groupMemberType_) {
      case 0: dynamicViews_.push_back(footButton(frame, kDissolveTitle, false, &GroupDetailController::dissolve)); break;
      case 1: dynamicViews_.push_back(footButton(frame, kLeaveTitle, false, &GroupDetailController::exit)); break;
      default: dynamicViews_.push_back(footButton(frame, kJoinTitle, false, &GroupDetailController::enter)); break;
    }
  }
  for (auto& button : dynamicViews_) contentView()->addSubview(button);
  updateData();
}

// Redraws the indicator, header and rows from group_ but leaves the foot buttons alone. A change
// of role, or of whether there is a notice, needs reloadDetailView instead.
void GroupDetailController::updateData() {
  if (promptBtn_) promptBtn_->setSelected(!group_->shielded);
  loadHeader();
  if (tableView_) tableView_->reloadData();
}

void GroupDetailController::loadHeader() {
  if (!tableView_) return;
  // The header is built anew on each update, so it shows the current record and its buttons
  // receive their targets once instead of collecting another on every refresh.
  header_ = GroupDetailHeader::create(*tableView_, *group_);
  // Only the creator's card takes touches; its edits (introduction, logo) come with the group's
  // administration, which gives the editors their delegates.
  header_->setUserInteractionEnabled(canModify());
  if (!canModify()) return;
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  header_->descBtn().addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<GroupDetailController>(weakSelf.lock())) self->actionEditGroupDescption();
      },
      ui::kControlEventTouchUpInside);
  header_->logoView().setUserInteractionEnabled(true);
  header_->logoView().addTarget(
      weakSelf,
      [weakSelf](ui::Control&) {
        if (auto self = std::static_pointer_cast<GroupDetailController>(weakSelf.lock())) self->changeLogo();
      },
      ui::kControlEventTouchUpInside);
}

void GroupDetailController::showProgressWithMessage(const std::string& text) {
  if (!progressView_) return;
  progressView_->setLabelText(text);
  progressView_->show(true);
}

void GroupDetailController::hideProgress() {
  if (progressView_) progressView_->hide(true);
}

// Translates a table section into a row kind for the current role; -1 stands for a section past
// the end of the list. It must choose the same list as sectionCount, or the table would ask for
// rows that have no kind.
int GroupDetailController::sectionTypeForSection(std::size_t section) const {
  switch (groupMemberType_) {
    case 0: return section < std::size(kCreatorSections) ? kCreatorSections[section] : -1;
    case 1: return section < std::size(kMemberSections) ? kMemberSections[section] : -1;
    default: return section < std::size(kPassBySections) ? kPassBySections[section] : -1;
  }
}

std::size_t GroupDetailController::sectionCount() const {
  switch (groupMemberType_) {
    case 0: return std::size(kCreatorSections);
    case 1: return std::size(kMemberSections);
    default: return std::size(kPassBySections);
  }
}

void GroupDetailController::popGroupView() {
  auto nav = navigationController();
  if (!nav) return;
  const auto stack = nav->viewControllers();
  // The size of the stack serves as "not found", and the range test below then rules out the
  // longer way back.
  std::size_t mine = stack.size();
  for (std::size_t i = 0; i < stack.size(); ++i)
    if (stack[i].get() == this) mine = i;
  // Skips the group's main page when it lies directly beneath, so the user doesn't land on a group
  // just left or dissolved. With [A, main page, this], mine is 2 and the pop goes to A. With [main
  // page, this] there is nothing further down, so it is an ordinary pop.
  if (stack.size() > 2 && mine < stack.size() && mine >= 2 && stack[mine - 1]->className() == kMainPageScreen) {
    nav->popToViewController(stack[mine - 2], true);
  } else {
    nav->popViewControllerAnimated(true);
  }
}

// Common end of a direct join and of an accepted invitation. The role is set before the redraw,
// because the redraw picks the foot button and the sections by it: the join button turns into
// leave. The other controllers are told last, when the record is complete.
void GroupDetailController::reloadAfterEnteredIn() {
  groupMemberType_ = MyGroupHandler::kMember;
  // One more member, in this record and in every list that shows the group.
  group_->memberCount = std::to_string(wholeNumber(group_->memberCount).value_or(0) + 1);
  reloadDetailView();
  Global::sendMessageToControllers(kTaskMsgGroupDetailsChanged, 0, base::Value(group_));
}

// ---- membership actions ----

void GroupDetailController::enter() {
  // Guests are stopped before any request is made; the message carries this page so that its
  // receiver knows where the attempt came from.
  if (CampusSingleton::sharedInstance()->isGuestUser()) {
    Global::sendMessageToControllers(kTaskMsgGuestRefused, 0, base::Value(shared_from_this()));
    return;
  }
  switch (wholeNumber(group_->type).value_or(-1)) {
    case 0: sendEnterRequest(); break;
    case 1: openApplication(); break;
    default: break;  // private: by invitation only
  }
}

void GroupDetailController::sendEnterRequest() {
  // Sent without a note in sent_, so its result is accepted only when the URL names this group.
  sendMessage(kTaskMsgPostRequest, base::Value(ApiURL::user("/enterprise/1/group/%@/entergroup", {group_->groupId})));
}

void GroupDetailController::openApplication() {
  // The dialog takes the size of the view's parent, so that it covers more than this page's own
  // view where there is one; without a parent it falls back to the page's view, then to an empty
  // size.
  const ui::View* parent = view() ? view()->superview() : nullptr;
  const gfx::Size size = parent ? parent->frame().size : (view() ? view()->frame().size : gfx::Size());
  requestAlert_ = GroupRequestAlertView::create(gfx::Rect(gfx::Point(0, 0), size));
  // The dialog reports back through AcceptClick, which is where the application is really sent.
  requestAlert_->setDelegate(std::weak_ptr<AdvanceAlertDelegate>(
      std::static_pointer_cast<GroupDetailController>(shared_from_this())));
  requestAlert_->setAlterView(group_);
  requestAlert_->show();
}

void GroupDetailController::acceptInvitation() {
  // Requires a notice, which actionAccept checks before calling. The group id comes from the
  // notice itself, not from the page's record.
  const auto& notice = group_->dmNotice;
  sendWrite(kTaskMsgAnswerGroupInvitation,
              base::Value::dictionary({{"groupId", base::Value(notice->groupId)},
                                       {"noticeId", base::Value(notice->noticeId)},
                                       {"accept", base::Value("true")}}));
}

void GroupDetailController::actionAccept() {
  if (!group_->dmNotice) return;
  const auto mode = wholeNumber(group_->type);
  const int notice = group_->dmNotice->type;
  // Without a known type there is no telling which way of joining applies, so the tap does
  // nothing.
  if (!mode || *mode < 0 || *mode > 2) return;
  // An invitation lets the user in whatever the group's type, and a private group can't be entered
  // otherwise. A recommendation only points at the group, so the ordinary rules apply: type 0
  // joins directly and type 1 opens the application dialog.
  if (*mode == 2 || notice == DMGroupNotice::kInvitation) {
    acceptInvitation();
  } else if (notice == DMGroupNotice::kRecommendedGroup) {
    if (*mode == 0) sendEnterRequest();
    else openApplication();
  }
}

void GroupDetailController::actionReject() {
  if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void GroupDetailController::AcceptClick(const base::Value& data) {
  // Taken down again by the kTaskMsgRequestEnterGroup case when the answer comes.
  showProgressWithMessage(kJoiningText);
  sendWrite(kTaskMsgRequestEnterGroup,
            base::Value::array({base::Value(group_->groupId), base::Value(data.stringValue())}));
}

void GroupDetailController::RejectClick(const base::Value&) {}

// Asks before leaving or dissolving and sends the given message type only on confirmation. Both
// types carry just the group id and end in the same case of handleMessage, which closes the page
// on success.
void GroupDetailController::confirm(const std::string& question, const std::string& progress, int type) {
  auto alert = TinyAlertView::create(question, "", "取消", {"确定"});
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  // Read before the handler is made and captured as a number, so the alert's handler doesn't have
  // to hold the alert itself.
  const int cancelIndex = alert->cancelButtonIndex();
  alert->setDidDismissWithButtonIndex([weakSelf, progress, type, cancelIndex](int index) {
    auto self = std::static_pointer_cast<GroupDetailController>(weakSelf.lock());
    // The page may be gone by the time the alert closes, and a negative index means that no button
    // was chosen; neither may send anything.
    if (!self || index < 0 || index == cancelIndex) return;
    self->showProgressWithMessage(progress);
    self->sendWrite(type, base::Value(self->group_->groupId));
  });
  alert->show();
}

void GroupDetailController::exit() { confirm(kLeaveQuestion, kLeavingText, kTaskMsgQuitGroup); }

void GroupDetailController::dissolve() { confirm(kDissolveQuestion, kDissolvingText, kTaskMsgDisbandGroup); }

// ---- results ----

bool GroupDetailController::isOwnResult(const base::Value& arg) const {
  // A result without a group in its URL is not taken as this page's; for writes, answersOwnWrite
  // handles that case.
  const auto id = groupOfResult(arg);
  return id && *id == group_->groupId;
}

void GroupDetailController::sendWrite(int type, base::Value arg) {
  // Noted before sending, so that an answer delivered while sendMessage is still running would
  // already find its request.
  sent_.sent(type);
  sendMessage(type, std::move(arg));
}

// Call it at most once per result: it also uses up the note that sendWrite made, and a second call
// for a result without a URL could then say no. For that reason the callers test their own
// conditions, such as updatingGroup_, first.
bool GroupDetailController::answersOwnWrite(int type, const base::Value& arg) {
  // A result naming a group is this screen's when the group is; one naming none only when
  // this screen sent a request of the type that is still unanswered.
  if (groupOfResult(arg)) {
    if (!isOwnResult(arg)) return false;
    (void)sent_.answered(type);
    return true;
  }
  return sent_.answered(type);
}

// Takes in the results of this page's requests and of changes made elsewhere. It returns true in
// one case only, when the real-time answer finds the group dissolved and the page closes;
// otherwise it returns false, even after acting on the result.
bool GroupDetailController::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgGroupRealTimeInfo:
      if (!isOwnResult(arg)) return false;
      hideProgress();
      if (result == 0) {
        if (auto info = GroupRealTimeInfo::groupRealTimeInfoFromDict(arg["groupRealTimeInfo"])) {
          group_->setLocTag(info->loc_tag);
          announcement_ = info->announcement;
          updateData();
        }
      } else if (result == 2) {
        ResourceHandler::showToast(kDissolvedToast);
        popGroupView();
        return true;
      }
      return false;
    case kTaskMsgGroupInfoOfNotice:
      if (!isOwnResult(arg) || result != 0 || !arg["group"].isDictionary() || !group_->dmNotice) return false;
      {
        // The fresh record replaces group_, so what the server's dictionary isn't relied on for,
        // the notice and the reminder setting, is put back first. Without the notice,
        // reloadDetailView would show an outsider the join button instead of ignore and accept.
        auto notice = base::make<DMGroupNotice>();
        notice->noticeId = group_->dmNotice->noticeId;
        notice->groupId = group_->dmNotice->groupId;
        notice->type = group_->dmNotice->type;
        auto fresh = base::make<DMGroup>();
        fresh->convertFromServerDictionary(arg["group"]);
        fresh->shielded = group_->shielded;
        fresh->dmNotice = notice;
        group_ = fresh;
        reloadDetailView();
      }
      return false;
    case kTaskMsgGroupInformation:
      if (!isOwnResult(arg)) return false;
      if (result == 0 && arg["group"].isDictionary()) {
        // The conversion writes into the existing record, so the local reminder setting is set
        // aside and restored after it.
        const int shielded = group_->shielded;
        group_->convertFromServerDictionary(arg["group"]);
        group_->shielded = shielded;
        updateData();
      } else if (result == 2) {
        ResourceHandler::showToast(kFoundDissolvedToast, true);
      }
      return false;
    case kTaskMsgPublishAnnouncement:
      // The group isn't checked, which at worst costs a needless request: the refresh asks for
      // this page's own group and its answer is checked.
      if (result == 0) requestRealTimeInfo();
      return false;
    case kTaskMsgPostRequest:
      if (result == 0 && isOwnResult(arg)) reloadAfterEnteredIn();
      return false;
    case kTaskMsgRequestEnterGroup:
      if (!answersOwnWrite(type, arg)) return false;
      // A successful application changes neither the role nor the member count here; only the two
      // failures with a toast of their own are told apart.
      hideProgress();
      if (result == 2) ResourceHandler::showToast(kApplyDissolvedToast);
      if (result == 107) ResourceHandler::showToast(kApplyFullToast);
      return false;
    case kTaskMsgAnswerGroupInvitation:
      if (!answersOwnWrite(type, arg)) return false;
      if (result == 0) {
        ResourceHandler::showToast(kAcceptedToast);
        reloadAfterEnteredIn();
      }
      return false;
    case kTaskMsgModifyGroup:
      // Without a pending edit there is nothing to take over, even if the result names this group.
      if (!updatingGroup_ || !answersOwnWrite(type, arg)) return false;
      hideProgress();
      if (result == 0) {
        auto saved = updatingGroup_;
        // Reminder setting and notice are taken from the current record and not from the edited
        // copy, because the user may have switched reminders while the save was under way.
        saved->shielded = group_->shielded;
        saved->dmNotice = group_->dmNotice;
        // The server keeps the uploaded logo under its own path: later edits send that path
        // back, never the picked file again.
        const base::Value logo = arg["group"]["logo"];
        if (logo.isString() && !logo.stringValue().empty()) saved->logo = logo.stringValue();
        group_ = saved;
        updateData();
      }
      // Dropped after a failure too: group_ was never touched by the edit, so the page simply
      // keeps showing the old values.
      updatingGroup_.reset();
      return false;
    case kTaskMsgSetGroupLocation: {
      // The place is sent without sendWrite, and pendingPlace_ itself marks the request as open.
      if (!pendingPlace_) return false;
      const std::string url = arg[UpLoadResource::kKeyURL].stringValue();
      // This path has "tag" right after "group", so isOwnResult would read "tag" as the id; the
      // group is looked for in its real position instead. A result without a URL is accepted on
      // the strength of pendingPlace_ alone.
      if (!url.empty() && url.find("/group/tag/" + group_->groupId + "/loc") == std::string::npos) return false;
      hideProgress();
      // Shown at once, so that the row names the new place and no longer offers the picker.
      if (result == 0) {
        group_->location = pendingPlace_;
      }
      pendingPlace_.reset();
      updateData();
      return false;
    }
    case kTaskMsgCreditsAction602:
      if (!creditsAlertView_ || !answersOwnWrite(type, arg)) return false;
      switch (result) {
        // The credits answer is passed on to be stored. The new limit reaches the page only
        // through the kTaskMsgSaveChangedGroup result, which reads the row back.
        case 0: sendMessage(kTaskMsgSaveChangedGroup, arg); break;
        case 96: TabrinToast::show(kNoCreditsToast, true); break;
        case 98: TabrinToast::show(kCreditsMismatchToast, true); break;
        default: TabrinToast::show(kPromoteFailedToast, true); break;
      }
      // Dismissed only while still open: a dialog the user closed meanwhile is just forgotten.
      if (creditsAlertView_->superview()) creditsAlertView_->dismissView();
      creditsAlertView_.reset();
      return false;
    case kTaskMsgSaveChangedGroup: {
      if (result != 0) return false;
      // The stored row, with the server's keys or the table's.
      const std::string id = !arg.isDictionary()              ? std::string()
                             : arg["_groups_id"].isPresent() ? arg["_groups_id"].stringValue()
                                                             : arg["id"].stringValue();
      // The save may come from any screen, so the page acts on it by the row's id and not by
      // whether it sent the request.
      if (id != group_->groupId) return false;
      // The record is rebuilt from the stored row rather than from the message, whose keys vary.
      // If nothing can be read, the present record stays.
      const base::Value rows = sendMessageSync(kTaskMsgReadGroup158, base::Value(group_->groupId));
      if (!rows.isArray() || rows.count() == 0) return false;
      auto fresh = base::make<DMGroup>();
      fresh->convertFromDBDic(rows[rows.count() - 1]);
      // The stored row is converted into an empty record, so the reminder setting and the notice
      // have to be carried over, as in the other replacements of group_.
      fresh->shielded = group_->shielded;
      fresh->dmNotice = group_->dmNotice;
      group_ = fresh;
      updateData();
      Global::sendMessageToControllers(kTaskMsgGroupDetailsChanged, 0, base::Value(group_));
      return false;
    }
    case kTaskMsgQuitGroup:
    case kTaskMsgDisbandGroup:
      if (!answersOwnWrite(type, arg)) return false;
      hideProgress();
      // After a failure the page stays open with the progress display gone, so the user can try
      // again.
      if (result == 0) popGroupView();
      return false;
    default:
      return false;
  }
}

// ---- table ----

std::size_t GroupDetailController::numberOfSectionsInTableView(ui::TableView&) { return sectionCount(); }

// Each setting is a section of its own, which lets the section headers act as the gaps between
// rows.
std::size_t GroupDetailController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

std::string GroupDetailController::valueOfKind(int kind) const {
  switch (kind) {
    case kLeader: return group_->manager ? group_->manager->name : std::string();
    case kAnnouncement: return announcement_;
    case kJoinMode: {
      const auto mode = wholeNumber(group_->type);
      // The range test protects the index into authTypes_: "1" gives the approval title, while "7"
      // or an empty type gives an empty value.
      return mode && *mode >= 0 && *mode <= 2 ? authTypes_[static_cast<std::size_t>(*mode)] : std::string();
    }
    case kCategory: {
      const base::Value tags = group_->convertTagsJsonToNSArr();
      if (!tags.isArray() || tags.count() == 0) return {};
      // Only the last category is shown: of two, the second. A category picked on this page is
      // saved as a list of one, so there the last is also the only one.
      const base::Value last = tags[tags.count() - 1];
      // The server sends a category as its name or as {"id", "name"}.
      return last.isDictionary() ? last["name"].stringValue() : last.stringValue();
    }
    case kPlace: return group_->location ? group_->location->loc_tag : std::string();
    case kMemberLimit: return group_->max_member;
    default: return {};
  }
}

std::shared_ptr<ui::TableViewCell> GroupDetailController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                const ui::IndexPath& indexPath) {
  const int kind = sectionTypeForSection(indexPath.section);
  const KindRow* row = rowOfKind(kind);
  std::shared_ptr<GroupSettingCell> cell;
  // The reminder row has its own reuse identifier, so a recycled cell that carries the indicator
  // button can't turn up as a text row. promptBtn_ is one shared view and can sit in one cell at a
  // time, which suffices as each role has at most one such row.
  if (kind == kReminder) {
    cell = std::dynamic_pointer_cast<GroupSettingCell>(tableView.dequeueReusableCellWithIdentifier(kViewCellIdentifier));
    if (!cell) cell = GroupSettingCell::create(cellContext_, kViewCellIdentifier);
    cell->setRightView(promptBtn_);
  } else {
    auto label =
        std::dynamic_pointer_cast<GroupSettingLabelCell>(tableView.dequeueReusableCellWithIdentifier(kLabelCellIdentifier));
    if (!label) label = GroupSettingLabelCell::create(cellContext_, kLabelCellIdentifier);
    const std::string value = valueOfKind(kind);
    // Written even when empty, since a reused cell would otherwise keep the value of the row it
    // showed before. Only the place has a text for "not set".
    label->valueLabel().setText(value.empty() && kind == kPlace ? std::string(kNoPlace) : value);
    cell = label;
  }
  if (row) {
    if (auto* icon = cell->iconView()) icon->setImage(gfx::Image::named(row->icon));
    cell->titleLabel().setText(row->title);
  }
  cell->configureWithTableView(tableView, indexPath);
  return cell;
}

double GroupDetailController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {
  // The height comes from the shared context alone, so all rows are equally high and no cell has
  // to be built to measure it.
  return GroupSettingCell::cellHeightWithCellContext(*cellContext_, nullptr);
}

// A clear spacer between the rows; its height should agree with heightForHeaderInSection.
std::shared_ptr<ui::View> GroupDetailController::viewForHeaderInSection(ui::TableView&, std::size_t) {
  auto view = ui::View::create(gfx::Rect(0, 0, 0, 10));
  view->setBackgroundColor(gfx::Color::clear());
  return view;
}

double GroupDetailController::heightForHeaderInSection(ui::TableView&, std::size_t) { return 10; }

// Opens a screen by its registered class name, so this code needs no header for it. An unknown
// name, or a class that isn't a BaseViewController, is logged and nothing opens. The screen
// receives the group under "group", the key that initWithJS here reads first.
void GroupDetailController::pushNamed(const char* name) {
  const base::Class* cls = base::Class::named(name);
  auto screen = cls && cls->isSubclassOfClass(BaseViewController::staticClass())
                    ? std::dynamic_pointer_cast<BaseViewController>(cls->createInstance())
                    : nullptr;
  if (!screen) {
    TLOG_INFO("group detail: no %@ to open", std::string(name));
    return;
  }
  screen->initWithJS(base::Value::dictionary({{"group", base::Value(group_)}}));
  pushViewController(screen, true);
}

void GroupDetailController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  switch (sectionTypeForSection(indexPath.section)) {
    case kLeader: {
      // A record from a sparse source may lack its manager; the row is then blank and has nothing
      // to open.
      if (!group_->manager) return;
      auto student = base::make<DMStudent>();
      student->user_id = group_->manager->user_id;
      student->name = group_->manager->name;
      student->avatar = group_->manager->avatar;
      Global::sendMessageToControllers(kTaskMsgOpenPersonalSpace, 0, base::Value(student));
      break;
    }
    case kAnnouncement: pushNamed(kAnnouncementsScreen); break;
    case kInvite: inviteFriends(); break;
    case kJoinMode:
      // An open group, type "0", is not offered the sheet. A type that can't be read becomes -1
      // and does get it, so the creator can set a valid one.
      if (canModify() && wholeNumber(group_->type).value_or(-1) != 0) openJoinModeSheet();
      break;
    case kCategory:
      if (canModify()) openTagSelector();
      break;
    case kPlace:
      // A place can be chosen only while none is set; afterwards the row just displays it.
      if (canModify() && (!group_->location || group_->location->loc_tag.empty())) openLocationSelector();
      break;
    case kMemberLimit:
      if (canModify()) increaseMaxMember();
      break;
    case kReminder: switchReminder(); break;
    default: break;
  }
}

// ---- administration ----

std::shared_ptr<DMGroup> GroupDetailController::editableCopy() const {
  // Edits go into a copy so that group_ keeps the last confirmed values until the server agrees.
  // Reminder setting and notice are not looked after here, because the kTaskMsgModifyGroup case
  // adds them when the copy is adopted.
  auto copy = group_->copy();
  copy->verify = group_->verify;
  return copy;
}

// Common way out for changes of introduction, logo, join mode and category. The whole record is
// sent and kept in updatingGroup_, and the page shows the change only after the result has
// arrived.
void GroupDetailController::saveGroup(const std::shared_ptr<DMGroup>& edited) {
  if (!edited) return;
  showProgressWithMessage(kSavingText);
  updatingGroup_ = edited;
  sendWrite(kTaskMsgModifyGroup, base::Value(edited));
}

void GroupDetailController::actionEditGroupDescption() {
  if (!canModify()) return;
  auto editor = base::make<TextEditController>();
  editor->setTitle(kDescTitle);
  editor->setText(group_->desc);
  editor->setMaxLength(kDescMaxLength);
  editor->setTag(kDescEditTag);
  // The editor hands its text back in two steps: textEditShouldEndEditing may refuse it, and
  // textEditDidEndEditing saves it.
  editor->setDelegate(std::weak_ptr<TextEditDelegate>(std::static_pointer_cast<GroupDetailController>(shared_from_this())));
  pushViewController(editor, true);
}

bool GroupDetailController::textEditShouldEndEditing(TextEditController& editor) {
  // Prefers what stands in the text view right now over the editor's stored text, which serves
  // when the view doesn't exist.
  const std::string text = editor.textView() ? editor.textView()->text() : editor.text();
  if (StringExtends::containsEmoji(text)) {
    TabrinToast::show(kDescEmojiToast, true);
    return false;
  }
  return true;
}

void GroupDetailController::textEditDidEndEditing(TextEditController& editor) {
  // The tag tells this page's introduction editor from any other that might report to the same
  // delegate.
  if (editor.tag() != kDescEditTag) return;
  auto copy = editableCopy();
  copy->desc = editor.text();
  saveGroup(copy);
}

void GroupDetailController::changeLogo() {
  if (!canModify()) return;
  auto picker = DLCImagePickerController::create("image");
  picker->setDelegate(std::weak_ptr<DLCImagePickerDelegate>(std::static_pointer_cast<GroupDetailController>(shared_from_this())));
  // A ratio of 1 keeps the logo square. The finished picture comes back through passSyncFile.
  picker->setWhRatio(1);
  picker->setTargetImgSize(CampusSingleton::getAvatarSize());
  picker->setIsNeedThumnail(false);
  picker->showFromController(*this);
}

void GroupDetailController::passSyncFile(const std::string& path, int, float) {
  if (path.empty()) return;
  // Only a file the picker handed over in this run is uploaded with the edit.
  MyGroupHandler::notePickedPicture(path);
  auto copy = editableCopy();
  copy->logo = path;
  saveGroup(copy);
}

void GroupDetailController::openJoinModeSheet() {
  auto sheet = TinySheet::create(kJoinModeSheetTitle, "取消", "", {authTypes_.begin(), authTypes_.end()});
  std::weak_ptr<GroupDetailController> weak = std::static_pointer_cast<GroupDetailController>(shared_from_this());
  sheet->setDidDismissWithButtonIndex([weak](int index) {
    auto self = weak.lock();
    // The buttons stand in the order of authTypes_, so index 2 is saved as type "2", private. Any
    // index outside the list, such as a cancelled sheet's negative one, changes nothing.
    if (!self || index < 0 || index >= static_cast<int>(self->authTypes_.size())) return;
    auto copy = self->editableCopy();
    copy->type = std::to_string(index);
    self->saveGroup(copy);
  });
  sheet->showInView(view().get());
}

void GroupDetailController::openTagSelector() {
  auto picker = base::make<SelectCategoryViewController>();
  picker->setDelegate(std::weak_ptr<SelectCategoryViewDelegate>(std::static_pointer_cast<GroupDetailController>(shared_from_this())));
  pushViewController(picker, true);
}

void GroupDetailController::selectCategoryViewControllerDidSelectWithGroupTag(SelectCategoryViewController&,
                                                                              const std::shared_ptr<GroupTag>& tag) {
  if (!tag) return;
  auto copy = editableCopy();
  // The record stores categories as JSON text, so one pick named "Chess" becomes ["Chess"]; it
  // replaces the earlier categories rather than adding to them.
  copy->tags = base::Json::write(base::Value::array({base::Value(tag->name)}));
  saveGroup(copy);
}

void GroupDetailController::openLocationSelector() {
  auto picker = base::make<SelectLocationViewController>();
  picker->setDelegate(std::weak_ptr<SelectLocationViewDelegate>(std::static_pointer_cast<GroupDetailController>(shared_from_this())));
  pushViewController(picker, true);
}

void GroupDetailController::didSelectLocation(const gfx::Point& point, const std::string& tag) {
  auto loc = base::make<GroupLoc>();
  loc->x = static_cast<float>(point.x);
  loc->y = static_cast<float>(point.y);
  loc->loc_tag = tag;
  loc->group_id = group_->groupId;
  // The place has a message of its own instead of going through saveGroup. It waits here and is
  // copied into group_ when the result reports success.
  pendingPlace_ = loc;
  showProgressWithMessage(kSavingText);
  sendMessage(kTaskMsgSetGroupLocation, base::Value(loc));
}

// Finds the step that starts exactly at the present limit. A limit that isn't a number or lies
// between two steps gives null, and increaseMaxMember then stops with a toast.
const GroupDetailController::MemberStep* GroupDetailController::memberStepOf(const std::string& maxMember) {
  const auto limit = wholeNumber(maxMember);
  if (!limit) return nullptr;
  for (const auto& step : kMemberSteps)
    if (step.limit == *limit) return &step;
  return nullptr;
}

// Asks synchronously for the cost of a credits action. A missing answer, a text that isn't a
// number and a negative value all give none, whereas 0 is a valid price.
std::optional<int> GroupDetailController::getPromotePrice(int creditsAction) {
  const base::Value cost = Global::sendMessageSync(kTaskMsgActionCredits, base::Value(creditsAction));
  const auto price = wholeNumber(cost.isPresent() ? cost.stringValue() : std::string());
  if (!price || *price < 0) return std::nullopt;
  return price;
}

void GroupDetailController::increaseMaxMember() {
  // Tested before the step is looked up, so a group at the top is told just that and not that its
  // limit fits no step.
  if (wholeNumber(group_->max_member).value_or(0) >= kLargestLimit) {
    TabrinToast::show(kLargestToast, true);
    return;
  }
  const MemberStep* step = memberStepOf(group_->max_member);
  if (!step) {
    TabrinToast::show(kOffStepsToast, true);
    return;
  }
  // Only a price the credits rules name goes to the server.
  const auto price = getPromotePrice(step->creditsAction);
  if (!price) {
    TabrinToast::show(kNoPriceToast, true);
    return;
  }
  // Kept until the user confirms, so that the amount sent is the amount shown: a price of 20
  // appears as "-20" and goes out as credit=20.
  promotePrice_ = *price;
  const gfx::Rect frame = view() ? view()->frame() : gfx::Rect();
  auto alert = CreditsAlertView::create(gfx::Rect(gfx::Point(0, 0), frame.size), true, kPromoteTitle,
                                        base::format(kPromoteQuestion, step->next));
  alert->setPrice(base::format("-%d", promotePrice_));
  alert->setDelegate(std::weak_ptr<MaskViewDelegate>(std::static_pointer_cast<GroupDetailController>(shared_from_this())));
  creditsAlertView_ = alert;
  alert->show();
}

void GroupDetailController::okClick(const base::Value&, MaskView& view) {
  // A late tap on an earlier dialog must not start a promotion at the price of the current one.
  if (&view != creditsAlertView_.get()) return;
  requestGroupMaxMember();
}

void GroupDetailController::cancelClick(const base::Value&) {}

void GroupDetailController::requestGroupMaxMember() {
  auto action = base::make<CreditsAction>();
  // The price travels in the URL and the body stays empty. As the path contains the group, the
  // result can be matched by its URL.
  action->initWithUrl(ApiURL::user("/enterprise/%@/group/%@/member/promote?credit=%@",
                                   {"1", group_->groupId, std::to_string(promotePrice_)}),
                      "PUT");
  sendWrite(kTaskMsgCreditsAction602, base::Value(action));
}

// ---- invitations ----

std::string GroupDetailController::inviteText() const {
  return std::string(kInviteTextHead) + "\"" + group_->name + "\"" + kInviteTextTail + " " +
         base::Settings::getString("invite_short_link");
}

void GroupDetailController::inviteFriends() {
  if (groupMemberType_ == MyGroupHandler::kNotInGroup) return;
  const int count = wholeNumber(group_->memberCount).value_or(0);
  const auto limit = wholeNumber(group_->max_member);
  // Full at the limit and past it.
  if (limit && count >= *limit) {
    TinyAlertView::create(kFullTitle, canModify() ? kFullCreatorMessage : kFullMemberMessage, "确定", {})->show();
    return;
  }
  auto sheet = TinySheet::create(kInviteSheetTitle, "取消", "", {"邀请四方校园好友", "邀请通讯录好友", "邀请第三方好友"});
  std::weak_ptr<GroupDetailController> weak = std::static_pointer_cast<GroupDetailController>(shared_from_this());
  sheet->setDidDismissWithButtonIndex([weak](int index) {
    auto self = weak.lock();
    if (!self) return;
    // The cases follow the order of the titles given to the sheet, so the two must be changed
    // together.
    switch (index) {
      case 0: self->inviteCampusFriends(); break;
      case 1: self->inviteAddressBookFriends(); break;
      case 2: self->inviteThirdPartyFriends(); break;
      default: break;
    }
  });
  sheet->showInView(view().get());
}

void GroupDetailController::inviteCampusFriends() {
  std::vector<std::string> members;
  // The stored members are passed to the picker as exceptions, so that people already in the group
  // aren't offered. If the read yields no list, nobody is excepted.
  const base::Value rows = sendMessageSync(kTaskMsgReadGroupMembers, base::Value(group_->groupId));
  for (std::size_t i = 0; rows.isArray() && i < rows.count(); ++i)
    members.push_back(rows[i]["_group_members_user_id"].stringValue());
  auto picker = base::make<InviteFriendViewController>();
  picker->setExcept(std::move(members));
  picker->setDelegate(std::weak_ptr<InviteFriendDelegate>(std::static_pointer_cast<GroupDetailController>(shared_from_this())));
  pushViewController(picker, true);
}

void GroupDetailController::inviteAddressBookFriends() {
  AddessBookInviter::launchWithInviteText(inviteText(), std::static_pointer_cast<ui::ViewController>(shared_from_this()));
}

void GroupDetailController::inviteThirdPartyFriends() {
  // Looked up by name like the screens of pushNamed, but with arguments of its own; when the class
  // is absent the tap has no effect.
  const base::Class* cls = base::Class::named(kWeiBoFriendScreen);
  if (!cls || !cls->isSubclassOfClass(BaseViewController::staticClass())) return;
  auto screen = std::dynamic_pointer_cast<BaseViewController>(cls->createInstance());
  if (!screen) return;
  screen->initWithJS(base::Value::dictionary(
      {{"weiBoType", base::Value(kWeiBoTypeSina)}, {"inviteText", base::Value(inviteText())}}));
  pushViewController(screen, true);
}

void GroupDetailController::confirmInviteFriend(const base::Value& dic) {
  // An empty dictionary means that nobody was picked, so no request goes out.
  if (!dic.isDictionary() || dic.count() == 0) return;
  sendMessage(kTaskMsgInviteGroupMembers, base::Value::array({base::Value(group_->groupId), dic}));
}

// Flips the setting at once, without waiting for a result; the message is chosen by the old value
// before the flag changes. Only the indicator has to be updated, since no other row depends on it.
void GroupDetailController::switchReminder() {
  if (groupMemberType_ == MyGroupHandler::kNotInGroup) return;
  if (group_->shielded) {
    sendMessage(kTaskMsgUnshieldGroup, base::Value(group_->groupId));
    group_->shielded = 0;
  } else {
    sendMessage(kTaskMsgShieldGroup, base::Value(group_->groupId));
    group_->shielded = 1;
  }
  if (promptBtn_) promptBtn_->setSelected(!group_->shielded);
}
