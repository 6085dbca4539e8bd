// The page of incoming requests, shown inside a container: people who asked to become friends
// (the user's side still open) and invitations to become close friends, each kind in a
// retractable section that is open exactly while it has rows. A tap on a request opens the
// request card; its accept and reject write the answer into the friend row and hand it to the
// outbox:
//   friend request (4, or no kind)  accept: ustate "2", status "1"      700571
//                                   reject: fstate "0", status "2"      700571
//   close-friend invitation (36)    accept: status "2", fsms/usms "2"   700472
//                                   reject: status "2", fsms/usms "3"   700472
// A row whose answer is on its way (status 1 or 2) ignores taps; settled rows (0) and rows
// whose answer failed (201, 202) can be answered (again).
#pragma once

#include <memory>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/BaseTabrinController.h"
#include "UI/Common/Controllers/RetractableSectionOwner.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/Common/Views/AdvanceTabrinAlertVIew.h"

class GCCustomSectionController;

class StrangeListViewController : public BaseTabrinController,
                                  public TabrinChildViewProtocol,
                                  public RetractableSectionOwner,
                                  public AdvanceAlertDelegate {
  BASE_DECLARE_CLASS(StrangeListViewController)

 public:
  static constexpr double kTitleRowHeight = 44;
  static constexpr double kRequestRowHeight = 63;
  static constexpr const char* kCloseFriendTitle = "密友请求";
  static constexpr const char* kStrangerAlertFormat = "加%@为好友";
  static constexpr const char* kCloseFriendAlertFormat = "和%@开通密友";

  StrangeListViewController();
  // The page's notice for the status bar goes back to "friend request" (type 1).
  ~StrangeListViewController() override;

  // The table at (0, 0, size), the two sections, and the status-bar notices this page shows.
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void viewWillAppear(bool animated) override;
  // Reads both request lists (100028, 100030), opens a section exactly when it has rows, and
  // reloads the table.
  void refresh();
  // Refreshes on stored messages and friend changes; never consumes the result.
  bool handleMessage(int type, int result, base::Value arg) override;

  std::shared_ptr<ui::TableView> tableView() const override { return tableView_; }
  const std::vector<std::shared_ptr<GCCustomSectionController>>& retractableControllers() const {
    return retractableControllers_;
  }
  const base::Value& stranges() const { return stranges_; }
  const base::Value& smsRequestArr() const { return smsRequestArr_; }
  const std::shared_ptr<GCCustomSectionController>& strangeList() const { return strangeList_; }
  const std::shared_ptr<GCCustomSectionController>& smsRequestList() const { return smsRequestList_; }

  // Request card answers.
  void AcceptClick(const base::Value& data) override;
  void RejectClick(const base::Value& data) override;

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<ui::TableView> tableView_;
  std::vector<std::shared_ptr<GCCustomSectionController>> retractableControllers_;
  base::Value stranges_ = base::Value::array();
  base::Value smsRequestArr_ = base::Value::array();
  std::shared_ptr<GCCustomSectionController> strangeList_;
  std::shared_ptr<GCCustomSectionController> smsRequestList_;
};
