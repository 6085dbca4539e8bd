/*
 * Shows one programme record as a table row that can unfold a description band with a reminder
 * button. didInit builds the views once, updateWithScheudle fills them from a record and asks for
 * a layout, and layoutSubviews shows or folds the band by the record's isOpen. cellHeight and
 * layoutSubviews share descriptionHeight, so the row's height and the band inside it agree. The
 * cell shares ownership of the record, and the reminder button acts on the record last set.
 */
#include "UI/Theater/Views/ScheduleCell.h"

#include <algorithm>
#include <cmath>

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextMeasurer.h"
#include "Platform/Kit/Button.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/DateExtends.h"
#include "UI/Common/Views/TabrinToast.h"

BASE_REGISTER_CLASS(ScheduleCell, ui::TableViewCell)

namespace schedule_cell {
namespace {

constexpr double kMargin = 5;
constexpr double kCoverHeight = 60;
constexpr double kBandWidth = 290;
// A dimmed clock means that the reminder is set; full opacity means that it is off.
constexpr double kAlertSetAlpha = 0.6;

std::shared_ptr<ui::Label> greyLabel(const gfx::Rect& frame, const gfx::Font& font, int grey) {
  auto label = ui::Label::create(frame);
  label->setFont(font);
  label->setTextColor(gfx::Color::fromRGB255(grey, grey, grey));
  label->setBackgroundColor(gfx::Color::clear());
  return label;
}

}  // namespace
}  // namespace schedule_cell

ScheduleCell::ScheduleCell() = default;
ScheduleCell::ScheduleCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}
ScheduleCell::~ScheduleCell() = default;

void ScheduleCell::didInit() {
  ui::TableViewCell::didInit();
  ui::View& content = contentView();
  coverView_ = ui::ImageView::create(gfx::Rect(schedule_cell::kMargin, schedule_cell::kMargin, 80, schedule_cell::kCoverHeight));
  coverView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  coverView_->setClipsToBounds(true);
  content.addSubview(coverView_);

  titleLabel_ = schedule_cell::greyLabel(gfx::Rect(95, 10, 170, 20), gfx::Font::systemFont(14), 80);
  content.addSubview(titleLabel_);
  timeLabel_ = schedule_cell::greyLabel(gfx::Rect(95, 38, 170, 20), gfx::Font::boldSystemFont(16), 110);
  content.addSubview(timeLabel_);

  accessView_ = ui::ImageView::create(gfx::Rect(270, 33, 14, 14));
  content.addSubview(accessView_);

  descriptionLBBG_ = ui::ImageView::create(gfx::Rect());
  descriptionLBBG_->setBackgroundColor(gfx::Color::fromRGB255(237, 237, 237));
  // The clock button is a child of this image view, so the band has to accept touches for the
  // button to get them.
  descriptionLBBG_->setUserInteractionEnabled(true);
  content.addSubview(descriptionLBBG_);

  descriptionLB_ = schedule_cell::greyLabel(gfx::Rect(), gfx::Font::systemFont(kDescriptionFontSize), 104);
  descriptionLB_->setNumberOfLines(0);
  descriptionLB_->setClipsToBounds(false);
  descriptionLBBG_->addSubview(descriptionLB_);

  separatorLB_ = ui::Label::create(gfx::Rect());
  separatorLB_->setBackgroundColor(gfx::Color::fromRGB255(199, 199, 199));
  descriptionLBBG_->addSubview(separatorLB_);

  clockBtn_ = ui::Button::create(ui::ButtonType::Custom, gfx::Rect(235, 12, 34, 24));
  clockBtn_->setBackgroundImage(gfx::Image::named("theater_channel_detail_alarm_btn"), ui::kControlStateNormal);
  clockBtn_->setBackgroundColor(gfx::Color::clear());
  clockBtn_->setClipsToBounds(false);
  clockBtn_->setHidden(true);
  // The button belongs to the cell, so its handler holds the cell weakly to avoid an ownership
  // cycle.
  std::weak_ptr<ScheduleCell> weak = std::static_pointer_cast<ScheduleCell>(shared_from_this());
  clockBtn_->addTarget(weak, [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->actionToAlarm(sender);
  }, ui::kControlEventTouchUpInside);
  // Added after the description, whose frame it overlaps, so that the button lies on top.
  descriptionLBBG_->addSubview(clockBtn_);
}

std::string ScheduleCell::startText(const DMSchedule& schedule) {
  if (schedule.start_time.empty()) return {};
  return DateExtends::parseDateWithFormat(kTimeFormat, schedule.start_time);
}

// Accepts a null record or one without a video: the texts then become empty instead of keeping
// those of the row the cell showed before.
void ScheduleCell::updateWithScheudle(const std::shared_ptr<DMSchedule>& schedule) {
  schedule_ = schedule;
  const std::shared_ptr<DMVideo> video = schedule ? schedule->video : nullptr;
  const std::string cover = video ? CampusSingleton::convertNeedPath(video->cover) : std::string();
  // Clears the previous row's cover first, so that it doesn't stay visible while the new one
  // loads.
  coverView_->setImage(nullptr);
  ButtonImageLoader::setImageWithURL(*coverView_, cover, nullptr);
  titleLabel_->setText(video ? video->name : std::string());
  timeLabel_->setText(schedule ? startText(*schedule) : std::string());
  descriptionLB_->setText(video ? video->descrip : std::string());
  clockBtn_->setAlpha(schedule && schedule->isAlert() ? schedule_cell::kAlertSetAlpha : 1.0);
  setNeedsLayout();
}

// Measures at the same font and width that the label gets in layoutSubviews; changing one without
// the other would cut the text or leave a gap. Rounding up keeps the last line whole: a measured
// 62.3 becomes 63, while an empty text or a single line gets the minimum of 50.
double ScheduleCell::descriptionHeight(const DMSchedule& schedule) {
  const std::string text = schedule.video ? schedule.video->descrip : std::string();
  double d = 0;
  if (!text.empty()) {
    d = std::ceil(gfx::TextMeasurer::current()
                      .sizeOfText(text, gfx::Font::systemFont(kDescriptionFontSize), gfx::Size(kDescriptionWidth, 1000))
                      .height);
  }
  return std::max(d, kLeastDescriptionHeight);
}

// An open row with the minimum description is 70 + 50 + 6 = 126 high. Its band starts at 5 + 60 +
// 3 = 68 and is 57 high, so it ends at 125, inside the row. The result is also written to the
// record, so the call has a side effect.
double ScheduleCell::cellHeight(DMSchedule& schedule) {
  const double height = schedule.isOpen ? kClosedHeight + descriptionHeight(schedule) + 6 : kClosedHeight;
  schedule.cellHeiht = static_cast<float>(height);
  return height;
}

// The record decides the direction and the button's opacity follows the outcome. When openAlert
// refuses, the expiry toast appears and the opacity stays as it was.
void ScheduleCell::actionToAlarm(ui::Control&) {
  if (!schedule_) return;
  if (schedule_->isAlert()) {
    schedule_->closeAler();
    TabrinToast::show(kAlertOffToast);
    clockBtn_->setAlpha(1.0);
    return;
  }
  if (schedule_->openAlert()) {
    TabrinToast::show(kAlertOnToast);
    clockBtn_->setAlpha(schedule_cell::kAlertSetAlpha);
  } else {
    TabrinToast::show(kExpiredToast);
  }
}

void ScheduleCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Read from the record at each layout, so after isOpen changes the cell needs a new layout pass,
  // and the table a new row height.
  const bool open = schedule_ && schedule_->isOpen;
  accessView_->setImage(gfx::Image::named(open ? "channel_detail_arrow_V" : "channel_detail_arrow_H"));
  clockBtn_->setHidden(!open);
  // A zero frame alone would still draw the description (nothing clips it).
  descriptionLBBG_->setHidden(!open);
  if (!open) {
    descriptionLBBG_->setFrame(gfx::Rect());
    descriptionLB_->setFrame(gfx::Rect());
    separatorLB_->setFrame(gfx::Rect());
    return;
  }
  const double d = descriptionHeight(*schedule_);
  descriptionLBBG_->setFrame(gfx::Rect(0, coverView_->frame().maxY() + 3, schedule_cell::kBandWidth, d + 7));
  descriptionLB_->setFrame(gfx::Rect(8, 3, kDescriptionWidth, d));
  // A one-point line on the band's last row: the band is d + 7 high and the line starts at d + 6.
  separatorLB_->setFrame(gfx::Rect(0, d + 6, schedule_cell::kBandWidth, 1));
}
