// A paged list of people the server recommends, of one kind, each row a PersonInfoCell whose
// button opens the friend-request popup and whose tap opens the person's space:
//
//   1 "通讯录好友"     address-book friends  "/campus/student/search/1?index&limit=20&key=<device>"
//   2 "有共同好友的人"  common friends        "/campus/student/search/2?index&limit=20"
//   3 "学长、学妹"     seniors and juniors   "/campus/student/search/3?index&limit=20"
//   4 (no title)       one page only         "/campus/student/search/4?index&limit=20"
//   5 "推荐好友"       people of a linked outside account, a tab per service with the bind
//                      footer (LinkedAccountListController): "/campus/auth/recommend?flag&index&limit=20"
//
// Pages come with 700303 ("recommends": {"index" to send next, "all", "students"}); the screen
// takes only the pages it asked for, and friend-request results (700305) only for the people
// it sent a request to. An address-book upload (700474) asks for the next page.
//
// Opened by class name: {"recommendType": 1 to 4}, or {"weiboType": 1 QQ, 2 Sina Weibo,
// 3 Renren} ("weiBoType" is read too) for the linked-account variant, which starts on that
// service's tab. A guest opening it from a web page is asked to log in first.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "UI/FindFriend/Views/InviteFriendMaskViewDelegate.h"
#include "UI/Recommend/Controllers/LinkedAccountListController.h"

class DMStudent;
class InviteFriendMaskView;

class RecommendedFriendListController : public LinkedAccountListController, public InviteFriendMaskViewDelegate {
  BASE_DECLARE_CLASS(RecommendedFriendListController)

 public:
  static constexpr int kLinkedAccountType = 5;
  static constexpr int kPageSize = 20;
  static constexpr double kRowHeight = 60;
  static constexpr const char* kCellIdentifier = "PairedFieldCell";
  static constexpr const char* kFailedTip = "数据请求失败！";
  static constexpr const char* kSendingToast = "正在发送好友请求...";
  static constexpr const char* kSentToast = "亲,请求发送成功,等待对方确认";
  static constexpr const char* kTimeoutToast = "亲,网络超时,请稍后再试!";
  static constexpr const char* kNotBoundAccountToast = "该授权账号不是绑定账号.\n请重新授权~~";

  RecommendedFriendListController();
  ~RecommendedFriendListController() override;
  void initWithRecommendType(int type);
  void initWithWeiBoType(int type);
  void initWithJS(const base::Value& argument) override;
  unsigned needCondition() const override { return 1; }
  // The title of a kind ("" for 4 and unknown kinds).
  static const char* titleOfType(int type);

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestRecommendFriends();
  // The URL of the next page of the selected list.
  std::string requestURL() const;
  void parseRecommondFriendData(const base::Value& reply);
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

  // The row button: opens the friend-request popup for the row's person.
  void addThePerson(int row);
  void sendInviteFriendData(const base::Value& data) override;
  // The last row of that person waits for confirmation.
  void markWaitConfirm(const std::string& friendId);

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  int recommendType() const { return recommendType_; }
  int nextRequestIndex() const { return requestIndex_; }
  const base::Value& recommendList() const { return rows_; }
  const std::shared_ptr<DMStudent>& addingStudent() const { return addingStudent_; }
  const std::shared_ptr<InviteFriendMaskView>& popup() const { return popup_; }

 protected:
  void requestPage() override { requestRecommendFriends(); }
  bool authorisedWhileBound(int type) override;

 private:
  int recommendType_ = 3;
  std::shared_ptr<DMStudent> addingStudent_;
  std::shared_ptr<InviteFriendMaskView> popup_;
  // Friend requests out, by friend id.
  std::map<std::string, int> pendingRequests_;
};
