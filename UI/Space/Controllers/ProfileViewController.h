// The profile card ("名片"): a user's avatar, name and sex over a table of facts, and under it
// either the strip of the user's album photos (which open in the media browser) or the
// buttons that add the user as a friend or answer the user's friend or close-friend request.
// The user's own card shows its own strip for editing: a long press on a photo puts the
// photos in delete mode (each wobbles with a delete mark); a mark's button deletes that photo
// (700375), a tap beside it ends the mode; the "添加" button under the photos takes a photo
// with the camera and uploads it into the album (700529); the strip is drawn again when the
// photos change.
//
// A child screen: the opener makes it the only child of a container (containerForCard) and
// pushes that. Opened with a student it shows that record and the stored photo rows; opened
// with a personal message it shows the stored record of the other party and asks the server
// for a fresh one. Every stored student of the shown user (700040) reloads it from the store.
// Friend actions leave through the outbox (never as the card's own pending requests, which
// would be cancelled as the card closes), and the card closes right after them.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/Common/Controllers/TabrinChildViewProtocol.h"
#include "UI/FindFriend/Views/InviteFriendMaskViewDelegate.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"
#include "UI/Space/Views/ImageFrameView.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui
class DMPM;
class DMStudent;
class ImageFrameView;
class InviteFriendMaskView;
class TabrinContainerController;
class TabrinNameLabel;

class ProfileViewController : public BaseViewController,
                              public TabrinChildViewProtocol,
                              public InviteFriendMaskViewDelegate,
                              public ImageFrameDelegate,
                              public DLCImagePickerDelegate,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
  BASE_DECLARE_CLASS(ProfileViewController)

 public:
  static constexpr double kHeaderHeight = 80;
  static constexpr double kRowHeight = 40;
  static constexpr double kFooterButtonsHeight = 60;
  static constexpr int kMaxTiles = 8;
  static constexpr const char* kStudentTitle = "名片";
  static constexpr const char* kMessageTitle = "详细资料";
  static constexpr const char* kSendingRequestText = "正在发送好友请求...";
  static constexpr const char* kAddPicTitle = "添加";
  static constexpr const char* kAddPicImage = "setting_add_pic";

  ProfileViewController();
  ~ProfileViewController() override;

  // {"student": a DMStudent} or {"recommandPM": a DMPM}; anything else: the current user.
  void initWithJS(const base::Value& argument) override;
  void initWithStudent(std::shared_ptr<DMStudent> student);
  void initWithRecommandPM(std::shared_ptr<DMPM> message);
  // The plain container with a back item that holds the card as its only child.
  static std::shared_ptr<TabrinContainerController> containerForCard(std::shared_ptr<ProfileViewController> card,
                                                                     const std::string& title);

  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;

  void refreshProfile();
  void requestPhotoWallInfo();
  void createTableFootView();
  void actionAddFriend();
  void ignoreFriend();
  void sendInviteFriendData(const base::Value& data) override;
  void clickPicWall(int tag);
  void popBack();

  bool handleMessage(int type, int result, base::Value arg) override;

  // The own strip's editing: a long press begins it; the tiles' delegate ends it or deletes.
  void holdPic(ui::GestureRecognizer& press);
  void quitEditStatus() override;
  void deletePic(int index) override;
  bool photoIsEdit() const { return photoIsEdit_; }
  // The add button's action: the camera, whose photo passSyncFile uploads.
  void addPicToWall();
  void passSyncFile(const std::string& path, int type, float duration) override;
  // The own strip's add button (none on another user's card).
  const std::shared_ptr<ui::Button>& addPicButton() const { return addPicButton_; }

  // The title and value of a row of the facts table.
  std::pair<std::string, std::string> fieldAtRow(std::size_t row) const;
  std::size_t rowCount() const;

  const std::shared_ptr<DMStudent>& student() const { return student_; }
  const std::shared_ptr<DMPM>& recommandPM() const { return recommandPM_; }
  const base::Value& photoWallArray() const { return photoWallArray_; }
  const std::vector<std::shared_ptr<ImageFrameView>>& photoWallButtonArray() const { return photoWallButtonArray_; }
  const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<ui::ImageView>& headImageView() const { return headImageView_; }
  const std::shared_ptr<TabrinNameLabel>& nameLabel() const { return nameLabel_; }
  const std::shared_ptr<ui::ImageView>& sexImageView() const { return sexImageView_; }
  const std::shared_ptr<InviteFriendMaskView>& inviteView() const { return inviteView_; }
  // The footer's buttons, left to right (none for the photo strip).
  std::vector<std::shared_ptr<ui::Button>> footerButtons() const;

  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

 private:
  bool isOwnCard() const;
  base::Value facts() const;
  // The message's row with the friend entry's row over it.
  base::Value actionRow() const;
  std::shared_ptr<ui::View> addFriendFootView(double width);
  std::shared_ptr<ui::View> photoStripFootView(double width, bool editable);
  // Puts each tile in delete mode or out of it as `photoIsEdit_` and its row say.
  void applyEditStatus();
  // Sends a friend action through the outbox, closes, then tells the live screens.
  void finishFriendAction(int type, const base::Value& row, int broadcast);

  std::shared_ptr<DMStudent> student_;
  std::shared_ptr<DMPM> recommandPM_;
  base::Value photoWallArray_ = base::Value::array();
  std::vector<std::shared_ptr<ImageFrameView>> photoWallButtonArray_;
  std::shared_ptr<ui::TableView> tableView_;
  std::shared_ptr<ui::ImageView> headImageView_;
  std::shared_ptr<TabrinNameLabel> nameLabel_;
  std::shared_ptr<ui::ImageView> sexImageView_;
  std::shared_ptr<InviteFriendMaskView> inviteView_;
  std::vector<std::shared_ptr<ui::Button>> footerButtons_;
  std::shared_ptr<ui::Button> addPicButton_;
  bool built_ = false;
  bool photoIsEdit_ = false;
};
