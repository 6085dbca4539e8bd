// PreviewScrollView: a zooming container for one content view (held weakly; shown as a
// subview). Setting another content view takes the old one out of the hierarchy.
#pragma once

#include <memory>

#include "Platform/Kit/ScrollView.h"

class PreviewScrollView : public ui::ScrollView, public ui::ScrollViewDelegate {
  BASE_DECLARE_CLASS(PreviewScrollView)

 public:
  PreviewScrollView();
  explicit PreviewScrollView(const gfx::Rect& frame);
  ~PreviewScrollView() override;
  static std::shared_ptr<PreviewScrollView> create(const gfx::Rect& frame);
  void didInit() override;

  ui::View* contentView() const { return contentView_.lock().get(); }
  void setContentView(const std::shared_ptr<ui::View>& view);
  ui::View* viewForZoomingInScrollView(ui::ScrollView& scrollView) override;
  void reload() {}

 private:
  std::weak_ptr<ui::View> contentView_;
};
