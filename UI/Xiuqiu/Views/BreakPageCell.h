// BreakPageCell: one row of the hand-holding list. The two partners' photos side by side with a
// heart over their lower edge, under them each partner's avatar, name and star sign, and below
// the vote, share and comment counts with the post's age. All views live in the dashed frame's
// content area.
//
// Its class operations prepare the list's row items (both thumbnails and the photo height, once
// per post) and give the row height, so scrolling lays out fixed frames only.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "UI/Rank/Views/DashFrameCell.h"

class DMBreakSpace;
class PKPageItem;
class TabrinAvatarButton;
class TabrinImagedLabel;
namespace gfx {
class Color;
}
namespace ui {
class ImageView;
class Label;
class Layer;
}  // namespace ui

class BreakPageCell : public DashFrameCell {
  BASE_DECLARE_CLASS(BreakPageCell)

 public:
  static constexpr const char* kIdentifier = "BreakPageCell";
  // The width the list prepares its items for: the dashed content width of a 320-point table.
  static constexpr double kListWidth = 286;
  static constexpr double kInset = 1;
  static constexpr double kMinPictureHeight = 60;
  static constexpr double kMaxPictureHeight = 240;

  BreakPageCell();
  BreakPageCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~BreakPageCell() override;
  void didInit() override;

  // ---- sizes and items ----
  // Fills the item's thumbnails and photo height from its post; only the publisher's picture
  // sets the height (0 when the publisher has no item).
  static void parseBreakPageItem(PKPageItem& item, double maxWidth);
  // The photo height for a picture's metadata ("srcWidth"/"srcHeight", else the thumbnail's
  // sizes, else square) at half the inner width, within 60..240.
  static double computeHeight(const base::Value& metaData, double maxWidth);
  static double cellBottomMargin() { return 6; }
  double bottomMargin() const override { return cellBottomMargin(); }
  // pic_height + 83 (the width is not used).
  static double cellHeightWithData(const PKPageItem& item, double maxWidth);

  // ---- styling ----
  void configImageView(ui::ImageView& imageView);
  void configLayer(ui::Layer& layer);
  std::shared_ptr<ui::View> bgView(const gfx::Color& color);

  // ---- filling ----
  void updateWithData(const std::shared_ptr<PKPageItem>& item);
  void udpateLeftWithData(const DMBreakSpace& space, const std::string& thumbURL);
  void udpateRightWithData(const DMBreakSpace& space, const std::string& thumbURL);
  void updateRealTimeWithData(const DMBreakSpace& space);

  void layoutSubviews() override;

  // ---- views ----
  ui::ImageView& leftImageView() const { return *leftImageView_; }
  ui::ImageView& rightImageView() const { return *rightImageView_; }
  ui::ImageView& loveImage() const { return *loveImage_; }
  TabrinAvatarButton& leftAvatarBtn() const { return *leftAvatarBtn_; }
  TabrinAvatarButton& rightAvatarBtn() const { return *rightAvatarBtn_; }
  TabrinImagedLabel& leftNameLabel() const { return *leftNameLabel_; }
  TabrinImagedLabel& rightNameLabel() const { return *rightNameLabel_; }
  TabrinImagedLabel& xinzuoL() const { return *xinzuoL_; }
  TabrinImagedLabel& xinzuoR() const { return *xinzuoR_; }
  TabrinImagedLabel& zanLabel() const { return *zanLabel_; }
  TabrinImagedLabel& shareLabel() const { return *shareLabel_; }
  TabrinImagedLabel& commentsLabel() const { return *commentsLabel_; }
  ui::Label& timeLabel() const { return *timeLabel_; }
  double imageHeight() const { return imageHeight_; }

 private:
  std::shared_ptr<ui::ImageView> leftImageView_;
  std::shared_ptr<ui::ImageView> rightImageView_;
  std::shared_ptr<ui::Layer> leftFrameLayer_;
  std::shared_ptr<ui::Layer> rightFrameLayer_;
  std::shared_ptr<ui::ImageView> loveImage_;
  std::shared_ptr<TabrinAvatarButton> leftAvatarBtn_;
  std::shared_ptr<TabrinAvatarButton> rightAvatarBtn_;
  std::shared_ptr<TabrinImagedLabel> leftNameLabel_;
  std::shared_ptr<TabrinImagedLabel> rightNameLabel_;
  std::shared_ptr<TabrinImagedLabel> xinzuoL_;
  std::shared_ptr<TabrinImagedLabel> xinzuoR_;
  std::shared_ptr<TabrinImagedLabel> zanLabel_;
  std::shared_ptr<TabrinImagedLabel> shareLabel_;
  std::shared_ptr<TabrinImagedLabel> commentsLabel_;
  std::shared_ptr<ui::Label> timeLabel_;
  double imageHeight_ = 0;
};
