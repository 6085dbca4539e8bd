// A thin progress bar with the percentage beside it, shown in a list cell while a file uploads.
// The bar takes the width less 33 points; the percentage (a whole number, "50%") stands 3
// points right of it and is empty until the first progress.
#pragma once

#include <memory>

#include "Platform/Kit/View.h"

namespace ui {
class Label;
class ProgressView;
}  // namespace ui

class FileUploadProgressView : public ui::View {
  BASE_DECLARE_CLASS(FileUploadProgressView)

 public:
  FileUploadProgressView();
  explicit FileUploadProgressView(const gfx::Rect& frame);
  ~FileUploadProgressView() override;
  static std::shared_ptr<FileUploadProgressView> create(const gfx::Rect& frame);
  void didInit() override;

  // p from 0 to 1.
  void setProgess(double p);

  const std::shared_ptr<ui::ProgressView>& progressView() const { return progressView_; }
  void setProgressView(std::shared_ptr<ui::ProgressView> view) { progressView_ = std::move(view); }
  ui::Label* scaleLable() const { return scaleLable_.get(); }

 private:
  std::shared_ptr<ui::ProgressView> progressView_;
  std::shared_ptr<ui::Label> scaleLable_;
};
