// The entry screen of the youth-games posting campaign (app component 12, "我和青奥"), open to
// guests too: the campaign picture above five topic rows, each opening that topic's wall, and a
// camera button in the board's own top bar that opens the campaign's posting menu (topic 0's
// tag, which the composer still lets the user change). The board turns the permission answer
// of a text post and the sent posts into toasts.
#pragma once

#include <memory>

#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"

class CampaignPostMenu;
class ShowMainPageController;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class QingAoController : public BaseViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
  BASE_DECLARE_CLASS(QingAoController)

 public:
  static constexpr const char* kCellIdentifier = "VideoListCell";
  static constexpr const char* kTitle = "我的奥运";
  static constexpr const char* kPostedText = "发帖成功";
  static constexpr int kRowCount = 5;
  static constexpr double kRowHeight = 60;

  QingAoController();
  ~QingAoController() override;

  void viewDidLoad() override;
  std::shared_ptr<ui::View> createTableHeaderView();
  void clickCameraPicBtn();
  void showPanMenu();
  void backToMain();
  void handleShowMainPageWithIndex(int choice);
  bool handleMessage(int type, int result, base::Value arg) override;

  int uploadPlace() const { return uploadPlace_; }
  std::shared_ptr<ShowMainPageController> willShowCtr() const;
  const std::shared_ptr<CampaignPostMenu>& postMenu();
  const std::shared_ptr<ui::TableView>& mainTableView() const { return mainTableView_; }
  const std::shared_ptr<ui::Button>& cameraButton() const { return cameraButton_; }
  const std::shared_ptr<ui::Button>& homeButton() const { return homeButton_; }

  // ---- ui::TableViewDataSource / ui::TableViewDelegate ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  int uploadPlace_ = 0;
  std::shared_ptr<CampaignPostMenu> postMenu_;
  std::shared_ptr<ui::TableView> mainTableView_;
  std::shared_ptr<ui::Button> cameraButton_;
  std::shared_ptr<ui::Button> homeButton_;
};
