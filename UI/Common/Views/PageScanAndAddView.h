// An attachment strip on a framed ground with a page control under it and a trailing add cell,
// for the show-post composer: every attached file is a page; the add cell is not.
#pragma once

#include <cstdint>
#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/View.h"
#include "UI/Common/Views/PreviewThumbToolBarDelegate.h"

namespace ui {
class Control;
class ImageView;
}  // namespace ui
class CustomPageControl;
class PageScanAndAddViewDelgate;
class PreviewThumbToolBar;

class PageScanAndAddView : public ui::View, public PreviewThumbToolBarDelegate {
  BASE_DECLARE_CLASS(PageScanAndAddView)

 public:
  PageScanAndAddView();
  explicit PageScanAndAddView(const gfx::Rect& frame);
  ~PageScanAndAddView() override;
  static std::shared_ptr<PageScanAndAddView> create(const gfx::Rect& frame);
  void didInit() override;

  void configViewWitthImgW(std::int32_t imgW, std::int32_t imgH, std::int32_t delBtnW,
                           std::int32_t delBtnH);
  // The records of every cell but the add cell, in display order, appended to `array`.
  base::Value getAllDataWithArr(base::Value array) const;
  void setScrollable(bool on);
  // The page of a scroll offset: round(|x| / (itemW + 5)), within the pages; 0 without a width.
  int pageForOffset(double offsetX) const;

  void didScroll(ui::ScrollView& scrollView) override;
  void showCallBack() override;
  void openCameral() override;
  void pageTurn(ui::Control& sender);

  std::shared_ptr<PageScanAndAddViewDelgate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PageScanAndAddViewDelgate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<CustomPageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<PreviewThumbToolBar>& thumbView() const { return thumbView_; }
  std::int32_t itemW() const { return itemW_; }

 private:
  std::weak_ptr<PageScanAndAddViewDelgate> delegate_;
  std::shared_ptr<CustomPageControl> pageControl_;
  std::int32_t itemW_ = 0;
  std::shared_ptr<PreviewThumbToolBar> thumbView_;
  std::shared_ptr<ui::ImageView> background_;
};
