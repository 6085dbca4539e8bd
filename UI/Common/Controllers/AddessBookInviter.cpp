/*
 * Runs one SMS invitation from choosing a number to the composer's result. open() leads through
 * the picker to shouldContinueAfterSelectingPerson, which goes straight to
 * showMessageComposeViewController for one number or by way of a list for several; inviteNumber()
 * joins at the composer. phoneStr_ carries the chosen number between these steps and must be set
 * before the composer is built. selfHold_ keeps the object alive in between, because the delegates
 * set on the list and the composer are weak.
 */
#include "UI/Common/Controllers/AddessBookInviter.h"

#include "Platform/Base/Format.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextField.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "TabrinFoundation/Global/Global.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "UI/Common/Views/SBTableAlertCell.h"
#include "UI/Common/Views/TabrinWebView.h"

BASE_REGISTER_CLASS(AddessBookInviter, base::Object)

AddessBookInviter::AddessBookInviter() = default;
AddessBookInviter::~AddessBookInviter() = default;

void AddessBookInviter::launchWithInviteText(const std::string& inviteText,
                                             const std::shared_ptr<ui::ViewController>& fromController) {
  auto inviter = base::make<AddessBookInviter>();
  inviter->initWithInviteText(inviteText, fromController);
  // The local pointer ends with this function, so from here on the hold taken in open() is what
  // keeps the inviter alive. If open() finds no presenter, the inviter is simply freed.
  inviter->open();
}

void AddessBookInviter::initWithInviteText(const std::string& inviteText,
                                           const std::shared_ptr<ui::ViewController>& fromController) {
  inviteText_ = inviteText;
  fromController_ = fromController;
}

void AddessBookInviter::open() {
  auto from = fromController_.lock();
  if (!from) return;
  // Taken after the presenter check: a hold without a screen would never be released, since no
  // callback would come.
  selfHold_ = std::static_pointer_cast<AddessBookInviter>(shared_from_this());
  auto picker = ui::PeoplePickerNavigationController::create();
  picker->setPeoplePickerDelegate(selfHold_);
  from->presentViewController(picker, true);
}

void AddessBookInviter::inviteNumber(const std::string& number) {
  auto from = fromController_.lock();
  if (!from) return;
  // No picker is shown, so peoplePickerController_ stays empty; later steps tell the two flows
  // apart by that.
  selfHold_ = std::static_pointer_cast<AddessBookInviter>(shared_from_this());
  phoneStr_ = number;
  showMessageComposeViewController(from);
}

// This may destroy the object, so a caller must not touch members afterwards unless it holds
// another reference.
void AddessBookInviter::close() { selfHold_.reset(); }

std::vector<std::string> AddessBookInviter::getPhonneNumArr(const base::AddressBookPerson& person) {
  return person.phones;
}

bool AddessBookInviter::shouldContinueAfterSelectingPerson(ui::PeoplePickerNavigationController& picker,
                                                           const base::AddressBookPerson& person) {
  auto pickerRef = std::static_pointer_cast<ui::PeoplePickerNavigationController>(picker.shared_from_this());
  peoplePickerController_ = pickerRef;
  phoneArr_ = getPhonneNumArr(person);
  // Cleaning comes before the count below, because it can change the branch: if a cleaner turns
  // {"1 23", "x"} into "123" and "", one number is left and the composer opens without a list.
  if (numberCleaner_) {
    std::vector<std::string> cleaned;
    for (const auto& number : phoneArr_) {
      std::string clean = numberCleaner_(number);
      if (!clean.empty()) cleaned.push_back(std::move(clean));
    }
    phoneArr_ = std::move(cleaned);
  }
  if (phoneArr_.size() == 1) {
    phoneStr_ = phoneArr_.front();
    showMessageComposeViewController(pickerRef);
  } else if (phoneArr_.size() > 1) {
    auto alert = SBTableAlert::create(kChooseTitle, kCancelTitle);
    alert->setStyle(SBTableAlert::kStyleShaded);
    alert->view().setTag(kChooseAlertTag);
    auto self = std::static_pointer_cast<AddessBookInviter>(shared_from_this());
    alert->setDelegate(std::weak_ptr<SBTableAlertDelegate>(self));
    alert->setDataSource(std::weak_ptr<SBTableAlertDataSource>(self));
    alert->show();
  }
  // False keeps the picker from going on to the person's details; the steps above have taken over.
  // For a person without numbers nothing opens and the picker stays for another choice.
  return false;
}

void AddessBookInviter::peoplePickerNavigationControllerDidCancel(ui::PeoplePickerNavigationController&) {
  dismissAndClose();
}

void AddessBookInviter::dismissAndClose() {
  // Dismissing from the presenting screen takes down the picker together with a composer shown on
  // top of it. close() comes last and runs even when that screen is gone.
  if (auto from = fromController_.lock()) from->dismissViewControllerAnimated(true);
  close();
}

void AddessBookInviter::showMessageComposeViewController(const std::shared_ptr<ui::ViewController>& presenter) {
  if (!ui::MessageComposeViewController::canSendText()) {
    TabrinWebView::showNoSmsAlert();
    // A typed number's flow has nothing on screen to take away.
    if (peoplePickerController_.lock()) {
      dismissAndClose();
    } else {
      close();
    }
    return;
  }
  // A text source, once set, replaces the fixed text entirely: when it answers nullopt,
  // inviteText_ is not used instead.
  const std::optional<std::string> text = textSource_ ? textSource_() : std::optional<std::string>(inviteText_);
  if (!text) {
    // Nothing to send yet: a picker stays open for another try, a typed number's flow ends.
    if (!peoplePickerController_.lock()) close();
    return;
  }
  if (!presenter) return;
  TabrinWebView::showChargeAlert();
  auto composer = ui::MessageComposeViewController::create();
  auto self = std::static_pointer_cast<AddessBookInviter>(shared_from_this());
  composer->setMessageComposeDelegate(std::weak_ptr<ui::MessageComposeViewControllerDelegate>(self));
  composer->setDelegate(std::weak_ptr<ui::NavigationControllerDelegate>(self));
  if (!phoneStr_.empty()) composer->setRecipients({phoneStr_});
  composer->setBody(*text);
  // Locked before it is shown, and again from willShowViewController, as the title belongs to
  // whichever controller is on top at that moment.
  lockComposer(*composer);
  presenter->presentViewController(composer, true);
}

void AddessBookInviter::lockComposer(ui::MessageComposeViewController& composer) {
  composer.recipientsField().setUserInteractionEnabled(false);
  if (auto top = composer.topViewController()) top->setTitle(kComposerTitle);
}

void AddessBookInviter::willShowViewController(ui::NavigationController& navigationController,
                                               ui::ViewController&, bool) {
  if (auto* composer = dynamic_cast<ui::MessageComposeViewController*>(&navigationController)) {
    lockComposer(*composer);
  }
}

void AddessBookInviter::didFinishWithResult(ui::MessageComposeViewController&, ui::MessageComposeResult result) {
  // Nothing else may end the flow under this call.
  auto keep = std::static_pointer_cast<AddessBookInviter>(shared_from_this());
  if (result == ui::MessageComposeResult::Failed) ResourceHandler::showToast(kFailedToast);
  // A cancelled message gets neither toast nor record, but the flow still ends below. phoneStr_ is
  // read here while the object is certain to exist.
  if (result == ui::MessageComposeResult::Sent) Global::sendMessage(kTaskMsgNewInviteRecord, base::Value(phoneStr_));
  dismissAndClose();
}

std::size_t AddessBookInviter::numberOfRowsInSection(SBTableAlert&, std::size_t) { return phoneArr_.size(); }

double AddessBookInviter::heightForRowAtIndexPath(SBTableAlert&, const ui::IndexPath&) { return kRowHeight; }

std::shared_ptr<ui::TableViewCell> AddessBookInviter::cellForRowAtIndexPath(SBTableAlert&,
                                                                            const ui::IndexPath& indexPath) {
  auto cell = SBTableAlertCell::create(ui::TableViewCellStyle::Default, kCellIdentifier);
  if (indexPath.row < phoneArr_.size()) {
    cell->textLabel()->setText(base::format(" %@", phoneArr_[indexPath.row]));
  }
  return cell;
}

void AddessBookInviter::didSelectRowAtIndexPath(SBTableAlert&, const ui::IndexPath& indexPath) {
  if (indexPath.row >= phoneArr_.size()) return;
  // Rows follow phoneArr_ one to one, so row 1 is the second number that survived cleaning.
  phoneStr_ = phoneArr_[indexPath.row];
  showMessageComposeViewController(peoplePickerController_.lock());
}
