/*
 * Shows the user's invitation records under a header with two invite buttons and three tabs, and
 * sends new invitations. Records make a round trip: the server's answer is sent off to be stored,
 * the stored notice triggers a read, and the rows read fill the two arrays behind the table. The
 * SMS text comes from a server template, cached in the user defaults and filled with the student's
 * name. A typed number is looked up first, while the address book leads straight to the inviter.
 * getData can run before the view is built, so updateData checks each view it writes to.
 */
#include "UI/Invite/Controllers/InviteFriendControllerNew.h"

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Base/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Kit/Application.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/IndexPath.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/ProgressHUD.h"
#include "Platform/Kit/TextField.h"
#include "Platform/Kit/Window.h"
#include "TabrinData/DataModel/DMInviteRecord.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "UI/Common/Controllers/AddessBookInviter.h"
#include "UI/Common/Views/TabrinToast.h"
#include "UI/Credits/Views/TitleTypeButton.h"
#include "UI/Invite/Models/InviteMobile.h"
#include "UI/Invite/Models/InviteRecordReply.h"
#include "UI/Invite/Views/FillPhoneNumberView.h"
#include "UI/Invite/Views/GetMoneyTipView.h"
#include "UI/Invite/Views/InviteFriendCell.h"
#include "UI/Space/Controllers/SpaceContainerController.h"

BASE_REGISTER_CLASS(InviteFriendControllerNew, BaseViewController)

namespace {

gfx::Rect invitePopupFrame() { return gfx::Rect(0, 0, gfx::Screen::width(), gfx::Screen::height() - 20); }

}  // namespace

InviteFriendControllerNew::InviteFriendControllerNew() = default;
InviteFriendControllerNew::~InviteFriendControllerNew() = default;

void InviteFriendControllerNew::didInit() {
  BaseViewController::didInit();
  // The template cached by an earlier answer gives inviteMsg_ a text before the server replies. If
  // none is stored, inviteMsg_ stays empty until requestUserIntivation is answered.
  const base::Value stored = base::UserDefaults::standard().objectForKey(kTemplateKey);
  if (stored.isString()) inviteMsg_ = fillTemplate(stored.string());
}

std::string InviteFriendControllerNew::fillTemplate(const std::string& templ) {
  // The name is read from the session at the moment of filling. The cached template keeps its
  // placeholder, so a later fill uses whichever student is current then.
  return base::replaceAll(templ, kNamePlaceholder, CampusSingleton::sharedInstance()->student()["name"].stringValue());
}

void InviteFriendControllerNew::getData() {
  // Asks for the stored rows first, so the lists need not wait for the server. The server's answer
  // later leads to a second read through the store.
  sendMessage(kTaskMsgReadInviteRecords, base::Value());
  sendMessage(kTaskMsgInviteRecords, base::Value(ApiURL::user(kRecordsPath)));
}

void InviteFriendControllerNew::requestUserIntivation() {
  sendMessage(kTaskMsgInviteMessage, base::Value(ApiURL::user(kMessagePath)));
}

const std::vector<std::shared_ptr<DMInviteRecord>>& InviteFriendControllerNew::shownRecords() const {
  // Returns a reference to one of the members, which the next read replaces. Use it at once and do
  // not keep it, or an index into it, across messages.
  return isShowAll_ ? inviteRecordArr_ : inviteSuccessRecordArr_;
}

// ---- building ----

void InviteFriendControllerNew::viewDidLoadWithMaxSize(const gfx::Size& size) {
  const double w = size.width;
  const double h = size.height;
  // The panel sticks out by kOverhang on both sides: it starts at -kOverhang and is two overhangs
  // wider than the view. makeHeader takes its widths from this field, so it must be set before the
  // header is made.
  headerwidth_ = w + 2 * kOverhang;
  isShowAll_ = true;
  auto panel = ui::View::create(gfx::Rect(-kOverhang, -kOverhang, headerwidth_, h + kOverhang));
  panel->setBackgroundColor(gfx::Color::clear());
  panel->setClipsToBounds(true);
  // Rounded top corners only: the mask reaches below the panel.
  auto mask = ui::Layer::create();
  mask->setFrame(gfx::Rect(0, 0, headerwidth_, h + kOverhang + kCornerRadius));
  // A layer mask works by opacity, so the colour itself is not seen; it only has to be opaque.
  mask->setBackgroundColor(gfx::Color::black());
  mask->setCornerRadius(kCornerRadius);
  panel->layer().setMask(mask);
  view()->addSubview(panel);

  // Added before the table and therefore behind it. The table and its header have clear
  // backgrounds, which lets the cover show through; scrollViewDidScroll moves it along with the
  // content.
  headBackGround_ = ui::ImageView::create(gfx::Rect(0, kCoverTop, headerwidth_, kCoverHeight));
  headBackGround_->setImage(gfx::Image::named(kCover));
  panel->addSubview(headBackGround_);

  auto me = std::static_pointer_cast<InviteFriendControllerNew>(shared_from_this());
  headtable_ = ui::TableView::create(gfx::Rect(0, 0, headerwidth_, h + kOverhang), ui::TableViewStyle::Plain);
  headtable_->setBackgroundColor(gfx::Color::clear());
  headtable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  headtable_->setRowHeight(kRowHeight);
  headtable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(me));
  headtable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(me));
  headtable_->setTableHeaderView(makeHeader());
  panel->addSubview(headtable_);

  // The tabs exist only once makeHeader has run. The left tab matches isShowAll_, set to true
  // above.
  markSelected(*leftBtn_);
  // Brings in records and totals that arrived before the view was loaded, when there were no
  // labels to write to.
  updateData();
  requestUserIntivation();
}

std::shared_ptr<ui::View> InviteFriendControllerNew::makeHeader() {
  auto header = ui::View::create(gfx::Rect(0, 0, headerwidth_, kHeaderHeight));
  header->setBackgroundColor(gfx::Color::clear());
  std::weak_ptr<InviteFriendControllerNew> weak = std::static_pointer_cast<InviteFriendControllerNew>(shared_from_this());
  using Action = void (InviteFriendControllerNew::*)();
  // Turns a member function into a control handler. The handler copies the weak pointer and the
  // member pointer, so it stays valid after makeHeader returns and does nothing once the screen is
  // gone.
  auto act = [weak](Action action) {
    return [weak, action](ui::Control&) {
      if (auto self = weak.lock()) (self.get()->*action)();
    };
  };

  // Captures by reference, which is fine because it is called only inside this function; the
  // handlers it installs come from act and hold copies.
  auto inviteButton = [&](const char* title, double x, Action action) {
    auto button = ui::Button::create();
    button->setFrame(gfx::Rect(x, 20, 100, 28));
    button->setBackgroundImage(gfx::Image::named("invite_friend_noremal"), ui::kControlStateNormal);
    button->setBackgroundImage(gfx::Image::named("invite_friend_highlight"), ui::kControlStateHighlighted);
    button->setTitle(title, ui::kControlStateNormal);
    button->titleLabel()->setFont(gfx::Font::systemFont(12));
    button->addTarget(weak, act(action), ui::kControlEventTouchUpInside);
    header->addSubview(button);
    return button;
  };
  fastInviteButton_ = inviteButton(kFastInviteTitle, 45, &InviteFriendControllerNew::fastInvite);
  contactsButton_ = inviteButton(kContactsTitle, 167, &InviteFriendControllerNew::showContacts);

  // The three tabs share the full header width: 330 points would give tabs starting at 0, 110 and
  // 220, each 110 wide.
  const double third = headerwidth_ / 3;
  leftBtn_ = TitleTypeButton::create(gfx::Rect(0, kTabTop, third, kTabHeight), "TitleManager_left",
                                     "TitleManager_left_click", "已经邀请");
  leftBtn_->reCoustomLayout();
  middleBtn_ = TitleTypeButton::create(gfx::Rect(third, kTabTop, third, kTabHeight), "TitleManager_middle",
                                       "TitleManager_middle_click", "邀请成功");
  middleBtn_->reCoustomLayout();
  rightBtn_ = TitleTypeButton::createMoney(gfx::Rect(2 * third, kTabTop, third, kTabHeight), "TitleManager_right",
                                           "TitleManager_right_click");
  const std::pair<std::shared_ptr<TitleTypeButton>, Action> tabs[] = {
      {leftBtn_, &InviteFriendControllerNew::invitedHandl},
      {middleBtn_, &InviteFriendControllerNew::inviteSuceessHandl},
      {rightBtn_, &InviteFriendControllerNew::getMoney}};
  for (const auto& [tab, action] : tabs) {
    tab->addTarget(weak, act(action), ui::kControlEventTouchUpInside);
    header->addSubview(tab);
  }
  return header;
}

void InviteFriendControllerNew::markSelected(TitleTypeButton& selected) {
  // The image state is true for the tabs that are not selected and false for the selected one. All
  // three are set on every call, so no earlier selection is left behind.
  for (TitleTypeButton* tab : {leftBtn_.get(), middleBtn_.get(), rightBtn_.get()}) {
    if (tab) tab->setImageState(tab != &selected);
  }
}

void InviteFriendControllerNew::updateData() {
  if (leftBtn_ && leftBtn_->titleNumber())
    leftBtn_->titleNumber()->setText(base::format(kCountFormat, static_cast<int>(inviteRecordArr_.size())));
  if (middleBtn_ && middleBtn_->titleNumber())
    middleBtn_->titleNumber()->setText(base::format(kCountFormat, static_cast<int>(inviteSuccessRecordArr_.size())));
  // The total is kept as text. An empty total shows as "0元", and "15" as "15元".
  if (rightBtn_ && rightBtn_->momeyLb())
    rightBtn_->momeyLb()->setText((totalMoney_.empty() ? std::string("0") : totalMoney_) + "元");
  if (headtable_) headtable_->reloadData();
}

// ---- messages ----

bool InviteFriendControllerNew::handleMessage(int type, int result, base::Value arg) {
  switch (type) {
    case kTaskMsgInviteRecords: {
      // A failed request leaves the shown records and total as they were.
      if (result != 0) return false;
      const InviteRecordReply reply = InviteRecordReply::parse(arg);
      // An answer without a total keeps the last known one instead of blanking it.
      if (!reply.totalMoney.empty()) totalMoney_ = reply.totalMoney;
      updateData();
      // The records are not put into the arrays here. They go to the store, and the lists change
      // when kTaskMsgInviteRecordsStored has led to a new read; the updateData call above
      // refreshes the total but still shows the old counts.
      sendMessage(kTaskMsgSaveInviteRecords, reply.records);
      return false;
    }
    case kTaskMsgReadInviteRecords: {
      InviteRecordLists lists = InviteRecordLists::fromRows(arg);
      // Both lists come from the same rows and are replaced together, so the two tab counts and
      // the table describe one state.
      inviteRecordArr_ = std::move(lists.all);
      inviteSuccessRecordArr_ = std::move(lists.successful);
      updateData();
      return false;
    }
    case kTaskMsgInviteRecordsStored:
      // Closes the round trip by reading back what has just been stored.
      sendMessage(kTaskMsgReadInviteRecords, base::Value());
      return false;
    case kTaskMsgInviteMessage: {
      // Reported to the user as a timeout. The text filled from the cached template, if there was
      // one, stays in use.
      if (result == -1) {
        TabrinToast::show(kTimeoutToast, true);
        return false;
      }
      // An answer that is not a string must not overwrite the cached template.
      if (result != 0 || !arg["response"].isString()) return false;
      const std::string templ = arg["response"].string();
      // Stores the raw template, not the filled text; otherwise the placeholder would be lost and
      // one student's name would stay fixed in it.
      base::UserDefaults::standard().setObject(kTemplateKey, base::Value(templ));
      base::UserDefaults::standard().synchronize();
      inviteMsg_ = fillTemplate(templ);
      return false;
    }
    case kTaskMsgSearchUserByMobile: {
      // Only the answer to this screen's own check.
      if (!lookupPending_) return false;
      lookupPending_ = false;
      // The HUD is held weakly and may be gone, or may not have been made when there was no key
      // window.
      if (auto hud = progresss_.lock()) hud->hide(true);
      if (result == 0) {
        const base::Value user = arg["userEntity"];
        studentSearched_ = std::make_shared<DMStudent>();
        studentSearched_->user_id = user["id"].stringValue();
        studentSearched_->avatar = user["avatar"].stringValue();
        studentSearched_->name = user["name"].stringValue();
        // Finding one's own number changes only the question. Both alerts share the tag and the
        // buttons, so the answer is handled the same way.
        const bool own = studentSearched_->user_id == CampusSingleton::sharedInstance()->currentUserID();
        auto self = std::static_pointer_cast<InviteFriendControllerNew>(shared_from_this());
        auto alert = ui::AlertView::create("", own ? kOwnNumberQuestion : kJoinedQuestion,
                                           std::weak_ptr<ui::AlertViewDelegate>(self), kNo, {kYes});
        alert->setTag(kSpaceAlertTag);
        alert->show();
      } else if (result == 2) {
        // Nobody has the number, so the inviter gets it directly, with no question asked by this
        // screen in between.
        makeInviter()->inviteNumber(phoneStr_);
      }
      // The one path that returns true: an answer to this screen's own lookup. Every other
      // message, handled or not, returns false.
      return true;
    }
    default:
      return false;
  }
}

// ---- tabs ----

void InviteFriendControllerNew::invitedHandl() {
  isShowAll_ = true;
  markSelected(*leftBtn_);
  headtable_->reloadData();
}

void InviteFriendControllerNew::inviteSuceessHandl() {
  // Switching tabs sends no request. The flag makes shownRecords return the other array, so it
  // must be set before the reload.
  isShowAll_ = false;
  markSelected(*middleBtn_);
  headtable_->reloadData();
}

void InviteFriendControllerNew::getMoney() {
  // This tab opens a popup and leaves the list and the selected tab unchanged.
  auto tip = GetMoneyTipView::create(invitePopupFrame(), true);
  tip->setTitle(kTipTitle);
  view()->addSubview(tip);
  tip->show();
}

// ---- inviting ----

std::shared_ptr<AddessBookInviter> InviteFriendControllerNew::makeInviter() {
  auto inviter = base::make<AddessBookInviter>();
  auto self = std::static_pointer_cast<InviteFriendControllerNew>(shared_from_this());
  inviter->initWithInviteText("", self);
  std::weak_ptr<InviteFriendControllerNew> weak = self;
  // Reads inviteMsg_ each time it is called, so a template that arrives after the inviter was made
  // is still used. It returns no text when the screen is gone or no template has been received or
  // cached.
  inviter->setInviteTextSource([weak]() -> std::optional<std::string> {
    auto screen = weak.lock();
    return screen ? screen->inviteMsg_ : std::nullopt;
  });
  inviter->setNumberCleaner([](const std::string& number) { return invite::cleanAddressBookNumber(number); });
  return inviter;
}

void InviteFriendControllerNew::fastInvite() {
  auto popup = FillPhoneNumberView::create(invitePopupFrame(), true);
  popup->setTitle(kNumberPopupTitle);
  view()->addSubview(popup);
  fastInviteView_ = popup;
  // Routes the popup's buttons to okClick and cancelClick, and is set before the popup is shown.
  popup->setDelegate(std::weak_ptr<MaskViewDelegate>(std::static_pointer_cast<InviteFriendControllerNew>(shared_from_this())));
  popup->show();
}

void InviteFriendControllerNew::showContacts() { makeInviter()->open(); }

bool InviteFriendControllerNew::isMobileNumber(const std::string& text) { return invite::isInvitableMobile(text); }

void InviteFriendControllerNew::okClick(const base::Value&, MaskView& view) {
  // The callback takes any MaskView, but only the number popup has a field to read; other views
  // are ignored.
  auto* popup = dynamic_cast<FillPhoneNumberView*>(&view);
  if (!popup) return;
  phoneStr_ = popup->phoneFiled().text();
  // A bad number stops here, before the request, the pending flag and the HUD.
  if (phoneStr_.empty() || !isMobileNumber(phoneStr_)) {
    TabrinToast::show(kBadNumberToast);
    return;
  }
  // Marks the coming answer as this screen's own; handleMessage drops lookup answers while the
  // flag is false.
  lookupPending_ = true;
  sendMessage(kTaskMsgSearchUserByMobile, base::Value(ApiURL::user(kLookupPath, {phoneStr_})));
  auto window = ui::Application::sharedApplication().keyWindow();
  // Without a key window the lookup still runs, just without the progress display.
  if (!window) return;
  auto hud = ui::ProgressHUD::create(window);
  hud->setLabelText(kCheckingText);
  hud->show(true);
  progresss_ = hud;
}

// Nothing to undo: a request is sent only from okClick.
void InviteFriendControllerNew::cancelClick(const base::Value&) {}

void InviteFriendControllerNew::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
  // Index 1 is kYes, the first button after the cancel button. The tag limits this to the alert
  // that asks about the user's space.
  if (alertView.tag() == kSpaceAlertTag && buttonIndex == 1) jumpToSpaceofSearchedStudent();
}

void InviteFriendControllerNew::jumpToSpaceofSearchedStudent() {
  auto nav = navigationController();
  // studentSearched_ is filled by a successful lookup, so before the first one there is nobody to
  // open.
  if (!nav || !studentSearched_) return;
  auto space = base::make<SpaceContainerController>();
  space->initWithStudent(studentSearched_);
  nav->pushViewController(space, true);
}

// ---- table ----

std::size_t InviteFriendControllerNew::numberOfSectionsInTableView(ui::TableView&) { return 1; }

std::size_t InviteFriendControllerNew::numberOfRowsInSection(ui::TableView&, std::size_t) {
  return shownRecords().size();
}

std::shared_ptr<ui::TableViewCell> InviteFriendControllerNew::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                   const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<InviteFriendCell>(tableView.dequeueReusableCellWithIdentifier(kCellIdentifier));
  // A new cell is made when none can be reused or the reused one is of another class.
  if (!cell) cell = base::make<InviteFriendCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
  const auto& records = shownRecords();
  // Guards the vector against a row beyond the current list. The flag tells the cell which of the
  // two lists the record is shown in.
  if (indexPath.row < records.size()) cell->loadData(records[indexPath.row], isShowAll_);
  return cell;
}

double InviteFriendControllerNew::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return kRowHeight; }

void InviteFriendControllerNew::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  // Clears the highlight; a tap on a row has no other effect.
  tableView.deselectRowAtIndexPath(indexPath, true);
}

void InviteFriendControllerNew::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (!headBackGround_) return;
  const double y = scrollView.contentOffset().y;
  gfx::Rect frame = headBackGround_->frame();
  // A pull down first slides the cover with the finger until its top reaches 0. If kCoverTop were
  // -60, an offset of -20 would put the top at -40, and -60 would put it at 0.
  if (y < 0 && -y <= -kCoverTop) {
    frame = gfx::Rect(frame.x(), -y + kCoverTop, frame.width(), frame.height());
  } else if (y < 0) {
    // Pulled further, the cover stretches instead of moving: its top stays where the last event
    // left it and the height follows the pull, 190 at an offset of -100 and 220 at -130.
    frame = gfx::Rect(frame.x(), frame.y(), frame.width(), -y + 90);
  } else {
    // Scrolled up or at rest, the cover moves up with the content. Setting kCoverHeight again
    // removes any stretch left from a pull.
    frame = gfx::Rect(frame.x(), kCoverTop - y, frame.width(), kCoverHeight);
  }
  headBackGround_->setFrame(frame);
}
