/*
 * Prepares, measures and draws the rows of a two-partner list. Data takes two steps:
 * parseBreakPageItem stores the picture addresses and the photo height in a PKPageItem, then
 * updateWithData copies that item and its post into the views. The stored height ties the parts
 * together, because cellHeightWithData sizes the row from it and layoutSubviews places the views
 * below the photos by it. An item must therefore be parsed before its row is measured or filled.
 * didInit creates every view once, and later fills change only their contents.
 */
#include "UI/Xiuqiu/Views/BreakPageCell.h"

#include <algorithm>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/Constellation.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinDrawView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/PK/Models/PKPageItem.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(BreakPageCell, DashFrameCell)

namespace {

constexpr double kBreakCellAvatarSize = 35;
constexpr double kBreakCellLoveWidth = 35;
constexpr double kBreakCellLoveHeight = 30;

gfx::Color breakCellGrey() { return gfx::Color::fromRGB255(107, 104, 101); }

// Entries that do not convert to a ContentInfo are skipped and the rest keep their order, so the
// result can be shorter than the array, or empty.
ContentInfo::List breakCellItems(const base::Value& contentArray) {
  ContentInfo::List items;
  contentArray.forEachItem([&items](const base::Value& value) {
    if (auto item = value.objectAs<ContentInfo>()) items.push_back(std::move(item));
  });
  return items;
}

std::shared_ptr<ContentInfo> breakCellThumbItem(const base::Value& contentArray) {
  return ContentInfo::thumbContentInfoForAttachments(breakCellItems(contentArray));
}

// Shared base for the names, signs and counters. The caller still sets the image, insets and
// alignment.
std::shared_ptr<TabrinImagedLabel> breakCellLabel(double fontSize, const gfx::Color& color) {
  auto label = TabrinImagedLabel::create();
  label->setBackgroundColor(gfx::Color::clear());
  label->textLabel()->setFont(gfx::Font::systemFont(fontSize));
  label->textLabel()->setTextColor(color);
  label->textLabel()->setBackgroundColor(gfx::Color::clear());
  return label;
}

// The text sits in an inner label, so the outer label is marked for layout to arrange its image
// and text again.
void breakCellSetText(TabrinImagedLabel& label, const std::string& text) {
  label.textLabel()->setText(text);
  label.setNeedsLayout();
}

void breakCellLoad(ui::ImageView& view, const std::string& url) {
  // Clearing first keeps a reused row from showing the previous post's photo while the new one
  // loads, or for good when the address is empty.
  view.setImage(nullptr);
  if (!url.empty()) ButtonImageLoader::setImageWithURL(view, url, nullptr);
}

// A reused row shows no sign of the previous post when this one has none.
void breakCellShowSign(TabrinImagedLabel& label, const std::string& birthday, const std::string& sign) {
  const Constellation* found = constellationFromDateStringAndType(birthday, sign);
  if (!found) {
    // Passing back the label's own labelFirst() clears the image and the name without changing the
    // order setting.
    label.setImage(nullptr, "", label.labelFirst());
  } else {
    // The image name is built from the sign's type, so type 3 asks for "constellation_3".
    label.setImage(gfx::Image::named(base::format("constellation_%d", found->type)), found->name, false);
  }
  label.setNeedsLayout();
}

}  // namespace

// Uses kIdentifier as the reuse identifier, so a cell made this way can be reused under the same
// name as the list's other cells.
BreakPageCell::BreakPageCell() : BreakPageCell(ui::TableViewCellStyle::Default, kIdentifier) {}
BreakPageCell::BreakPageCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : DashFrameCell(style, std::move(reuseIdentifier)) {}
BreakPageCell::~BreakPageCell() = default;

// ---- styling ---------------------------------------------------------------------------------

void BreakPageCell::configImageView(ui::ImageView& imageView) {
  // Aspect fill scales the photo until it covers the frame, so whatever sticks out has to be
  // clipped or it would run into the other half.
  imageView.setContentMode(ui::ContentMode::ScaleAspectFill);
  imageView.setClipsToBounds(true);
  imageView.setUserInteractionEnabled(true);
  imageView.setBackgroundColor(gfx::Color::clear());
  imageView.layer().setBorderColor(gfx::Color::white());
  imageView.layer().setBorderWidth(1);
}

void BreakPageCell::configLayer(ui::Layer& layer) {
  layer.setBackgroundColor(gfx::Color::fromRGB255(180, 180, 180));
  layer.setShadowColor(gfx::Color::fromWhite(0.5));
  layer.setShadowOpacity(0.4);
  layer.setShadowRadius(1);
  layer.setShadowOffset(gfx::Size(0, 1));
  // A shadow is drawn outside the layer's bounds, so masking to the bounds would remove it. This
  // is why the shadow has its own layer and is not set on the photo view, which clips.
  layer.setMasksToBounds(false);
  layer.setShouldRasterize(true);
}

// The view starts without a size. layoutSubviews gives both backgrounds their frame.
std::shared_ptr<ui::View> BreakPageCell::bgView(const gfx::Color& color) {
  auto view = ui::View::create();
  view->setBackgroundColor(color);
  return view;
}

void BreakPageCell::didInit() {
  DashFrameCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  setBackgroundView(bgView(gfx::Color::fromRGB255(230, 230, 230)));
  setSelectedBackgroundView(bgView(gfx::Color::fromRGB255(234, 243, 246)));
  setShowSeperator(false);
  auto& content = *dashContentView();
  content.layer().setBorderWidth(1);
  content.layer().setBorderColor(gfx::Color::fromRGB255(208, 208, 208));

  // The frames go in first so that they lie under the photos.
  leftFrameLayer_ = ui::Layer::create();
  rightFrameLayer_ = ui::Layer::create();
  configLayer(*leftFrameLayer_);
  configLayer(*rightFrameLayer_);
  // Both layers go in at index 0, so the right one ends up beneath the left one.
  content.layer().insertSublayer(leftFrameLayer_, 0);
  content.layer().insertSublayer(rightFrameLayer_, 0);

  leftImageView_ = ui::ImageView::create();
  rightImageView_ = ui::ImageView::create();
  configImageView(*leftImageView_);
  configImageView(*rightImageView_);
  content.addSubview(leftImageView_);
  content.addSubview(rightImageView_);

  // Added after both photos so that the heart is drawn on top of them.
  loveImage_ = ui::ImageView::create();
  loveImage_->setContentMode(ui::ContentMode::ScaleAspectFit);
  loveImage_->setImage(gfx::Image::named("activity_break_love_image"));
  content.addSubview(loveImage_);

  leftAvatarBtn_ = TabrinAvatarButton::create(gfx::Rect(0, 0, kBreakCellAvatarSize, kBreakCellAvatarSize));
  rightAvatarBtn_ = TabrinAvatarButton::create(gfx::Rect(0, 0, kBreakCellAvatarSize, kBreakCellAvatarSize));
  content.addSubview(leftAvatarBtn_);
  content.addSubview(rightAvatarBtn_);

  leftNameLabel_ = breakCellLabel(14, breakCellGrey());
  rightNameLabel_ = breakCellLabel(14, breakCellGrey());
  // The name labels never get an image. They are set up once here, and filling a row changes only
  // their text.
  leftNameLabel_->setImage(nullptr, "", true);
  rightNameLabel_->setImage(nullptr, "", true);
  rightNameLabel_->textLabel()->setTextAlignment(gfx::TextAlignment::Right);
  content.addSubview(leftNameLabel_);
  content.addSubview(rightNameLabel_);

  // Only insets and alignment are fixed here. The sign's image and name come with each post from
  // breakCellShowSign.
  xinzuoL_ = breakCellLabel(10, breakCellGrey());
  xinzuoR_ = breakCellLabel(10, breakCellGrey());
  xinzuoL_->setImageEdgeInsets(gfx::EdgeInsets(3, 0, 2, 3));
  xinzuoR_->setImageEdgeInsets(gfx::EdgeInsets(3, 55, 2, 3));
  xinzuoR_->textLabel()->setTextAlignment(gfx::TextAlignment::Right);
  content.addSubview(xinzuoL_);
  content.addSubview(xinzuoR_);

  // The three counters keep their icons for the life of the cell, and updateRealTimeWithData
  // replaces just the texts.
  zanLabel_ = breakCellLabel(12, gfx::Color::fromRGB255(88, 120, 43));
  zanLabel_->setImage(gfx::Image::named("activity_break_zan_image"), "", false);
  zanLabel_->setImageEdgeInsets(gfx::EdgeInsets(3, 0, 2, 3));
  shareLabel_ = breakCellLabel(12, gfx::Color::fromRGB255(35, 120, 142));
  shareLabel_->setImage(gfx::Image::named("activity_break_share_image"), "", false);
  shareLabel_->setImageEdgeInsets(gfx::EdgeInsets(2, 0, 1, 3));
  commentsLabel_ = breakCellLabel(12, gfx::Color::fromRGB255(35, 120, 142));
  commentsLabel_->setImage(gfx::Image::named("activity_break_comment_image"), "", false);
  commentsLabel_->setImageEdgeInsets(gfx::EdgeInsets(2, 0, 1, 3));
  content.addSubview(zanLabel_);
  content.addSubview(shareLabel_);
  content.addSubview(commentsLabel_);

  timeLabel_ = ui::Label::create();
  timeLabel_->setFont(gfx::Font::systemFont(10));
  timeLabel_->setTextColor(breakCellGrey());
  timeLabel_->setTextAlignment(gfx::TextAlignment::Right);
  timeLabel_->setBackgroundColor(gfx::Color::clear());
  content.addSubview(timeLabel_);
}

// ---- layout ----------------------------------------------------------------------------------

void BreakPageCell::layoutSubviews() {
  DashFrameCell::layoutSubviews();
  // All positions below derive from this width and imageHeight_. With a width of 286 and a height
  // of 100, cw is 284, each photo is 142 wide, and the photos start at x = 1 and x = 143.
  const gfx::Rect contentFrame = dashContentView()->frame();
  const double W = contentFrame.width();
  const double cw = W - 2 * kInset;
  const double H = imageHeight_;
  const gfx::Rect left(kInset, kInset, cw / 2, H);
  const gfx::Rect right(kInset + cw / 2, kInset, cw / 2, H);
  leftImageView_->setFrame(left);
  rightImageView_->setFrame(right);
  leftFrameLayer_->setFrame(left);
  rightFrameLayer_->setFrame(right);
  // The heart's bottom meets the photos' lower edge: with a height of 100 it starts at 1 + 100 -
  // 30 = 71 and ends at 101.
  loveImage_->setFrame(gfx::Rect((cw - kBreakCellLoveWidth) / 2, kInset + H - kBreakCellLoveHeight,
                                 kBreakCellLoveWidth, kBreakCellLoveHeight));

  // Everything under the photos hangs from Y, so a taller photo moves the whole block down. A
  // height of 100 gives Y = 111.
  const double Y = kInset + H + 10;
  leftAvatarBtn_->setFrame(gfx::Rect(3, Y, kBreakCellAvatarSize, kBreakCellAvatarSize));
  rightAvatarBtn_->setFrame(gfx::Rect(cw - 37, Y, kBreakCellAvatarSize, kBreakCellAvatarSize));
  // N is the width of one name column. With cw = 284 it is 142 - 42 = 100, so the names cover 43
  // to 143 and 143 to 243, and the right avatar begins at 284 - 37 = 247.
  const double N = cw / 2 - 42;
  leftNameLabel_->setFrame(gfx::Rect(43, Y - 5, N, 25));
  rightNameLabel_->setFrame(gfx::Rect(43 + N, Y - 5, N, 25));
  xinzuoL_->setFrame(gfx::Rect(43, Y + 20, N, 15));
  xinzuoR_->setFrame(gfx::Rect(43 + N, Y + 20, N, 15));
  timeLabel_->setFrame(gfx::Rect(cw - 102, Y + 40, 100, 20));

  // The counters run from left to right at their fitted widths with gaps of 15: if the first is 30
  // wide, the second starts at 20 + 30 + 15 = 65. Their places depend on the texts, so the cell
  // needs a new layout whenever a count changes.
  const gfx::Size box(W / 2, 40);
  double x = 20;
  for (TabrinImagedLabel* counter : {zanLabel_.get(), shareLabel_.get(), commentsLabel_.get()}) {
    const gfx::Size size = counter->sizeThatFits(box);
    counter->setFrame(gfx::Rect(x, Y + 44, size.width, size.height));
    x += size.width + 15;
  }

  // The plain backgrounds fill the framed area only; the dashed band shows around it.
  if (backgroundView()) backgroundView()->setFrame(contentFrame);
  if (selectedBackgroundView()) selectedBackgroundView()->setFrame(contentFrame);
}

// ---- filling ---------------------------------------------------------------------------------

void BreakPageCell::udpateLeftWithData(const DMBreakSpace& space, const std::string& thumbURL) {
  breakCellLoad(*leftImageView_, thumbURL);
  // The publisher can be null. The avatar button is then given null and the name becomes empty, so
  // no earlier user's name remains.
  const std::shared_ptr<UserInfo> user = space.publisherInfo();
  leftAvatarBtn_->setUser(user);
  breakCellSetText(*leftNameLabel_, user ? user->displayName() : std::string());
}

void BreakPageCell::udpateRightWithData(const DMBreakSpace& space, const std::string& thumbURL) {
  breakCellLoad(*rightImageView_, thumbURL);
  // Unlike the left side, the partner is read straight from the post's otherUser field, with the
  // same handling of null.
  rightAvatarBtn_->setUser(space.otherUser);
  breakCellSetText(*rightNameLabel_, space.otherUser ? space.otherUser->displayName() : std::string());
}

void BreakPageCell::updateRealTimeWithData(const DMBreakSpace& space) {
  breakCellSetText(*zanLabel_, space.messageInfoForType(2, base::Value("0")).description());
  // Without realtime info the comment and share texts become empty, which also removes the counts
  // of the row's previous post. The vote text does not depend on it.
  const auto& live = space.realtimeInfo();
  breakCellSetText(*commentsLabel_, live ? live->comment_count : std::string());
  breakCellSetText(*shareLabel_, live ? live->share_count : std::string());
}

void BreakPageCell::updateWithData(const std::shared_ptr<PKPageItem>& item) {
  // A null item, or one whose post is not a DMBreakSpace, ends the call here and the row keeps
  // what it showed before.
  auto space = item ? std::dynamic_pointer_cast<DMBreakSpace>(item->pkSpace) : nullptr;
  if (!space) return;
  // This must be the same pic_height that cellHeightWithData read for the row. Otherwise the views
  // under the photos no longer fit the row's height.
  imageHeight_ = item->pic_height;
  udpateLeftWithData(*space, item->owner_pic);
  udpateRightWithData(*space, item->other_pic);
  updateRealTimeWithData(*space);
  breakCellShowSign(*xinzuoL_, space->birthday, space->constellation);
  breakCellShowSign(*xinzuoR_, space->otherBirthday, space->otherConstellation);
  // The post's time is divided by 1000 as a double before it is compared with the clock, so 1500
  // becomes 1.5.
  const double posted = base::Value(space->time()).doubleValue() / 1000.0;
  timeLabel_->setText(DateExtends::prettyDateWithReference(posted, base::Clock::now()));
  // Needed because the photo height and the counter widths may both have changed, and
  // layoutSubviews is where they take effect.
  setNeedsLayout();
}

// ---- sizes and items -------------------------------------------------------------------------

double BreakPageCell::cellHeightWithData(const PKPageItem& item, double) {
  // The fixed parts add up to 6 + 1 + 5 + 35 + 5 + 15 + 1 + 15 = 83, so a photo height of 100
  // gives 183. layoutSubviews uses its own offsets, with the time label ending at pic_height + 71
  // in the content area, so a change to the vertical spacing there has to be matched here.
  return cellBottomMargin() + kInset + item.pic_height + 5 + kBreakCellAvatarSize + 5 + 15 + kInset + 15;
}

double BreakPageCell::computeHeight(const base::Value& metaData, double maxWidth) {
  int width = metaData["srcWidth"].intValue();
  int height = metaData["srcHeight"].intValue();
  // Width and height are replaced as a pair even if only one is zero, so the ratio never mixes
  // source and thumbnail sizes.
  if (width == 0 || height == 0) {
    width = metaData["thumbnailWidth"].intValue();
    height = metaData["thumbnailHeight"].intValue();
  }
  if (width == 0 || height == 0) width = height = 1;
  const double half = (maxWidth - 2 * kInset) / 2;
  // The product is a double before the division, so no fraction is lost. For a maxWidth of 286
  // half is 142: an 800 x 600 picture gives 106.5, a 100 x 400 one gives 568 and is cut to 240, a
  // 1000 x 300 one gives 42.6 and is raised to 60, and missing sizes give 142.
  return std::clamp(half * height / width, kMinPictureHeight, kMaxPictureHeight);
}

// Fields without a source are left as they were: a missing post changes nothing, and an item with
// an empty thumbnail address does not touch the stored picture address.
void BreakPageCell::parseBreakPageItem(PKPageItem& item, double maxWidth) {
  if (!item.pkSpace) return;
  if (auto owner = breakCellThumbItem(item.pkSpace->contentArray)) {
    if (!owner->itemSubURL.empty()) item.owner_pic = CampusSingleton::convertNeedPath(owner->itemSubURL);
    // Set even when the thumbnail address is empty, so the row still reserves room in the
    // publisher's proportions.
    item.pic_height = computeHeight(owner->metaData, maxWidth);
  }
  // The partner's picture does not affect the height. Both photos share one height, and aspect
  // fill crops this one to it.
  if (auto other = breakCellThumbItem(item.pkSpace->challenger_contentArray)) {
    if (!other->itemSubURL.empty()) item.other_pic = CampusSingleton::convertNeedPath(other->itemSubURL);
  }
}
