/*
 * Builds a person's row from a registered layout and fills it from a friend, group or group-member
 * record. The fillers share showUser for the avatar and name, and the friend and member ones go on
 * to showState, which drives the base cell's state line. Ids and states stored while filling later
 * decide which task message deleteCell sends, so filling, and for members the cell type and group
 * id, must come first. The view tree owns the subviews and the cell keeps weak outlets to them.
 * Entering the base's edit mode adds an alias button to its overlay, and shouldReceiveTouch keeps
 * taps on that button away from the base.
 */
#include "UI/PersonalMessage/Views/FriendListViewCell.h"

#include "Platform/Base/Logging.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ActivityIndicatorView.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/Touch.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/InterfaceRegistry.h"
#include "Platform/Kit/Label.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/AttachmentView.h"
#include "UI/Common/Views/MContent.h"
#include "UI/Common/Views/TTTabrinStyledTextLabel.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/PersonalMessage/Views/FriendCellDelegate.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(FriendListViewCell, MsgContentCell)

namespace {

// The arrow and the selection image are placed from these design sizes, whereas layoutSubviews
// works from the live bounds.
constexpr double kFriendRowWidth = 320;
constexpr double kFriendRowHeight = 55;

std::string friendRowText(const base::Value& row, const char* key) { return row[key].stringValue(); }

// A state the row shows in place of nothing: sending, deleting, or one of their failures.
bool friendRowShowsState(int status) { return status == 1 || status == 2 || status == 201 || status == 202; }

// The layout: avatar on the left, the name over the second line, the state line and the arrow
// on the right; the picker's selection image sits where the arrow is.
ui::Interface buildFriendListCell() {
  ui::Interface layout;
  auto cell = base::make<FriendListViewCell>(ui::TableViewCellStyle::Default,
                                             FriendListViewCell::kReuseIdentifier);
  cell->setFrame(gfx::Rect(0, 0, kFriendRowWidth, kFriendRowHeight));
  ui::View& content = cell->contentView();
  auto avatar = TabrinAvatarButton::create(gfx::Rect(10, 7, 41, 41));
  content.addSubview(avatar);
  avatar->custominit();
  auto name = TabrinNameLabel::create(gfx::Rect(62, 7, 170, 24));
  content.addSubview(name);
  auto mobile = ui::Label::create(gfx::Rect(62, 31, 170, 17));
  mobile->setFont(gfx::Font::systemFont(13));
  mobile->setTextColor(gfx::Color::gray());
  mobile->setBackgroundColor(gfx::Color::clear());
  content.addSubview(mobile);
  auto arrowPicture = gfx::Image::named("common_arrow");
  // Without the picture a 10 by 13 size stands in, so the frame stays valid: x = 320 - 20 - 10 =
  // 290 and y = (55 - 13) / 2 = 21.
  const gfx::Size arrowSize = arrowPicture ? arrowPicture->size() : gfx::Size(10, 13);
  auto arrow = ui::ImageView::create(gfx::Rect(kFriendRowWidth - 20 - arrowSize.width,
                                               (kFriendRowHeight - arrowSize.height) / 2,
                                               arrowSize.width, arrowSize.height));
  arrow->setImage(arrowPicture);
  content.addSubview(arrow);
  // Spans x 278 to 300, ending at the same right edge as the arrow, so the two overlap. No picture
  // is set here.
  auto select = ui::ImageView::create(gfx::Rect(kFriendRowWidth - 42, (kFriendRowHeight - 22) / 2, 22, 22));
  content.addSubview(select);
  // The cell's setters store weak pointers; the addSubview calls above are what keep these views
  // alive once this function's locals are gone.
  cell->setAvatarButton(avatar);
  cell->setUserName(name);
  cell->setMobile(mobile);
  cell->setArrowImage(arrow);
  cell->setSelectPic(select);
  // Called by hand, and only after the outlets are set: it styles the avatar and name through them
  // and would skip both if they were still empty.
  cell->awakeFromNib();
  layout.topLevel.push_back(cell);
  layout.outlets = {{"avatarButton", avatar}, {"userName", name},   {"mobile", mobile},
                    {"arrowImage", arrow},    {"selectPic", select}};
  return layout;
}

// Registering at start-up ties the builder to the name that loadFromInterface asks for; the
// function itself is not visible outside this source file.
BASE_REGISTER_AT_START(ui::InterfaceRegistry::registerInterface("FriendListCell", buildFriendListCell));

}  // namespace

FriendListViewCell::FriendListViewCell() = default;
FriendListViewCell::FriendListViewCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : MsgContentCell(style, std::move(reuseIdentifier)) {}
FriendListViewCell::~FriendListViewCell() = default;

void FriendListViewCell::didInit() {
  // The base goes first because the lines below use dateLabel() without a null check.
  MsgContentCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  dateLabel()->setFont(gfx::Font::systemFont(12));
  dateLabel()->setTextColor(gfx::Color::gray());
  dateLabel()->setTextAlignment(gfx::TextAlignment::Right);
  // The base's date label serves as the state line here and stays hidden until showState finds a
  // status worth showing.
  dateLabel()->setHidden(true);
}

// Returns null when the layout has no top-level object or the first one is not a
// FriendListViewCell, so callers must check the result.
std::shared_ptr<FriendListViewCell> FriendListViewCell::loadFromInterface() {
  ui::Interface layout = ui::InterfaceRegistry::load("FriendListCell");
  if (layout.topLevel.empty()) return nullptr;
  return std::dynamic_pointer_cast<FriendListViewCell>(layout.topLevel.front());
}

void FriendListViewCell::awakeFromNib() {
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  if (auto avatar = avatarButton()) avatar->setUserInteractionEnabled(false);
  if (auto name = userName()) {
    name->textLabel()->setFont(gfx::Font::systemFont(18));
    name->textLabel()->setTextColor(gfx::Color::darkGray());
  }
}

void FriendListViewCell::showUser(const std::string& userId, const std::string& name,
                                  const std::string& avatar) {
  // One user object feeds both the avatar and the name label, so the two cannot show different
  // people.
  auto user = UserInfo::userInfoWithUserID(userId, name, avatar);
  if (auto button = avatarButton()) button->setUser(user);
  if (auto label = userName()) label->setUser(user);
}

void FriendListViewCell::showState(const std::string& contentId, const std::string& status) {
  // The base loads message records, so a person's row hands it a stand-alone one with just the id
  // and status filled in.
  auto record = base::make<MContent>();
  record->contentId = contentId;
  record->status = status;
  loadData(*record, false, {});
  // Runs after loadData so that this choice of visibility is the last one made here. A status of
  // "201" reads as 201 and shows the line; "0" hides it.
  dateLabel()->setHidden(!friendRowShowsState(base::Value(status).intValue()));
  setNeedsLayout();
}

void FriendListViewCell::setData(const base::Value& row) {
  setCanNotBeDeleted(row["_friends_flag"].boolValue());
  showUser(friendRowText(row, "_friends_friend"), friendRowText(row, "_friends_name"), friendRowText(row, "_friends_avatar"));
  // Both close-friend states and the friend id are kept for deleteCell, which picks its message
  // from them long after the record itself is gone.
  usmsState_ = friendRowText(row, "_friends_usmsstate");
  fsmsState_ = friendRowText(row, "_friends_fsmsstate");
  friendId_ = friendRowText(row, "_friends_friend");
  if (auto label = mobile()) label->setText(friendRowText(row, "_friends_mobile"));
  showState(friendRowText(row, "_friends_id"), friendRowText(row, "_friends_status"));
}

void FriendListViewCell::setDataForGroup(const base::Value& row) {
  // Stops at the avatar and name: the second line, friendId_ and the state line are left as they
  // were.
  showUser(friendRowText(row, "_groups_id"), friendRowText(row, "_groups_name"), friendRowText(row, "_groups_logo"));
}

void FriendListViewCell::setDataWithGroupMember(const base::Value& row) {
  showUser(friendRowText(row, "_group_members_user_id"), friendRowText(row, "_group_members_name"),
           friendRowText(row, "_group_members_avatar"));
  // Only the exact value counts: 2147483647 gives the leader text, 2147483646 the member text.
  const bool leader = row["_group_members_privilege"].longLongValue() == kLeaderPrivilege;
  if (auto label = mobile()) label->setText(leader ? kLeaderText : kMemberText);
  // This is the person's user id, while showState gets the id of the membership record; removing a
  // member sends both. The cell type and group id are not set here and must come from the caller.
  friendId_ = friendRowText(row, "_group_members_user_id");
  showState(friendRowText(row, "_group_members_id"), friendRowText(row, "_group_members_status"));
}

void FriendListViewCell::layoutwithStatus(bool on) {
  // The base runs first because setupModifyAliasButton needs the overlay to be in place and gives
  // up without one.
  MsgContentCell::layoutwithStatus(on);
  if (cellType_ != kFriendRow) return;
  if (on) {
    setupModifyAliasButton();
  } else {
    // The overlay that carried it is gone.
    modifyAliasButton_.reset();
  }
}

void FriendListViewCell::setupModifyAliasButton() {
  const std::shared_ptr<ui::View>& overlay = markView();
  // With no overlay there is nothing to attach to, and a button that is still alive means an
  // earlier call already did the work, so repeated calls add no second one.
  if (!overlay || !modifyAliasButton_.expired()) return;
  auto button = ui::Button::create(ui::ButtonType::RoundedRect, gfx::Rect(180, 8, 80, 30));
  modifyAliasButton_ = button;
  if (cellType_ == kMemberRow) {
    button->setHidden(true);
    return;
  }
  button->setTitle(kModifyAliasTitle, ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(15));
  // The button must not own the cell through its closure, as the cell's own view tree would then
  // keep the cell alive.
  std::weak_ptr<base::Object> weakSelf = weak_from_this();
  button->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto self = std::static_pointer_cast<FriendListViewCell>(weakSelf.lock())) {
      self->actionModifyAlias();
    }
  }, ui::kControlEventTouchUpInside);
  // The overlay becomes the button's lasting owner. The cell's pointer is weak, so it expires when
  // the overlay lets the button go.
  overlay->addSubview(button);
}

void FriendListViewCell::actionModifyAlias() {
  if (auto delegate = friendCellDelegate()) delegate->modifyAlias(*this);
}

void FriendListViewCell::deleteCell() {
  // Holds the row until the end of the method: the base call or a sent message may drop the last
  // outside reference, and the members are still read afterwards.
  auto keep = shared_from_this();
  MsgContentCell::deleteCell();
  if (auto avatar = avatarButton()) avatar->setNeedsLayout();
  // The row type is tested before the states, so a member row never reaches the friend messages.
  // For a friend row both states must be "2"; a pair such as "2" and "1" falls through to the
  // plain delete.
  if (cellType_ == kMemberRow) {
    base::Value arg = base::Value::array();
    arg.append(base::Value(groupId_));
    arg.append(base::Value(friendId_));
    arg.append(base::Value(contentId()));
    Global::sendMessage(kTaskMsgRemoveGroupMember, arg);
  } else if (fsmsState_ == "2" && usmsState_ == "2") {
    TLOG_DEBUG("<DEBUG>(%d): delete sms friend", __LINE__);
    base::Value arg = base::Value::array();
    // Position gives the values their meaning: here the content id comes before the friend id, the
    // reverse of the member message above.
    arg.append(base::Value(contentId()));
    arg.append(base::Value(friendId_));
    Global::sendMessage(kTaskMsgRemoveSmsStatus, arg);
  } else {
    Global::sendMessage(kTaskMsgDeleteFriend, base::Value(contentId()));
  }
}

bool FriendListViewCell::shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) {
  auto alias = modifyAliasButton_.lock();
  // Only tap recognizers are turned away, and only while the button exists and is visible;
  // everything else is left to the base's own rule.
  if (alias && !alias->isHidden() && dynamic_cast<ui::TapGestureRecognizer*>(&recognizer)) {
    const gfx::Point p = touch.locationInView(alias.get());
    const gfx::Size size = alias->bounds().size;
    // The point is in the button's own coordinates and the edges do not count as inside. On the 80
    // by 30 button a touch at (40, 15) is refused to the recognizer, while one at (80, 15) goes on
    // to the base.
    if (p.x > 0 && p.x < size.width && p.y > 0 && p.y < size.height) return false;
  }
  return MsgContentCell::shouldReceiveTouch(recognizer, touch);
}

void FriendListViewCell::setSelected(bool selected, bool animated) {
  MsgContentCell::setSelected(selected, animated);
}

void FriendListViewCell::layoutSubviews() {
  // The base lays out first so that the frames set below are the ones that remain.
  MsgContentCell::layoutSubviews();
  const gfx::Size size = bounds().size;
  // The body and the attachments of the base are not part of a person's row.
  contentMsgView()->setFrame(gfx::Rect());
  attachmentView()->setFrame(gfx::Rect());
  // In a 320 by 55 row this gives x 190 to 290 and y 33, so the text ends where a 10-point-wide
  // arrow begins. Measuring from the bottom moves it to y 32 in a 54-point row.
  dateLabel()->setFrame(gfx::Rect(size.width - 130, size.height - 22, 100, 16));
  indicator()->setFrame(gfx::Rect(size.width - 30, 6, 12, 12));
}
