/*
 * Builds the card's views once in didInit and refills them from a channel record at every
 * updateWithData. The video of the channel's first schedule entry supplies the name, length and
 * summary, while the viewer count comes from the channel itself. didInit has to run before any
 * update, since the update writes straight into the views it creates.
 */
#include "UI/Theater/Views/TheaterLiveCell.h"

#include <cstdint>

#include "Platform/Base/Format.h"
#include "Platform/Base/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Kit/ImageView.h"
#include "Platform/Kit/Label.h"
#include "TabrinData/DataModel/DMChannel.h"
#include "TabrinData/DataModel/DMSchedule.h"
#include "TabrinData/DataModel/DMVideo.h"
#include "TabrinFoundation/Session/CampusSingleton.h"
#include "Toolkit/ButtonImageLoader.h"
#include "Toolkit/StringExtends.h"

BASE_REGISTER_CLASS(TheaterLiveCell, TheaterCardCell)

namespace {

std::shared_ptr<ui::Label> liveCardLabel(const gfx::Rect& frame, const gfx::Font& font, const gfx::Color& colour) {
  auto label = ui::Label::create(frame);
  label->setFont(font);
  label->setTextColor(colour);
  label->setBackgroundColor(gfx::Color::clear());
  label->setTextAlignment(gfx::TextAlignment::Left);
  return label;
}

// The level is on the 0 to 255 scale but alpha runs from 0 to 1.
gfx::Color liveGrey(double level, double alpha = 1.0) { return gfx::Color::fromRGB255(level, level, level, alpha); }

}  // namespace

TheaterLiveCell::TheaterLiveCell() : TheaterCardCell(ui::TableViewCellStyle::Default, kIdentifier) {}
TheaterLiveCell::TheaterLiveCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TheaterCardCell(style, std::move(reuseIdentifier)) {}
TheaterLiveCell::~TheaterLiveCell() = default;

void TheaterLiveCell::didInit() {
  TheaterCardCell::didInit();
  setUpCard(100, 230);
  ui::View& content = contentView();

  liveCover_ = ui::ImageView::create(gfx::Rect(0, 0, 130, 100));
  liveCover_->setContentMode(ui::ContentMode::ScaleAspectFill);
  liveCover_->setClipsToBounds(true);
  liveCover_->setBackgroundColor(gfx::Color::fromWhite(0.5));
  content.addSubview(liveCover_);

  liveTipImage_ = ui::ImageView::create(gfx::Rect(90, 0, 40, 18));
  liveTipImage_->setImage(gfx::Image::named("hot_channel_program_tips"));
  liveTipImage_->setBackgroundColor(gfx::Color::white());
  // The badge is a child of the cover, so its frame is in cover coordinates: 90 + 40 ends at the
  // cover's right edge, 130. The cover clips, so a badge moved further right would be cut.
  liveCover_->addSubview(liveTipImage_);

  // The fields of the middle line sit side by side by fixed numbers: the length ends at 210, the
  // icon spans 220 to 234 and the count starts at 239. Widening one means moving the next.
  liveNameLab_ = liveCardLabel(gfx::Rect(138, 2, 148, 38), gfx::Font::boldSystemFont(18), liveGrey(86, 0.9));
  programTimeLong_ = liveCardLabel(gfx::Rect(140, 35, 70, 26), gfx::Font::fontWithName("Arial", 14), liveGrey(86, 0.9));
  // A length with hours is longer than the field: it is drawn smaller rather than cut.
  programTimeLong_->setAdjustsFontSizeToFitWidth(true);
  programTimeLong_->setMinimumFontSize(8);
  viewerIcon_ = ui::ImageView::create(gfx::Rect(220, 40, 14, 15));
  viewerIcon_->setImage(gfx::Image::named("hot_channel_program_viewer_image"));
  liveUserCount_ = liveCardLabel(gfx::Rect(239, 40, 120, 16), gfx::Font::systemFont(13), liveGrey(70, 0.8));
  programSummary_ = liveCardLabel(gfx::Rect(140, 61, 145, 38), gfx::Font::systemFont(12), liveGrey(102));
  programSummary_->setNumberOfLines(0);
  content.addSubview(liveNameLab_);
  content.addSubview(programTimeLong_);
  content.addSubview(viewerIcon_);
  content.addSubview(liveUserCount_);
  content.addSubview(programSummary_);
}

std::string TheaterLiveCell::programTimeText(const std::string& durationMilliseconds) {
  // Integer division drops the part below a second, so "999" gives 0. A negative length is then
  // raised to 0, or the remainders below would print minus signs.
  long long seconds = base::Value(durationMilliseconds).longLongValue() / 1000;
  if (seconds < 0) seconds = 0;
  const long long hours = seconds / 3600;
  // Minutes are what is left after whole hours: 5400000 ms is 5400 s, 90 minutes, so 1 hour and
  // 30, shown as "1小时30分".
  const int minutes = static_cast<int>(seconds / 60 % 60);
  const int rest = static_cast<int>(seconds % 60);
  // From an hour on the seconds give way to the hours, so every length fits the card's label at
  // its own type size (shrunk to fit, "1小时30分00秒" came out in smaller type than "45分00秒").
  if (hours > 0) return base::format("%lld小时%02d分", hours, minutes);
  return base::format("%02d分%02d秒", minutes, rest);
}

void TheaterLiveCell::updateWithData(const std::shared_ptr<DMChannel>& channel, std::size_t) {
  // Without a channel the row keeps whatever it showed before.
  if (!channel) return;
  std::shared_ptr<DMVideo> video;
  // The list may be empty or its first entry null; either way video stays null and the video's
  // texts below are set to empty, so a reused row does not keep the previous programme's.
  if (!channel->schedule_list.empty() && channel->schedule_list.front()) video = channel->schedule_list.front()->video;

  // The path is stored before conversion, which is what coverPath() reports.
  coverPath_ = video && StringExtends::isNotEmpty(video->cover) ? video->cover : channel->cover;
  ButtonImageLoader::setImageWithURL(*liveCover_, CampusSingleton::convertNeedPath(coverPath_),
                                     gfx::Image::named("common_pic_default"));
  liveNameLab_->setText(video ? video->name : std::string());
  liveUserCount_->setText(base::format("%d", channel->member_count));
  programTimeLong_->setText(programTimeText(video ? video->duration : std::string()));
  programSummary_->setText(video ? video->descrip : std::string());
}
