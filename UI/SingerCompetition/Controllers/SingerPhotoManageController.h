// SingerPhotoManageController: a contestant's photos (and, outside the singer contest, videos)
// of one contest as the album grid. It reads the owner's whole list from the server at
// creation, 24 posts a page, stopping when the server says all, when the engine answers at once
// without a reply, or when a page brings no post not seen before; the grid shows what the
// contest store holds and is drawn again whenever that list changes (2000016, 2000020 and, in
// the singer contest, 2000049). Added photos and videos go up through the outbox (2000043 in
// the singer contest, 2000022 elsewhere, with an overlay of the percent done outside it); a
// running upload can be cancelled on leaving. Deleting every photo is refused before anything
// is sent, as the server refuses deleting the last one (657).
//
// Opened for the current student by name with {"activityID", "activityType"}.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "Platform/Kit/ActionSheet.h"
#include "Platform/Kit/AlertView.h"
#include "UI/Space/Controllers/PicManageController.h"

namespace ui {
class ProgressHUD;
}  // namespace ui

class SingerPhotoManageController : public PicManageController,
                                    public ui::ActionSheetDelegate,
                                    public ui::AlertViewDelegate {
  BASE_DECLARE_CLASS(SingerPhotoManageController)

 public:
  static constexpr float kCropRatio = 1.2f;
  static constexpr int kPageSize = 24;
  static constexpr int kRefusedLastPhoto = 657;
  static constexpr const char* kKeepOnePhotoText = "请确保至少有一张选手图片";
  static constexpr const char* kNothingChosenText = "亲,请选择要删除的照片!";
  static constexpr const char* kAddWhileEditingText = "亲,添加照片或视频需先取消编辑状态哦!";

  SingerPhotoManageController();
  ~SingerPhotoManageController() override;

  void initWithStudent(std::shared_ptr<DMStudent> student, const std::string& activityID, int activityType);
  void initWithJS(const base::Value& argument) override;

  void viewDidLoad() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  void requestPhotoWallInfo() override;
  void configCell(ui::Button& button, std::size_t index) override;
  void browsePhotoFromIndex(std::size_t index) override;
  void commitDelete() override;
  void sendPhotoWithFilePath(const std::string& path, int type) override;
  bool sameEntry(const base::Value& a, const base::Value& b) const override;
  void backToSetting() override;
  void clickToAddNewPic();

  void requestServerBefore();
  void pickPhoto();
  void pickVideo();
  void showProgress(int percent);
  // Reads the grid's posts again and draws it.
  void reloadGrid();

  void didDismissWithButtonIndex(ui::ActionSheet& actionSheet, int buttonIndex) override;
  void didDismissWithButtonIndex(ui::AlertView& alertView, int buttonIndex) override;
  using ui::ActionSheetDelegate::clickedButtonAtIndex;
  using ui::AlertViewDelegate::clickedButtonAtIndex;

  const std::string& activityID() const { return activityID_; }
  void setActivityID(std::string id) { activityID_ = std::move(id); }
  int activityType() const { return activityType_; }
  bool uploading() const { return uploading_; }
  const std::string& uploadingTaskID() const { return uploadingTaskID_; }
  void setUploadingTaskID(std::string id) { uploadingTaskID_ = std::move(id); }
  ui::ProgressHUD* progressHUD() const { return progressHUD_.get(); }

 private:
  bool isSinger() const { return activityType_ == 207; }
  // Whether a page of the list brought a post not seen before (and notes its posts).
  bool pageAddsPosts(const base::Value& reply);
  void wireAddTile();

  std::string activityID_;
  int activityType_ = 0;
  std::shared_ptr<ui::ProgressHUD> progressHUD_;
  bool uploading_ = false;
  std::string uploadingTaskID_;
  std::set<std::string> seenPosts_;
};
