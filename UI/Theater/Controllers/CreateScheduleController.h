// "我要直播": schedules one of the user's uploaded videos as a programme of a channel at a
// chosen start time.
//
// Three rows: the start time (now until another is picked in the time sheet), the video (chosen
// in the plain picker of the user's videos) and "创建", which posts the programme. The screen
// shows no result: the root announces the server's refusals and stores an accepted programme.
// Without a chosen video "创建" asks for nothing.
#pragma once

#include <memory>

#include "UI/Common/Controllers/ClearContainerController.h"
#include "UI/Theater/Controllers/VideoListController.h"

namespace ui {
class ActionSheet;
class Button;
}  // namespace ui
class DMChannel;
class DMVideo;

class CreateScheduleController : public ClearContainerController, public VideoListDelegate {
  BASE_DECLARE_CLASS(CreateScheduleController)

 public:
  static constexpr const char* kTitle = "我要直播";
  static constexpr const char* kTimeFormat = "时间        yyyy年MM月dd日 EEE         HH:mm";
  static constexpr const char* kNoVideoTitle = "请点击选择";
  static constexpr int kSheetTag = 1315;
  static constexpr int kWheelTag = 1316;
  static constexpr double kRowHeight = 20;
  static constexpr double kRowStep = 30;

  CreateScheduleController();
  ~CreateScheduleController() override;

  void initWithChannelInfo(std::shared_ptr<DMChannel> channel);
  const std::shared_ptr<DMChannel>& channel() const { return channel_; }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int, int, base::Value) override { return false; }

  double startDate() const { return startDate_; }
  const std::shared_ptr<DMVideo>& selectedVideo() const { return selectedVideo_; }

  void actionOpenDatePicker();
  void actionSelectVideo();
  void actionCreateSchedule();
  void cancelSelectTime(ui::Button& button);
  void doneSelectTime(ui::Button& button);
  void updateDate();
  void updateVideo();
  void videoListController(ui::ViewController& list, const std::shared_ptr<DMVideo>& video) override;

  // The programme request for the current choice ("" without a channel or a video).
  std::string scheduleURL() const;

  ui::Button* timeBtn() const { return timeBtn_.get(); }
  ui::Button* videoBtn() const { return videoBtn_.get(); }
  ui::Button* createBtn() const { return createBtn_.get(); }
  // The time sheet while it is open, and its two buttons.
  ui::ActionSheet* timeSheet() const { return sheet_.get(); }
  ui::Button* sheetCancelButton() const { return sheetCancel_.get(); }
  ui::Button* sheetConfirmButton() const { return sheetConfirm_.get(); }

 private:
  std::shared_ptr<DMChannel> channel_;
  double startDate_ = 0;
  std::shared_ptr<DMVideo> selectedVideo_;
  std::shared_ptr<ui::Button> timeBtn_;
  std::shared_ptr<ui::Button> videoBtn_;
  std::shared_ptr<ui::Button> createBtn_;
  std::shared_ptr<ui::ActionSheet> sheet_;
  std::shared_ptr<ui::Button> sheetCancel_;
  std::shared_ptr<ui::Button> sheetConfirm_;
};
