// The page the post browser shows for a campus news item: a rounded card whose picture runs to
// the card's edges, over the news base's comment table. Its header shows the picture (with a
// "组图" badge for several), the information bar (category icon and name, the way into the
// category's news area, the time, the dig button), the title, the like/comment/share bar,
// the body text and a separator, with the report button near the top right. School news
// (category 631) puts the body above the bar and takes the holding screen's title as its name.
//
// The picture's height comes from the small size, then the medium size, then a fixed height:
// a size of 0, a missing one or one that is not a finite number is never divided by.
#pragma once

#include <memory>
#include <string>

#include "UI/Common/Views/TabrinDrawView.h"
#include "UI/DigPost/Controllers/DigAlertViewDeleGate.h"
#include "UI/DigPost/Controllers/NewsDetailBaseChildController.h"

class DigFlow;

namespace ui {
class Button;
class ImageView;
class View;
}  // namespace ui

class ItemedNewsDetailChildController : public NewsDetailBaseChildController,
                                        public TabrinDrawViewDelegate,
                                        public DigAlertViewDeleGate {
  BASE_DECLARE_CLASS(ItemedNewsDetailChildController)

 public:
  static constexpr int kSchoolNews = 631;
  static constexpr double kInfoBarHeight = 50;
  static constexpr double kDefaultPictureHeight = 180;
  static constexpr const char* kEnterAreaHint = "点击进入专区";
  static constexpr const char* kReportKind = "-1";

  ItemedNewsDetailChildController();
  explicit ItemedNewsDetailChildController(std::shared_ptr<DMNews> news);
  ~ItemedNewsDetailChildController() override;

  void configClipView() override;
  void viewDidLoadWithMaxSize(const gfx::Size& size) override;
  std::shared_ptr<ui::View> createHeader() override;
  bool handleMessage(int type, int result, base::Value arg) override;
  // 700626 with ["-1", the news id]; the root shows the outcome.
  void report() override;

  // The dig button's action: the shared dig flow (700074) for this item and its category.
  void actionDigPost();
  // DigAlertViewDeleGate: "确定" closes the dialog; a chosen news item opens in a new browser in
  // place of this one (inside its category's area); a chosen post does nothing.
  void dissmissView() override;
  void didSelectView(const std::shared_ptr<base::Object>& item) override;
  // The dig's request path for the item.
  static std::string digURL(const DMNews& news);

  // TabrinDrawViewDelegate: black at alpha 0.5 over the upper half, (47, 39, 29) below.
  void drawView(TabrinDrawView& view, gfx::GraphicsContext& context) override;
  // The view's subviews side by side in equal slots, 10 points in from each slot's sides.
  static void layoutButtonsInView(ui::View& view);

  // The picture's height at the card's width: small size, else medium size, else the default.
  static double pictureHeight(double cardWidth, const DMNews& news);
  // The body text as the header shows it.
  static std::string bodyText(const std::string& content);

  const std::shared_ptr<ui::Button>& digBtn() const { return digBtn_; }
  void setDigBtn(std::shared_ptr<ui::Button> button) { digBtn_ = std::move(button); }
  const std::shared_ptr<ui::ImageView>& detailImageView() const { return detailImageView_; }

 private:
  std::shared_ptr<ItemedNewsDetailChildController> self();
  // The flow of this page's item, made at the first need.
  DigFlow* digFlow();

  std::unique_ptr<DigFlow> digFlow_;

  std::shared_ptr<ui::Button> digBtn_;
  std::shared_ptr<ui::ImageView> detailImageView_;
};
