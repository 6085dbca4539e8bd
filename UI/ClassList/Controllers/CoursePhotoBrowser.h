// The course photos of one timetable's owner, full screen, one photo page per post. A course
// photo is a personal post of message type 10; the list is fetched once when the browser loads
// (800008, at most 100, kept when the reply is its own) and shown from the stored rows (800013)
// after every store (800009) and every photo change (800012).
//
// The owner adds photos from the picker (800010 stores a provisional post at once, so the new
// page shows from the local file) and deletes the photo on the page shown (800011, no asking).
// An own empty album shows a centred add button once the fetch succeeded; another user's empty
// album says so and closes after 2 seconds, only while the browser is still on top (leaving or
// covering it cancels the closing). A failed fetch shows nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "UI/Browser/Controller/TabrinResourceBrowser.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"

namespace ui {
class Button;
}
class DMPersonalSpace;
class TabrinResource;

class CoursePhotoBrowser : public TabrinResourceBrowser, public DLCImagePickerDelegate {
  BASE_DECLARE_CLASS(CoursePhotoBrowser)

 public:
  static constexpr int kCoursePhotoMessageType = 10;
  static constexpr const char* kLoadingText = "加载中...";
  static constexpr const char* kNoPhotosToast = "该同学暂未上传课程照...";
  static constexpr const char* kAddTitle = "还没上传课程照\n点击添加";
  static constexpr double kCloseDelay = 2;

  CoursePhotoBrowser();
  ~CoursePhotoBrowser() override;

  void initWithUserID(const std::string& userID);
  // {"user_id": owner}.
  void initWithJS(const base::Value& argument) override;

  void viewDidLoad() override;
  void viewDidDisappear(bool animated) override;
  bool handleMessage(int type, int result, base::Value arg) override;

  void requestCoursePhotoList();
  void loadCoursePhotoList();
  // Rebuilds the pages from photoList(), then the add button, the toast and the closing.
  void reloadCoursePhotos();
  bool isMyCourse() const;

  void actionAddPhoto();
  void actionDeletePhoto();
  void popBack();

  // ---- the pages ---------------------------------------------------------------------------
  using TabrinResourceBrowser::resourceAtIndex;
  unsigned numberOfResourcesInResourceBrowser(VXResourceBrowser& browser) override;
  std::shared_ptr<VXResource> resourceAtIndex(VXResourceBrowser& browser, unsigned index) override;
  std::shared_ptr<VXResourcePage> resourcePageAtIndex(VXResourceBrowser& browser, unsigned index) override;
  bool answersCaptionViews() const override { return false; }
  std::vector<std::shared_ptr<ui::View>> userToolbarItems() override;

  // ---- the picker --------------------------------------------------------------------------
  void passSyncFile(const std::string& path, int type, float duration) override;

  const std::string& user_id() const { return user_id_; }
  const std::vector<std::shared_ptr<DMPersonalSpace>>& photoList() const { return photoList_; }
  bool requested() const { return requested_; }
  ui::Button* addPhotoBtn() const { return addPhotoBtn_.get(); }
  ui::Button* deleteItem() const { return deleteItem_.get(); }
  ui::Button* addItem() const { return addItem_.get(); }

 private:
  std::string user_id_;
  std::vector<std::shared_ptr<DMPersonalSpace>> photoList_;
  std::vector<std::shared_ptr<TabrinResource>> photos_;
  bool requested_ = false;
  bool closing_ = false;
  std::shared_ptr<ui::Button> addPhotoBtn_;
  std::shared_ptr<ui::Button> deleteItem_;
  std::shared_ptr<ui::Button> addItem_;
};
