// The student search screen "搜索好友": the app's bar with the back item over the search form
// (PublicSerachController) as its one child screen. Guests may open it. Opened from the course
// table, the search is in the course context, and a found student's course table opens instead
// of the student's space; by class name, the argument's "inCourseContext" says so. The bar's
// right item opens the strangers list.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"

class PublicSerachController;

class SearchFriendController : public TabrinContainerController {
  BASE_DECLARE_CLASS(SearchFriendController)

 public:
  static constexpr const char* kTitle = "搜索好友";

  SearchFriendController();
  ~SearchFriendController() override;
  void initWithJS(const base::Value& argument) override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;

  // The bar's "陌生人": pushes the list of strangers (people asked who have not agreed yet) as
  // the one tab of a screen of its own.
  void actionStranger();

  const std::shared_ptr<PublicSerachController>& publicSerachController() const { return publicSerachController_; }
  bool inCourseContext() const { return inCourseContext_; }
  // Before the screen is shown.
  void setInCourseContext(bool inCourse) { inCourseContext_ = inCourse; }

 private:
  std::shared_ptr<PublicSerachController> publicSerachController_;
  bool inCourseContext_ = false;
};
