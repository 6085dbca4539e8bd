// "好友列表": the current user's friends without the invite button; in the course context a
// tap opens that friend's timetable.
#pragma once

#include "UI/Group/InviteFriendViewController.h"

class SelectFirendViewController : public InviteFriendViewController {
  BASE_DECLARE_CLASS(SelectFirendViewController)

 public:
  static constexpr const char* kTitle = "好友列表";

  SelectFirendViewController();
  ~SelectFirendViewController() override;

  void setUpTabrinContainer() override;

  bool inCourseContext() const { return inCourseContext_; }
  void setInCourseContext(bool on) { inCourseContext_ = on; }

  // The plain friend row: no arrow, no swipe deletion.
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  bool inCourseContext_ = false;
};
