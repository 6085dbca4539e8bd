// The horizontal strip of the files attached to a post being written. Cells sit 5 points
// apart from x = 2; the strip is visible (alpha 1) only while it holds cells. A tap on a
// thumbnail posts "BrowerResourceFromPreViewBar" with every attached file but voice clips.
// The composer reads the records back with getAllDataWithArr when it sends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Value.h"
#include "Platform/Kit/ScrollView.h"
#include "Platform/Kit/View.h"

namespace gfx {
class Image;
}
class PreviewThumbItem;
class PreviewThumbToolBarDelegate;

class PreviewThumbToolBar : public ui::View, public ui::ScrollViewDelegate {
  BASE_DECLARE_CLASS(PreviewThumbToolBar)

 public:
  static constexpr double kSpacing = 5;
  static constexpr double kAddCellWidth = 130;
  static constexpr double kAddCellHeight = 165;
  static constexpr const char* kPreviewNotification = "BrowerResourceFromPreViewBar";

  PreviewThumbToolBar();
  explicit PreviewThumbToolBar(const gfx::Rect& frame);
  ~PreviewThumbToolBar() override;
  static std::shared_ptr<PreviewThumbToolBar> create(const gfx::Rect& frame);
  void didInit() override;

  // Sizes of cells added from now on; marks the strip configured.
  void configViewWitthImgW(std::int32_t imgW, std::int32_t imgH, std::int32_t delBtnW,
                           std::int32_t delBtnH);

  // A cell whose picture is read from the file at `path`.
  void addThumbItemWithPath(const std::string& path, base::Value data);
  void addThumbItemWiththumbImg(std::shared_ptr<gfx::Image> image, base::Value data);
  // Inserts before the last cell (the add cell); appends when the strip is empty.
  void insertThumbItemWiththumbImg(std::shared_ptr<gfx::Image> image, base::Value data);
  // Appends the add cell showing the named resource picture.
  void addThumbItemWithtDefautrAddImag(const std::string& imageName);

  void removeThumbItem(PreviewThumbItem& item);
  void cleanAll();
  // Appends every cell's record in display order; returns `array`.
  base::Value getAllDataWithArr(base::Value array) const;
  std::int32_t getThumbnailCount() const;
  // Opens the full-screen preview of the attached files at the tapped one; returns `image`.
  std::shared_ptr<gfx::Image> preViewImg(std::shared_ptr<gfx::Image> image, PreviewThumbItem& item);
  void openCameral();
  void showView();

  void scrollViewDidScroll(ui::ScrollView& scrollView) override;

  std::shared_ptr<PreviewThumbToolBarDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PreviewThumbToolBarDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::shared_ptr<ui::ScrollView>& scrollView() const { return scrollView_; }
  const std::vector<std::shared_ptr<PreviewThumbItem>>& thumbItemArr() const { return thumbItemArr_; }
  std::int32_t itemW() const { return itemW_; }
  std::int32_t itemH() const { return itemH_; }

 private:
  std::shared_ptr<PreviewThumbItem> makeItem(bool addCell);
  void adopt(const std::shared_ptr<PreviewThumbItem>& item, std::size_t index);

  std::int32_t itemH_ = 0;
  std::int32_t itemW_ = 0;
  std::int32_t deletW_ = 20;
  std::int32_t deletH_ = 20;
  bool isConfig_ = false;
  std::weak_ptr<PreviewThumbToolBarDelegate> delegate_;
  std::shared_ptr<ui::ScrollView> scrollView_;
  std::vector<std::shared_ptr<PreviewThumbItem>> thumbItemArr_;
};
