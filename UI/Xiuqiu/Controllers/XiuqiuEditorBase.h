// What the ball editor and the hand-holding editor share: a form table whose sections are
// view slots (a section has one row while its slot holds a view; row = view height + 10), the
// photo menu and picker, the @-friend picker with its avatar rows, the voice row fed by the
// hold-to-talk bar, the text checks and the content items both posts start with. Each editor
// says which slot is the voice row and which the avatar rows, and what a picked photo does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Kit/GestureRecognizer.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/Group/InviteFriendDelegate.h"
#include "UI/Main/View/RecordBox.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui
class AddAtView;
class ContentInfo;
class DMFriend;
class DMSpace;
class LimitedTextView;
class VoiceControl;

// The table's delegate and data source answers are the screen framework's, overridden here.
class XiuqiuEditorBase : public TabrinContainerController,
                         public DLCImagePickerDelegate,
                         public InviteFriendDelegate,
                         public RecordBoxDelegate,
                         public ui::GestureRecognizerDelegate {
  BASE_DECLARE_CLASS(XiuqiuEditorBase)

 public:
  static constexpr const char* kEmptyText = "介绍内容不能为空~";
  static constexpr const char* kShortText = "介绍内容不能少于8个字~";
  static constexpr const char* kNoPhoto = "请添加一张图片";
  static constexpr const char* kPhotoMenuTitle = "Show帖";
  static constexpr std::size_t kMinTextLength = 8;
  static constexpr std::uint32_t kMaxTextLength = 140;
  static constexpr int kFriendTagBase = 300;
  static constexpr const char* kCellIdentifier = "UITableViewCell";

  XiuqiuEditorBase();
  ~XiuqiuEditorBase() override;

  // ---- the slot table ----
  // Stores the view in an empty slot and fades its row in (then scrolls to it); a filled
  // slot only reloads its row, so a changed height or content shows.
  void addView(const std::shared_ptr<ui::View>& view, std::size_t index);
  // Fades the slot's row out and empties it; an empty slot is left alone.
  void removeViewAtIndex(std::size_t index);
  const std::vector<std::shared_ptr<ui::View>>& viewArray() const { return viewArray_; }

  std::size_t numberOfSectionsInTableView(ui::TableView& tableView) override;
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

  // ---- photo menu ----
  // "从相册选取" or "拍照片", then the picker with this screen as its delegate.
  void showPhotoMenu();
  void openPicker(int row);

  // ---- friends ----
  void addAtFriends();
  void confirmInviteFriend(const base::Value& dic) override;
  void refreshAtView();
  void removeFriend(int tag);
  // The avatar area's height for that many friends: rows of six, 45 apart from y 21.
  static double atViewHeight(std::size_t friends);
  // Where friend i's avatar sits in the avatar area.
  static gfx::Rect friendAvatarFrame(std::size_t i);

  // ---- voice ----
  using RecordBoxDelegate::didRecordFinish;
  void didRecordFinish(const std::string& path, float duration) override;
  void publishVoice() override { publish(); }
  void showVoiceControl();
  void actionDeleteVoice();

  // A picked photo; only a picture among the app's own files is taken.
  void passSyncFile(const std::string& path, int type, float duration) override = 0;

  // ---- typing ----
  void actionTap();
  bool shouldReceiveTouch(ui::GestureRecognizer& recognizer, ui::Touch& touch) override;
  std::string typedText() const;

  // ---- publishing ----
  virtual void publish() = 0;
  // The text and photo checks in their order; false after toasting the first that fails.
  bool checkTextAndPhoto(bool hasPhoto) const;
  // The photo item, the own clip (when recorded), what the editor adds (the ball's number),
  // the mentions and the text with "@name(id)" per friend (when not blank), as the post's
  // record of that message type.
  std::shared_ptr<DMSpace> makePost(const std::shared_ptr<ContentInfo>& photo, const std::shared_ptr<ContentInfo>& extra,
                                    int messageType) const;
  // A picked photo as a post's photo item.
  static std::shared_ptr<ContentInfo> photoItem(const std::string& path);
  // The pictures' and clips' picker and recorder leave the screen; popping it is the last act.
  void closeEditor();

  std::vector<std::shared_ptr<DMFriend>> atFrindsArr;
  std::shared_ptr<ContentInfo> voiceContent;  // the user's own clip

  ui::TableView* editTable() const { return editTable_.get(); }
  LimitedTextView* textView() const { return textView_.get(); }
  AddAtView* addAtView() const { return addAtView_.get(); }
  ui::ImageView* atView() const { return atView_.get(); }
  VoiceControl* voiceControl() const { return voiceControl_.get(); }
  RecordBox* recordBox() const { return recordBox_.get(); }

  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 protected:
  // The slots: how many, and which holds the voice row and which the avatar rows.
  virtual std::size_t slotCount() const = 0;
  virtual std::size_t voiceSlot() const = 0;
  virtual std::size_t atSlot() const = 0;

  // Built by the editors in viewDidLoad.
  // The form over the content area less `bottomInset`, an empty footer; the editor adds its header.
  void buildTable(double bottomInset);
  void buildRecordBox(const std::string& publishTitle);
  void buildTextView(const std::string& placeholder);
  void buildAddAtView(double height);
  std::shared_ptr<ui::View> textSlotView() const;
  std::shared_ptr<ui::View> addAtSlotView() const;

 private:
  std::shared_ptr<XiuqiuEditorBase> selfPtr();

  std::vector<std::shared_ptr<ui::View>> viewArray_;
  std::shared_ptr<ui::TableView> editTable_;
  std::shared_ptr<LimitedTextView> textView_;
  std::shared_ptr<AddAtView> addAtView_;
  std::shared_ptr<ui::ImageView> atView_;
  std::shared_ptr<VoiceControl> voiceControl_;
  std::shared_ptr<RecordBox> recordBox_;
};
