// One announcement of a group's list: a white rounded card with the publication time on top
// ("发布时间: yyyy-MM-dd  HH:mm", blue, centred), a divider, and the text in as many lines as it
// needs. Filled from a "_groups_announcement" row.
#pragma once

#include <memory>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

class AnnounceItemCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(AnnounceItemCell)

 public:
  static constexpr double kCardX = 15;
  static constexpr double kCardY = 5;
  static constexpr double kCardWidth = 275;
  static constexpr double kTextWidth = 257;
  static constexpr double kTimeHeight = 30;
  static constexpr double kFontSize = 16;

  AnnounceItemCell();
  AnnounceItemCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~AnnounceItemCell() override;
  static std::shared_ptr<AnnounceItemCell> initWithStyle(ui::TableViewCellStyle style, std::string reuseIdentifier);

  void updateAnnounceWithData(const base::Value& row);
  // The text's height in the 16-point system font at `maxWidth`, plus 58.
  static double cellHeightForAnnounceItem(const base::Value& row, double maxWidth);

  const std::shared_ptr<ui::View>& bgImage() const { return bgImage_; }
  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::ImageView>& lineImage() const { return lineImage_; }
  const std::shared_ptr<ui::Label>& contentLabel() const { return contentLabel_; }
  const std::shared_ptr<ui::ImageView>& newImage() const { return newImage_; }

 private:
  void build();

  std::shared_ptr<ui::View> bgImage_;
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::ImageView> lineImage_;
  std::shared_ptr<ui::Label> contentLabel_;
  std::shared_ptr<ui::ImageView> newImage_;
};
