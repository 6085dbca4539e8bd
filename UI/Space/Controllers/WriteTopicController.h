// WriteTopicController: the screen on which a user contributes a topic to the home page's topic
// list: a title, a text, at least one picture, and a cover cut from the first picture to a
// landscape (3:1) or portrait (3:4) frame by the picker; sent anonymously or not, for review.
//
// The topic is a kind-0 post of message type 15 whose items are, in order: the text, the
// cover marker (41), the title (12), the cover picture, every strip file in strip order (the
// first picture is therefore carried twice: cropped as the cover, and whole) and the special
// emoji. It goes out as 700095 with [topic, anonymous flag].
//
// The cover picker is the only road that publishes: isTakeCover is set once the picker is on
// screen and reset on every road out of it, so no later attachment ever sends the topic.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/TextField.h"
#include "UI/Space/Controllers/WriteSpaceController.h"

namespace ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace ui
class TabrinHorizontalButton;

class WriteTopicController : public WriteSpaceController,
                             public ui::TextFieldDelegate,
                             public ui::ActionSheetDelegate {
  BASE_DECLARE_CLASS(WriteTopicController)

 public:
  static constexpr const char* kSendTitle = "申请审核";
  static constexpr const char* kNoTitle = "请填写话题标题";
  static constexpr const char* kNoText = "请填写话题内容";
  static constexpr const char* kNoPicture = "至少上传一张图片";
  static constexpr const char* kNoEmojiInTitle = "标题暂不支持表情";
  static constexpr const char* kCoverSheetTitle = "请选择封面版式";
  static constexpr const char* kLandscape = "横版";
  static constexpr const char* kPortrait = "竖版";
  static constexpr const char* kCoverNotOnPhone = "封面图片需要先保存到手机";
  static constexpr const char* kCoverTip = "您上传的第一张图片经过剪切后会成为话题封面哦~";
  static constexpr float kLandscapeRatio = 3.0f;
  static constexpr float kPortraitRatio = 0.75f;

  WriteTopicController();
  ~WriteTopicController() override;

  void setUpTabrinContainer() override;
  bool handleTabrinBarActionNormalItem(TabrinBarActionItem& item) override;
  void viewDidLoad() override;
  void addViewUI() override {}
  void calculateAllViewPosition(double keyboardHeight) override;
  void showkeyBordByCode() override;
  void removeKeyBordByCode() override;
  void putThumToBarWithImg(std::shared_ptr<gfx::Image> image, std::shared_ptr<FileData> data) override;
  void cleanThumbListener() override;

  void actionAnonymous();
  void publishSpace() override;
  void takeCover();
  static bool haveImag(const std::vector<std::shared_ptr<FileData>>& files);
  void clickedButtonAtIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;

  void passSyncFile(const std::string& path, std::int32_t type, float duration) override;
  void cancelPicker() override;
  void pickerDidFail(int type) override;

  void aPhizMeaning(PhizsViews& panel, const std::string& meaning) override;
  bool textFieldShouldBeginEditing(ui::TextField& field) override;
  bool textViewShouldBeginEditing(ui::TextView& view) override;
  void scrollViewPerform();
  void pop();

  bool isAnonymous() const { return isAnonymous_; }
  bool isTakeCover() const { return isTakeCover_; }
  const std::shared_ptr<FileData>& coverFile() const { return coverFile_; }
  const std::shared_ptr<ui::TextField>& titleView() const { return titleView_; }
  const std::shared_ptr<ui::ScrollView>& scroll() const { return scroll_; }
  const std::shared_ptr<ui::Label>& tipLB() const { return tipLB_; }
  const std::shared_ptr<TabrinHorizontalButton>& anonymousBtn() const { return anonymousBtn_; }

 private:
  void showAlert(const std::string& message, const std::string& button);
  void updateContentSize();

  std::shared_ptr<ui::TextField> titleView_;
  std::shared_ptr<ui::ScrollView> scroll_;
  std::shared_ptr<ui::ImageView> textBox_;
  std::shared_ptr<ui::Label> tipLB_;
  std::shared_ptr<TabrinHorizontalButton> anonymousBtn_;
  bool isAnonymous_ = false;
  bool isTakeCover_ = false;
  std::shared_ptr<FileData> coverFile_;
};
