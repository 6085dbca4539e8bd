// "我的", the theater home's tab of the user's own theater. It finds out whether the user owns
// a channel: what the store knows shows at once, and the server is asked ("/movie/channel/my").
// Without a channel it shows a picture and "创建我的频道" (the channel editor); with one, a menu
// of "我的频道" (the channel's page in edit mode), "直播上传" (the upload form), "编辑频道" (the
// editor with the channel) and "我的视频" (the user's videos). Under both faces a text button
// opens the web upload site (the setting "theater_upload_site") in the system browser.
//
// The page re-reads the store after every save of the user's channels, every edit of a channel,
// every change of a channel's programmes and every successful creation, so a channel just made
// shows as the menu at once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"

class DMChannel;
namespace ui {
class Button;
class Label;
class ProgressHUD;
}  // namespace ui

class MyTheaterController : public BaseViewController,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public TabrinChildViewProtocol {
  BASE_DECLARE_CLASS(MyTheaterController)

 public:
  enum State { kUnknown = 0, kHasChannel = 1, kNoChannel = 2 };
  static constexpr const char* kUploadSiteSetting = "theater_upload_site";
  static constexpr const char* kWebLinkFormat = "使用WEB版上传视频更方便哦~\n%@";
  static constexpr const char* kLoadingText = "正在获取我的频道信息~";
  static constexpr const char* kFailureText = "获取我的频道信息失败~";
  static constexpr const char* kCreateTitle = "创建我的频道";
  static constexpr const char* kUploadTitle = "直播上传";
  static constexpr double kLinkHeight = 60;

  MyTheaterController();
  ~MyTheaterController() override;
  void didInit() override;

  void requestMyChannel();
  void updateMyChannel();
  void updateViews();
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void actionWebLink();
  void actionCreateChannel();
  void reportFailure();
  static std::string uploadSiteAddress();

  // ---- menu ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForHeaderInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ---- state ----
  const std::vector<std::string>& menuArr() const { return menuArr_; }
  const std::shared_ptr<DMChannel>& myChannel() const { return myChannel_; }
  int myChannelState() const { return myChannelState_; }
  bool requestFinish() const { return requestFinish_; }
  bool requestSuccess() const { return requestSuccess_; }
  bool failureReported() const { return failureReported_; }
  const std::shared_ptr<ui::ProgressHUD>& progressView() const { return progressView_; }
  const std::shared_ptr<ui::View>& noChannelView() const { return noChannelView_; }
  const std::shared_ptr<ui::TableView>& myTheaterTable() const { return myTheaterTable_; }
  const std::shared_ptr<ui::Button>& webLinkButton() const { return webLinkButton_; }
  const std::shared_ptr<ui::Button>& createButton() const { return createButton_; }
  const std::shared_ptr<ui::Label>& webLinkText() const { return webLinkText_; }

 private:
  void loadNoChannelView();
  void loadMyTheaterTable();
  void showProgress(const std::string& text);
  void hideProgress();
  void openChannelEditor(std::shared_ptr<DMChannel> channel);

  std::vector<std::string> menuArr_;
  std::shared_ptr<DMChannel> myChannel_;
  int myChannelState_ = kUnknown;
  bool requestFinish_ = false;
  bool requestSuccess_ = false;
  bool failureReported_ = false;
  bool isViewing_ = false;
  std::shared_ptr<ui::ProgressHUD> progressView_;
  std::shared_ptr<ui::View> noChannelView_;
  std::shared_ptr<ui::TableView> myTheaterTable_;
  std::shared_ptr<ui::Button> webLinkButton_;
  std::shared_ptr<ui::Button> createButton_;
  std::shared_ptr<ui::Label> webLinkText_;
};
