// One card of the contest results: avatar, name, gender icon, song line, college and a rank
// badge on a rounded background. The results have no data source yet, so every card shows the
// same sample contestant.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/Kit/TableViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class CompetitionResultCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(CompetitionResultCell)

 public:
  static constexpr const char* kReuseIdentifier = "CompetitionResultCell";
  static constexpr const char* kSampleName = "林小雨";
  static constexpr const char* kSampleSong = "《校园的早晨》";
  static constexpr const char* kSampleCollege = "演示大学 音乐学院";
  static constexpr const char* kSampleRank = "12";

  CompetitionResultCell();
  CompetitionResultCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~CompetitionResultCell() override;
  void didInit() override;

  static double cellHeight() { return 64; }
  static gfx::EdgeInsets roundRectEdgeInsets() { return gfx::EdgeInsets(3, 1, 3, 1); }
  static gfx::EdgeInsets roundRectInnerEdgeInsets() { return gfx::EdgeInsets(); }

  // The entry is not read: the card shows the sample contestant.
  void updateResultCell(const base::Value& entry);
  void layoutSubviews() override;

  ui::ImageView& bgImage() const { return *bgImage_; }
  ui::ImageView& avatarImage() const { return *avatarImage_; }
  ui::ImageView& sexImage() const { return *sexImage_; }
  ui::ImageView& rankImage() const { return *rankImage_; }
  ui::Label& nameLabel() const { return *nameLabel_; }
  ui::Label& songNameL() const { return *songNameL_; }
  ui::Label& collegeL() const { return *collegeL_; }
  ui::Label& rankLabel() const { return *rankLabel_; }

 private:
  std::shared_ptr<ui::ImageView> bgImage_;
  std::shared_ptr<ui::ImageView> avatarImage_;
  std::shared_ptr<ui::ImageView> sexImage_;
  std::shared_ptr<ui::ImageView> rankImage_;
  std::shared_ptr<ui::Label> nameLabel_;
  std::shared_ptr<ui::Label> songNameL_;
  std::shared_ptr<ui::Label> collegeL_;
  std::shared_ptr<ui::Label> rankLabel_;
};
