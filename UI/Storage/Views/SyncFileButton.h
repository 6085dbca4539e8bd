// SyncFileButton: the tile of one file or folder in a storage strip. The tile's picture (a
// thumbnail or the placeholder of its type) is the owner's to set; the tile shows the name in
// a label just under itself, a transfer mark at its lower right corner while a copy of the file
// is being uploaded (status 101) or downloaded (status 102), and the video mark at its centre
// for a video (type 5). setButton sets the name and both marks every time, so a reused tile
// keeps nothing of the row it showed before.
//
//   auto tile = SyncFileButton::create(gfx::Rect(0, 0, 91.2, 74.4));
//   tile->setButton(row);   // a "_sync_files" row
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/Button.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class SyncFileButton : public ui::Button {
  BASE_DECLARE_CLASS(SyncFileButton)

 public:
  static constexpr int kStatusUploading = 101;
  static constexpr int kStatusDownloading = 102;
  static constexpr int kTypeVideo = 5;
  static constexpr double kNameHeight = 20;
  static constexpr double kNameFontSize = 12;
  static constexpr double kBottomIconWidth = 17.5;
  static constexpr double kBottomIconHeight = 13;
  static constexpr const char* kVideoMarkImage = "storage_video_mark";
  static constexpr const char* kUploadingImage = "storage_beUpload";
  static constexpr const char* kDownloadingImage = "storage_beDownload";

  SyncFileButton();
  ~SyncFileButton() override;

  // initWithFrame: the name label under the tile (w × 20 at (0, h)), the transfer mark at
  // (w − 17.5, h − 13), the video mark centred (empty until a video is shown).
  static std::shared_ptr<SyncFileButton> create(const gfx::Rect& frame);

  // Shows a "_sync_files" row: its "_sync_files_name", the mark of its "_sync_files_status"
  // and the video mark when its "_sync_files_type" is 5.
  void setButton(const base::Value& row);
  // "storage_beUpload" for 101, "storage_beDownload" for 102, no image for anything else.
  void setBottomIconWithStatus(int status);

  ui::Label& fileName() const { return *fileName_; }
  ui::ImageView& bottomIcon() const { return *bottomIcon_; }
  ui::ImageView& mark() const { return *mark_; }

  void layoutSubviews() override;

 private:
  void build(const gfx::Size& size);

  std::shared_ptr<ui::Label> fileName_;
  std::shared_ptr<ui::ImageView> bottomIcon_;
  std::shared_ptr<ui::ImageView> mark_;
};
