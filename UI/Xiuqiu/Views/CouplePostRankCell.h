// CouplePostRankCell: one row of the hand-holding post ranking. The two partners' pictures sit
// side by side, and a 90-point panel on the right carries both partners (avatar and name), a
// heart, the post's score and the rank. The first three ranks get their place's colour, a big
// bold number and the partners above and below a large heart; the others a grey panel with the
// score on top, the partners side by side round a small heart, a separator and, on every tenth
// rank up to 100, a blue tab with the rank.
//
// Filled from a ranked post and its zero-based place in the ranking; the rank shown is place + 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Rank/Views/DashFrameCell.h"

class ContentInfo;
class DMMessageRank;
class TabrinAvatarButton;
namespace ui {
class ImageView;
class Label;
}  // namespace ui

class CouplePostRankCell : public DashFrameCell {
  BASE_DECLARE_CLASS(CouplePostRankCell)

 public:
  static constexpr const char* kIdentifier = "CouplePostRankCell";
  static constexpr double kPanelWidth = 90;
  static constexpr const char* kTopHeart = "activity_xiuqiu_love";
  static constexpr const char* kHeart = "loveImage";

  CouplePostRankCell();
  CouplePostRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~CouplePostRankCell() override;
  void didInit() override;

  void layoutSubviews() override;
  using DashFrameCell::setHighlighted;
  void setHighlighted(bool highlighted, bool animated) override;
  // The panel's look for the current rank.
  void prepareForLayout();

  // The first picture item of a post's content items, or null.
  static std::shared_ptr<ContentInfo> photoContent(const base::Value& items);
  // Shows the item's small picture, or clears the view when there is none.
  static void configImageView(ui::ImageView& imageView, const std::shared_ptr<ContentInfo>& item);

  void updateWithData(const DMMessageRank& rank, unsigned index);
  // 126 points for the first three, 90 for the rest.
  static double cellHeightWithIndex(unsigned index);
  static double cellBottomMargin() { return 6; }
  double bottomMargin() const override { return cellBottomMargin(); }

  // The number, the "No." of the first, the tab and the separator, on the panel's top layer.
  void drawView(TabrinDrawView& view, gfx::GraphicsContext& context) override;

  std::uint32_t rankNumber() const { return rankNumber_; }
  void setRankNumber(std::uint32_t rank) { rankNumber_ = rank; }

  ui::ImageView& imageView1() const { return *imageView1_; }
  ui::ImageView& imageView2() const { return *imageView2_; }
  ui::View& rightView() const { return *rightView_; }
  ui::ImageView& heartView() const { return *heartView_; }
  TabrinAvatarButton& avatarView1() const { return *avatarView1_; }
  TabrinAvatarButton& avatarView2() const { return *avatarView2_; }
  ui::Label& nameLabel1() const { return *nameLabel1_; }
  ui::Label& nameLabel2() const { return *nameLabel2_; }
  ui::Label& countLabel() const { return *countLabel_; }
  TabrinDrawView& numberDrawView() const { return *numberDrawView_; }

 private:
  static void configLabel(ui::Label& label);

  std::shared_ptr<ui::ImageView> imageView1_;
  std::shared_ptr<ui::ImageView> imageView2_;
  std::shared_ptr<ui::View> rightView_;
  std::shared_ptr<ui::ImageView> heartView_;
  std::shared_ptr<TabrinAvatarButton> avatarView1_;
  std::shared_ptr<TabrinAvatarButton> avatarView2_;
  std::shared_ptr<ui::Label> nameLabel1_;
  std::shared_ptr<ui::Label> nameLabel2_;
  std::shared_ptr<ui::Label> countLabel_;
  std::shared_ptr<TabrinDrawView> numberDrawView_;
  std::uint32_t rankNumber_ = 0;
};
