// The tile of the home feed's waterfall: a picture, or the text of a letter-paper post, with the
// item's title under it and the footer under that, plus marks of the item's kind (fun test,
// theater channel, activity, newcomer, ball toss, duel, music, voice, video, animated picture)
// and a strip that says a long picture was cut. loadData lays the tile out for an item (142
// wide whatever the cell) and returns the height it draws itself to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "UI/Main/View/TMQuiltView/TMQuiltViewCell.h"

namespace ui {
class ImageView;
class Label;
}  // namespace ui
class News;
class SingleItemView;
class TextView;

class TMPhotoQuiltViewCell : public TMQuiltViewCell {
  BASE_DECLARE_CLASS(TMPhotoQuiltViewCell)

 public:
  static constexpr double kTileWidth = 142;
  static constexpr double kMediaWidth = 134;

  TMPhotoQuiltViewCell();
  explicit TMPhotoQuiltViewCell(std::string reuseIdentifier);
  ~TMPhotoQuiltViewCell() override;
  static std::shared_ptr<TMPhotoQuiltViewCell> create(std::string reuseIdentifier);
  void didInit() override;

  // The tallest picture or text block: the screen height less 112.
  static double maxMediaHeight();
  // The height a title needs in the system font 13 within 132 x 80, rounded up; 0 for none.
  static std::int32_t getLableHeight(std::string_view text);

  // 0 for an item without an id.
  std::int32_t loadData(const std::shared_ptr<News>& item);
  virtual void loadPhotoViewData(const std::shared_ptr<News>& item);

  ui::ImageView* contentView() const { return contentView_.get(); }
  ui::View* bgView() const { return bgView_.get(); }
  ui::ImageView* photoView();
  TextView* textView() const { return textView_.get(); }
  ui::Label* titleLabel() const { return titleLabel_.get(); }
  ui::ImageView* contentTypeView() const { return contentTypeView_.get(); }
  ui::ImageView* specialTipsView() const { return specialTipsView_.get(); }
  ui::ImageView* specialTipsView2() const { return specialTipsView2_.get(); }
  SingleItemView* singleItemView() const { return singleItemView_.get(); }
  ui::ImageView* photoJuCiImage() const { return photoJuCiImage_.get(); }
  double height() const { return height_; }
  void setHeight(double height) { height_ = height; }
  const std::string& imgURLString() const { return imgURLString_; }
  void setImgURLString(std::string url) { imgURLString_ = std::move(url); }

 private:
  void showTypeIcon(double x, const std::string& image);

  std::shared_ptr<ui::ImageView> contentView_;
  std::shared_ptr<ui::View> bgView_;
  std::shared_ptr<ui::ImageView> photoView_;
  std::shared_ptr<TextView> textView_;
  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::ImageView> contentTypeView_;
  std::shared_ptr<ui::ImageView> specialTipsView_;
  std::shared_ptr<ui::ImageView> specialTipsView2_;
  std::shared_ptr<SingleItemView> singleItemView_;
  std::shared_ptr<ui::ImageView> photoJuCiImage_;
  double height_ = 0;
  std::string imgURLString_;
};
