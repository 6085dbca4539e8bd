// The feed tile of a duel post: the photo tile with the duel's status ("等待", "PK中", "结束")
// written on a dark band across the bottom of the picture, the duel tag at the band's right end.
#pragma once

#include <memory>
#include <string>

#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"

class TMPKQuiltViewCell : public TMPhotoQuiltViewCell {
  BASE_DECLARE_CLASS(TMPKQuiltViewCell)

 public:
  static constexpr double kBandHeight = 20;

  TMPKQuiltViewCell();
  explicit TMPKQuiltViewCell(std::string reuseIdentifier);
  ~TMPKQuiltViewCell() override;
  static std::shared_ptr<TMPKQuiltViewCell> create(std::string reuseIdentifier);
  void didInit() override;

  // The picture as the photo tile loads it, and the status of the duel record (or, without
  // one, of the item).
  void loadPhotoViewData(const std::shared_ptr<News>& item) override;
  // The band along the bottom of the picture.
  void layoutSubviews() override;

  ui::View* statusBgView() const { return statusBgView_.get(); }
  ui::View* statusView() const { return statusView_.get(); }
  ui::Label* statusLabel() const { return statusLabel_.get(); }
  ui::ImageView* tagView() const { return tagView_.get(); }

 private:
  std::shared_ptr<ui::View> statusBgView_;
  std::shared_ptr<ui::View> statusView_;
  std::shared_ptr<ui::Label> statusLabel_;
  std::shared_ptr<ui::ImageView> tagView_;
};
