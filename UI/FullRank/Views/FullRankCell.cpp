/*
 * Builds, lays out and fills the rows of the ranking lists. The common cell creates the avatar,
 * name and small line below it, styles them whenever the cell enters a window, and draws the place
 * number as a badge. The derived cells add their own labels through the same steps (didInit,
 * configureCell, relayout), each calling the base version where it needs the shared views or
 * styles. The update methods take a zero-based index and store index + 1 as the place. The card
 * cell for the first places shows that number as a picture instead of the badge.
 */
#include "UI/FullRank/Views/FullRankCell.h"

#include <cstdio>
#include <string>

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/GraphicsContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/Layer.h"
#include "TabrinData/DataModel/DMRank.h"
#include "UI/Common/Views/TabrinAvatarButton.h"
#include "UI/Common/Views/TabrinDrawView.h"
#include "UI/Common/Views/TabrinNameLabel.h"
#include "UI/FullRank/Views/RankPanelStyle.h"
#include "UI/FullRank/Views/TopRankView.h"

BASE_REGISTER_CLASS(FullRankCommonCell, DashFrameCell)
BASE_REGISTER_CLASS(FullRankCell, FullRankCommonCell)
BASE_REGISTER_CLASS(GrabRankCell, FullRankCommonCell)
BASE_REGISTER_CLASS(GrabTopRankCell, GrabRankCell)

namespace {

// Despite its name, this is the size of every small label styled below, the counts included.
constexpr double kRankFromFontSize = 12;

std::string rankRowCountText(const char* format, int count) {
  char text[64];
  // The format must hold exactly one %d. Output beyond 63 bytes is cut, not overrun; the formats
  // used here need at most 25 bytes in UTF-8, even for the longest int.
  std::snprintf(text, sizeof text, format, count);
  return text;
}

void styleRankRowSmallLabel(ui::Label& label) {
  label.setFont(gfx::Font::systemFont(kRankFromFontSize));
  label.setTextColor(gfx::Color::gray());
  label.setBackgroundColor(gfx::Color::clear());
}

std::shared_ptr<ui::Label> rankRowSmallLabel() {
  auto label = base::make<ui::Label>();
  styleRankRowSmallLabel(*label);
  return label;
}

}  // namespace

// ---- FullRankCommonCell ------------------------------------------------------------------

FullRankCommonCell::FullRankCommonCell() = default;
FullRankCommonCell::FullRankCommonCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : DashFrameCell(style, std::move(reuseIdentifier)) {}
FullRankCommonCell::~FullRankCommonCell() = default;

void FullRankCommonCell::didInit() {
  DashFrameCell::didInit();
  // These three views must exist before any styling, layout or filling, which use them without a
  // null test; a subclass's didInit therefore calls this one first.
  avatarBtn_ = TabrinAvatarButton::create();
  dashContentView()->addSubview(avatarBtn_);
  avatarBtn_->custominit();
  nameLabel_ = TabrinNameLabel::create();
  dashContentView()->addSubview(nameLabel_);
  fromLabel_ = base::make<ui::Label>();
  dashContentView()->addSubview(fromLabel_);
}

void FullRankCommonCell::willMoveToWindow(ui::Window* newWindow) {
  DashFrameCell::willMoveToWindow(newWindow);
  // A null window means the cell is leaving the screen. Styling runs again on each entry, so a
  // colour given to these labels elsewhere lasts only until the cell next enters a window.
  if (newWindow) configureCell();
}

void FullRankCommonCell::configureCell() {
  if (auto* text = nameLabel_->textLabel()) text->setTextColor(gfx::Color::darkGray());
  nameLabel_->setBackgroundColor(gfx::Color::clear());
  styleRankRowSmallLabel(*fromLabel_);
}

void FullRankCommonCell::layoutSubviews() {
  DashFrameCell::layoutSubviews();
  // Runs after the base layout, since the frames are worked out from the dash content view's
  // bounds.
  relayout();
}

void FullRankCommonCell::drawView(TabrinDrawView&, gfx::GraphicsContext& context) {
  // Places without a badge, and cells whose number area is empty, draw nothing.
  if (!rankHasBadge(rankNumber_)) return;
  const gfx::Rect r = numberRect();
  if (r.isEmpty()) return;
  context.setFillColor(rank_panel::tabColour());
  context.fillRect(r);
  const std::string text = std::to_string(rankNumber_);
  const gfx::Font font = gfx::Font::systemFont(18);
  // Measured in the same font it is drawn in, or the centring would be off: a number 10 wide in an
  // area 30 wide starts 10 points in.
  const gfx::Size size = gfx::TextMeasurer::current().sizeOfText(text, font);
  context.drawText(text, gfx::Point(r.minX() + (r.width() - size.width) / 2, r.minY() + (r.height() - size.height) / 2),
                   font, gfx::Color::white());
}

// ---- FullRankCell ------------------------------------------------------------------------

FullRankCell::FullRankCell() = default;
FullRankCell::FullRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : FullRankCommonCell(style, std::move(reuseIdentifier)) {}
FullRankCell::~FullRankCell() = default;

void FullRankCell::didInit() {
  FullRankCommonCell::didInit();
  // Styled once, on creation, because the common configureCell touches only the name and the small
  // line below it.
  rankInfoLabel_ = rankRowSmallLabel();
  rankInfoLabel_->setTextAlignment(gfx::TextAlignment::Right);
  dashContentView()->addSubview(rankInfoLabel_);
  arrowView_ = ui::ImageView::create(gfx::Image::named("common_arrow"));
  dashContentView()->addSubview(arrowView_);
}

void FullRankCell::relayout() {
  const double w = dashContentView()->bounds().width();
  avatarBtn_->setFrame(gfx::Rect(25, 10, 40, 40));
  nameLabel_->setFrame(gfx::Rect(75, 10, 150, 20));
  fromLabel_->setFrame(gfx::Rect(75, 40, 100, 15));
  arrowView_->setFrame(gfx::Rect(w - 10, 15, 10, 10));
  // Placed last because it is derived from two other frames. In a content view 300 wide the arrow
  // starts at 290 and this label runs from 200 to 285, which leaves a gap of 5.
  rankInfoLabel_->setFrame(gfx::Rect(arrowView_->frame().minX() - 90, fromLabel_->frame().minY(), 85, 15));
}

void FullRankCell::updateWithRank(const DMRank& rank, int index, int rankType) {
  avatarBtn_->setUser(rank.convertToUserInfo());
  // The name label takes the user back from the avatar button, so the button has to be set first
  // and both show the same person.
  nameLabel_->setUser(avatarBtn_->user());
  fromLabel_->setText(rank.departName);
  rankInfoLabel_->setText(rank.rankDescriptionForType(rankType));
  setRankNumber(static_cast<std::uint32_t>(index + 1));
}

double FullRankCell::cellHeight() { return DashFrameCell::cellBasicHeight() + 65; }

// ---- GrabRankCell ------------------------------------------------------------------------

GrabRankCell::GrabRankCell() = default;
// The style argument is ignored: these cells use the default style whatever the caller passes.
GrabRankCell::GrabRankCell(ui::TableViewCellStyle, std::string reuseIdentifier)
    : FullRankCommonCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier)) {}
GrabRankCell::~GrabRankCell() = default;

void GrabRankCell::didInit() {
  FullRankCommonCell::didInit();
  boyCountLabel_ = base::make<ui::Label>();
  dashContentView()->addSubview(boyCountLabel_);
  girlCountLabel_ = base::make<ui::Label>();
  dashContentView()->addSubview(girlCountLabel_);
}

void GrabRankCell::configureCell() {
  // The common styling comes first, then the two count labels get the same small grey look.
  FullRankCommonCell::configureCell();
  styleRankRowSmallLabel(*boyCountLabel_);
  styleRankRowSmallLabel(*girlCountLabel_);
}

void GrabRankCell::relayout() {
  const double w = dashContentView()->bounds().width();
  avatarBtn_->setFrame(gfx::Rect(25, 10, 40, 40));
  nameLabel_->setFrame(gfx::Rect(75, 10, 130, 20));
  fromLabel_->setFrame(gfx::Rect(75, 40, 130, 15));
  // The counts stack without a gap, 18 to 33 and 33 to 48. In a content view 300 wide they start
  // at 220, clear of the name, which ends at 205.
  girlCountLabel_->setFrame(gfx::Rect(w - 80, 18, 80, 15));
  boyCountLabel_->setFrame(gfx::Rect(w - 80, 33, 80, 15));
}

// Shared by the plain row and the card, which differ only in their count texts. Each format takes
// one int, and the girls' format comes first. The small line shows shoolName here, where
// FullRankCell shows departName.
void GrabRankCell::fillWithRank(const DMRank& rank, int index, const char* girlFormat, const char* boyFormat) {
  avatarBtn_->setUser(rank.convertToUserInfo());
  nameLabel_->setUser(avatarBtn_->user());
  fromLabel_->setText(rank.shoolName);
  girlCountLabel_->setText(rankRowCountText(girlFormat, rank.girlCount));
  boyCountLabel_->setText(rankRowCountText(boyFormat, rank.boyCount));
  setRankNumber(static_cast<std::uint32_t>(index + 1));
}

void GrabRankCell::updateWithRank(const DMRank& rank, int index) {
  fillWithRank(rank, index, "打劫 %d 师妹", "俘虏 %d 师兄");
}

double GrabRankCell::cellHeight() { return DashFrameCell::cellBasicHeight() + 65; }

// ---- GrabTopRankCell ---------------------------------------------------------------------

GrabTopRankCell::GrabTopRankCell() = default;
GrabTopRankCell::GrabTopRankCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : GrabRankCell(style, std::move(reuseIdentifier)) {}
GrabTopRankCell::~GrabTopRankCell() = default;

void GrabTopRankCell::setupBackground() {
  // The coloured card goes in before the number and the shadow so that it lies behind them.
  // relayout and updateWithRank use these views, so this must have run before either.
  bgView_ = ui::View::create();
  bgView_->layer().setCornerRadius(4);
  dashContentView()->addSubview(bgView_);
  numberView_ = ui::ImageView::create();
  dashContentView()->addSubview(numberView_);
  shadowView_ = ui::ImageView::create(gfx::Image::named("rank_shadow"));
  dashContentView()->addSubview(shadowView_);
}

void GrabTopRankCell::configureCell() {
  // The base call paints the labels grey or dark grey, so the white for the coloured card has to
  // be set after it, on every entry into a window.
  GrabRankCell::configureCell();
  const gfx::Color light = gfx::Color::white();
  if (auto* text = nameLabel_->textLabel()) text->setTextColor(light);
  boyCountLabel_->setTextColor(light);
  girlCountLabel_->setTextColor(light);
  fromLabel_->setTextColor(light);
}

void GrabTopRankCell::relayout() {
  const gfx::Size room = dashContentView()->bounds().size;
  // The card leaves 10 points free above and below, and the shadow fills the lower band. In a
  // content view 96 high the card spans 10 to 86 and the shadow starts at 86.
  bgView_->setFrame(gfx::Rect(0, 10, room.width, room.height - 20));
  shadowView_->setFrame(gfx::Rect(0, room.height - 10, room.width, 10));
  numberView_->setFrame(gfx::Rect(room.width - 40, 23, 30, 30));
  avatarBtn_->setFrame(gfx::Rect(8, 18, 60, 60));
  nameLabel_->setFrame(gfx::Rect(78, 18, 150, 20));
  fromLabel_->setFrame(gfx::Rect(78, 43, 100, 15));
  girlCountLabel_->setFrame(gfx::Rect(78, 63, 90, 15));
  boyCountLabel_->setFrame(gfx::Rect(173, 63, 90, 15));
}

gfx::Color GrabTopRankCell::cardColorForIndex(int index) {
  // The cards serve the first three ranks only, on the places' colours.
  const int i = index < 0 ? 0 : (index > 2 ? 2 : index);
  return TopRankView::placeColour(static_cast<unsigned>(i));
}

void GrabTopRankCell::updateWithRank(const DMRank& rank, int index) {
  fillWithRank(rank, index, "打劫%d师妹", "俘虏%d师兄");
  // Picture names count from 1, so index 0 loads fullrank_no1.
  numberView_->setImage(gfx::Image::named(base::format("fullrank_no%d", index + 1)));
  bgView_->setBackgroundColor(cardColorForIndex(index));
}

// Left empty on purpose: fillWithRank still sets the place number, and the inherited drawing could
// put a badge on the card as well as the picture in numberView_.
void GrabTopRankCell::drawView(TabrinDrawView&, gfx::GraphicsContext&) {}

// A fixed height that, unlike the other rows, doesn't build on cellBasicHeight.
double GrabTopRankCell::cellHeight() { return 96; }
