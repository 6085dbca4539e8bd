// One tile of a picture chooser (the wallpaper picker, the letter-paper chooser): a button
// showing the picture, with a strip across its bottom that marks its state: status 0 plain (no
// strip), 1 in use (a check on blue), 2 not on the device yet ("下载" on dark grey).
#pragma once

#include <memory>

#include "Platform/Kit/Button.h"

class WallPageCell : public ui::Button {
  BASE_DECLARE_CLASS(WallPageCell)

 public:
  static constexpr int kPlain = 0;
  static constexpr int kInUse = 1;
  static constexpr int kNotDownloaded = 2;
  static constexpr double kStripHeight = 20;

  WallPageCell();
  explicit WallPageCell(const gfx::Rect& frame);
  ~WallPageCell() override;
  static std::shared_ptr<WallPageCell> create(const gfx::Rect& frame = gfx::Rect());

  int status() const { return status_; }
  // Nothing happens when the status is unchanged.
  void setStatus(int status);
  ui::View* accecoryView() const { return accecoryView_.get(); }
  // Replaces the strip and places it across the tile's bottom, full width, 20 high.
  void setAccecoryView(std::shared_ptr<ui::View> view);
  // Takes the strip off the tile; the tile keeps it.
  void removeAccecoryView();

 private:
  int status_ = kPlain;
  std::shared_ptr<ui::View> accecoryView_;
};
