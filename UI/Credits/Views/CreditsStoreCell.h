// CreditsStoreCell: one store row of the credits screens, a head (the store's picture and name,
// and with kHasMoreButton a "more" button) above a grid of goods tiles, at most lines x colums of
// them. Titles and items get purchase tiles; gifts (types 21-30) get gift tiles, in select mode
// with kSelectGifts. The row's height comes from cellHeight(), which needs only the goods, so a
// table may ask for it before any tile exists. SelectGiftStoreCell is the gift store's grid: it
// hands its friend to every gift tile it makes.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Kit/TableViewCell.h"

class CreditsItem;
class CreditsItemView;
class CreditsStore;
class UserInfo;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

// Told when the "more" button of a row is touched, with the row's tag.
class CreditsStoreDelegate {
 public:
  virtual ~CreditsStoreDelegate() = default;
  virtual void moreItems(int tag) = 0;
};

class CreditsStoreCell : public ui::TableViewCell {
  BASE_DECLARE_CLASS(CreditsStoreCell)

 public:
  // Style bits; other bits have no effect.
  static constexpr int kHasMoreButton = 1;
  static constexpr int kSelectGifts = 256;
  static constexpr int kNoHead = 4096;
  static constexpr double kHeadHeight = 45;
  static constexpr double kTileGap = 5;

  CreditsStoreCell();
  CreditsStoreCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier, int cellStyle);
  ~CreditsStoreCell() override;
  void didInit() override;

  // (tile height of the row's last good + 5) x the lines shown + 45 + 10. A row without goods is
  // the height of no lines.
  static double cellHeight(const CreditsStore* store, int maxLines, int maxColums);

  void updateData(std::shared_ptr<CreditsStore> store);
  // Builds the grid for `goods`, or refreshes its tiles in place when `goods` is the row's own
  // list and the tile count still equals its size. Nothing happens for null.
  void layoutItems(const std::vector<std::shared_ptr<CreditsItem>>* goods);
  virtual std::shared_ptr<CreditsItemView> generateGiftItemwithId(std::shared_ptr<CreditsItem> gift, bool selectType);
  void moreAction();
  void layoutSubviews() override;

  int cellStyle() const { return cellStyle_; }
  int lines() const { return lines_; }
  void setLines(int lines) { lines_ = lines; }
  int colums() const { return colums_; }
  void setColums(int colums) { colums_ = colums; }
  void setDelegate(std::weak_ptr<CreditsStoreDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<CreditsStore>& data() const { return data_; }
  void setData(std::shared_ptr<CreditsStore> store) { data_ = std::move(store); }

  const std::vector<std::shared_ptr<CreditsItemView>>& itemViews() const { return itemViews_; }
  ui::View& headView() const { return *headView_; }
  ui::ImageView& icon() const { return *icon_; }
  ui::Label& storeTitle() const { return *storeTitle_; }
  // Null unless the style has the "more" button.
  ui::Button* moreButton() const { return moreButton_.get(); }

 private:
  void customInit(int cellStyle);
  double gridTop() const;
  void placeMoreButton();

  std::shared_ptr<ui::ImageView> icon_;
  std::shared_ptr<ui::Button> moreButton_;
  std::shared_ptr<ui::Label> storeTitle_;
  std::shared_ptr<ui::View> headView_;
  std::vector<std::shared_ptr<CreditsItemView>> itemViews_;
  int cellStyle_ = 0;
  int lines_ = 0;
  int colums_ = 0;
  std::weak_ptr<CreditsStoreDelegate> delegate_;
  std::shared_ptr<CreditsStore> data_;
};

class SelectGiftStoreCell : public CreditsStoreCell {
  BASE_DECLARE_CLASS(SelectGiftStoreCell)

 public:
  using CreditsStoreCell::CreditsStoreCell;
  std::shared_ptr<CreditsItemView> generateGiftItemwithId(std::shared_ptr<CreditsItem> gift, bool selectType) override;

  const std::shared_ptr<UserInfo>& afriend() const { return afriend_; }
  void setAfriend(std::shared_ptr<UserInfo> user) { afriend_ = std::move(user); }

 private:
  std::shared_ptr<UserInfo> afriend_;
};
