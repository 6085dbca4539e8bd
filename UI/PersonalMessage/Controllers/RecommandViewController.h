// "朋友推荐信息": the people recommended to the user as friends (friends on outside services,
// phone contacts) and the friend and close-friend requests exchanged with other users, one row
// per person and kind, newest first. The screen shows what is stored (100043), asks the server
// for new recommendation messages (100041), deletes the messages it will never show (100034,
// oldest first), and marks every recommendation message read when it leaves (100049).
//
// Which stored rows make an entry (one person's rows; the newest row of each kind 0 to 4 wins,
// equal times keep the row read first):
//   kind 0  friend row present, a state not 0   shown
//           friend row present, all states 0    deleted
//           friend row not arrived yet          hidden (kept: the friend sync may bring it)
//   kind 4  contacts read, number in them       shown, named from the contacts
//           contacts read, number not in them   deleted
//           contacts not readable / not read    hidden (kept: nothing is known about them)
//   kinds 1 to 3                                shown
//   other kinds                                 hidden
// Rows that lose to a newer row of their kind are deleted (kinds 0 to 4).
//
// The operation button ("添加", "接受"), first match:
//   their close-friend state 2, ours 0   accept the close friendship     700471
//   their friend state 2, ours 0         accept the friendship           700571
//   otherwise                            the friend-request popup        700305 (+ 700469)
// A result of 700305, 700471 or 700571 ends the operation; on success an entry of kinds 1 to 4
// is deleted (100033). The profile card's rejections report through 100051/100052 and 700572
// or 700472.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/FindFriend/Views/InviteFriendMaskViewDelegate.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class AddressBookManager;
class DMPM;
class InviteFriendMaskView;
class LoadMoreFooteredView;
namespace ui {
class Button;
class ProgressHUD;
}  // namespace ui

class RecommandViewController : public TabrinContainerController,
                                public InviteFriendMaskViewDelegate,
                                public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(RecommandViewController)

 public:
  static constexpr const char* kTitle = "朋友推荐信息";
  static constexpr const char* kEmptyText = "亲,暂无好友推荐,您可以通过<加好友>寻找更多好友";
  static constexpr const char* kWaitText = "请稍后...";
  static constexpr const char* kSendingRequestText = "正在发送好友请求...";
  static constexpr const char* kRejectFriendFailedText = "拒绝好友请求失败!";
  static constexpr const char* kRejectCloseFriendFailedText = "拒绝密友请求失败!";
  static constexpr const char* kAddFriendScreen = "AddNewFriendViewController";
  static constexpr const char* kProfileScreen = "ProfileViewController";
  static constexpr const char* kProfileTitle = "详细资料";
  static constexpr const char* kCellIdentifier = "RecommandUserCell";
  static constexpr int kPageLimit = 40;
  static constexpr double kEmptyHeaderHeight = 50;
  static constexpr double kEmptyLabelHeight = 30;

  // The stored rows turned into what the screen shows and what it deletes.
  struct Reduction {
    std::vector<std::shared_ptr<DMPM>> entries;  // newest first
    std::vector<std::string> deletions;          // message ids, oldest first
  };

  RecommandViewController();
  ~RecommandViewController() override;
  void didInit() override;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  void willMoveToParentViewController(ui::ViewController* parent) override;

  void findFriend();
  void requestFromDB();
  void requestRecommandUserPM();
  void markRead();
  // Rebuilds the list from the rows of 100043 and deletes what it will never show.
  void updateWithData(const base::Value& rows);
  // `book` may be null (no contacts manager): kind-4 rows are then hidden.
  static Reduction reduce(const base::Value& rows, const AddressBookManager* book);
  // The operation button of the row `tag`.
  void actionOperation(int tag);
  void sendInviteFriendData(const base::Value& data) override;

  bool handleMessage(int type, int result, base::Value arg) override;

  // The footer follows scrolling but this list is never paged.
  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;
  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  const std::vector<std::shared_ptr<DMPM>>& recommendList() const { return recommendList_; }
  const std::shared_ptr<DMPM>& operatingPM() const { return operatingPM_; }
  ui::ProgressHUD* progressHUB() const { return progressHUB_.get(); }
  LoadMoreFooteredView* tableView() const { return tableView_.get(); }
  InviteFriendMaskView* inviteView() const { return inviteView_.get(); }

 private:
  std::shared_ptr<ui::View> createHeadView() const;
  void showOverlay();
  void hideOverlay();
  // Ends the operation in flight with the result of `type`.
  void finishOperation(int type, int result);

  std::shared_ptr<LoadMoreFooteredView> tableView_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::shared_ptr<InviteFriendMaskView> inviteView_;
  std::shared_ptr<AddressBookManager> addressBookManager_;
  std::vector<std::shared_ptr<DMPM>> recommendList_;
  std::shared_ptr<DMPM> operatingPM_;
};
