// The school confirmation: a card over the whole app that asks a user whose profile is not
// verified to confirm his school before a show post goes out. The root screen creates it for
// 700049 with the asking screen as its delegate and removes it again for 700019.
//
// Tapping the school opens a choice of school type (university or vocational school), then
// the province, city and school pickers; the picked school is written to the server at once
// as a profile update (700038, a PUT through the outbox) and shown once the server has it.
// Confirming with a school shown removes the card and tells the delegate (schoolDone), which
// goes on publishing; a tap on the dimmed mask removes the card without telling it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Views/SBTableAlert.h"
#include "UI/Main/SchoolConfirmView.h"

class DMCollege;

namespace ui {
class GestureRecognizerDelegate;
class ProgressHUD;
}  // namespace ui

class SchoolConfirmDelegate {
 public:
  virtual ~SchoolConfirmDelegate() = default;
  virtual void schoolDone() = 0;
};

class SchoolConfirmViewController : public BaseViewController,
                                    public schoolConfiremViewDelegate,
                                    public SBTableAlertDataSource,
                                    public SBTableAlertDelegate {
  BASE_DECLARE_CLASS(SchoolConfirmViewController)

 public:
  // selectType: nothing chosen yet, a university, a secondary vocational or technical school.
  static constexpr int kTypeNone = -1;
  static constexpr int kTypeUniversity = 5;
  static constexpr int kTypeVocational = 4;
  static constexpr int kTypeAlertTag = 2;
  static constexpr double kTypeRowHeight = 50;
  static constexpr double kDisappearDuration = 0.3;

  SchoolConfirmViewController();
  ~SchoolConfirmViewController() override;

  // The full-screen dimmed view with the card in its middle, the overlay, and the school of
  // the profile on the card.
  void viewDidLoad() override;

  // Fades the card away, then removes the screen; the delegate is not told.
  void actiondismissSchoolView();
  void clickToDisappear();
  // Asks the root to remove the screen (700019 with this screen).
  void removeView();

  // schoolConfiremViewDelegate
  void actionToSelectSchool() override;
  void disappearSchoolConfiremView() override;

  // The school search's answer: shows the name and comes back to this screen.
  void TheSchoolName(const std::string& name);

  // 700088 (a picker's choice), 700089 (the school search's), 700038 (the profile update).
  bool handleMessage(int type, int result, base::Value arg) override;

  // Writes the school into every part of the profile that has schools, as one profile update.
  void selectSchoolDone(const std::shared_ptr<DMCollege>& college);

  // The table alert of school types.
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(SBTableAlert& tableAlert,
                                                           const ui::IndexPath& indexPath) override;
  std::size_t numberOfRowsInSection(SBTableAlert& tableAlert, std::size_t section) override;
  std::size_t numberOfSectionsInTableAlert(SBTableAlert& tableAlert) override;
  double heightForRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(SBTableAlert& tableAlert, const ui::IndexPath& indexPath) override;

  const std::shared_ptr<SchoolConfirmView>& schoolConfirmView() const { return schoolConfirmView_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }
  int selectType() const { return selectType_; }
  const std::vector<std::string>& collegeTypeArray() const { return collegeTypeArray_; }
  void setCollegeTypeArray(std::vector<std::string> types) { collegeTypeArray_ = std::move(types); }
  const std::shared_ptr<DMCollege>& collegeData() const { return collegeData_; }
  void setCollegeData(std::shared_ptr<DMCollege> college) { collegeData_ = std::move(college); }
  std::shared_ptr<SchoolConfirmDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SchoolConfirmDelegate> delegate) { delegate_ = std::move(delegate); }

 protected:
  // Comes back to this screen from the pickers or the search.
  void popBack();

 private:
  // Pushes the picker of provinces (type 0) or of the places and schools under a province or
  // city (types 1 to 5) on this screen's navigation controller, under the title given.
  void pushPicker(int type, const std::string& typeId, const std::string& title);

  std::shared_ptr<SchoolConfirmView> schoolConfirmView_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  int selectType_ = kTypeNone;
  std::vector<std::string> collegeTypeArray_;
  std::shared_ptr<DMCollege> collegeData_;
  std::weak_ptr<SchoolConfirmDelegate> delegate_;
  std::shared_ptr<ui::GestureRecognizerDelegate> maskTapRule_;
};
