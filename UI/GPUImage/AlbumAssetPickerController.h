// AlbumAssetPickerController: the photo album as a grid of thumbnails (four a row, newest
// first), presented modally by the picker for choosing one photo, several photos or one video.
// With single choice a tap on an item finishes at once; with multiple choice taps mark and
// unmark items and "完成" finishes with the marked ones in the order they were marked ("完成"
// with nothing marked does nothing). "取消" reports a cancel. The controller never dismisses
// itself; its delegate (held weakly) does.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/CollectionView.h"
#include "Platform/Kit/ViewController.h"

class AlbumAsset;
class AlbumAssetPickerController;

namespace ui {
class Button;
class Label;
}  // namespace ui

class AlbumAssetPickerDelegate {
 public:
  virtual ~AlbumAssetPickerDelegate() = default;
  virtual void assetPickerDidFinish(AlbumAssetPickerController& picker,
                                    const std::vector<std::shared_ptr<AlbumAsset>>& assets) = 0;
  virtual void assetPickerDidCancel(AlbumAssetPickerController& picker) = 0;
};

class AlbumAssetPickerController : public ui::ViewController,
                                   public ui::CollectionViewDataSource,
                                   public ui::CollectionViewDelegate {
  BASE_DECLARE_CLASS(AlbumAssetPickerController)

 public:
  enum class Media { Photos, Videos };
  static constexpr const char* kCellIdentifier = "AlbumAssetCell";
  static constexpr double kBarHeight = 44;
  static constexpr double kItemSide = 75;
  static constexpr double kSpacing = 4;

  explicit AlbumAssetPickerController(Media media = Media::Photos, bool multiple = false);
  ~AlbumAssetPickerController() override;
  static std::shared_ptr<AlbumAssetPickerController> create(Media media, bool multiple);

  void setPickerDelegate(std::weak_ptr<AlbumAssetPickerDelegate> delegate) { delegate_ = std::move(delegate); }
  Media media() const { return media_; }
  bool allowsMultiple() const { return multiple_; }

  void viewDidLoad() override;
  // The album's assets of the picker's kind, as listed when the view loaded.
  const std::vector<std::shared_ptr<AlbumAsset>>& assets() const { return assets_; }
  const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<ui::Button>& doneButton() const { return doneButton_; }
  const std::shared_ptr<ui::Button>& cancelButton() const { return cancelButton_; }
  // What "完成" and "取消" do.
  void finish();
  void cancel();

  std::size_t numberOfItemsInSection(ui::CollectionView& collectionView, std::size_t section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                 const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

 private:
  Media media_;
  bool multiple_;
  std::weak_ptr<AlbumAssetPickerDelegate> delegate_;
  std::vector<std::shared_ptr<AlbumAsset>> assets_;
  std::shared_ptr<ui::CollectionView> collectionView_;
  std::shared_ptr<ui::Button> doneButton_;
  std::shared_ptr<ui::Button> cancelButton_;
  std::shared_ptr<ui::Label> titleLabel_;
};
