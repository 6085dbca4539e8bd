// Skeleton: the uploads helper replaces this file with the screens' own sources.
#include "TabrinData/DataModel/DMChannel.h"
#include "UI/Theater/Controllers/CreateLiveVIewController.h"
#include "UI/Theater/Controllers/CreateScheduleController.h"
#include "UI/Theater/Controllers/VideoListViewController.h"

BASE_REGISTER_CLASS(VideoListViewController, TabrinContainerController)
BASE_REGISTER_CLASS(CreateLiveVIewController, TabrinContainerController)
BASE_REGISTER_CLASS(CreateScheduleController, ClearContainerController)

VideoListViewController::VideoListViewController() = default;
VideoListViewController::~VideoListViewController() = default;
CreateLiveVIewController::CreateLiveVIewController() = default;
CreateLiveVIewController::~CreateLiveVIewController() = default;
CreateScheduleController::CreateScheduleController() = default;
CreateScheduleController::~CreateScheduleController() = default;
// Only hands the by-value pointer on to channel_. Nothing is read from the channel, so null passes
// through here, and a second call replaces the channel of the first. No request or redraw is
// started.
void CreateScheduleController::initWithChannelInfo(std::shared_ptr<DMChannel> channel) {
  channel_ = std::move(channel);
}
