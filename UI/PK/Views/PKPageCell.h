// PKPageCell: one row of the duel list. The owner's and the challenger's entry pictures side by
// side with the VS mark over their lower edge, each side's avatar, name and entry date under
// them, and a centred line with the pot, the comment count and the state or the time left
// (text made when the row is filled; the list runs no timer). While nobody has taken the
// challenge a mark stands in for the right side.
//
// Its class operations prepare the list's row items (the two thumbnails and the picture
// height, computed once when an item enters the list) and give the row height.
#pragma once

#include <memory>
#include <string>

#include "Platform/Base/Value.h"
#include "Platform/Kit/TableViewCell.h"

class DMPKSpace;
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

class PKPageCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(PKPageCell)

 public:
  static constexpr const char* kIdentifier = "PKPageCell";
  // The width the list fills its items for.
  static constexpr double kListWidth = 286;
  static constexpr double kInset = 1;
  static constexpr double kMinPictureHeight = 60;
  static constexpr double kMaxPictureHeight = 200;
  static constexpr const char* kEndedText = "PK已结束";

  PKPageCell();
  PKPageCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  ~PKPageCell() override;
  void didInit() override;

  // ---- styling ----
  void configImageView(ui::ImageView& imageView);
  void configLayer(ui::Layer& layer);
  // A new background view of `color` with the light grey border.
  std::shared_ptr<ui::View> bgView(const gfx::Color& color);

  void setSelected(bool selected, bool animated) override;
  void layoutSubviews() override;
  // YES hides the no-challenger mark; NO hides the right avatar, name and date.
  void configureWithChallenged(bool challenged);

  // ---- filling ----
  // The thumbnail of a content list (array of ContentInfo): the first picture, else the first
  // item; its sub-URL made absolute. Empty for no list, an empty one or an item without one.
  static std::string thumbURLForAttachments(const base::Value& contentArray);
  // A name cut for the row: five characters or more become the first three and "...".
  static std::string displayName(const std::string& name);
  // The state line's text while the duel runs, from the milliseconds left.
  static std::string remainingTimeText(double millisecondsLeft);
  void udpateLeftWithData(const DMPKSpace& space, const std::string& thumbURL);
  void udpateRightWithData(const DMPKSpace& space, const std::string& thumbURL);
  void updateRealTimeWithData(const DMPKSpace& space);
  void updateWithData(const std::shared_ptr<PKPageItem>& item);

  // ---- sizes and items ----
  // The row height of an item (the width is not used): pic_height + 87.
  static double cellHeightWithData(const PKPageItem& item, double maxWidth);
  // The picture height for a picture's metadata ("srcWidth"/"srcHeight", else the thumbnail's
  // sizes, else square) at the row width, within 60..200.
  static double computeHeight(const base::Value& metaData, double maxWidth);
  // Fills the item's thumbnails and picture height from its post.
  static void parsePKPageItem(PKPageItem& item, double maxWidth);

  // ---- views ----
  ui::ImageView& leftImageView() const { return *leftImageView_; }
  ui::ImageView& rightImageView() const { return *rightImageView_; }
  ui::ImageView& pkImageView() const { return *pkImageView_; }
  ui::ImageView& vsImageView() const { return *vsImageView_; }
  TabrinAvatarButton& leftAvatarBtn() const { return *leftAvatarBtn_; }
  TabrinAvatarButton& rightAvatarBtn() const { return *rightAvatarBtn_; }
  TabrinImagedLabel& leftNameLabel() const { return *leftNameLabel_; }
  TabrinImagedLabel& rightNameLabel() const { return *rightNameLabel_; }
  ui::Label& leftDateLabel() const { return *leftDateLabel_; }
  ui::Label& rightDateLabel() const { return *rightDateLabel_; }
  TabrinImagedLabel& scoreLabel() const { return *scoreLabel_; }
  TabrinImagedLabel& commentsLabel() const { return *commentsLabel_; }
  TabrinImagedLabel& statusLabel() const { return *statusLabel_; }
  double imageHeight() const { return imageHeight_; }

 private:
  std::shared_ptr<ui::ImageView> leftImageView_;
  std::shared_ptr<ui::ImageView> rightImageView_;
  std::shared_ptr<ui::Layer> leftFrameLayer_;
  std::shared_ptr<ui::Layer> rightFrameLayer_;
  std::shared_ptr<ui::ImageView> pkImageView_;
  std::shared_ptr<ui::ImageView> vsImageView_;
  std::shared_ptr<TabrinAvatarButton> leftAvatarBtn_;
  std::shared_ptr<TabrinAvatarButton> rightAvatarBtn_;
  std::shared_ptr<TabrinImagedLabel> leftNameLabel_;
  std::shared_ptr<TabrinImagedLabel> rightNameLabel_;
  std::shared_ptr<ui::Label> leftDateLabel_;
  std::shared_ptr<ui::Label> rightDateLabel_;
  std::shared_ptr<TabrinImagedLabel> scoreLabel_;
  std::shared_ptr<TabrinImagedLabel> commentsLabel_;
  std::shared_ptr<TabrinImagedLabel> statusLabel_;
  double imageHeight_ = 0;
  // The names as the duel gives them; layout shows each whole where its half of the row has
  // room for it, else cut by displayName.
  std::string leftFullName_;
  std::string rightFullName_;
};
