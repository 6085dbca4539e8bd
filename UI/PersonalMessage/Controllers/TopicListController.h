// "话题列表": the home's topic page on a screen of its own, so the conversation list can open
// the topics. Each screen makes its own page when its view loads and keeps it as long as the
// screen lives; everything the page loads and shows is the page's own work.
#pragma once

#include <memory>

#include "UI/Common/Controllers/TabrinContainerController.h"

class HomeTopicController;

class TopicListController : public TabrinContainerController {
  BASE_DECLARE_CLASS(TopicListController)

 public:
  static constexpr const char* kTitle = "话题列表";

  TopicListController();
  ~TopicListController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;

  const std::shared_ptr<HomeTopicController>& homeTopicController() const { return homeTopicController_; }

 private:
  std::shared_ptr<HomeTopicController> homeTopicController_;
};
