/*
 * Builds the feed tile's views once and refills them for each item, since tiles are reused.
 * didInit stacks the views; loadData then clears the last item's marks, sizes the text or picture,
 * and picks marks and icons in order, where a later step may replace an earlier choice. The media
 * height and title height set there decide where the footer goes and how tall the tile is. Picture
 * loading goes through the virtual loadPhotoViewData, so a subclass can add to it.
 */
#include "UI/Main/View/TMQuiltView/TMPhotoQuiltViewCell.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Base/Logging.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/Screen.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/ColorAdditions.h"
#include "UI/Main/Model/News.h"
#include "UI/Main/View/SingleItemView.h"
#include "UI/Main/View/TMQuiltView/TextView.h"

BASE_REGISTER_CLASS(TMPhotoQuiltViewCell, TMQuiltViewCell)

namespace {

constexpr const char* kNewcomerMark = "main_page_spaecial_tips_xinren";

gfx::Color grey235() { return gfx::Color::fromRGB255(235, 235, 235); }

std::shared_ptr<ui::ImageView> makeMark(const gfx::Rect& frame) {
  auto mark = ui::ImageView::create(frame);
  mark->setBackgroundColor(gfx::Color::clear());
  mark->setContentMode(ui::ContentMode::ScaleAspectFill);
  mark->setUserInteractionEnabled(true);
  mark->setHidden(true);
  return mark;
}

void showMark(ui::ImageView& mark, const char* image) {
  mark.setImage(gfx::Image::named(image));
  mark.setHidden(false);
}

}  // namespace

TMPhotoQuiltViewCell::TMPhotoQuiltViewCell() : TMPhotoQuiltViewCell(std::string()) {}
TMPhotoQuiltViewCell::TMPhotoQuiltViewCell(std::string reuseIdentifier)
    : TMQuiltViewCell(std::move(reuseIdentifier)) {}
TMPhotoQuiltViewCell::~TMPhotoQuiltViewCell() = default;

std::shared_ptr<TMPhotoQuiltViewCell> TMPhotoQuiltViewCell::create(std::string reuseIdentifier) {
  return base::make<TMPhotoQuiltViewCell>(std::move(reuseIdentifier));
}

double TMPhotoQuiltViewCell::maxMediaHeight() { return gfx::Screen::height() - 20 - 52 - 40; }

void TMPhotoQuiltViewCell::didInit() {
  TMQuiltViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  contentView_ = ui::ImageView::create(gfx::Rect(0, 0, 100, 100));
  contentView_->setClipsToBounds(true);
  contentView_->setUserInteractionEnabled(true);
  contentView_->setBackgroundColor(gfx::Color::clear());
  if (auto ground = gfx::Image::named("tabrin_campus_front_cell_bg")) {
    // The frame is two caps wide: caps one point short of half leave it a middle to stretch,
    // so its white edges run on between the corners at any size.
    const gfx::Size size = ground->size();
    // A 21-point width gives caps of 9 and leaves 3 points to stretch; a 1-point image would give
    // -1, which max turns into 0.
    const double capX = std::max(0.0, std::floor(size.width / 2) - 1);
    const double capY = std::max(0.0, std::floor(size.height / 2) - 1);
    contentView_->setImage(
        ground->resizable(gfx::EdgeInsets(capY, capX, capY, capX), gfx::ImageResizingMode::Stretch));
  }
  addSubview(contentView_);

  bgView_ = ui::View::create(gfx::Rect(4, 3, 100 - 8, 100 - 8));
  bgView_->setBackgroundColor(grey235());
  contentView_->addSubview(bgView_);

  textView_ = TextView::create(gfx::Rect(4, 3, kMediaWidth, 0), nullptr);
  textView_->layer().setCornerRadius(3);
  textView_->setMaxH(static_cast<std::int32_t>(std::trunc(maxMediaHeight())));
  contentView_->addSubview(textView_);

  titleLabel_ = ui::Label::create(gfx::Rect());
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  titleLabel_->setTextColor(ColorAdditions::hexChangeFloat("555555"));
  titleLabel_->setNumberOfLines(4);
  titleLabel_->setFont(gfx::Font::systemFont(13));
  titleLabel_->setTextAlignment(gfx::TextAlignment::Left);
  titleLabel_->setShadowColor(gfx::Color::fromRGB255(233, 233, 233));
  titleLabel_->setShadowOffset(gfx::Size(0, -1));
  contentView_->addSubview(titleLabel_);

  contentTypeView_ = makeMark(gfx::Rect());
  // Marks go on the tile itself, after contentView_, so they are drawn over it and are not cut by
  // its clipping.
  addSubview(contentTypeView_);
  specialTipsView_ = makeMark(gfx::Rect(95, 3, 36, 18));
  addSubview(specialTipsView_);
  specialTipsView2_ = makeMark(gfx::Rect(50, 3, 36, 18));
  addSubview(specialTipsView2_);

  singleItemView_ = SingleItemView::create(gfx::Rect(0, 0, 140, 40));
  singleItemView_->setBackgroundColor(grey235());
  singleItemView_->layer().setCornerRadius(4);
  singleItemView_->setClipsToBounds(true);
  addSubview(singleItemView_);
  bringSubviewToFront(singleItemView_.get());

  // This first call to photoView() creates the picture, above the text and title already in
  // contentView_. Its frame is still empty, so the strip's y is replaced by loadData before the
  // strip is shown; x, width and height are kept.
  photoJuCiImage_ = ui::ImageView::create(gfx::Rect(4, photoView()->frame().maxY() - 10, 134, 10));
  photoJuCiImage_->setBackgroundColor(gfx::Color::clear());
  photoJuCiImage_->setImage(gfx::Image::named("main_page_photo_juci_image"));
  photoJuCiImage_->setUserInteractionEnabled(true);
  photoJuCiImage_->setHidden(true);
  addSubview(photoJuCiImage_);
}

// Creates the picture on first use and attaches it to contentView_, which must exist by then.
// Later calls return the same view.
ui::ImageView* TMPhotoQuiltViewCell::photoView() {
  if (!photoView_) {
    photoView_ = ui::ImageView::create(gfx::Rect());
    photoView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    photoView_->setUserInteractionEnabled(true);
    photoView_->setClipsToBounds(true);
    photoView_->layer().setCornerRadius(3);
    contentView_->addSubview(photoView_);
  }
  return photoView_.get();
}

std::int32_t TMPhotoQuiltViewCell::getLableHeight(std::string_view text) {
  if (text.empty()) return 0;
  const gfx::Size size = gfx::TextMeasurer::current().sizeOfText(text, gfx::Font::systemFont(13),
                                                                 gfx::Size(132, 80));
  return static_cast<std::int32_t>(std::ceil(size.height));
}

// loadData calls this after its check for a missing item and with the picture's frame already set.
void TMPhotoQuiltViewCell::loadPhotoViewData(const std::shared_ptr<News>& item) {
  imgURLString_ = CampusSingleton::convertNeedPath(item->imageURL);
  ButtonImageLoader::setImageWithURL(*photoView(), imgURLString_, nullptr);
}

void TMPhotoQuiltViewCell::showTypeIcon(double x, const std::string& image) {
  // Measured from the picture, so its frame must be set first: a picture at y 3 and 200 high ends
  // at 203, which puts the icon at y 175, 4 points above the edge.
  contentTypeView_->setFrame(gfx::Rect(x, photoView()->frame().maxY() - 28, 24, 24));
  contentTypeView_->setImage(gfx::Image::named(image));
  contentTypeView_->setHidden(false);
}

// Fills the tile from the media down, because the lower parts are placed from the heights above
// them. The result is also kept in height_; a null item or one without an id returns 0 before that
// point.
std::int32_t TMPhotoQuiltViewCell::loadData(const std::shared_ptr<News>& item) {
  const double M = maxMediaHeight();
  // 1. Nothing of the previous item stays.
  textView_->setAlpha(0);
  photoView()->setAlpha(0);
  for (ui::ImageView* mark : {specialTipsView_.get(), specialTipsView2_.get()}) {
    mark->setHidden(true);
    mark->setImage(nullptr);
  }
  // A copy of the list, because removing a badge changes the view's children while the loop runs.
  const auto badges = contentTypeView_->subviews();
  for (const auto& badge : badges) badge->removeFromSuperview();

  if (!item || item->newsId.empty()) {
    photoJuCiImage_->setHidden(true);
    return 0;
  }

  // 3-4. The media block.
  double h = 0;
  const bool textPost = item->disPlayType == News::kLetterPaperDisplay;
  const gfx::Rect strip = photoJuCiImage_->frame();
  if (textPost) {
    textView_->setLetterPaper(item->letterPaper);
    textView_->setText(item->title);
    h = std::min(textView_->frame().height(), M);
    // A text post gets an empty title of height 0, so its footer starts 5 points below h.
    titleLabel_->setFrame(gfx::Rect(7, h + 5, 132, 0));
    titleLabel_->setText("");
    photoJuCiImage_->setHidden(true);
    textView_->setAlpha(1);
  } else {
    photoView()->setAlpha(1);
    // Three sources, and the last that applies wins: sm_h, then md_h when sm_w is at most 290 and
    // md_w is 145, then a thumbnail height that is neither empty nor "0". With sm_h 400, md_h 200
    // and a thumbnail height of 180, h is 180.
    h = base::Value(item->sm_h).doubleValue();
    if (base::Value(item->sm_w).doubleValue() <= 290 && item->md_w == "145") {
      h = base::Value(item->md_h).doubleValue();
    }
    if (!item->thumbnailHeight().empty() && item->thumbnailHeight() != "0") {
      h = base::Value(item->thumbnailHeight()).doubleValue();
    }
    // With a limit of 456, a 600-point picture becomes 456 high and the strip goes to y 451. A
    // picture flagged isLongPic shows the strip even when it fits.
    if (h >= M) {
      h = M;
      photoJuCiImage_->setFrame(gfx::Rect(strip.minX(), h - 5, strip.width(), strip.height()));
      photoJuCiImage_->setHidden(false);
    } else if (item->isLongPic) {
      photoJuCiImage_->setFrame(gfx::Rect(strip.minX(), h - 5, strip.width(), strip.height()));
      photoJuCiImage_->setHidden(false);
    } else {
      photoJuCiImage_->setHidden(true);
    }
    // The frame comes before the load because overrides of loadPhotoViewData, and showTypeIcon
    // later on, work from it.
    photoView()->setFrame(gfx::Rect(4, 3, kMediaWidth, h));
    loadPhotoViewData(item);
    titleLabel_->setFrame(gfx::Rect(7, h + 5, 132, item->titleHeight));
    titleLabel_->setText(item->title);
  }

  // 5. Top marks of the kind of item.
  const bool newcomer = News::intOf(item->newerFlag) == 1;
  const int spaceType = News::intOf(item->space_type);
  // The first slot goes to the item's kind and the newcomer mark moves to the second; without a
  // kind mark the newcomer takes the first.
  if (spaceType == 7) {
    showMark(*specialTipsView_, "main_page_spaecial_tips_gameTest");
    if (newcomer) showMark(*specialTipsView2_, kNewcomerMark);
  } else if (item->attachmentType == News::kChannelAttachment) {
    showMark(*specialTipsView_, "main_page_spaecial_tips_movie");
    if (newcomer) showMark(*specialTipsView2_, kNewcomerMark);
  } else if (newcomer) {
    showMark(*specialTipsView_, kNewcomerMark);
  }

  // 6. Marks and the kind icon by message type.
  bool iconFree = true;
  const int type = News::intOf(item->message_type);
  if (type >= 6201 && type <= 6205 && !item->isQingAoZone) {
    showMark(*specialTipsView_, "main_page_spaecial_tips_green_olympic");
    if (newcomer) showMark(*specialTipsView2_, kNewcomerMark);
  } else if ((type == 1712 || type == 1707) && spaceType == 4) {
    showMark(*specialTipsView_, "main_page_featured_tips_activity");
    if (newcomer) showMark(*specialTipsView2_, kNewcomerMark);
  } else if (type == 14) {
    showTypeIcon(114, "activity_xiuqiu");
    iconFree = false;
    if (item->isSHowLuckyNumber()) {
      const gfx::Rect icon = contentTypeView_->frame();
      auto badge = ui::ImageView::create(gfx::Rect(0, 0, 14, 14));
      badge->setImage(gfx::Image::named("activity_xiuqiu_number_bg2"));
      // A 24 x 24 icon puts the centre at (11, 11), one point up and left of its middle.
      badge->setCenter(gfx::Point(icon.width() / 2 - 1, icon.height() / 2 - 1));
      auto number = ui::Label::create(gfx::Rect(1, 1, 14 - 2, 14 - 2));
      number->setFont(gfx::Font::systemFont(14));
      number->setTextColor(gfx::Color::white());
      number->setBackgroundColor(gfx::Color::clear());
      number->setTextAlignment(gfx::TextAlignment::Center);
      number->setAdjustsFontSizeToFitWidth(true);
      number->setText(item->getTheLuckyNumber());
      badge->addSubview(number);
      contentTypeView_->addSubview(badge);
    }
    if (newcomer) showMark(*specialTipsView_, kNewcomerMark);
  } else if (type == 13) {
    showTypeIcon(110, "activity_break_love_image");
    iconFree = false;
    if (newcomer) showMark(*specialTipsView_, kNewcomerMark);
  } else if (type == 200 || type == 205 || type == 201 || type == 203 || type == 210 ||
             type == 211 || type == 212) {
    showMark(*specialTipsView_, "main_page_featured_tips_activity");
  }
  // 7.
  contentTypeView_->setHidden(iconFree);

  // 8. The attachment's icon, when the kind left the place free.
  if (!item->attachmentType.empty() && iconFree) {
    // A text post does not set the picture's frame, so the corner is taken from the text view
    // there.
    ui::View* media = textPost ? static_cast<ui::View*>(textView_.get()) : photoView();
    contentTypeView_->setFrame(gfx::Rect(114, media->frame().maxY() - 28, 24, 24));
    const char* icon = nullptr;
    switch (News::intOf(item->attachmentType)) {
      case 4:
        icon = "common_personSpace_music_image";
        break;
      case 6:
        icon = "common_personSpace_voice_image";
        break;
      case 5:
        icon = "common_personSpace_video_image";
        break;
      case 29:
        icon = "common_personSpace_movie_image";
        break;
      default:
        break;
    }
    // An attachment type without a case leaves icon null and the corner hidden.
    if (icon) {
      contentTypeView_->setImage(gfx::Image::named(icon));
      contentTypeView_->setHidden(false);
    }
  }
  // 9-10. A duel's and an animated picture's icons win.
  if (item->pk_status >= 1 && item->pk_status <= 3) showTypeIcon(114, "common_main_page_pk_image");
  const std::string& local = item->localURL();
  // The length test comes first: on a shorter name the unsigned size() - 4 would wrap and compare
  // would throw. The match is case-sensitive, so ".GIF" does not count.
  if (local.size() >= 4 && local.compare(local.size() - 4, 4, ".gif") == 0) {
    showTypeIcon(112, "common_home_page_gif_image");
  }

  // 11-14. The footer and the tile's height.
  // The tile is as tall as the row the feed gives it (picture, title, footer and gap, as
  // HomeFeedTileHeights counts them): a footer under the title's 5-pt gap is 40 high in all,
  // so its frame ends inside the row instead of hanging into the space below it.
  const double T = titleLabel_->frame().height();
  // With h 200 and T 32 the footer starts at 237 and ends at 277; adding bottom 3 makes H 280.
  gfx::Rect footer(4, h + T + 5, kMediaWidth, 40);
  double bottom = 3;
  if (item->attachmentType == News::kChannelAttachment) {
    // A channel item's footer follows the title without the 5-point gap. With the same numbers and
    // a title it runs from 232 to 302, and H is 310.
    footer = gfx::Rect(4, h + T, kMediaWidth, item->title.empty() ? 40 : 70);
    bottom = 8;
  }
  singleItemView_->setFrame(gfx::Rect(footer.minX(), footer.minY(), footer.width(), footer.height() - 2));
  singleItemView_->setItemInfo(item);
  const auto H = static_cast<std::int32_t>(std::trunc(footer.maxY() + bottom));
  contentView_->setFrame(gfx::Rect(0, 0, kTileWidth, H));
  bgView_->setFrame(gfx::Rect(4, 3, kMediaWidth, H - 10));
  TLOG_TRACE("++++ height=%d  newsId = %@  heightForCell  cell ", H, item->newsId);
  height_ = H;
  return H;
}
