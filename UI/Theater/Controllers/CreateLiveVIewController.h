// The video upload form (the opener sets its title, "直播上传"): a recorded or picked video, an
// optional cover, a name, a description and an optional start time in the user's channel.
//
// Publishing hands a new video record to the core (700451), whose handler stores it, uploads
// the video and the chosen cover (each as its own file part) through the outbox and, when a
// start time was chosen, asks for the programme once the upload is in; the form then makes way
// for the my-videos list (700635), which shows the upload's progress.
//
// The start time is chosen in a sheet with the channel's stored programmes on a day bar; a
// time is kept only when its period clashes with none of them (touching ends do not clash),
// and cancelling keeps the previous choice. A user without a channel cannot choose a time: the
// time row is disabled and no programme is asked for.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/TextField.h"
#include "Toolkit/UIPlaceHolderTextView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/Main/View/VideoCoverView.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class ContentInfo;
class DMSchedule;
class FileData;
class TabrinImagedLabel;
class VideoTimeSheet;

class CreateLiveVIewController : public TabrinContainerController,
                                 public VideoCoverViewDelegate,
                                 public DLCImagePickerDelegate,
                                 public ui::TextFieldDelegate,
                                 public ui::GestureRecognizerDelegate,
                                 public ui::ActionSheetDelegate,
                                 public UIPlaceHolderTextViewDelegate {
  BASE_DECLARE_CLASS(CreateLiveVIewController)

 public:
  static constexpr const char* kTitle = "直播上传";
  static constexpr int kNameLimit = 50;  // UTF-16 units
  static constexpr double kRowHeight = 49;
  static constexpr const char* kShowTimeText = "播放时间";
  static constexpr const char* kTimeFormat = "MM-dd HH:mm";
  static constexpr const char* kNoChannelLog = "Error! ----> channelId = nil <-----";

  CreateLiveVIewController();
  ~CreateLiveVIewController() override;
  // A form that already holds a file: a video (type 5) becomes the chosen video, any other
  // file the cover.
  static std::shared_ptr<CreateLiveVIewController> initWithFile(std::shared_ptr<FileData> file);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // ---- what the form holds ----
  const std::shared_ptr<ContentInfo>& fileContent() const { return fileContent_; }
  const std::shared_ptr<FileData>& file() const { return file_; }
  // The chosen start time (seconds since 1970); none until a time passed the clash check.
  const std::optional<double>& dateValue() const { return dateValue_; }
  void setDateValue(std::optional<double> date);
  const std::vector<std::shared_ptr<DMSchedule>>& scheduleListArr() const { return scheduleListArr_; }
  // The user's channel when the form was opened ("" for none).
  const std::string& channelId() const { return channelId_; }
  void setEnabled(bool enabled);

  // ---- actions ----
  void actionAddVideoCover();
  void actionModifyVideoName() {}
  void actionModifyVideoTime();
  void publishSpace();
  void cancelSelectTime();
  void done();

  // ---- delegates ----
  void addVideoForView(VideoCoverView& view) override;
  void playVideoForView(VideoCoverView& view) override;
  void passSyncFile(const std::string& path, int type, float duration) override;
  bool textFieldShouldReturn(ui::TextField& field) override;
  bool shouldChangeCharactersInRange(ui::TextField& field, base::Utf16Range range,
                                     const std::string& replacement) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
  void refrsehSelfHight(float) override {}
  void wordsCount(int) override {}
  void beginEditing(UIPlaceHolderTextView&) override {}

  // ---- views ----
  ui::ScrollView* bgScrollView() const { return bgScrollView_.get(); }
  ui::Button* coverRow() const { return coverBtn_.get(); }
  TabrinImagedLabel* videoCoverLabel() const { return videoCoverLabel_.get(); }
  VideoCoverView* videoCoverView() const { return videoCoverView_.get(); }
  ui::TextField* videoName() const { return videoName_.get(); }
  ui::Button* timeRow() const { return timeBtn_.get(); }
  ui::Label* showTime() const { return showTime_.get(); }
  UIPlaceHolderTextView* titleView() const { return titleView_.get(); }
  ui::Button* publishButton() const { return btn_.get(); }
  // The time sheet while it is open.
  VideoTimeSheet* actionSheet() const { return actionSheet_.get(); }

 private:
  std::shared_ptr<CreateLiveVIewController> selfPtr();
  void updateScorollContent();
  void getScheduleData();
  void updateVideoCover();
  void showPickerMenu(const std::vector<std::string>& rows, const char* const kinds[2]);
  double videoSeconds() const;
  void showKeyboard(double keyboardHeight);
  void dismissKeyboard();
  void endEditing();

  std::shared_ptr<ContentInfo> fileContent_;
  std::shared_ptr<FileData> file_;
  std::optional<double> dateValue_;
  std::vector<std::shared_ptr<DMSchedule>> scheduleListArr_;
  std::string channelId_;

  std::shared_ptr<ui::ScrollView> bgScrollView_;
  std::shared_ptr<ui::Button> coverBtn_;
  std::shared_ptr<TabrinImagedLabel> videoCoverLabel_;
  std::shared_ptr<VideoCoverView> videoCoverView_;
  std::shared_ptr<ui::Button> nameBtn_;
  std::shared_ptr<ui::TextField> videoName_;
  std::shared_ptr<ui::Button> timeBtn_;
  std::shared_ptr<ui::Label> showTime_;
  std::shared_ptr<UIPlaceHolderTextView> titleView_;
  std::shared_ptr<ui::Button> btn_;
  std::shared_ptr<VideoTimeSheet> actionSheet_;
};
