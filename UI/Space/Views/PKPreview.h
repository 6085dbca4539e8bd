// The duel preview: the owner's picture in the left half, the challenger's in the right, a
// status strip along the bottom with its tag, and, while nobody has taken the challenge, a
// mark centred in the right half on a grey ground. Its heart form (addBreakView, for a
// hand-holding post) hides the strip and puts a heart between the halves; it is not undone.
// The halves and the mark are made on first use and kept for the life of the preview.
#pragma once

#include <memory>
#include <string>

#include "Platform/Kit/View.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class PKPreview : public ui::View {
  BASE_DECLARE_CLASS(PKPreview)

 public:
  PKPreview();
  explicit PKPreview(const gfx::Rect& frame);
  ~PKPreview() override;
  static std::shared_ptr<PKPreview> create(const gfx::Rect& frame = gfx::Rect());
  void didInit() override;
  void layoutSubviews() override;

  void updateLeftWithURL(const std::string& url);
  void updateRightWithURL(const std::string& url);
  // Shows the mark ("pk_end_no_challenger" once ended, else "pk_challenge").
  void updateRightWithNoChallenger(bool ended);
  void updateStatus(const std::string& status);
  void addBreakView();

  ui::ImageView& rightImageView();
  ui::ImageView* leftImageView() const { return leftImageView_.get(); }
  ui::ImageView* pkImageView() const { return pkImageView_.get(); }
  ui::ImageView* breakView() const { return breakView_.get(); }
  ui::View& statusBgView() const { return *statusBgView_; }
  ui::Label& statusLabel() const { return *statusLabel_; }
  ui::ImageView& tagView() const { return *tagView_; }
  double gap() const { return gap_; }
  void setGap(double gap) { gap_ = gap; }

 private:
  gfx::Rect leftRect() const;
  gfx::Rect rightRect() const;
  std::shared_ptr<ui::ImageView> makeHalf(const gfx::Rect& frame, int grey);

  std::shared_ptr<ui::ImageView> leftImageView_;
  std::shared_ptr<ui::ImageView> rightImageView_;
  std::shared_ptr<ui::View> statusBgView_;
  std::shared_ptr<ui::View> statusView_;
  std::shared_ptr<ui::Label> statusLabel_;
  std::shared_ptr<ui::ImageView> tagView_;
  std::shared_ptr<ui::ImageView> pkImageView_;
  std::shared_ptr<ui::ImageView> breakView_;
  double gap_ = 0;
};
