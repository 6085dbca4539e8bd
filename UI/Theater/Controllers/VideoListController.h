// The plain video picker "我的视频": one row per name of the user's videos (the first page as
// the server has it, read back from the local store); a tap hands the video to the delegate
// and closes the picker. Without a delegate a tap does nothing.
#pragma once

#include <memory>
#include <vector>

#include "UI/Common/Controllers/ClearContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMVideo;
class LoadMoreFooteredView;
class VideoListController;

class VideoListDelegate {
 public:
  virtual ~VideoListDelegate() = default;
  virtual void videoListController(ui::ViewController& list, const std::shared_ptr<DMVideo>& video) = 0;
};

class VideoListController : public ClearContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(VideoListController)

 public:
  static constexpr const char* kTitle = "我的视频";
  static constexpr const char* kCellIdentifier = "UITableViewCell";

  VideoListController();
  ~VideoListController() override;

  std::shared_ptr<VideoListDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<VideoListDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::vector<std::shared_ptr<DMVideo>>& videoList() const { return videoList_; }
  void setVideoList(std::vector<std::shared_ptr<DMVideo>> list) { videoList_ = std::move(list); }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView&) override {}

  LoadMoreFooteredView* tableView() const { return table_.get(); }

  // The first page of the user's videos, and the user's stored videos, newest first, as the
  // video lists read them.
  static std::string firstPageURL();
  static std::vector<std::shared_ptr<DMVideo>> videosFromRows(const base::Value& rows);

 private:
  std::vector<std::shared_ptr<DMVideo>> videoList_;
  std::weak_ptr<VideoListDelegate> delegate_;
  std::shared_ptr<LoadMoreFooteredView> table_;
};
