// PicManageController: one user's album photos as a grid of square thumbnails, three to a row
// on a 96-point pitch. The album is never asked of the server: the screen reads the owner's rows
// of the local photo table (700176, shown only with status 0) and reloads on 700374, which the
// upload (700529) and delete (700375) handlers broadcast after each change of that table.
// Outside edit mode a tap opens the photo browser at that photo. On one's own album an add tile
// follows the photos (the photo menu, then the picker with the crop ratio in force) and the
// edit button switches to edit mode, where taps mark photos (marks in the order made) and
// "删除" sends one delete per marked photo; "取消" leaves edit mode. Success is told only when
// the server has confirmed an upload or a delete, a failure as a failure.
//
// Subclasses (albums of other records) may fill picArray() with their own entries and override
// requestPhotoWallInfo, configCell, browsePhotoFromIndex, commitDelete, sendPhotoWithFilePath
// and sameEntry; the grid, the marks and the add tile work on any entries.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Common/Controllers/TabrinContainerController.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"

namespace ui {
class Button;
class ScrollView;
class View;
}  // namespace ui

class DMStudent;

class PicManageController : public TabrinContainerController, public DLCImagePickerDelegate {
  BASE_DECLARE_CLASS(PicManageController)

 public:
  static constexpr int kTileTag = 6000;
  static constexpr int kMarkTagOffset = 2200;  // a tile's delete mark: its button's tag + this
  static constexpr double kTilePitch = 96;
  static constexpr double kTileSide = 93;
  static constexpr int kPhotoMessageType = 1603;
  static constexpr const char* kSuccessText = "亲,照片操作成功!";
  static constexpr const char* kUploadFailedText = "亲,上传超时,请稍后再试!";
  static constexpr const char* kDeleteFailedText = "亲,照片删除失败,请稍后再试!";
  static constexpr const char* kNothingMarkedText = "亲,请选择要删除的照片!";
  static constexpr const char* kAddWhileEditingText = "亲,添加照片需先取消编辑状态哦!";
  static constexpr const char* kMenuTitle = "图片";
  static constexpr const char* kLibraryRow = "从相册选取";
  static constexpr const char* kCameraRow = "拍照片";

  PicManageController();
  ~PicManageController() override;

  // The current user's album.
  void init();
  // The album of `student`; null is the current user's.
  void initWithStudent(std::shared_ptr<DMStudent> student);
  // By class name: {"student": a DMStudent} (anything else: the current user's album).
  void initWithJS(const base::Value& argument) override;

  bool isMyPhotoWall() const;

  void setUpTabrinContainer() override;
  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;

  // Reloads picArray from the local photo table: an array read replaces it (an empty one
  // empties it), a missing read keeps it; the selection keeps only entries still there.
  virtual void requestPhotoWallInfo();
  // Rebuilds the grid from picArray (the marks of selected entries are laid again).
  void updatePicGroupData();
  // Loads entry `index` into its thumbnail button.
  virtual void configCell(ui::Button& button, std::size_t index);
  virtual void browsePhotoFromIndex(std::size_t index);
  virtual void commitDelete();
  virtual void sendPhotoWithFilePath(const std::string& path, int type);
  // Whether two entries are one photo (rows of the photo table: the same message id).
  virtual bool sameEntry(const base::Value& a, const base::Value& b) const;

  // Actions.
  void editMyPics();
  void clickToDetailView(ui::Button& button);
  void viewTapped(ui::View& mark);
  virtual void backToSetting();
  void clickToAddNewPic();
  // Row 0 the library ("localPic"), row 1 the camera ("image"); any other row nothing.
  void openPickerForMenuRow(int row);

  void passSyncFile(const std::string& path, int type, float duration) override;

  const std::shared_ptr<DMStudent>& student() const { return student_; }
  base::Value& picArray() { return picArray_; }
  base::Value& selectPicArray() { return selectPicArray_; }
  bool isEditing() const { return isEditing_; }
  void setIsEditing(bool editing) { isEditing_ = editing; }
  bool canEdit() const { return canEdit_; }
  float cropPhotoRatio() const { return cropPhotoRatio_; }
  void setCropPhotoRatio(float ratio) { cropPhotoRatio_ = ratio; }
  ui::ScrollView* picScrollView() const { return picScrollView_.get(); }
  ui::Button* editBtn() const { return editBtn_.get(); }
  ui::Button* backBtn() const { return backBtn_.get(); }
  ui::Button* addTile() const { return addTile_.get(); }
  // The thumbnail button of entry `index` (null when there is none).
  ui::Button* tileButton(std::size_t index) const;
  // The delete mark on that button (null when unmarked).
  ui::View* markOf(std::size_t index) const;

 private:
  std::size_t indexInPicArray(const base::Value& entry) const;
  void laySelectionMark(ui::Button& button);
  void removeFromSelection(const base::Value& entry);
  bool hasShownEntry() const;

  std::shared_ptr<DMStudent> student_;
  base::Value picArray_ = base::Value::array();
  base::Value selectPicArray_ = base::Value::array();
  std::shared_ptr<ui::ScrollView> picScrollView_;
  std::shared_ptr<ui::Button> editBtn_;
  std::shared_ptr<ui::Button> backBtn_;
  std::shared_ptr<ui::Button> addTile_;
  float cropPhotoRatio_ = 1.0f;
  bool isEditing_ = false;
  bool canEdit_ = false;
  bool initialised_ = false;
};
