// The channel editor: the cover ("频道头像", from the photo picker, square), the name ("频道名称")
// and the description ("频道描述") of the user's own channel, then "完成". Made plainly it creates
// the channel ("创建频道", 700425); given the user's channel it edits it ("编辑频道", 700426).
// Guests are refused it.
//
// "完成" sends once: while a request is under way it is disabled and presses send nothing; a
// failure enables it again. Only the first answer to the request shows the toast, and success
// closes the editor once, a second after. The cover travels only as a picked file: an edit
// without a new picture names no cover at all.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/FieldInputController.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"

class DMChannel;
namespace ui {
class Button;
class ImageView;
class Label;
class TextView;
}  // namespace ui

// The form's data source and delegate come with the container.
class CreateMyChannelController : public TabrinContainerController,
                                  public DLCImagePickerDelegate,
                                  public ui::ActionSheetDelegate,
                                  public FieldInputDelegate {
  BASE_DECLARE_CLASS(CreateMyChannelController)

 public:
  static constexpr int kNameTag = 1;
  static constexpr int kDescriptionTag = 2;
  static constexpr int kNameLimit = 100;
  static constexpr int kDescriptionLimit = 200;
  static constexpr double kDeclarationWidth = 245;
  static constexpr double kCloseDelay = 1.0;
  static constexpr const char* kAlertTitle = "提示";
  static constexpr const char* kAlertButton = "好,我改";
  static constexpr const char* kNoCover = "频道封面不能为空!~ ";
  static constexpr const char* kNoName = "频道名不能为空!~ ";
  static constexpr const char* kBlankName = "频道名不能为空，请稍做修改!~ ";
  static constexpr const char* kCreated = "亲,新频道创建成功!";
  static constexpr const char* kCreateFailed = "亲,创建出错,请稍后再试!";
  static constexpr const char* kUpdated = "亲,频道更新成功!";
  static constexpr const char* kUpdateFailed = "亲,更新出错,请稍后再试!";

  CreateMyChannelController();
  ~CreateMyChannelController() override;

  // Edit mode with the user's channel (null: create mode).
  void initWithMyChannelData(std::shared_ptr<DMChannel> channel);
  unsigned needCondition() const override { return 1; }

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void actionToDoneCreate();
  void updateDeclaration(const std::string& text);
  void popSelfController();

  // ---- table ----
  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  double heightForFooterInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& tableView, std::size_t section) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // ---- cover sheet, picker, field screens ----
  void clickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override;
  void passSyncFile(const std::string& path, int type, float duration) override;
  bool fieldInputShouldEndInputting(FieldInputController& screen) override;
  void fieldInputDidEndInputting(FieldInputController& screen) override;

  // ---- state ----
  const std::shared_ptr<DMChannel>& channel() const { return channel_; }
  const std::shared_ptr<DMChannel>& modifiedChannel() const { return modifiedChannel_; }
  const std::string& avararURL() const { return avararURL_; }
  bool requestPending() const { return requestPending_; }
  const std::shared_ptr<ui::TableView>& channelInfoTable() const { return channelInfoTable_; }
  const std::shared_ptr<ui::ImageView>& channelAvatar() const { return channelAvatar_; }
  const std::shared_ptr<ui::Label>& channelName() const { return channelName_; }
  const std::shared_ptr<ui::TextView>& channelDeclaration() const { return channelDeclaration_; }
  const std::shared_ptr<ui::Button>& createBtn() const { return createBtn_; }
  const std::shared_ptr<ui::ActionSheet>& coverSheet() const { return coverSheet_; }

 private:
  void initContentView();
  std::shared_ptr<ui::View> createFootView();
  void refuse(const std::string& message);
  void pushFieldInput(const std::string& value, const char* title, int limit, int tag);
  void takeAnswer(int type, int result);

  std::shared_ptr<DMChannel> channel_;
  std::shared_ptr<DMChannel> modifiedChannel_;
  std::string avararURL_;
  bool coverPicked_ = false;
  bool requestPending_ = false;
  bool finished_ = false;
  std::shared_ptr<ui::TableView> channelInfoTable_;
  std::shared_ptr<ui::ImageView> channelAvatar_;
  std::shared_ptr<ui::Label> channelName_;
  std::shared_ptr<ui::TextView> channelDeclaration_;
  std::shared_ptr<ui::Button> createBtn_;
  std::shared_ptr<ui::ActionSheet> coverSheet_;
};
