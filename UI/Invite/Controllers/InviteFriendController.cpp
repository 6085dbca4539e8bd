/*
 * Invites someone by a typed mobile number or by a contact from the address book.
 * searchFriendByPhoneNumber checks the field and sends the lookup; handleMessage takes the answer
 * and either pushes the user's space or shows an alert, whose second button sends the invitation.
 * lookupPending_ ties an answer to a request made here. Both ways to an SMS go through
 * makeInviter, so they use the same text and number cleaning.
 */
#include "UI/Invite/Controllers/InviteFriendController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TapGestureRecognizer.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/Touch.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/AddessBookInviter.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Invite/Models/InviteMobile.h"
#include "UI/Space/Controllers/SpaceContainerController.h"

BASE_REGISTER_CLASS(InviteFriendController, TabrinContainerController)

namespace {

std::shared_ptr<ui::Label> olderInviteCaption(const char* text, double y, double size) {
  auto label = ui::Label::create(gfx::Rect(20, y, 120, 40));
  label->setFont(gfx::Font::boldSystemFont(size));
  label->setTextColor(gfx::Color::darkGray());
  label->setBackgroundColor(gfx::Color::clear());
  label->setText(text);
  return label;
}

std::shared_ptr<ui::Button> olderInviteButton(const char* title, double y, const char* normal, const char* focus) {
  auto button = ui::Button::create();
  button->setFrame(gfx::Rect(20, y, 246, 45));
  button->setTitle(title, ui::kControlStateNormal);
  button->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  button->titleLabel()->setFont(gfx::Font::systemFont(18));
  button->setBackgroundImage(gfx::Image::named(normal), ui::kControlStateNormal);
  button->setBackgroundImage(gfx::Image::named(focus), ui::kControlStateHighlighted);
  button->setContentEdgeInsets(gfx::EdgeInsets(20, 10, 20, 10));
  return button;
}

}  // namespace

InviteFriendController::InviteFriendController() = default;
InviteFriendController::~InviteFriendController() = default;

void InviteFriendController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
}

void InviteFriendController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  auto panel = ui::View::create(contentView()->contentArea());
  panel->setBackgroundColor(gfx::Color::fromRGB255(244, 244, 244));
  panel->setClipsToBounds(true);
  // The recognizer and the buttons hang below this controller's own view, so their closures hold
  // it weakly. A strong capture would form a cycle and keep the screen alive after it is popped.
  auto self = std::static_pointer_cast<InviteFriendController>(shared_from_this());
  std::weak_ptr<InviteFriendController> weak = self;
  auto tap = base::make<ui::TapGestureRecognizer>(
      [weak](ui::GestureRecognizer&) {
        if (auto screen = weak.lock()) screen->hiddenKeyBoard();
      },
      weak);
  // Without the delegate shouldReceiveTouch would not be asked, and the panel's tap would compete
  // with the two buttons.
  tap->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>(self));
  panel->addGestureRecognizer(tap);
  contentView()->addSubview(panel);

  panel->addSubview(olderInviteCaption("Ta的号码", 20, 18));
  auto fieldBackground = ui::ImageView::create(gfx::Rect(20, 60, 246, 40));
  fieldBackground->setImage(gfx::Image::named("find_friend_textfieldBg"));
  panel->addSubview(fieldBackground);
  // The field sits over its background image with a small inset: the image spans x 20 to 266, the
  // field 25 to 265.
  numberField_ = ui::TextField::create(gfx::Rect(25, 60, 240, 40));
  numberField_->setPlaceholder("输入号码");
  numberField_->setKeyboardType(ui::KeyboardType::NumberPad);
  numberField_->setTextColor(gfx::Color::darkGray());
  numberField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  numberField_->setBackgroundColor(gfx::Color::clear());
  panel->addSubview(numberField_);

  searchButton_ = olderInviteButton("搜索好友", 120, "find_friend_search", "find_friend_search_focus");
  searchButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->searchFriendByPhoneNumber();
  }, ui::kControlEventTouchUpInside);
  panel->addSubview(searchButton_);

  panel->addSubview(olderInviteCaption("查找通讯录", 200, 20));
  contactsButton_ = olderInviteButton("邀请手机联系人", 250, "find_friend_inviteBtn", "find_friend_invite_focus");
  contactsButton_->addTarget(weak, [weak](ui::Control&) {
    if (auto screen = weak.lock()) screen->inviteAddressbookPerson();
  }, ui::kControlEventTouchUpInside);
  panel->addSubview(contactsButton_);
}

void InviteFriendController::viewWillDisappear(bool animated) {
  TabrinContainerController::viewWillDisappear(animated);
  hiddenKeyBoard();
}

void InviteFriendController::hiddenKeyBoard() {
  // The field is created in viewDidLoad, so the check covers a call made before the view has
  // loaded.
  if (numberField_) numberField_->resignFirstResponder();
}

// Climbs from the touched view to the root, because a touch can land on a subview of a button. A
// touch on a button's title reaches the button one step up and is refused; a touch on the bare
// panel finds neither button and is accepted.
bool InviteFriendController::shouldReceiveTouch(ui::GestureRecognizer&, ui::Touch& touch) {
  // Taps on the buttons are the buttons'.
  for (ui::View* v = touch.view(); v; v = v->superview()) {
    if (v == searchButton_.get() || v == contactsButton_.get()) return false;
  }
  return true;
}

void InviteFriendController::searchFriendByPhoneNumber() {
  const std::string number = numberField_ ? numberField_->text() : std::string();
  // An empty field is ignored silently; a filled but unusable one gets the toast. Neither sends a
  // request nor touches lookupPending_.
  if (number.empty()) return;
  if (!invite::isInvitableMobile(number)) {
    TabrinToast::show(kBadNumberToast);
    return;
  }
  hiddenKeyBoard();
  // Set before sending, so that the answer is accepted however soon it arrives.
  lookupPending_ = true;
  sendMessage(kTaskMsgSearchUserByMobile, base::Value(ApiURL::user(kLookupPath, {number})));
}

bool InviteFriendController::handleMessage(int type, int result, base::Value arg) {
  // InviteFriendControllerNew sends the same message type, so the type alone does not show whose
  // answer this is. Without the flag, a lookup made there could push a space from here.
  if (type != kTaskMsgSearchUserByMobile || !lookupPending_) return false;
  // Cleared before the result is examined, so one request handles one answer, whether it succeeded
  // or failed.
  lookupPending_ = false;
  if (result == 0) {
    const base::Value user = arg["userEntity"];
    // Just the id, avatar and name are copied from the answer; the space screen starts from these
    // three values.
    auto student = std::make_shared<DMStudent>();
    student->user_id = user["id"].stringValue();
    student->avatar = user["avatar"].stringValue();
    student->name = user["name"].stringValue();
    // Without a navigation controller there is nowhere to push, and the answer is dropped.
    if (auto nav = navigationController()) {
      auto space = base::make<SpaceContainerController>();
      space->initWithStudent(student);
      nav->pushViewController(space, true);
    }
  } else if (result == 2) {
    // Result 2 means that nobody has the number. The alert only asks; the SMS step waits for
    // clickedButtonAtIndex.
    auto self = std::static_pointer_cast<InviteFriendController>(shared_from_this());
    ui::AlertView::create(kNotFoundTitle, kNotFoundMessage, std::weak_ptr<ui::AlertViewDelegate>(self), kCancel,
                          {kInvite})
        ->show();
  }
  return false;
}

void InviteFriendController::clickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
  // Index 0 is the cancel button and 1 the first entry of the other titles, here kInvite.
  if (buttonIndex != 1) return;
  // The number is read from the field when the button is pressed and then kept in phoneStr_; an
  // empty field ends the step.
  phoneStr_ = numberField_ ? numberField_->text() : std::string();
  if (!phoneStr_.empty()) makeInviter()->inviteNumber(phoneStr_);
}

// Makes a fresh inviter for each use, with this screen as its second argument. shared_from_this
// requires the controller to be owned by a shared_ptr already, so this must not be called from the
// constructor.
std::shared_ptr<AddessBookInviter> InviteFriendController::makeInviter() {
  auto inviter = base::make<AddessBookInviter>();
  inviter->initWithInviteText(invite::smsInviteText(), std::static_pointer_cast<InviteFriendController>(shared_from_this()));
  inviter->setNumberCleaner([](const std::string& number) { return invite::cleanAddressBookNumber(number); });
  return inviter;
}

void InviteFriendController::inviteAddressbookPerson() {
  hiddenKeyBoard();
  makeInviter()->open();
}
