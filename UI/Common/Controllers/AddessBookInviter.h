// Invites a person from the address book by SMS with a text the calling screen prepares: the
// contacts picker, a choice among the person's numbers when there are several, the composer
// with the number (locked) and the text, and the server's record of a sent invitation.
// Screens start it with launchWithInviteText() and keep nothing: it holds itself until the
// flow ends (the picker cancelled, no SMS on the device, or the composer finished).
//
// The invitation screens also use it for a number typed in (inviteNumber(): the composer
// straight away, presented by the screen), with a text they may not know yet (a text source
// that answers nullopt: the flow then opens no composer) and with the address book's numbers
// cleaned before use.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/Object.h"
#include "Platform/Kit/MessageComposeViewController.h"
#include "Platform/Kit/PeoplePickerNavigationController.h"
#include "UI/Common/Views/SBTableAlert.h"

class AddessBookInviter : public base::Object,
                          public ui::PeoplePickerNavigationControllerDelegate,
                          public ui::MessageComposeViewControllerDelegate,
                          public ui::NavigationControllerDelegate,
                          public SBTableAlertDelegate,
                          public SBTableAlertDataSource {
  BASE_DECLARE_CLASS(AddessBookInviter)

 public:
  static constexpr const char* kChooseTitle = "选择手机号";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr int kChooseAlertTag = 2;
  static constexpr double kRowHeight = 50;
  static constexpr const char* kCellIdentifier = "detailCell";
  static constexpr const char* kComposerTitle = "邀请短信";
  static constexpr const char* kFailedToast = "发送失败";

  AddessBookInviter();
  ~AddessBookInviter() override;

  static void launchWithInviteText(const std::string& inviteText,
                                   const std::shared_ptr<ui::ViewController>& fromController);
  void initWithInviteText(const std::string& inviteText,
                          const std::shared_ptr<ui::ViewController>& fromController);
  // Holds itself and presents the contacts picker from fromController().
  void open();
  // Holds itself and opens the composer for `number`, presented by fromController().
  void inviteNumber(const std::string& number);
  // Lets go of the hold open() took.
  void close();

  // The text read each time a composer is to open, in place of the fixed one; nullopt: no
  // text is known, and no composer opens.
  using TextSource = std::function<std::optional<std::string>()>;
  void setInviteTextSource(TextSource source) { textSource_ = std::move(source); }
  // Applied to each of a picked person's numbers (the numbers it makes empty are left out).
  using NumberCleaner = std::function<std::string(const std::string&)>;
  void setNumberCleaner(NumberCleaner cleaner) { numberCleaner_ = std::move(cleaner); }

  static std::vector<std::string> getPhonneNumArr(const base::AddressBookPerson& person);
  void showMessageComposeViewController(const std::shared_ptr<ui::ViewController>& presenter);

  // ---- the picker ----
  bool shouldContinueAfterSelectingPerson(ui::PeoplePickerNavigationController& picker,
                                          const base::AddressBookPerson& person) override;
  void peoplePickerNavigationControllerDidCancel(ui::PeoplePickerNavigationController& picker) override;
  // ---- the composer ----
  void didFinishWithResult(ui::MessageComposeViewController& controller,
                           ui::MessageComposeResult result) override;
  void willShowViewController(ui::NavigationController& navigationController,
                              ui::ViewController& viewController, bool animated) override;
  // ---- the list of numbers ----
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                           const ui::IndexPath& indexPath) override;
  std::size_t numberOfRowsInSection(SBTableAlert& tableAlert, std::size_t section) override;
  double heightForRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;

  const std::string& inviteText() const { return inviteText_; }
  std::shared_ptr<ui::ViewController> fromController() const { return fromController_.lock(); }
  const std::vector<std::string>& phoneArr() const { return phoneArr_; }
  const std::string& phoneStr() const { return phoneStr_; }
  std::shared_ptr<ui::PeoplePickerNavigationController> peoplePickerController() const {
    return peoplePickerController_.lock();
  }

 private:
  // The recipient cannot be changed, and the composer keeps its title.
  void lockComposer(ui::MessageComposeViewController& composer);
  void dismissAndClose();

  std::string inviteText_;
  TextSource textSource_;
  NumberCleaner numberCleaner_;
  std::weak_ptr<ui::ViewController> fromController_;
  std::vector<std::string> phoneArr_;
  std::string phoneStr_;
  std::weak_ptr<ui::PeoplePickerNavigationController> peoplePickerController_;
  std::shared_ptr<AddessBookInviter> selfHold_;
};
