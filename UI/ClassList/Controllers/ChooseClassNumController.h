// "选择节数": the weekday and the run of classes of a course, picked on the timetable grid in
// picking mode. "完成" hands the choice to the delegate and pops; the back item pops without
// telling it.
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"

class ClassListView;

class chooseClassNumConfirmDelegete {
 public:
  virtual ~chooseClassNumConfirmDelegete() = default;
  virtual void chooseClassFrom(int fromClass, int toClass, int weekDay) = 0;
};

class ChooseClassNumController : public TabrinContainerController {
  BASE_DECLARE_CLASS(ChooseClassNumController)

 public:
  static constexpr const char* kTitle = "选择节数";
  static constexpr const char* kDoneTitle = "完成";

  ChooseClassNumController();
  ~ChooseClassNumController() override;
  // Day 1 = Sunday … 7 = Saturday, or −1 (with 0, 0) when the course has none yet.
  void initWithWeekDayValue(int weekDay, int fromValue, int toValue);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  std::shared_ptr<chooseClassNumConfirmDelegete> delegete() const { return _delegete.lock(); }
  void setDelegete(std::weak_ptr<chooseClassNumConfirmDelegete> delegate) { _delegete = std::move(delegate); }

  ClassListView* listView() const { return listView_.get(); }
  // The "完成" item.
  void actionDropDown();

 private:
  std::shared_ptr<ClassListView> listView_;
  int _weekDay = -1;
  int _fromValue = 0;
  int _toValue = 0;
  std::weak_ptr<chooseClassNumConfirmDelegete> _delegete;
};
