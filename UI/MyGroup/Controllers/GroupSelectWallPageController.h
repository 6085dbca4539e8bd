// The cover picker of a group: the three covers that come with the app and a last row for a
// photo of one's own, cropped through the photo picker to a 7:3 strip. The choice reaches the
// delegate as the path of a local picture file (a built-in cover's bundle file, or the picked
// photo, noted for GroupPictureFiles) and the screen closes; the back button closes it with
// nothing chosen. It sends nothing to the server: the opener stores the path as the cover.
//
// Opened by class name with {"delegate": an object answering
// GroupSelectWallPageControllerDelegate}, or created and given setDelegate.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Kit/TableView.h"
#include "TabrinFoundation/BaseViewController.h"
#include "UI/GPUImage/DLCImagePickerDelegate.h"

namespace ui {
class Button;
class ImageView;
}  // namespace ui

class GroupSelectWallPageControllerDelegate {
 public:
  virtual ~GroupSelectWallPageControllerDelegate() = default;
  // The chosen cover's file; nullopt when the app lacks a built-in cover's file.
  virtual void reFreshWallPageData(const std::optional<std::string>& path) = 0;
};

class GroupSelectWallPageController : public BaseViewController,
                                      public ui::TableViewDataSource,
                                      public ui::TableViewDelegate,
                                      public DLCImagePickerDelegate {
  BASE_DECLARE_CLASS(GroupSelectWallPageController)

 public:
  static constexpr double kRowHeight = 100;
  static constexpr const char* kOwnPhotoRow = "my_group_select_wallpage_Add";
  static constexpr const char* kReuseIdentifier = "reuseIdentifier";

  GroupSelectWallPageController();
  ~GroupSelectWallPageController() override;

  void initWithJS(const base::Value& argument) override;
  void setDelegate(std::weak_ptr<GroupSelectWallPageControllerDelegate> delegate) { delegate_ = std::move(delegate); }

  void viewDidLoad() override;
  void back();

  const std::vector<std::string>& imgArr() const { return imgArr_; }
  ui::TableView* tbView() const { return tbView_.get(); }
  ui::Button* backButton() const { return backBtn_.get(); }

  // ui::TableViewDataSource / ui::TableViewDelegate
  std::size_t numberOfRowsInSection(ui::TableView& tableView, std::size_t section) override;
  double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& tableView,
                                                           const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

  // DLCImagePickerDelegate: the cropped photo. Leaving the picker keeps this screen as it was.
  void passSyncFile(const std::string& path, int type, float duration) override;

 private:
  void choose(const std::optional<std::string>& path);

  std::vector<std::string> imgArr_;
  std::weak_ptr<GroupSelectWallPageControllerDelegate> delegate_;
  std::shared_ptr<ui::TableView> tbView_;
  std::shared_ptr<ui::ImageView> title_;
  std::shared_ptr<ui::Button> backBtn_;
};
