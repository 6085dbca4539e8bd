// The row of the my-videos list: a video's cover, name and length, the "播放时间" button that
// asks the list to schedule it, an arrow telling whether the row is open and, while the video
// uploads, a progress bar that follows "RefreshUploadVidewProgress". An open row is 80 points
// taller: a band with one button per programme of the video, labelled with its start; a button
// asks for confirmation and then asks the list to cancel that programme. The list decides
// what the row shows; the row keeps nothing of its own beyond the video it shows.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Kit/AlertView.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace ui
class DMSchedule;
class DMVideo;
class FileUploadProgressView;

class VideoListCellDelegate {
 public:
  virtual ~VideoListCellDelegate() = default;
  // The user confirmed cancelling this programme.
  virtual void refreshVideoTimeList(const std::shared_ptr<DMSchedule>& schedule) = 0;
  // The "播放时间" button of the row of this section.
  virtual void modifyVideoShowTime(int section) = 0;
};

class VideoListCell : public ui::TableViewCell, public ui::AlertViewDelegate {
  BASE_DECLARE_CLASS(VideoListCell)

 public:
  static constexpr const char* kReuseIdentifier = "VideoListCell";
  static constexpr const char* kProgressNotification = "RefreshUploadVidewProgress";
  static constexpr double kCellHeight = 70;
  static constexpr double kBandHeight = 80;
  static constexpr int kTimeButtonTag = 8010;
  static constexpr int kButtonsPerLine = 3;
  static constexpr int kProgrammesPerBandPage = 6;
  static constexpr const char* kCancelQuestion = "亲,确定删除此节目安排?";

  VideoListCell();
  ~VideoListCell() override;
  static std::shared_ptr<VideoListCell> create();
  void didInit() override;

  static double cellHeight() { return kCellHeight; }
  // The length text of a video of `seconds`: "00:09", "01:40", "01:00:05", "好长的视频" from ten
  // hours, nothing (nullopt) from a day.
  static std::optional<std::string> calculationTimeFormat(double seconds);
  // The band's content height for `count` programmes: 80 per started group of six.
  static double bandContentHeight(std::size_t count);

  void updateVideoWithData(const std::shared_ptr<DMVideo>& video, int section, bool expand,
                           const std::shared_ptr<std::vector<std::shared_ptr<DMSchedule>>>& timeList);
  // A notification's [task id, percent] for this row's video.
  void refreshUploadVidewProgress(const base::Value& taskAndPercent);
  void modifyVideoShowTime();
  void actionToCancelTime(ui::Button& button);
  void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
  void removeViews();

  std::shared_ptr<VideoListCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VideoListCellDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<DMVideo>& mVideo() const { return mVideo_; }
  int currentSection() const { return currentSection_; }

  ui::ImageView* videoCover() const { return videoCover_.get(); }
  ui::Label* videoNameLab() const { return videoNameLab_.get(); }
  ui::Label* videoShowTime() const { return videoShowTime_.get(); }
  ui::Button* showTimeBtn() const { return showTimeBtn_.get(); }
  ui::ImageView* arrowImage() const { return arrowImage_.get(); }
  FileUploadProgressView* progressView() const { return progressView_.get(); }
  ui::ScrollView* showTimeScroll() const { return showTimeScroll_.get(); }
  // The band's programme buttons, in list order.
  std::vector<ui::Button*> timeButtons() const;
  // The confirmation while it is open, and the programme it asks about.
  ui::AlertView* confirmation() const { return confirmation_.get(); }

 private:
  std::shared_ptr<ui::ImageView> videoCover_;
  std::shared_ptr<ui::Label> videoNameLab_;
  std::shared_ptr<ui::Label> videoShowTime_;
  std::shared_ptr<ui::Button> showTimeBtn_;
  std::shared_ptr<ui::ImageView> arrowImage_;
  std::shared_ptr<FileUploadProgressView> progressView_;
  std::shared_ptr<ui::ScrollView> showTimeScroll_;
  std::shared_ptr<std::vector<std::shared_ptr<DMSchedule>>> timeListArr_;
  // The programme the open confirmation is about, taken when it opened.
  std::shared_ptr<DMSchedule> confirming_;
  std::shared_ptr<ui::AlertView> confirmation_;
  int currentSection_ = -1;
  std::shared_ptr<DMVideo> mVideo_;
  std::weak_ptr<VideoListCellDelegate> delegate_;
  base::NotificationCenter::ObserverToken progressToken_;
};
