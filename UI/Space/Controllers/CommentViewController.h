// CommentViewController: the comments of one post, newest first, as the local store holds them.
// The server's pages go into the comment table through the root (200013 -> 200015, 200014 ->
// 200016), and every store broadcast that touches the table (200015, 200016, 200020) makes the
// list read the store again, so a comment written here shows as soon as its local row exists.
// "发表评论" opens the composer; tapping somebody else's comment answers it.
//
// The screen's own results are told from those of other open pages by the request address
// ("VxUploadModule_url"): one of its path segments must be this post's id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class DMPersonalSpace;
class DMSpaceComments;

class CommentViewController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(CommentViewController)

 public:
  static constexpr const char* kCellIdentifier = "SpaceCommentCell";
  static constexpr int kBallPostMessage = 14;
  static constexpr int kPersonalSpace = 0;
  static constexpr int kCampusHallSpace = 4;
  static constexpr double kLoadMoreDelay = 1.0;

  CommentViewController();
  // initWithSpaceMessage: the first page is asked for as soon as the screen exists.
  explicit CommentViewController(std::shared_ptr<DMPersonalSpace> msg);
  ~CommentViewController() override;
  void didInit() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void writeComment();
  void refreshComment();
  // Store rows -> the list; nil leaves the list as it is. The table reloads either way.
  void updateData(const base::Value& rows);

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  const std::shared_ptr<DMPersonalSpace>& msg() const { return msg_; }
  // The first page's address; empty for a post of a space kind without one.
  const std::string& commentUrl() const { return commentUrl_; }
  const std::vector<std::shared_ptr<DMSpaceComments>>& spaceCommentsArr() const { return spaceCommentsArr_; }

 private:
  void initWithSpaceMessage();
  bool isOwnResult(const base::Value& arg) const;
  void setNoMoreData(bool on);
  void handleNextPage(int result, const base::Value& arg);

  std::shared_ptr<DMPersonalSpace> msg_;
  std::string commentUrl_;
  std::vector<std::shared_ptr<DMSpaceComments>> spaceCommentsArr_;
};
