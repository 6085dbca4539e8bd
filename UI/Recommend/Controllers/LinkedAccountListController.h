// What the lists of a linked outside account share (the recommended people of the user's QQ,
// Sina Weibo or Renren account, and that account's own friends): a tab per service, each
// keeping its own list state while the screen lives (rows, next index, first-request flag,
// footer state); the bind footer while the selected service has no account bound; binding an
// authorised account (700004, then 700010 through the binding screen's road, then the bound
// name added and the list loaded); the root's token renewal (700012); and a page the server
// refused because its copy of the authorisation expired (451: toast and authorise again, 700011).
//
// A subclass builds its table in viewDidLoad after this base's tabs, footer and overlay, asks
// for its pages through sendPage (so that only replies to its own requests are taken), and says
// what a 700004 for a service already bound means to it.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Main/View/LoadMoreTableFooterView.h"

class BindFooterView;
class SwitchButton;
struct FriendListPage;
namespace ui {
class ProgressHUD;
}

class LinkedAccountListController : public TabrinContainerController, public LoadMoreTableFooterDelegate {
  BASE_DECLARE_CLASS(LinkedAccountListController)

 public:
  static constexpr double kTabBarHeight = 60;
  static constexpr const char* kExpiredToast = "第三方账号授权过期，请重新授权~~";
  static constexpr const char* kBoundToast = "绑定成功";

  LinkedAccountListController();
  ~LinkedAccountListController() override;

  int weiBoType() const { return weiBoType_; }
  const base::Value& rows() const { return rows_; }
  int requestIndex() const { return requestIndex_; }
  bool authExpired() const { return authExpired_; }
  const std::string& bindingAccount() const { return bindingAccount_; }
  const std::shared_ptr<SwitchButton>& selectedSwitchBtn() const { return selectedSwitchBtn_; }
  const std::shared_ptr<ui::View>& tabBar() const { return tabBar_; }
  const std::shared_ptr<BindFooterView>& footer() const { return footer_; }
  const std::shared_ptr<ui::ProgressHUD>& progressHUB() const { return progressHUB_; }
  // The saved state of a service's tab (an empty dictionary before it was left once).
  base::Value contextDict(int type) const;

  // A service tab was tapped.
  void actionSwitch(SwitchButton& button);
  void store();
  // Answers whether the restored tab still needs its first page.
  bool restore();
  // Hides the bind footer when the selected service has a bound account (then, when asked,
  // requests the next page); otherwise shows it for that service.
  void refreshUserList(bool request);
  // The bind footer's button.
  void actionBind();
  void doBindWithWeiboType(int type);

  bool LoadMoreTableShouldBegin(LoadMoreTableFooterView& footer) override;
  void loadMoreTableFooterDidTriggerLoadMore(LoadMoreTableFooterView& footer) override;

 protected:
  // The service shown first (1 QQ, 2 Sina Weibo, 3 Renren; anything else is Sina Weibo).
  void setWeiBoType(int type);
  // The strip of the three service tabs at the top of the content view, the selected service's
  // tab marked.
  void buildServiceTabs();
  // The paged table over `frame` of the content view (clear, the footer's grey text and dark
  // arrow, this screen as data source and delegates); it becomes loadMoreTableView().
  void buildTable(const gfx::Rect& frame);
  // The bind footer over `frame` of the content view, and the progress overlay.
  void buildBindFooter(const gfx::Rect& frame);
  void buildProgressHUD();

  // The next page of the selected service.
  virtual void requestPage() = 0;
  // 700004 for `type` while the account has a bound account of that type; answers whether the
  // result is claimed.
  virtual bool authorisedWhileBound(int type) = 0;

  // Sends the page request and remembers it as this screen's.
  void sendPage(int messageType, const std::string& url);
  enum class PageReply { NotOurs, OtherService, Current };
  // Whose page a reply is: not asked for by this screen, asked for another service's tab, or
  // the selected service's (a list of one kind only, `perService` false, has no other). The
  // reply's request is forgotten.
  PageReply takePageReply(const base::Value& reply, bool perService = true);
  // A page of the selected service arrived: its rows appended, paging state taken.
  void takePage(const FriendListPage& page, const base::Value& rows);
  // The selected service's page failed: the footer stops; 451 toasts and authorises again.
  void pageFailed(int result);
  void finishLoading();
  void reloadTable();
  // Whether the account's bound names hold the account the manager now reports for the
  // selected service.
  bool boundToAuthorisedAccount() const;
  // Asks the root to authorise the selected service again.
  void authoriseAgain() const;
  // 700004, 700010 and 700012; false for any other type. `claimed` is the answer for the bus.
  bool handleBindMessage(int type, int result, const base::Value& arg, bool& claimed);

  base::Value rows_ = base::Value::array();
  int requestIndex_ = 0;

 private:
  int weiBoType_ = 2;
  base::Value contextDicts_[6];
  std::shared_ptr<ui::View> tabBar_;
  std::shared_ptr<SwitchButton> selectedSwitchBtn_;
  std::shared_ptr<BindFooterView> footer_;
  std::shared_ptr<ui::ProgressHUD> progressHUB_;
  std::string bindingAccount_;
  bool awaitingBind_ = false;
  bool authExpired_ = false;
  // Page requests out, by the list's URL as the reply names it.
  std::map<std::string, int> pendingPages_;
};
