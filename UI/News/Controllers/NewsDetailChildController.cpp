/*
 * Builds the header view shown for one news article: channel, optional picture with its count,
 * title, action bar and article text. createHeader works from top to bottom, and each part below
 * the channel row takes its place from the frame of the part above it, so the order of the steps
 * fixes the layout. The static helpers decide from the article record alone whether there is a
 * picture, how high it is and whether the zone button is offered. The picture view, the action bar
 * and the text view outlive a single call and are moved into the new header, while the labels and
 * the zone button are made again each time.
 */
#include "UI/News/Controllers/NewsDetailChildController.h"

#include <cmath>

#include "Platform/Base/Format.h"
#include "Platform/Base/StringUtil.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TextView.h"
#include "TabrinData/DataModel/DMNews.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/LoadMoreFooteredView.h"
#include "UI/DigPost/Views/SocialFunctionView.h"

BASE_REGISTER_CLASS(NewsDetailChildController, NewsDetailBaseChildController)

namespace {

// A positive finite reading of a size text; 0 for anything else.
double sizeOf(const std::string& text) {
  const double value = base::Value(text).doubleValue();
  return std::isfinite(value) && value > 0 ? value : 0;
}

}  // namespace

NewsDetailChildController::NewsDetailChildController() = default;
NewsDetailChildController::NewsDetailChildController(std::shared_ptr<DMNews> news)
    : NewsDetailBaseChildController(std::move(news)) {}
NewsDetailChildController::~NewsDetailChildController() = default;

// Relies on a shared_ptr already owning the page, so it cannot be called from a constructor.
std::shared_ptr<NewsDetailChildController> NewsDetailChildController::self() {
  return std::static_pointer_cast<NewsDetailChildController>(shared_from_this());
}

int NewsDetailChildController::pictureHeight(const DMNews& news) {
  const double w = sizeOf(news.sm_w);
  const double h = sizeOf(news.sm_h);
  if (w <= 0 || h <= 0) return 0;
  // Scales the small picture to a width of 286 and drops the fraction: 200 × 100 gives 286 × 100 /
  // 200 = 143. A very flat picture can come out as 0, for example 572 × 1 gives 0.5, and then
  // counts as having no height. Extreme sizes can overflow to infinity here, which the next test
  // rejects; its upper limit also keeps the cast to int in range.
  const double height = std::trunc(kPictureScaleWidth * h / w);
  // A height past any screen is as unusable as none.
  if (!std::isfinite(height) || height <= 0 || height > 100000) return 0;
  return static_cast<int>(height);
}

bool NewsDetailChildController::showsPicture(const DMNews& news) {
  // The length is counted in UTF-16 units, and exactly 6 is still too short. Both conditions must
  // hold, so createHeader can use pictureHeight directly once this returns true.
  return base::utf16Length(news.image()) > 6 && pictureHeight(news) > 0;
}

bool NewsDetailChildController::offersZone(int cid) {
  switch (cid) {
    case 30:
    case 31:
    case 435:
    case 441:
    case 442:
    case 453:
      return true;
    default:
      return cid >= 465 && cid <= 471;
  }
}

std::shared_ptr<ui::View> NewsDetailChildController::createHeader() {
  const auto& news = detailNews();
  if (!news) return nullptr;
  std::weak_ptr<NewsDetailChildController> weakSelf = self();
  // The table's width is preferred because the header sits on the table; the page's own view
  // stands in while there is no table.
  const double W = loadMoreTableView() ? loadMoreTableView()->bounds().size.width : view()->bounds().size.width;
  const int cid = base::Value(news->cid).intValue();
  // Two sources feed the header: the record in news gives channel, picture address, picture sizes
  // and title, while this detail value gives the picture list, the counters and the article text.
  const base::Value detail = newsDetailDic();

  auto header = ui::View::create(gfx::Rect(0, 0, W, 0));
  header->setBackgroundColor(gfx::Color::clear());

  // 1–3. The channel and the way into its zone.
  auto icon = ui::ImageView::create(gfx::Rect(5, 0, 30, 26));
  icon->setBackgroundColor(gfx::Color::clear());
  icon->setImage(getNewsTypeImage(news->cid));
  header->addSubview(icon);

  auto name = ui::Label::create(gfx::Rect(40, 0, 120, 30));
  name->setTextAlignment(gfx::TextAlignment::Left);
  name->setTextColor(gfx::Color::darkGray());
  name->setFont(gfx::Font::boldSystemFont(16));
  name->setBackgroundColor(gfx::Color::clear());
  name->setText(getNewsNameByCID(news->cid).stringValue());
  header->addSubview(name);

  enterFieldBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(210, 3, 75, 28));
  enterFieldBtn_->setBackgroundColor(gfx::Color::clear());
  enterFieldBtn_->setBackgroundImage(gfx::Image::named("common_enter_field"), ui::kControlStateNormal);
  enterFieldBtn_->setTitle(kEnterFieldTitle, ui::kControlStateNormal);
  enterFieldBtn_->setTitleColor(gfx::Color::white(), ui::kControlStateNormal);
  enterFieldBtn_->titleLabel()->setFont(gfx::Font::systemFont(13));
  // The page owns this button and the button keeps the handler, so capturing the page strongly
  // would make a cycle that never frees either. The weak pointer also turns a late tap into
  // nothing once the page is gone.
  enterFieldBtn_->addTarget(weakSelf, [weakSelf](ui::Control&) {
    if (auto page = weakSelf.lock()) page->enterSpecialArea();
  }, ui::kControlEventTouchUpInside);
  // The button is added in either case and only hidden, so enterFieldBtn() is set after every
  // build that has an article.
  enterFieldBtn_->setHidden(!(offersZone(cid) && !isInSpecialArea()));
  header->addSubview(enterFieldBtn_);

  // 4–5. The picture.
  const bool picture = showsPicture(*news);
  double y = 0;
  if (picture) {
    const double h = pictureHeight(*news);
    if (!detailImageView_) {
      detailImageView_ = ui::ImageView::create(gfx::Rect());
      detailImageView_->setBackgroundColor(gfx::Color::clear());
      detailImageView_->setUserInteractionEnabled(true);
    } else {
      detailImageView_->removeFromSuperview();
      for (const auto& sub : detailImageView_->subviews()) sub->removeFromSuperview();
    }
    // The frame has to be set before the cover button is made, because the cover copies the
    // picture's bounds. The height was scaled for a width of 286 while the view is W wide, and
    // ScaleToFill stretches the image to that box.
    detailImageView_->setFrame(gfx::Rect(0, kPictureTop, W, h));
    ButtonImageLoader::setImageWithURL(*detailImageView_, CampusSingleton::convertNeedPath(news->image()),
                                       detailImageView_->image());
    detailImageView_->setContentMode(ui::ContentMode::ScaleToFill);
    header->addSubview(detailImageView_);
    auto cover = ui::Button::create(ui::ButtonType::Custom, detailImageView_->bounds());
    cover->setBackgroundColor(gfx::Color::clear());
    cover->addTarget(weakSelf, [weakSelf](ui::Control&) {
      if (auto page = weakSelf.lock()) page->clickToPhotoBrower();
    }, ui::kControlEventTouchUpInside);
    detailImageView_->addSubview(cover);
    y = kPictureTop + h;
  } else if (detailImageView_) {
    // The picture view leaves the old header but is kept, so a later build with a picture can use
    // it again.
    detailImageView_->removeFromSuperview();
  }

  // 6. The picture count.
  countLabel_ = ui::Label::create(gfx::Rect(0, kPictureTop, W, 0));
  countLabel_->setBackgroundColor(gfx::Color::clear());
  countLabel_->setFont(gfx::Font::systemFont(12));
  countLabel_->setTextColor(gfx::Color::gray());
  countLabel_->setTextAlignment(gfx::TextAlignment::Center);
  if (picture) {
    // Until the detail is a dictionary the count is 0, which leaves the label empty and flat.
    const std::size_t n = detail.isDictionary() ? detail["allimg"].count() : 0;
    if (n >= 2) {
      countLabel_->setText(base::format("组图(%d张)", static_cast<int>(n)));
      // With a picture 143 high, y is 183. Three images put the label at 186 to 206 and the title
      // at 211; a single image leaves the label flat at 183 and the title at 188.
      countLabel_->setFrame(gfx::Rect(0, y + 3, W, 20));
    } else {
      countLabel_->setFrame(gfx::Rect(0, y, W, 0));
    }
  }
  header->addSubview(countLabel_);

  // 7–8. The title, then where the bar goes.
  titleLabel_ = ui::Label::create(gfx::Rect());
  titleLabel_->setTextAlignment(gfx::TextAlignment::Left);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setTextColor(gfx::Color::darkGray());
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setFont(gfx::Font::systemFont(15));
  titleLabel_->setText(news->title);
  // Fitted into the box: lines past its 60 points are dropped.
  const gfx::Size titleSize =
      gfx::TextMeasurer::current().sizeOfText(news->title, titleLabel_->font(), gfx::Size(W - 10, 60));
  // Without a picture the channel name ends at 30, so the title starts at 36.
  const double titleTop = picture ? countLabel_->frame().maxY() + 5 : name->frame().maxY() + 6;
  titleLabel_->setFrame(gfx::Rect(5, titleTop, W - 10, titleSize.height));
  header->addSubview(titleLabel_);
  const double barY = std::trunc(titleLabel_->frame().maxY() + 10);

  // 9. The like, comment and share bar.
  placeFunctionView(gfx::Rect(0, barY, W, kBarHeight));
  // The flag is compared as text, so only the exact string "true" shows the liked title. The bar
  // has to be placed before this point, since the lines below fill functionView().
  const base::Value counters = detail["realtimeInfo"];
  functionView()->loveBtn()->setTitle(counters["commendation_flag"].stringValue() == "true" ? kLiked : kLike,
                                      ui::kControlStateNormal);
  functionView()->setShareCount(counters["share_count"].intValue(), counters["comment_count"].intValue(),
                                counters["commendation_count"].intValue());
  header->addSubview(functionView());

  // 10. The article's text.
  if (!summaryText()) {
    auto text = ui::TextView::create();
    text->setFont(gfx::Font::systemFont(15));
    text->setBackgroundColor(gfx::Color::clear());
    text->setTextColor(gfx::Color::gray());
    text->setEditable(false);
    // The view gets the full height of its text further down, so it has no need to scroll by
    // itself.
    text->setScrollEnabled(false);
    setSummaryText(text);
  } else {
    summaryText()->removeFromSuperview();
  }
  // The text must be set before measuring, as sizeThatFits works on the current content. The
  // 200000 is just a generous ceiling that lets the text take its natural height at width W.
  summaryText()->setText(detail["content"].stringValue());
  const double textHeight = summaryText()->sizeThatFits(gfx::Size(W, 200000)).height;
  summaryText()->setFrame(gfx::Rect(0, functionView()->frame().maxY() + 6, W, textHeight));
  header->addSubview(summaryText());

  // 11. The header's height.
  header->setFrame(gfx::Rect(0, 0, W, summaryText()->frame().maxY() + 20));
  return header;
}
