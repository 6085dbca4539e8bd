/*
 * Shows the user's videos with their programmes, holding the programmes in three forms:
 * scheduleListArr_ is the channel's flat list, scheduleListDict_ files it by video id, and
 * timeListArr_ is the list shared with the open row. readSchedules refills the first and
 * rebuildScheduleIndex derives the others from it. Videos come separately: a server page only
 * moves the paging position, and messages about stored videos start the read that replaces the
 * rows. Such a read can bring new DMVideo objects, so the open row is remembered by id and its
 * flag is set again when the row is measured or drawn.
 */
#include "UI/Theater/Controllers/VideoListViewController.h"

#include <algorithm>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/Logging.h"
#include "Platform/Base/MainLoop.h"
#include "Platform/Base/NotificationCenter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/DatePicker.h"
#include "Platform/Kit/ImageView.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMStudent.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Global/MessageTypes.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinFoundation/TabrinCampusNetwork/ApiURL.h"
#include "TabrinFoundation/TabrinCampusNetwork/Outbox/ResourceProgress.h"
#include "TabrinFoundation/TabrinCampusNetwork/RequestEngineCalls.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/Common/Views/TabrinBarActionItem.h"
#include "UI/Common/Views/TabrinBarActionNavItem.h"
#include "UI/Common/Views/TabrinContentView.h"
#include "UI/Common/Views/TabrinNavigationItem.h"
#include "TabrinData/MessageHandle/ResourceHandler.h"
#include "UI/DigPost/Models/DetailResultMatch.h"
#include "UI/Theater/Controllers/VideoListController.h"
#include "UI/Theater/Views/VideoTimeSheet.h"

BASE_REGISTER_CLASS(VideoListViewController, TabrinContainerController)

namespace {

constexpr double kVideoSectionGap = 6;
constexpr double kVideoSectionFooter = 3;
constexpr double kCellBackgroundCap = 40;

// The caps hold 40 units at each edge unstretched, so only the middle of the image grows when a
// row opens and becomes taller. If the image is not found, the view is returned without one.
std::shared_ptr<ui::ImageView> stretchedCellBackground(const char* name) {
  auto view = ui::ImageView::create();
  if (auto image = gfx::Image::named(name)) {
    view->setImage(image->resizable(gfx::EdgeInsets(kCellBackgroundCap, kCellBackgroundCap, kCellBackgroundCap,
                                                    kCellBackgroundCap)));
  }
  return view;
}

}  // namespace

// timeListArr_ is created here and afterwards only its contents change. Other methods dereference
// it without a null check, and open rows are handed this same pointer.
VideoListViewController::VideoListViewController()
    : timeListArr_(std::make_shared<std::vector<std::shared_ptr<DMSchedule>>>()) {}
VideoListViewController::~VideoListViewController() = default;

std::shared_ptr<VideoListViewController> VideoListViewController::selfPtr() {
  return std::static_pointer_cast<VideoListViewController>(shared_from_this());
}

std::string VideoListViewController::firstPageURL() { return VideoListController::firstPageURL(); }

// With beforeTime_ at "500" the query reads before=500&limit=20. The load-more handler calls this
// only when beforeTime_ is not empty.
std::string VideoListViewController::nextPageURL() const {
  return ApiURL::user("/movie/video/list?before=%@&limit=20", {beforeTime_});
}

void VideoListViewController::setUpTabrinContainer() {
  TabrinContainerController::setUpTabrinContainer();
  auto item = tabrinNavigationItem();
  item->setTitle(kTitle);
  item->setLeftBarItem(TabrinBarActionItem::backTabrinBarItem<TabrinBarActionNavItem>());
  contentView()->setShowUpLink(false);
}

void VideoListViewController::viewDidLoad() {
  TabrinContainerController::viewDidLoad();
  table_ = LoadMoreFooteredView::create(contentView()->contentArea());
  table_->setUpAsPageList(selfPtr());
  table_->setSectionFooterHeight(kVideoSectionFooter);
  table_->setShowsVerticalScrollIndicator(true);
  auto clear = ui::View::create();
  clear->setBackgroundColor(gfx::Color::clear());
  table_->setBackgroundView(clear);
  contentView()->addSubview(table_);
  setLoadMoreTableView(table_);
  // The programmes are filed before the first page is asked for, so the video rows that arrive
  // later already find theirs.
  readSchedules();
  sendMessage(kTaskMsgVideos, base::Value(firstPageURL()));
}

// ---- programmes ----

void VideoListViewController::readSchedules() {
  const std::string channelId = DMStudent::currentChannelId();
  // Without a channel the method returns before the clear, so the lists stay as they were.
  if (channelId.empty()) {
    TLOG_ERROR("%s", kNoChannelLog);
    return;
  }
  // Read for this channel alone: another screen's programme read never replaces this list.
  scheduleListArr_.clear();
  // The read is synchronous: the flat list is complete by the time the index is rebuilt from it.
  sendMessageSync(kTaskMsgReadSchedule, base::Value(channelId)).forEachItem([this](const base::Value& row) {
    if (row.isDictionary()) scheduleListArr_.push_back(DMChannel::scheduleWithDAODictionary(row));
  });
  rebuildScheduleIndex();
}

// Programmes without a video cannot be filed under an id and are left out of the index. They stay
// in scheduleListArr_, so the time sheet still receives them among the channel's programmes.
void VideoListViewController::rebuildScheduleIndex() {
  scheduleListDict_.clear();
  for (const auto& schedule : scheduleListArr_) {
    if (!schedule || !schedule->video) continue;
    auto& filed = scheduleListDict_[schedule->video->video_id];
    // Inserting before the first later start keeps each video's list ascending: with starts 10 and
    // 30 filed, 20 goes in front of 30. Equal starts keep their arrival order, because only a
    // strictly greater one ends the search.
    auto later = std::find_if(filed.begin(), filed.end(),
                              [&](const auto& s) { return s->start_time > schedule->start_time; });
    filed.insert(later, schedule);
  }
  if (!mExpandingVideo_.empty()) {
    auto filed = scheduleListDict_.find(mExpandingVideo_);
    // The contents are replaced, not the pointer, because the open row was given this same vector.
    // If the open video has no programmes left, its row is closed instead.
    if (filed != scheduleListDict_.end() && !filed->second.empty()) *timeListArr_ = filed->second;
    else collapseIfEmpty(mExpandingVideo_);
  }
  if (table_) table_->reloadData();
}

std::vector<std::shared_ptr<DMSchedule>> VideoListViewController::schedulesOfVideo(const std::string& videoId) const {
  auto filed = scheduleListDict_.find(videoId);
  return filed == scheduleListDict_.end() ? std::vector<std::shared_ptr<DMSchedule>>() : filed->second;
}

void VideoListViewController::refillTimeList(const std::string& videoId) { *timeListArr_ = schedulesOfVideo(videoId); }

// The empty id means that no row is open, so it is excluded first; otherwise a video with an empty
// id would count as open.
bool VideoListViewController::isExpanded(const DMVideo& video) const {
  return !mExpandingVideo_.empty() && video.video_id == mExpandingVideo_;
}

// Closes a row by resetting both the video's flag and the remembered id, since either one alone
// would still show it open. rebuildScheduleIndex passes mExpandingVideo_ itself by reference, so
// clearing it has to remain the last step: videoId is empty afterwards.
void VideoListViewController::collapseIfEmpty(const std::string& videoId) {
  if (!schedulesOfVideo(videoId).empty()) return;
  for (const auto& video : videoListArr_) {
    if (video->video_id == videoId) video->isExpanding = false;
  }
  if (mExpandingVideo_ == videoId) mExpandingVideo_.clear();
}

// ---- results ----

bool VideoListViewController::handleMessage(int type, int result, base::Value arg) {
  const std::string userId = CampusSingleton::sharedInstance()->currentUserID();
  switch (type) {
    case ResourceProgress::kUploadProgressType:
      // For this type, result carries the upload percentage and not a success code.
      uploadProgress(result, arg);
      break;
    case kTaskMsgVideos:
      if (result == 0) {
        // Only the paging position is taken from the answer; the rows come through the store. The
        // footer goes on waiting until the stored videos have been read, and an answer without
        // "before" leaves beforeTime_ unchanged.
        const base::Value before = arg["videoList"]["before"];
        if (before.isPresent()) beforeTime_ = before.stringValue();
      } else {
        stopLoading();  // a failed page ends the footer's wait; the rows stay
      }
      break;
    case kTaskMsgSaveVideos:
    case kTaskMsgUploadVideo:
    case kTaskMsgVideoStored:
      sendMessage(kTaskMsgReadVideos, base::Value(userId));
      break;
    case kTaskMsgReadVideos:
      videoListArr_ = VideoListController::videosFromRows(arg);
      if (table_) table_->reloadData();
      stopLoading();
      break;
    case kTaskMsgDeleteSchedule:
      cancellationAnswered(result, arg);
      break;
    case kTaskMsgVideoScheduled:
      if (result == 0) {
        base::MainLoop::current().performAfterDelay(weak_from_this(), kCreatedToastDelay,
                                                    [] { ResourceHandler::showToast(kCreatedText); });
      }
      break;
    case kTaskMsgScheduleSaved:
      // The stored programmes of the user's channel changed (one created or cancelled).
      if (arg.stringValue() == DMStudent::currentChannelId()) readSchedules();
      break;
    default:
      break;
  }
  return false;
}

// An uploading video is found by comparing the job's task id with video_id; jobs that match no row
// are ignored. The percentage is kept on the video as text, so a later redraw has it, and is also
// posted for the cells, which avoids reloading the table at every step. For task "t1" at 42 the
// notification carries "t1" and "42".
void VideoListViewController::uploadProgress(int percent, const base::Value& job) {
  const std::string taskId = job["_job_task_id"].stringValue();
  if (taskId.empty()) return;
  auto row = std::find_if(videoListArr_.begin(), videoListArr_.end(),
                          [&](const auto& video) { return video->video_id == taskId; });
  if (row == videoListArr_.end()) return;
  (*row)->progress = base::format("%d", percent);
  base::NotificationCenter::defaultCenter().post(
      VideoListCell::kProgressNotification, nullptr,
      base::Value::array({base::Value(taskId), base::Value((*row)->progress)}));
}

// ---- paging ----

void VideoListViewController::loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) {
  if (!beforeTime_.empty()) {
    sendMessage(kTaskMsgVideos, base::Value(nextPageURL()));
    return;
  }
  // With no position to page from, no request goes out and no answer would end the footer's wait,
  // so it is ended here after a second. The block uses this directly and depends on the weak owner
  // passed with it.
  base::MainLoop::current().performAfterDelay(weak_from_this(), kEmptyPageDelay, [this] {
    if (table_) table_->reloadData();
    stopLoading();
  });
}

// ---- rows ----

std::size_t VideoListViewController::numberOfSectionsInTableView(ui::TableView&) { return videoListArr_.size(); }

std::size_t VideoListViewController::numberOfRowsInSection(ui::TableView&, std::size_t) { return 1; }

// The gap lies between videos only: three videos get header heights of 0, 6 and 6.
double VideoListViewController::heightForHeaderInSection(ui::TableView&, std::size_t section) {
  return section == 0 ? 0 : kVideoSectionGap;
}

std::shared_ptr<ui::View> VideoListViewController::viewForHeaderInSection(ui::TableView&, std::size_t) {
  auto header = ui::View::create();
  header->setBackgroundColor(gfx::Color::clear());
  return header;
}

double VideoListViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
  if (indexPath.section >= videoListArr_.size()) return VideoListCell::cellHeight();
  auto& video = videoListArr_[indexPath.section];
  // A re-read video may have lost its flag, so it is restored from the remembered id first.
  // cellForRowAtIndexPath does the same; the two must agree, or the row's height would not fit its
  // content.
  if (isExpanded(*video)) video->isExpanding = true;
  return VideoListCell::cellHeight() + (video->isExpanding ? VideoListCell::kBandHeight : 0);
}

std::shared_ptr<ui::TableViewCell> VideoListViewController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                                 const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<VideoListCell>(
      tableView.dequeueReusableCellWithIdentifier(VideoListCell::kReuseIdentifier));
  if (!cell) {
    cell = VideoListCell::create();
    // The delegate and backgrounds are set once, when the cell is made, and stay with it on reuse.
    // What belongs to the row is given anew below each time.
    cell->setDelegate(std::weak_ptr<VideoListCellDelegate>(selfPtr()));
    cell->setBackgroundView(stretchedCellBackground("my_group_remind_cell_bg"));
    cell->setSelectedBackgroundView(stretchedCellBackground("my_group_remind_cell_bg_focus"));
  }
  if (indexPath.section < videoListArr_.size()) {
    auto& video = videoListArr_[indexPath.section];
    if (isExpanded(*video)) video->isExpanding = true;
    // Each row gets its own video's programmes, so a closed row never shows another's.
    auto programmes = video->isExpanding ? timeListArr_
                                         : std::make_shared<std::vector<std::shared_ptr<DMSchedule>>>(
                                               schedulesOfVideo(video->video_id));
    cell->updateVideoWithData(video, static_cast<int>(indexPath.section), video->isExpanding, programmes);
  }
  return cell;
}

void VideoListViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const std::size_t section = indexPath.section;
  if (section >= videoListArr_.size()) return;
  auto video = videoListArr_[section];
  editVideo_ = video;
  // Checked before any open or closed state changes, so tapping a video without programmes leaves
  // another open row as it is.
  if (schedulesOfVideo(video->video_id).empty()) {
    ResourceHandler::showToast(kNoProgrammeText, true);
    return;
  }
  refillTimeList(video->video_id);
  const int index = static_cast<int>(section);
  // -1 means that no row has been opened yet. If row 2 is open and 5 is tapped, 2 closes, 5 opens
  // and the index becomes 5. Tapping 5 again closes it but leaves the index at 5, so a third tap
  // takes the middle branch and flips it open.
  if (preExpandingIndex_ == -1) {
    video->isExpanding = true;
    preExpandingIndex_ = index;
  } else if (preExpandingIndex_ == index) {
    video->isExpanding = !video->isExpanding;
  } else {
    // The list may have been replaced by a shorter one since the index was noted.
    if (preExpandingIndex_ < static_cast<int>(videoListArr_.size())) {
      videoListArr_[static_cast<std::size_t>(preExpandingIndex_)]->isExpanding = false;
    }
    video->isExpanding = true;
    preExpandingIndex_ = index;
  }
  if (video->isExpanding) mExpandingVideo_ = video->video_id;
  else if (mExpandingVideo_ == video->video_id) mExpandingVideo_.clear();
  // The previously open row closes too, so the whole list is laid out again.
  tableView.reloadData();
}

// ---- scheduling ----

void VideoListViewController::modifyVideoShowTime(int section) {
  if (section < 0 || section >= static_cast<int>(videoListArr_.size())) return;
  if (DMStudent::currentChannelId().empty()) {
    // No channel to put a programme in.
    TLOG_ERROR("%s", kNoChannelLog);
    return;
  }
  editVideo_ = videoListArr_[static_cast<std::size_t>(section)];
  if (mExpandingVideo_ != editVideo_->video_id) mExpandingVideo_.clear();
  const double now = base::Clock::now();
  // The choice starts at the opening time, so done() has a date even if the picker is never moved.
  dateValue_ = now;
  // The screen owns the sheet and the sheet is given these actions; capturing the screen strongly
  // could make the two keep each other alive.
  std::weak_ptr<VideoListViewController> weakSelf = selfPtr();
  VideoTimeSheet::Actions actions;
  actions.cancel = [weakSelf] {
    if (auto s = weakSelf.lock()) s->cancelSelectTime();
  };
  actions.done = [weakSelf] {
    if (auto s = weakSelf.lock()) s->done();
  };
  actions.changed = [weakSelf](double date) {
    if (auto s = weakSelf.lock()) s->dateChanged(date);
  };
  // The duration is divided by 1000 before use, so a stored 90000 is passed as 90. done() must
  // convert it in the same way, or the period checked there would differ in length from the one
  // given to the sheet.
  actionSheet_ = VideoTimeSheet::create(std::weak_ptr<ui::ActionSheetDelegate>(selfPtr()), now, scheduleListArr_,
                                        base::Value(editVideo_->duration).doubleValue() / 1000, std::move(actions));
  actionSheet_->showInView(view().get());
}

void VideoListViewController::dateChanged(double date) {
  // A refused date leaves dateValue_ at the last accepted one, and that is the value done() will
  // use.
  if (date <= base::Clock::now()) {
    ResourceHandler::showToast(kTooEarlyText);
    return;
  }
  dateValue_ = date;
}

void VideoListViewController::done() {
  if (!actionSheet_ || !dateValue_ || !editVideo_) return;
  auto candidate =
      VideoTimeSheet::freePeriod(*dateValue_, base::Value(editVideo_->duration).doubleValue() / 1000, scheduleListArr_);
  // Without a free period nothing is sent, and the sheet stays open for another choice.
  if (!candidate) return;
  // The owning video is reached through this pointer, both when the index is built and when a
  // programme is removed. The candidate joins only the flat list below, so the row does not show
  // it until readSchedules has filed the stored programme.
  candidate->video = editVideo_;
  const std::string channelId = DMStudent::currentChannelId();
  RequestEngineCalls::postRequest(
      base::Value(ApiURL::user("/movie/schedule/%@?video_id=%@&start_time=%@",
                               {channelId, editVideo_->video_id, candidate->start_time})),
      kTaskMsgVideoScheduled);
  // Further choices in this visit are checked against it until the stored list is read again.
  scheduleListArr_.push_back(candidate);
  VideoTimeSheet::close(actionSheet_);
}

void VideoListViewController::cancelSelectTime() { VideoTimeSheet::close(actionSheet_); }

// ---- cancelling a programme ----

void VideoListViewController::refreshVideoTimeList(const std::shared_ptr<DMSchedule>& schedule) {
  // A programme without an id cannot be named to the server or matched with its answer.
  if (!schedule || schedule->schedule_id.empty()) return;
  const std::string channelId = DMStudent::currentChannelId();
  if (channelId.empty()) {
    TLOG_ERROR("%s", kNoChannelLog);
    return;
  }
  // Noted before the request is sent, so that the answer finds it. The id is the key, so asking
  // twice for one programme leaves a single entry.
  cancelling_[schedule->schedule_id] = schedule;
  sendMessage(kTaskMsgDeleteSchedule, base::Value::array({base::Value(channelId), base::Value(schedule->schedule_id)}));
}

// An answer is matched by channel and programme id against the waiting cancellations, so several
// can be under way at once. The entry is dropped on success and failure alike, which lets a failed
// one be asked again.
void VideoListViewController::cancellationAnswered(int result, const base::Value& arg) {
  const std::string channelId = DMStudent::currentChannelId();
  auto asked = std::find_if(cancelling_.begin(), cancelling_.end(), [&](const auto& entry) {
    return requestPathNamesItemAfter(arg, channelId, entry.first);
  });
  if (asked == cancelling_.end()) return;  // another screen's cancellation
  // Copied before the erase, which destroys the key that asked->first refers to.
  const std::string scheduleId = asked->first;
  cancelling_.erase(asked);
  if (result != 0) {
    // The programme is still on the server: it stays on the row.
    ResourceHandler::showToast(kCancelFailedText);
    return;
  }
  removeProgramme(scheduleId);
  ResourceHandler::showToast(kCancelledText);
}

// Takes the programme out of all three lists without another store read. The video's id is looked
// up first, because once the flat list is trimmed nothing there leads from the programme to its
// video. With two programmes the row stays open showing the other one; with one, collapseIfEmpty
// closes it.
void VideoListViewController::removeProgramme(const std::string& scheduleId) {
  auto sameId = [&](const std::shared_ptr<DMSchedule>& s) { return s && s->schedule_id == scheduleId; };
  std::string videoId;
  for (const auto& s : scheduleListArr_) {
    if (sameId(s) && s->video) videoId = s->video->video_id;
  }
  std::erase_if(scheduleListArr_, sameId);
  std::erase_if(*timeListArr_, sameId);
  if (!videoId.empty()) {
    std::erase_if(scheduleListDict_[videoId], sameId);
    collapseIfEmpty(videoId);
  }
  // Reloaded even if no video was found, since the open row's shared list may have changed.
  if (table_) table_->reloadData();
}
