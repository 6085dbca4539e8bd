// ui::PeoplePickerNavigationController: the address-book picker, presented modally. Its one
// screen lists the people of base::AddressBook by name with a "取消" button above the list.
// Choosing a person asks the picker's delegate whether to go on; this platform has no detail
// page, so an answer of yes changes nothing either. The picker never dismisses itself.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/AddressBook.h"
#include "Platform/Kit/NavigationController.h"
#include "Platform/Kit/TableView.h"

namespace ui {

class Button;
class PeoplePickerNavigationController;

class PeoplePickerNavigationControllerDelegate {
 public:
  virtual ~PeoplePickerNavigationControllerDelegate() = default;
  virtual bool shouldContinueAfterSelectingPerson(PeoplePickerNavigationController& picker,
                                                  const base::AddressBookPerson& person) = 0;
  virtual void peoplePickerNavigationControllerDidCancel(PeoplePickerNavigationController& picker) = 0;
};

class PeoplePickerNavigationController : public NavigationController,
                                         public TableViewDataSource,
                                         public TableViewDelegate {
  BASE_DECLARE_CLASS(PeoplePickerNavigationController)

 public:
  static constexpr const char* kCancelTitle = "取消";
  static constexpr double kRowHeight = 44;

  PeoplePickerNavigationController();
  ~PeoplePickerNavigationController() override;
  static std::shared_ptr<PeoplePickerNavigationController> create();
  void didInit() override;

  std::shared_ptr<PeoplePickerNavigationControllerDelegate> peoplePickerDelegate() const {
    return peoplePickerDelegate_.lock();
  }
  void setPeoplePickerDelegate(std::weak_ptr<PeoplePickerNavigationControllerDelegate> delegate) {
    peoplePickerDelegate_ = std::move(delegate);
  }

  // The people listed (read from the address book when the picker is made).
  const std::vector<base::AddressBookPerson>& people() const { return people_; }
  TableView& peopleTable();
  Button& cancelButton();

  // What choosing row `index` and the cancel button do.
  void selectPerson(std::size_t index);
  void cancel();

  std::size_t numberOfRowsInSection(TableView& tableView, std::size_t section) override;
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                       const IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

 private:
  void buildPage();

  std::vector<base::AddressBookPerson> people_;
  std::weak_ptr<PeoplePickerNavigationControllerDelegate> peoplePickerDelegate_;
  std::shared_ptr<TableView> table_;
  std::shared_ptr<Button> cancelButton_;
};

}  // namespace ui
