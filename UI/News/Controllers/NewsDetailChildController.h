// The page inside NewsDetailController: the news base's comment table (requests, comments,
// like, comment, share, pictures, the channel's zone) under a header of its own, built again
// whenever the article arrives. W is the table's width:
//   channel icon (5, 0, 30 × 26) and name (40, 0, 120 × 30, the session's channel name);
//   "进入专区" (210, 3, 75 × 28), shown only for catalogs 30, 31, 435, 441, 442, 453, 465–471
//     when the page is not inside the channel's zone;
//   the picture (0, 40, W × ⌊286 × sm_h ÷ sm_w⌋) when the record's image is longer than 6
//     characters and its small sizes give a positive finite height (otherwise no picture);
//   "组图(n张)" 3 points below the picture for an article of n ≥ 2 pictures (else 0 high);
//   the title fitted into (W − 10) × 60, 5 points under the count line, or at 36 without a
//     picture; the like/comment/share bar at ⌊title bottom + 10⌋, 36 high; the article text
//     6 points under the bar, as high as it fits at W; the header ends 20 points under it.
// The picture, the bar and the text view are made once and move from header to header.
#pragma once

#include <memory>
#include <string>

#include "UI/DigPost/Controllers/NewsDetailBaseChildController.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class NewsDetailChildController : public NewsDetailBaseChildController {
  BASE_DECLARE_CLASS(NewsDetailChildController)

 public:
  static constexpr const char* kEnterFieldTitle = "进入专区";
  static constexpr double kPictureTop = 40;
  static constexpr double kPictureScaleWidth = 286;
  static constexpr double kBarHeight = 36;

  NewsDetailChildController();
  explicit NewsDetailChildController(std::shared_ptr<DMNews> news);
  ~NewsDetailChildController() override;

  std::shared_ptr<ui::View> createHeader() override;

  // ⌊286 × sm_h ÷ sm_w⌋; 0 when either size is missing, not positive or not finite.
  static int pictureHeight(const DMNews& news);
  // Whether the record shows a picture: an image longer than 6 characters and a usable height.
  static bool showsPicture(const DMNews& news);
  // Whether the catalog offers the way into its zone (when the page is outside it).
  static bool offersZone(int cid);

  const std::shared_ptr<ui::Button>& enterFieldBtn() const { return enterFieldBtn_; }
  const std::shared_ptr<ui::ImageView>& detailImageView() const { return detailImageView_; }
  // The header's picture-count and title labels (of the latest header).
  const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }

 private:
  std::shared_ptr<NewsDetailChildController> self();

  std::shared_ptr<ui::Button> enterFieldBtn_;
  std::shared_ptr<ui::ImageView> detailImageView_;
  std::shared_ptr<ui::Label> countLabel_;
  std::shared_ptr<ui::Label> titleLabel_;
};
