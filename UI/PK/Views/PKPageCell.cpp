/*
 * Shows one duel as a table row: two pictures, the two users under them, and a line with score,
 * comments and time left. Data is prepared first: parsePKPageItem puts the picture addresses and
 * the picture height into the item, and cellHeightWithData turns that height into the row's.
 * updateWithData then fills the views and keeps the picture height and the full names, which
 * layoutSubviews uses to place everything. Rows are reused, so each fill has to undo what another
 * duel may have left behind.
 */
#include "UI/PK/Views/PKPageCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Format.h"
#include "Platform/Base/TextBoundary.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMPKSpace.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/Main/Model/RealTimeInfo.h"
#include "UI/PK/Views/PKPhotosView.h"
#include "UI/PK/Models/PKPageItem.h"
#include "UI/PK/Views/PKUsersView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(PKPageCell, ui::TableViewCell)

namespace {

constexpr double kPKCellAvatarSize = 35;
constexpr double kPKCellPictureGap = 4;
constexpr double kPKCellVSHeight = 20;
constexpr double kPKCellVSRise = 30;
constexpr double kPKCellLineBand = 25;
constexpr double kPKCellMarkSize = 40;

gfx::Color pkCellGrey() { return gfx::Color::fromRGB255(107, 104, 101); }

// The items of a content list that are file items.
ContentInfo::List pkCellItems(const base::Value& contentArray) {
  ContentInfo::List items;
  contentArray.forEachItem([&items](const base::Value& value) {
    // Values that are not ContentInfo objects come back null and are left out.
    if (auto item = value.objectAs<ContentInfo>()) items.push_back(std::move(item));
  });
  return items;
}

// The result can be null, so callers test it before use.
std::shared_ptr<ContentInfo> pkCellThumbItem(const base::Value& contentArray) {
  return ContentInfo::thumbContentInfoForAttachments(pkCellItems(contentArray));
}

std::string pkCellEntryDate(const DMPKSpace& space, int entry) {
  const base::Value millis = space.messageInfoForType(entry);
  if (!millis.isPresent()) return "";
  // The entry is in milliseconds and the date helper is given seconds. A missing entry has already
  // left as an empty text, so no date is made up from a zero.
  return DateExtends::prettyDateWithReference(millis.doubleValue() / 1000.0, base::Clock::now());
}

std::shared_ptr<TabrinImagedLabel> pkCellLineLabel(const char* icon) {
  auto label = TabrinImagedLabel::create();
  label->setBackgroundColor(gfx::Color::clear());
  label->textLabel()->setFont(gfx::Font::systemFont(12));
  label->textLabel()->setTextColor(pkCellGrey());
  label->setImage(gfx::Image::named(icon), "", false);
  return label;
}

std::shared_ptr<TabrinImagedLabel> pkCellNameLabel(const char* mark, bool labelFirst) {
  auto label = TabrinImagedLabel::create();
  label->setBackgroundColor(gfx::Color::clear());
  label->textLabel()->setFont(gfx::Font::systemFont(14));
  label->textLabel()->setTextColor(pkCellGrey());
  label->setImage(gfx::Image::named(mark), "", labelFirst);
  return label;
}

std::shared_ptr<ui::Label> pkCellDateLabel(gfx::TextAlignment alignment) {
  auto label = ui::Label::create();
  label->setBackgroundColor(gfx::Color::clear());
  label->setFont(gfx::Font::systemFont(11));
  label->setTextColor(pkCellGrey());
  label->setTextAlignment(alignment);
  return label;
}

void pkCellSetText(TabrinImagedLabel& label, const std::string& text) {
  label.textLabel()->setText(text);
  // The text is set on the inner label, so the outer one is told to place its text and icon again.
  label.setNeedsLayout();
}

void pkCellLoad(ui::ImageView& view, const std::string& url) {
  // The old picture goes first, so a reused row does not show another duel's picture while the new
  // one loads.
  view.setImage(nullptr);
  ButtonImageLoader::setImageWithURL(view, url, nullptr);
}

}  // namespace

PKPageCell::PKPageCell() : PKPageCell(ui::TableViewCellStyle::Default, kIdentifier) {}
PKPageCell::PKPageCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
PKPageCell::~PKPageCell() = default;

// ---- styling ---------------------------------------------------------------------------------

void PKPageCell::configImageView(ui::ImageView& imageView) {
  imageView.setContentMode(ui::ContentMode::ScaleAspectFill);
  // Filling the frame makes a picture of another shape spill over its edges, so it has to be
  // clipped.
  imageView.setClipsToBounds(true);
  imageView.layer().setBorderColor(gfx::Color::white());
  imageView.layer().setBorderWidth(1);
  imageView.setUserInteractionEnabled(true);
}

void PKPageCell::configLayer(ui::Layer& layer) {
  layer.setShadowColor(gfx::Color::black());
  layer.setShadowOpacity(0.5);
  layer.setShadowRadius(1);
  layer.setShadowOffset(gfx::Size(0, 1));
  // The layer lies behind a picture with the same frame; its grey ground gives the shadow a solid
  // shape to be cast from.
  layer.setBackgroundColor(gfx::Color::fromWhite(0.51));
  layer.setShouldRasterize(true);
}

std::shared_ptr<ui::View> PKPageCell::bgView(const gfx::Color& color) {
  auto view = ui::View::create();
  view->setBackgroundColor(color);
  view->layer().setBorderWidth(1);
  view->layer().setBorderColor(gfx::Color::fromWhite(208.0 / 255.0));
  return view;
}

void PKPageCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  setBackgroundView(bgView(gfx::Color::fromWhite(235.0 / 255.0)));
  setSelectedBackgroundView(bgView(gfx::Color::fromRGB255(234, 243, 246)));

  leftFrameLayer_ = ui::Layer::create();
  rightFrameLayer_ = ui::Layer::create();
  configLayer(*leftFrameLayer_);
  configLayer(*rightFrameLayer_);
  // Index 0 puts the frame layers beneath the views added afterwards; on top they would cover the
  // pictures.
  contentView().layer().insertSublayer(leftFrameLayer_, 0);
  contentView().layer().insertSublayer(rightFrameLayer_, 0);

  leftImageView_ = ui::ImageView::create();
  rightImageView_ = ui::ImageView::create();
  configImageView(*leftImageView_);
  configImageView(*rightImageView_);
  contentView().addSubview(leftImageView_);
  contentView().addSubview(rightImageView_);

  // Has its size from here on, as layout moves just its centre. It is added after the pictures so
  // that it lies over the right one.
  pkImageView_ = ui::ImageView::create(gfx::Rect(0, 0, kPKCellMarkSize, kPKCellMarkSize));
  contentView().addSubview(pkImageView_);
  vsImageView_ = ui::ImageView::create();
  vsImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  vsImageView_->setImage(gfx::Image::named("pk_vs_mark"));
  contentView().addSubview(vsImageView_);

  leftAvatarBtn_ = TabrinAvatarButton::create(gfx::Rect(0, 0, kPKCellAvatarSize, kPKCellAvatarSize));
  rightAvatarBtn_ = TabrinAvatarButton::create(gfx::Rect(0, 0, kPKCellAvatarSize, kPKCellAvatarSize));
  contentView().addSubview(leftAvatarBtn_);
  contentView().addSubview(rightAvatarBtn_);

  // The owner (擂主) reads name then mark, the challenger mark then name.
  leftNameLabel_ = pkCellNameLabel("pk_owner_mark", true);
  rightNameLabel_ = pkCellNameLabel("pk_challenger_mark", false);
  contentView().addSubview(leftNameLabel_);
  contentView().addSubview(rightNameLabel_);
  leftDateLabel_ = pkCellDateLabel(gfx::TextAlignment::Left);
  rightDateLabel_ = pkCellDateLabel(gfx::TextAlignment::Right);
  contentView().addSubview(leftDateLabel_);
  contentView().addSubview(rightDateLabel_);

  scoreLabel_ = pkCellLineLabel("space_credit");
  commentsLabel_ = pkCellLineLabel("commentImage");
  statusLabel_ = pkCellLineLabel("pk_clock_not_end");
  contentView().addSubview(scoreLabel_);
  contentView().addSubview(commentsLabel_);
  contentView().addSubview(statusLabel_);
}

void PKPageCell::setSelected(bool selected, bool animated) { ui::TableViewCell::setSelected(selected, animated); }

void PKPageCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double cellWidth = bounds().width();
  const double w = cellWidth - 2 * kInset;
  // With w at 300 each picture is 148 wide, and the right one starts 152 after the left one's
  // start, which leaves the gap of 4.
  const double half = (w - kPKCellPictureGap) / 2;
  const double top = kInset;
  const gfx::Rect left(kInset, top, half, imageHeight_);
  const gfx::Rect right(kInset + (w + kPKCellPictureGap) / 2, top, half, imageHeight_);
  leftImageView_->setFrame(left);
  rightImageView_->setFrame(right);
  // Frame layers have no implicit animations here: they simply take the pictures' frames.
  leftFrameLayer_->setFrame(left);
  rightFrameLayer_->setFrame(right);
  // Placed just while it is shown, so a change from hidden to shown needs a new layout;
  // updateWithData asks for one.
  if (!pkImageView_->isHidden()) pkImageView_->setCenter(right.center());

  const double bottom = top + imageHeight_;
  // The strip is as wide as the row and the picture is fitted inside it, which centres the mark.
  // It starts 30 points above the pictures' bottom edge and ends 10 above it.
  vsImageView_->setFrame(gfx::Rect(0, bottom - kPKCellVSRise, cellWidth, kPKCellVSHeight));

  const double userTop = bottom + 5;
  leftAvatarBtn_->setFrame(gfx::Rect(2, userTop, kPKCellAvatarSize, kPKCellAvatarSize));
  // The right avatar ends one point inside the right picture's edge.
  const double rightAvatarX = kInset + w - 1 - kPKCellAvatarSize;
  rightAvatarBtn_->setFrame(gfx::Rect(rightAvatarX, userTop, kPKCellAvatarSize, kPKCellAvatarSize));
  const gfx::Size nameBox(w / 2, 40);
  // A name is cut only when its half of the row has no room for it whole (with its mark).
  const auto fitName = [&](TabrinImagedLabel& label, const std::string& full) {
    // The full name goes in first even if an earlier pass had cut it, so a row that has become
    // wider shows it whole again.
    pkCellSetText(label, full);
    // Offering 10000 points measures the name's natural width. With w at 300 the limit is 150, so
    // a name that needs 170 is cut and one that needs 140 stays whole.
    if (label.sizeThatFits(gfx::Size(10000, nameBox.height)).width > nameBox.width) {
      pkCellSetText(label, displayName(full));
    }
  };
  fitName(*leftNameLabel_, leftFullName_);
  fitName(*rightNameLabel_, rightFullName_);
  // Measured after the fitting, because the text may have just been replaced by the shorter one.
  const gfx::Size leftName = leftNameLabel_->sizeThatFits(nameBox);
  const gfx::Size rightName = rightNameLabel_->sizeThatFits(nameBox);
  const double leftNameX = 2 + kPKCellAvatarSize + 5;
  leftNameLabel_->setFrame(gfx::Rect(leftNameX, userTop, leftName.width, leftName.height));
  rightNameLabel_->setFrame(
      gfx::Rect(rightAvatarX - 5 - rightName.width, userTop, rightName.width, rightName.height));
  leftDateLabel_->setFrame(gfx::Rect(leftNameX, userTop + 20, nameBox.width, 15));
  // The box ends 5 points left of the avatar, as the name does, and its text is right-aligned, so
  // both share that edge.
  rightDateLabel_->setFrame(gfx::Rect(rightAvatarX - 5 - nameBox.width, userTop + 20, nameBox.width, 15));

  const double lineTop = userTop + 40;
  const gfx::Size lineBox(cellWidth / 2, 40);
  TabrinImagedLabel* line[] = {scoreLabel_.get(), commentsLabel_.get(), statusLabel_.get()};
  gfx::Size sizes[3];
  double group = 2 * 10;
  for (int i = 0; i < 3; ++i) {
    sizes[i] = line[i]->sizeThatFits(lineBox);
    group += sizes[i].width;
  }
  // A group wider than the row counts as the row's width, so it starts at x 0 and not left of the
  // edge.
  group = std::min(group, cellWidth);
  double x = (cellWidth - group) / 2;
  for (int i = 0; i < 3; ++i) {
    // Centres each label in a band of 20 points: one 14 high moves down by 3, and one higher than
    // 20 starts at the top of the band.
    const double y = lineTop + std::max(0.0, (kPKCellLineBand - 5 - sizes[i].height) / 2);
    line[i]->setFrame(gfx::Rect(x, y, sizes[i].width, sizes[i].height));
    x += sizes[i].width + 5;
  }

  // The ground stops short of the row's full height by kInset + 15 points, which shows as the
  // space between rows. The frames are set here, after the base class has done its layout, so
  // these are the ones that stay.
  const gfx::Rect ground(0, 0, cellWidth, lineTop + kPKCellLineBand);
  if (backgroundView()) backgroundView()->setFrame(ground);
  if (selectedBackgroundView()) selectedBackgroundView()->setFrame(ground);
}

// The mark on the right picture and the right user's views exclude each other: an open seat shows
// the mark, a taken one the avatar, name and date. The right picture view itself stays visible in
// both cases.
void PKPageCell::configureWithChallenged(bool challenged) {
  pkImageView_->setHidden(challenged);
  rightAvatarBtn_->setHidden(!challenged);
  rightNameLabel_->setHidden(!challenged);
  rightDateLabel_->setHidden(!challenged);
}

// ---- filling ---------------------------------------------------------------------------------

std::string PKPageCell::thumbURLForAttachments(const base::Value& contentArray) {
  auto item = pkCellThumbItem(contentArray);
  if (!item || item->itemSubURL.empty()) return "";
  return CampusSingleton::convertNeedPath(item->itemSubURL);
}

// The row cuts names as the duel page's users strip does.
std::string PKPageCell::displayName(const std::string& name) { return PKUsersView::displayName(name); }

std::string PKPageCell::remainingTimeText(double millisecondsLeft) {
  // A time already past (a duel the server has not closed yet) reads as nothing left.
  const double left = std::isfinite(millisecondsLeft) ? std::max(0.0, millisecondsLeft) : 0.0;
  const long long minutes = static_cast<long long>(std::floor(left / 1000.0 / 60.0));
  const long long hours = minutes / 60;
  // 5,400,000 ms is 90 minutes and reads as 1 hour, the rest being dropped; 3,540,000 ms reads as
  // 59 minutes, and anything under a minute as 0 minutes.
  if (hours <= 0) return base::format("还剩%d分钟", static_cast<int>(minutes % 60));
  // The cap keeps the hour count within the range of int before the cast.
  return base::format("还剩%d小时", static_cast<int>(std::min<long long>(hours, 1LL << 30)));
}

void PKPageCell::udpateLeftWithData(const DMPKSpace& space, const std::string& thumbURL) {
  pkCellLoad(*leftImageView_, thumbURL);
  // The left side belongs to the owner, who is the publisher or the other user depending on whose
  // post this is. udpateRightWithData makes the opposite choice, so the two must be changed
  // together.
  std::shared_ptr<UserInfo> user = space.isOwnerPKSpace() ? space.publisherInfo() : space.otherUser;
  leftAvatarBtn_->setUser(user);
  // The full name is kept for layoutSubviews, which decides by width whether it fits; the label
  // holds the cut form until then. Without a user the name is empty, which clears the one from the
  // row's last use.
  leftFullName_ = user ? user->displayName() : std::string();
  pkCellSetText(*leftNameLabel_, displayName(leftFullName_));
  leftDateLabel_->setText(pkCellEntryDate(space, 6));
}

void PKPageCell::udpateRightWithData(const DMPKSpace& space, const std::string& thumbURL) {
  pkCellLoad(*rightImageView_, thumbURL);
  std::shared_ptr<UserInfo> user = space.isOwnerPKSpace() ? space.otherUser : space.publisherInfo();
  rightAvatarBtn_->setUser(user);
  rightFullName_ = user ? user->displayName() : std::string();
  pkCellSetText(*rightNameLabel_, displayName(rightFullName_));
  rightDateLabel_->setText(pkCellEntryDate(space, 7));
}

void PKPageCell::updateRealTimeWithData(const DMPKSpace& space) {
  // A missing score shows as 0, while missing live data leaves the comment count blank.
  pkCellSetText(*scoreLabel_, space.messageInfoForType(2, base::Value("0")).description());
  const auto& live = space.realtimeInfo();
  pkCellSetText(*commentsLabel_, live ? live->comment_count : std::string());
  if (space.pk_status == 3) {
    // Both branches set the colour as well as the icon, since a reused row may still have those of
    // the other state.
    statusLabel_->textLabel()->setTextColor(pkCellGrey());
    statusLabel_->setImage(gfx::Image::named("pk_clock_end"), kEndedText, false);
  } else {
    statusLabel_->textLabel()->setTextColor(gfx::Color::fromRGB255(161, 82, 67));
    statusLabel_->setImage(gfx::Image::named("pk_clock_not_end"),
                           remainingTimeText(space.messageInfoForType(8).doubleValue()), false);
  }
  statusLabel_->setNeedsLayout();
}

void PKPageCell::updateWithData(const std::shared_ptr<PKPageItem>& item) {
  // Without a duel the row is left exactly as it was, with no views cleared.
  if (!item || !item->pkSpace) return;
  const DMPKSpace& space = *item->pkSpace;
  // Has to be the height that cellHeightWithData used for this item, or the views will not match
  // the row's height.
  imageHeight_ = item->pic_height;
  configureWithChallenged(space.otherUser != nullptr);
  udpateLeftWithData(space, item->owner_pic);
  if (space.otherUser) {
    // Clears the colour an open seat may have left behind the picture.
    rightImageView_->setBackgroundColor(gfx::Color::clear());
    udpateRightWithData(space, item->other_pic);
  } else {
    // An open seat has no picture: the last one is removed and the seat colour shows in its place.
    // The mark then tells a duel that ended without a challenger from one that can still be
    // joined.
    pkCellLoad(*rightImageView_, "");
    rightImageView_->setBackgroundColor(PKPhotosView::openSeatColor());
    pkImageView_->setImage(gfx::Image::named(space.pk_status == 3 ? "pk_end_no_challenger" : "pk_challenge"));
  }
  updateRealTimeWithData(space);
  setNeedsLayout();
}

// ---- sizes and items -------------------------------------------------------------------------

double PKPageCell::cellHeightWithData(const PKPageItem& item, double) {
  // Adds up the same pieces as layoutSubviews, so a change to the spacing there belongs here too.
  // For a picture height of 100 it is 185 plus twice kInset.
  return kInset + item.pic_height + 5 + kPKCellAvatarSize + 5 + kPKCellLineBand + kInset + 15;
}

double PKPageCell::computeHeight(const base::Value& metaData, double maxWidth) {
  // The same width layoutSubviews gives a picture, provided maxWidth is the width of the row.
  const double pictureWidth = (maxWidth - 2 * kInset - kPKCellPictureGap) / 2;
  int width = metaData["srcWidth"].intValue();
  int height = metaData["srcHeight"].intValue();
  // One missing side is enough to turn to the thumbnail's size, so width and height come from the
  // same picture.
  if (width == 0 || height == 0) {
    width = metaData["thumbnailWidth"].intValue();
    height = metaData["thumbnailHeight"].intValue();
  }
  // With no size known the picture is taken as square; this also keeps the division below from
  // dividing by zero.
  if (width == 0 || height == 0) width = height = 1;
  // Multiplying first keeps the sum in floating point: 148 * 600 / 800 is 111, whereas 600 / 800
  // on its own would be 0 in integers.
  const double shown = pictureWidth * height / width;
  // A picture outside the limits gets the limit as its height, and the image view crops what does
  // not fit.
  return std::clamp(shown, kMinPictureHeight, kMaxPictureHeight);
}

// Fills the item ahead of display. The owner's picture alone sets the height, which both pictures
// share, so the challenger's is cropped to it. Whatever cannot be found leaves the item's field
// with the value it had.
void PKPageCell::parsePKPageItem(PKPageItem& item, double maxWidth) {
  if (!item.pkSpace) return;
  if (auto owner = pkCellThumbItem(item.pkSpace->contentArray)) {
    if (!owner->itemSubURL.empty()) item.owner_pic = CampusSingleton::convertNeedPath(owner->itemSubURL);
    item.pic_height = computeHeight(owner->metaData, maxWidth);
  }
  if (auto other = pkCellThumbItem(item.pkSpace->challenger_contentArray)) {
    if (!other->itemSubURL.empty()) item.other_pic = CampusSingleton::convertNeedPath(other->itemSubURL);
  }
}
