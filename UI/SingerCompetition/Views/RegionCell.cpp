/*
 * Fills and lays out a row for one contest zone. A small table maps a zone's level to its icon and
 * text, and both the static text lookup and the row update read it. dequeueFilled sets the display
 * flags on a new cell and then updates it from the zone; the update decides which views are
 * hidden, and layoutSubviews positions them from that state. The vote count and the state text
 * share one place on the right, so only one of them is visible at a time.
 */
#include "UI/SingerCompetition/Views/RegionCell.h"

#include "Platform/Base/Format.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "Platform/Kit/TableView.h"
#include "UI/Common/Views/TabrinImagedLabel.h"
#include "UI/SingerCompetition/Models/DMTelecomZone.h"

BASE_REGISTER_CLASS(RegionCell, ui::TableViewCell)

namespace {

// Ties a zone level to its icon's image name and its display text.
struct RegionLevel {
  int level;
  const char* icon;
  const char* text;
};

// Levels missing here have neither icon nor text. Level 1, which gets the dashed separator, is one
// of them.
constexpr RegionLevel kRegionLevels[] = {
    {4, "singer_region_switch_cell_country", "全国比赛"},
    {3, "singer_region_switch_cell_province", "省级比赛"},
    {2, "singer_region_switch_cell_city", "市级比赛"},
};

// Returns a pointer into the constant table, valid for the whole run, or null for an unlisted
// level. Callers must check it.
const RegionLevel* regionLevelOf(int level) {
  for (const auto& entry : kRegionLevels)
    if (entry.level == level) return &entry;
  return nullptr;
}

// Keeps 6 points at the left and right ends unstretched while the middle fills the row's width. A
// missing image gives null, which leaves the line empty.
std::shared_ptr<gfx::Image> regionSeparator(const char* name) {
  auto image = gfx::Image::named(name);
  return image ? image->resizable(gfx::EdgeInsets(0, 6, 0, 6), gfx::ImageResizingMode::Stretch) : nullptr;
}

// Size of the right-hand column that the state text and the vote count share.
constexpr double kRegionRightWidth = 60;
constexpr double kRegionRightHeight = 12;

}  // namespace

RegionCell::RegionCell() : RegionCell(ui::TableViewCellStyle::Default, kIdentifier) {}
RegionCell::RegionCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
RegionCell::~RegionCell() = default;

std::string RegionCell::levelText(int level) {
  const RegionLevel* entry = regionLevelOf(level);
  return entry ? entry->text : "";
}

std::string RegionCell::countText(int count) { return count < 10000 ? base::format("%d", count) : "9999+"; }

// The flags are set only when a cell is created, and a reused cell keeps them. Rows of one table
// should therefore all pass the same showLevel. The flags come before the update because the
// update reads them.
std::shared_ptr<RegionCell> RegionCell::dequeueFilled(ui::TableView& tableView, const DMTelecomZone* zone,
                                                     std::size_t index, bool showLevel) {
  auto cell = std::dynamic_pointer_cast<RegionCell>(tableView.dequeueReusableCellWithIdentifier(kIdentifier));
  if (!cell) {
    cell = base::make<RegionCell>(ui::TableViewCellStyle::Default, kIdentifier);
    cell->setShowLevel(showLevel);
    cell->setShowRightLevel(true);
  }
  if (zone) cell->updateWithTelecomZone(*zone, index);
  return cell;
}

void RegionCell::didInit() {
  ui::TableViewCell::didInit();
  setBackgroundColor(gfx::Color::clear());
  contentView().setBackgroundColor(gfx::Color::clear());
  const gfx::Color grey = gfx::Color::fromRGB255(103, 103, 103);
  iconView_ = ui::ImageView::create();
  upLine_ = ui::ImageView::create();
  bottomLine_ = ui::ImageView::create();
  titleLabel_ = ui::Label::create();
  titleLabel_->setFont(gfx::Font::systemFont(14));
  titleLabel_->setTextColor(grey);
  titleLabel_->setBackgroundColor(gfx::Color::clear());
  stateLabel_ = ui::Label::create();
  stateLabel_->setFont(gfx::Font::systemFont(10));
  stateLabel_->setTextColor(grey);
  stateLabel_->setBackgroundColor(gfx::Color::clear());
  stateLabel_->setTextAlignment(gfx::TextAlignment::Right);
  userCountLabel_ = TabrinImagedLabel::create();
  userCountLabel_->setBackgroundColor(gfx::Color::clear());
  userCountLabel_->textLabel()->setFont(gfx::Font::systemFont(10));
  userCountLabel_->textLabel()->setTextColor(gfx::Color::fromRGB255(200, 59, 61));
  userCountLabel_->setImageEdgeInsets(gfx::EdgeInsets(0, 0, 0, 3));
  arrowView_ = ui::ImageView::create(gfx::Image::named("singer_region_switch_cell_arrow"));
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           upLine_, bottomLine_, iconView_, titleLabel_, stateLabel_, userCountLabel_, arrowView_}) {
    contentView().addSubview(view);
  }
}

// Must run after the show flags are set. Cells are reused, so visibility and separators are set on
// both paths and nothing carries over from the zone shown before.
void RegionCell::updateWithTelecomZone(const DMTelecomZone& zone, std::size_t index) {
  const RegionLevel* level = regionLevelOf(zone.level);
  iconView_->setHidden(!showLevel_);
  if (showLevel_) {
    iconView_->setImage(level ? gfx::Image::named(level->icon) : nullptr);
    if (level) stateLabel_->setText(level->text);
  }
  // Rows after the first get a null image, which clears the top line of a cell that was reused
  // from row 0.
  upLine_->setImage(index == 0 ? regionSeparator("singer_region_switch_cell_seperator_real") : nullptr);
  bottomLine_->setImage(regionSeparator(zone.level == 1 ? "singer_region_switch_cell_seperator_dash"
                                                        : "singer_region_switch_cell_seperator_real"));
  titleLabel_->setText(zone.area_name);
  // A started zone shows its praise_count, with 12000 appearing as "9999+"; otherwise the state
  // text takes its place.
  if (zone.start_flag) {
    userCountLabel_->setImage(gfx::Image::named("singer_region_switch_cell_user"), countText(zone.praise_count), false);
    userCountLabel_->setHidden(false);
    stateLabel_->setHidden(true);
  } else {
    userCountLabel_->setHidden(true);
    stateLabel_->setHidden(false);
    if (showRightLevel_ && level) stateLabel_->setText(level->text);
  }
  // The count's fitted width and the title's start depend on what was just set, so the frames must
  // be computed again.
  setNeedsLayout();
}

void RegionCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView().bounds().width();
  const double h = contentView().bounds().height();
  arrowView_->setFrame(gfx::Rect(w - 5, (h - 12) / 2, 5, 12));
  // At a width of 300 the column spans 230 to 290, which leaves 5 points before the arrow at 295.
  const gfx::Rect right(w - 10 - kRegionRightWidth, (h - kRegionRightHeight) / 2, kRegionRightWidth,
                        kRegionRightHeight);
  stateLabel_->setFrame(right);
  // The count keeps its fitted width, ending where the state text ends.
  const gfx::Size fitted = userCountLabel_->sizeThatFits(gfx::Size(kRegionRightWidth, kRegionRightHeight));
  // A fitted width of 34 puts the count at 256 to 290; wider content is held to the 60-point
  // column.
  const double countWidth = std::min(kRegionRightWidth, fitted.width);
  userCountLabel_->setFrame(gfx::Rect(right.maxX() - countWidth, right.minY(), countWidth, kRegionRightHeight));
  const bool icon = !iconView_->isHidden();
  iconView_->setFrame(gfx::Rect(0, (h - 20) / 2, 20, 20));
  // With the icon shown at a width of 300, the title starts at 25 and is 200 wide, ending at 225.
  // Without it the title starts at 0 and still ends at 225, 5 points before the right column.
  const double titleX = icon ? 25 : 0;
  titleLabel_->setFrame(gfx::Rect(titleX, (h - 20) / 2, w - 75 - titleX, 20));
  upLine_->setFrame(gfx::Rect(0, 0, w, 2));
  bottomLine_->setFrame(gfx::Rect(0, h - 2, w, 2));
}
