/*
 * Finds the thumbnail among a post's attachments, starts its load and sets the title beside it.
 * The raw address is remembered in photoURL_, while the loader gets the converted one. A box can
 * be filled again and again, because updateWithAttachments and clear both remove the old picture
 * when there is no new one.
 */
#include "UI/Space/Views/ShareLinkView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"

BASE_REGISTER_CLASS(ShareLinkView, ui::View)

ShareLinkView::ShareLinkView() = default;
ShareLinkView::ShareLinkView(const gfx::Rect& frame) : ui::View(frame) {}
ShareLinkView::~ShareLinkView() = default;

std::shared_ptr<ShareLinkView> ShareLinkView::create(const gfx::Rect& frame) {
  return base::make<ShareLinkView>(frame);
}

void ShareLinkView::didInit() {
  ui::View::didInit();
  layer().setBorderWidth(1);
  layer().setBorderColor(gfx::Color::fromRGB255(170, 170, 170));
  setBackgroundColor(gfx::Color::fromRGB255(220, 220, 220));

  photoView_ = ui::ImageView::create();
  photoView_->setBackgroundColor(gfx::Color::clear());
  photoView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  photoView_->layer().setBorderWidth(1);
  photoView_->layer().setBorderColor(gfx::Color::lightGray());
  addSubview(photoView_);

  textView_ = ui::Label::create();
  textView_->setNumberOfLines(4);
  textView_->setBackgroundColor(gfx::Color::clear());
  textView_->setTextColor(gfx::Color::fromRGB255(95, 95, 95));
  textView_->setFont(gfx::Font::systemFont(13));
  addSubview(textView_);
}

void ShareLinkView::layoutSubviews() {
  ui::View::layoutSubviews();
  const gfx::Size size = bounds().size;
  photoView_->setFrame(gfx::Rect(0, 0, 80, size.height));
  // A 300-point box gives the photo 0 to 80 and the title 85 to 295, leaving 5 points on either
  // side of the text.
  textView_->setFrame(gfx::Rect(85, 0, size.width - 90, size.height));
}

void ShareLinkView::updateWithAttachments(const base::Value& attachments,
                                          const std::string& text) {
  std::shared_ptr<ContentInfo> picture;
  attachments.forEachItem([&](const base::Value& value) {
    auto item = value.objectAs<ContentInfo>();
    // The walk goes on over the remaining items, so the test on picture is what keeps the first
    // one. Items that are not a ContentInfo come back null and are passed over.
    if (!picture && item && base::Value(item->itemType).intValue() == ContentInfo::kPicture)
      picture = item;
  });
  // A first picture without a sub address leaves the thumbnail empty; later pictures are not
  // tried.
  photoURL_ = picture ? picture->itemSubURL : std::string();
  if (photoURL_.empty()) {
    ButtonImageLoader::setImageWithURL(*photoView_, std::string(), nullptr);
    // Removes the image of the previous post, which would otherwise stay in a box that is filled
    // again.
    photoView_->setImage(nullptr);
  } else {
    ButtonImageLoader::setImageWithURL(*photoView_, CampusSingleton::convertNeedPath(photoURL_),
                                       nullptr);
  }
  textView_->setText(text);
}

void ShareLinkView::clear() {
  photoURL_.clear();
  ButtonImageLoader::setImageWithURL(*photoView_, std::string(), nullptr);
  photoView_->setImage(nullptr);
  textView_->setText(std::string());
}
