// "我的视频": the current user's theater videos, uploaded and uploading, with upload progress,
// scheduling a video into the user's channel and cancelling its programmes.
//
// The rows are always the whole stored list, read back from the local store after every page
// the core stored (700449) and every step of an upload (700451, 700452); each video is a
// section of one row. An uploading row follows the outbox's progress (54), handed to the rows
// as "RefreshUploadVidewProgress". A row's "播放时间" opens the time sheet; a period that
// clashes with none of the channel's programmes (touching ends do not clash) is asked of the
// server as a programme. A tap on a row with programmes opens it to show them; at most one row
// is open, remembered by its video's id. A programme's button cancels it after a confirmation;
// it leaves the row, with "亲,节目安排已取消!", only when the server confirmed the cancellation.
//
// The screen answers no result (the root stores the video pages and announces the programme
// requests' refusals).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/ActionSheet.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"
#include "UI/Theater/Views/VideoListCell.h"

class DMSchedule;
class DMVideo;
class LoadMoreFooteredView;
class VideoListDelegate;
class VideoTimeSheet;

class VideoListViewController : public TabrinContainerController,
                                public LoadMoreTableFooterDelegate,
                                public VideoListCellDelegate,
                                public ui::ActionSheetDelegate {
  BASE_DECLARE_CLASS(VideoListViewController)

 public:
  static constexpr const char* kTitle = "我的视频";
  static constexpr double kEmptyPageDelay = 1.0;
  static constexpr double kCreatedToastDelay = 1.1;
  static constexpr const char* kNoProgrammeText = "亲,此视频还未创建时间表!";
  static constexpr const char* kTooEarlyText = "亲,时间不能早于当前时间啊!";
  static constexpr const char* kCancelledText = "亲,节目安排已取消!";
  static constexpr const char* kCancelFailedText = "亲,节目安排取消失败,请稍后再试!";
  static constexpr const char* kCreatedText = "亲,节目创建成功!~";
  static constexpr const char* kNoChannelLog = "Error! ----> channelId = nil <-----";

  VideoListViewController();
  ~VideoListViewController() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // Kept, never called: a choice of video is made in the plain picker (VideoListController).
  void setDelegate(std::weak_ptr<VideoListDelegate> delegate) { delegate_ = std::move(delegate); }

  // ---- what the screen holds ----
  const std::vector<std::shared_ptr<DMVideo>>& videoListArr() const { return videoListArr_; }
  const std::string& beforeTime() const { return beforeTime_; }
  const std::vector<std::shared_ptr<DMSchedule>>& scheduleListArr() const { return scheduleListArr_; }
  // The programmes of a video, ascending by start.
  std::vector<std::shared_ptr<DMSchedule>> schedulesOfVideo(const std::string& videoId) const;
  // The open row's video id ("" for none).
  const std::string& expandingVideo() const { return mExpandingVideo_; }
  const std::shared_ptr<DMVideo>& editVideo() const { return editVideo_; }
  const std::optional<double>& dateValue() const { return dateValue_; }
  VideoTimeSheet* actionSheet() const { return actionSheet_.get(); }
  LoadMoreFooteredView* tableView() const { return table_.get(); }

  // The addresses of the first and the next page.
  static std::string firstPageURL();
  std::string nextPageURL() const;

  // ---- VideoListCellDelegate ----
  void modifyVideoShowTime(int section) override;
  void refreshVideoTimeList(const std::shared_ptr<DMSchedule>& schedule) override;

  // ---- the sheet ----
  void cancelSelectTime();
  void done();
  void dateChanged(double date);

  // ---- the list ----
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<VideoListViewController> selfPtr();
  void readSchedules();
  void rebuildScheduleIndex();
  void refillTimeList(const std::string& videoId);
  bool isExpanded(const DMVideo& video) const;
  void collapseIfEmpty(const std::string& videoId);
  void removeProgramme(const std::string& scheduleId);
  void uploadProgress(int percent, const base::Value& job);
  void cancellationAnswered(int result, const base::Value& arg);

  std::vector<std::shared_ptr<DMVideo>> videoListArr_;
  std::string beforeTime_;
  std::vector<std::shared_ptr<DMSchedule>> scheduleListArr_;
  std::map<std::string, std::vector<std::shared_ptr<DMSchedule>>> scheduleListDict_;
  std::shared_ptr<std::vector<std::shared_ptr<DMSchedule>>> timeListArr_;
  int preExpandingIndex_ = -1;
  std::string mExpandingVideo_;
  std::shared_ptr<DMVideo> editVideo_;
  std::optional<double> dateValue_;
  std::shared_ptr<VideoTimeSheet> actionSheet_;
  // Cancellations asked of the server, by programme id, until it answers.
  std::map<std::string, std::shared_ptr<DMSchedule>> cancelling_;
  std::weak_ptr<VideoListDelegate> delegate_;
  std::shared_ptr<LoadMoreFooteredView> table_;
};
