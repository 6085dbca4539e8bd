// WriteSpaceController: the screen on which a user writes a post: text with emoji, and
// pictures, videos, songs, one voice clip and cloud files in the attachment strip. One class
// serves every space the app publishes to; the kind (spaceType) picks the post record and the
// task message that carries it to its publish handler:
//
//   kind 0   a personal space: message type 12 (guest book) 200034, 202 2000045 and 204 2000028
//            with [post, activityId] (messages to a contestant), any other 200009
//   kind 4   the campus hall: a campus-hall record, 700526
//   kind 5   a group: a group record of message type 2004, 700533
//   kind 12  an activity's wall: a campus-hall record of kind 4 and message type 1706, 700526
//
// The composer never waits for an answer: it sends one message and pops itself on the next turn
// of the main loop. It is the base of the comment and topic composers, which replace the
// publishing and the form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/NotificationCenter.h"
#include "Platform/Base/Value.h"
#include "Platform/Kit/TextView.h"
#include "Platform/Media/MusicLibrary.h"
#include "UI/Common/Controllers/StroageControllerDelegate.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/Common/Views/Phiz/PhizsViewsDelegate.h"
#include "UI/Common/Views/PreviewThumbToolBarDelegate.h"
#include "UI/Common/Views/SpaceMessageToolBarViewDelegate.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/Space/Controllers/MusicPickerControllerDelegate.h"

namespace gfx {
class Image;
}
class DMSpace;
class FileData;
class PhizsViews;
class PreviewThumbToolBar;
class SpaceMessageToolBarView;

class WriteSpaceController : public TabrinContainerController,
                             public SpaceMessageToolBarViewDelegate,
                             public PhizsViewsDelegate,
                             public PreviewThumbToolBarDelegate,
                             public DLCImagePickerDelegate,
                             public StroageControllerDelegate,
                             public MusicPickerControllerDelegate,
                             public ui::TextViewDelegate {
  BASE_DECLARE_CLASS(WriteSpaceController)

 public:
  static constexpr int kPersonalSpace = 0;
  static constexpr int kCampusHall = 4;
  static constexpr int kGroupSpace = 5;
  static constexpr int kActivityWall = 12;
  static constexpr int kGuestBookMessage = 12;
  static constexpr int kContestantMessage207 = 202;
  static constexpr int kContestantMessage = 204;
  static constexpr int kGroupPostMessage = 2004;
  static constexpr int kActivityWallMessage = 1706;
  static constexpr int kTopicMessage = 15;
  static constexpr double kToolBarHeight = 70;
  static constexpr double kStripHeight = 40;
  static constexpr double kPhizHeight = 216;
  static constexpr double kStatusBar = 20;
  static constexpr const char* kOneVoiceOnly = "最多只能包含一个语音";
  static constexpr const char* kExportFailed = "%@ 导出失败";
  static constexpr const char* kExportFolder = "Export";

  // init: kind 0, the current user's space.
  WriteSpaceController();
  // initWithSpaceType:spaceOwner: (an empty owner is the current user).
  WriteSpaceController(int spaceType, std::string spaceOwner);
  ~WriteSpaceController() override;
  void didInit() override;

  int spaceType() const { return spaceType_; }
  const std::string& spaceOwner() const { return spaceOwner_; }
  int spaceMessageType() const { return spaceMessageType_; }
  void setSpaceMessageType(int type) { spaceMessageType_ = type; }
  const std::string& activityId() const { return activityId_; }
  void setActivityId(std::string id) { activityId_ = std::move(id); }

  unsigned needCondition() const override { return 1; }
  // {"title": text} sets the screen's title.
  void initWithJS(const base::Value& argument) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void setUpTabrinContainer() override;
  bool handleTabrinBarActionNormalItem(TabrinBarActionItem& item) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // --- the hooks subclasses replace or call ---
  virtual void addViewUI();
  virtual void calculateAllViewPosition(double keyboardHeight);
  virtual void showkeyBordByCode();
  virtual void removeKeyBordByCode();
  virtual void putThumToBarWithImg(std::shared_ptr<gfx::Image> image, std::shared_ptr<FileData> data);
  virtual void popView();
  void exportMusic(const media::MusicLibrary::Item& song);
  void fillCampusSpace(DMSpace& post) const;
  void fillGroupSpace(DMSpace& post) const;

  // --- the post builders: text, the strip's files (and a title and a cover) -> a new post ---
  std::shared_ptr<DMSpace> generatePersonalSpaceWithContentMessage(
      const std::string& text, const std::vector<std::shared_ptr<FileData>>& files) const;
  std::shared_ptr<DMSpace> generatePersonalSpaceWithContentMessage(
      const std::string& text, const std::string& title, const std::vector<std::shared_ptr<FileData>>& files,
      const std::shared_ptr<FileData>& cover) const;
  std::shared_ptr<DMSpace> generateActivitySpaceWithContentMessage(
      const std::string& text, const std::vector<std::shared_ptr<FileData>>& files) const;
  std::shared_ptr<DMSpace> generateClassGroupWithContentMessage(
      const std::string& text, const std::vector<std::shared_ptr<FileData>>& files) const;

  // The strip's files, in strip order.
  std::vector<std::shared_ptr<FileData>> attachedFiles() const;

  // --- the toolbar ---
  void showPhizsViews() override;
  void dismissPhizsViews() override;
  void resetKeyBord(bool flag) override;
  void openCameraWithType(const std::string& type) override;
  void selectFilesInStorage() override;
  void selectMusic() override;
  bool canAddNewFileWithType(std::int32_t type) override;
  void passSyncFile(const std::string& path, std::int32_t type, float duration) override;
  void publishSpace() override;
  void recordAudio() override {}

  // --- the emoji pad ---
  void aPhizMeaning(PhizsViews& panel, const std::string& meaning) override;
  void sendMessage() override;
  using BaseViewController::sendMessage;

  // --- the strip, the pickers ---
  void cleanThumbListener() override;
  void cancelPicker() override {}
  void passFile(const base::Value& row) override;
  void didPickMediaItems(MusicPickerController& picker,
                         const std::vector<media::MusicLibrary::Item>& items) override;
  void mediaPickerDidCancel(MusicPickerController& picker) override;

  const std::shared_ptr<ui::TextView>& spaceTextContentTextView() const { return spaceTextContentTextView_; }
  const std::shared_ptr<SpaceMessageToolBarView>& toolBar() const { return toolBar_; }
  const std::shared_ptr<PhizsViews>& phizsViews() const { return phizsViews_; }
  const std::shared_ptr<PreviewThumbToolBar>& thumbToolBar() const { return thumbToolBar_; }

 protected:
  // The bottom line of the layout rule for a keyboard (or pad) of height k, in the content
  // view's coordinates: the view's height less the content view's top (in the board under the
  // status bar) and k, less the status bar.
  double bottomLine(double keyboardHeight);
  bool stripVisible() const;
  // Tells the toolbar whether the strip needs its room.
  void followStrip();
  // The task message and its argument for a post of this composer; 0 when its kind sends none.
  int taskMessageFor(const std::shared_ptr<DMSpace>& post, base::Value& argument) const;
  std::shared_ptr<DMSpace> buildPost(const std::string& text,
                                     const std::vector<std::shared_ptr<FileData>>& files) const;
  // The content items of a post, in the order the server shows them.
  base::Value contentItems(const std::string& text, const std::string& title,
                           std::vector<std::shared_ptr<FileData>> files,
                           const std::shared_ptr<FileData>& cover) const;
  void attachSong(const std::string& path, const media::MusicLibrary::Item& song);
  // Whether the focus is in this composer's view.
  bool ownsFocus();
  void keyboardWillShow(const base::Notification& note);
  void keyboardWillHide();

  int spaceType_ = kPersonalSpace;
  std::string spaceOwner_;
  int spaceMessageType_ = 0;
  std::string activityId_;
  double keyboardHeight_ = 0;
  std::shared_ptr<ui::TextView> spaceTextContentTextView_;
  std::shared_ptr<SpaceMessageToolBarView> toolBar_;
  std::shared_ptr<PhizsViews> phizsViews_;
  std::shared_ptr<PreviewThumbToolBar> thumbToolBar_;
  std::weak_ptr<ui::Responder> activeField_;
  base::NotificationCenter::ObserverToken keyboardShowToken_;
  base::NotificationCenter::ObserverToken keyboardHideToken_;
};
