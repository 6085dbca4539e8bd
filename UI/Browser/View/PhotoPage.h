// PhotoPage: the browser's page of one photo. The picture sits in a zooming scroll view whose
// limits come from the picture's size (a picture smaller than the page opens at its own size,
// a larger one fitted; one whose width/height ratio lies strictly between 0.5 and 2 zooms up
// to 3, others up to their larger fill scale). While the full picture loads the page shows
// the cached thumbnail at the full picture's size (or "load_image_default.jpg") with the loading
// overlay; a failed load shows the failure notice. A double tap zooms in on the tapped point,
// or back out from the maximum.
#pragma once

#include <memory>

#include "Platform/Kit/ScrollView.h"
#include "UI/Browser/View/VXResourcePage.h"

namespace ui {
class ImageView;
}
class PhotoResource;
class PrivScrollView;

class PhotoPage : public VXResourcePage, public ui::ScrollViewDelegate {
  BASE_DECLARE_CLASS(PhotoPage)

 public:
  PhotoPage();
  ~PhotoPage() override;

  void addSubviews() override;
  void displayResource() override;
  void displayResourceFailure() override;
  bool showsLoadingProgress() const override { return true; }
  void displayLoadingProgress(float progress) override;
  void layoutPage() override;
  void prepareForReuse() override;
  bool shouldReceiveTap(const std::shared_ptr<ui::Touch>& touch) const override;
  void didReceiveDoubleTap(const std::shared_ptr<ui::Touch>& touch) override;

  std::shared_ptr<PhotoResource> photoResource() const;

  const std::shared_ptr<PrivScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<ui::ImageView>& photoImageView() const { return photoImageView_; }
  bool displayed() const { return displayed_; }

  ui::View* viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;
  void scrollViewWillBeginZooming(ui::ScrollView& scrollView, ui::View* view) override;
  void scrollViewDidEndDragging(ui::ScrollView& scrollView, bool willDecelerate) override;

 private:
  std::shared_ptr<PrivScrollView> scrollView_;
  std::shared_ptr<ui::ImageView> photoImageView_;
  bool displayed_ = false;
};
