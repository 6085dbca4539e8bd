// MajorActivityCommentController: an activity's comment wall, the activity posts of message
// type 1706 in the activity's group, newest first, under a bar that opens the composer and,
// when the opener names a lottery picture, a banner that opens the lottery page.
//
// The wall lists what the campus-post table holds for the group (700122) at once and asks the
// server for the first page (50 posts, 700480), whose save (700121) replaces the group's stored
// posts. An older page (30 posts from the last listed one, 700481) is saved with 700124, which
// adds it to what is stored: the newer posts stay listed above it. Every save and every local
// change of the table (700370) reads the group's posts again. Replies of other screens'
// requests and rows of other owners are left alone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMActivity;
class DMCampusSpace;
namespace ui {
class Button;
}

class MajorActivityCommentController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(MajorActivityCommentController)

 public:
  static constexpr int kCommentMessageType = 1706;
  static constexpr int kFirstPageLimit = 50;
  static constexpr int kPageLimit = 30;
  static constexpr double kBarHeight = 40;
  static constexpr double kBannerRatio = 0.18;
  static constexpr double kLoadMoreDelay = 1.0;
  static constexpr const char* kBarText = "说点趣事吧...";
  static constexpr const char* kFailedTip = "数据请求失败！";
  static constexpr const char* kNoMoreTip = "没有更新数据";

  MajorActivityCommentController();
  ~MajorActivityCommentController() override;

  // Reads the stored posts and asks for the first page.
  void initWithMajorActivityData(std::shared_ptr<DMActivity> activity);
  // Screens opened by name: {"activityData": a DMActivity, "title", "commentType", "lotteryLogo"}.
  void initWithJS(const base::Value& argument) override;
  unsigned needCondition() const override { return 1; }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void actionLottery();
  void actionPublish();
  void loadHeaderView();
  void requestActivityCommentData();
  void updateData(const base::Value& rows);
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<DMCampusSpace>>& commentInfoArr() const { return commentInfoArr_; }
  const std::shared_ptr<DMActivity>& activity() const { return activity_; }
  int selectedIndex() const { return selectedIndex_; }
  int commentType() const { return commentType_; }
  void setCommentType(int type) { commentType_ = type; }
  const std::string& lotteryLogo() const { return lotteryLogo_; }
  void setLotteryLogo(std::string logo) { lotteryLogo_ = std::move(logo); }
  const std::shared_ptr<ui::View>& headerView() const { return headerView_; }
  const std::shared_ptr<ui::Button>& publishButton() const { return publishButton_; }
  const std::shared_ptr<ui::Button>& bannerButton() const { return bannerButton_; }

 private:
  std::string groupId() const;
  bool isOwnReply(const base::Value& arg, const std::string& url) const;
  void endLoading();

  std::shared_ptr<DMActivity> activity_;
  std::vector<std::shared_ptr<DMCampusSpace>> commentInfoArr_;
  int selectedIndex_ = -1;
  int commentType_ = 12;
  std::string lotteryLogo_;
  std::string firstPageURL_;
  std::string olderPageURL_;
  std::shared_ptr<ui::View> headerView_;
  std::shared_ptr<ui::Button> publishButton_;
  std::shared_ptr<ui::Button> bannerButton_;
};
