/*
 * Builds the row's subviews once and refills them for each ranked post. updateWithData sets the
 * contents and the rank, prepareForLayout picks the colours and the heart, layoutSubviews places
 * everything, and drawView paints the rank on a clear layer over the panel. The last three all
 * branch on the stored rank, so it has to be set before they run. Both branches set the same
 * properties, which lets a row be reused for a top rank and then for a plain one.
 */
#include "UI/Xiuqiu/Views/CouplePostRankCell.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinCampusDatabase/model/ContentInfo.h"
#include "TabrinData/DataModel/DMBreakSpace.h"
#include "TabrinData/DataModel/DMMessageRank.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "TabrinUtilities/VXUtilities.h"
#include "Toolkit/ButtonImageLoader.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinDrawView.h"
#include "UI/FullRank/Views/RankPanelStyle.h"
#include "UI/FullRank/Views/TopRankView.h"
#include "UI/Space/Models/UserInfo.h"

BASE_REGISTER_CLASS(CouplePostRankCell, DashFrameCell)

namespace {

// These are the heights without the bottom margin of 6, which cellHeightWithIndex adds: 120
// becomes 126 and 84 becomes 90.
constexpr double kCoupleTopPanelHeight = 120;
constexpr double kCouplePanelHeight = 84;
// The strip at the top of a grey panel: the score, or the rank tab, above the separator.
constexpr double kCoupleStripHeight = 25;

gfx::Color coupleNameGrey() { return gfx::Color::fromRGB255(87, 87, 87); }
gfx::Color coupleScoreGrey() { return gfx::Color::fromRGB255(145, 90, 94); }

}  // namespace

CouplePostRankCell::CouplePostRankCell() = default;
CouplePostRankCell::CouplePostRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : DashFrameCell(style, std::move(reuseIdentifier)) {}
CouplePostRankCell::~CouplePostRankCell() = default;

void CouplePostRankCell::didInit() {
  DashFrameCell::didInit();
  ui::View& content = *dashContentView();
  // Each picture fills its area and is clipped to it, since a filling picture of other proportions
  // would spill over its neighbour.
  for (auto* picture : {&imageView1_, &imageView2_}) {
    *picture = ui::ImageView::create();
    (*picture)->setContentMode(ui::ContentMode::ScaleAspectFill);
    (*picture)->setBackgroundColor(gfx::Color::clear());
    (*picture)->setClipsToBounds(true);
    content.addSubview(*picture);
  }
  rightView_ = ui::View::create();
  content.addSubview(rightView_);
  // Added to the panel before the avatars and labels so that it lies beneath them; on the top
  // ranks its frame spans the panel's whole width.
  heartView_ = ui::ImageView::create();
  heartView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  rightView_->addSubview(heartView_);
  for (auto* avatar : {&avatarView1_, &avatarView2_}) {
    *avatar = TabrinAvatarButton::create();
    rightView_->addSubview(*avatar);
    (*avatar)->custominit();
  }
  for (auto* label : {&nameLabel1_, &nameLabel2_, &countLabel_}) {
    *label = ui::Label::create();
    configLabel(**label);
    rightView_->addSubview(*label);
  }
  // Added last to lie over the whole panel. With interaction off, touches pass through it to the
  // avatars below.
  numberDrawView_ = TabrinDrawView::create();
  numberDrawView_->setBackgroundColor(gfx::Color::clear());
  numberDrawView_->setUserInteractionEnabled(false);
  // The cell does the drawing for this view. The pointer is weak because the cell owns the view,
  // and a strong one back would keep both alive.
  numberDrawView_->setDrawDelegate(
      std::weak_ptr<TabrinDrawViewDelegate>(std::static_pointer_cast<CouplePostRankCell>(shared_from_this())));
  rightView_->addSubview(numberDrawView_);
  content.layer().setBorderWidth(1);
  content.layer().setBorderColor(gfx::Color::fromRGB255(208, 208, 208));
}

void CouplePostRankCell::configLabel(ui::Label& label) {
  label.setTextColor(gfx::Color::white());
  label.setBackgroundColor(gfx::Color::clear());
  label.setFont(gfx::Font::systemFont(12));
  label.setTextAlignment(gfx::TextAlignment::Center);
}

void CouplePostRankCell::setHighlighted(bool highlighted, bool animated) {
  // The base class's version is not called; the panel helper alone decides how a pressed row
  // looks, and it gets the rank along with the panel.
  rank_panel::highlight(rightView_, rankNumber_, highlighted, animated);
}

void CouplePostRankCell::prepareForLayout() {
  const bool top = rank_panel::isTopRank(rankNumber_);
  // Ranks count from 1 and places from 0, so rank 1 asks for the colour of place 0.
  rightView_->setBackgroundColor(top ? TopRankView::placeColour(rankNumber_ - 1) : rank_panel::plainColour());
  countLabel_->setTextColor(top ? gfx::Color::white() : coupleScoreGrey());
  countLabel_->setTextAlignment(top ? gfx::TextAlignment::Right : gfx::TextAlignment::Left);
  heartView_->setImage(gfx::Image::named(top ? kTopHeart : kHeart));
  const gfx::Color names = top ? gfx::Color::white() : coupleNameGrey();
  nameLabel1_->setTextColor(names);
  nameLabel2_->setTextColor(names);
  // The frames depend on the rank as well, so a change of rank needs a new layout and not just new
  // colours.
  setNeedsLayout();
}

std::shared_ptr<ContentInfo> CouplePostRankCell::photoContent(const base::Value& items) {
  std::shared_ptr<ContentInfo> found;
  items.forEachItem([&](const base::Value& value) {
    // The walk goes on over the remaining items after a match; this check keeps the first picture
    // from being replaced by a later one.
    if (found) return;
    // An entry that is not a ContentInfo gives null and is passed over.
    auto item = value.objectAs<ContentInfo>();
    if (item && base::Value(item->itemType).intValue() == ContentInfo::kPicture) found = item;
  });
  return found;
}

void CouplePostRankCell::configImageView(ui::ImageView& imageView, const std::shared_ptr<ContentInfo>& item) {
  // Without an item the empty URL cancels a download still on its way for the row's last post
  // and the null placeholder clears the picture.
  ButtonImageLoader::setImageWithURL(imageView, item ? CampusSingleton::convertNeedPath(item->itemSubURL) : std::string(),
                                     nullptr);
}

void CouplePostRankCell::updateWithData(const DMMessageRank& rank, unsigned index) {
  // A null message or one of another kind fails the cast and takes the branch that empties the
  // row.
  if (auto post = std::dynamic_pointer_cast<DMBreakSpace>(rank.spaceMessage)) {
    const std::shared_ptr<UserInfo> publisher = post->publisherInfo();
    avatarView1_->setUser(publisher);
    avatarView2_->setUser(post->otherUser);
    countLabel_->setText(base::format("%d", rank.score));
    nameLabel1_->setText(publisher ? publisher->displayName() : std::string());
    nameLabel2_->setText(post->otherUser ? post->otherUser->displayName() : std::string());
    // The left picture comes from the publisher's items and the right one from the partner's.
    configImageView(*imageView1_, photoContent(post->contentArray));
    configImageView(*imageView2_, photoContent(post->challenger_contentArray));
  } else {
    // Each field is reset here, because a reused row would otherwise go on showing the previous
    // post.
    avatarView1_->setUser(nullptr);
    avatarView2_->setUser(nullptr);
    countLabel_->setText("0");
    nameLabel1_->setText("");
    nameLabel2_->setText("");
    configImageView(*imageView1_, nullptr);
    configImageView(*imageView2_, nullptr);
  }
  // Set before prepareForLayout, which reads it. Index 0 becomes rank 1.
  rankNumber_ = index + 1;
  prepareForLayout();
}

double CouplePostRankCell::cellHeightWithIndex(unsigned index) {
  // This limit has to agree with the top rank test used for the layout: index 2 is rank 3, the
  // last tall row. If they differed, a row would get the large arrangement in the small height, or
  // the reverse.
  return cellBottomMargin() + (index < 3 ? kCoupleTopPanelHeight : kCouplePanelHeight);
}

void CouplePostRankCell::layoutSubviews() {
  DashFrameCell::layoutSubviews();
  const double w = dashContentView()->bounds().width();
  const double h = dashContentView()->bounds().height();
  // The pictures share what the panel leaves. A content width of 310 gives 110 each: pictures at 0
  // and 110, the panel from 220 to 310.
  const double c = (w - kPanelWidth) / 2;
  imageView1_->setFrame(gfx::Rect(0, 0, c, h));
  imageView2_->setFrame(gfx::Rect(c, 0, c, h));
  rightView_->setFrame(gfx::Rect(2 * c, 0, kPanelWidth, h));
  numberDrawView_->setFrame(rightView_->bounds());
  // The drawn number depends on the rank and the size, so it is asked for again on each layout; a
  // reused row could otherwise keep the old number.
  numberDrawView_->setNeedsDisplay();

  if (rank_panel::isTopRank(rankNumber_)) {
    // The publisher above the heart, the partner mirrored below it; the names start where the
    // avatars do and run on up to the big number, so a longer name is not cut short.
    const double mid = h / 2;
    const gfx::Rect name(5, 5, 60, 20);
    const gfx::Rect avatar(5, 25, 30, 30);
    nameLabel1_->setFrame(name);
    // With a height of 120 the middle is 60, so the name at 5 to 25 is mirrored to 95 to 115, and
    // the avatar at 25 to 55 to 65 to 95.
    nameLabel2_->setFrame(VXRectMirrorY(name, mid));
    nameLabel1_->setTextAlignment(gfx::TextAlignment::Left);
    nameLabel2_->setTextAlignment(gfx::TextAlignment::Left);
    avatarView1_->setFrame(avatar);
    avatarView2_->setFrame(VXRectMirrorY(avatar, mid));
    // At a height of 120 the score covers 70 to 90, to the right of the partner's avatar, which
    // ends at x = 35.
    countLabel_->setFrame(gfx::Rect(45, h - 50, 40, 20));
    heartView_->setFrame(gfx::Rect(0, 30, kPanelWidth, h - 60));
    return;
  }
  // The two partners side by side, the small heart in the gap between them.
  const double mid = kPanelWidth / 2;
  // The first avatar covers 5 to 35 and its mirror about 45 covers 55 to 85. The heart at 37 to 53
  // fits in the 20 points between them. The names, 40 points wide, take 0 to 40 and 50 to 90.
  const gfx::Rect avatar(5, 30, 30, 30);
  const gfx::Rect name(0, 60, 40, 20);
  countLabel_->setFrame(gfx::Rect(5, 5, 40, 15));
  avatarView1_->setFrame(avatar);
  avatarView2_->setFrame(VXRectMirrorX(avatar, mid));
  nameLabel1_->setFrame(name);
  nameLabel2_->setFrame(VXRectMirrorX(name, mid));
  nameLabel1_->setTextAlignment(gfx::TextAlignment::Center);
  nameLabel2_->setTextAlignment(gfx::TextAlignment::Center);
  heartView_->setFrame(gfx::Rect(37, 30, 16, 30));
}

void CouplePostRankCell::drawView(TabrinDrawView& view, gfx::GraphicsContext& context) {
  // Draw requests from other views go to the base class, so its own drawing keeps working through
  // the same callback.
  if (&view != numberDrawView_.get()) {
    DashFrameCell::drawView(view, context);
    return;
  }
  auto& measurer = gfx::TextMeasurer::current();
  const double w = view.bounds().width();
  const std::string number = base::format("%u", rankNumber_);
  if (rank_panel::isTopRank(rankNumber_)) {
    const gfx::Font big = gfx::Font::boldSystemFont(38);
    // Measured so that the number can end at the panel's right edge; a wider digit grows to the
    // left.
    const gfx::Size numberSize = measurer.sizeOfText(number, big);
    context.drawTextLine(number, gfx::Point(w - numberSize.width, 10), big, gfx::Color::white());
    if (rankNumber_ == 1) {
      // Left of the number, its bottom 5 points above the number's.
      const gfx::Font small = gfx::Font::systemFont(14);
      // For example, a number 45 points tall ends at 55. A "No." 17 points tall then starts at 10
      // + 45 - 17 - 5 = 33 and ends at 50.
      const gfx::Size no = measurer.sizeOfText("No.", small);
      context.drawTextLine("No.", gfx::Point(w - numberSize.width - no.width, 10 + numberSize.height - no.height - 5),
                           small, gfx::Color::white());
    }
    // Top ranks stop here and so get neither the tab nor the separator.
    return;
  }
  if (rank_panel::hasRankTab(rankNumber_)) {
    const gfx::Font numberFont = gfx::Font::systemFont(20);
    const gfx::Font thFont = gfx::Font::systemFont(10);
    const double numberWidth = measurer.sizeOfText(number, numberFont).width;
    const double thWidth = measurer.sizeOfText("th", thFont).width;
    // Number and "th" are set as one piece ending 5 points before the edge. With widths of 22 and
    // 10 in a panel of 90, the number starts at 53 and "th" at 75, ending at 85.
    const double x = w - (numberWidth + thWidth + 5);
    context.setFillColor(rank_panel::tabColour());
    // The tab takes only the right half of the strip, 45 to 90, which leaves the score at 5 to 45
    // uncovered.
    context.fillRect(gfx::Rect(w / 2, 0, w / 2, kCoupleStripHeight));
    context.drawTextLine(number, gfx::Point(x, 2), numberFont, gfx::Color::white());
    context.drawTextLine("th", gfx::Point(x + numberWidth, 10), thFont, gfx::Color::white());
  }
  // Drawn for every rank outside the top ones, with or without a tab, and after the tab so that
  // the line stays visible along its lower edge.
  context.setStrokeColor(rank_panel::separatorColour());
  context.setLineWidth(1);
  context.strokeLine(gfx::Point(5, kCoupleStripHeight), gfx::Point(w - 5, kCoupleStripHeight));
}
